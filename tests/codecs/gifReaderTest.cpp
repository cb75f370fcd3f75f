// The GIF reader: signatures and blocks, colour tables and transparency, the
// LZW decoder's code widths, clears and special codes, interlacing, damaged
// files, and files made by netpbm and ImageMagick.
#include "framework/zukImageGIF.h"

#include "tests/codecs/codecsFiles.h"
#include "tools/writers/gifBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Colours are 0x00RRGGBB with a top byte of 0. Four entries need 2 bits, which is the depth that
// frames without transparency report below.
const std::vector<uint32_t> fourColours{0x00112233, 0x00445566, 0x00778899, 0x00AABBCC};

class GifReader : public codecTest {
  protected:
    void SetUp() override { ImageGIFUnitInitialization(); }
    void TearDown() override { ImageGIFUnitFinalization(); }

    // Hides the base class's open and reads into the fixture's own list, so it suits one image per
    // test. A test that reads more calls codecTest::open with an openedImage of its own.
    imageData& open(const std::vector<uint8_t>& bytes) {
        codecTest::open(image, bytes, ImageOpenGIF);
        return image.frame();
    }

    openedImage image;
};

// Indexes 0..3 in a 2 x 2 screen.
std::vector<uint8_t> smallGif(const std::string& signature, bool control, bool transparent) {
    gifBuilder gif(signature);
    gif.screen(2, 2, fourColours);
    // Index 3 is passed whether or not the transparent flag is set. It is the last pixel of the
    // image, so transparency shows in that pixel alone.
    if (control) gif.graphicControl(transparent, 3);
    return gif.image(2, 2, {0, 1, 2, 3}, 2).trailer().bytes;
}

TEST_F(GifReader, ReadsPaletteImageWithoutAlpha) {
    const imageData& frame = open(smallGif("GIF87a", false, false));
    EXPECT_EQ(frame.placeholder, 0);
    EXPECT_EQ(frame.width, 2);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(frame.bitsPerPixel, 2);
    EXPECT_EQ(frame.pixels, fourColours);
    // The frame's palette has more entries than the file's table, so only the first four are
    // compared.
    EXPECT_TRUE(std::equal(fourColours.begin(), fourColours.end(), frame.palette.begin()));
}

TEST_F(GifReader, TransparentColourMakesAlphaFrame) {
    const imageData& frame = open(smallGif("GIF89a", true, true));
    // A transparent index turns the 2-bit image into a 32-bit frame: used colours get alpha 0xFF,
    // and index 3 keeps its colour 0xAABBCC with alpha 0.
    EXPECT_EQ(frame.bitsPerPixel, 32);
    EXPECT_EQ(frame.pixels,
              (std::vector<uint32_t>{0xFF112233, 0xFF445566, 0xFF778899, 0x00AABBCC}));
}

TEST_F(GifReader, ControlExtensionWithoutTransparencyKeepsNoAlpha) {
    const imageData& frame = open(smallGif("GIF89a", true, false));
    EXPECT_EQ(frame.bitsPerPixel, 2);
    EXPECT_EQ(frame.pixels, fourColours);
}

TEST_F(GifReader, RejectedFilesGiveThePlaceholder) {
    // The signatures differ from a good one by letter case or by one digit, and one file ends
    // after three bytes. Of the two screens, one has a side of 16385 but few pixels, the other
    // 16384 x 4097 = 67125248 pixels, so the side and the area are tried apart.
    const std::vector<std::vector<uint8_t>> files{
        smallGif("GIF87A", false, false),
        smallGif("gif89a", false, false),
        smallGif("GIF88a", false, false),
        {'G', 'I', 'F'},
        // A block type that is none of ",", "!" and ";".
        gifBuilder().screen(2, 2, fourColours).byte(0x00).trailer().bytes,
        // Screens no reader accepts.
        gifBuilder().screen(16385, 1, fourColours).image(2, 2, {0, 1, 2, 3}, 2).bytes,
        gifBuilder().screen(16384, 4097, fourColours).image(2, 2, {0, 1, 2, 3}, 2).bytes,
    };
    for (size_t i = 0; i < files.size(); ++i) {
        openedImage fresh;
        codecTest::open(fresh, files[i], ImageOpenGIF);
        EXPECT_EQ(fresh.frame().placeholder, 1) << "file " << i;
        // The placeholder is 16 pixels wide, which none of the screens above is, so the width
        // shows that the frame was replaced.
        EXPECT_EQ(fresh.frame().width, 16) << "file " << i;
    }
}

