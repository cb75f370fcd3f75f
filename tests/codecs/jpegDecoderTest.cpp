// The JPEG decoder: the integer inverse DCT and its helpers, marker segments,
// sampling layouts, restart intervals, damaged files, and files made by
// cjpeg compared with djpeg.
#include "framework/zukImageJPG.h"

#include "tests/codecs/codecsFiles.h"
#include "tests/codecs/jpegReference.h"
#include "tests/support/jpegBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class JpegDecoder : public codecTest {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }

    imageData& open(const std::vector<uint8_t>& bytes) {
        codecTest::open(image, bytes, ImageOpenJPG);
        return image.frame();
    }

    openedImage image;
};

// Random sparse blocks whose DC stays within the standard tables' reach: a
// quarter hold only their DC, a quarter only low frequencies, the rest
// coefficients anywhere.
std::vector<jpegBlock> randomBlocks(const jpegSimpleLayout& layout, uint32_t seed,
                                    int32_t spread = 400) {
    std::mt19937 random(seed);
    std::vector<jpegBlock> blocks;
    const int32_t perMcu = JpegSimpleBlocksPerMcu(layout);
    for (int32_t m = 0; m < JpegSimpleMcuCount(layout); ++m) {
        for (int32_t b = 0; b < perMcu; ++b) {
            jpegBlock block{uint8_t(b < perMcu - 2 ? 1 : b - perMcu + 4), {}};
            block.coefficients[0] = int32_t(random() % uint32_t(2 * spread + 1)) - spread;
            const uint32_t kind = random() % 4;
            const size_t end = kind == 0 ? 1 : kind == 1 ? 6 : 64;
            for (size_t k = 1; k < end; ++k) {
                if (random() % 4 == 0) block.coefficients[k] = int32_t(random() % 121) - 60;
            }
            blocks.push_back(block);
        }
    }
    return blocks;
}

// One MCU of DC-only blocks: luminance DCs, then Cb and Cr.
std::vector<jpegBlock> dcBlocks(const std::vector<int32_t>& luma, int32_t cb, int32_t cr) {
    std::vector<jpegBlock> blocks;
    for (int32_t dc : luma) blocks.push_back({1, {dc}});
    blocks.push_back({2, {cb}});
    blocks.push_back({3, {cr}});
    return blocks;
}

// The decoder against the direct 64-term transform for every layout, sizes
// that cut MCUs, quantisers and restart intervals.
TEST_F(JpegDecoder, MatchesTheDirectTransformBitForBit) {
    const std::vector<jpegSimpleLayout> layouts{
        {8, 8, 1, 1, 1, 0},  {37, 29, 1, 1, 3, 0}, {20, 12, 2, 2, 1, 0}, {45, 33, 2, 2, 2, 4},
        {16, 8, 2, 1, 1, 0}, {33, 17, 2, 1, 5, 1}, {17, 40, 1, 2, 1, 3}, {64, 48, 1, 1, 7, 5},
    };
    for (size_t i = 0; i < layouts.size(); ++i) {
        const std::vector<jpegBlock> blocks = randomBlocks(layouts[i], uint32_t(i + 1));
        openedImage decoded;
        codecTest::open(decoded, JpegSimple(layouts[i], blocks), ImageOpenJPG);
        ASSERT_EQ(decoded.frame().width, layouts[i].width) << i;
        ASSERT_EQ(decoded.frame().height, layouts[i].height) << i;
        EXPECT_EQ(decoded.frame().bitsPerPixel, 24);
        EXPECT_EQ(decoded.frame().pixels,
                  JpegReferencePixels(layouts[i], blocks, JpegSimpleMcuCount(layouts[i])))
            << i;
    }
}

