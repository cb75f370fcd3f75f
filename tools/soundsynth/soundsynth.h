// soundsynth: synthesises the game's sounds and music from recipes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// soundsynth OUTPUT-FOLDER RECIPE...: every sound of every recipe is written
// below the folder under its content name, 16-bit mono 22050 Hz, as WAV or
// Ogg Vorbis by its extension. 0 on success; 1 after printing
// "file:line: message".
int SoundsynthRun(const std::vector<std::string>& arguments, std::ostream& err);
