// zukScriptEvents: delivering events to a script's listener code, and the
// event-source records the update passes around. Depends on the script
// machine and threads, and zukUtilities.
#include "script/zukScript.h"

#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "script/zukScriptEvents.h"
#include "script/zukScriptState.h"
#include "script/zukScriptTable.h"

using namespace zukScriptInternal;

namespace {

bool pressedHasType(int32_t scriptIndex, int32_t type) {
    const script* owner = ScriptAt(scriptIndex);
    return owner != nullptr && ScriptEventObjectValid(scriptIndex, owner->pressed) &&
           owner->objects[static_cast<size_t>(owner->pressed.index)].type == type;
}

} // namespace

void ScriptListenerRun(int32_t scriptIndex, int32_t code, const std::string& name) {
    const script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr || owner->threads.empty() || owner->threads[0].waiting ||
        owner->hasListener != 1) {
        return;
    }
    script& s = unit.scripts[static_cast<size_t>(scriptIndex)];
    parameter nameValue;
    nameValue.valueKind = scriptKindString;
    nameValue.stringValue = UtilUpperCase(name);
    parameter codeValue;
    codeValue.intValue = code;
    // Both values or none: a delivery the budget cannot take is dropped, so
    // the pops afterwards never take the script's own values.
    if (!Charge(s, Cost(nameValue) + Cost(codeValue))) {
        if (!s.deliveryRefused) {
            LogError("ScriptListenerRun - No memory left to deliver event " + std::to_string(code) +
                     " \"" + nameValue.stringValue.str() + "\" to script \"" + s.fileName + "\".");
        }
        s.deliveryRefused = true;
        return;
    }
    // The listener finds the code as parameter 1 and the name as parameter 2.
    std::vector<parameter>& stack = s.threads[0].stack;
    stack.push_back(std::move(nameValue));
    stack.push_back(codeValue);
    ScriptThreadStart(scriptIndex, 0, s.listenerAddress);
    ScriptStackPop(scriptIndex, 0);
    ScriptStackPop(scriptIndex, 0);
}

void ScriptEventSend(int32_t scriptId, int32_t code, const std::string& name) {
    const int32_t scriptIndex = ScriptIndexOf(scriptId);
    const script* owner = ScriptAt(scriptIndex);
    // A running main thread is refused so that a routine the script called
    // cannot re-enter its own listener.
    if (owner == nullptr || owner->threads.empty() || owner->threads[0].waiting ||
        owner->threads[0].running) {
        return;
    }
    ScriptListenerRun(scriptIndex, code, name);
}

void ScriptEventObjectClear(eventObject& e) {
    e.index = -1;
    e.name.clear();
}

void ScriptEventObjectFill(int32_t scriptIndex, int32_t objectIndex, eventObject& e) {
    ScriptEventObjectClear(e);
    const script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr || objectIndex < 0 ||
        static_cast<size_t>(objectIndex) >= owner->objects.size()) {
        return;
    }
    const objEntry& object = owner->objects[static_cast<size_t>(objectIndex)];
    e.index = objectIndex;
    e.name = object.name;
    // A mat reports the region under the pointer instead of itself.
    if (object.type == scriptObjectMat && object.mat.region >= 0 &&
        static_cast<size_t>(object.mat.region) < object.mat.mat.entries.size()) {
        const std::string& region =
            object.mat.mat.entries[static_cast<size_t>(object.mat.region)].name;
        if (!region.empty()) {
            e.name = region;
        }
    }
}

bool ScriptEventObjectValid(int32_t scriptIndex, const eventObject& e) {
    const script* owner = ScriptAt(scriptIndex);
    return owner != nullptr && e.index >= 0 && static_cast<size_t>(e.index) < owner->objects.size();
}

bool ScriptEventObjectSame(const eventObject& a, const eventObject& b) {
    return a.index == b.index && a.name == b.name;
}

void ScriptEventObjectSend(int32_t scriptIndex, int32_t code, const eventObject& e) {
    if (ScriptEventObjectValid(scriptIndex, e) && !e.name.empty()) {
        ScriptListenerRun(scriptIndex, code, e.name);
    }
}

bool ScriptPressedIsList(int32_t scriptIndex) {
    return pressedHasType(scriptIndex, scriptObjectList);
}

bool ScriptPressedIsSlider(int32_t scriptIndex) {
    return pressedHasType(scriptIndex, scriptObjectSlider);
}
