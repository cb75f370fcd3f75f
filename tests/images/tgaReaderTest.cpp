// The TGA reader.
#include "tests/images/imageTestFixture.h"
#include "tests/support/tgaBuilder.h"
#include "tools/writers/byteWriter.h"

namespace {

using tgaReader = imageTest;

// The image type and descriptor keep the builder's defaults; tests change them on the returned
// value. The pixels are packed at the same depth that the header declares, so the two cannot
// disagree unless a test makes them.
tgaFile uncompressed(uint16_t width, uint16_t height, uint8_t depth,
                     const std::vector<uint32_t>& pixels) {
    return {.width = width, .height = height, .depth = depth, .data = TgaPixels(pixels, depth)};
}

TEST_F(tgaReader, PixelsAreStoredInFileOrderWhateverTheOrigin) {
    const std::vector<uint32_t> pixels = {0x010203, 0x040506, 0x070809,
                                          0x0A0B0C, 0x0D0E0F, 0x101112};
    // Bits 5 and 4 of the descriptor name the corner where the picture starts. All six pixels
    // differ, so turning the rows or columns round for any of these values would show.
    for (uint8_t descriptor : {0x00, 0x20, 0x30}) {
        tgaFile file = uncompressed(3, 2, 24, pixels);
        file.descriptor = descriptor;
        imageData* frame = open("a.tga", TgaFileBuild(file));
        EXPECT_EQ(frame->placeholder, 0);
        EXPECT_EQ(frame->bitsPerPixel, 24);
        EXPECT_EQ(frame->pixels, pixels) << int(descriptor);
    }
}

TEST_F(tgaReader, TrueColourRowsOfEveryLengthKeepEachChannel) {
    // The rows run from 3 to 27 bytes, so they end at many different offsets within a machine
    // word; code that handles several pixels at once must get the remainder right.
    for (uint16_t width = 1; width <= 9; ++width) {
        std::vector<uint32_t> pixels;
        for (uint32_t x = 0; x < width; ++x) {
            // Red, green and blue step by 3, 5 and 7, so swapped channels or a shifted pixel show:
            // 010203 is followed by 04070A.
            pixels.push_back((0x10203 + x * 0x30507) & 0xFFFFFF);
        }
        EXPECT_EQ(open("a.tga", TgaFileBuild(uncompressed(width, 1, 24, pixels)))->pixels, pixels)
            << width;
    }
}

TEST_F(tgaReader, DepthsOtherThan24KeepTheirRawLittleEndianValue) {
    struct depthCase {
        uint8_t depth;
        uint32_t stored, read;
    };
    // The 32-bit value keeps its top byte, and the 16-bit one is not spread out into three
    // channels. A depth of 15 has only one whole byte (15 / 8 = 1), so 0x03E0 comes back as 0xE0
    // while the frame still reports 15 bits.
    for (auto c : {depthCase{32, 0x80AABBCC, 0x80AABBCC},
                   {16, 0x7C1F, 0x7C1F},
                   {8, 0x9A, 0x9A},
                   {15, 0x03E0, 0xE0}}) {
        imageData* frame =
            open("a.tga", TgaFileBuild(uncompressed(2, 1, c.depth, {c.stored, c.stored})));
        EXPECT_EQ(frame->placeholder, 0) << int(c.depth);
        EXPECT_EQ(frame->bitsPerPixel, c.depth);
        EXPECT_EQ(frame->pixels, std::vector<uint32_t>(2, c.read)) << int(c.depth);
    }
}

TEST_F(tgaReader, ImageIdAndColourMapAreSkipped) {
    struct skipCase {
        uint8_t mapType;
        uint16_t length;
        uint8_t entryBits;
    };
    // The pixels start after the five id bytes and the map, whose size is entries times entry
    // size, as in 3 x 3 = 9 bytes for three 24-bit entries. The 15-bit entries are the case that
    // does not fill whole bytes. With {0, 0, 0} only the id is skipped.
    for (auto c : {skipCase{1, 3, 24}, {1, 5, 15}, {1, 2, 32}, {0, 0, 0}}) {
        tgaFile file = uncompressed(1, 2, 24, {0x111111, 0x222222});
        file.id = {1, 2, 3, 4, 5};
        file.mapType = c.mapType;
        file.mapLength = c.length;
        file.mapEntryBits = c.entryBits;
        EXPECT_EQ(open("a.tga", TgaFileBuild(file))->pixels,
                  (std::vector<uint32_t>{0x111111, 0x222222}))
            << c.length << "x" << int(c.entryBits);
    }
    // A map length in a file without a map is not skipped.
    tgaFile unmapped = uncompressed(1, 1, 24, {0x333333});
    unmapped.mapLength = 4;
    unmapped.mapEntryBits = 24;
    // The header speaks of 4 x 3 = 12 map bytes that are not in the file. A reader going by the
    // length alone would step over the only pixel.
    unmapped.writeMap = false;
    EXPECT_EQ(open("a.tga", TgaFileBuild(unmapped))->pixels[0], 0x333333u);
}

// Enough pixels that the frame fills in several pieces, with packets that
// straddle the pieces and a last one running past the frame.
TEST_F(tgaReader, LargeFramesReadWholeInBothKinds) {
    constexpr uint16_t width = 100;
    constexpr uint16_t height = 50;
    std::vector<uint32_t> expected;
    byteWriter data;
    // Each round adds a run of 100 and a literal packet of 77, together 177 pixels. The 5000
    // pixels of the frame need 29 rounds: 28 give 4956, the next run crosses the end after 44 of
    // its pixels, and the literal packet after it lies wholly beyond.
    for (uint32_t packet = 0; expected.size() < size_t(width) * height; ++packet) {
        std::vector<uint32_t> literal;
        for (uint32_t i = 0; i < 77; ++i) {
            // The value depends on both the packet and the place in it, so a packet that is lost,
            // doubled or displaced shows in the comparison.
            literal.push_back((packet * 0x10101 + i * 0x305) & 0xFFFFFF);
        }
        // The top bit marks a run and the low seven bits hold the count less one, so 99 stands for
        // 100 copies of the one pixel that follows.
        data.u8(0x80 | 99).append(TgaPixels({packet}, 24));
        expected.insert(expected.end(), 100, packet);
        // Without the top bit, 76 announces 77 pixels stored one by one.
        data.u8(76).append(TgaPixels(literal, 24));
        expected.insert(expected.end(), literal.begin(), literal.end());
    }
    // Cuts the 5133 generated pixels to the 5000 that the frame can hold.
    expected.resize(size_t(width) * height);
    tgaFile packed{
        .imageType = 10, .width = width, .height = height, .depth = 24, .data = data.bytes()};
    EXPECT_EQ(open("a.tga", TgaFileBuild(packed))->pixels, expected);
    // The same pixels without packets take the other reading path and must give the same frame.
    EXPECT_EQ(open("b.tga", TgaFileBuild(uncompressed(width, height, 24, expected)))->pixels,
              expected);
}

TEST_F(tgaReader, RunLengthPacketsRepeatOrCopy) {
    byteWriter data;
    // The three packets cover the ends of the count: 0x82 repeats one pixel three times, 0x00
    // copies a single pixel, and 0x7F copies 128, the most a packet can hold. Together they fill
    // the width exactly: 3 + 1 + 128 = 132.
    data.u8(0x82).append(TgaPixels({0xA}, 24));
    data.u8(0x00).append(TgaPixels({0xB}, 24));
    std::vector<uint32_t> raw;
    for (uint32_t i = 0; i < 128; ++i) {
        raw.push_back(0x100 + i);
    }
    data.u8(0x7F).append(TgaPixels(raw, 24));
    tgaFile file{.imageType = 10, .width = 132, .height = 1, .depth = 24, .data = data.bytes()};
    std::vector<uint32_t> expected = {0xA, 0xA, 0xA, 0xB};
    expected.insert(expected.end(), raw.begin(), raw.end());
    imageData* frame = open("a.tga", TgaFileBuild(file));
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->pixels, expected);
}

