// screenModes: modes made and added to the first output through Xrandr, and
// taken off and destroyed at the end. Depends on X11 and Xrandr.
#include "tests/support/screenModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

unsigned long ScreenModeMake(void* display, int32_t width, int32_t height,
                             const std::string& name) {
    Display* server = static_cast<Display*>(display);
    std::string named = name;
    XRRModeInfo info{};
    info.width = static_cast<unsigned>(width);
    info.height = static_cast<unsigned>(height);
    info.hTotal = info.width;
    info.vTotal = info.height;
    info.dotClock = 60ul * info.hTotal * info.vTotal;
    info.name = named.data();
    info.nameLength = static_cast<unsigned>(named.size());
    return XRRCreateMode(server, DefaultRootWindow(server), &info);
}

ScreenModes::ScreenModes(const std::vector<std::pair<int32_t, int32_t>>& sizes) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    display_ = display;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr) {
        return;
    }
    ok_ = resources->noutput > 0;
    for (const auto& [width, height] : sizes) {
        if (!ok_) {
            break;
        }
        const RRMode mode =
            ScreenModeMake(display, width, height,
                           std::to_string(width) + "x" + std::to_string(height) + "_listed");
        ok_ = mode != 0;
        if (ok_) {
            XRRAddOutputMode(display, resources->outputs[0], mode);
            modes_.push_back(mode);
        }
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
}

ScreenModes::~ScreenModes() {
    Display* display = static_cast<Display*>(display_);
    if (display == nullptr) {
        return;
    }
    // A mode still shown (a test that failed half way) stays: its refusal
    // must not end the test program.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (XRRScreenResources* resources =
            XRRGetScreenResources(display, DefaultRootWindow(display))) {
        for (unsigned long mode : modes_) {
            if (resources->noutput > 0) {
                XRRDeleteOutputMode(display, resources->outputs[0], mode);
            }
            XRRDestroyMode(display, mode);
        }
        XRRFreeScreenResources(resources);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
