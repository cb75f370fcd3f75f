// The JPEG decoder's colour conversion against the written formulas in
// doubles: every Y, Cb and Cr of 0..255, and samples outside that range, by
// the integer tables and by the rows of full-resolution components.
#include "framework/zukImageJPG.h"
#include "framework/zukImageJPGRows.h"
#include "framework/zukImageJPGTables.h"

#include "tests/codecs/jpegBuilds.h"
#include "tests/codecs/jpegReference.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class JpegColour : public ::testing::Test {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }
};

// Covers all 256 * 256 * 256 = 16,777,216 combinations. The chroma terms do not depend on Y, so
// they are worked out once per pair of Cb and Cr.
TEST_F(JpegColour, TablesGiveTheFormulasOnEverySample) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    int64_t wrong = 0;
    for (int32_t cb = 0; cb < 256; ++cb) {
        for (int32_t cr = 0; cr < 256; ++cr) {
            const jpgChroma chroma = jpgChromaOf(tables, cb, cr);
            for (int32_t y = 0; y < 256; ++y) {
                if (jpgPixel(y, chroma) == JpegReferenceColour(y, cb, cr)) continue;
                // Only the first five mismatches are printed, while the count runs on for the
                // check at the end.
                if (wrong++ < 5) ADD_FAILURE() << y << " " << cb << " " << cr;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(JpegColour, SamplesOutsideTheRangeGiveTheFormulas) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    // The values just past each end, -1 and 256, test the clamp; INT_MIN and INT_MAX would show an
    // overflow when the chroma terms are added.
    const int32_t outside[] = {INT_MIN, -100000, -513, -300, -1, 256, 300, 768, 100000, INT_MAX};
    for (int32_t cb = 0; cb < 256; ++cb) {
        for (int32_t cr = 0; cr < 256; ++cr) {
            const jpgChroma chroma = jpgChromaOf(tables, cb, cr);
            for (int32_t y : outside)
                ASSERT_EQ(jpgPixel(y, chroma), JpegReferenceColour(y, cb, cr))
                    << y << " " << cb << " " << cr;
        }
    }
    // One chroma sample at a time leaves the range, first as Cb and then as Cr, while the other
    // stays at an end or the middle. Y = 400 adds a luminance above the range too.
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

// Each row holds every Y for one Cb and Cr, then samples outside 0..255, in
// a frame width that leaves a tail of single pixels after the groups of four.
TEST_F(JpegColour, FullResolutionRowsGiveTheFormulas) {
    const int32_t outside[] = {INT_MIN, -300, -1, 256, 700, INT_MAX, 128};
    // 256 + 7 = 263 pixels make 65 groups of four and a tail of three. The first four outside
    // values fill the last group; 700, INT_MAX and 128 fall in the tail.
    const int32_t width = 256 + int32_t(std::size(outside));
    for (bool wide : JpegBuilds()) {
        // Set before the planes are made and the rows written, so that the whole pass runs with
        // one build.
        jpgUnitTables.wide = wide;
        jpgRowPlanes planes = jpgRowPlanesMake({1, 1, 1}, {1, 1, 1}, width);
        imageData frame;
        frame.width = width;
        frame.height = 8;
        frame.pixels.resize(size_t(width) * 8);
        int64_t wrong = 0;
        for (int32_t cb = 0; cb < 256; ++cb) {
            // Each pass fills eight lines, line y with Cr = crFirst + y, so 32 passes cover every
            // Cr for one Cb.
            for (int32_t crFirst = 0; crFirst < 256; crFirst += 8) {
                for (int32_t y = 0; y < 8; ++y) {
                    // Lines in a plane are planes.width apart, which need not equal the frame's
                    // width, so the two strides are kept separate.
                    int32_t* luma = planes.samples[0].data() + y * planes.width[0];
                    int32_t* blue = planes.samples[1].data() + y * planes.width[1];
                    int32_t* red = planes.samples[2].data() + y * planes.width[2];
                    for (int32_t x = 0; x < width; ++x) {
                        const int32_t far = x < 256 ? x : outside[x - 256];
                        // Luminance takes the outside values in every pass. With cb = 3 it is
                        // alone in that, with cb = 4 Cb takes them too, and with cb = 5 Cr does.
                        luma[x] = far;
                        // The outside values go to each component in turn.
                        blue[x] = x < 256 || cb % 3 != 1 ? cb : far;
                        red[x] = x < 256 || cb % 3 != 2 ? crFirst + y : far;
                    }
                }
                jpgRowWrite(frame, planes, 0, width);
                for (int32_t y = 0; y < 8; ++y) {
                    // The expected colour comes from the samples still in the planes, so this
                    // check follows any change to the fill above, but needs jpgRowWrite to leave
                    // them as they were.
                    const int32_t* luma = planes.samples[0].data() + y * planes.width[0];
                    const int32_t* blue = planes.samples[1].data() + y * planes.width[1];
                    const int32_t* red = planes.samples[2].data() + y * planes.width[2];
                    const uint32_t* row = frame.pixels.data() + y * width;
                    for (int32_t x = 0; x < width; ++x) {
                        if (row[x] == JpegReferenceColour(luma[x], blue[x], red[x])) continue;
                        if (wrong++ < 5) ADD_FAILURE() << wide << " " << x << " " << y << " " << cb;
                    }
                }
            }
        }
        // The count starts again for each build, so a failure names the build it belongs to.
        EXPECT_EQ(wrong, 0) << "wide " << wide;
    }
}

} // namespace