// Pixels of a last packet that lie beyond the frame are read and dropped.
TEST_F(tgaReader, PacketsPastTheLastPixelAreDropped) {
    for (uint8_t header : {0x84, 0x04}) {
        byteWriter data;
        // Both headers announce five pixels for a frame of three. 0x84 is a run and uses only the
        // first stored value, leaving the other four unread as far as the picture goes; 0x04 is a
        // literal packet and takes the values in turn.
        data.u8(header).append(TgaPixels({1, 2, 3, 4, 5}, 32));
        tgaFile file{.imageType = 10, .width = 3, .height = 1, .depth = 32, .data = data.bytes()};
        const std::vector<uint32_t> expected =
            header == 0x84 ? std::vector<uint32_t>{1, 1, 1} : std::vector<uint32_t>{1, 2, 3};
        EXPECT_EQ(open("a.tga", TgaFileBuild(file))->pixels, expected) << int(header);
    }
}

TEST_F(tgaReader, ASideOfZeroGivesAnEmptyFrameNotThePlaceholder) {
    // The file has no pixel data at all. The run-length path must therefore not ask for a first
    // packet when there is nothing to fill, or the file would count as too short.
    for (uint8_t type : {2, 10}) {
        tgaFile file = uncompressed(0, 5, 24, {});
        file.imageType = type;
        imageData* frame = open("a.tga", TgaFileBuild(file));
        EXPECT_EQ(frame->placeholder, 0) << int(type);
        EXPECT_EQ(frame->width, 0) << int(type);
        EXPECT_EQ(frame->height, 5) << int(type);
        EXPECT_TRUE(frame->pixels.empty()) << int(type);
    }
}

