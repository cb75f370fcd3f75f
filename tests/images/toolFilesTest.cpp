// Files made by independent tools (netpbm, ImageMagick) from one small
// picture read back with its colours.
#include "tests/images/imageTestFixture.h"

#include <cstdlib>
#include <string>

namespace {

// Five pixels do not fill a row to a four-byte boundary: in a 24-bit bitmap they take 15 bytes and
// one of padding, so a reader that forgets the padding slants the picture.
constexpr int32_t pictureWidth = 5;
constexpr int32_t pictureHeight = 4;

// Twelve distinct colours, so that every palette format keeps them exactly.
uint32_t colourAt(int32_t row, int32_t column) {
    static const uint32_t colours[12] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                                         0x000000, 0x102030, 0x808080, 0xC0FFEE,
                                         0x123456, 0xFEDCBA, 0x00FFFF, 0xFF00FF};
    // The first three rows use indexes 0 3 6 9 0, 7 10 1 4 7 and 2 5 8 11 2, which covers all
    // twelve colours. Row 3 (9 0 3 6 9) differs from row 0 and row 1 from row 2, so a picture
    // turned upside down cannot pass for the right one.
    return colours[(row * 7 + column * 3) % 12];
}

// Writes the picture once for each test as a text PPM, has a tool convert it through the shell,
// and opens the result with the reader. The tools must be installed: a command that fails makes
// the test fail, it does not skip it.
class toolFiles : public imageTest {
  protected:
    void SetUp() override {
        imageTest::SetUp();
        std::string ppm =
            "P3\n" + std::to_string(pictureWidth) + " " + std::to_string(pictureHeight) + "\n255\n";
        for (int32_t row = 0; row < pictureHeight; ++row) {
            for (int32_t column = 0; column < pictureWidth; ++column) {
                const uint32_t c = colourAt(row, column);
                // Text PPM wants decimal channels in the order red, green, blue: 0x102030 becomes
                // 16 32 48.
                ppm += std::to_string(c >> 16) + " " + std::to_string((c >> 8) & 0xFF) + " " +
                       std::to_string(c & 0xFF) + "\n";
            }
        }
        folders.writeFile("picture.ppm", ppm);
    }

    // Runs a tool that writes to standard output with the picture as input,
    // and reads its output.
    imageData* make(const std::string& command, const std::string& output) {
        return run(command + " '" + path("picture.ppm") + "' > '" + path(output) + "'", output);
    }

    // The command must leave its result in the file named by output. Tools that write to standard
    // output come through make, which adds the redirection; others name the file themselves.
    imageData* run(const std::string& line, const std::string& output) {
        // The tool's messages are thrown away, so the command line is printed on failure. EXPECT
        // is needed because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(std::system((line + " 2>/dev/null").c_str()), 0) << line;
        const std::string bytes = folders.readFile(output);
        return open(output, {bytes.begin(), bytes.end()});
    }

    // The size is asserted before any pixel is touched, because a smaller frame would be read
    // outside its pixels. A failed ASSERT leaves only this function, and the calling test goes on.
    void expectPicture(const imageData& frame, bool flipped, const std::string& what) {
        ASSERT_EQ(frame.placeholder, 0) << what;
        ASSERT_EQ(frame.width, pictureWidth) << what;
        ASSERT_EQ(frame.height, pictureHeight) << what;
        for (int32_t row = 0; row < pictureHeight; ++row) {
            for (int32_t column = 0; column < pictureWidth; ++column) {
                // With flipped set, frame row 0 is compared with picture row 3, row 1 with row 2,
                // and so on.
                const int32_t source = flipped ? pictureHeight - 1 - row : row;
                EXPECT_EQ(at(frame, row, column), colourAt(source, column))
                    << what << " " << row << "," << column;
            }
        }
    }
};

TEST_F(toolFiles, BitmapsOfEveryPaletteAndTrueColourDepth) {
    for (const char* bits : {"4", "8", "24"}) {
        const imageData* frame = make(std::string("ppmtobmp -bpp ") + bits, "picture.bmp");
        EXPECT_EQ(frame->bitsPerPixel, std::stoi(bits));
        expectPicture(*frame, false, bits);
    }
}

// ImageMagick writes the long bitmap header with a short colour table.
TEST_F(toolFiles, LongHeaderBitmapWithShortColourTable) {
    const imageData* frame = run("/usr/bin/convert '" + path("picture.ppm") +
                                     "' -type palette 'BMP:" + path("picture.bmp") + "'",
                                 "picture.bmp");
    // The information header starts after the 14-byte file header, and its first byte holds the
    // low part of its size. 124 is the long version 5 header; the check makes sure that the tool
    // really wrote the kind meant here.
    ASSERT_EQ(folders.readFile("picture.bmp").at(14), 124);
    // The tool picks the depth itself, so any palette depth is accepted.
    EXPECT_LE(frame->bitsPerPixel, 8);
    expectPicture(*frame, false, "long header");
}

TEST_F(toolFiles, PcxOfThreePlanesAndOfOnePaletteByte) {
    const imageData* frame = make("ppmtopcx -24bit", "picture.pcx");
    EXPECT_EQ(frame->bitsPerPixel, 24);
    expectPicture(*frame, false, "24-bit pcx");
    frame = make("ppmtopcx -8bit", "picture.pcx");
    EXPECT_EQ(frame->bitsPerPixel, 8);
    expectPicture(*frame, false, "8-bit pcx");
}

// The tool stores rows bottom up and marks it in the descriptor, which the
// reader does not consult.
TEST_F(toolFiles, TgaRowsComeInFileOrder) {
    expectPicture(*make("pamtotga -rgb -norle", "picture.tga"), true, "uncompressed");
    expectPicture(*make("pamtotga -rgb", "picture.tga"), true, "run-length");
}

TEST_F(toolFiles, IconsOfPaletteAndTrueColourImages) {
    // Twelve colours fit a palette of 16, so this tool writes four bits a pixel; the other one
    // below writes 32.
    const imageData* frame = make("ppmtowinicon", "picture.ico");
    EXPECT_EQ(frame->bitsPerPixel, 4);
    expectPicture(*frame, false, "4-bit icon");
    frame = make("pamtowinicon", "picture.ico");
    EXPECT_EQ(frame->bitsPerPixel, 32);
    expectPicture(*frame, false, "32-bit icon");
}

} // namespace
