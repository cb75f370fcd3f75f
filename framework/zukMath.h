// zukMath: a unit whose initialisation only registers its version line.
// Depends on zukLog.
#pragma once

// ---- Unit ----
void MathUnitInitialization();
void MathUnitFinalization();
