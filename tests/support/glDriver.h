// Keeps Mesa's software driver loaded for the whole test program.
#pragma once

// Mesa unloads its driver whenever SDL closes the X display; what the driver
// keeps for drawing would then be reported as leaks of an unknown module
// instead of being matched by the suppressions. True when the driver is held.
bool GLDriverKeepLoaded();
