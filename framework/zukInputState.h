// The input unit's own tables, shared by its source files only, and the
// lookups by id that every part of the unit uses. Depends on zukInput.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/zukInput.h"

namespace zukInputInternal {

struct inputUnitState {
    int32_t initCount = 0;
    std::vector<controlSet> sets; // in creation order
    int32_t nextSetId = 1;
    int32_t nextActionId = 1;
    int32_t activeSet = -1;
    int32_t menuSet = -1;
    std::vector<joystick> joysticks; // made once at unit start
    std::vector<pointerArea> areas;  // side by side in this order
    int32_t lastMouseX = -1;
    int32_t lastMouseY = -1;
    // A centring warp whose own motion has not come back yet, and its target.
    // Motion queued before the first warp after a change of the active set
    // was made for another screen (or window) and is dropped.
    // While the cursor is held at a window's centre, only that window's
    // motion is the player's hand: other windows report the same cursor in
    // their own coordinates.
    bool warpPending = false;
    bool warpDropsQueued = true;
    void* warpWindow = nullptr;
    int32_t warpX = 0;
    int32_t warpY = 0;
    // InputMouseSuspend / InputMouseResync: motion that is no movement.
    bool mouseSuspended = false;
    bool mouseResync = false;
};

extern inputUnitState unit;

// Highest control code with a value: the fixed codes and 45 per controller.
int32_t LastControlCode();
// value limited to the int32 range.
int32_t Saturate(int64_t value);
// Names compare without case: both sides upper-cased (ASCII), then exactly.
bool SameName(const std::string& a, const std::string& b);

// Empties every table and resets the counters (unit start and end).
void StateReset();
controlSet* FindSet(int32_t controlSetId);
// The action with the id in any set; set receives the set holding it.
action* FindAction(int32_t actionId, controlSet** set = nullptr);
// What the event pump hands the unit: keys go to the keyboard hook, the
// rest to InputMouseMessage.
void ReceiveMessage(const platformInputMessage& message);
// Position of the display's pointer area, -1 when it has none.
int32_t AreaIndex(int32_t displayId);
// Puts the pointer where the cursor is on the desktop.
void PointerToCursor(pointerInfo& pointer);

} // namespace zukInputInternal
