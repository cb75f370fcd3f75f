// The icon, cursor and animated cursor readers.
#include "tests/images/imageTestFixture.h"
#include "tests/support/iconBuilder.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/byteWriter.h"

namespace {

using iconReader = imageTest;

// A 2 x 2 24-bit image whose pixels all carry the marker colour; the top left
// pixel is masked.
dibImage marked(uint32_t colour) {
    // Pixel 0 is masked and pixel 1 is not, so the tests read the plain marker from pixel 1 and
    // see the effect of the mask in pixel 0.
    return {
        .width = 2, .height = 2, .values = {colour, colour, colour, colour}, .mask = {1, 0, 0, 0}};
}

std::vector<uint8_t> markedIcon(uint32_t colour) { return DibIconImageBuild(marked(colour)); }

// Written little-endian, the two words form the eight-byte PNG signature. Only zeros follow it,
// because the reader has to recognise such an image, not decode it.
const std::vector<uint8_t> pngImage =
    byteWriter().u32(0x474E5089).u32(0x0A1A0A0D).zeros(40).bytes();

TEST_F(iconReader, FourBitIconHasHalfItsHeaderHeightAndMaskAlpha) {
    dibImage image{.width = 32, .height = 32, .bitCount = 4};
    for (uint32_t i = 0; i < 16; ++i) {
        // Each colour carries its index twice, in the high half of red and the low half of blue:
        // index 15 is 0xF0000F.
        image.palette.push_back(i * 0x100000 + i);
    }
    for (int32_t i = 0; i < 32 * 32; ++i) {
        image.values.push_back(uint32_t(i % 16));
        image.mask.push_back(i % 3 == 0);
    }
    const std::vector<uint8_t> bytes = IconFileBuild({DibIconImageBuild(image)});
    // The image starts after a 6-byte directory header and one 16-byte entry, and its height field
    // lies 8 bytes in. It holds 64 because colour rows and mask rows are counted together.
    ASSERT_EQ(bytes[6 + 16 + 8], 64);
    imageData* frame = open("a.ico", bytes);
    EXPECT_EQ(frame->placeholder, 0);
    EXPECT_EQ(frame->width, 32);
    EXPECT_EQ(frame->height, 32);
    EXPECT_EQ(frame->bitsPerPixel, 4);
    // The first four cover masked and unmasked neighbours; 517 is row 16, column 5 and unmasked,
    // 1023 is the last pixel and masked.
    for (size_t i : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(517), size_t(1023)}) {
        const uint32_t alpha = i % 3 == 0 ? 0xFF000000 : 0;
        EXPECT_EQ(frame->pixels[i], alpha | (i % 16) * 0x100001) << i;
    }
}

TEST_F(iconReader, DeepImagesDropTheFourthByteAndUseFiveBitChannels) {
    // The 0x7F must vanish: alpha comes from the mask, and this image masks nothing.
    dibImage deep{.width = 1, .height = 1, .bitCount = 32, .values = {0x7F123456}};
    // 0x7C1F has all five red and all five blue bits set and no green, hence 0xFF00FF.
    dibImage words{.width = 1, .height = 1, .bitCount = 16, .values = {0x7C1F}};
    imageData* head =
        open("a.cur", IconFileBuild({DibIconImageBuild(deep), DibIconImageBuild(words)}, 2));
    const std::vector<imageData*> list = frames(head);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->pixels[0], 0x123456u);
    EXPECT_EQ(list[1]->pixels[0], 0xFF00FFu);
}

