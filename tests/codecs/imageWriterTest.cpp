// The image writers: exact BMP, GIF, ICO and TGA bytes for small frames, the
// transparency and depth rules, and round trips through the unit's readers
// and through netpbm and giflib tools.
#include "framework/zukImage.h"
#include "framework/zukImageGIF.h"

#include "tests/codecs/codecsFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// Low byte first, as in BMP and ICO files. There is no length check, so the file has to reach past
// the offset.
uint32_t load16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at] | (bytes[at + 1] << 8));
}

// The bytes 0x36 0x04 0 0 give 0x0436 = 1078, the pixel offset of an 8-bit bitmap below.
uint32_t load32(const std::vector<uint8_t>& bytes, size_t at) {
    return load16(bytes, at) | (load16(bytes, at + 2) << 16);
}

class ImageWriter : public codecTest {
  protected:
    void SetUp() override { ImageGIFUnitInitialization(); }
    void TearDown() override {
        ImageGIFUnitFinalization();
        ImageListFree(list);
    }

    // Appends a frame to the list under test.
    imageData& frame(int32_t width, int32_t height, uint8_t bits, std::vector<uint32_t> pixels) {
        // The size and the number of pixels are not compared here. Some tests pass no pixels and
        // append them later through the returned reference, and one cuts them short on purpose.
        imageData& added = *ImageFrameAdd(list);
        added.width = width;
        added.height = height;
        added.bitsPerPixel = bits;
        added.pixels = std::move(pixels);
        return added;
    }

    std::vector<uint8_t> saved(const std::string& name) {
        // The extension of the name chooses the format. The file is read back at once, so a name
        // for which no file is written does not belong here.
        ImageSave(path(name), list);
        return bytesOf(name);
    }

    imageData* list = nullptr;
};

TEST_F(ImageWriter, BitmapOf24BitsIsExact) {
    // A row is 3 * 3 = 9 bytes, padded to 12; two rows make 24, and with the 54 header bytes the
    // file is 78 long. Both numbers stand in the header below.
    frame(3, 2, 24, {0x00010203, 0x00040506, 0x00070809, 0x000A0B0C, 0x000D0E0F, 0x00101112});
    const std::vector<uint8_t> expected{
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0,
        24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0x74, 0x12, 0, 0, 0x74, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // The bottom row first, three padding bytes each.
        0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0, 0x03, 0x02, 0x01, 0x06, 0x05,
        0x04, 0x09, 0x08, 0x07, 0, 0, 0};
    EXPECT_EQ(saved("shot.bmp"), expected);
}

TEST_F(ImageWriter, BitmapPaletteAndPackedRows) {
    // The first pixel's red is not in the palette, so it takes the nearest entry, 1. The second is
    // black and takes entry 0.
    imageData& eight = frame(2, 1, 8, {0x00FF0000, 0x00000000});
    eight.palette[1] = 0x00FE0101;
    std::vector<uint8_t> bytes = saved("eight.bmp");
    // The pixels start after 54 header bytes and 256 palette entries of 4 bytes: 54 + 1024 = 1078.
    // The row of two bytes is padded to 4.
    EXPECT_EQ(load32(bytes, 10), 1078u);
    EXPECT_EQ(bytes.size(), 1078u + 4);
    EXPECT_EQ(load32(bytes, 54 + 4), 0x00FE0101u);
    EXPECT_EQ(bytes[1078], 1);
    EXPECT_EQ(bytes[1079], 0);

    ImageListFree(list);
    std::vector<uint32_t> row(9, 0);
    // Nine pixels at 1 bit need a second byte: pixel 0 is the top bit of the first and pixel 8 the
    // top bit of the next, so both are 0x80, and two bytes of padding follow.
    row[0] = row[8] = 0x00FFFFFF;
    imageData& one = frame(9, 1, 1, row);
    one.palette[1] = 0x00FFFFFF;
    bytes = saved("one.bmp");
    EXPECT_EQ(load32(bytes, 10), 62u);
    EXPECT_EQ(load32(bytes, 34), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 62, bytes.end()),
              (std::vector<uint8_t>{0x80, 0x80, 0, 0}));

    ImageListFree(list);
    frame(2, 1, 16, {0x00FFFFFF, 0x00808080});
    bytes = saved("sixteen.bmp");
    EXPECT_EQ(load16(bytes, 54), 0x7FFFu);
    // The grey 0x80 becomes 15 in each channel, which is 128 * 31 / 255 rounded down; a plain
    // shift by 3 would give 16.
    EXPECT_EQ(load16(bytes, 56), (15u << 10) | (15u << 5) | 15u);
}

