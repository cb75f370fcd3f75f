// UntRender: the render window TrenderForm: the window one graphics display
// draws into, full screen or windowed on a chosen monitor. The launcher owns
// them. Depends on UntMain and the platform's windows and monitors.
#pragma once

#include "platform/platformWindow.h"

#include <cstdint>

class TmainForm;

class TrenderForm {
  public:
    // Creates the hidden window centred on the launcher; runs RenderFormCreate.
    explicit TrenderForm(TmainForm& owner);
    ~TrenderForm();
    TrenderForm(const TrenderForm&) = delete;
    TrenderForm& operator=(const TrenderForm&) = delete;

    PlatformWindowHandle Handle() const { return window; }
    // Shows the window and gives it the focus.
    void Show();
    int32_t Left() const { return left; }
    int32_t Top() const { return top; }
    static constexpr int32_t initialWidth = 512;
    static constexpr int32_t initialHeight = 408;

    void RenderFormCreate();
    void RenderFormActivate();
    bool RenderFormCloseQuery();
    void RenderFormSetDisplayId(int32_t id);
    void RenderFormSetMonitor(int32_t index);
    void RenderFormSetResolution(bool fullscreen, int32_t width, int32_t height);
    // The largest client area that the monitor's usable area holds with the
    // window manager's frame around it.
    void RenderFormRoom(int32_t& width, int32_t& height) const;
    void RenderFormSetFullscreen();
    void RenderFormSetWindowed();

    int32_t monitor = 0;
    int32_t display = -1;
    int32_t windowedWidth = 0;
    int32_t windowedHeight = 0;

  private:
    void MoveTo(int32_t x, int32_t y);

    TmainForm& owner;
    PlatformWindowHandle window = nullptr;
    // The client area's top-left corner on the desktop, as last placed.
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = initialWidth;
    int32_t height = initialHeight;
    // Placed in its windowed form at that size (not yet, or full screen: false).
    bool windowed = false;
};
