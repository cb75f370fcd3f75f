// screenModes: modes added to the X server's first output through RandR for
// as long as the object lives, as a monitor of several modes lists them; the
// screen keeps the size it has.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Makes a mode of that size on the server (an X display), 60 frames a second
// without blanking, under the name; 0 when the server refuses it.
unsigned long ScreenModeMake(void* display, int32_t width, int32_t height, const std::string& name);

// Shows the first output's mode of that size on its CRTC, the screen fitted
// to it, as another program does (xrandr --output ... --mode ...); false when
// the output has no such mode or the server refuses it.
bool ScreenModeShow(int32_t width, int32_t height);

class ScreenModes {
  public:
    // Adds a mode of each width and height; ok() tells whether the server
    // took them all.
    explicit ScreenModes(const std::vector<std::pair<int32_t, int32_t>>& sizes);
    // Takes them off the output again.
    ~ScreenModes();
    ScreenModes(const ScreenModes&) = delete;
    ScreenModes& operator=(const ScreenModes&) = delete;

    bool ok() const { return ok_; }

  private:
    void* display_ = nullptr;
    std::vector<unsigned long> modes_;
    bool ok_ = false;
};
