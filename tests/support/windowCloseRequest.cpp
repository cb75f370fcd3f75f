// windowCloseRequest: a WM_PROTOCOLS client message through Xlib.
#include "tests/support/windowCloseRequest.h"

#include <X11/Xlib.h>

// Opens its own X connection, sends the window one WM_PROTOCOLS message and closes again.
// XSendEvent only queues the request; closing the display flushes it.
bool sendWindowCloseRequest(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return true;
}
