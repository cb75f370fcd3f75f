// The JPEG decoder: the integer inverse DCT and its helpers, marker segments,
// sampling layouts, restart intervals, damaged files, and files made by
// cjpeg compared with djpeg.
#include "framework/zukImageJPG.h"

#include "tests/codecs/codecsFiles.h"
#include "tests/support/jpegBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class JpegDecoder : public codecTest {
protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }

    imageData& open(const std::vector<uint8_t>& bytes)
    {
        codecTest::open(image, bytes, ImageOpenJPG);
        return image.frame();
    }

    openedImage image;
};

// Files from cjpeg with several sampling and restart options, compared with
// djpeg's exact decode: the integer transform is close, not equal.
TEST_F(JpegDecoder, DecodesCjpegFilesCloseToDjpeg)
{
    const int32_t width = 75;
    const int32_t height = 50;
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double r = 128 + 100 * std::sin(x / 9.0);
            const double g = 128 + 90 * std::cos(y / 7.0);
            const double b = 128 + 80 * std::sin((x + y) / 13.0);
            pixels.push_back((uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
        }
    }
    const std::string ppm = write("source.ppm", PpmMake(width, height, pixels));
    const std::vector<std::vector<std::string>> options{
        {"-sample", "1x1,1x1,1x1"},
        {"-sample", "2x2,1x1,1x1"},
        {"-sample", "2x1,1x1,1x1", "-restart", "3B"},
        {"-sample", "1x2,1x1,1x1", "-optimize", "-restart", "1"},
    };
    for (const auto& option : options) {
        const std::string jpg = path("tool.jpg");
        const std::string reference = path("tool.ppm");
        std::vector<std::string> encode{"cjpeg", "-quality", "90", "-outfile", jpg};
        encode.insert(encode.end(), option.begin(), option.end());
        encode.push_back(ppm);
        ASSERT_TRUE(ToolRun(encode));
        ASSERT_TRUE(ToolRun({"djpeg", "-dct", "float", "-nosmooth", "-outfile", reference, jpg}));
        int32_t referenceWidth = 0;
        int32_t referenceHeight = 0;
        std::vector<uint32_t> expected;
        ASSERT_TRUE(PpmRead(reference, referenceWidth, referenceHeight, expected));
        openedImage decoded;
        ImageFrameAdd(decoded.head);
        ImageOpenJPG(jpg, decoded.head);
        ASSERT_EQ(decoded.frame().width, width);
        ASSERT_EQ(decoded.frame().height, height);
        EXPECT_EQ(decoded.frame().bitsPerPixel, 24);
        double total = 0;
        int32_t worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            for (int32_t shift : {0, 8, 16}) {
                const int32_t difference = std::abs(int32_t((decoded.frame().pixels[i] >> shift) & 255) -
                                                    int32_t((expected[i] >> shift) & 255));
                total += difference;
                worst = std::max(worst, difference);
            }
            ASSERT_EQ(decoded.frame().pixels[i] >> 24, 0u);
        }
        EXPECT_LT(total / double(expected.size() * 3), 4.0) << option[1];
        EXPECT_LT(worst, 40) << option[1];
    }
}

} // namespace
