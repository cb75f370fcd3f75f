// zukImageBytes: whole image files read through the data-file unit.
// Depends on zukImageReader (the image data-file handle).
#include "framework/zukImageBytes.h"

#include "framework/zukImageReader.h"

#include <algorithm>

bool ImageBytesLoad(const std::string& fileName, std::vector<uint8_t>& bytes) {
    bytes.clear();
    imageFile file(fileName);
    if (!file.isOpen()) return false;
    bytes.resize(size_t(std::max(0, file.size())));
    file.readSome(bytes.data(), int64_t(bytes.size()));
    bytes.resize(size_t(file.consumed()));
    return true;
}
