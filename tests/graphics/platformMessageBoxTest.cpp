// Message boxes broken into lines that fit the screen, against a screen
// width (the e2e journey measures the real box on an 800 px screen).
#include <gtest/gtest.h>

#include "platform/platformMessageBox.h"

namespace {

// A screen of 256 pixels leaves room for 20 characters.
constexpr int32_t twentyColumns = 256;

TEST(MessageBoxWrap, LongLinesBreakAtTheirLastBlanksWithinTheRoom) {
    struct wrapCase {
        const char* what;
        const char* text;
        int32_t screenWidth;
        const char* shown;
    };
    const wrapCase cases[] = {
        {"fits", "Run  anyway?", twentyColumns, "Run  anyway?"},
        {"a blank at the last column", "Your system does not have it.", twentyColumns,
         "Your system does not\nhave it."},
        {"the blanks at a break make way for it", "for OpenGL.  Kelvaroonian can be run",
         twentyColumns, "for OpenGL.\nKelvaroonian can be\nrun"},
        {"the text's own breaks stay, CR and all", "Would you like to run it anyway?\r\n\r\nYes",
         twentyColumns, "Would you like to\nrun it anyway?\r\n\r\nYes"},
        {"a word longer than the room is cut", "C:\\Games\\Tolvane\\Zorph V\\results.log",
         twentyColumns, "C:\\Games\\Tolvane\\Zor\nph V\\results.log"},
        {"a narrow screen still gets 16 columns", "one two three four five six", 100,
         "one two three\nfour five six"},
        {"an unknown screen changes nothing", "one two three four five six", 0,
         "one two three four five six"},
    };
    for (const wrapCase& c : cases) {
        EXPECT_EQ(PlatformMessageBoxWrap(c.text, c.screenWidth), c.shown) << c.what;
    }
}

// The launcher's question on the narrowest screen the game offers, and one
// wide enough to show it as it is.
TEST(MessageBoxWrap, TheAccelerationQuestionFitsEightHundredPixels) {
    const std::string text =
        "Your system does not have hardware acceleration for OpenGL.  Zorph V: Kelvaroon can be "
        "run but at reduced performance levels.\r\n\r\nYou may be able to correct this by "
        "updating your video drivers from your vendor's website.\r\n\r\nWould you like to run "
        "Zorph V: Kelvaroon anyway?";
    EXPECT_EQ(PlatformMessageBoxWrap(text, 1920), text);
    const std::string shown = PlatformMessageBoxWrap(text, 800);
    EXPECT_EQ(shown,
              "Your system does not have hardware acceleration for OpenGL.  Zorph V: Kelvaroon "
              "can be\nrun but at reduced performance levels.\r\n\r\nYou may be able to correct "
              "this by updating your video drivers from your vendor's\nwebsite.\r\n\r\nWould you "
              "like to run Zorph V: Kelvaroon anyway?");
}

} // namespace
