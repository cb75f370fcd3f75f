// screenPixels: XGetImage of the root window; xdotool's
// search; ImageMagick's import for whole screens.
#include "tests/support/screenPixels.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

// Reads what the X server shows, for tests of whole programs. The functions that talk to Xlib each
// open their own display connection and close it before returning, so no connection outlives a
// call; finding windows by name and saving the screen are left to external commands. shownWindow
// joins the two ways, taking ids from shownWindows and measuring them with windowRect, while
// windowFrame and windowManagerAnnounced interpret what propertyItems fetches. Functions that swap
// in an error handler put the previous one back, because Xlib keeps a single handler for the whole
// process.
bool screenPixel(int32_t x, int32_t y, uint32_t& colour) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
        colour = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

std::vector<unsigned long> shownWindows(const std::string& name) {
    std::vector<unsigned long> windows;
    // xdotool treats the name as a regular expression and prints one decimal id per line, which
    // the loop below reads until the output ends.
    std::string command = "xdotool search --onlyvisible --name '" + name + "' 2>/dev/null";
    if (FILE* out = popen(command.c_str(), "r")) {
        unsigned long id = 0;
        while (std::fscanf(out, "%lu", &id) == 1) {
            windows.push_back(id);
        }
        pclose(out);
    }
    return windows;
}

bool messageBoxShown(const std::string& caption, unsigned long& window, screenRect& rect) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // A window can vanish between the tree query and the questions about it; ignoring the protocol
    // error turns that into a failed call, and the window is passed over.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    // Only direct children of the root are looked at, so a window that a window manager has put
    // inside a frame is not found here. The first match ends the search.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned k = 0; k < count && !found; ++k) {
            XTextProperty name{};
            XClassHint hint{};
            XWindowAttributes attributes{};
            const bool named = XGetWMName(display, children[k], &name) != 0;
            // The raw property bytes are compared over their stated length, without any conversion
            // of encoding.
            const bool titled = named && std::string(reinterpret_cast<const char*>(name.value),
                                                     name.nitems) == caption;
            if (named) {
                XFree(name.value);
            }
            // A nonzero result of XGetClassHint means the window has a class, which rules it out.
            // IsViewable demands that the window is mapped, so a box that exists but is hidden
            // does not count.
            if (!titled || XGetClassHint(display, children[k], &hint) != 0 ||
                XGetWindowAttributes(display, children[k], &attributes) == 0 ||
                attributes.map_state != IsViewable) {
                continue;
            }
            window = children[k];
            rect = {attributes.x, attributes.y, attributes.width, attributes.height};
            found = true;
        }
        XFree(children);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

bool screenRegion(const screenRect& rect, std::vector<uint32_t>& colours) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The server refuses a rectangle that reaches past the screen; with the error ignored, the
    // image is then null and the result false.
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.left, rect.top,
                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        // Cleared only once the image is there, so a failed call leaves the caller's colours as
        // they were.
        colours.clear();
        for (int32_t y = 0; y < rect.height; y++) {
            for (int32_t x = 0; x < rect.width; x++) {
                // The pixel at (x, y) of the rectangle lands at index y * width + x: with a width
                // of 4, (1, 2) is entry 9. The mask drops whatever the server keeps above the 24
                // colour bits.
                colours.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
            }
        }
        XDestroyImage(image);
    }
    // Waits until the server has answered everything, so that a late error still meets the
    // ignoring handler and not the restored one.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return image != nullptr;
}

bool windowRect(unsigned long window, screenRect& rect) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XWindowAttributes attributes{};
    Window child = 0;
    int left = 0;
    int top = 0;
    // A bad id raises a protocol error; the default handler would end the test.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The position in the attributes is relative to the parent, which may be a manager's frame, so
    // the window's own (0, 0) is translated to the root instead.
    const bool found = XGetWindowAttributes(display, window, &attributes) != 0 &&
                       XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0,
                                             &left, &top, &child) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    if (found) {
        rect = {left, top, attributes.width, attributes.height};
    }
    return found;
}

namespace {

// The 32-bit items (as Xlib hands them: longs) of a window's property of
// that type; empty when it has none or the window is gone.
std::vector<long> propertyItems(unsigned long window, const char* name, Atom wanted) {
    std::vector<long> items;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return items;
    }
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // True asks only for an atom that already exists. When no client has ever used the name the
    // answer is None, and no window can have the property.
    const Atom property = XInternAtom(display, name, True);
    // Window 0 stands for the root window, which windowManagerAnnounced relies on.
    if (window == 0) {
        window = DefaultRootWindow(display);
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // At most 16 items are fetched. The call also succeeds when the property is absent or of
    // another type, so type and format must be checked before the data is read as longs.
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 16, False, wanted, &type, &format, &count,
                           &left, &data) == Success &&
        type == wanted && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return items;
}

} // namespace

bool windowFrame(unsigned long window, frameSides& frame) {
    // Left, right, top, bottom.
    const std::vector<long> sides = propertyItems(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (sides.size() != 4) {
        return false;
    }
    // The property lists left, right, top, bottom, but frameSides holds left, top, right, bottom,
    // so the middle two change places: 1, 2, 20, 3 gives left 1, top 20, right 2, bottom 3.
    frame = {int32_t(sides[0]), int32_t(sides[2]), int32_t(sides[1]), int32_t(sides[3])};
    return true;
}

bool windowManagerAnnounced() {
    return propertyItems(0, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
}

unsigned long shownWindow(const std::string& name, int32_t width, int32_t height) {
    unsigned long match = 0;
    int32_t matches = 0;
    for (unsigned long window : shownWindows(name)) {
        screenRect rect;
        // A window that closed after the search makes windowRect fail and is not counted, so it
        // cannot make the match ambiguous.
        if (windowRect(window, rect) && rect.width == width && rect.height == height) {
            match = window;
            matches++;
        }
    }
    return matches == 1 ? match : 0;
}

bool saveScreen(const std::string& path) {
    // The time limit keeps a hanging import from blocking the test; running into it gives a
    // nonzero status and so false.
    return std::system(("timeout 20 import -window root '" + path + "'").c_str()) == 0;
}