TEST_F(JpegDecoder, LuminanceBlocksFillTheMcuInRows) {
    // 4:2:0: blocks top left, top right, bottom left, bottom right; one
    // chroma sample per 2 x 2 pixels.
    const jpegSimpleLayout layout{16, 16, 2, 2, 1, 0};
    // 4900 x DC / 40 000: -400 and 400 give whole numbers, -12.25 and 61.25
    // truncate.
    const imageData& frame = open(JpegSimple(layout, dcBlocks({-400, -100, 400, 500}, 0, 0)));
    const int32_t expected[4] = {128 - 49, 128 - 12, 128 + 49, 128 + 61};
    for (int32_t quadrant = 0; quadrant < 4; ++quadrant) {
        const size_t at = size_t((quadrant / 2) * 8 * 16 + (quadrant % 2) * 8 + 3 * 16 + 3);
        EXPECT_EQ(frame.pixels[at], uint32_t(expected[quadrant]) * 0x010101) << quadrant;
    }
}

TEST_F(JpegDecoder, ColoursRoundHalvesToEvenAndClamp) {
    // DC 1037 gives the sample 255 (127.03 truncated, plus 128).
    EXPECT_EQ(open(JpegSimple({}, dcBlocks({1037}, 0, 1037))).pixels[0], 0x00FFA4FFu);
    EXPECT_EQ(JpegReferenceColour(255, 128, 255), 0x00FFA4FFu);
    // Cb = 3 makes blue Y - 221.5: 33.5 goes to 34 and 32.5 to 32.
    openedImage halves;
    codecTest::open(halves, JpegSimple({16, 8, 2, 1, 1, 0}, dcBlocks({1037, 1029}, -1021, 0)),
                    ImageOpenJPG);
    EXPECT_EQ(halves.frame().pixels[0], 0x00FFFF22u);
    EXPECT_EQ(halves.frame().pixels[8], 0x00FEFF20u);
    // All coefficients 0: samples of 128 everywhere.
    openedImage grey;
    codecTest::open(grey, JpegSimple({}, dcBlocks({0}, 0, 0)), ImageOpenJPG);
    EXPECT_EQ(grey.frame().pixels, std::vector<uint32_t>(64, 0x00808080));
}

