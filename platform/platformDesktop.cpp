// platformDesktop: the desktop's current modes from Xlib and XRandR.
// Depends on X11 and Xrandr.
#include "platform/platformDesktop.h"

#include "platform/platformError.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Xlib calls this while it reads replies, so the error can belong to a request made well before
// the current call. Xlib ignores the returned value; what counts is that the handler returns
// instead of ending the program.
int keepProtocolError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    PlatformErrorSet(std::string("X error: ") + text);
    return 0;
}

Display* connection = nullptr;

// Opens the connection on first use and shares it between all queries here. A failed open leaves
// the pointer null, so the next query tries again, and callers must check for null.
Display* server() {
    if (connection == nullptr) {
        connection = XOpenDisplay(nullptr);
    }
    return connection;
}

int32_t refreshOf(const XRRScreenResources& resources, RRMode id) {
    for (int i = 0; i < resources.nmode; i++) {
        const XRRModeInfo& mode = resources.modes[i];
        uint64_t dots = uint64_t{mode.hTotal} * mode.vTotal;
        if (mode.id == id && dots != 0) {
            // The pixel clock divided by the pixels of a whole frame, blanking included, gives
            // frames per second. With a dot clock of 148,500,000 and totals of 2200 x 1125 that is
            // 60; the division drops fractions, so 59.94 becomes 59. A mode with a zero total is
            // passed over, which leaves 0 for an unknown rate.
            return static_cast<int32_t>(mode.dotClock / dots);
        }
    }
    return 0;
}

bool randrModes(Display* display, int32_t depth, std::vector<PlatformDisplayMode>& modes) {
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources == nullptr) {
        return false;
    }
    for (int i = 0; i < resources->ncrtc; i++) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (crtc == nullptr) {
            continue;
        }
        // A CRTC without a mode is switched off and adds nothing, so the call can succeed with an
        // empty list. Two CRTCs showing the same picture give two entries.
        if (crtc->mode != None) {
            modes.push_back({static_cast<int32_t>(crtc->width), static_cast<int32_t>(crtc->height),
                             depth, refreshOf(*resources, crtc->mode)});
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return true;
}

// Asked of the server each time: Xlib's own record of the size changes only
// with events this connection never reads.
bool rootSize(Display* display, int32_t& width, int32_t& height) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth) ==
        0) {
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// The CRTC whose picture starts at x, y; None when no CRTC shows one there.
RRCrtc crtcAt(Display* display, XRRScreenResources* resources, int32_t x, int32_t y) {
    for (int i = 0; i < resources->ncrtc; i++) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (crtc == nullptr) {
            continue;
        }
        // The output count is tested too because PlatformDesktopShowModeAt reads outputs[0] of the
        // CRTC found here. When several CRTCs start at the same point, the first in the server's
        // list wins.
        const bool there = crtc->mode != None && crtc->noutput > 0 && crtc->x == x && crtc->y == y;
        XRRFreeCrtcInfo(crtc);
        if (there) {
            return resources->crtcs[i];
        }
    }
    return None;
}

// The output's mode of that size whose refresh rate is nearest the one given.
RRMode outputModeOf(Display* display, XRRScreenResources* resources, RROutput output, int32_t width,
                    int32_t height, int32_t refresh) {
    XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
    if (info == nullptr) {
        return None;
    }
    RRMode best = None;
    int32_t bestDistance = 0;
    for (int i = 0; i < info->nmode; i++) {
        // The output lists only mode identifiers; their sizes and timings stand in the screen's
        // resources, so each identifier is looked up there.
        for (int j = 0; j < resources->nmode; j++) {
            const XRRModeInfo& mode = resources->modes[j];
            if (mode.id != info->modes[i] || static_cast<int32_t>(mode.width) != width ||
                static_cast<int32_t>(mode.height) != height) {
                continue;
            }
            const int32_t distance = std::abs(refreshOf(*resources, mode.id) - refresh);
            // The first mode of the right size is taken whatever its rate, and a later one only
            // when strictly nearer, so a tie keeps the earlier mode. Asked for 60 with 75 and 59
            // on offer, the distances are 15 and 1, and 59 is chosen.
            if (best == None || distance < bestDistance) {
                best = mode.id;
                bestDistance = distance;
            }
        }
    }
    XRRFreeOutputInfo(info);
    return best;
}

// The screen's size that holds every CRTC, the one at x, y given the new size.
void screenAround(Display* display, XRRScreenResources* resources, RRCrtc changed, int32_t width,
                  int32_t height, int32_t& right, int32_t& bottom) {
    right = 0;
    bottom = 0;
    for (int i = 0; i < resources->ncrtc; i++) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (crtc == nullptr) {
            continue;
        }
        if (crtc->mode != None) {
            const bool ours = resources->crtcs[i] == changed;
            // The far edge is position plus size. If a CRTC at 0 shrinks from 1920 to 1280 while
            // another stands at 1920 with width 1280, right becomes max(1280, 3200) = 3200, so the
            // second picture still fits on the screen.
            right = std::max(right, crtc->x + (ours ? width : static_cast<int32_t>(crtc->width)));
            bottom =
                std::max(bottom, crtc->y + (ours ? height : static_cast<int32_t>(crtc->height)));
        }
        XRRFreeCrtcInfo(crtc);
    }
}

