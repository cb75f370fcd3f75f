// Message boxes broken into lines that fit the screen: the wrapping against
// a screen width, and a real box on Xvfb, found and measured with xdotool.
#include <gtest/gtest.h>

#include "platform/platformApp.h"
#include "platform/platformMessageBox.h"
#include "tests/support/desktopInput.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"

#include <cstdlib>
#include <future>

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

class MessageBoxShown : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(PlatformAppStart());
        setenv("ZUK_MESSAGEBOX_ANSWER", "", 1);
    }
    void TearDown() override {
        setenv("ZUK_MESSAGEBOX_ANSWER", "yes", 1);
        PlatformAppStop();
    }
};

// The system's box sizes itself to its longest line and centres on the
// screen: unbroken, this line would need well over the 1024 pixels of Xvfb.
TEST_F(MessageBoxShown, ABoxOfALongLineFitsTheScreen) {
    std::string text;
    for (int i = 0; i < 24; ++i) {
        text += "eggs and hens ";
    }
    const std::string caption = "Wrapped box";
    std::future<int32_t> answer = std::async(std::launch::async, [&] {
        return PlatformMessageBoxShow(text, caption, PlatformMessageBoxKind::YesNo);
    });
    unsigned long window = 0;
    screenRect box;
    ASSERT_TRUE(eventually([&] { return messageBoxShown(caption, window, box); }));
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.left + box.width, 1024);
    ASSERT_TRUE(focusWindow(window));
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(answer.get(), PlatformMessageBoxNo);
}

} // namespace
