// Scratch files for the codec tests.
#include "tests/codecs/codecsFiles.h"

std::string codecTest::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    folders.writeFile(path(name), std::string(bytes.begin(), bytes.end()));
    return path(name);
}

std::vector<uint8_t> codecTest::bytesOf(const std::string& name) const {
    const std::string bytes = folders.readFile(path(name));
    // The braces pick the vector's iterator constructor, which turns each char into an unsigned
    // byte, so 0xFF comes back as 255.
    return {bytes.begin(), bytes.end()};
}

void codecTest::open(openedImage& image, const std::vector<uint8_t>& bytes,
                     imageReader reader) const {
    // The frame is added first, so the reader finds one to fill. The reader is called directly, so
    // the file needs no extension; each call uses the same file name.
    ImageFrameAdd(image.head);
    reader(write("image", bytes), image.head);
}

std::string codecTest::cjpegMake(const std::string& ppm, const std::vector<std::string>& options,
                                 std::vector<uint32_t>& pixels) const {
    const std::string jpg = path("tool.jpg");
    const std::string reference = path("tool.ppm");
    std::vector<std::string> encode{"cjpeg", "-quality", "90", "-outfile", jpg};
    encode.insert(encode.end(), options.begin(), options.end());
    encode.push_back(ppm);
    int32_t width = 0;
    int32_t height = 0;
    // The || runs djpeg only after cjpeg has succeeded, as it needs the JPEG that cjpeg writes.
    if (!ToolRun(encode) ||
        !ToolRun({"djpeg", "-dct", "float", "-nosmooth", "-outfile", reference, jpg}))
        return "";
    return PpmRead(reference, width, height, pixels) ? jpg : "";
}
