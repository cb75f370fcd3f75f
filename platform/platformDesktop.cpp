// platformDesktop: the desktop's current modes from Xlib and XRandR.
// Depends on X11 and Xrandr.
#include "platform/platformDesktop.h"

#include "platform/platformError.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace {

int keepProtocolError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    PlatformErrorSet(std::string("X error: ") + text);
    return 0;
}

Display* connection = nullptr;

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

} // namespace

bool PlatformDesktopGetModes(std::vector<PlatformDisplayMode>& modes) {
    modes.clear();
    Display* display = server();
    if (display == nullptr) {
        return false;
    }
    int32_t depth = DefaultDepth(display, DefaultScreen(display));
    int eventBase = 0;
    int errorBase = 0;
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
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &mask)) {
        return false;
    }
    x = rootX;
    y = rootY;
    return true;
}

void PlatformDesktopKeepErrorsNonFatal() { XSetErrorHandler(keepProtocolError); }

void PlatformDesktopClose() {
    if (connection != nullptr) {
        XCloseDisplay(connection);
        connection = nullptr;
    }
}
