// Scratch files for the codec tests.
#include "tests/codecs/codecsFiles.h"

std::string codecTest::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    folders.writeFile(path(name), std::string(bytes.begin(), bytes.end()));
    return path(name);
}

std::vector<uint8_t> codecTest::bytesOf(const std::string& name) const
{
    const std::string bytes = folders.readFile(path(name));
    return {bytes.begin(), bytes.end()};
}

void codecTest::open(openedImage& image, const std::vector<uint8_t>& bytes, imageReader reader) const
{
    ImageFrameAdd(image.head);
    reader(write("image", bytes), image.head);
}
