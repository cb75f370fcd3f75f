// Handlers of the instructions that call out of the machine: app routines,
// built-ins and object properties, with the draw order handled here.
// Depends on zukScriptMachine.h and zukUtilities.
#include "script/zukScriptBuiltins.h"
#include "script/zukScriptMachine.h"
#include "script/zukScriptProperties.h"
#include "script/zukScriptRegistry.h"

using namespace zukScriptInternal;

namespace {

// Runs a routine with the frame base at the stack's top, so its parameter N
// is the N-th value from the top; the frame base comes back afterwards.
template <typename Routine>
void CallOut(runContext& run, const scriptOp& op, Routine routine) {
    int32_t next = op.next;
    int32_t number = op.b;
    int32_t saved = run.t->frameBase;
    run.t->frameBase = static_cast<int32_t>(run.t->stack.size());
    int32_t result = routine(run.scriptIndex, run.threadIndex, number);
    if (!Refresh(run)) return;
    run.t->frameBase = saved;
    run.pc = result == 1 ? next : -1;
}

// Entries that refer to object take its new order, then sort stably by order.
void Reorder(std::vector<drawEntry>& entries, int32_t object, int32_t order) {
    std::vector<utilPair> pairs;
    pairs.reserve(entries.size());
    for (drawEntry& entry : entries) {
        if (entry.object == object) entry.order = order;
        pairs.push_back({entry.order, entry.object});
    }
    if (pairs.empty()) return;
    UtilSortPairs(pairs, static_cast<int32_t>(pairs.size()) - 1);
    for (size_t i = 0; i < pairs.size(); ++i)
        entries[i] = {pairs[i].key, static_cast<int32_t>(pairs[i].item)};
}

void SetOrder(runContext& run, const scriptOp& op) {
    const parameter* a = ValueOperand(run, op.aMode, op.a);
    if (a == nullptr) return Fault(run);
    int32_t order = ScriptParamToInt(*a);
    script& s = *run.s;
    s.objects[static_cast<size_t>(op.b)].order = order;
    Reorder(s.drawList, op.b, order);
    for (objEntry& object : s.objects) {
        if (object.type == scriptObjectCamera) Reorder(object.camera.objects, op.b, order);
    }
    run.pc = op.next;
}

void GetOrder(runContext& run, const scriptOp& op) {
    parameter value;
    value.intValue = run.s->objects[static_cast<size_t>(op.b)].order;
    if (!Push(*run.s, *run.t, value)) return Fault(run);
    run.pc = op.next;
}

// Hands a property other than the order to the type's getter or setter.
template <typename Handler>
void Property(runContext& run, const scriptOp& op, Handler handler) {
    int32_t type = run.s->objects[static_cast<size_t>(op.b)].type;
    // Render objects and objects of no known type have no properties but the order.
    if (type < scriptObjectButton || type > scriptObjectCamera || type == scriptObjectRender)
        return Fault(run);
    int32_t pc = op.next;
    int32_t object = op.b;
    uint8_t property = op.extra;
    HandOut(run.rd, op);
    handler(run.scriptIndex, run.threadIndex, pc, object, property, run.rd);
    if (Refresh(run)) run.pc = pc;
}

bool ObjectExists(runContext& run, const scriptOp& op) {
    if (op.b < static_cast<int32_t>(run.s->objects.size())) return true;
    Fault(run);
    return false;
}

} // namespace

namespace zukScriptInternal {

void ScriptOpCallApp(runContext& run, const scriptOp& op) {
    if (op.b >= static_cast<int32_t>(run.s->appRoutines.size())) return Fault(run);
    CallOut(run, op, [](int32_t s, int32_t t, int32_t n) {
        return ScriptAppRoutineRun(s, t, static_cast<uint16_t>(n));
    });
}

void ScriptOpCallBuiltin(runContext& run, const scriptOp& op) {
    CallOut(run, op, ScriptBuiltinRun);
}

void ScriptOpSetProperty(runContext& run, const scriptOp& op) {
    if (!ObjectExists(run, op)) return;
    if (op.extra == scriptPropertyOrder) return SetOrder(run, op);
    Property(run, op, ScriptPropertySet);
}

void ScriptOpGetProperty(runContext& run, const scriptOp& op) {
    if (!ObjectExists(run, op)) return;
    if (op.extra == scriptPropertyOrder) return GetOrder(run, op);
    Property(run, op, ScriptPropertyGet);
}

} // namespace zukScriptInternal
