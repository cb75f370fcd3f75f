// Starts and stops, in program order, the units that script objects load,
// compile and draw through: utilities, data files, log, settings, input,
// fonts, models, graphics (when asked for), mats and the script unit.
#pragma once

void scriptObjectUnitsStart(bool graphics);
void scriptObjectUnitsStop();
