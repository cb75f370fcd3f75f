// Full screen in 1024 x 768 on a 1280 x 1024 server that lists 800 x 600 as
// well, without a window manager and with one (openbox, started by the
// test): another program sets the monitor to a smaller mode, then to a
// larger one; each time the game puts its own mode back, its window the whole
// of it, and draws its pointer where the cursor rests, so a click on Back
// made without a move goes back.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenModes.h"
#include "tests/support/windowManager.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each rebuild of the displays reads the menus' pictures again.
const std::string rebuilt = "File \"Bin\\Menus\\Images\\Next Mode 1.bmp\" read from disk.";

class FullScreenAfterAnotherProgram : public Journey {
  protected:
    // Another program shows the mode; the game notices, rebuilds its
    // displays and takes its mode back, the cursor left where it rests.
    void OtherProgramSets(int32_t width, int32_t height, int32_t restX, int32_t restY) {
        const int32_t rebuilds = countOf(run.log(), rebuilt);
        ASSERT_TRUE(ScreenModeShow(width, height)) << width << "x" << height;
        ASSERT_TRUE(run.waitForLog(rebuilt, rebuilds + 1)) << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeMode(1024, 768)) << "after " << width << "x" << height;
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(restX, restY)) << "after " << width << "x" << height;
    }

    void Visit(bool managed) {
        std::unique_ptr<WindowManagerProcess> manager;
        if (managed) {
            manager = std::make_unique<WindowManagerProcess>();
            ASSERT_TRUE(manager->running()) << "openbox did not start";
        }
        const ScreenModes modes({{1024, 768}, {800, 600}});
        ASSERT_TRUE(modes.ok());
        folders.writeFile(folders.programFolder() + "settings.ini",
                          "[Video]\r\nWidth=1024\r\nHeight=768\r\nBPP=32\r\nFullscreen=Yes\r\n");
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(OpenOptions(1024, 768));
        ASSERT_NO_FATAL_FAILURE(TakeMode(1024, 768));
        // Off every control, inside the smaller mode, which keeps the cursor.
        ASSERT_NO_FATAL_FAILURE(PointerTo(420, 560));
        ASSERT_NO_FATAL_FAILURE(OtherProgramSets(800, 600, 420, 560));
        const screenRect back = Centre("optionsMenu", "BACK");
        ASSERT_NO_FATAL_FAILURE(PointerTo(back.left + 3, back.top + 3));
        ASSERT_NO_FATAL_FAILURE(PointerTo(back.left, back.top));
        ASSERT_NO_FATAL_FAILURE(OtherProgramSets(1280, 1024, back.left, back.top));
        Shot(std::string("full-screen-after-another-program") + (managed ? "-managed" : ""));
        ASSERT_TRUE(xdotool("click 1"));
        ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
        for (const char* saved : {"Width=1024\r\n", "Height=768\r\n", "Fullscreen=Yes\r\n"}) {
            EXPECT_THAT(run.settings(), HasSubstr(saved));
        }
    }
};

TEST_F(FullScreenAfterAnotherProgram, WithoutAManager) { Visit(false); }

TEST_F(FullScreenAfterAnotherProgram, UnderAManager) { Visit(true); }

} // namespace