TEST_F(iconReader, FirstAndLastSelectTheImages) {
    const std::vector<uint8_t> bytes = IconFileBuild({markedIcon(1), markedIcon(2), markedIcon(3)});
    struct selectCase {
        int32_t first, last;
        std::vector<uint32_t> colours;
    };
    // Images count from 1. A first below 1 starts at the first image, a last below 1 means up to
    // the end, and a last beyond the count stops at the final image, so {3, 9} gives image 3
    // alone.
    for (const auto& c : {selectCase{0, 0, {1, 2, 3}},
                          {2, 0, {2, 3}},
                          {2, 2, {2}},
                          {1, 2, {1, 2}},
                          {3, 9, {3}},
                          {-4, -1, {1, 2, 3}}}) {
        std::vector<uint32_t> colours;
        for (imageData* frame : frames(open("a.ico", bytes, c.first, c.last))) {
            EXPECT_EQ(frame->placeholder, 0);
            EXPECT_EQ(frame->pixels[0], 0xFF000000 | frame->pixels[1]) << "masked pixel";
            colours.push_back(frame->pixels[1]);
        }
        EXPECT_EQ(colours, c.colours) << c.first << ".." << c.last;
    }
}

TEST_F(iconReader, FirstBeyondTheCountGivesThePlaceholder) {
    imageData* head =
        open("a.ico", IconFileBuild({markedIcon(1), markedIcon(2), markedIcon(3)}), 5, 0);
    // Unlike last, a first beyond the count is not brought into range: the head itself becomes the
    // placeholder and no frame is appended.
    EXPECT_EQ(head->placeholder, 1);
    EXPECT_EQ(head->next, nullptr);
}

TEST_F(iconReader, CompressedImageIsAPlaceholderAndTheWalkGoesOn) {
    const std::vector<imageData*> list =
        frames(open("a.ico", IconFileBuild({markedIcon(1), pngImage, markedIcon(3)})));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->placeholder, 0);
    // The compressed image still takes up a frame, so positions in the list keep matching the
    // directory entries.
    EXPECT_EQ(list[1]->placeholder, 1);
    EXPECT_EQ(list[2]->placeholder, 0);
    EXPECT_EQ(list[2]->pixels[1], 3u);
}

TEST_F(iconReader, DamagedImagesSpoilTheFrameBeingFilled) {
    dibImage odd = marked(9);
    odd.bitCount = 3;
    const std::vector<uint8_t> unsupported = DibIconImageBuild(odd);

    // Before first, the damage lands on the head.
    imageData* head = open("a.ico", IconFileBuild({unsupported, markedIcon(2)}), 2, 0);
    // Image 1 is examined although first is 2, and its unsupported depth ends the walk before
    // image 2 is reached.
    EXPECT_EQ(head->placeholder, 1);
    EXPECT_EQ(head->next, nullptr);

    // Later, the frames already read stay.
    std::vector<uint8_t> cut = IconFileBuild({markedIcon(1), markedIcon(2)});
    // The missing byte falls in the second image, so the first is still complete.
    cut.resize(cut.size() - 1);
    std::vector<imageData*> list = frames(open("a.ico", cut));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->placeholder, 0);
    EXPECT_EQ(list[1]->placeholder, 1);

    list = frames(open("a.ico", IconFileBuild({markedIcon(1), unsupported, markedIcon(3)})));
    // There are two frames, not three: an unsupported depth ends the walk, while a compressed
    // image is stepped over.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->placeholder, 1);

    std::vector<uint8_t> shortDirectory = IconFileBuild({markedIcon(1)});
    // Twelve bytes hold the directory header and only 6 of the 16 bytes of its entry.
    shortDirectory.resize(12);
    EXPECT_EQ(open("a.ico", shortDirectory)->placeholder, 1);
}

TEST_F(iconReader, IconWidthsOfZeroOrBeyondTheLimit) {
    // As a signed number 0x80000000 is negative, so it tests the lower bound while 16385 tests the
    // upper one.
    for (uint32_t width : {0u, 16385u, 0x80000000u}) {
        std::vector<uint8_t> bytes = IconFileBuild({markedIcon(1)});
        for (size_t i = 0; i < 4; ++i) {
            // The image header begins at byte 22 and its width field 4 bytes later. The directory
            // entry is left as it was, so the result depends on the width in the image header.
            bytes[22 + 4 + i] = uint8_t(width >> (8 * i));
        }
        // A width of 0 is an image without pixels, not a fault.
        imageData* frame = open("a.ico", bytes);
        EXPECT_EQ(frame->placeholder, width == 0 ? 0 : 1) << width;
        EXPECT_EQ(frame->width, width == 0 ? 0 : 16) << width;
    }
}

