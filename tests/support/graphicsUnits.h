// graphicsUnits: starts and stops, in the program's order, the framework
// units that a graphics display needs (utilities, data files, log, fonts,
// models) and the graphics unit itself.
#pragma once

#include <string>
#include <vector>

// Sets the command line to switches, then initialises the units.
void GraphicsUnitsStart(const std::vector<std::string>& switches);
// Finalises them in reverse order; the log file stays for reading.
void GraphicsUnitsStop();
