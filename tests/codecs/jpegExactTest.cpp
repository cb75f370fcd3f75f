// The decoder's output byte for byte: real photographs against the direct
// transform of their coefficients, and the fuzz seeds with damaged copies
// of them against a table of checksums of their decoded frames.
#include "framework/zukImageJPG.h"

#include "tests/codecs/codecsFiles.h"
#include "tests/codecs/jpegBuilds.h"
#include "tests/codecs/jpegCoefficients.h"
#include "tests/codecs/jpegReference.h"
#include "tests/support/jpegBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

namespace {

// FNV-1a over the frame's size, depth and pixels.
uint64_t frameHash(const imageData& frame, uint64_t hash) {
    // Takes each value as four bytes, lowest first, so the result does not depend on the host's
    // byte order.
    const auto add = [&hash](uint32_t value) {
        for (int32_t shift = 0; shift < 32; shift += 8)
            hash = (hash ^ ((value >> shift) & 255)) * 0x100000001B3u;
    };
    // The size goes in ahead of the pixels: the same sixteen pixels as 2 x 8 and as 4 x 4 give
    // different hashes.
    add(uint32_t(frame.width));
    add(uint32_t(frame.height));
    add(uint32_t(frame.bitsPerPixel));
    for (uint32_t pixel : frame.pixels) add(pixel);
    return hash;
}

// SetUp runs before a test sets jpgUnitTables.wide, so the choice of build comes after the
// decoder's initialisation. Each build is held to the same expected values: builds may differ in
// how they compute, not in a single pixel.
class JpegExact : public codecTest {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }

    // Each seed and 200 copies of it with bytes changed, cut or repeated.
    uint64_t seedHash(const std::vector<uint8_t>& seed) const {
        // Seeded by the file's length and read without a library distribution, so the damage is
        // the same on every run. The order of the draws is part of the expected hashes: adding,
        // dropping or moving a call of random() changes the copies that follow.
        std::mt19937 random(uint32_t(seed.size()));
        uint64_t hash = 0xCBF29CE484222325u;
        // Copy 0 is the untouched seed and draws nothing, so 201 frames are chained into one hash.
        for (int32_t copy = 0; copy <= 200; ++copy) {
            std::vector<uint8_t> bytes = seed;
            const uint32_t changes = copy == 0 ? 0 : 1 + random() % 4;
            for (uint32_t n = 0; n < changes; ++n) {
                // The size is read again for each change, since an earlier one may have shortened
                // or lengthened the copy. The seed must not be empty, or this would divide by
                // zero.
                const size_t at = random() % bytes.size();
                switch (random() % 4) {
                    case 0:
                        bytes[at] = uint8_t(random());
                        break;
                    case 1:
                        bytes[at] ^= uint8_t(1u << (random() % 8));
                        break;
                    case 2:
                        // At least two bytes stay, so a later change to the same copy still has a
                        // position to draw.
                        bytes.resize(std::max<size_t>(at, 2));
                        break;
                    default: {
                        // The bytes are copied out first because a vector cannot insert a range of
                        // itself. Near the end the piece is shorter than 16: five bytes before the
                        // end it holds five.
                        const std::vector<uint8_t> piece(bytes.begin() + long(at),
                                                         bytes.begin() +
                                                             long(std::min(at + 16, bytes.size())));
                        bytes.insert(bytes.begin() + long(at), piece.begin(), piece.end());
                        break;
                    }
                }
            }
            openedImage decoded;
            open(decoded, bytes, ImageOpenJPG);
            // The frame is hashed whatever became of the decoding, so what a damaged file leaves
            // behind is pinned too.
            hash = frameHash(decoded.frame(), hash);
        }
        return hash;
    }
};

// The photographs of the benchmarks, which the build made from the installed
// wallpapers.
TEST_F(JpegExact, PhotographsMatchTheDirectTransform) {
    const std::string folder = ZUK_TEST_PHOTOS;
    for (const char* name :
         {"photo-1024-420.jpg", "photo-1024-444.jpg", "photo-2048-420.jpg", "photo-2048-444.jpg"}) {
        const std::string file = folder + "/" + name;
        jpegCoefficients coefficients;
        ASSERT_TRUE(JpegCoefficientsRead(file, coefficients)) << name;
        // Computed once per photograph, with the integer transform and not the exact cosine one,
        // which would differ by its rounding.
        const std::vector<uint32_t> expected = JpegReferencePixels(coefficients, false);
        for (bool wide : JpegBuilds()) {
            jpgUnitTables.wide = wide;
            openedImage decoded;
            ImageFrameAdd(decoded.head);
            ImageOpenJPG(file, decoded.head);
            EXPECT_EQ(decoded.frame().pixels, expected) << name << " wide " << wide;
        }
    }
}

} // namespace

