// Builds SDL virtual joysticks for tests: each with its own axis, button and
// hat counts, ids and name, and sets their state as a device would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _SDL_Joystick;

struct virtualJoystickLayout {
    int32_t axes = 2;
    int32_t buttons = 4;
    int32_t hats = 0;
    uint16_t vendor = 0;
    uint16_t product = 0;
    std::string name = "Gamepad";
};

// Starts SDL's joystick subsystem for its lifetime; attach before the unit
// under test scans the joysticks.
class VirtualJoysticks {
  public:
    VirtualJoysticks();
    ~VirtualJoysticks();
    VirtualJoysticks(const VirtualJoysticks&) = delete;
    VirtualJoysticks& operator=(const VirtualJoysticks&) = delete;

    // Position of the new joystick among those attached here; -1 on failure.
    int32_t Attach(const virtualJoystickLayout& layout);
    // Unplugs it: later reads of it fail.
    void Detach(int32_t position);
    // Axis positions as SDL reads them, -32768..32767.
    void SetAxis(int32_t position, int32_t axis, int16_t value);
    void SetButton(int32_t position, int32_t button, bool pressed);
    // hat: SDL_HAT_* bits.
    void SetHat(int32_t position, int32_t hat, uint8_t value);

  private:
    std::vector<_SDL_Joystick*> joysticks_;
};