// The CRTC is turned off while the screen takes its new size, which may be
// smaller than the picture it shows now, then shows the new mode.
bool showMode(Display* display, XRRScreenResources* resources, RRCrtc target, RRMode mode,
              int32_t width, int32_t height) {
    // Read before the CRTC is turned off: its position, rotation and outputs are needed again to
    // turn it on with the new mode.
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, target);
    if (crtc == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    screenAround(display, resources, target, width, height, screenWidth, screenHeight);
    // The grab keeps other programs' requests from being handled between the steps, while the CRTC
    // is off and the screen's size is changing. Each path from here must reach XUngrabServer, or
    // the desktop stays frozen for the other programs.
    XGrabServer(display);
    bool shown = XRRSetCrtcConfig(display, resources, target, CurrentTime, 0, 0, None,
                                  crtc->rotation, nullptr, 0) == Success;
    if (shown) {
        // The size in millimetres grows or shrinks with the pixels, which keeps the reported dots
        // per inch: 508 mm at 1920 pixels becomes 338 mm at 1280.
        XRRSetScreenSize(
            display, root, screenWidth, screenHeight,
            DisplayWidthMM(display, screen) * screenWidth / DisplayWidth(display, screen),
            DisplayHeightMM(display, screen) * screenHeight / DisplayHeight(display, screen));
        shown = XRRSetCrtcConfig(display, resources, target, CurrentTime, crtc->x, crtc->y, mode,
                                 crtc->rotation, crtc->outputs, crtc->noutput) == Success;
    }
    XUngrabServer(display);
    // Xlib buffers requests, so without this round trip the ungrab could wait in the buffer. It
    // also brings in errors from the requests above before the function returns.
    XSync(display, False);
    XRRFreeCrtcInfo(crtc);
    return shown;
}

// Runs use on the CRTC whose picture starts at x, y, with the server's
// resources it was found in; false when there is none, else use's result.
template <typename Use>
bool withCrtcAt(int32_t x, int32_t y, Use use) {
    Display* display = server();
    if (display == nullptr) {
        return false;
    }
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources == nullptr) {
        return false;
    }
    const RRCrtc target = crtcAt(display, resources, x, y);
    // Fetched again because crtcAt frees each record it looks at. The record and the resources
    // live only until use returns, so use must copy what it wants to keep.
    XRRCrtcInfo* crtc = target == None ? nullptr : XRRGetCrtcInfo(display, resources, target);
    bool used = false;
    if (crtc != nullptr) {
        used = use(display, resources, target, *crtc);
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return used;
}

} // namespace

bool PlatformDesktopGetModeAt(int32_t x, int32_t y, PlatformDisplayMode& mode) {
    // Cleared first, so a failed query leaves an empty mode instead of the caller's earlier
    // values.
    mode = {};
    return withCrtcAt(
        x, y,
        [&](Display* display, XRRScreenResources* resources, RRCrtc, const XRRCrtcInfo& crtc) {
            mode = {static_cast<int32_t>(crtc.width), static_cast<int32_t>(crtc.height),
                    DefaultDepth(display, DefaultScreen(display)),
                    refreshOf(*resources, crtc.mode)};
            return true;
        });
}

bool PlatformDesktopShowModeAt(int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t refresh) {
    const bool shown = withCrtcAt(
        x, y,
        [&](Display* display, XRRScreenResources* resources, RRCrtc target,
            const XRRCrtcInfo& crtc) {
            const RRMode mode =
                outputModeOf(display, resources, crtc.outputs[0], width, height, refresh);
            return mode != None && showMode(display, resources, target, mode, width, height);
        });
    if (!shown) {
        // One text covers every reason for failure, from no connection to a refused mode, and
        // replaces any error text recorded on the way.
        PlatformErrorSet("The server shows no " + std::to_string(width) + "x" +
                         std::to_string(height) + " mode at " + std::to_string(x) + "," +
                         std::to_string(y) + ".");
    }
    return shown;
}

bool PlatformDesktopGetModes(std::vector<PlatformDisplayMode>& modes) {
    modes.clear();
    Display* display = server();
    if (display == nullptr) {
        return false;
    }
    int32_t depth = DefaultDepth(display, DefaultScreen(display));
    int eventBase = 0;
    int errorBase = 0;
    // Without RandR there are no CRTCs to ask, so the root window's size stands in as the single
    // mode, with refresh rate 0 for unknown.
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        return randrModes(display, depth, modes);
    }
    int32_t width = 0;
    int32_t height = 0;
    if (!rootSize(display, width, height)) {
        return false;
    }
    modes.push_back({width, height, depth, 0});
    return true;
}

bool PlatformDesktopGetScreenSize(int32_t& width, int32_t& height) {
    Display* display = server();
    return display != nullptr && rootSize(display, width, height);
}

bool PlatformDesktopGetPointer(int32_t& x, int32_t& y) {
    Display* display = server();
    if (display == nullptr) {
        return false;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // The query also fails when the pointer is on another X screen than this root window; x and y
    // then keep the caller's values.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &mask)) {
        return false;
    }
    x = rootX;
    y = rootY;
    return true;
}

// The handler belongs to the whole process, not to one connection, so it also receives protocol
// errors from SDL's connection. A lost connection goes to Xlib's separate I/O error handler, which
// this does not replace.
void PlatformDesktopKeepErrorsNonFatal() { XSetErrorHandler(keepProtocolError); }

void PlatformDesktopClose() {
    if (connection != nullptr) {
        XCloseDisplay(connection);
        // The null is what makes server() open a new connection next time, and it makes a second
        // close do nothing.
        connection = nullptr;
    }
}
