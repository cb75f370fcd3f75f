// Value stacks and numbered parameters of threads, by index and by ID.
// Depends on zukScriptState.h.
#include "script/zukScriptState.h"

using namespace zukScriptInternal;

namespace {

// The thread when it may be changed from outside its run: it exists and is not waiting.
scriptThread* ActiveThread(int32_t scriptIndex, int32_t threadIndex) {
    // ScriptThreadAt gives nullptr for a closed script and for indexes outside the tables, so once
    // this returns a thread, callers may use unit.scripts[scriptIndex] without a check of their
    // own.
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    return t != nullptr && !t->waiting ? t : nullptr;
}

// Slot of parameter n, -1 when missing.
int32_t ParamSlot(const scriptThread& t, int32_t n) {
    // The subtraction is done in 64 bits so that an extreme n cannot overflow. With frameBase 5, n
    // = 2 gives slot 3 and n = 0 gives slot 5; a negative n reaches above the frame base as far as
    // the stack goes.
    int64_t slot = static_cast<int64_t>(t.frameBase) - n;
    return slot >= 0 && slot < static_cast<int64_t>(t.stack.size()) ? static_cast<int32_t>(slot)
                                                                    : -1;
}

// An unknown script ID becomes index -1, which then yields thread index -1, so the read ends with
// ok false. A threadId of -1 reads from the main thread.
void ParamByIds(int32_t scriptId, int32_t threadId, int32_t n, bool& ok, parameter& value) {
    int32_t scriptIndex = ScriptIndexOf(scriptId);
    ScriptParamRead(scriptIndex, ScriptThreadIndexOf(scriptIndex, threadId), n, ok, value);
}

// Unknown IDs turn into -1 as in ParamByIds, and the write then returns 0.
int32_t WriteByIds(int32_t scriptId, int32_t threadId, int32_t n, const parameter& value) {
    int32_t scriptIndex = ScriptIndexOf(scriptId);
    return ScriptParamWrite(scriptIndex, ScriptThreadIndexOf(scriptIndex, threadId), n, value);
}

} // namespace

void ScriptStackRead(int32_t scriptIndex, int32_t threadIndex, int32_t slot, bool& ok,
                     parameter& value) {
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    // A waiting thread can be read too, unlike in ScriptParamRead. When ok is false, value keeps
    // what the caller had in it.
    ok = t != nullptr && slot >= 0 && slot < static_cast<int32_t>(t->stack.size());
    if (ok) value = t->stack[slot];
}

namespace zukScriptInternal {

bool StackPush(int32_t scriptIndex, int32_t threadIndex, const parameter& value) {
    scriptThread* t = ActiveThread(scriptIndex, threadIndex);
    // The thread test must come first, since it is what proves scriptIndex valid for the table
    // access.
    return t != nullptr && Push(unit.scripts[scriptIndex], *t, value);
}

} // namespace zukScriptInternal

void ScriptStackPush(int32_t scriptIndex, int32_t threadIndex, const parameter& value) {
    // The result is dropped, so the caller gets no sign of a push refused by the budget or by a
    // waiting thread.
    StackPush(scriptIndex, threadIndex, value);
}

void ScriptStackPushInt(int32_t scriptIndex, int32_t threadIndex, int32_t value) {
    parameter p;
    p.intValue = value;
    ScriptStackPush(scriptIndex, threadIndex, p);
}

void ScriptStackPushString(int32_t scriptIndex, int32_t threadIndex, const std::string& value) {
    parameter p;
    p.valueKind = scriptKindString;
    p.stringValue = value;
    ScriptStackPush(scriptIndex, threadIndex, p);
}

bool ScriptStackPop(int32_t scriptIndex, int32_t threadIndex) {
    scriptThread* t = ActiveThread(scriptIndex, threadIndex);
    if (t == nullptr || t->stack.empty()) return false;
    // The cost is taken while the value is still on the stack. Giving bytes back cannot be
    // refused, so the result needs no check.
    Charge(unit.scripts[scriptIndex], -Cost(t->stack.back()));
    t->stack.pop_back();
    return true;
}

void ScriptParamRead(int32_t scriptIndex, int32_t threadIndex, int32_t n, bool& ok,
                     parameter& value) {
    // Set before the first return, so a missing thread or slot reports failure and leaves value as
    // it was.
    ok = false;
    scriptThread* t = ActiveThread(scriptIndex, threadIndex);
    if (t == nullptr) return;
    int32_t slot = ParamSlot(*t, n);
    if (slot < 0) return;
    value = t->stack[slot];
    ok = true;
}

int32_t ScriptParamWrite(int32_t scriptIndex, int32_t threadIndex, int32_t n,
                         const parameter& value) {
    scriptThread* t = ActiveThread(scriptIndex, threadIndex);
    if (t == nullptr) return 0;
    int32_t slot = ParamSlot(*t, n);
    // The difference is charged: replacing a 10-byte text with a 4-byte one changes memoryUsed by
    // -6, as scriptValueBytes cancels out. If the budget refuses a longer text, the old value
    // stays.
    if (slot < 0 || !Charge(unit.scripts[scriptIndex], Cost(value) - Cost(t->stack[slot])))
        return 0;
    t->stack[slot] = value;
    return 1;
}

void ScriptParamGetBool(int32_t scriptId, int32_t threadId, int32_t n, bool& value) {
    // A missing parameter reads as false, which the caller cannot tell from a stored false.
    value = false;
    bool ok = false;
    parameter p;
    ParamByIds(scriptId, threadId, n, ok, p);
    if (ok) value = ScriptParamToBool(p);
}

void ScriptParamGetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t& value) {
    // This is also the answer for a missing parameter or a waiting thread.
    value = 0;
    bool ok = false;
    parameter p;
    ParamByIds(scriptId, threadId, n, ok, p);
    if (ok) value = ScriptParamToInt(p);
}

void ScriptParamGetString(int32_t scriptId, int32_t threadId, int32_t n, std::string& value) {
    value.clear();
    bool ok = false;
    parameter p;
    ParamByIds(scriptId, threadId, n, ok, p);
    if (ok) value = ScriptParamToString(p);
}

int32_t ScriptParamSetBool(int32_t scriptId, int32_t threadId, int32_t n, bool value) {
    parameter p;
    p.valueKind = scriptKindBool;
    p.boolValue = value;
    // Returns 1 when written, 0 when the thread, the slot or the budget refuses it.
    return WriteByIds(scriptId, threadId, n, p);
}

int32_t ScriptParamSetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t value) {
    parameter p;
    p.intValue = value;
    return WriteByIds(scriptId, threadId, n, p);
}

int32_t ScriptParamSetString(int32_t scriptId, int32_t threadId, int32_t n,
                             const std::string& value) {
    parameter p;
    p.valueKind = scriptKindString;
    p.stringValue = value;
    return WriteByIds(scriptId, threadId, n, p);
}
