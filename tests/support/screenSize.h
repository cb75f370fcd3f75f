// screenSize: the X server's screen made smaller for as long as the object
// lives, as another program does with a mode of RandR, and given back its
// size and mode at the end.
#pragma once

#include <cstdint>

class ScreenSizeChange {
  public:
    // Adds a mode of that size to the first output, shows it and fits the
    // screen to it; ok() tells whether the server took all of it.
    ScreenSizeChange(int32_t width, int32_t height);
    // Puts the first mode back, with the screen's old size.
    ~ScreenSizeChange();
    ScreenSizeChange(const ScreenSizeChange&) = delete;
    ScreenSizeChange& operator=(const ScreenSizeChange&) = delete;

    bool ok() const { return ok_; }

  private:
    // The server drops a mode made on a connection when it closes: this one
    // stays open while the mode is shown.
    void* display_ = nullptr;
    unsigned long mode_ = 0;
    unsigned long oldMode_ = 0;
    int32_t oldWidth_ = 0;
    int32_t oldHeight_ = 0;
    int32_t oldWidthMm_ = 0;
    int32_t oldHeightMm_ = 0;
    bool ok_ = false;
};
