// The application object: start-up, the event pump's routing of input, focus,
// close and quit events, activation merging, restore, and display changes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/platformApp.h"
#include "platform/platformClock.h"
#include "platform/platformDesktop.h"
#include "platform/platformError.h"
#include "platform/platformMonitor.h"

#include <string>
#include <vector>

namespace {

// The callbacks below append their names here in call order, so one comparison checks which of
// them ran, how often and in what order. The tests share it, and SetUp empties it before each one.
std::vector<std::string> seen;
std::vector<uint32_t> inputTypes;
// The last window given to onClose; null means no close handler has run since SetUp.
PlatformWindowHandle closed = nullptr;

void onInput(const SDL_Event& event) { inputTypes.push_back(event.type); }
void onClose(PlatformWindowHandle window) { closed = window; }

// The lambdas capture nothing and reach the list only because it stands at namespace scope.
const PlatformAppEvents recordingEvents = {
    [] { seen.push_back("activate"); }, [] { seen.push_back("deactivate"); },
    [] { seen.push_back("restore"); },  [] { seen.push_back("displayChange"); },
    [] { seen.push_back("quit"); },
};

// Queues a window event as if the window system had sent it, without changing any real focus. The
// window's ID is read here, so the window must still exist when the event is pushed. SDL copies
// the event into its queue, which lets the local one go.
void pushWindowEvent(PlatformWindowHandle window, uint8_t kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    SDL_PushEvent(&event);
}

void pushEvent(uint32_t type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

void pushButton() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
}

class App : public ::testing::Test {
  protected:
    // Start-up can queue events of its own. They are pumped away and the records emptied before
    // the recorders go in, so a test's list holds only what the test caused. No input handler is
    // set here; tests that need one set it themselves.
    void SetUp() override {
        ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
        PlatformAppProcessMessages();
        seen.clear();
        inputTypes.clear();
        closed = nullptr;
        PlatformAppSetEvents(recordingEvents);
    }
    // The recorders and the input handler come out before the stop, so nothing that happens while
    // stopping calls back into a test.
    void TearDown() override {
        PlatformAppSetEvents({});
        PlatformAppSetInputHandler(nullptr);
        PlatformAppStop();
    }
};

TEST_F(App, StartMakesAHiddenGLWindowAndCanBeRepeated) {
    PlatformWindowHandle window = PlatformAppGetWindow();
    ASSERT_TRUE(PlatformWindowExists(window));
    EXPECT_FALSE(PlatformWindowIsVisible(window));
    EXPECT_TRUE(PlatformWindowHasGL(window));
    // A start while running succeeds and keeps the same hidden window.
    EXPECT_TRUE(PlatformAppStart());
    EXPECT_EQ(PlatformAppGetWindow(), window);

    // Starts are not counted: SetUp and the line above made two, and this one stop ends the
    // application.
    PlatformAppStop();
    EXPECT_FALSE(PlatformAppStarted());
    EXPECT_FALSE(PlatformWindowExists(window));
    // The window is asked for anew after this start, since the old handle died with the stop.
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
    EXPECT_TRUE(PlatformWindowExists(PlatformAppGetWindow()));
}

TEST_F(App, InputEventsGoToTheHandlerAndNothingElseDoes) {
    PlatformAppSetInputHandler(onInput);
    // Seven types go in and five come out: the user event and the game controller's button are not
    // passed on, while the joystick's button is.
    for (uint32_t type : {SDL_KEYDOWN, SDL_TEXTINPUT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL,
                          SDL_JOYBUTTONDOWN, SDL_USEREVENT, SDL_CONTROLLERBUTTONDOWN}) {
        pushEvent(type);
    }
    PlatformAppProcessMessages();
    EXPECT_EQ(inputTypes, (std::vector<uint32_t>{SDL_KEYDOWN, SDL_TEXTINPUT, SDL_MOUSEMOTION,
                                                 SDL_MOUSEWHEEL, SDL_JOYBUTTONDOWN}));
    EXPECT_TRUE(seen.empty());

    // Without a handler the key is pumped and dropped, so the count stays at the five from before.
    PlatformAppSetInputHandler(nullptr);
    pushEvent(SDL_KEYUP);
    PlatformAppProcessMessages();
    EXPECT_EQ(inputTypes.size(), 5u);
}

TEST_F(App, CloseRequestsReachTheWindowAndQuitTheApplication) {
    PlatformWindowHandle window =
        PlatformWindowCreate("render", 0, 0, 64, 48, PlatformWindowHidden);
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    PlatformAppProcessMessages();
    EXPECT_EQ(closed, nullptr) << "a window without a handler ignores the request";

    PlatformWindowSetCloseHandler(window, onClose);
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    // The close request and the quit share one pump. Exactly one "quit" is expected, so closing a
    // window does not count as quitting.
    pushEvent(SDL_QUIT);
    PlatformAppProcessMessages();
    EXPECT_EQ(closed, window);
    EXPECT_EQ(seen, std::vector<std::string>{"quit"});
    EXPECT_TRUE(PlatformWindowExists(window)) << "the handler decides whether it closes";
}

TEST_F(App, FocusMovingBetweenOurWindowsKeepsTheApplicationActive) {
    PlatformWindowHandle first = PlatformWindowCreate("first", 0, 0, 64, 48, PlatformWindowHidden);
    PlatformWindowHandle second =
        PlatformWindowCreate("second", 100, 0, 64, 48, PlatformWindowHidden);
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    EXPECT_TRUE(PlatformAppIsActive());

    // The gain can arrive before the loss of the window that had the focus.
    pushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Traced through, the focus goes to the second window and back to the first, all in one pump.
    // It ends on a window of ours, so neither callback may run.
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_LOST);
    PlatformAppProcessMessages();
    // Now no window of ours gains the focus in the same pump, so this loss deactivates. The
    // repeated loss after it finds the application already inactive and adds nothing to the list.
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    PlatformAppProcessMessages();
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_FALSE(PlatformAppIsActive());
}

