// Game controllers of the platform layer: the SDL joysticks present at
// start-up, opened once, with their ids, name and counts, polled as axes
// 0..65535, a hat in hundredths of a degree and 32 buttons. Depends on SDL2.
#pragma once

#include <cstdint>
#include <string>

// Axis positions run from 0 to this value; the centre is half of it.
constexpr uint32_t PlatformJoystickAxisMax = 65535;
// Hat direction of a centred hat.
constexpr uint32_t PlatformJoystickPovCentred = 65535;

struct platformJoystickInfo {
    std::string name; // SDL's name, else "<axes>-axis, <buttons>-button joystick"
    int32_t id = -1;  // the device index it had when opened
    uint16_t vendor = 0;
    uint16_t product = 0;
    int32_t axes = 0;    // at most 6: X, Y, Z, R, U, V
    int32_t buttons = 0; // at most 32
    bool hasHat = false;
};

// Centre of an axis: where an axis the device lacks rests.
constexpr uint32_t PlatformJoystickAxisCentre = PlatformJoystickAxisMax / 2;

struct platformJoystickState {
    // X, Y, Z, R, U, V; absent axes rest at the centre, as X and Y count as
    // present on every controller.
    uint32_t axes[6] = {PlatformJoystickAxisCentre, PlatformJoystickAxisCentre,
                        PlatformJoystickAxisCentre, PlatformJoystickAxisCentre,
                        PlatformJoystickAxisCentre, PlatformJoystickAxisCentre};
    uint32_t pov = PlatformJoystickPovCentred;
    uint32_t buttons = 0; // bit n - 1 set: button n is held
};

// Opens every joystick present (starting SDL's joystick subsystem when
// needed) and forgets any earlier list; returns how many it opened.
int32_t PlatformJoystickOpenAll();
// Closes every opened joystick and ends this layer's use of the subsystem.
void PlatformJoystickCloseAll();
int32_t PlatformJoystickCount();
// The opened joystick at position index; false past the list.
bool PlatformJoystickGetInfo(int32_t index, platformJoystickInfo& info);
// Current state of the joystick at position index; false when it is gone.
bool PlatformJoystickPoll(int32_t index, platformJoystickState& state);