// Files from cjpeg with several sampling and restart options, compared with
// djpeg's exact decode: the integer transform is close, not equal.
TEST_F(JpegDecoder, DecodesCjpegFilesCloseToDjpeg) {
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
        std::vector<uint32_t> expected;
        const std::string jpg = cjpegMake(ppm, option, expected);
        ASSERT_NE(jpg, "") << option[1];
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
                const int32_t difference =
                    std::abs(int32_t((decoded.frame().pixels[i] >> shift) & 255) -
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

namespace {

std::array<uint16_t, 64> flatTable(uint16_t value) {
    std::array<uint16_t, 64> table;
    table.fill(value);
    return table;
}

const std::vector<jpegComponent> standardComponents = JpegSimpleComponents({});

// A one-MCU 8 x 8 file with the given pieces changed.
struct fileParts {
    std::vector<jpegComponent> frame = standardComponents;
    std::vector<jpegComponent> scan = standardComponents;
    uint8_t frameMarker = 0xC0;
    bool tables = true;
    uint16_t width = 8;
};

std::vector<uint8_t> fileOf(const fileParts& parts) {
    jpegBuilder builder;
    builder.soi().dqt(0, flatTable(1));
    if (parts.tables) builder.dhtStandard();
    std::vector<uint8_t> frame{
        8, 0, 8, uint8_t(parts.width >> 8), uint8_t(parts.width), uint8_t(parts.frame.size())};
    for (const jpegComponent& part : parts.frame)
        frame.insert(frame.end(), {part.id, uint8_t((part.h << 4) | part.v), part.quantisation});
    builder.segment(parts.frameMarker, frame).sos(parts.scan);
    // The data is coded with the standard layout whatever the headers say.
    jpegBuilder data;
    data.dhtStandard().sos(standardComponents).bytes.clear();
    data.scan({{1, {50}}, {2, {50}}, {3, {50}}}, 3);
    return builder.raw(data.bytes).eoi().bytes;
}

} // namespace

// Every one of these stops before the scan: the frame keeps the size from
// SOF0 (if any) and no pixel.
TEST_F(JpegDecoder, BadHeadersStopBeforeTheScan) {
    const auto changed = [](auto change) {
        fileParts parts;
        change(parts);
        return fileOf(parts);
    };
    struct badCase {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t width;
    };
    const std::vector<badCase> cases{
        {"quantisation selector 4", changed([](fileParts& p) { p.frame[1].quantisation = 4; }), 8},
        {"DC selector 4", changed([](fileParts& p) { p.scan[0].dc = 4; }), 8},
        {"AC selector 5", changed([](fileParts& p) { p.scan[2].ac = 5; }), 8},
        {"sampling factor 0", changed([](fileParts& p) { p.frame[1].h = 0; }), 8},
        {"sampling factor 3", changed([](fileParts& p) { p.frame[0].v = 3; }), 8},
        {"component 3 missing", changed([](fileParts& p) { p.frame.pop_back(); }), 8},
        {"component 6", changed([](fileParts& p) { p.frame[2].id = 6; }), 8},
        {"missing Huffman tables", changed([](fileParts& p) { p.tables = false; }), 8},
        {"progressive frame", changed([](fileParts& p) { p.frameMarker = 0xC2; }), 0},
        {"width 0", changed([](fileParts& p) { p.width = 0; }), 0},
        {"width 16385", changed([](fileParts& p) { p.width = 16385; }), 0},
        {"scan before frame",
         jpegBuilder().soi().dhtStandard().sos(standardComponents).raw({0, 0}).eoi().bytes, 0},
        {"arithmetic coding",
         jpegBuilder().soi().segment(0xCC, {0, 0}).sof0(8, 8, standardComponents).bytes, 0},
        {"DQT index 4",
         jpegBuilder().soi().dqt(4, flatTable(1)).sof0(8, 8, standardComponents).bytes, 0},
        {"DHT index 4",
         jpegBuilder()
             .soi()
             .dht(0, 4, JpegStandardDcLuminance())
             .sof0(8, 8, standardComponents)
             .bytes,
         0},
        {"DHT again",
         jpegBuilder()
             .soi()
             .dqt(0, flatTable(1))
             .sof0(8, 8, standardComponents)
             .dhtStandard()
             .dhtStandard()
             .sos(standardComponents)
             .bytes,
         8},
        {"DHT of 257 symbols",
         jpegBuilder()
             .soi()
             .sof0(8, 8, standardComponents)
             .dht(0, 0, {{0, 0, 0, 0, 0, 0, 0, 0, 255, 2}, std::vector<uint8_t>(257)})
             .sos(standardComponents)
             .bytes,
         8},
        {"more codes than fit",
         jpegBuilder()
             .soi()
             .sof0(8, 8, standardComponents)
             .dht(0, 0, {{3}, {0, 1, 2}})
             .sos(standardComponents)
             .bytes,
         8},
    };
    EXPECT_NE(open(fileOf({})).pixels[0], 0u);
    for (const badCase& bad : cases) {
        openedImage decoded;
        codecTest::open(decoded, bad.bytes, ImageOpenJPG);
        EXPECT_EQ(decoded.frame().placeholder, 0) << bad.what;
        EXPECT_EQ(decoded.frame().width, bad.width) << bad.what;
        EXPECT_EQ(decoded.frame().pixels, std::vector<uint32_t>(size_t(bad.width) * 8, 0))
            << bad.what;
    }
}

TEST_F(JpegDecoder, TablesMaySharePiecesAndMarkersMayHaveFill) {
    const jpegSimpleLayout layout{16, 16, 1, 1, 2, 2};
    const std::vector<jpegBlock> blocks = randomBlocks(layout, 11);
    const std::vector<uint32_t> expected =
        JpegReferencePixels(layout, blocks, JpegSimpleMcuCount(layout));

    // Two DQT and two DHT tables per segment, 16-bit DQT entries, and 0xFF
    // fill before every marker, the restart markers included.
    jpegBuilder reference;
    reference.dhtStandard();
    std::vector<uint8_t> huffman;
    for (size_t at = 0; at + 4 <= reference.bytes.size();) {
        const size_t length = size_t(reference.bytes[at + 2] << 8 | reference.bytes[at + 3]);
        huffman.insert(huffman.end(), reference.bytes.begin() + long(at + 4),
                       reference.bytes.begin() + long(at + 2 + length));
        at += 2 + length;
    }
    std::vector<uint8_t> quantisation{0x10};
    for (int32_t i = 0; i < 64; ++i) quantisation.insert(quantisation.end(), {0, 2});
    quantisation.push_back(0x01);
    quantisation.insert(quantisation.end(), 64, 9);
    const std::vector<jpegComponent> components = JpegSimpleComponents(layout);
    jpegBuilder builder;
    builder.soi()
        .segment(0xDB, quantisation)
        .segment(0xC4,
                 std::vector<uint8_t>(huffman.begin(), huffman.begin() + long(huffman.size() / 2)));
    builder.segment(
        0xC4, std::vector<uint8_t>(huffman.begin() + long(huffman.size() / 2), huffman.end()));
    // The builder learns the codes from its own DHT segments, dropped again.
    builder.dhtStandard();
    builder.bytes.resize(builder.bytes.size() - reference.bytes.size());
    builder.sof0(layout.width, layout.height, components)
        .dri(layout.restartInterval)
        .sos(components);
    builder.scan(blocks, JpegSimpleBlocksPerMcu(layout)).eoi();
    std::vector<uint8_t> filled;
    for (size_t i = 0; i < builder.bytes.size(); ++i) {
        const bool marker = builder.bytes[i] == 0xFF && i + 1 < builder.bytes.size() &&
                            builder.bytes[i + 1] != 0x00;
        if (marker) filled.insert(filled.end(), {0xFF, 0xFF});
        filled.push_back(builder.bytes[i]);
    }
    EXPECT_EQ(open(filled).pixels, expected);
}

namespace {

// The offset of the n-th (from 0) marker byte pair FF m in the bytes.
size_t markerAt(const std::vector<uint8_t>& bytes, uint8_t marker, int32_t n = 0) {
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == marker && n-- == 0) return i;
    }
    return bytes.size();
}

// Each MCU of a decoded 4:4:4 image is either as the reference has it or
// all 0, the decoded ones first; gives how many were decoded.
int32_t decodedMcus(const jpegSimpleLayout& layout, const std::vector<uint32_t>& pixels,
                    const std::vector<uint32_t>& reference) {
    const int32_t across = (layout.width + 7) / 8;
    int32_t decoded = 0;
    for (int32_t m = 0; m < JpegSimpleMcuCount(layout); ++m) {
        bool same = true;
        bool zero = true;
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const size_t at =
                    size_t(((m / across) * 8 + y) * layout.width + (m % across) * 8 + x);
                same = same && pixels[at] == reference[at];
                zero = zero && pixels[at] == 0;
            }
        }
        EXPECT_TRUE(same || zero) << "MCU " << m;
        if (!same) break;
        ++decoded;
    }
    return decoded;
}

} // namespace

