// platformCommandLine: the program's saved command-line arguments. Each
// program's main saves them once; tests set their own switches.
#pragma once

#include <string>
#include <vector>

// Replaces the saved arguments (without the program path).
void PlatformCommandLineSet(const std::vector<std::string>& arguments);
// The saved arguments, first to last; empty until set.
const std::vector<std::string>& PlatformCommandLineGet();
