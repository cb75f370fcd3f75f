// platformApp: SDL start-up, the hidden application window and the event
// pump. Depends on SDL2, X11 (a round trip to the server), platformWindow,
// platformMonitor, platformDesktop, platformClock and platformError.
#include "platform/platformApp.h"

#include "platform/platformClock.h"
#include "platform/platformDesktop.h"
#include "platform/platformError.h"
#include "platform/platformMonitor.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Reading the desktop costs a few round trips to the X server; the pump runs
// between simulation ticks, so the desktop is looked at four times a second.
constexpr uint32_t desktopPollInterval = 250;

// What the program set up; kept across a stop and a new start.
struct appSettings {
    std::string title;
    PlatformEventHandler input = nullptr;
    PlatformAppEvents events;
};

// What one start of SDL lives with.
struct appState {
    bool started = false;
    PlatformWindowHandle window = nullptr;
    // Ids of the windows that hold the keyboard focus (at most one, but a
    // gain may be seen before the loss of the window that had it).
    std::vector<uint32_t> focused;
    bool reportedActive = false;
    bool minimized = false;
    bool restorePending = false;
    bool desktopPolled = false;
    uint32_t lastDesktopPoll = 0;
    // Mouse buttons held, as SDL's mask.
    uint32_t heldButtons = 0;
    // A box was answered at answerTick: presses until the double-click time
    // after it are still the answer's.
    bool answering = false;
    uint32_t answerTick = 0;
};

appSettings settings;
appState app;

// The X server answers a round trip only after the events it made before it.
void syncWithServer() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(app.window), &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        XSync(info.info.x11.display, False);
    }
}

void call(PlatformAppHandler handler) {
    if (handler != nullptr) {
        handler();
    }
}

// Keyboard and text, mouse and wheel, joystick (up to the game-controller
// events, which the program does not use).
bool isInputEvent(uint32_t type) {
    return (type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL) ||
           (type >= SDL_JOYAXISMOTION && type < SDL_CONTROLLERAXISMOTION);
}

// Keys, text, buttons and the wheel; moves only light buttons.
constexpr uint32_t pressTypes[] = {SDL_KEYDOWN,       SDL_KEYUP,           SDL_TEXTEDITING,
                                   SDL_TEXTINPUT,     SDL_TEXTEDITING_EXT, SDL_MOUSEBUTTONDOWN,
                                   SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL};

bool isPress(uint32_t type) { return std::ranges::find(pressTypes, type) != std::end(pressTypes); }

void flushPresses() {
    SDL_PumpEvents();
    for (uint32_t type : pressTypes) {
        SDL_FlushEvent(type);
    }
}

// SDL's own measure of a double-click, which the desktop does not give.
uint32_t doubleClickTime() {
    const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
    return hint != nullptr && hint[0] != '\0'
               ? static_cast<uint32_t>(std::strtoul(hint, nullptr, 10))
               : 500;
}

void onFocus(uint32_t window, bool gained) {
    std::erase(app.focused, window);
    if (gained) {
        app.focused.push_back(window);
        if (app.minimized) {
            app.restorePending = true;
        }
    }
}

// Whether a gain of one of our windows waits in the queue behind a loss:
// the focus is moving between them.
bool gainQueued() {
    std::array<SDL_Event, 64> queued;
    const int count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT,
                                     SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_WindowEvent& window = queued[static_cast<size_t>(i)].window;
        if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
            PlatformWindowFromId(window.windowID) != nullptr) {
            return true;
        }
    }
    return false;
}

void reportActivation();

// The focus coming from or going to another program is reported where it
// changes in the queue, so the keys and the pointer's travel queued behind
// it are taken by a game that knows whether it has the focus.
void onWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            onFocus(event.windowID, true);
            PlatformWindowActivated(PlatformWindowFromId(event.windowID));
            reportActivation();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            PlatformWindowRepaint(PlatformWindowFromId(event.windowID));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            onFocus(event.windowID, false);
            if (!gainQueued()) {
                reportActivation();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            app.minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (app.minimized) {
                app.restorePending = true;
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            PlatformWindowRequestClose(PlatformWindowFromId(event.windowID));
            break;
        default:
            break;
    }
}

void onMouseButton(const SDL_MouseButtonEvent& event) {
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    uint32_t mask = SDL_BUTTON(event.button);
    app.heldButtons = down ? app.heldButtons | mask : app.heldButtons & ~mask;
    PlatformWindowMouse(PlatformWindowFromId(event.windowID),
                        down ? PlatformMouseKind::down : PlatformMouseKind::up, event.x, event.y,
                        event.button, app.heldButtons);
}

// The window's own mouse handler sees the event after the input handler.
void onMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        app.heldButtons = event.motion.state;
        PlatformWindowMouse(PlatformWindowFromId(event.motion.windowID), PlatformMouseKind::move,
                            event.motion.x, event.motion.y, 0, app.heldButtons);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        onMouseButton(event.button);
    }
}

void onEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        onWindowEvent(event.window);
        // A window moved under the cursor places the pointer anew.
        if (settings.input != nullptr) {
            settings.input(event);
        }
    } else if (event.type == SDL_QUIT) {
        call(settings.events.quit);
    } else if (isInputEvent(event.type)) {
        if (app.answering && isPress(event.type)) {
            return;
        }
        if (settings.input != nullptr) {
            settings.input(event);
        }
        onMouse(event);
    }
}

// A full-screen window that leaves its mode has SDL put the cursor back at
// its place in the window, which then stands elsewhere on the desktop: a
// program that has lost the focus leaves the pointer where the player left it.
void deactivate() {
    int32_t x = 0;
    int32_t y = 0;
    const bool known = PlatformDesktopGetPointer(x, y);
    call(settings.events.deactivate);
    syncWithServer();
    int32_t nowX = 0;
    int32_t nowY = 0;
    if (known && PlatformDesktopGetPointer(nowX, nowY) && (nowX != x || nowY != y)) {
        SDL_WarpMouseGlobal(x, y);
    }
}

// The presses that the server made until the double-click time after the
// answer are dropped with it, those still on their way included.
void endAnswer() {
    if (app.answering && PlatformClockGetTicks() - app.answerTick >= doubleClickTime()) {
        syncWithServer();
        flushPresses();
        app.answering = false;
    }
}

// Focus moving between two of our windows arrives as a loss and a gain; the
// state after both counts, so the application stays active.
void reportActivation() {
    // A window destroyed while it had the focus may leave no loss event behind.
    std::erase_if(app.focused, [](uint32_t id) { return PlatformWindowFromId(id) == nullptr; });
    bool active = !app.focused.empty();
    if (!active && app.reportedActive) {
        app.reportedActive = false;
        deactivate();
    }
    if (app.restorePending) {
        app.restorePending = false;
        app.minimized = false;
        call(settings.events.restore);
    }
    if (active && !app.reportedActive) {
        app.reportedActive = true;
        call(settings.events.activate);
    }
}

void pollDesktop() {
    uint32_t now = PlatformClockGetTicks();
    if (app.desktopPolled && now - app.lastDesktopPoll < desktopPollInterval) {
        return;
    }
    app.desktopPolled = true;
    app.lastDesktopPoll = now;
    if (PlatformMonitorDesktopChanged()) {
        call(settings.events.displayChange);
    }
}

} // namespace

bool PlatformAppStart() {
    if (app.started) {
        return true;
    }
    // The program minimises itself when it loses the focus in full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Before SDL's video starts: it passes errors on to the handler it finds
    // and puts that one back when it shuts down, just before its last requests
    // are answered.
    PlatformDesktopKeepErrorsNonFatal();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        PlatformErrorSet(SDL_GetError());
        return false;
    }
    // The game runs inside the Play button's handler, within a drain of the
    // queue: SDL's mark at the end of that drain would make every drain inside
    // it stop at once, without reading what the window system has sent.
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    // Without joystick support the program simply finds no controllers.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    app.started = true;
    app.window = PlatformWindowCreate("", 0, 0, 1, 1, PlatformWindowHidden);
    PlatformMonitorDesktopResync();
    return true;
}

void PlatformAppStop() {
    if (!app.started) {
        return;
    }
    while (!PlatformWindowList().empty()) {
        PlatformWindowDestroy(PlatformWindowList().back());
    }
    PlatformDesktopClose();
    SDL_Quit();
    app = appState{};
}

bool PlatformAppStarted() { return app.started; }

PlatformWindowHandle PlatformAppGetWindow() { return app.window; }

void PlatformAppSetTitle(const std::string& title) { settings.title = title; }

const std::string& PlatformAppGetTitle() { return settings.title; }

void PlatformAppProcessMessages() {
    if (!app.started) {
        return;
    }
    endAnswer();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        onEvent(event);
    }
    reportActivation();
    pollDesktop();
}

void PlatformAppProcessSentMessages() {
    if (!app.started) {
        return;
    }
    syncWithServer();
    PlatformAppProcessMessages();
}

void PlatformAppDropInput() {
    if (!app.started) {
        return;
    }
    syncWithServer();
    flushPresses();
    app.answering = true;
    app.answerTick = PlatformClockGetTicks();
}

bool PlatformAppWaitEvent(uint32_t timeoutMs) {
    if (!app.started) {
        return false;
    }
    int timeout = static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX));
    return SDL_WaitEventTimeout(nullptr, timeout) == 1;
}

void PlatformAppSetInputHandler(PlatformEventHandler handler) { settings.input = handler; }

void PlatformAppSetEvents(const PlatformAppEvents& events) { settings.events = events; }

bool PlatformAppIsActive() { return app.reportedActive; }

void PlatformAppMinimize() {
    for (PlatformWindowHandle window : PlatformWindowList()) {
        if (PlatformWindowIsVisible(window)) {
            PlatformWindowMinimize(window);
        }
    }
    // A full-screen window gives its mode back as it goes: the program's own doing.
    PlatformMonitorDesktopResync();
    app.minimized = true;
}

bool PlatformAppIsMinimized() { return app.minimized; }
