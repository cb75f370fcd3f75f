// The Windows bitmap reader.
#include "tests/images/imageTestFixture.h"
#include "tools/writers/bitmapBuilder.h"

namespace {

using bmpReader = imageTest;

// Describes bitmaps as bmpFile values, builds their bytes, sometimes damages those by hand, and
// opens them through the fixture to compare the frame with the input. Values are listed from the
// top row down and must come back in that order, although the file stores its rows bottom up.
// Accepted files leave placeholder at 0, refused ones give the 16-pixel-wide placeholder. Each
// open frees the list of the one before, so a frame pointer must not be used after the next open.
bmpFile trueColour(int32_t width, int32_t height, uint16_t bits, std::vector<uint32_t> values) {
    bmpFile file;
    file.image = {.width = width, .height = height, .bitCount = bits, .values = std::move(values)};
    return file;
}

TEST_F(bmpReader, TrueColourRowsAreStoredBottomUpAndPadded) {
    const bmpFile file =
        trueColour(3, 2, 24, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0xFFFEFD});
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    // Three 24-bit pixels take 9 bytes and are padded to 12, as rows end on a four-byte boundary;
    // 54 is the 14-byte file header plus the 40-byte image header.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    // The file's first row is the bottom row of the picture.
    EXPECT_EQ(bytes[54], 0x0C);
    imageData* frame = open("a.bmp", bytes);
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->width, 3);
    EXPECT_EQ(frame->height, 2);
    EXPECT_EQ(frame->bitsPerPixel, 24);
    EXPECT_EQ(frame->pixels, file.image.values);
}

TEST_F(bmpReader, PixelsStartAtTheFileOffset) {
    bmpFile file = trueColour(2, 1, 24, {0xAABBCC, 0x112233});
    file.gap = 10;
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    // Byte 10 is the low byte of the pixel offset: 54 header bytes plus the gap of 10. A reader
    // that assumed 54 would decode gap bytes as pixels.
    ASSERT_EQ(bytes[10], 64);
    EXPECT_EQ(open("a.bmp", bytes)->pixels, file.image.values);
}

TEST_F(bmpReader, ShortColourTableIsReadBeforeThePixels) {
    bmpFile file;
    file.image = {
        .width = 2, .height = 2, .bitCount = 8, .coloursUsed = 16, .values = {0, 15, 7, 1}};
    for (uint32_t i = 0; i < 16; ++i) {
        file.image.palette.push_back(i * 0x111111);
    }
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    // Only the 16 used colours are stored, not the 256 that 8 bits allow: 54 + 16 * 4 = 118.
    ASSERT_EQ(bytes[10], 118);
    imageData* frame = open("a.bmp", bytes);
    EXPECT_EQ(frame->bitsPerPixel, 8);
    EXPECT_EQ(frame->palette[15], 0xFFFFFFu);
    // Entries past the stored table stay 0 instead of being filled from the pixel bytes that
    // follow it.
    EXPECT_EQ(frame->palette[16], 0u);
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0, 0xFFFFFF, 0x777777, 0x111111}));
}

TEST_F(bmpReader, PackedIndexesFillRowsFromTheTopBit) {
    struct packCase {
        uint16_t bits;
        int32_t width;
    };
    // The first three widths end a row partway through its second byte: 9 one-bit pixels use 9
    // bits, 5 two-bit pixels 10 and 3 four-bit pixels 12. Padding then brings those rows to 4
    // bytes, and the 5-byte row of the last case to 8.
    for (auto c : {packCase{1, 9}, {2, 5}, {4, 3}, {8, 5}}) {
        bmpFile file;
        file.image = {.width = c.width, .height = 2, .bitCount = c.bits};
        const uint32_t colours = 1u << c.bits;
        for (uint32_t i = 0; i < colours; ++i) {
            // Adding 1 keeps index 0 from being black, so a pixel that was never written cannot
            // pass for a decoded one.
            file.image.palette.push_back(0x010203 * (i + 1));
        }
        std::vector<uint32_t> expected;
        for (int32_t i = 0; i < 2 * c.width; ++i) {
            // Neighbouring indexes always differ, which exposes pixels unpacked in the wrong order
            // within a byte. With four colours the row begins 1, 0, 3, 2.
            const uint32_t index = uint32_t(i * 7 + 1) % colours;
            file.image.values.push_back(index);
            expected.push_back(0x010203 * (index + 1));
        }
        imageData* frame = open("a.bmp", BmpFileBuild(file));
        EXPECT_EQ(frame->placeholder, 0) << c.bits;
        EXPECT_EQ(frame->pixels, expected) << c.bits;
    }
}

