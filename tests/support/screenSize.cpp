// screenSize: a mode made, added to the first output and set on its CRTC
// through Xrandr, and undone in the reverse order. Depends on X11 and Xrandr.
#include "tests/support/screenSize.h"

#include "tests/support/screenModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace {

// Switches the first CRTC to a freshly made mode in the constructor and back in the destructor,
// both through showMode and over the one connection held in display_. The members record how far
// the constructor came: mode_ is set once a mode was made and ok_ once it is shown, and the
// destructor undoes just those steps. The order of CRTC and screen changes differs between the two
// because the screen must contain the active CRTC at every moment.
Display* server(void* display) { return static_cast<Display*>(display); }

// Shows the mode on the first CRTC with the first output.
bool showMode(Display* display, RRMode mode) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr) {
        return false;
    }
    // The counts are checked before the first entries are used. The CRTC is placed at (0, 0) and
    // drives exactly one output.
    const bool shown = resources->ncrtc > 0 && resources->noutput > 0 &&
                       XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0, 0,
                                        mode, RR_Rotate_0, resources->outputs, 1) == Success;
    XRRFreeScreenResources(resources);
    return shown;
}

} // namespace

ScreenSizeChange::ScreenSizeChange(int32_t width, int32_t height) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    // Stored before the early return below, so that the destructor closes the connection even when
    // there is no CRTC or output.
    display_ = display;
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    oldWidth_ = DisplayWidth(display, screen);
    oldHeight_ = DisplayHeight(display, screen);
    oldWidthMm_ = DisplayWidthMM(display, screen);
    oldHeightMm_ = DisplayHeightMM(display, screen);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr || resources->ncrtc == 0 || resources->noutput == 0) {
        if (resources != nullptr) {
            XRRFreeScreenResources(resources);
        }
        return;
    }
    if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[0])) {
        // Stays 0 when the CRTC cannot be queried or shows nothing. The new mode is then not
        // shown, as there would be no mode to go back to.
        oldMode_ = crtc->mode;
        XRRFreeCrtcInfo(crtc);
    }
    mode_ = ScreenModeMake(display, width, height,
                           std::to_string(width) + "x" + std::to_string(height) + "_test");
    // An output accepts only modes on its own list, so this has to come before showMode.
    XRRAddOutputMode(display, resources->outputs[0], mode_);
    XRRFreeScreenResources(resources);
    // Smaller: the CRTC first, then the screen around it.
    ok_ = oldMode_ != 0 && mode_ != 0 && showMode(display, mode_);
    if (ok_) {
        // The millimetres shrink with the pixels to keep the density. Multiplying first preserves
        // precision in integers: 270 mm at 1024 pixels becomes 270 * 800 / 1024 = 210 mm at 800.
        XRRSetScreenSize(display, root, width, height, oldWidthMm_ * width / oldWidth_,
                         oldHeightMm_ * height / oldHeight_);
    }
    XSync(display, False);
}

ScreenSizeChange::~ScreenSizeChange() {
    Display* display = server(display_);
    if (display == nullptr) {
        return;
    }
    const Window root = DefaultRootWindow(display);
    // Larger: the screen first, then the CRTC in it.
    if (ok_) {
        XRRSetScreenSize(display, root, oldWidth_, oldHeight_, oldWidthMm_, oldHeightMm_);
        showMode(display, oldMode_);
    }
    // Tested apart from ok_, since a mode that was made but never shown must go too. It is taken
    // off the output first because the server refuses to destroy a mode still in use.
    if (mode_ != 0) {
        if (XRRScreenResources* resources = XRRGetScreenResources(display, root)) {
            if (resources->noutput > 0) {
                XRRDeleteOutputMode(display, resources->outputs[0], mode_);
            }
            XRRFreeScreenResources(resources);
        }
        XRRDestroyMode(display, mode_);
    }
    XSync(display, False);
    XCloseDisplay(display);
}
