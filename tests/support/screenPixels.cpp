// screenPixels: XGetImage of one pixel of the root window; xdotool's search.
#include "tests/support/screenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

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
