// Saving and loading a control set's bindings in its settings.ini section
// "Input Control Set " + name, with the ids of the controllers they name.
// Depends on zukInputState.h, zukIni and zukUtilities.
#include <algorithm>
#include <charconv>
#include <limits>

#include "framework/zukIni.h"
#include "framework/zukInputState.h"
#include "framework/zukUtilities.h"

using namespace zukInputInternal;

namespace {

// Counts read back are capped so a damaged file cannot make the load run
// or allocate for ever.
constexpr int32_t maxControllers = 64;
constexpr int32_t maxActions = 1000;
constexpr int32_t maxBindings = 1000;
// A second limit on top of the caps above. At its starting value it has no effect;
// InputControlSetLoadCountLimitSet can lower it.
int32_t countLimit = std::numeric_limits<int32_t>::max();

std::string SectionName(const controlSet& set) { return "Input Control Set " + set.name; }

// A missing key or a negative number reads as 0. With a cap of 1000 and a limit of 10, a saved
// 5000 becomes 10. The upper bound must not fall below 0, since std::clamp requires ordered
// bounds; the setter of countLimit ensures that.
int32_t ReadCount(const std::string& section, const std::string& key, int32_t cap) {
    return std::clamp(IniReadInteger(section, key, 0), 0, std::min(cap, countLimit));
}

// Returns 0 when no number can be read or it does not fit in 32 bits, because from_chars then
// leaves value untouched.
int32_t ToInteger(const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The prefix has to end with a blank. "Action 2 " gives the keys "Action 2 Controls" for the count
// and "Action 2 Control 1" for the first binding, the same keys the readers put together.
void WriteBindings(const std::string& section, const std::string& prefix,
                   const std::vector<pointerControl>& bindings) {
    IniWriteInteger(section, prefix + "Controls", static_cast<int32_t>(bindings.size()));
    for (size_t j = 0; j < bindings.size(); ++j) {
        std::string name;
        InputControlGetSettingName(bindings[j].code, name);
        IniWriteString(section, prefix + "Control " + std::to_string(j + 1),
                       name + " " + std::to_string(bindings[j].percent));
    }
}

// "<settings name> <percent>", split at the last blank; false for an entry
// that names no control or has no integer percent.
bool ReadBinding(const std::string& section, const std::string& key, const utilArrayLong& map,
                 int32_t& code, uint8_t& percent) {
    std::string text;
    IniReadString(section, key, "", text);
    int32_t blank = UtilLastPos(' ', text);
    // The position counts from 1, so 0 means there is no blank.
    if (blank == 0) return false;
    // A position counted from 1 is also the index just after the blank. For "Left Alt 75" it is 9:
    // the percent is taken from index 9, "75", and the name is the first 8 characters.
    std::string percentText = text.substr(static_cast<size_t>(blank));
    if (!UtilIsInteger(percentText)) return false;
    // Clamped before the cast, since 300 cast straight to 8 bits would become 44 instead of 100.
    percent = static_cast<uint8_t>(std::clamp(ToInteger(percentText), 0, 100));
    code = InputControlParseName(text.substr(0, static_cast<size_t>(blank - 1)), map);
    return code > 0;
}

// Entry k - 1: the present controller with the ids saved for number k, each
// present controller used once; -1 when none matches.
utilArrayLong ReadControllerMap(const std::string& section) {
    utilArrayLong map;
    int32_t count = ReadCount(section, "Game Controllers", maxControllers);
    for (int32_t n = 1; n <= count; ++n) {
        std::string ids;
        IniReadString(section, "Controller " + std::to_string(n), "", ids);
        size_t semicolon = ids.find(';');
        std::string mid = ids.substr(0, semicolon);
        // Without the test, npos + 1 would wrap to 0 and the whole text would serve as the second
        // id as well.
        std::string pid =
            semicolon == std::string::npos ? std::string() : ids.substr(semicolon + 1);
        int32_t position = -1;
        if (UtilIsInteger(mid) && UtilIsInteger(pid)) {
            position = InputJoystickFindByIds(ToInteger(mid), ToInteger(pid), 0);
            // Two controllers of the same model share their ids. The first takes position 0; for
            // the second the search finds 0 again, sees it in the map and goes on from 1. It ends
            // at a free position or at -1.
            while (position >= 0 && std::ranges::find(map.items, position) != map.items.end()) {
                position = InputJoystickFindByIds(ToInteger(mid), ToInteger(pid), position + 1);
            }
        }
        // Unmatched controllers are stored as -1 rather than left out, so that entry k - 1 keeps
        // belonging to saved number k.
        map.items.push_back(position);
    }
    return map;
}

// Only actions the program defined are restored; their bindings are
// replaced by the saved ones.
void ReadActions(controlSet& set, const std::string& section, const utilArrayLong& map) {
    int32_t count = ReadCount(section, "Action Count", maxActions);
    for (int32_t i = 1; i <= count; ++i) {
        std::string prefix = "Action " + std::to_string(i);
        std::string name;
        IniReadString(section, prefix, "", name);
        int32_t actionId = InputControlSetFindAction(set.id, name);
        // The bindings saved under an unknown name are skipped with it.
        if (actionId == 0) continue;
        // Cleared before the count is read, so an action saved without controls ends up with none.
        // Actions the section does not mention are not cleared.
        InputActionClearControls(actionId);
        int32_t bindings = ReadCount(section, prefix + " Controls", maxBindings);
        for (int32_t j = 1; j <= bindings; ++j) {
            int32_t code = 0;
            uint8_t percent = 0;
            if (ReadBinding(section, prefix + " Control " + std::to_string(j), map, code,
                            percent)) {
                // Takes the control away from any other action of the set, so when two saved
                // actions name the same control, the later one keeps it.
                InputActionAddControl(actionId, code, percent);
            }
        }
    }
}

// The program's pointer defaults stay; saved bindings are added or moved.
void ReadPointer(controlSet& set, const std::string& section, const utilArrayLong& map) {
    // The present value serves as the default, so a missing key leaves the program's choice in
    // place.
    set.pointer.mapMouse = IniReadBool(section, "Pointer Map Mouse", set.pointer.mapMouse);
    // Directions are 1 down, 2 left, 3 right and 4 up, as InputPointerMove applies them. The
    // numbers are part of the saved keys.
    for (int32_t k = 1; k <= 4; ++k) {
        std::string prefix = "Pointer Action " + std::to_string(k) + " ";
        int32_t bindings = ReadCount(section, prefix + "Controls", maxBindings);
        for (int32_t j = 1; j <= bindings; ++j) {
            int32_t code = 0;
            uint8_t percent = 0;
            if (ReadBinding(section, prefix + "Control " + std::to_string(j), map, code, percent)) {
                InputPointerActionAddControl(set.id, k, code, percent);
            }
        }
    }
}

} // namespace

// Saves the set whatever its save flag says; only InputControlSetsSave looks at that flag.
void InputControlSetSave(int32_t controlSetId) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return;
    std::string section = SectionName(*set);
    // One rewrite of the file for the whole set.
    IniWriteGroupBegin();
    // Bindings name controllers by their position in this list, so the ids are written in the same
    // order for ReadControllerMap to find the devices again when that order has changed.
    IniWriteInteger(section, "Game Controllers", InputJoystickCount());
    for (size_t n = 0; n < unit.joysticks.size(); ++n) {
        const joystickCaps& caps = unit.joysticks[n].caps;
        IniWriteString(section, "Controller " + std::to_string(n + 1),
                       std::to_string(caps.mid) + ";" + std::to_string(caps.pid));
    }
    IniWriteInteger(section, "Action Count", static_cast<int32_t>(set->actions.size()));
    for (size_t i = 0; i < set->actions.size(); ++i) {
        std::string prefix = "Action " + std::to_string(i + 1);
        IniWriteString(section, prefix, set->actions[i].name);
        WriteBindings(section, prefix + " ", set->actions[i].bindings);
    }
    IniWriteBool(section, "Pointer Map Mouse", set->pointer.mapMouse);
    for (int32_t k = 1; k <= 4; ++k) {
        WriteBindings(section, "Pointer Action " + std::to_string(k) + " ",
                      set->pointer.directions[k - 1]);
    }
    IniWriteGroupEnd();
}

void InputControlSetsSave() {
    // InputControlSetSave opens a group of its own inside this one, so the calls nest, and each
    // begin needs its matching end.
    IniWriteGroupBegin();
    for (size_t i = 0; i < unit.sets.size(); ++i) {
        if (unit.sets[i].save) InputControlSetSave(unit.sets[i].id);
    }
    IniWriteGroupEnd();
}

// The actions must have been added before this call, as loading creates none. The controller map
// is read first because both readers need it to resolve controller names.
void InputControlSetLoad(int32_t controlSetId) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return;
    std::string section = SectionName(*set);
    utilArrayLong map = ReadControllerMap(section);
    ReadActions(*set, section, map);
    ReadPointer(*set, section, map);
}

// Applies to later loads of every set. A negative count becomes 0, with which no controllers,
// actions or pointer bindings are read and the present bindings stay.
void InputControlSetLoadCountLimitSet(int32_t count) { countLimit = std::max(count, 0); }