TEST_F(GifReader, ScreenWithASideOfZeroGivesAnEmptyFrame) {
    // The file still carries a 2 x 2 image after the empty screen, so the decoder gets four
    // indexes with no pixel to put them in. The sizes are kept and the frame is no placeholder.
    for (auto [width, height] : {std::pair<uint16_t, uint16_t>{0, 5}, {5, 0}}) {
        openedImage fresh;
        codecTest::open(fresh,
                        gifBuilder()
                            .screen(width, height, fourColours)
                            .image(2, 2, {0, 1, 2, 3}, 2)
                            .trailer()
                            .bytes,
                        ImageOpenGIF);
        EXPECT_EQ(fresh.frame().placeholder, 0) << width;
        EXPECT_EQ(fresh.frame().width, width);
        EXPECT_EQ(fresh.frame().height, height);
        EXPECT_TRUE(fresh.frame().pixels.empty()) << width;
    }
}

TEST_F(GifReader, MissingFileLeavesFrameUnchanged) {
    // The values checked below are those of a newly added frame. A file that does not exist leaves
    // them alone, while a file with bad content gives the placeholder.
    ImageFrameAdd(image.head);
    ImageOpenGIF(path("none.gif"), image.head);
    EXPECT_EQ(image.frame().width, 0);
    EXPECT_EQ(image.frame().placeholder, 0);
    EXPECT_EQ(image.frame().bitsPerPixel, 32);
}

TEST_F(GifReader, OnlyTheFirstImageIsRead) {
    const imageData& frame = open(gifBuilder()
                                      .screen(2, 1, fourColours)
                                      .image(2, 1, {1, 2}, 2)
                                      .image(2, 1, {3, 3}, 2)
                                      .trailer()
                                      .bytes);
    // Had the second image been drawn over the first, both pixels would be colour 3.
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{fourColours[1], fourColours[2]}));
}

TEST_F(GifReader, ImageFillsTheScreenWhateverItsDescriptorSays) {
    std::vector<uint16_t> indexes(100, 1);
    const imageData& frame =
        open(gifBuilder().screen(20, 20, fourColours).image(10, 10, indexes, 2).trailer().bytes);
    // The 100 indexes run on across the 20-pixel rows and fill rows 0 to 4; they do not form a 10
    // x 10 corner. The other 300 pixels stay 0.
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        ASSERT_EQ(frame.pixels[i], i < 100 ? fourColours[1] : 0u) << i;
    }
}

TEST_F(GifReader, LocalTableReplacesGlobal) {
    const std::vector<uint32_t> eight{1, 2, 3, 4, 5, 6, 7, 8};
    gifBuilder gif;
    // Index 7 exists only in the local table of eight, so the first pixel can be 8 only if that
    // table is used. The depth follows it too: 3 bits, not the global table's 2.
    gif.screen(2, 1, fourColours)
        .image(2, 1, false, eight, 3, GifCodesPack(GifLzwCodes({7, 0}, 3)))
        .trailer();
    const imageData& frame = open(gif.bytes);
    EXPECT_EQ(frame.bitsPerPixel, 3);
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{8, 1}));
    EXPECT_EQ(frame.palette[7], 8u);
    // Entries past the end of the table stay 0.
    EXPECT_EQ(frame.palette[8], 0u);
}

