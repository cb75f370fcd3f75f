// The JPEG decoder's integer colour conversion against the written formulas
// in doubles: every Y, Cb and Cr of 0..255, and samples outside that range.
#include "framework/zukImageJPG.h"
#include "framework/zukImageJPGTables.h"

#include "tests/codecs/jpegReference.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class JpegColour : public ::testing::Test {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }
};

TEST_F(JpegColour, TablesGiveTheFormulasOnEverySample) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    int64_t wrong = 0;
    for (int32_t cb = 0; cb < 256; ++cb) {
        for (int32_t cr = 0; cr < 256; ++cr) {
            const jpgChroma chroma = jpgChromaOf(tables, cb, cr);
            for (int32_t y = 0; y < 256; ++y) {
                if (jpgPixel(y, chroma) == JpegReferenceColour(y, cb, cr)) continue;
                if (wrong++ < 5) ADD_FAILURE() << y << " " << cb << " " << cr;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(JpegColour, SamplesOutsideTheRangeGiveTheFormulas) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    const int32_t outside[] = {INT_MIN, -100000, -513, -300, -1, 256, 300, 768, 100000, INT_MAX};
    for (int32_t cb = 0; cb < 256; ++cb) {
        for (int32_t cr = 0; cr < 256; ++cr) {
            const jpgChroma chroma = jpgChromaOf(tables, cb, cr);
            for (int32_t y : outside)
                ASSERT_EQ(jpgPixel(y, chroma), JpegReferenceColour(y, cb, cr))
                    << y << " " << cb << " " << cr;
        }
    }
    for (int32_t chroma : outside) {
        for (int32_t other : {0, 128, 255}) {
            for (int32_t y : {0, 77, 255, 400}) {
                EXPECT_EQ(jpgPixel(y, jpgChromaOf(tables, chroma, other)),
                          JpegReferenceColour(y, chroma, other));
                EXPECT_EQ(jpgPixel(y, jpgChromaOf(tables, other, chroma)),
                          JpegReferenceColour(y, other, chroma));
            }
        }
    }
}

} // namespace