TEST_F(bmpReader, SixteenBitWordsScaleEachChannel) {
    imageData* frame = open("a.bmp", BmpFileBuild(trueColour(3, 1, 16, {0x7FFF, 0x001F, 0x4210})));
    // 0x4210: 16 of 31 in each channel, 16 * 255 / 31 = 131.
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0xFFFFFF, 0x0000FF, 0x838383}));

    bmpFile fields = trueColour(3, 1, 16, {0x07E0, 0xF800, 0x0841});
    fields.image.compression = 3;
    // These masks give green six bits, so its divisor is 63: 2 * 255 / 63 = 8, the same result as
    // 1 * 255 / 31 for red and blue.
    fields.masks = {0xF800, 0x07E0, 0x001F};
    frame = open("a.bmp", BmpFileBuild(fields));
    EXPECT_EQ(frame->placeholder, 0);
    // 0x0841: red 1 of 31, green 2 of 63, blue 1 of 31.
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0x00FF00, 0xFF0000, 0x080808}));
}

TEST_F(bmpReader, BitFieldMaskWithGapsCannotSpillIntoAnotherChannel) {
    bmpFile file = trueColour(1, 1, 16, {0x0005});
    file.image.compression = 3;
    // The blue mask holds bits 0 and 2 only. Scaling by the two-bit maximum of 3 would give 5 *
    // 255 / 3 = 425, which no longer fits a byte and would run into green; a value that fills its
    // mask must give 255.
    file.masks = {0x7C00, 0x03E0, 0x0005};
    EXPECT_EQ(open("a.bmp", BmpFileBuild(file))->pixels[0], 0x0000FFu);
}

TEST_F(bmpReader, ThirtyTwoBitPixelsKeepTheirFourthByteAsAlpha) {
    EXPECT_EQ(open("a.bmp", BmpFileBuild(trueColour(1, 1, 32, {0x80102030})))->pixels[0],
              0x80102030u);
}

// A colour table after a longer header starts where that header ends.
TEST_F(bmpReader, LongHeadersPutTheColourTableAfterThemselves) {
    for (uint32_t headerSize : {108u, 124u}) {
        bmpFile file;
        file.headerSize = headerSize;
        file.image = {.width = 2,
                      .height = 1,
                      .bitCount = 8,
                      .coloursUsed = 2,
                      .palette = {0x102030, 0x405060},
                      .values = {1, 0}};
        imageData* frame = open("a.bmp", BmpFileBuild(file));
        EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{0x405060, 0x102030})) << headerSize;

        bmpFile fields = trueColour(1, 1, 16, {0x07E0});
        fields.headerSize = headerSize;
        fields.image.compression = 3;
        fields.masks = {0xF800, 0x07E0, 0x001F};
        EXPECT_EQ(open("a.bmp", BmpFileBuild(fields))->pixels[0], 0x00FF00u) << headerSize;
    }
}

TEST_F(bmpReader, UnknownBitCountGivesABlankFrameOfItsSize) {
    bmpFile file;
    // The size and depth are taken from the header and the 4 * 3 pixels stay zero, so an
    // undecodable depth is not treated as a rejected file.
    file.image = {.width = 4, .height = 3, .bitCount = 3};
    imageData* frame = open("a.bmp", BmpFileBuild(file));
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->width, 4);
    EXPECT_EQ(frame->bitsPerPixel, 3);
    EXPECT_EQ(frame->pixels, std::vector<uint32_t>(12, 0));
}

TEST_F(bmpReader, CutTrueColourPixelsStayZero) {
    std::vector<uint8_t> bytes = BmpFileBuild(trueColour(2, 2, 24, {1, 2, 0x030303, 0x040404}));
    // A row is 6 bytes padded to 8. Missing true-colour bytes are tolerated, whereas a palettised
    // file that is cut short gives the placeholder.
    bytes.resize(54 + 8 + 3);
    imageData* frame = open("a.bmp", bytes);
    EXPECT_EQ(frame->placeholder, 0);
    // The bottom row is whole, the top row holds one pixel.
    EXPECT_EQ(frame->pixels, (std::vector<uint32_t>{1, 0, 0x030303, 0x040404}));
}