// Every depth the bitmap reader knows comes back as written.
TEST_F(ImageWriter, BitmapsReadBack) {
    std::mt19937 random(3);
    for (uint8_t bits : {1, 4, 8, 24, 32}) {
        ImageListFree(list);
        // A width of 13 makes rows need padding at each depth but 32: at 24 bits, for example, 39
        // bytes become 40.
        imageData& written = frame(13, 7, bits, {});
        for (int32_t i = 0; i < 256; ++i)
            written.palette[size_t(i)] = uint32_t(random()) & 0xFFFFFF;
        for (int32_t i = 0; i < 13 * 7; ++i) {
            // Palette frames draw only on the first 2^bits entries, two of them at 1 bit, so each
            // pixel has an exact match and comes back unchanged.
            const uint32_t colour = bits <= 8 ? written.palette[random() % (1u << bits)]
                                              : uint32_t(random()) & 0xFFFFFF;
            written.pixels.push_back(bits == 32 ? colour | (uint32_t(random()) << 24) : colour);
        }
        ImageSave(path("round.bmp"), list);
        openedImage read;
        ImageOpen(path("round.bmp"), read.head);
        EXPECT_EQ(read.frame().bitsPerPixel, bits);
        EXPECT_EQ(read.frame().pixels, written.pixels) << int(bits);
        // The 32-bit pixels carry a random alpha, which a PPM cannot hold, so comparing them with
        // the tool's output would fail.
        if (bits != 32) {
            ASSERT_TRUE(ToolRun(
                {"sh", "-c", "bmptopnm \"$0\" > \"$1\"", path("round.bmp"), path("round.ppm")}));
            int32_t width = 0;
            int32_t height = 0;
            std::vector<uint32_t> tool;
            ASSERT_TRUE(PpmRead(path("round.ppm"), width, height, tool)) << int(bits);
            EXPECT_EQ(tool, written.pixels) << int(bits);
        }
    }
}

TEST_F(ImageWriter, GifOfOnePixelIsExact) {
    imageData& one = frame(1, 1, 8, {0x00102030});
    one.palette[0] = 0x00102030;
    const std::vector<uint8_t> bytes = saved("one.gif");
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 16),
              (std::vector<uint8_t>{1, 0, 1, 0, 0xF7, 0, 0, 0x10, 0x20, 0x30}));
    // Image descriptor, code size 8, codes 256, 0, 257 in 27 bits.
    const std::vector<uint8_t> tail{',', 0, 0, 0,    0,    1,    0,    1, 0,
                                    0,   8, 4, 0x00, 0x01, 0x04, 0x04, 0, ';'};
    // The colour table is 256 * 3 = 768 bytes after 13 header bytes. The three codes are 9 bits
    // each, lowest bits first: 256 + (257 << 18) = 0x04040100, stored as 00 01 04 04.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 13 + 768, bytes.end()), tail);
}

TEST_F(ImageWriter, GifTransparencyOnlyForAlphaFrames) {
    const std::vector<uint32_t> pixels{0x00000000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF};
    for (uint8_t bits : {32, 24, 16, 8}) {
        ImageListFree(list);
        // The frame is built anew for each depth because saving changes it: the check below finds
        // it at 8 bits whatever it started with.
        imageData& written = frame(2, 2, bits, pixels);
        written.palette[0] = 0x000000FF;
        written.palette[1] = 0x0000FF00;
        // The nearest colour of white is entry 255; an opaque pixel must not
        // take the transparent index.
        written.palette[254] = 0x00F0F0F0;
        written.palette[255] = 0x00FFFFFF;
        const std::vector<uint8_t> bytes = saved("frame.gif");
        EXPECT_EQ(written.bitsPerPixel, 8);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), bits == 32 ? "GIF89a" : "GIF87a")
            << int(bits);

        openedImage read;
        ImageOpen(path("frame.gif"), read.head);
        // Alpha 0 gives index 255, read back as its colour with alpha 0.
        const std::vector<uint32_t> alpha{0x00FFFFFF, 0xFF00FF00, 0x00FFFFFF, 0xFFF0F0F0};
        const std::vector<uint32_t> opaque{0x00000000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
        // Without an alpha channel the top byte is ignored, so white may take entry 255 itself.
        // With one, 255 is kept for transparent pixels and white falls to entry 254, 0xF0F0F0.
        EXPECT_EQ(read.frame().pixels, bits == 32 ? alpha : opaque) << int(bits);
        EXPECT_EQ(read.frame().bitsPerPixel, bits == 32 ? 32 : 8);
    }
}