TEST_F(tgaReader, RejectedFilesGiveThePlaceholder) {
    struct rejectCase {
        const char* why;
        tgaFile file;
        // 0 leaves the file whole, 1 takes off its last byte, and a larger number is the length to
        // keep.
        size_t cut = 0;
    };
    // Valid as it stands; each variant changes its own copy, so the cases do not affect one
    // another.
    const tgaFile good = uncompressed(2, 2, 24, {1, 2, 3, 4});
    std::vector<rejectCase> cases;
    auto variant = [&](const char* why, auto change, size_t cut = 0) {
        tgaFile file = good;
        change(file);
        cases.push_back({why, file, cut});
    };
    // The pixel data stays good 24-bit data here and in the next two cases, so the image type is
    // the only ground for rejecting them.
    variant("colour-mapped", [](tgaFile& f) { f.imageType = 1; });
    variant("grey", [](tgaFile& f) { f.imageType = 3; });
    variant("run-length colour-mapped", [](tgaFile& f) { f.imageType = 9; });
    // Twelve bytes end inside the 18-byte TGA header.
    variant(
        "short header", [](tgaFile&) {}, 12);
    variant(
        "short pixels", [](tgaFile&) {}, 1);
    variant("short packet", [](tgaFile& f) {
        f.imageType = 10;
        // The header 0x01 announces two literal pixels, six bytes, but only four follow.
        f.data = {0x01, 1, 2, 3, 4};
    });
    variant("short image id", [](tgaFile& f) {
        f.id.assign(200, 0);
        f.data.clear();
    });
    variant("deeper than a pixel value", [](tgaFile& f) {
        f.depth = 40;
        // A 40-bit pixel takes five bytes and a pixel value has four. The four pixels need 20
        // bytes and get 40, so the file is not rejected for being short.
        f.data.assign(40, 0);
    });
    // Below a byte a pixel nothing would be read, whatever size is declared.
    variant("no byte a pixel", [](tgaFile& f) { f.depth = 0; });
    variant("seven bits a pixel", [](tgaFile& f) { f.depth = 7; });
    // Declares 16384 x 4096 = 67,108,864 pixels with no data behind them. As 1 / 8 gives zero
    // bytes a pixel, a check for missing data would find nothing wrong, so the depth itself has to
    // be refused.
    variant("one bit a pixel, huge and empty", [](tgaFile& f) {
        f.depth = 1;
        f.width = 16384;
        f.height = 4096;
        f.data.clear();
    });
    // 65535 x 65535 is 4,294,836,225 pixels. That is too much for a signed 32-bit number, and
    // three bytes for each overflow an unsigned one as well, so the size must be checked in wider
    // arithmetic.
    variant("too large", [](tgaFile& f) {
        f.width = 65535;
        f.height = 65535;
    });
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = TgaFileBuild(c.file);
        if (c.cut != 0) {
            bytes.resize(c.cut > 1 ? c.cut : bytes.size() - 1);
        }
        imageData* frame = open("a.tga", bytes);
        EXPECT_EQ(frame->placeholder, 1) << c.why;
        // None of the cases declares a width of 16, so the frame cannot be a half-read file.
        EXPECT_EQ(frame->width, 16) << c.why;
    }
}

} // namespace
