// screenModes: modes made and added to the first output through Xrandr, and
// taken off and destroyed at the end. Depends on X11 and Xrandr.
#include "tests/support/screenModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

// Creates display modes, lists them on the first output and can switch that output to a listed
// one. Creating a mode and adding it to an output are separate requests: the constructor makes
// both for each size, and the destructor undoes them in reverse. Showing a mode opens a connection
// of its own, so it also works for modes that another connection added. Xlib queues requests,
// hence the syncs where their effect or their errors must have arrived.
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

namespace {

// The output lists only mode ids, and the sizes stand in the screen's table, so the two are
// matched by id. The first fit in the output's order wins; None means no fit.
RRMode modeOfSize(const XRRScreenResources& resources, const XRROutputInfo& output, int32_t width,
                  int32_t height) {
    for (int i = 0; i < output.nmode; i++) {
        for (int j = 0; j < resources.nmode; j++) {
            const XRRModeInfo& mode = resources.modes[j];
            if (mode.id == output.modes[i] && int32_t(mode.width) == width &&
                int32_t(mode.height) == height) {
                return mode.id;
            }
        }
    }
    return None;
}

// Off, the screen resized, on again: the screen must hold the CRTC at every step.
bool showOn(Display* display, XRRScreenResources* resources, RRMode mode, int32_t width,
            int32_t height) {
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    RROutput output = resources->outputs[0];
    XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
    // An output that is switched off has no CRTC, and then there is nothing to reconfigure.
    const RRCrtc crtc = info == nullptr ? None : info->crtc;
    if (info != nullptr) {
        XRRFreeOutputInfo(info);
    }
    if (crtc == None) {
        return false;
    }
    // The grab holds back other clients' requests, so none can act between the steps while the
    // output is off.
    XGrabServer(display);
    // No mode and no outputs switch the CRTC off.
    bool shown = XRRSetCrtcConfig(display, resources, crtc, CurrentTime, 0, 0, None, RR_Rotate_0,
                                  nullptr, 0) == Success;
    if (shown) {
        // The size in millimetres grows with the pixels, which keeps the density: 300 mm at 1000
        // pixels becomes 600 mm at 2000. Multiplying before dividing keeps the integer result from
        // collapsing to 0.
        XRRSetScreenSize(display, root, width, height,
                         DisplayWidthMM(display, screen) * width / DisplayWidth(display, screen),
                         DisplayHeightMM(display, screen) * height /
                             DisplayHeight(display, screen));
        shown = XRRSetCrtcConfig(display, resources, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0,
                                 &output, 1) == Success;
    }
    XUngrabServer(display);
    // Waits until the server has handled everything, including the release of the grab.
    XSync(display, False);
    return shown;
}

} // namespace

bool ScreenModeShow(int32_t width, int32_t height) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool shown = false;
    if (XRRScreenResources* resources =
            XRRGetScreenResources(display, DefaultRootWindow(display))) {
        XRROutputInfo* output = resources->noutput > 0
                                    ? XRRGetOutputInfo(display, resources, resources->outputs[0])
                                    : nullptr;
        const RRMode mode =
            output == nullptr ? None : modeOfSize(*resources, *output, width, height);
        if (output != nullptr) {
            XRRFreeOutputInfo(output);
        }
        // The mode id is a plain number, so it stays usable after the output's information is
        // freed.
        shown = mode != None && showOn(display, resources, mode, width, height);
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return shown;
}

// Stops at the first size that fails. The modes added before it stay recorded, so the destructor
// removes them even when ok() is false.
ScreenModes::ScreenModes(const std::vector<std::pair<int32_t, int32_t>>& sizes) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    // Stored before anything can fail, so the destructor closes the connection on every later
    // path.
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
    // Once the constructor returns, the server has processed the added modes and other connections
    // can find them.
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
                // A mode has to leave the output first, because the server refuses to destroy one
                // that an output still lists.
                XRRDeleteOutputMode(display, resources->outputs[0], mode);
            }
            XRRDestroyMode(display, mode);
        }
        XRRFreeScreenResources(resources);
    }
    // Errors arrive asynchronously, so they are collected here while the ignoring handler is still
    // in place; restoring the previous one earlier would let a late refusal reach it.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
