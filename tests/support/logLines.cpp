// Reads back the error lines of results.log.
#include "tests/support/logLines.h"

#include <fstream>

// Splits the file at line feeds, drops one trailing carriage return from each line and keeps those
// that begin with the marker; a missing file gives an empty list.
std::vector<std::string> logErrorLines(const std::string& folder) {
    const std::string marker = "Error: ";
    std::vector<std::string> lines;
    std::ifstream in(folder + "results.log", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, marker.size(), marker) == 0)
            lines.push_back(line.substr(marker.size()));
    }
    return lines;
}
