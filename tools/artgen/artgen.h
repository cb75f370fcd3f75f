// artgen: draws the game's pictures from recipes into BMP, GIF and MAT files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// artgen OUTPUT-FOLDER RECIPE...: every picture of every recipe is written
// below the folder under its content name. 0 on success; 1 after printing
// "file:line: message".
int ArtgenRun(const std::vector<std::string>& arguments, std::ostream& err);