// A key pressed as the game gets the focus is the player's; the pointer
// crossing the game on its way to the program that took it is not.
TEST_F(App, FocusFromAndToAnotherProgramIsReportedBeforeTheInputBehindIt) {
    // Input is written into the same list as the application's callbacks, which makes their order
    // relative to each other visible.
    PlatformAppSetInputHandler([](const SDL_Event& event) {
        if (event.type != SDL_WINDOWEVENT) {
            seen.push_back("input");
        }
    });
    PlatformWindowHandle first = PlatformWindowCreate("first", 0, 0, 64, 48, PlatformWindowHidden);
    PlatformWindowHandle second =
        PlatformWindowCreate("second", 100, 0, 64, 48, PlatformWindowHidden);
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushEvent(SDL_KEYDOWN);
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    pushEvent(SDL_MOUSEMOTION);
    // All four events are handled in one pump, so the order cannot come from separate calls: the
    // activation must precede the key and the deactivation must precede the motion.
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "input", "deactivate", "input"}));

    // With a gain of ours behind it, a loss only moves the focus.
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    seen.clear();
    pushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    pushEvent(SDL_MOUSEMOTION);
    // This gain stands behind the motion in the queue, yet it must already cancel the loss before
    // it. The pump therefore has to take later focus events into account before it reports a
    // deactivation.
    pushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"input"});
    EXPECT_TRUE(PlatformAppIsActive());
}

// Leaving full screen has SDL put the cursor back at its place in the window,
// wherever the window then stands; a program that lost the focus leaves the
// pointer where the player left it.
TEST_F(App, TheDeactivationLeavesTheDesktopsPointerWhereItWas) {
    PlatformWindowHandle window =
        PlatformWindowCreate("render", 0, 0, 64, 48, PlatformWindowHidden);
    // The callback stands in for SDL's cursor move on leaving full screen. It replaces the
    // recorders, so this test leaves the list alone.
    PlatformAppSetEvents({.deactivate = [] { SDL_WarpMouseGlobal(5, 5); }});
    SDL_WarpMouseGlobal(300, 200);
    pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Gain and loss get a pump each; in a shared one they could cancel out and the callback would
    // not run.
    PlatformAppProcessSentMessages();
    pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PlatformAppProcessSentMessages();
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(PlatformDesktopGetPointer(x, y));
    // The warp to (5, 5) made by the callback must be undone by the time the pump returns.
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
}

TEST_F(App, DestroyingTheFocusedWindowDeactivates) {
    PlatformWindowHandle window =
        PlatformWindowCreate("render", 0, 0, 64, 48, PlatformWindowHidden);
    pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    // The test pushes no focus loss here: destroying the window must itself lead to the
    // deactivation, seen by the end of the next pump.
    PlatformWindowDestroy(window);
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate"}));
}

TEST_F(App, RealFocusActivatesAndAMinimisedApplicationIsRestored) {
    // Created without the hidden flag, because a window must be shown to take real focus.
    PlatformWindowHandle window = PlatformWindowCreate("render", 10, 10, 64, 48, 0);
    PlatformAppProcessMessages();
    PlatformWindowFocus(window);
    // The X server grants the focus asynchronously, so this waits up to 200 times 5 ms, about a
    // second, and stops as soon as the application is active.
    for (int i = 0; i < 200 && !PlatformAppIsActive(); i++) {
        SDL_Delay(5);
        PlatformAppProcessMessages();
    }
    ASSERT_EQ(seen, std::vector<std::string>{"activate"});

    // Without a window manager nothing iconifies the window; the next focus
    // gain still brings the application back.
    seen.clear();
    PlatformAppMinimize();
    EXPECT_TRUE(PlatformAppIsMinimized());
    pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PlatformAppProcessMessages();
    // One gain gives two callbacks, and "restore" must come before "activate".
    pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "restore", "activate"}));
    EXPECT_FALSE(PlatformAppIsMinimized());
}