// Every entry of the directory may point at the same image; together they may
// not decode more than one largest frame.
TEST_F(iconReader, SharedImagesCannotMultiplyTheMemoryAFileAsksFor) {
    // A 1-bit image of 2^25 pixels: header, two colours, rows and mask.
    const uint32_t width = 8192;
    const uint32_t height = 4096;
    byteWriter image;
    // The fields up to the two 16-bit ones take 16 bytes and the 24 zeros complete the 40-byte
    // header; the last two words are the colour table.
    image.u32(40).u32(width).u32(2 * height).u16(1).u16(1).zeros(24).u32(0).u32(0xFFFFFF);
    // A row of 8192 one-bit pixels is 1024 bytes and needs no padding, so colour and mask rows
    // take 4 MiB each.
    image.zeros(2 * size_t(width / 8) * height);
    byteWriter bytes;
    bytes.u16(0).u16(1).u16(3);
    for (int i = 0; i < 3; ++i) {
        // All three entries point to byte 54, just behind the directory, where the single image
        // lies.
        bytes.zeros(12).u32(6 + 3 * 16);
    }
    const std::vector<imageData*> list = frames(open("a.ico", bytes.append(image.bytes()).bytes()));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->placeholder, 0);
    EXPECT_EQ(list[1]->placeholder, 0);
    // Two images of 2^25 pixels use up the 2^26 of one largest frame exactly, so the third is
    // refused.
    EXPECT_EQ(list[2]->placeholder, 1);
    // The capacity shows that the third frame never reserved room for its 2^25 pixels before it
    // became a placeholder.
    EXPECT_EQ(list[2]->pixels.capacity(), 256u);
}

// The largest directory, every entry naming one image of width 0 and the
// greatest height: no pixels, so each costs as little as its bytes.
TEST_F(iconReader, AFullDirectoryOfTallImagesWithoutPixelsReadsEveryOne) {
    // This is the greatest count that the 16-bit directory field can hold.
    const uint16_t count = 65535;
    const uint32_t imageAt = 6 + 16 * uint32_t(count);
    byteWriter bytes;
    bytes.u16(0).u16(1).u16(count);
    for (uint32_t i = 0; i < count; ++i) {
        bytes.zeros(12).u32(imageAt);
    }
    // The stored height is halved to 16384, the longest side allowed. With no pixels in the image,
    // the shared budget is never drawn on and the last entry reads as well as the first.
    bytes.u32(40).u32(0).u32(2 * 16384).u16(1).u16(32).zeros(24);
    const std::vector<imageData*> list = frames(open("a.ico", bytes.bytes()));
    ASSERT_EQ(list.size(), size_t(count));
    for (const imageData* frame : {list.front(), list.back()}) {
        EXPECT_EQ(frame->placeholder, 0);
        EXPECT_EQ(frame->width, 0);
        EXPECT_EQ(frame->height, 16384);
    }
}

// Wraps a whole icon file, directory included, in one RIFF chunk, the form in which an animated
// cursor stores its images.
std::vector<uint8_t> iconChunk(const std::vector<std::vector<uint8_t>>& images) {
    return RiffChunk("icon", IconFileBuild(images));
}