TEST_F(JpegDecoder, RestartMarkersResetPredictors) {
    const jpegSimpleLayout layout{64, 16, 1, 1, 1, 4};
    const std::vector<jpegBlock> blocks = randomBlocks(layout, 21);
    const std::vector<uint8_t> file = JpegSimple(layout, blocks);
    const std::vector<uint32_t> all =
        JpegReferencePixels(layout, blocks, JpegSimpleMcuCount(layout));
    EXPECT_EQ(open(file).pixels, all);

    // Without the DRI segment the markers are met inside the data and still
    // reset the predictors. MCUs of 16 bits end on byte boundaries, so no
    // padding bits stand between data and marker; Cr's DC 3 is coded as +3
    // each time and piles up unless the predictor is reset.
    const jpegSimpleLayout aligned{32, 8, 1, 1, 1, 1};
    std::vector<jpegBlock> even;
    for (int32_t m = 0; m < 4; ++m) even.insert(even.end(), {{1, {0}}, {2, {0}}, {3, {3}}});
    std::vector<uint8_t> noInterval = JpegSimple(aligned, even);
    const size_t dri = markerAt(noInterval, 0xDD);
    noInterval.erase(noInterval.begin() + long(dri), noInterval.begin() + long(dri + 6));
    openedImage inside;
    codecTest::open(inside, noInterval, ImageOpenJPG);
    EXPECT_EQ(inside.frame().pixels, JpegReferencePixels(aligned, even, 4));

    // Another marker where the second restart belongs: two intervals stay.
    std::vector<uint8_t> wrong = file;
    wrong[markerAt(wrong, 0xD1) + 1] = 0xC4;
    openedImage stopped;
    codecTest::open(stopped, wrong, ImageOpenJPG);
    EXPECT_EQ(stopped.frame().pixels, JpegReferencePixels(layout, blocks, 8));

    // A restart marker cannot open the scan.
    std::vector<uint8_t> first = file;
    const size_t data = markerAt(first, 0xDA) + 2 + size_t(first[markerAt(first, 0xDA) + 3]);
    first.insert(first.begin() + long(data), {0xFF, 0xD0});
    openedImage none;
    codecTest::open(none, first, ImageOpenJPG);
    EXPECT_EQ(none.frame().pixels, std::vector<uint32_t>(64 * 16, 0));
}

