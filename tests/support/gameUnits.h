// gameUnits: starts and stops the framework units in the game program's
// order, with the audio unit on the fake OpenAL, then the script unit.
#pragma once

void GameUnitsStart();
// Finalises them in reverse order; the log file stays for reading.
void GameUnitsStop();