TEST_F(JpegExact, FuzzSeedsDecodeAsBefore) {
    const std::map<std::string, uint64_t> expected{
        {"progressive.jpg", 0xe3964b09e5547a35},
        {"s420.jpg", 0x820780e104ce078d},
        {"s422optimised.jpg", 0xd0000d09d14e3608},
        {"s444restart.jpg", 0xbeeab08e3a6eb08d},
    };
    const std::string corpus =
        std::string(std::getenv("ZUK_TEST_SOURCE_DIR")) + "/tests/fuzz/corpus/ImageJPG/";
    for (bool wide : JpegBuilds()) {
        jpgUnitTables.wide = wide;
        for (const auto& [name, hash] : expected) {
            const std::string bytes = folders.readFile(corpus + name);
            const uint64_t got = seedHash({bytes.begin(), bytes.end()});
            // The hash is printed in hexadecimal, the form of the table above.
            EXPECT_EQ(got, hash) << name << " wide " << wide << " 0x" << std::hex << got;
        }
    }
}

namespace {

// A file of 16-bit quantisers of 65535 whose coefficients reach far beyond
// 32 bits once dequantised, as ordinary, large and extreme blocks mixed.
std::vector<uint8_t> largeCoefficients(const jpegSimpleLayout& layout, uint32_t seed, bool pileUp) {
    std::mt19937 random(seed);
    std::vector<jpegBlock> blocks;
    const int32_t perMcu = JpegSimpleBlocksPerMcu(layout);
    // The DC of each component, by differences of up to 2000 (size 11).
    std::array<int32_t, 4> dc{};
    for (int32_t m = 0; m < JpegSimpleMcuCount(layout); ++m) {
        for (int32_t b = 0; b < perMcu; ++b) {
            // The last two blocks of an MCU are chroma, all before them luma. With six blocks, b
            // of 0 to 3 gives component 1, 4 gives 2 and 5 gives 3; slot 0 of dc stays unused.
            jpegBlock block{uint8_t(b < perMcu - 2 ? 1 : b - perMcu + 4), {}};
            int32_t& value = dc[block.component];
            // Piled up, the difference stays 2000 while the value grows;
            // else it wanders across the size where blocks turn extreme.
            const int32_t step = pileUp ? 2000 : int32_t(random() % 2001) - 1000;
            // Wandering, a value of 2400 with a step of 300 would pass 2500, so it goes back to
            // 2100. Piled up, the 17th block of a component holds 34000, and 34000 x 65535 =
            // 2228190000 no longer fits a signed 32-bit integer.
            value += (!pileUp && std::abs(value + step) > 2500) ? -step : step;
            block.coefficients[0] = value;
            for (size_t k = 1; k < 64; ++k) {
                // From -1023 to 1023, at most size 10, the largest AC size the standard baseline
                // Huffman tables can code.
                if (random() % 3 == 0) block.coefficients[k] = int32_t(random() % 2047) - 1023;
            }
            blocks.push_back(block);
        }
    }
    std::array<uint16_t, 64> table;
    table.fill(65535);
    const std::vector<jpegComponent> components = JpegSimpleComponents(layout);
    jpegBuilder builder;
    // The tables stand ahead of the scan, which cannot be decoded without them.
    builder.soi().dqt(0, table, true).dhtStandard().sof0(layout.width, layout.height, components);
    builder.sos(components).scan(blocks, perMcu).eoi();
    return builder.bytes;
}

} // namespace

TEST_F(JpegExact, LargeCoefficientsDecodeAsBefore) {
    const struct {
        jpegSimpleLayout layout;
        bool pileUp;
        uint64_t hash;
    } cases[] = {
        {{64, 64, 1, 1, 1, 0}, true, 0x7364399f3026d1c7},
        {{40, 24, 2, 2, 1, 0}, false, 0x457912aa95e00e0},
        {{48, 16, 2, 1, 1, 0}, false, 0xb923fd88a493b3f0},
    };
    for (bool wide : JpegBuilds()) {
        jpgUnitTables.wide = wide;
        for (size_t i = 0; i < std::size(cases); ++i) {
            openedImage decoded;
            // The seed is the case's position plus one: reordering the cases changes their blocks
            // and so their hashes.
            open(decoded, largeCoefficients(cases[i].layout, uint32_t(i + 1), cases[i].pileUp),
                 ImageOpenJPG);
            const uint64_t got = frameHash(decoded.frame(), 0xCBF29CE484222325u);
            EXPECT_EQ(got, cases[i].hash) << i << " wide " << wide << " 0x" << std::hex << got;
        }
    }
}