TEST_F(bmpReader, ASideOfZeroGivesAnEmptyFrameNotThePlaceholder) {
    struct sizeCase {
        int32_t width, height;
        uint16_t bits;
    };
    for (auto c : {sizeCase{0, 3, 24}, {3, 0, 24}, {0, 3, 8}}) {
        bmpFile file = trueColour(c.width, c.height, c.bits, {});
        // The 8-bit case needs a complete colour table, so that the zero width is the only unusual
        // thing about it.
        if (c.bits == 8) {
            file.image.palette = {0, 0xFFFFFF};
            file.image.coloursUsed = 2;
        }
        imageData* frame = open("a.bmp", BmpFileBuild(file));
        EXPECT_EQ(frame->placeholder, 0) << c.width << " x " << c.height;
        EXPECT_EQ(frame->width, c.width);
        EXPECT_EQ(frame->height, c.height);
        EXPECT_TRUE(frame->pixels.empty());
    }
}

TEST_F(bmpReader, RejectedFilesGiveThePlaceholder) {
    const bmpFile good = trueColour(2, 2, 24, {1, 2, 3, 4});
    struct rejectCase {
        const char* why;
        std::vector<uint8_t> bytes;
    };
    std::vector<rejectCase> cases;
    // Each case changes its own copy of the good file, so changes do not add up from one case to
    // the next.
    auto variant = [&](const char* why, auto change) {
        bmpFile file = good;
        change(file);
        cases.push_back({why, BmpFileBuild(file)});
    };
    variant("signature", [](bmpFile& f) { f.signature = 0x4D43; });
    variant("RLE8", [](bmpFile& f) { f.image.compression = 1; });
    variant("RLE4", [](bmpFile& f) { f.image.compression = 2; });
    variant("other compression", [](bmpFile& f) { f.image.compression = 4; });
    variant("offset past the end", [](bmpFile& f) { f.offBits = 100000; });
    variant("zero mask", [](bmpFile& f) {
        f.image = {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .values = {0x1234}};
        f.masks = {0xF800, 0, 0x001F};
    });
    std::vector<uint8_t> shortHeader = BmpFileBuild(good);
    // The cut falls inside the image header, which runs from byte 14 to byte 53.
    shortHeader.resize(40);
    cases.push_back({"short header", shortHeader});
    cases.push_back({"short masks", [&] {
                         bmpFile f = good;
                         f.image.compression = 3;
                         std::vector<uint8_t> b = BmpFileBuild(f);
                         // The three masks take 12 bytes from byte 54, so 60 bytes leave half of
                         // them.
                         b.resize(60);
                         return b;
                     }()});
    bmpFile palettised;
    palettised.image = {.width = 8,
                        .height = 2,
                        .bitCount = 8,
                        .coloursUsed = 2,
                        .palette = {0, 0xFFFFFF},
                        .values = std::vector<uint32_t>(16, 1)};
    std::vector<uint8_t> cut = BmpFileBuild(palettised);
    // Eight 8-bit pixels fill a row without padding, so the missing byte is a real pixel.
    cut.resize(cut.size() - 1);
    cases.push_back({"short palettised row", cut});
    // One of the two four-byte colours remains.
    cut.resize(54 + 4);
    cases.push_back({"short colour table", cut});
    for (const auto& c : cases) {
        imageData* frame = open("a.bmp", c.bytes);
        EXPECT_EQ(frame->placeholder, 1) << c.why;
        EXPECT_EQ(frame->width, 16) << c.why;
    }
}

// Sizes that would need huge or overflowing allocations.
TEST_F(bmpReader, SizesBeyondTheLimitGiveThePlaceholder) {
    struct sizeCase {
        int32_t width, height;
    };
    // The cases are a negative height, a side one above 16384, two allowed sides whose product of
    // 2^28 is too large, a product that overflows 32 bits, and a negative width.
    for (auto c :
         {sizeCase{2, -2}, {16385, 1}, {16384, 16384}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 1}}) {
        bmpFile file;
        file.image = {.width = 1, .height = 1, .values = {5}};
        std::vector<uint8_t> bytes = BmpFileBuild(file);
        for (int i = 0; i < 4; ++i) {
            // Width and height sit little-endian at bytes 18 and 22. They are patched into a
            // finished 1 x 1 file, so no pixels have to be built for the huge sizes; 16385 becomes
            // 01 40 00 00.
            bytes[18 + size_t(i)] = uint8_t(uint32_t(c.width) >> (8 * i));
            bytes[22 + size_t(i)] = uint8_t(uint32_t(c.height) >> (8 * i));
        }
        imageData* frame = open("a.bmp", bytes);
        EXPECT_EQ(frame->placeholder, 1) << c.width << "x" << c.height;
        // Only the 16 x 16 pixels of the placeholder are held, whatever size the header claimed.
        EXPECT_EQ(frame->pixels.size(), 256u);
    }
}

} // namespace
