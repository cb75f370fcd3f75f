// Reads back the error lines that the log unit wrote to results.log in a folder.
#pragma once

#include <string>
#include <vector>

// The text after "Error: " of every error line of results.log in folder (ending in "/"), in order.
std::vector<std::string> logErrorLines(const std::string& folder);
