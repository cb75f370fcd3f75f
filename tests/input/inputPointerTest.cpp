// The pointer of a control set: its start, bindings to directions, movement
// by held controls over areas of real windows, and its limits.
#include <SDL2/SDL.h>

#include <climits>

#include "tests/input/inputFixture.h"

namespace {

class Pointer : public InputTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        first = SDL_CreateWindow("first", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        second = SDL_CreateWindow("second", 800, 0, 640, 480, SDL_WINDOW_HIDDEN);
        InputTest::SetUp();
    }
    void TearDown() override {
        InputTest::TearDown();
        SDL_DestroyWindow(first);
        SDL_DestroyWindow(second);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Expect(int32_t display, int32_t x, int32_t y) {
        int32_t d = -1;
        int32_t px = -1;
        int32_t py = -1;
        InputPointerGet(set, d, px, py);
        EXPECT_EQ(d, display);
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
    }
    // With 125 ms since the pointer's tick, a binding at 100 percent moves
    // value pixels.
    void Move(int32_t code, int32_t pixels) {
        now = 1125;
        InputPointerMove(set, code, pixels);
    }
    SDL_Window* first = nullptr;
    SDL_Window* second = nullptr;
    int32_t set = 0;
};

TEST_F(Pointer, NewSetStartsAtTheCentreOfTheFirstArea) {
    set = InputControlSetGetMenu();
    Expect(0, 0, 0);
    InputPointerAreaAdd(1, first);
    Expect(1, 0, 0); // sets without an area take the new one
    InputPointerAreaAdd(2, second);
    Expect(1, 0, 0);
    set = InputControlSetCreate("Game Controls", true);
    Expect(1, 400, 300);
    InputPointerGet(99, set, set, set);
    EXPECT_EQ(set, 0);
}

// A set that follows the mouse did not see it while another set was active:
// becoming active it starts where the cursor is, over the area that has the
// cursor, else over its own one and off it as the cursor is. A set moved by
// keys alone, and the set already active, keep their places.
TEST_F(Pointer, BecomingActiveAMouseSetStartsWhereTheCursorIs) {
    InputPointerAreaAdd(1, first);
    InputPointerAreaAdd(2, second);
    const int32_t keysOnly = InputControlSetCreate("Keys Only", false);
    InputPointerActionAddControl(keysOnly, 3, 16, 100);
    const int32_t menu = InputControlSetGetMenu();
    const struct {
        int32_t activate;
        int32_t cursorX, cursorY;
        int32_t menuDisplay, menuX, menuY;
    } steps[] = {
        {menu, 920, 90, 2, 120, 90},       {menu, 300, 200, 2, 120, 90},
        {keysOnly, 300, 200, 2, 120, 90},  {menu, 300, 200, 1, 300, 200},
        {keysOnly, 900, 700, 1, 300, 200}, {menu, 900, 700, 1, 900, 700},
    };
    for (const auto& step : steps) {
        SDL_WarpMouseGlobal(step.cursorX, step.cursorY);
        InputControlSetActivate(step.activate);
        set = menu;
        Expect(step.menuDisplay, step.menuX, step.menuY);
        set = keysOnly;
        Expect(1, 400, 300);
    }
}

TEST_F(Pointer, BindingsHoldEachControlInOneDirection) {
    set = InputControlSetCreate("Game Controls", true);
    InputPointerActionAddControl(set, 3, 16, 50);
    InputPointerActionAddControl(set, 3, 11, 50);
    InputPointerActionAddControl(set, 2, 16, 70); // moves to direction 2
    InputPointerActionAddControl(set, 2, 16, 90); // already there: nothing
    const int32_t ignored[][2] = {{0, 17}, {5, 17}, {1, 0}, {1, -3}};
    for (const auto& row : ignored) InputPointerActionAddControl(set, row[0], row[1], 100);
    InputPointerActionAddControl(99, 1, 17, 100);
    int32_t direction = 0;
    int32_t position = 0;
    InputPointerActionFindControl(set, 16, direction, position);
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(position, 0);
    InputPointerActionFindControl(set, 11, direction, position);
    EXPECT_EQ(direction, 3);
    EXPECT_EQ(position, 0);
    InputPointerActionFindControl(set, 17, direction, position);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(position, -1);
    // Mouse movement codes only map the mouse.
    InputPointerActionAddControl(set, 1, 120, 100);
    InputPointerActionFindControl(set, 120, direction, position);
    EXPECT_EQ(direction, 0);
    InputControlSetSave(set);
    EXPECT_NE(folders.readFile(SettingsFile()).find("Pointer Map Mouse=Yes"), std::string::npos);
}

TEST_F(Pointer, HeldKeyMovesEightPixelsPerFrameAtHalfSpeed) {
    InputPointerAreaAdd(1, first);
    set = InputControlSetCreate("Game Controls", true);
    InputPointerActionAddControl(set, 3, 16, 50);
    InputControlSetActivate(set);
    InputControlSetValue(set, 16, 100); // pressed in the same millisecond: no move yet
    Expect(1, 400, 300);
    for (int32_t frame = 1; frame <= 3; ++frame) {
        now += 20;
        InputUpdate();
        Expect(1, 400 + 8 * frame, 300);
    }
    InputControlSetValue(set, 16, 0);
    now += 20;
    InputUpdate();
    Expect(1, 424, 300);
}

TEST_F(Pointer, PointerPassesBetweenAreasStandingSideBySide) {
    InputPointerAreaAdd(1, first);
    InputPointerAreaAdd(2, second);
    set = InputControlSetCreate("Game Controls", true);
    const int32_t down = 14, left = 15, right = 16, up = 17;
    InputPointerActionAddControl(set, 1, down, 100);
    InputPointerActionAddControl(set, 2, left, 100);
    InputPointerActionAddControl(set, 3, right, 100);
    InputPointerActionAddControl(set, 4, up, 100);
    const struct {
        int32_t code, pixels, display, x, y;
    } steps[] = {
        {right, 399, 1, 799, 300}, {right, 10, 2, 9, 300},   {right, 1000, 2, 639, 300},
        {down, 1000, 2, 639, 479}, {left, 700, 1, 739, 479}, {left, 5000, 1, 0, 479},
        {up, 5000, 1, 0, 0},       {right, 2000, 2, 639, 0},
    };
    for (const auto& step : steps) {
        Move(step.code, step.pixels);
        Expect(step.display, step.x, step.y);
    }
    // No time since the tick, no movement; the tick moves only per frame.
    now = 1000;
    InputPointerMove(set, right, 100);
    Expect(2, 639, 0);
}

TEST_F(Pointer, LongWaitsSaturateInsteadOfWrapping) {
    InputPointerAreaAdd(1, first);
    set = InputControlSetCreate("Game Controls", true);
    InputPointerActionAddControl(set, 3, 16, 100);
    InputPointerActionAddControl(set, 2, 125, 255); // the wheel adds up without end
    // Half a minute without a frame (the chat line): 24000 pixels to the right.
    now = 1000 + 30000;
    InputPointerMove(set, 16, 100);
    Expect(1, 799, 300);

    // A pointer whose area went moves without limits, but never wraps.
    InputPointerAreaRemove(1);
    now = 1000u + uint32_t{INT32_MAX};
    InputPointerMove(set, 16, INT32_MAX);
    Expect(1, INT32_MAX, 300);
    InputPointerMove(set, 125, INT32_MAX);
    Expect(1, INT32_MIN, 300);
}

} // namespace
