// levelmake: turns a level source (properties, briefing, surfaces, a legend
// and an ASCII plan) into a Level.lev file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// levelmake OUTPUT-FOLDER SOURCE...: 0 on success; 1 after printing
// "file:line: message".
int LevelmakeRun(const std::vector<std::string>& arguments, std::ostream& err);
