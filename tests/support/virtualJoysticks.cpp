// SDL virtual joysticks as test controllers.
#include "tests/support/virtualJoysticks.h"

#include <SDL2/SDL.h>

// Plugs virtual controllers into SDL and drives their state through the opened handles. A position
// returned by Attach indexes joysticks_ and stays valid for the object's life, because Detach
// empties the slot instead of erasing it.
VirtualJoysticks::VirtualJoysticks() { SDL_InitSubSystem(SDL_INIT_JOYSTICK); }

VirtualJoysticks::~VirtualJoysticks() {
    // Handles are closed before the subsystem quits. Testing i-- > 0 lets the unsigned index reach
    // 0 without wrapping.
    for (size_t i = joysticks_.size(); i-- > 0;) Detach(static_cast<int32_t>(i));
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int32_t VirtualJoysticks::Attach(const virtualJoystickLayout& layout) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(layout.axes);
    desc.nbuttons = static_cast<Uint16>(layout.buttons);
    desc.nhats = static_cast<Uint16>(layout.hats);
    desc.vendor_id = layout.vendor;
    desc.product_id = layout.product;
    desc.name = layout.name.c_str();
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    // SDL's device index shifts as joysticks come and go, so the opened handle is kept and the
    // caller gets the slot's position.
    joysticks_.push_back(SDL_JoystickOpen(index));
    return static_cast<int32_t>(joysticks_.size() - 1);
}

void VirtualJoysticks::Detach(int32_t position) {
    SDL_Joystick*& joystick = joysticks_[static_cast<size_t>(position)];
    // An emptied slot makes a second Detach do nothing, which the destructor relies on.
    if (joystick == nullptr) return;
    // The instance ID has to be read before the handle is closed; it then finds the current device
    // index to detach.
    SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
}

void VirtualJoysticks::SetAxis(int32_t position, int32_t axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(joysticks_[static_cast<size_t>(position)], axis, value);
}

void VirtualJoysticks::SetButton(int32_t position, int32_t button, bool pressed) {
    SDL_JoystickSetVirtualButton(joysticks_[static_cast<size_t>(position)], button,
                                 pressed ? 1 : 0);
}

void VirtualJoysticks::SetHat(int32_t position, int32_t hat, uint8_t value) {
    SDL_JoystickSetVirtualHat(joysticks_[static_cast<size_t>(position)], hat, value);
}