// m = 2: clear 4, end 5, codes from 6; 3 bits until code 7 is added.
std::vector<uint8_t> codesGif(int32_t width, const std::vector<gifCode>& codes) {
    // The empty table makes the image use the screen's colours. Each gifCode is a code and the
    // number of bits it is written with, so a test spells out the widths that the reader has to
    // arrive at by itself.
    return gifBuilder()
        .screen(uint16_t(width), 1, fourColours)
        .image(uint16_t(width), 1, false, {}, 2, GifCodesPack(codes))
        .trailer()
        .bytes;
}

TEST_F(GifReader, CodeWidthGrowsAfterCodeSevenAndFifteen) {
    // 0 1 2 3 add 6..8; 6 (=0 1) adds 9 = "3 0"; after 7 is added, 4 bits.
    const std::vector<gifCode> codes{{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {6, 4}, {5, 4}};
    const imageData& frame = open(codesGif(6, codes));
    EXPECT_EQ(frame.pixels,
              (std::vector<uint32_t>{fourColours[0], fourColours[1], fourColours[2], fourColours[3],
                                     fourColours[0], fourColours[1]}));

    // Eleven more codes take the table to 15: the one after is 5 bits wide.
    std::vector<gifCode> longer{{4, 3}, {0, 3}, {1, 3}, {2, 3}};
    std::vector<uint32_t> expected{fourColours[0], fourColours[1], fourColours[2]};
    // The codes 1 and 2 above add entries 6 and 7, and these eight add 8 to 15, so the 3 after the
    // loop is the first code read with 5 bits.
    for (int32_t i = 0; i < 8; ++i) {
        longer.push_back({i % 4, 4});
        expected.push_back(fourColours[size_t(i % 4)]);
    }
    longer.push_back({3, 5});
    longer.push_back({5, 5});
    expected.push_back(fourColours[3]);
    openedImage wide;
    // The width is taken from the expected pixels, 3 + 8 + 1 = 12, so the codes fill the row
    // exactly.
    codecTest::open(wide, codesGif(int32_t(expected.size()), longer), ImageOpenGIF);
    EXPECT_EQ(wide.frame().pixels, expected);
}

TEST_F(GifReader, ClearCodeRestartsTable) {
    // 0 1 (adds 6 = "0 1"), clear, 2 (no entry added), 3 (adds 6 = "2 3"), 6.
    const std::vector<gifCode> codes{{4, 3}, {0, 3}, {1, 3}, {4, 3},
                                     {2, 3}, {3, 3}, {6, 3}, {5, 3}};
    const imageData& frame = open(codesGif(6, codes));
    // If the clear code left the table alone, 6 would still mean "0 1" and the last two pixels
    // would be colours 0 and 1.
    EXPECT_EQ(frame.pixels,
              (std::vector<uint32_t>{fourColours[0], fourColours[1], fourColours[2], fourColours[3],
                                     fourColours[2], fourColours[3]}));
}

TEST_F(GifReader, CodeOneBeyondTableRepeatsPreviousString) {
    // 1, then 6 before it exists: "1" + first of "1" = "1 1"; then 7 = "1 1 1".
    const std::vector<gifCode> codes{{4, 3}, {1, 3}, {6, 3}, {7, 3}, {5, 4}};
    const imageData& frame = open(codesGif(6, codes));
    // The strings are 1, 2 and 3 pixels long, which fills the six. Code 7 adds the entry that
    // widens the codes, so the end code is written with 4 bits.
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(6, fourColours[1]));
}

TEST_F(GifReader, UndefinedCodeEndsTheImage) {
    // 2 then 7 (neither defined nor next): the rest stays 0. A first code
    // above the roots ends it too.
    const imageData& frame = open(codesGif(3, {{4, 3}, {2, 3}, {7, 3}, {1, 3}, {5, 3}}));
    // After 2 the next free entry is 6, so 7 lies one too far. The valid code 1 behind it must not
    // be drawn either.
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{fourColours[2], 0, 0}));

    openedImage first;
    // Straight after a clear there is no previous string, so 6 cannot be built the way the
    // repeating case builds it.
    codecTest::open(first, codesGif(2, {{4, 3}, {6, 3}, {1, 3}, {5, 3}}), ImageOpenGIF);
    EXPECT_EQ(first.frame().pixels, (std::vector<uint32_t>{0, 0}));
}

