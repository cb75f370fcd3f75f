// Small subsampled files made by cjpeg: the decoder reads their chroma and
// the partial MCUs at the edges as the coefficients say, and what keeps it
// from djpeg's output is its integer transform alone.
#include "framework/zukImageJPG.h"

#include "tests/codecs/codecsFiles.h"
#include "tests/codecs/jpegCoefficients.h"
#include "tests/codecs/jpegReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class JpegSubsampled : public codecTest {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }
};

// Mean absolute difference over the channels of two pictures.
double meanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    double total = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int32_t shift : {0, 8, 16})
            total += std::abs(int32_t((a[i] >> shift) & 255) - int32_t((b[i] >> shift) & 255));
    }
    return total / double(a.size() * 3);
}

// An icon-like picture: coloured shapes with hard edges over a gradient,
// and some noise.
std::vector<uint32_t> iconPicture(int32_t width, int32_t height) {
    std::mt19937 random(uint32_t(width * 131 + height));
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t r = uint32_t(40 + 8 * x);
            uint32_t g = uint32_t(200 - 9 * y);
            uint32_t b = 90;
            if ((x - 6) * (x - 6) + (y - 5) * (y - 5) < 14) r = 250, g = 20, b = 30;
            if (x % 7 == 3) r = 10, g = 60, b = 240;
            const uint32_t noise = random() % 24;
            pixels.push_back((std::min(r + noise, 255u) << 16) | (std::min(g + noise, 255u) << 8) |
                             std::min(b + noise, 255u));
        }
    }
    return pixels;
}

// Each file decodes exactly as the direct transform of its coefficients with
// each chroma sample repeated over its pixels, and the exact cosine
// transform of the same coefficients is djpeg's output: the distance to
// djpeg comes from the transform, not from the upsampling or the MCUs cut
// by the picture's edge.
TEST_F(JpegSubsampled, SmallFilesFollowTheirCoefficients) {
    const struct {
        int32_t width;
        int32_t height;
        const char* sampling;
    } cases[] = {{16, 16, "2x2"}, {24, 8, "2x2"}, {20, 12, "2x2"},
                 {9, 31, "2x2"},  {24, 8, "2x1"}, {16, 16, "1x1"}};
    for (const auto& c : cases) {
        const std::string what =
            std::to_string(c.width) + " x " + std::to_string(c.height) + " " + c.sampling;
        const std::string ppm =
            write("icon.ppm", PpmMake(c.width, c.height, iconPicture(c.width, c.height)));
        std::vector<uint32_t> djpeg;
        const std::string jpg =
            cjpegMake(ppm, {"-sample", std::string(c.sampling) + ",1x1,1x1"}, djpeg);
        ASSERT_NE(jpg, "") << what;
        jpegCoefficients coefficients;
        ASSERT_TRUE(JpegCoefficientsRead(jpg, coefficients)) << what;
        openedImage decoded;
        ImageFrameAdd(decoded.head);
        ImageOpenJPG(jpg, decoded.head);
        ASSERT_EQ(decoded.frame().width, c.width) << what;
        ASSERT_EQ(decoded.frame().height, c.height) << what;
        EXPECT_EQ(decoded.frame().pixels, JpegReferencePixels(coefficients, false)) << what;
        EXPECT_LT(meanDifference(JpegReferencePixels(coefficients, true), djpeg), 0.05) << what;
    }
}

} // namespace
