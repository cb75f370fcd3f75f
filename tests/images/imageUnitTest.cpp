// Frame lists, the placeholder, the palette and integer helpers and the size
// limit.
#include "framework/zukImageFormats.h"
#include "platform/platformCommandLine.h"
#include "tests/images/imageTestFixture.h"

#include <climits>

namespace {

// Calls the image unit's helpers directly, without image files. Tests on the fixture build their
// frames into its head, which is freed after each test, while those for the integer helpers and
// the size limit start no units.
constexpr uint32_t red = 0x00FF0000;
constexpr uint32_t white = 0x00FFFFFF;

using imageUnit = imageTest;

TEST_F(imageUnit, FramesAppendLinkedBothWaysAndFreeAsOneList) {
    imageData* first = ImageFrameAdd(head);
    EXPECT_EQ(first, head);
    EXPECT_EQ(first->previous, nullptr);
    EXPECT_EQ(first->bitsPerPixel, 32);
    EXPECT_EQ(first->width, 0);
    EXPECT_EQ(first->palette[255], 0u);
    imageData* second = ImageFrameNew(head);
    imageData* third = ImageFrameAdd(head);
    EXPECT_EQ(head->next, second);
    EXPECT_EQ(second->previous, first);
    EXPECT_EQ(second->next, third);
    EXPECT_EQ(third->previous, second);
    EXPECT_EQ(third->next, nullptr);
    ImageDelete(head);
    EXPECT_EQ(head, nullptr);
    // Freeing a null list must do nothing, because the fixture frees head without checking it.
    ImageListFree(head);
    EXPECT_EQ(head, nullptr);
}

TEST_F(imageUnit, PlaceholderIsWhiteSquareWithRedBorderAndCross) {
    imageData* frame = ImageFrameAdd(head);
    frame->bitsPerPixel = 8;
    frame->palette[3] = 0x123456;
    ImagePlaceholderSet(*frame);
    EXPECT_EQ(frame->placeholder, 1);
    ASSERT_EQ(frame->width, 16);
    ASSERT_EQ(frame->height, 16);
    ASSERT_EQ(frame->pixels.size(), 256u);
    // Red lies where row or column is 0 or 15, where both are equal, and where they add up to 15,
    // as in {7, 8}.
    for (auto [row, column] :
         {std::pair{0, 0}, {7, 7}, {7, 8}, {0, 15}, {15, 0}, {15, 15}, {8, 0}}) {
        EXPECT_EQ(at(*frame, row, column), red) << row << "," << column;
    }
    for (auto [row, column] : {std::pair{1, 2}, {8, 4}, {14, 3}}) {
        EXPECT_EQ(at(*frame, row, column), white) << row << "," << column;
    }
    // Depth and palette survive; only size and pixels are replaced.
    EXPECT_EQ(frame->bitsPerPixel, 8);
    EXPECT_EQ(frame->palette[3], 0x123456u);
}

TEST_F(imageUnit, NearestPaletteColourScansOnlyTheFrameDepth) {
    imageData* frame = ImageFrameAdd(head);
    frame->palette[0] = 0x000000;
    frame->palette[1] = 0x808080;
    frame->palette[2] = 0xFF0000;
    frame->palette[3] = 0xFF0000;
    frame->bitsPerPixel = 24;
    // Above 8 bits no palette entry is considered, so 0 comes back although entry 2 matches
    // exactly.
    EXPECT_EQ(ImagePaletteNearest(*frame, 0xFF0000), 0);
    frame->bitsPerPixel = 1;
    // One bit limits the scan to entries 0 and 1, although red at 2 is closer. Grey differs by
    // 127, 64 and 64, black by 255, 64 and 64.
    EXPECT_EQ(ImagePaletteNearest(*frame, 0xFF4040), 1);
    frame->bitsPerPixel = 2;
    // Equal distances go to the lower index; alpha is ignored.
    EXPECT_EQ(ImagePaletteNearest(*frame, 0xFFFF0000), 2);
    EXPECT_EQ(ImagePaletteNearest(*frame, 0x00F01010), 2);
    frame->palette.fill(0);
    frame->bitsPerPixel = 8;
    EXPECT_EQ(ImagePaletteNearest(*frame, 0xFFFFFF), 0);
}

TEST_F(imageUnit, StartLogsItsVersionWhenVersionsAreAsked) {
    PlatformCommandLineSet({"-ver"});
    // The version is logged during start, and the fixture has already started the unit without the
    // switch, so it is restarted here.
    ImageUnitFinalization();
    ImageUnitInitialization();
    // The command line outlives this test and is cleared for those that follow.
    PlatformCommandLineSet({});
    const std::string log = folders.readFile(folders.userDataFolder() + "results.log");
    EXPECT_NE(log.find("    zukImage - Version Alpha.0\r\n"), std::string::npos) << log;
}

TEST(imageIntegers, PowerWrapsAndLogCountsDivisions) {
    struct powerCase {
        int32_t base, n, result;
    };
    // A negative exponent returns the base itself. Results wrap modulo 2^32, so 2^32 gives 0 and
    // 3^21 gives 1870418611.
    for (auto c : {powerCase{2, 0, 1},
                   {2, 8, 256},
                   {3, -1, 3},
                   {2, 32, 0},
                   {2, 31, INT32_MIN},
                   {-3, 3, -27},
                   {3, 21, int32_t(uint32_t(10460353203ull))}}) {
        EXPECT_EQ(ImageIntPower(c.base, c.n), c.result) << c.base << "^" << c.n;
    }
    struct logCase {
        int32_t base, value, result;
    };
    // The result is the number of whole divisions down to 1: 255 passes 127, 63, 31, 15, 7 and 3,
    // which makes 7. Bases 0 and 1 give 0, as dividing by them would fail or never end.
    for (auto c : {logCase{2, 256, 8},
                   {2, 255, 7},
                   {2, 1, 0},
                   {2, 3, 1},
                   {3, 27, 3},
                   {2, -5, 0},
                   {0, 9, 0},
                   {1, 9, 0}}) {
        EXPECT_EQ(ImageIntLog(c.base, c.value), c.result) << c.base << " " << c.value;
    }
}

TEST(imageSizeLimit, AcceptsOnlyModestSizes) {
    EXPECT_TRUE(ImageSizeValid(1, 1));
    EXPECT_TRUE(ImageSizeValid(16384, 4096));
    EXPECT_TRUE(ImageSizeValid(0, 5));
    EXPECT_TRUE(ImageSizeValid(16384, 0));
    // The area limit is 16384 * 4096 = 2^26 pixels, and one more row exceeds it.
    EXPECT_FALSE(ImageSizeValid(16384, 4097));
    EXPECT_FALSE(ImageSizeValid(16385, 0));
    EXPECT_FALSE(ImageSizeValid(5, -1));
    // This product overflows even 64 bits, so the sides have to be checked before they are
    // multiplied.
    EXPECT_FALSE(ImageSizeValid(INT64_MAX, INT64_MAX));
}

} // namespace
