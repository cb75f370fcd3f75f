// Keyboard and mouse through scripted SDL events handed to the layer's
// translator, as the event pump hands them over.
#include <SDL2/SDL.h>

#include <climits>

#include "platform/platformError.h"
#include "tests/input/inputFixture.h"

namespace {

// Builds SDL events by hand and passes them straight to PlatformInputHandleEvent, so no real
// device or event queue takes part. A test activates the control set, sends events, and then reads
// either the queued control events or a control's current value.
class Devices : public InputTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("area", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        InputTest::SetUp();
        InputPointerAreaAdd(1, window);
        // The set is only created here. It records nothing until a test activates it, which lets
        // tests look at the time before.
        set = InputControlSetCreate("Game Controls", true);
    }
    void TearDown() override {
        // The input unit is taken down while the window of its area still exists, the reverse of
        // the order in SetUp.
        InputTest::TearDown();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Only the position is filled in, not SDL's relative movement, so any movement reported is the
    // difference from the last position. The window id is what ties the motion to display 1.
    void Motion(int32_t x, int32_t y) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window);
        event.motion.x = x;
        event.motion.y = y;
        PlatformInputHandleEvent(event);
    }
    void Button(bool down, uint8_t button) {
        SDL_Event event{};
        event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        PlatformInputHandleEvent(event);
    }
    void Wheel(int32_t x, int32_t y, bool flipped = false) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.x = x;
        event.wheel.y = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        PlatformInputHandleEvent(event);
    }
    // The modifiers travel with each key event as SDL would report them; the helper does not work
    // them out from earlier keys. A test of Alt+Tab must therefore pass KMOD_LALT with the Tab
    // itself.
    void Key(bool down, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod = KMOD_NONE,
             bool repeat = false) {
        SDL_Event event{};
        event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = mod;
        PlatformInputHandleEvent(event);
    }
    // Fetching also empties the queue, so each call gives only what came since the last one. Tests
    // call it without using the result to drop the events of their preparation.
    inputBuffer Controls() {
        inputBuffer buffer;
        InputGetControlEvents(set, buffer);
        return buffer;
    }
    int32_t Value(int32_t code) { return InputControlGetValue(set, code); }
    SDL_Window* window = nullptr;
    int32_t set = 0;
};

TEST_F(Devices, MouseMovementCountsFromTheLastPositionSeenWhileActive) {
    // Had this position been kept, the next motion would count 298 pixels to the left. Instead it
    // measures from -1, -1, where the position starts: 2, 0 is three pixels right (121) and one
    // down (119), at 100 a pixel.
    Motion(300, 200); // no set active: not even the position is kept
    InputControlSetActivate(set);
    Motion(2, 0);
    EXPECT_EQ(Controls(), (inputBuffer{{121, 300}, {119, 100}}));
    Motion(-3, 5); // dragged out of the window: five pixels left, not 65,000
    EXPECT_EQ(Controls(), (inputBuffer{{120, 500}, {119, 500}}));
    Motion(-3, 1);
    EXPECT_EQ(Controls(), (inputBuffer{{126, 400}}));
    Motion(-3, 1);
    EXPECT_TRUE(Controls().empty());
    // Values add up per direction: 119 holds 100 + 500, and the 400 upwards went to 126 without
    // being taken off.
    EXPECT_EQ(Value(120), 500);
    EXPECT_EQ(Value(119), 600);
}

