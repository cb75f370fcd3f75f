// Mouse turning through the private X server: xdotool's relative moves over
// the game's window turn the view by 1.8 degrees per 10 pixels at the
// default 10 percent, whatever the frame length and however the moves fall
// between the centring warps and their own motion.
#include "game/UntGameControls.h"
#include "tests/support/gameWorld.h"

#include "framework/zukInput.h"
#include "platform/platformApp.h"
#include "platform/platformWindow.h"
#include "tests/support/desktopInput.h"
#include "tests/support/gameUnits.h"
#include "tests/support/programHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t mouseMiddleButton = 115;
constexpr int32_t mouseDown = 119;
constexpr int32_t mouseUp = 126;

class Turning : public GamePlayTest {
  protected:
    void SetUp() override {
        PlatformWindowSetPosition(window, 0, 0);
        PlatformWindowSetClientSize(window, 640, 480);
        PlatformWindowFocus(window);
        ASSERT_TRUE(eventually([] {
            PlatformAppProcessMessages();
            return PlatformAppIsActive();
        }));
        Play(OpenBoard().entity(1, 13, 13));
        // From off the centre, until the game has warped the cursor there and
        // released the movement that brought it into the window.
        ASSERT_TRUE(xdotool("mousemove 300 200"));
        ASSERT_TRUE(eventually([this] {
            Pass(10);
            return xdotoolOutput("getmouselocation --shell").find("X=320\nY=240\n") == 0 &&
                   MovementReleased();
        }));
    }

    static bool MovementReleased() {
        for (int32_t code = mouseDown; code <= mouseUp; ++code) {
            if (InputControlGetValue(GameControls.set, code) != 0) {
                return false;
            }
        }
        return true;
    }

    // Ten moves of dx pixels, movesPerFrame of them before each frame of
    // frameMs. The middle button goes down after the last move: the server
    // delivers in order, so once the game has it, it has had every move, and
    // once the movement is released the turn is complete.
    double Turned(int32_t dx, uint32_t frameMs, int32_t movesPerFrame) {
        const double start = TestWorld().player.viewAngle;
        for (int32_t moved = 0; moved < 10;) {
            for (int32_t i = 0; i < movesPerFrame && moved < 10; ++i, ++moved) {
                EXPECT_TRUE(xdotool("mousemove_relative -- " + std::to_string(dx) + " 0"));
            }
            Pass(frameMs);
        }
        EXPECT_TRUE(xdotool("mousedown 2"));
        const bool settled = eventually([&] {
            Pass(frameMs);
            return InputControlGetValue(GameControls.set, mouseMiddleButton) == 100 &&
                   MovementReleased();
        });
        EXPECT_TRUE(xdotool("mouseup 2"));
        EXPECT_TRUE(settled);
        return TestWorld().player.viewAngle - start;
    }
};

TEST_F(Turning, FiveHundredPixelsTurnNinetyDegreesAtAnyFrameRate) {
    struct turnCase {
        int32_t dx;
        uint32_t frameMs;
        int32_t movesPerFrame;
        double degrees;
    };
    const turnCase cases[] = {
        {50, 100, 1, 90}, {50, 100, 3, 90},   {50, 17, 1, 90},
        {50, 17, 2, 90},  {-50, 100, 1, -90}, {-50, 17, 3, -90},
    };
    for (const turnCase& c : cases) {
        EXPECT_NEAR(Turned(c.dx, c.frameMs, c.movesPerFrame), c.degrees, 1e-9)
            << c.dx << " px, " << c.frameMs << " ms frames, " << c.movesPerFrame << " a frame";
    }
}

} // namespace
