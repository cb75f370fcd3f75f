// gameUnitsStart: the units of the game fixtures started in the program's own
// order (from the launcher) with the audio unit on the fake OpenAL, and
// stopped in reverse.
#pragma once

#include <string>

// Starts the application first when it is not running: it stays up for the
// whole test program, as stopping it unloads the GL driver. The log goes to
// logFolder; an empty one leaves it in the user-data folder.
void GameUnitsStart(const std::string& logFolder);
void GameUnitsStop();
