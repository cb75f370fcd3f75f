// Reading assembler text: lines split into tokens, comments dropped,
// included files read in place, constants replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmc {

struct token {
    std::string text; // a quoted text without its quotes, escapes resolved
    bool quoted = false;
};

struct sourceLine {
    std::string file;
    int32_t number = 0;
    std::vector<token> tokens; // never empty
};

// Reads text named fileName into lines; false with error on the first error.
bool ReadSource(const std::string& text, const std::string& fileName,
                const std::vector<std::string>& includeDirs, std::vector<sourceLine>& lines,
                std::string& error);

// "file:line: " for messages about the line.
std::string Where(const sourceLine& line);

// A decimal or 0x hexadecimal number, optionally negative, that fits 32
// bits (signed, or unsigned for hexadecimal and large decimals).
bool ParseNumber(const std::string& text, int32_t& value);

} // namespace vmc
