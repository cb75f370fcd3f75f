// imageFuzzing: runs one image reader over fuzzer bytes, written to a file of
// the program folder under a name with the reader's extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// extension: ".bmp", ".ico", ...; the bytes are opened through the dispatch,
// icons once for all images and once from the second on.
void ImageFuzzRead(const uint8_t* data, size_t size, const std::string& extension);