TEST_F(iconReader, AnimatedCursorGivesOneFramePerImageInFileOrder) {
    // The chunks other than icon ones add no frames, and their order around the list does not
    // matter. The 7-byte rate and 3-byte INAM chunks have odd sizes, so the walk must also step
    // over the padding byte that RIFF puts after them.
    const std::vector<uint8_t> bytes = AniFileBuild({
        RiffChunk("anih", std::vector<uint8_t>(36, 0)),
        RiffChunk("rate", std::vector<uint8_t>(7, 0xEE)),
        RiffList("INFO", {RiffChunk("INAM", {'a', 'b', 'c'})}),
        RiffList("fram", {iconChunk({markedIcon(1)}), iconChunk({markedIcon(2), markedIcon(3)}),
                          iconChunk({markedIcon(4)})}),
        RiffChunk("seq ", std::vector<uint8_t>(8, 0)),
    });
    std::vector<uint32_t> colours;
    for (imageData* frame : frames(open("a.ani", bytes))) {
        EXPECT_EQ(frame->placeholder, 0);
        // Masked pixels carry alpha 1 in animated cursors.
        EXPECT_EQ(frame->pixels[0], 0x01000000 | frame->pixels[1]);
        colours.push_back(frame->pixels[1]);
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(iconReader, IconChunkBytesAfterTheIconAreSkipped) {
    std::vector<uint8_t> padded = IconFileBuild({markedIcon(1)});
    // The extra bytes count towards the chunk size. The next chunk must therefore be found from
    // that size and not from the point where the icon ended.
    padded.insert(padded.end(), 5, 0xAB);
    const std::vector<uint8_t> bytes =
        AniFileBuild({RiffChunk("ICON", padded), iconChunk({markedIcon(2)})});
    std::vector<imageData*> list = frames(open("a.ani", bytes));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->pixels[1], 2u);
}

TEST_F(iconReader, AnimatedCursorFailures) {
    // The signature: another one, or one cut short, gives the placeholder;
    // letter case does not count.
    const std::vector<uint8_t> good = AniFileBuild({iconChunk({markedIcon(1)})});
    EXPECT_EQ(open("a.ani", IconFileBuild({markedIcon(1)}))->placeholder, 1);
    // Six bytes hold RIFF and half of the size field, but no form type.
    EXPECT_EQ(open("a.ani", {good.begin(), good.begin() + 6})->placeholder, 1);
    std::vector<uint8_t> lower = good;
    lower[0] = 'r';
    lower[3] = 'f';
    EXPECT_EQ(open("a.ani", lower)->pixels[1], 1u);

    // A damaged icon ends the walk; later chunks are not read.
    dibImage odd = marked(9);
    odd.bitCount = 3;
    std::vector<imageData*> list = frames(
        open("a.ani", AniFileBuild({iconChunk({markedIcon(1)}), iconChunk({DibIconImageBuild(odd)}),
                                    iconChunk({markedIcon(3)})})));
    // The damaged icon leaves a placeholder as the second frame, and the intact third one is not
    // read.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->placeholder, 0);
    EXPECT_EQ(list[1]->placeholder, 1);

    std::vector<uint8_t> cut =
        AniFileBuild({iconChunk({markedIcon(1)}), iconChunk({markedIcon(2)})});
    // The cut reaches into the second icon while its chunk header still states the full size.
    cut.resize(cut.size() - 2);
    list = frames(open("a.ani", cut));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->placeholder, 1);

    // A chunk that claims more than the file holds ends the walk quietly.
    std::vector<uint8_t> bytes = AniFileBuild({iconChunk({markedIcon(1)})});
    byteWriter tail;
    tail.text("rate").u32(0x7FFFFFFF).zeros(3);
    bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
    list = frames(open("a.ani", bytes));
    // No placeholder is added here, in contrast to an icon chunk that is cut short.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->placeholder, 0);

    // Negative and odd sizes neither loop nor overflow.
    byteWriter strange;
    // As signed numbers the two junk sizes are negative, and rounding 0xFFFFFFFF up to an even
    // size would wrap to 0. The icon directly behind them must still be found, so both chunks are
    // passed as if they were empty.
    strange.text("RIFF")
        .u32(0)
        .text("ACON")
        .text("junk")
        .u32(0xFFFFFFFF)
        .text("junk")
        .u32(0x80000000);
    strange.append(iconChunk({markedIcon(5)}));
    list = frames(open("a.ani", strange.bytes()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->pixels[1], 5u);
}

} // namespace