// Enough different pixels to fill the code table several times; read back
// by the GIF reader and by giflib's gif2rgb.
TEST_F(ImageWriter, GifLzwDataReadsBack) {
    std::mt19937 random(5);
    imageData& written = frame(211, 157, 8, {});
    // The multiplier is odd, so the 256 masked products all differ and each pixel matches one
    // entry only.
    for (uint32_t i = 0; i < 256; ++i) written.palette[i] = (i * 0x010305) & 0xFFFFFF;
    for (int32_t i = 0; i < 211 * 157; ++i) {
        // Seven pixels in eight use three colours, which builds long strings; the others may be
        // any of the 256.
        written.pixels.push_back(
            written.palette[random() % 8 == 0 ? random() % 256 : random() % 3]);
    }
    ImageSave(path("big.gif"), list);
    openedImage read;
    ImageOpen(path("big.gif"), read.head);
    EXPECT_EQ(read.frame().pixels, written.pixels);

    ASSERT_TRUE(ToolRun({"gif2rgb", "-1", "-o", path("big.rgb"), path("big.gif")}));
    const std::vector<uint8_t> rgb = bytesOf("big.rgb");
    ASSERT_EQ(rgb.size(), written.pixels.size() * 3);
    for (size_t i = 0; i < written.pixels.size(); ++i) {
        const uint32_t pixel =
            (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        // The pixels of this 8-bit frame have a top byte of 0, so they can be compared with plain
        // 24-bit colours.
        ASSERT_EQ(pixel, written.pixels[i]) << i;
    }
}

TEST_F(ImageWriter, IconDirectoryMaskAndReadBack) {
    for (int32_t f = 0; f < 2; ++f) {
        imageData& icon = frame(32, 32, 4, std::vector<uint32_t>(32 * 32, 0x00000000));
        icon.palette[1] = 0x00FF0000;
        // Frame f has its red pixel at position f, so reading back shows whether the two icons
        // kept their order.
        icon.pixels[size_t(f)] = 0x00FF0000;
        // Masked pixels carry a non-zero alpha byte.
        icon.pixels[33] = 0xFF000000;
    }
    const std::vector<uint8_t> bytes = saved("two.ico");
    EXPECT_EQ(load16(bytes, 2), 1u);
    EXPECT_EQ(load16(bytes, 4), 2u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 10),
              (std::vector<uint8_t>{32, 32, 16, 0}));
    // One icon takes 744 bytes: 40 of header, 16 * 4 = 64 of palette, 32 * 32 / 2 = 512 of pixels
    // and 32 * 4 = 128 of mask. The first starts after the directory, at 6 + 2 * 16 = 38.
    EXPECT_EQ(load32(bytes, 6 + 8), 744u);
    EXPECT_EQ(load32(bytes, 6 + 12), 38u);
    EXPECT_EQ(load32(bytes, 22 + 12), 38u + 744);
    // The height in the icon's own header is doubled, because it counts the mask rows as well as
    // the colour rows.
    EXPECT_EQ(load32(bytes, 38 + 8), 64u);
    EXPECT_EQ(bytes.size(), 38u + 2 * 744);
    // Mask of row 1 (stored second from the end), pixel 1.
    EXPECT_EQ(bytes[38 + 744 - 2 * 4], 0x40);
    EXPECT_EQ(load16(saved("two.cur"), 2), 2u);

    openedImage read;
    ImageOpen(path("two.ico"), read.head);
    ASSERT_NE(read.head->next, nullptr);
    EXPECT_EQ(read.frame().pixels[0], 0x00FF0000u);
    EXPECT_EQ(read.head->next->pixels[1], 0x00FF0000u);
    // In a frame read from an icon, masked pixels have the top byte 255 and shown ones 0. Pixel 33
    // is the one that was masked, pixel 34 its neighbour.
    EXPECT_EQ(read.frame().pixels[33] >> 24, 255u);
    EXPECT_EQ(read.frame().pixels[34] >> 24, 0u);
}