// A desktop whose first monitor's mode the test changes behind the program's back.
std::vector<PlatformDisplayMode> desktopNow = {{1024, 768, 32, 60}};
// Milliseconds returned by the scripted clock. Tests that install it set this first and take the
// clock out again at their end.
uint32_t fakeTicks = 0;

// A switch gives 800 x 600 whatever monitor and mode number it is asked for, and a restore gives
// 1024 x 768, so the test knows the outcome of both.
const PlatformMonitorSource scriptedDesktop = {
    [] { return int32_t{1}; },
    [](int32_t, int32_t, PlatformDisplayMode&) { return false; },
    [](int32_t, int32_t) {
        desktopNow[0] = {800, 600, 32, 60};
        return int32_t{PlatformDisplayChangeSuccessful};
    },
    [] {
        desktopNow[0] = {1024, 768, 32, 60};
        return int32_t{PlatformDisplayChangeSuccessful};
    },
    [](std::vector<PlatformDisplayMode>& modes) {
        modes = desktopNow;
        return true;
    },
    [](int32_t monitor, PlatformDisplayMode& mode) {
        if (monitor != 0) {
            return false;
        }
        mode = desktopNow[0];
        return true;
    },
};

TEST_F(App, DisplayChangesByOthersAreReportedOnceAndOwnSwitchesNever) {
    desktopNow = {{1024, 768, 32, 60}};
    fakeTicks = 1000;
    PlatformClockSetSource([] { return fakeTicks; });
    PlatformMonitorSetSource(&scriptedDesktop);
    // Gives the pump a look at the scripted desktop at tick 1000, before anything on it changes.
    PlatformAppProcessMessages();

    desktopNow[0] = {1280, 1024, 32, 60};
    fakeTicks += 100;
    PlatformAppProcessMessages();
    EXPECT_TRUE(seen.empty()) << "looked at only four times a second";
    // The tick is now 1250, a full 250 ms after the first look, so the change can be noticed. The
    // pump at 1500 finds the same mode, and the two together must give one report.
    fakeTicks += 150;
    PlatformAppProcessMessages();
    fakeTicks += 250;
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"displayChange"});

    seen.clear();
    // The switch to 800 x 600 and the restore to 1024 x 768 both leave a mode other than the 1280
    // x 1024 last reported, yet as the program's own they stay silent.
    EXPECT_EQ(PlatformMonitorSetMode(0, 3), PlatformDisplayChangeSuccessful);
    fakeTicks += 250;
    PlatformAppProcessMessages();
    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
    fakeTicks += 250;
    PlatformAppProcessMessages();
    EXPECT_TRUE(seen.empty());

    // The first monitor's mode stays the same; only the number of monitors grows, from one to two.
    desktopNow.push_back({1920, 1080, 32, 60});
    fakeTicks += 250;
    PlatformAppProcessMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"displayChange"}) << "a monitor came";

    PlatformMonitorSetSource(nullptr);
    PlatformClockSetSource(nullptr);
}

// The second click of a double-click that answered a box, or a key pressed
// twice, is still the answer's, even when it comes after the box closed.
TEST_F(App, PressesWithinTheDoubleClickTimeAfterABoxAreDropped) {
    fakeTicks = 1000;
    PlatformClockSetSource([] { return fakeTicks; });
    PlatformAppSetInputHandler(onInput);
    PlatformAppDropInput();
    // Tick 1499 is the last one inside the 500 ms that began with the drop at 1000, so the button,
    // key and wheel are lost.
    fakeTicks += 499;
    pushButton();
    for (uint32_t type : {SDL_KEYDOWN, SDL_MOUSEWHEEL, SDL_MOUSEMOTION}) {
        pushEvent(type);
    }
    PlatformAppProcessMessages();
    EXPECT_EQ(inputTypes, std::vector<uint32_t>{SDL_MOUSEMOTION}) << "moves only light buttons";

    // At tick 1500 the time is over, and a button pushed from here on reaches the handler.
    fakeTicks += 1;
    PlatformAppProcessMessages();
    pushButton();
    PlatformAppProcessMessages();
    EXPECT_EQ(inputTypes, (std::vector<uint32_t>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}));
    PlatformClockSetSource(nullptr);
}

TEST_F(App, TheRealDesktopIsStableWhileNobodySwitches) {
    fakeTicks = 0;
    PlatformClockSetSource([] { return fakeTicks; });
    for (int i = 0; i < 3; i++) {
        // Steps of 300 ms exceed the 250 ms between looks, so the pumps really do compare the
        // desktop again.
        fakeTicks += 300;
        PlatformAppProcessMessages();
    }
    PlatformClockSetSource(nullptr);
    EXPECT_TRUE(seen.empty());
}

} // namespace
