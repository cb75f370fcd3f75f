// The whole chain under the private X server: xdotool presses keys and
// buttons, turns the wheel and moves the pointer over a focused window; the
// application's event pump hands the events to the input unit.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "tests/input/inputFixture.h"
#include "tests/support/glDriver.h"

namespace {

constexpr int32_t left = 100;
constexpr int32_t top = 100;

class Chain : public InputTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(GLDriverKeepLoaded());
        ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
        window = PlatformWindowCreate("chain", left, top, 320, 240, 0);
        ASSERT_NE(window, nullptr);
        InputTest::SetUp();
        PlatformWindowFocus(window);
        for (int i = 0; i < 400 && !PlatformAppIsActive(); ++i) Pump();
        ASSERT_TRUE(PlatformAppIsActive());
        InputPointerAreaAdd(1, window);
        menu = InputControlSetGetMenu();
        InputControlSetActivate(menu);
        InputKeyboardHookOn();
        Xdotool("mousemove 20 20"); // outside the window
        Settle();
    }
    void TearDown() override {
        InputTest::TearDown();
        PlatformAppStop();
    }
    static void Pump() {
        SDL_Delay(5);
        PlatformAppProcessMessages();
    }
    static void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    // Lets the server deliver what it has, then forgets the events.
    void Settle() {
        for (int i = 0; i < 20; ++i) Pump();
        InputControlSetReset(menu);
    }
    // Pumps until the menu set has queued count control events (or 2 s).
    inputBuffer Controls(size_t count) {
        inputBuffer all;
        for (int i = 0; i < 400 && all.size() < count; ++i) {
            Pump();
            inputBuffer more;
            InputGetControlEvents(menu, more);
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }
    inputBuffer Actions() {
        inputBuffer buffer;
        InputGetActionEvents(menu, buffer);
        return buffer;
    }
    PlatformWindowHandle window = nullptr;
    int32_t menu = 0;
};

TEST_F(Chain, MotionMovesTheMappedPointerAndCounts100PerPixel) {
    Xdotool("mousemove " + std::to_string(left + 40) + " " + std::to_string(top + 30));
    Controls(1);
    int32_t display = 0;
    int32_t x = 0;
    int32_t y = 0;
    InputPointerGet(menu, display, x, y);
    EXPECT_EQ(display, 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    Settle();
    Xdotool("mousemove " + std::to_string(left + 47) + " " + std::to_string(top + 28));
    EXPECT_EQ(Controls(2), (inputBuffer{{121, 700}, {126, 200}}));
}

TEST_F(Chain, ButtonsAndTheWheelReachTheMenuActions) {
    Xdotool("mousemove " + std::to_string(left + 10) + " " + std::to_string(top + 10));
    Settle();
    Xdotool("click 1");
    Xdotool("click 3");
    Xdotool("click 4");
    Xdotool("click 5");
    EXPECT_EQ(Controls(6),
              (inputBuffer{{114, 100}, {114, 0}, {116, 100}, {116, 0}, {125, 100}, {124, 100}}));
    EXPECT_EQ(Actions(), (inputBuffer{{InputMenuActionSelectItem, 100},
                                      {InputMenuActionSelectItem, 0},
                                      {InputMenuActionSelectItemSecondary, 100},
                                      {InputMenuActionSelectItemSecondary, 0},
                                      {InputMenuActionScrollUp, 100},
                                      {InputMenuActionScrollDown, 100}}));
}

TEST_F(Chain, KeysAndAltTab) {
    Xdotool("key Escape");
    Xdotool("key a");
    Xdotool("key KP_Enter");
    EXPECT_EQ(Controls(6),
              (inputBuffer{{36, 100}, {36, 0}, {11, 100}, {11, 0}, {83, 100}, {83, 0}}));
    EXPECT_EQ(Actions(), (inputBuffer{{InputMenuActionExit, 100}, {InputMenuActionExit, 0}}));

    // Alt+Tab goes to the system and leaves the hook off; Alt does not stick.
    Xdotool("key alt+Tab");
    EXPECT_EQ(Controls(2), (inputBuffer{{12, 100}, {12, 0}}));
    EXPECT_FALSE(PlatformInputKeyboardHookIsOn());
    Xdotool("key a");
    EXPECT_TRUE(Controls(1).empty());
}

// The game host switches the hook off when the application loses the focus;
// a key held at that moment is still released.
TEST_F(Chain, KeysHeldWhenTheFocusGoesAreReleased) {
    PlatformAppEvents events;
    events.deactivate = InputKeyboardHookOff;
    PlatformAppSetEvents(events);
    Xdotool("keydown a");
    EXPECT_EQ(Controls(1), (inputBuffer{{11, 100}}));
    PlatformWindowHide(window);
    EXPECT_EQ(Controls(1), (inputBuffer{{11, 0}}));
    EXPECT_FALSE(PlatformAppIsActive());
    EXPECT_FALSE(PlatformInputKeyboardHookIsOn());
    Xdotool("keyup a");
    PlatformAppSetEvents(PlatformAppEvents());
}

// A window moved, or moved and resized, under a cursor at rest gets no
// motion: the pointer goes where the cursor stands in it, no movement is
// counted, and the next motion measures from there.
TEST_F(Chain, AWindowPlacedAnewUnderARestingCursorTakesThePointerThere) {
    constexpr int32_t cursorX = left + 40;
    constexpr int32_t cursorY = top + 30;
    Xdotool("mousemove " + std::to_string(cursorX) + " " + std::to_string(cursorY));
    Settle();
    struct placeCase {
        int32_t left;
        int32_t top;
        int32_t width;
        int32_t height;
    };
    for (const placeCase& c : {placeCase{60, 70, 320, 240}, placeCase{20, 10, 400, 300}}) {
        PlatformWindowSetPosition(window, c.left, c.top);
        PlatformWindowSetClientSize(window, c.width, c.height);
        const int32_t wantX = cursorX - c.left;
        const int32_t wantY = cursorY - c.top;
        int32_t display = 0;
        int32_t x = 0;
        int32_t y = 0;
        for (int i = 0; i < 400 && (x != wantX || y != wantY); ++i) {
            Pump();
            InputPointerGet(menu, display, x, y);
        }
        EXPECT_EQ(x, wantX) << c.left << ", " << c.top;
        EXPECT_EQ(y, wantY) << c.left << ", " << c.top;
        inputBuffer moved;
        InputGetControlEvents(menu, moved);
        EXPECT_TRUE(moved.empty()) << c.left << ", " << c.top;
    }
    Xdotool("mousemove " + std::to_string(cursorX + 7) + " " + std::to_string(cursorY - 2));
    EXPECT_EQ(Controls(2), (inputBuffer{{121, 700}, {126, 200}}));
}

TEST_F(Chain, CentringWarpsTheCursorWithoutMovement) {
    Xdotool("mousemove " + std::to_string(left + 10) + " " + std::to_string(top + 10));
    Settle();
    InputPointerCentreCursor(1);
    EXPECT_TRUE(Controls(1).empty());
    Xdotool("mousemove " + std::to_string(left + 163) + " " + std::to_string(top + 120));
    EXPECT_EQ(Controls(1), (inputBuffer{{121, 300}}));
}

} // namespace
