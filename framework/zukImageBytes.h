// zukImageBytes: reads a whole image file through the data-file unit, for
// the readers that decode from memory (GIF, JPEG). Depends on zukImageReader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes; false (bytes empty) when no data file of that name
// opens. The handle is closed before the call returns.
bool ImageBytesLoad(const std::string& fileName, std::vector<uint8_t>& bytes);
