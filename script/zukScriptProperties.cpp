// zukScriptProperties: hands GETPROPERTY and SETPROPERTY (all but the draw
// order, which the machine keeps) to the getter and setter tables of the
// object's type, and the operand access those tables share.
#include <cstdint>
#include <string>

#include "script/zukScript.h"
#include "script/zukScriptCode.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptProperties.h"
#include "script/zukScriptState.h"
#include "script/zukScriptTable.h"

// Routes each property instruction to the handler for the object it names. ScriptPropertyGet and
// ScriptPropertySet look the object up by index, switch on its type, and pass the matching member
// on with pc by reference. The handlers then use the helpers here: the value builders wrap a field
// as a parameter, the two readers take operands at pc, and ScriptPropertyPush puts a result on the
// thread's stack. A pc of -1 is the one failure signal throughout, so callers test it after each
// step and stop.
parameter ScriptValueInt(int32_t value) {
    parameter p;
    p.valueKind = scriptKindInt;
    p.intValue = value;
    return p;
}

// Only the field that belongs to valueKind is filled, so whoever reads the parameter has to look
// at the kind first.
parameter ScriptValueBool(bool value) {
    parameter p;
    p.valueKind = scriptKindBool;
    p.boolValue = value;
    return p;
}

// An empty text still gives a value of string kind, not a missing value.
parameter ScriptValueText(const std::string& value) {
    parameter p;
    p.valueKind = scriptKindString;
    p.stringValue = value;
    return p;
}

// Reads the operand at call.pc, with the run data's slot A flag passed on to choose how it is
// read. When this returns false the value must not be used.
bool ScriptPropertyValueRead(propertyCall& call, parameter& value) {
    ScriptCodeReadValue(call.scriptIndex, call.threadIndex, call.pc, call.run.operandASlot != 0,
                        value);
    return call.pc != -1;
}

// Reports only whether the read worked. A negative or too large index still returns true, so the
// caller checks the range itself, as the list cell code does.
bool ScriptPropertyCellIndexRead(propertyCall& call, int32_t& index) {
    ScriptCodeReadIndex(call.scriptIndex, call.threadIndex, call.pc, index);
    return call.pc != -1;
}

// A value the budget cannot take faults, like a PUSH past it.
void ScriptPropertyPush(propertyCall& call, const parameter& value) {
    // The fault reaches the machine only if call.pc refers to the machine's own pc, since callers
    // may hold call as a local.
    if (!zukScriptInternal::StackPush(call.scriptIndex, call.threadIndex, value)) call.pc = -1;
}

namespace {

// The object an instruction names; nullptr (and pc -1) when there is none.
objEntry* PropertyObject(int32_t scriptIndex, int32_t objectIndex, int32_t& pc) {
    script* record = ScriptAt(scriptIndex);
    // The null test comes first because objects is read through record. With 3 objects the indexes
    // 0 to 2 pass, while -1 and 3 fault.
    if (record == nullptr || objectIndex < 0 ||
        static_cast<size_t>(objectIndex) >= record->objects.size()) {
        pc = -1;
        return nullptr;
    }
    // The address points into the script's own objects, so use it within this instruction and
    // don't keep it.
    return &record->objects[static_cast<size_t>(objectIndex)];
}

} // namespace

void ScriptPropertyGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd) {
    objEntry* object = PropertyObject(scriptIndex, objectIndex, pc);
    // PropertyObject has already set pc to -1, so returning is enough; nothing has been read or
    // pushed.
    if (object == nullptr) {
        return;
    }
    objEntry& o = *object;
    const int32_t s = scriptIndex;
    const int32_t t = threadIndex;
    // The type decides which member of the entry is used. A new object type with properties needs
    // a case in this switch and in the one of ScriptPropertySet, or its instructions end in the
    // default and fault.
    switch (o.type) {
        case scriptObjectButton:
            ScriptObjectButtonGet(s, t, pc, o.button, rd, property);
            break;
        case scriptObjectColor:
            ScriptObjectColorGet(s, t, pc, o.color, rd, property);
            break;
        case scriptObjectDisplay:
            ScriptObjectDisplayGet(s, t, pc, o.display, rd, property);
            break;
        case scriptObjectImage:
            ScriptObjectImageGet(s, t, pc, o.image, rd, property);
            break;
        case scriptObjectLabel:
            ScriptObjectLabelGet(s, t, pc, o.label, rd, property);
            break;
        case scriptObjectList:
            ScriptObjectListGet(s, t, pc, o.list, rd, property);
            break;
        case scriptObjectPointer:
            // The pointer getter is the one handler that is also given the entry's display.
            ScriptObjectPointerGet(s, t, pc, o.pointer, rd, property, o.displayId);
            break;
        case scriptObjectSlider:
            ScriptObjectSliderGet(s, t, pc, o.slider, rd, property);
            break;
        case scriptObjectMat:
            ScriptObjectMatGet(s, t, pc, o.mat, rd, property);
            break;
        case scriptObjectAtex:
            ScriptObjectAtexGet(s, t, pc, o.atex, rd, property);
            break;
        case scriptObjectAppObj:
            ScriptObjectAppObjGet(s, t, pc, o.appObj, rd, property);
            break;
        case scriptObjectCamera:
            ScriptObjectCameraGet(s, t, pc, o.camera, rd, property);
            break;
        default:
            pc = -1;
            break; // render objects and unknown types have no properties
    }
}

// Does not read the new value itself: the handler does, so a bad object index or type faults
// before any value operand is read.
void ScriptPropertySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd) {
    objEntry* object = PropertyObject(scriptIndex, objectIndex, pc);
    if (object == nullptr) {
        return;
    }
    objEntry& o = *object;
    const int32_t s = scriptIndex;
    const int32_t t = threadIndex;
    switch (o.type) {
        case scriptObjectButton:
            ScriptObjectButtonSet(s, t, pc, o.button, rd, property);
            break;
        case scriptObjectColor:
            ScriptObjectColorSet(s, t, pc, o.color, rd, property);
            break;
        case scriptObjectDisplay:
            ScriptObjectDisplaySet(s, t, pc, o.display, rd, property);
            break;
        case scriptObjectImage:
            ScriptObjectImageSet(s, t, pc, o.image, rd, property);
            break;
        case scriptObjectLabel:
            ScriptObjectLabelSet(s, t, pc, o.label, rd, property);
            break;
        case scriptObjectList:
            ScriptObjectListSet(s, t, pc, o.list, rd, property);
            break;
        case scriptObjectPointer:
            ScriptObjectPointerSet(s, t, pc, o.pointer, rd, property);
            break;
        case scriptObjectSlider:
            ScriptObjectSliderSet(s, t, pc, o.slider, rd, property);
            break;
        case scriptObjectMat:
            ScriptObjectMatSet(s, t, pc, o.mat, rd, property);
            break;
        case scriptObjectAtex:
            ScriptObjectAtexSet(s, t, pc, o.atex, rd, property);
            break;
        case scriptObjectAppObj:
            ScriptObjectAppObjSet(s, t, pc, o.appObj, rd, property);
            break;
        case scriptObjectCamera:
            ScriptObjectCameraSet(s, t, pc, o.camera, rd, property);
            break;
        default:
            // A type without a setter table faults here, as in the getter, and the object stays as
            // it was.
            pc = -1;
            break;
    }
}
