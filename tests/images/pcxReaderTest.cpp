// The PCX reader.
#include "tests/images/imageTestFixture.h"
#include "tests/support/pcxBuilder.h"

namespace {

using pcxReader = imageTest;

// An 8-bit picture of width x 2 with the given scan-line bytes.
pcxFile palettised(uint16_t width, std::vector<uint8_t> lines) {
    // The corners are inclusive, so a width of 10 is stored as xMax 9, and yMax 1 makes two rows.
    // A scan line has exactly width bytes, without padding, so lines must hold 2 x width bytes.
    // Tests that need hand-made run bytes pass {} and set data themselves afterwards.
    pcxFile file;
    file.xMax = uint16_t(width - 1);
    file.yMax = 1;
    file.bytesPerLine = width;
    file.data = PcxEncode(lines);
    return file;
}

// Red rises with the index, green falls and blue stands still, so a wrong index or swapped
// channels show in the colour. Entry 200 is C8 37 40, because 255 - 200 = 55 = 0x37.
std::vector<uint8_t> paletteBytes() {
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), 0x40});
    }
    return palette;
}

// One picture is built three times with only the marker and the version changed, so any difference
// in the result comes from those two fields. Its first row holds 0xC5 and 200 (0xC8), pixel values
// with both top bits set, which the file can only carry as runs.
TEST_F(pcxReader, EndPaletteGreyRampOrNothingByVersionAndMarker) {
    // Long enough that the palette never overlaps the header.
    const std::vector<uint8_t> lines = {0, 1, 0xC5, 200, 7, 7, 7, 7, 7, 7,
                                        7, 7, 7,    7,   7, 7, 7, 7, 7, 7};
    pcxFile file = palettised(10, lines);
    file.palette = paletteBytes();
    imageData* frame = open("a.pcx", PcxFileBuild(file));
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->bitsPerPixel, 8);
    EXPECT_EQ(at(*frame, 0, 1), 0x01FE40u);
    EXPECT_EQ(at(*frame, 0, 2), 0xC53A40u);
    EXPECT_EQ(at(*frame, 0, 3), 0xC83740u);
    // The last entry is checked as well, so that a palette read one entry short would show.
    EXPECT_EQ(frame->palette[255], 0xFF0040u);

    // The 768 palette bytes are still in the file, but without the right marker they are not used:
    // index 200 gives grey C8C8C8 instead of C83740.
    file.paletteMarker = 11;
    frame = open("a.pcx", PcxFileBuild(file));
    EXPECT_EQ(frame->palette[200], 0xC8C8C8u);
    EXPECT_EQ(at(*frame, 0, 3), 0xC8C8C8u);

    file.version = 3;
    // The marker is put back so that the version alone decides. Neither the end palette nor the
    // grey ramp is used now, and all 20 pixels come out as 0.
    file.paletteMarker = 12;
    frame = open("a.pcx", PcxFileBuild(file));
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->pixels, std::vector<uint32_t>(20, 0));
}

// Too short to end in a palette: no seek before the start of the file.
TEST_F(pcxReader, FileShorterThanAPaletteUsesTheGreyRamp) {
    // A 128-byte header and a few data bytes are far less than the 769 bytes of a marker and
    // palette. Each index then gives its own grey, as 0x80 gives 808080.
    imageData* frame = open("a.pcx", PcxFileBuild(palettised(2, {9, 0x80, 0, 1})));
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0x090909, 0x808080, 0, 0x010101}));
}

TEST_F(pcxReader, RunBytesRepeatAndOtherBytesStandForThemselves) {
    pcxFile file = palettised(4, {});
    // 0xC3 repeats the next byte three times. 0xBF lacks one of the two top bits and is a pixel
    // itself, the highest such value. 0xC4 repeats 0xC0 four times: the byte after a count is a
    // value even when it looks like a count.
    file.data = {0xC3, 0x55, 0xBF, 0xC4, 0xC0};
    imageData* frame = open("a.pcx", PcxFileBuild(file));
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0x555555, 0x555555, 0x555555, 0xBFBFBF,
                                                    0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0}));
}

// The excess of a run that passes the scan line's end is dropped; the next
// line starts with the next byte of the file.
TEST_F(pcxReader, RunPastTheScanLineIsCut) {
    pcxFile file = palettised(3, {});
    // 0xC5 asks for five pixels of 0x10, but the line holds three, so two are dropped. The second
    // line then starts at 0x20 and not with the two left over.
    file.data = {0xC5, 0x10, 0x20, 0x30, 0x40};
    imageData* frame = open("a.pcx", PcxFileBuild(file));
    EXPECT_EQ(frame->pixels,
              (std::vector<uint32_t>{0x101010, 0x101010, 0x101010, 0x202020, 0x303030, 0x404040}));
}