TEST_F(Devices, MappedMouseCarriesThePointer) {
    // Mapping the one control 119 is enough for the pointer to follow the mouse in both
    // directions.
    InputPointerActionAddControl(set, 1, 119, 100);
    InputControlSetActivate(set);
    Motion(50, 60);
    int32_t display = 0;
    int32_t x = 0;
    int32_t y = 0;
    InputPointerGet(set, display, x, y);
    EXPECT_EQ(display, 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    InputPointerAreaRemove(1); // a window that is no area: no display
    Motion(-20, 60);
    InputPointerGet(set, display, x, y);
    EXPECT_EQ(display, 0);
    // The pointer still takes the new position although it is on no display.
    EXPECT_EQ(x, -20);
}

TEST_F(Devices, ButtonsAndWheels) {
    InputControlSetActivate(set);
    for (uint8_t button = 1; button <= 5; ++button) {
        Button(true, button);
        // SDL buttons 1 to 5 become the controls 114 to 118.
        EXPECT_EQ(Value(113 + button), 100) << int{button};
        Button(false, button);
        EXPECT_EQ(Value(113 + button), 0);
    }
    Button(true, 6);
    // The sixth button has no control and adds nothing to the ten events of five presses and
    // releases.
    EXPECT_EQ(Controls().size(), 10u);
    Wheel(0, 1);
    // A wheel event counts as one step for each axis however far it turned, so -3 gives a single
    // 124.
    Wheel(0, -3);
    Wheel(0, 1, true); // the system flipped it: a turn backwards
    Wheel(1, 0);
    // When both axes turn, the vertical step (125) is queued before the horizontal one (122).
    Wheel(-1, 2);
    // INT32_MIN has no positive counterpart, so a flipped turn must have its direction reversed
    // without simply negating the number. Both axes come out as positive steps, 125 and 123.
    Wheel(INT32_MIN, INT32_MIN, true);
    EXPECT_EQ(Controls(), (inputBuffer{{125, 100},
                                       {124, 100},
                                       {124, 100},
                                       {123, 100},
                                       {125, 100},
                                       {122, 100},
                                       {125, 100},
                                       {123, 100}}));
    // The two steps on 124 add up to 200; the steps the other way on 125 do not reduce them.
    EXPECT_EQ(Value(124), 200);
}

TEST_F(Devices, RelativeControlsAreReleasedAtTheFirstUnchangedFrame) {
    InputControlSetActivate(set);
    Motion(10, 10);
    // Drops the first motion's events but not the mouse position: the next motion counts four
    // pixels from 10 and not from the start.
    InputControlSetReset(set);
    Motion(14, 10);
    InputUpdate(); // changed since the last frame: kept
    EXPECT_EQ(Value(121), 400);
    Motion(15, 10);
    InputUpdate();
    EXPECT_EQ(Value(121), 500);
    // Nothing has moved since the last update, so the value falls to 0 and one release event is
    // queued.
    InputUpdate();
    EXPECT_EQ(Value(121), 0);
    EXPECT_EQ(Controls(), (inputBuffer{{121, 400}, {121, 100}, {121, 0}}));
    // The control is already released, so a further quiet frame must not queue a second release.
    InputUpdate();
    EXPECT_TRUE(Controls().empty());
}

TEST_F(Devices, KeysAreRecordedOnlyWhileTheHookIsOn) {
    InputControlSetActivate(set);
    Key(true, SDL_SCANCODE_A, SDLK_a);
    EXPECT_TRUE(Controls().empty());
    InputKeyboardHookOn();
    Key(true, SDL_SCANCODE_A, SDLK_a);
    Key(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true); // auto-repeat
    // Print Screen and the system key record nothing even with the hook on, and neither does the
    // repeat above. Only the press and release of A remain.
    Key(true, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
    Key(true, SDL_SCANCODE_LGUI, SDLK_LGUI);
    Key(false, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(Controls(), (inputBuffer{{11, 100}, {11, 0}}));
    InputKeyboardHookOff();
    Key(true, SDL_SCANCODE_B, SDLK_b);
    EXPECT_TRUE(Controls().empty());
}

TEST_F(Devices, AltTabSwitchesTheHookOffWithoutStickingAlt) {
    InputControlSetActivate(set);
    InputKeyboardHookOn();
    Key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    // Tab with Alt held switches the hook off, so the key-ups below would go unrecorded. Alt's
    // release must be queued all the same, or the set would hold control 12 down for good; Tab
    // leaves no event at all.
    Key(true, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT);
    EXPECT_FALSE(PlatformInputKeyboardHookIsOn());
    Key(false, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT);
    Key(false, SDL_SCANCODE_LALT, SDLK_LALT);
    EXPECT_EQ(Controls(), (inputBuffer{{12, 100}, {12, 0}}));
    // Tab alone is an ordinary key.
    InputKeyboardHookOn();
    Key(true, SDL_SCANCODE_TAB, SDLK_TAB);
    EXPECT_EQ(Value(106), 100);
}

TEST_F(Devices, NoActiveSetRecordsNothing) {
    InputKeyboardHookOn();
    Key(true, SDL_SCANCODE_A, SDLK_a);
    Button(true, 1);
    Wheel(0, 1);
    InputUpdate();
    InputControlSetActivate(set);
    // What happens without an active set is lost and not kept for the set activated later.
    EXPECT_TRUE(Controls().empty());
    EXPECT_EQ(Value(11), 0);
}

TEST_F(Devices, CentringTheCursorMakesNoMovement) {
    InputControlSetActivate(set);
    Motion(5, 5);
    Controls();
    InputPointerCentreCursor(1);
    // Plays the motion that SDL sends for the warp itself, to the middle of the 640 x 480 window.
    // It counts as no movement but becomes the new base, so 322 is two pixels to the right.
    Motion(320, 240);
    EXPECT_TRUE(Controls().empty());
    Motion(322, 240);
    EXPECT_EQ(Controls(), (inputBuffer{{121, 200}}));
}

TEST_F(Devices, CentringADisplayWithoutAnAreaKeepsTheLastPosition) {
    InputControlSetActivate(set);
    Motion(300, 200);
    Controls();
    // Display 7 has no area, so there is no warp to wait for and the base stays at 300, 200. The
    // next motion still counts its two pixels.
    InputPointerCentreCursor(7);
    Motion(302, 200);
    EXPECT_EQ(Controls(), (inputBuffer{{121, 200}}));
}

// Away from the game the mouse still carries a mapped pointer but moves
// nothing; back, its first position (the window's new place, the cursor's
// old one) is no movement either.
TEST_F(Devices, MotionWhileSuspendedAndTheFirstAfterMoveNothing) {
    InputPointerActionAddControl(set, 1, 119, 100);
    InputControlSetActivate(set);
    Motion(100, 100);
    Controls();
    InputMouseSuspend();
    Motion(10, 400);
    Motion(600, 20);
    EXPECT_TRUE(Controls().empty());
    int32_t display = 0;
    int32_t x = 0;
    int32_t y = 0;
    InputPointerGet(set, display, x, y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 20);
    InputMouseResume();
    // The first motion after resuming only sets the base. Measured from 600, 20 it would have
    // counted 115 pixels left and 363 down.
    Motion(485, 383);
    EXPECT_TRUE(Controls().empty());
    Motion(487, 383);
    EXPECT_EQ(Controls(), (inputBuffer{{121, 200}}));
}

// With a centring warp on its way, what comes before the warp's own motion
// is stale: the resync lasts until the warp comes back.
TEST_F(Devices, AResyncWaitsForThePendingWarp) {
    InputControlSetActivate(set);
    Motion(5, 5);
    Controls();
    InputPointerCentreCursor(1);
    InputMouseResync();
    // Without the wait this would become the base, and the next motion would count 967 pixels to
    // the left.
    Motion(997, 767);
    Motion(30, 0);
    EXPECT_TRUE(Controls().empty());
    // Arrives at the window's centre, which ends the wait and sets the base. Two pixels left of it
    // then count as 200 on control 120.
    Motion(320, 240);
    EXPECT_TRUE(Controls().empty());
    Motion(318, 240);
    EXPECT_EQ(Controls(), (inputBuffer{{120, 200}}));
}

TEST_F(Devices, ButtonsAreNeverReportedSwapped) { EXPECT_FALSE(InputMouseButtonsSwapped()); }

using KeyboardHook = InputTest;

TEST_F(KeyboardHook, FailsWithALogLineWithoutAWindowSystem) {
    // The plain fixture starts no video subsystem, and one left running by an earlier test would
    // make the hook succeed. The assertion stops the test before it checks the wrong case.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    InputKeyboardHookOn();
    EXPECT_FALSE(PlatformInputKeyboardHookIsOn());
    std::string log = folders.readFile(folders.userDataFolder() + "results.log");
    // Each log line ends in a carriage return and a line feed. The reason comes from
    // PlatformErrorGetText, so the test does not depend on SDL's wording.
    EXPECT_NE(log.find("Error: InputKeyboardHookOn - Unable to hook keyboard.  " +
                       PlatformErrorGetText() + "\r\n"),
              std::string::npos)
        << log;
}

} // namespace
