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
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned rootDepth = 0;
    if (XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                     &rootDepth) == 0) {
        return false;
    }
    modes.push_back({static_cast<int32_t>(width), static_cast<int32_t>(height), depth, 0});
    return true;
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