TEST_F(pcxReader, MonochromeAndThreePlaneLayouts) {
    pcxFile mono;
    mono.bitsPerPixel = 1;
    // Width is xMax - xMin + 1, here 14 - 5 + 1 = 10, so a reader that takes xMax alone would get
    // it wrong.
    mono.xMin = 5;
    mono.xMax = 14;
    mono.yMax = 0;
    mono.bytesPerLine = 2;
    // The highest bit is the leftmost pixel: the first byte lights pixels 0 and 2, the second
    // lights pixel 9. The last six bits only fill up the line and must not become pixels.
    mono.data = PcxEncode({0b10100000, 0b01000000});
    imageData* frame = open("a.pcx", PcxFileBuild(mono));
    ASSERT_EQ(frame->width, 10);
    EXPECT_EQ(frame->bitsPerPixel, 1);
    const uint32_t w = 0xFFFFFF;
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{w, 0, w, 0, 0, 0, 0, 0, 0, w}));

    pcxFile rgb;
    rgb.planes = 3;
    rgb.xMax = 1;
    // The rows too are counted from the minimum: 4 - 3 + 1 = 2.
    rgb.yMin = 3;
    rgb.yMax = 4;
    rgb.bytesPerLine = 3;
    // Each scan line holds a red, a green and a blue plane of three bytes, of which the 99 is
    // padding beyond the two pixels. The first line gives red 1 2, green 3 4 and blue 5 6, hence
    // 010305 and 020406.
    rgb.data = PcxEncode({1, 2, 99, 3, 4, 99, 5, 6, 99, 7, 8, 99, 9, 10, 99, 11, 12, 99});
    frame = open("a.pcx", PcxFileBuild(rgb));
    EXPECT_EQ(frame->bitsPerPixel, 24);
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0x010305, 0x020406, 0x07090B, 0x080A0C}));
}

TEST_F(pcxReader, RejectedFilesGiveThePlaceholder) {
    struct rejectCase {
        const char* why;
        pcxFile file;
        size_t cut = 0;
    };
    std::vector<rejectCase> cases;
    // Each case starts from a fresh valid 4 x 2 picture, so its change is the only thing wrong
    // with it.
    auto variant = [&](const char* why, auto change, size_t cut = 0) {
        pcxFile file = palettised(4, {1, 2, 3, 4, 5, 6, 7, 8});
        change(file);
        cases.push_back({why, file, cut});
    };
    variant(
        "short header", [](pcxFile&) {}, 100);
    variant(
        "short data", [](pcxFile&) {}, 3);
    variant("four planes", [](pcxFile& f) { f.planes = 4; });
    variant("four bits", [](pcxFile& f) { f.bitsPerPixel = 4; });
    variant("two planes", [](pcxFile& f) {
        f.planes = 2;
        f.bitsPerPixel = 1;
    });
    variant("xMax below xMin", [](pcxFile& f) { f.xMin = 9; });
    variant("yMax below yMin", [](pcxFile& f) { f.yMin = 5; });
    // Four pixels of one byte need four bytes a line.
    variant("scan line narrower than the row", [](pcxFile& f) { f.bytesPerLine = 3; });
    variant("too wide", [](pcxFile& f) {
        f.xMax = 20000;
        // The line length grows with the width, so the case is not rejected merely for a line
        // narrower than its row.
        f.bytesPerLine = 20001;
    });
    variant("three planes narrower than the row", [](pcxFile& f) {
        f.planes = 3;
        f.bytesPerLine = 2;
    });
    variant("monochrome narrower than the row", [](pcxFile& f) {
        f.bitsPerPixel = 1;
        // An xMax of 16 makes 17 pixels, which need three bytes; two hold only 16.
        f.xMax = 16;
        f.bytesPerLine = 2;
    });
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = PcxFileBuild(c.file);
        if (c.cut != 0) {
            bytes.resize(c.cut < 128 ? c.cut : bytes.size() - c.cut);
        }
        imageData* frame = open("a.pcx", bytes);
        EXPECT_EQ(frame->placeholder, 1) << c.why;
        // No case declares a width of 16, so this width can only be the placeholder's.
        EXPECT_EQ(frame->width, 16) << c.why;
    }
}

} // namespace