TEST_F(JpegDecoder, DamagedScansKeepTheMcusBeforeTheDamage) {
    const jpegSimpleLayout layout{64, 32, 1, 1, 1, 0};
    const std::vector<jpegBlock> blocks = randomBlocks(layout, 31);
    const std::vector<uint8_t> file = JpegSimple(layout, blocks);
    const std::vector<uint32_t> reference =
        JpegReferencePixels(layout, blocks, JpegSimpleMcuCount(layout));
    const size_t scan = markerAt(file, 0xDA) + 14;
    const size_t middle = scan + (file.size() - scan) / 2;

    std::vector<uint8_t> cut(file.begin(), file.begin() + long(middle));
    std::vector<uint8_t> early = cut;
    early.insert(early.end(), {0xFF, 0xD9});
    early.insert(early.end(), file.begin() + long(middle), file.end());
    std::vector<uint8_t> marker = cut;
    marker.insert(marker.end(), {0xFF, 0xC0});
    marker.insert(marker.end(), file.begin() + long(middle), file.end());
    for (const auto& damaged : {cut, early, marker}) {
        openedImage decoded;
        codecTest::open(decoded, damaged, ImageOpenJPG);
        ASSERT_EQ(decoded.frame().width, 64);
        const int32_t count = decodedMcus(layout, decoded.frame().pixels, reference);
        EXPECT_GT(count, 5);
        EXPECT_LT(count, 30);
    }
}

TEST_F(JpegDecoder, ExtremeCoefficientsStayDefined) {
    // 16-bit quantisers of 65535 and DC differences that pile up far beyond
    // 32 bits once dequantised.
    const jpegSimpleLayout layout{256, 256, 1, 1, 1, 0};
    std::vector<jpegBlock> blocks;
    for (int32_t m = 0; m < JpegSimpleMcuCount(layout); ++m) {
        for (uint8_t c = 1; c <= 3; ++c) {
            jpegBlock block{c, {}};
            block.coefficients[0] = 2000 * m;
            for (size_t k = 1; k < 64; ++k) block.coefficients[k] = (k % 2 == 0) ? 1023 : -1023;
            blocks.push_back(block);
        }
    }
    const std::vector<jpegComponent> components = JpegSimpleComponents(layout);
    jpegBuilder builder;
    builder.soi()
        .dqt(0, flatTable(65535), true)
        .dhtStandard()
        .sof0(layout.width, layout.height, components);
    builder.sos(components).scan(blocks, 3).eoi();
    const imageData& frame = open(builder.bytes);
    EXPECT_EQ(frame.width, 256);
    EXPECT_EQ(frame.pixels.size(), size_t(256 * 256));
}
