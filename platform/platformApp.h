// platformApp: the application object. Starts SDL (video and joysticks)
// before the framework units, owns the hidden 1 x 1 application window, and
// pumps the event queue: input events go to the input unit's handler and then
// to the window's own mouse handler, focus
// events of all windows become application activate / deactivate / restore,
// close requests reach the windows' handlers, and display changes made by
// others are noticed by polling. Depends on SDL2 and the other platform files.
#pragma once

#include "platform/platformWindow.h"

#include <string>

union SDL_Event;

using PlatformEventHandler = void (*)(const union SDL_Event& event);
using PlatformAppHandler = void (*)();

// Application-level events; any member may be nullptr.
struct PlatformAppEvents {
    // Activate and deactivate strictly alternate; the application starts inactive.
    // What deactivate does leaves the desktop's pointer where it was.
    PlatformAppHandler activate = nullptr;
    PlatformAppHandler deactivate = nullptr;
    // A window of the minimised application came back.
    PlatformAppHandler restore = nullptr;
    // The desktop's display modes changed, not by the program's own switch.
    PlatformAppHandler displayChange = nullptr;
    // The system asked the program to quit (SDL_QUIT).
    PlatformAppHandler quit = nullptr;
};

// Starts SDL and makes the application window; false (with the reason in
// PlatformErrorGetText()) when SDL's video cannot start. Starting twice does nothing.
bool PlatformAppStart();
// Destroys every window and stops SDL.
void PlatformAppStop();
bool PlatformAppStarted();
// The hidden application window; 0 before PlatformAppStart.
PlatformWindowHandle PlatformAppGetWindow();

void PlatformAppSetTitle(const std::string& title);
const std::string& PlatformAppGetTitle();

// Handles every waiting event and returns when the queue is empty; never waits.
// Safe to call from inside a handler and inside a frame.
void PlatformAppProcessMessages();
// The same once the window system has delivered every event it made before
// the call (one round trip): nothing pressed so far is still on its way.
void PlatformAppProcessSentMessages();
// Drops every key, text, mouse button and wheel event that the window system
// made before the call (one round trip) and that is not handled yet: input
// meant for a box that covered the program's windows. Those made within the
// double-click time after the call go too: the second click of a double-click
// that answered the box, a key pressed twice. Pointer moves and other events
// stay queued.
void PlatformAppDropInput();
// Waits up to timeoutMs for an event and leaves it queued; true when one came.
bool PlatformAppWaitEvent(uint32_t timeoutMs);
// Every keyboard, mouse, wheel, text, joystick and window event goes to this
// handler (nullptr removes it).
void PlatformAppSetInputHandler(PlatformEventHandler handler);
void PlatformAppSetEvents(const PlatformAppEvents& events);

// True while one of the program's windows has the keyboard focus.
bool PlatformAppIsActive();
// Minimises every shown window; the next window that comes back (or takes the
// focus) restores the application.
void PlatformAppMinimize();
bool PlatformAppIsMinimized();
