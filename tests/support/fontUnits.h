// Starts and stops, in program order, the units that fonts and mats read and draw through:
// utilities, data files, log, fonts and models. Graphics is left to the caller.
#pragma once

void fontUnitsStart();
void fontUnitsStop();