TEST_F(ImageWriter, TgaPackets) {
    const uint32_t a = 0x00010203;
    const uint32_t b = 0x00040506;
    const uint32_t c = 0x00070809;
    // A packet byte is the pixel count less one, plus 0x80 for a run: 0x82 repeats one colour
    // three times, 0x02 is followed by three separate ones. Raw packets end before a pair of equal
    // pixels. Runs stop at 127, so 300 pixels split into 127 + 127 + 46, the last as 0x80 + 45 =
    // 0xAD.
    const struct {
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> packets;
    } cases[] = {
        {{a, a, a, b}, {0x82, 3, 2, 1, 0x00, 6, 5, 4}},
        {{a, b, c, c}, {0x01, 3, 2, 1, 6, 5, 4, 0x81, 9, 8, 7}},
        {{a, b, b}, {0x00, 3, 2, 1, 0x81, 6, 5, 4}},
        {{a}, {0x00, 3, 2, 1}},
        {{a, b, a}, {0x02, 3, 2, 1, 6, 5, 4, 3, 2, 1}},
        {std::vector<uint32_t>(300, a), {0xFE, 3, 2, 1, 0xFE, 3, 2, 1, 0xAD, 3, 2, 1}},
    };
    for (const auto& tga : cases) {
        ImageListFree(list);
        frame(int32_t(tga.pixels.size()), 1, 24, tga.pixels);
        const std::vector<uint8_t> bytes = saved("packets.tga");
        ASSERT_GE(bytes.size(), 18u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3),
                  (std::vector<uint8_t>{0, 0, 10}));
        EXPECT_EQ(bytes[16], 24);
        EXPECT_EQ(bytes[17], 0x28);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 18, bytes.end()), tga.packets)
            << tga.pixels.size();
    }
    // Raw packets stop at 127 pixels.
    ImageListFree(list);
    std::vector<uint32_t> ramp;
    for (uint32_t i = 0; i < 130; ++i) ramp.push_back(i);
    frame(130, 1, 32, ramp);
    const std::vector<uint8_t> bytes = saved("ramp.tga");
    EXPECT_EQ(bytes[18], 126);
    // The first packet byte is at 18, and 127 pixels of 4 bytes follow it, so the next one is at
    // 527. It is 2 for the remaining three pixels, as 127 + 3 = 130.
    EXPECT_EQ(bytes[18 + 1 + 127 * 4], 2);
}

TEST_F(ImageWriter, TgaReadsBackAtEveryDepth) {
    std::mt19937 random(9);
    for (uint8_t bits : {8, 24, 32}) {
        ImageListFree(list);
        imageData& written = frame(23, 11, bits, {});
        for (int32_t i = 0; i < 23 * 11; ++i) {
            // One colour is picked a third of the time, so that runs turn up among the raw
            // packets.
            const uint32_t colour =
                (random() % 3 == 0) ? 0x00123456 : uint32_t(random()) & 0xFFFFFF;
            written.pixels.push_back(bits == 32 ? colour | 0x80000000 : colour);
        }
        ImageSave(path("round.tga"), list);
        openedImage read;
        ImageOpen(path("round.tga"), read.head);
        // Palette frames are stored as 24-bit colours.
        EXPECT_EQ(read.frame().bitsPerPixel, bits == 8 ? 24 : bits);
        EXPECT_EQ(read.frame().pixels, written.pixels) << int(bits);
        ASSERT_TRUE(ToolRun(
            {"sh", "-c", "tgatoppm \"$0\" > \"$1\"", path("round.tga"), path("round.ppm")}));
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> tool;
        ASSERT_TRUE(PpmRead(path("round.ppm"), width, height, tool));
        // A PPM has no alpha, so it is cleared from the expected pixels. This has to come after
        // the comparison with the reader's pixels, which checks the alpha too.
        for (uint32_t& pixel : written.pixels) pixel &= 0xFFFFFF;
        EXPECT_EQ(tool, written.pixels) << int(bits);
    }
}

TEST_F(ImageWriter, NothingToWrite) {
    // No frames: an empty file; an AVI name: no file at all.
    EXPECT_TRUE(saved("empty.bmp").empty());
    EXPECT_TRUE(std::filesystem::exists(path("empty.bmp")));
    frame(2, 2, 24, std::vector<uint32_t>(4, 0));
    // Saved directly, since the helper would go on to read a file that is not there.
    ImageSave(path("movie.avi"), list);
    EXPECT_FALSE(std::filesystem::exists(path("movie.avi")));
    // A frame whose pixels do not cover its size is not read past.
    list->pixels.resize(3);
    for (const char* name : {"short.bmp", "short.gif", "short.ico", "short.tga"})
        EXPECT_TRUE(saved(name).empty()) << name;
    // A file where a folder should be: nothing is created.
    folders.writeFile(path("block"), "x");
    // The frame is made whole again, so that the blocked folder is the only thing left to stop the
    // save.
    list->pixels.resize(4);
    ImageSave(path("block/shot.bmp"), list);
    EXPECT_FALSE(std::filesystem::exists(path("block/shot.bmp")));
}

} // namespace
