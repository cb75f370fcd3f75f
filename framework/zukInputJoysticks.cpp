// Game controllers: the list made once at unit start, their controls, and
// the per-frame update that polls them, releases relative controls and moves
// pointers for held keys. Depends on zukInputState.h, platformJoystick and
// platformClock.
#include <algorithm>

#include "framework/zukInputState.h"
#include "platform/platformClock.h"
#include "platform/platformJoystick.h"

using namespace zukInputInternal;

namespace {

constexpr int32_t controlsPerController = 45;
constexpr int32_t lastButton = 32;
constexpr int32_t controlHat = 33;
constexpr uint32_t hatLimit = 35900; // hundredths of a degree; above: centred

// One axis: the control above its centre and the one below it.
struct axisControls {
    int32_t above;
    int32_t below;
};
// X, Y, Z, R, U, V.
constexpr axisControls axisRows[6] = {{41, 40}, {42, 43}, {44, 45}, {34, 35}, {36, 37}, {38, 39}};

bool HasAxis(const joystickCaps& caps, size_t axis) {
    const bool present[6] = {true, true, caps.hasZ, caps.hasR, caps.hasU, caps.hasV};
    return present[axis];
}

// p percent of the half range: 0 within the dead zone of 20, then rising
// linearly to 100 at the end of the range.
int32_t DeadZoned(int64_t p) {
    p = std::clamp<int64_t>(p, 20, 100);
    return static_cast<int32_t>((p - 20) * 100 / 80);
}

void SetIfChanged(int32_t code, int32_t value) {
    if (value > 0 || InputControlGetValue(unit.activeSet, code) > 0) {
        InputControlSetValue(unit.activeSet, code, value);
    }
}

// A half whose range is 0 reads 0.
void UpdateAxes(int32_t j, const joystickCaps& caps, const platformJoystickState& state) {
    for (size_t a = 0; a < 6; ++a) {
        if (!HasAxis(caps, a)) continue;
        int64_t low = caps.axisMin[a];
        int64_t high = caps.axisMax[a];
        int64_t pos = state.axes[a];
        int64_t centre = low + (high - low) / 2;
        int32_t above = 0;
        if (pos > centre && high - centre > 0)
            above = DeadZoned((pos - centre) * 100 / (high - centre));
        SetIfChanged(InputJoystickControl(j, axisRows[a].above), above);
        int32_t below = 0;
        if (pos < centre && centre - low > 0) {
            below = DeadZoned(100 - (pos - low) * 100 / (centre - low));
        }
        SetIfChanged(InputJoystickControl(j, axisRows[a].below), below);
    }
}

// A centred hat records nothing, so the hat keeps its last value.
void UpdateHat(int32_t j, const joystickCaps& caps, const platformJoystickState& state) {
    if (!caps.hasPov || state.pov > hatLimit) return;
    InputControlSetValue(unit.activeSet, InputJoystickControl(j, controlHat),
                         static_cast<int32_t>(state.pov / 359));
}

void UpdateButtons(int32_t j, const joystickCaps& caps, const platformJoystickState& state) {
    for (int32_t n = 1; n <= std::min(caps.numButtons, lastButton); ++n) {
        int32_t code = InputJoystickControl(j, n);
        int32_t value = InputControlGetValue(unit.activeSet, code);
        bool pressed = (state.buttons >> (n - 1)) & 1u;
        if (pressed && value == 0) InputControlSetValue(unit.activeSet, code, 100);
        if (!pressed && value > 0) InputControlSetValue(unit.activeSet, code, 0);
    }
}

// A movement or wheel value that did not change since the last frame is
// released (queued as a change to 0).
void ReleaseRelativeControls(controlSet& set) {
    for (int32_t c = 119; c <= 126; ++c) {
        int32_t& previous = set.previousRelative[c - 119];
        int32_t value = InputControlGetValue(set.id, c);
        if (value == previous && value > 0) {
            InputControlSetValue(set.id, c, 0);
            set.values[static_cast<size_t>(c - 1)] = 0;
        }
        if (set.values.size() >= static_cast<size_t>(c))
            previous = set.values[static_cast<size_t>(c - 1)];
    }
}

void MovePointerForHeldKeys(controlSet& set) {
    for (const std::vector<pointerControl>& list : set.pointer.directions) {
        for (const pointerControl& binding : list) {
            if (binding.code <= 113 && InputControlGetValue(set.id, binding.code) > 0) {
                InputPointerMove(set.id, binding.code, 100);
            }
        }
    }
}

} // namespace

void InputJoysticksEnumerate() {
    unit.joysticks.clear();
    int32_t count = PlatformJoystickOpenAll();
    for (int32_t i = 0; i < count; ++i) {
        platformJoystickInfo info;
        if (!PlatformJoystickGetInfo(i, info)) break;
        joystick item;
        item.name = info.name;
        item.id = info.id;
        item.caps.mid = info.vendor;
        item.caps.pid = info.product;
        std::fill(std::begin(item.caps.axisMax), std::end(item.caps.axisMax),
                  PlatformJoystickAxisMax);
        item.caps.numAxes = info.axes;
        item.caps.numButtons = info.buttons;
        item.caps.hasZ = info.axes >= 3;
        item.caps.hasR = info.axes >= 4;
        item.caps.hasU = info.axes >= 5;
        item.caps.hasV = info.axes >= 6;
        item.caps.hasPov = info.hasHat;
        unit.joysticks.push_back(item);
    }
}

int32_t InputJoystickCount() { return static_cast<int32_t>(unit.joysticks.size()); }

int32_t InputJoystickControl(int32_t joystickIndex, int32_t n) {
    if (joystickIndex < 0 || joystickIndex >= InputJoystickCount() || n < 1 ||
        n > controlsPerController) {
        return -1;
    }
    const joystickCaps& caps = unit.joysticks[static_cast<size_t>(joystickIndex)].caps;
    bool present = n <= lastButton ? n <= caps.numButtons : true;
    if (n == controlHat) present = caps.hasPov;
    if (n == 34 || n == 35) present = caps.hasR;
    if (n == 36 || n == 37) present = caps.hasU;
    if (n == 38 || n == 39) present = caps.hasV;
    if (n == 44 || n == 45) present = caps.hasZ;
    return present ? 126 + controlsPerController * joystickIndex + n : -1;
}

int32_t InputJoystickFindByIds(int32_t mid, int32_t pid, int32_t start) {
    if (start < 0) return -1;
    for (int32_t p = start; p < InputJoystickCount(); ++p) {
        const joystickCaps& caps = unit.joysticks[static_cast<size_t>(p)].caps;
        if (caps.mid == static_cast<uint16_t>(mid) && caps.pid == static_cast<uint16_t>(pid))
            return p;
    }
    return -1;
}

void InputUpdate() {
    controlSet* set = FindSet(unit.activeSet);
    if (set == nullptr) return;
    for (int32_t j = 0; j < InputJoystickCount(); ++j) {
        platformJoystickState state;
        // Positions in the list are the layer's positions: both are made once.
        if (!PlatformJoystickPoll(j, state)) continue;
        const joystickCaps& caps = unit.joysticks[static_cast<size_t>(j)].caps;
        UpdateAxes(j, caps, state);
        UpdateHat(j, caps, state);
        UpdateButtons(j, caps, state);
    }
    ReleaseRelativeControls(*set);
    MovePointerForHeldKeys(*set);
    set->pointer.tick = PlatformClockGetTicks();
}
