// Control sets and their actions with bindings: creation, lookup by name and
// id, activation and reset. Depends on zukInputState.h and platformClock.
#include <algorithm>

#include "framework/zukInputState.h"
#include "platform/platformClock.h"

using namespace zukInputInternal;

namespace {

// Removes every binding of the code from the action (later ones move up).
void RemoveBinding(action& item, int32_t code) {
    std::erase_if(item.bindings, [code](const pointerControl& b) { return b.code == code; });
}

} // namespace

// Returns the id of the new set, or 0 when the name is taken; the existing set is then left as it
// is.
int32_t InputControlSetCreate(const std::string& name, bool save) {
    if (InputControlSetExists(name)) return 0;
    controlSet set;
    set.id = unit.nextSetId++;
    set.name = name;
    set.save = save;
    // The pointer starts at the centre of the first area: 1920 by 1080 gives 960, 540. Without
    // areas it keeps its default place.
    if (!unit.areas.empty()) {
        int32_t width = 0;
        int32_t height = 0;
        set.pointer.display = unit.areas.front().display;
        InputPointerAreaGetSize(set.pointer.display, width, height);
        set.pointer.x = width / 2;
        set.pointer.y = height / 2;
    }
    // Gives InputPointerMove a starting time, so that the first movement is not measured from an
    // unset tick.
    set.pointer.tick = PlatformClockGetTicks();
    // One value for each fixed code 1 to 126, stored at code - 1. Controller codes start at 127
    // and lie outside this initial size.
    set.values.assign(126, 0);
    unit.sets.push_back(std::move(set));
    // The local set has been moved from, so the id is read from the stored one.
    return unit.sets.back().id;
}

bool InputControlSetExists(const std::string& name) { return InputControlSetFind(name) != -1; }

// Returns -1 when no set has the name, unlike InputControlSetCreate, which reports failure with 0.
int32_t InputControlSetFind(const std::string& name) {
    for (const controlSet& set : unit.sets) {
        if (SameName(set.name, name)) return set.id;
    }
    return -1;
}

// An unknown id changes nothing: the former set stays active.
void InputControlSetActivate(int32_t controlSetId) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return;
    if (unit.activeSet != controlSetId) {
        unit.warpDropsQueued = true;
        unit.warpWindow = nullptr;
        // A pointer that follows the mouse lost it while another set was
        // active (play holds the cursor at the centre): it starts again where
        // the cursor is, not where it was left.
        if (set->pointer.mapMouse) PointerToCursor(set->pointer);
    }
    unit.activeSet = controlSetId;
    // Stamped even when the set was already active. InputUpdate refreshes only the active set's
    // tick, so an old one would count the whole idle time as movement: after 10 seconds, a key
    // held at 100 percent would jump 8000 pixels.
    set->pointer.tick = PlatformClockGetTicks();
}

int32_t InputControlSetGetActive() { return unit.activeSet; }

int32_t InputControlSetGetMenu() { return unit.menuSet; }

// Drops queued events and control values, but keeps actions, bindings and the pointer. The value
// list becomes empty, not 126 zeros, so code indexing it directly must check its size first, as
// ReleaseRelativeControls does.
void InputControlSetReset(int32_t controlSetId) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return;
    set->actionEvents.clear();
    set->controlEvents.clear();
    set->values.clear();
}

int32_t InputControlSetGetActionCount(int32_t controlSetId) {
    controlSet* set = FindSet(controlSetId);
    return set == nullptr ? 0 : static_cast<int32_t>(set->actions.size());
}

int32_t InputControlSetGetAction(int32_t controlSetId, int32_t index) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr || index < 0 || static_cast<size_t>(index) >= set->actions.size()) return -1;
    return set->actions[static_cast<size_t>(index)].id;
}

// Reports a missing action as 0, whereas InputControlSetGetAction and
// InputControlSetFindActionByControl use -1.
int32_t InputControlSetFindAction(int32_t controlSetId, const std::string& name) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return 0;
    for (const action& item : set->actions) {
        if (SameName(item.name, name)) return item.id;
    }
    return 0;
}

// Action ids come from one counter shared by all sets, which is why the InputAction functions need
// no set id.
int32_t InputControlSetAddAction(int32_t controlSetId, const std::string& name) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr || InputControlSetFindAction(controlSetId, name) != 0) return 0;
    action item;
    item.id = unit.nextActionId++;
    item.name = name;
    set->actions.push_back(std::move(item));
    return set->actions.back().id;
}

int32_t InputControlSetFindActionByControl(int32_t controlSetId, int32_t code) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return -1;
    for (const action& item : set->actions) {
        for (const pointerControl& binding : item.bindings) {
            if (binding.code == code) return item.id;
        }
    }
    return -1;
}

void InputActionGetName(int32_t actionId, std::string& name) {
    action* item = FindAction(actionId);
    name = item == nullptr ? std::string() : item->name;
}

// A control belongs to at most one action of a set: binding it takes it from
// the action that held it.
void InputActionAddControl(int32_t actionId, int32_t code, uint8_t percent) {
    controlSet* set = nullptr;
    action* item = FindAction(actionId, &set);
    if (item == nullptr) return;
    int32_t holder = InputControlSetFindActionByControl(set->id, code);
    // Already bound here: the percent stays as it was, and InputActionSetControlPercent is the way
    // to change it.
    if (holder == actionId) return;
    // The holder is -1 when the control is free. Removing it changes only the other action's
    // bindings, so item stays valid for the line below.
    if (holder > 0) RemoveBinding(*FindAction(holder), code);
    item->bindings.push_back(pointerControl{code, percent});
}

void InputActionClearControls(int32_t actionId) {
    action* item = FindAction(actionId);
    if (item != nullptr) item->bindings.clear();
}

// Index counts from 0; a result of 0 means there is no such action or binding.
int32_t InputActionGetControl(int32_t actionId, int32_t index) {
    action* item = FindAction(actionId);
    if (item == nullptr || index < 0 || static_cast<size_t>(index) >= item->bindings.size())
        return 0;
    return item->bindings[static_cast<size_t>(index)].code;
}

uint8_t InputActionGetControlPercent(int32_t actionId, int32_t index) {
    action* item = FindAction(actionId);
    if (item == nullptr || index < 0 || static_cast<size_t>(index) >= item->bindings.size())
        return 0;
    return item->bindings[static_cast<size_t>(index)].percent;
}

// Finds the binding by control code, not by index. InputActionAddControl keeps a code at most once
// in an action, so stopping at the first match is enough.
void InputActionSetControlPercent(int32_t actionId, int32_t code, uint8_t percent) {
    action* item = FindAction(actionId);
    if (item == nullptr) return;
    for (pointerControl& binding : item->bindings) {
        if (binding.code != code) continue;
        binding.percent = percent > 100 ? 100 : percent;
        return;
    }
}

// The strongest control wins; values are not added up. With bindings at 30 and 100 the result is
// 100. The bindings' percents play no part here.
int32_t InputActionGetValue(int32_t actionId) {
    controlSet* set = nullptr;
    action* item = FindAction(actionId, &set);
    if (item == nullptr) return 0;
    int32_t best = 0;
    for (const pointerControl& binding : item->bindings) {
        best = std::max(best, InputControlGetValue(set->id, binding.code));
    }
    return best;
}