TEST_F(GifReader, IndexesAbove255LeaveTheirPixel) {
    // m = 9 makes roots up to 511; only 0..255 have colours.
    std::vector<uint32_t> table(256);
    // Entry i is the grey i, i, i: index 5 gives 0x050505 and 255 gives 0xFFFFFF, so each expected
    // pixel names its index.
    for (uint32_t i = 0; i < 256; ++i) table[i] = i * 0x010101;
    const std::vector<uint16_t> indexes{5, 300, 511, 255};
    gifBuilder gif;
    gif.screen(4, 1, table)
        .image(4, 1, false, {}, 9, GifCodesPack(GifLzwCodes(indexes, 9)))
        .trailer();
    const imageData& frame = open(gif.bytes);
    // The indexes 300 and 511 are not drawn but still take up a pixel each; otherwise 255 would
    // land on the second pixel and not on the fourth.
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0x050505, 0, 0, 0xFFFFFF}));
}

TEST_F(GifReader, MinimumCodeSizeAbove11DecodesNothing) {
    gifBuilder gif;
    // LZW codes in a GIF have at most 12 bits, and a minimum size of 12 would start at 13. The
    // image is left blank, but the frame keeps its size and is no placeholder.
    gif.screen(2, 1, fourColours).image(2, 1, false, {}, 12, {0xFF, 0xFF, 0xFF, 0xFF}).trailer();
    const imageData& frame = open(gif.bytes);
    EXPECT_EQ(frame.placeholder, 0);
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0, 0}));
}

TEST_F(GifReader, FileCutShortEndsTheRead) {
    // Inside an extension's sub-block, and inside the image data.
    std::vector<uint8_t> extension = gifBuilder().screen(2, 1, fourColours).bytes;
    // The sub-block announces 200 bytes and the file has two, so the read ends before any image
    // block is met.
    extension.insert(extension.end(), {'!', 0xFE, 200, 'a', 'b'});
    const imageData& frame = open(extension);
    EXPECT_EQ(frame.placeholder, 0);
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0, 0}));

    std::vector<uint8_t> data =
        gifBuilder().screen(64, 1, fourColours).image(64, 1, std::vector<uint16_t>(64, 2), 2).bytes;
    // The cut falls inside the image, so what was decoded before it stays: pixel 0 has its colour,
    // while pixel 63 was never reached and is 0.
    data.resize(data.size() - 5);
    openedImage cut;
    codecTest::open(cut, data, ImageOpenGIF);
    EXPECT_EQ(cut.frame().width, 64);
    EXPECT_EQ(cut.frame().pixels[0], fourColours[2]);
    EXPECT_EQ(cut.frame().pixels[63], 0u);
}

// Row r of a one-pixel-wide image has index r % 4; the rows arrive in
// interlace order.
std::vector<uint32_t> interlacedColumn(int32_t height, std::vector<uint16_t>& indexes) {
    std::vector<int32_t> order;
    // The four interlace passes as first row and step. A height of 10 gives the order 0 8, 4, 2 6,
    // 1 3 5 7 9, and so the indexes 0 0, 0, 2 2, 1 3 1 3 1.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int32_t row = start; row < height; row += step) order.push_back(row);
    }
    indexes.clear();
    for (int32_t row : order) indexes.push_back(uint16_t(row % 4));
    std::vector<uint32_t> expected;
    // The expected pixels go from top to bottom, as the reader has to put each row back in its
    // place.
    for (int32_t row = 0; row < height; ++row) expected.push_back(fourColours[size_t(row % 4)]);
    return expected;
}

