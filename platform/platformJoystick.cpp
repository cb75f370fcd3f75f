// SDL joysticks: opened once at start-up, read as axes 0..65535, one hat in
// hundredths of a degree and a mask of the first 32 buttons. Depends on SDL2.
#include "platform/platformJoystick.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace {

// Matches the six slots of platformJoystickState::axes, which PlatformJoystickPoll indexes up to
// this bound.
constexpr int32_t maxAxes = 6;
// One bit per button in the 32-bit mask; a higher button number would shift past its width.
constexpr int32_t maxButtons = 32;

// The list owns each device handle: it stays open until PlatformJoystickCloseAll closes it.
struct opened {
    SDL_Joystick* device;
    platformJoystickInfo info;
};

std::vector<opened> joysticks;
// True while this layer holds its own start of SDL's counted joystick subsystem, so each start is
// matched by one quit.
bool subsystemStarted = false;

// SDL's hat bits as the direction a point-of-view hat reports.
uint32_t HatDirection(Uint8 hat) {
    // Clockwise from up, 4500 per eighth of a turn: right-down is 3 * 4500 = 13500. Centred and
    // contradictory bits, such as left with right, take the default.
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return PlatformJoystickPovCentred;
    }
}

platformJoystickInfo Describe(SDL_Joystick* device, int32_t index) {
    platformJoystickInfo info;
    info.id = index;
    info.vendor = SDL_JoystickGetVendor(device);
    info.product = SDL_JoystickGetProduct(device);
    // SDL reports an error as a negative count, which becomes 0 here, so the polling loops simply
    // do nothing.
    info.axes = std::clamp(SDL_JoystickNumAxes(device), 0, maxAxes);
    info.buttons = std::clamp(SDL_JoystickNumButtons(device), 0, maxButtons);
    info.hasHat = SDL_JoystickNumHats(device) > 0;
    const char* name = SDL_JoystickName(device);
    info.name = name != nullptr && name[0] != '\0'
                    ? std::string(name)
                    : std::to_string(info.axes) + "-axis, " + std::to_string(info.buttons) +
                          "-button joystick";
    return info;
}

} // namespace

int32_t PlatformJoystickOpenAll() {
    PlatformJoystickCloseAll();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    subsystemStarted = true;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        SDL_Joystick* device = SDL_JoystickOpen(i);
        if (device == nullptr) continue; // a device that fails is skipped
        // The id keeps SDL's device index while callers use the list position: if device 0 fails
        // to open, device 1 sits at position 0 with id 1.
        joysticks.push_back(opened{device, Describe(device, i)});
    }
    return static_cast<int32_t>(joysticks.size());
}

void PlatformJoystickCloseAll() {
    // Devices are closed before the subsystem that serves them is ended.
    for (opened& item : joysticks) SDL_JoystickClose(item.device);
    joysticks.clear();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    subsystemStarted = false;
}

int32_t PlatformJoystickCount() { return static_cast<int32_t>(joysticks.size()); }

bool PlatformJoystickGetInfo(int32_t index, platformJoystickInfo& info) {
    if (index < 0 || index >= PlatformJoystickCount()) return false;
    info = joysticks[static_cast<size_t>(index)].info;
    return true;
}

bool PlatformJoystickPoll(int32_t index, platformJoystickState& state) {
    // Reset first, so a failed poll leaves centred axes, a centred hat and no buttons instead of
    // the previous readings.
    state = platformJoystickState();
    if (index < 0 || index >= PlatformJoystickCount()) return false;
    const opened& item = joysticks[static_cast<size_t>(index)];
    // Refreshes SDL's readings here, so a poll does not depend on the event pump having run.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(item.device)) return false;
    for (int32_t a = 0; a < item.info.axes; ++a) {
        // Shifts SDL's signed range to start at zero: -32768 becomes 0, 0 becomes 32768 and 32767
        // becomes 65535.
        state.axes[a] = static_cast<uint32_t>(SDL_JoystickGetAxis(item.device, a) + 32768);
    }
    if (item.info.hasHat) state.pov = HatDirection(SDL_JoystickGetHat(item.device, 0));
    for (int32_t b = 0; b < item.info.buttons; ++b) {
        if (SDL_JoystickGetButton(item.device, b) != 0) state.buttons |= 1u << b;
    }
    return true;
}