TEST_F(GifReader, InterlacedRowsOfEveryHeight) {
    // Small heights leave passes without rows: height 3 arrives as 0, 2, 1 with the second pass
    // empty, and height 1 has the first pass only.
    for (int32_t height : {1, 2, 3, 4, 5, 9, 10, 17}) {
        std::vector<uint16_t> indexes;
        const std::vector<uint32_t> expected = interlacedColumn(height, indexes);
        openedImage column;
        ImageFrameAdd(column.head);
        gifBuilder gif;
        gif.screen(1, uint16_t(height), fourColours)
            .image(1, uint16_t(height), indexes, 2, true)
            .trailer();
        ImageOpenGIF(write("column.gif", gif.bytes), column.head);
        EXPECT_EQ(column.frame().pixels, expected) << "height " << height;
    }
}

TEST_F(GifReader, LongDataClearsFullTablesAndCrossesSubBlocks) {
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint16_t> indexes(300 * 200);
    std::vector<uint32_t> table(256);
    // The product is masked because 255 * 0x030507 needs more than 24 bits, and a pixel without
    // alpha has a top byte of 0.
    for (uint32_t i = 0; i < 256; ++i) table[i] = i * 0x030507 & 0xFFFFFF;
    std::vector<uint32_t> expected;
    for (uint16_t& index : indexes) {
        // About three quarters of the pixels come from four indexes, which lets long strings build
        // up; the rest are spread over the whole table and keep adding new entries.
        index = uint16_t(random() % 16 < 12 ? random() % 4 : random() % 256);
        expected.push_back(table[index]);
    }
    gifBuilder gif;
    gif.screen(300, 200, table)
        .image(300, 200, false, {}, 8, GifCodesPack(GifLzwCodes(indexes, 8)), 37)
        .trailer();
    const imageData& frame = open(gif.bytes);
    EXPECT_EQ(frame.bitsPerPixel, 8);
    EXPECT_EQ(frame.pixels, expected);
}

// Files from independent encoders: netpbm (plain and interlaced, with and
// without clear codes) and ImageMagick.
TEST_F(GifReader, DecodesFilesOfDebianTools) {
    const int32_t width = 97;
    const int32_t height = 61;
    std::vector<uint32_t> pixels;
    // There are at most 5 * 6 * 3 = 90 colours: x gives red in steps 0 to 4, y gives green in
    // steps 0 to 5, and the diagonal gives one of three blues. That fits a GIF table of 256, so
    // the tools need not reduce colours and an exact comparison is fair.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(
                uint32_t((x * 5) / 97 * 0x330000 + (y * 6) / 61 * 0x3300 + ((x + y) % 3) * 0x66));
    }
    const std::string ppm = write("source.ppm", PpmMake(width, height, pixels));
    const std::vector<std::vector<std::string>> tools{
        {"pamtogif", ppm},
        {"pamtogif", "-interlace", ppm},
        {"pamtogif", "-noclear", ppm},
        {"convert", ppm, "gif:-"},
    };
    for (const auto& tool : tools) {
        const std::string gif = path("tool.gif");
        // The words after the script become $0 and $@, so the tool and its arguments pass through
        // unsplit. The shell is there for the redirection, because the tools write the GIF to
        // standard output.
        std::vector<std::string> shell{"sh", "-c", "\"$0\" \"$@\" > '" + gif + "'"};
        shell.insert(shell.end(), tool.begin(), tool.end());
        ASSERT_TRUE(ToolRun(shell)) << tool[0];
        openedImage decoded;
        ImageFrameAdd(decoded.head);
        ImageOpenGIF(gif, decoded.head);
        // The messages print tool[1], so each row of the table needs at least two words.
        ASSERT_EQ(decoded.frame().width, width) << tool[0] << " " << tool[1];
        std::vector<uint32_t> opaque = decoded.frame().pixels;
        // The top byte depends on whether the file marks a transparent colour, which is up to the
        // tool, so only the 24 colour bits are compared.
        for (uint32_t& pixel : opaque) pixel &= 0xFFFFFF;
        EXPECT_EQ(opaque, pixels) << tool[0] << " " << tool[1];
    }
}

} // namespace
