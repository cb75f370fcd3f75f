// The run loop: decoded steps dispatched through a table of labels where the
// compiler has computed goto (a switch otherwise), the integer cases of the
// common instructions done in place, every other case by the opcode's
// handler. Depends on zukScriptMachine.h.
#include "script/zukScriptMachine.h"
#include "script/zukScriptObjects.h"

#if defined(__GNUC__)
#define ZUK_LABELS 1
#endif

namespace zukScriptInternal {

namespace {

bool NotEqual(int32_t a, int32_t b) { return a != b; }
bool Equal(int32_t a, int32_t b) { return a == b; }
bool GreaterEqual(int32_t a, int32_t b) { return a >= b; }
bool Less(int32_t a, int32_t b) { return a < b; }
bool Greater(int32_t a, int32_t b) { return a > b; }
bool LessEqual(int32_t a, int32_t b) { return a <= b; }

int32_t Add(int32_t d, int32_t a) {
    return Wrap(static_cast<uint32_t>(d) + static_cast<uint32_t>(a));
}
int32_t Sub(int32_t d, int32_t a) {
    return Wrap(static_cast<uint32_t>(d) - static_cast<uint32_t>(a));
}
int32_t Mul(int32_t d, int32_t a) {
    return Wrap(static_cast<uint32_t>(d) * static_cast<uint32_t>(a));
}
int32_t And(int32_t d, int32_t a) { return d & a; }
int32_t Or(int32_t d, int32_t a) { return d | a; }

// A value that costs the bare value bytes: no text, whatever its kind; its
// copy is then made without touching a text.
bool Plain(const parameter& p) { return p.valueKind != scriptKindString && p.stringValue.empty(); }

parameter Bare(const parameter& p) {
    parameter value;
    value.valueKind = p.valueKind;
    value.intValue = p.intValue;
    value.boolValue = p.boolValue;
    return value;
}

int32_t IntOf(const parameter& p) {
    return p.valueKind == scriptKindInt ? p.intValue : ScriptParamToInt(p);
}

// The cells of object number n when it is a list.
std::vector<parameter>* ListCells(script& s, int32_t n) {
    if (static_cast<size_t>(n) >= s.objects.size()) return nullptr;
    objEntry& object = s.objects[static_cast<size_t>(n)];
    return object.type == scriptObjectList ? &object.list.cells : nullptr;
}

// Sets a cell of plain values, growing the cells with integer 0s, charged
// like the list's own setter; false (nothing changed) for any other case.
bool SetCell(script& s, std::vector<parameter>& cells, size_t cell, const parameter& value) {
    if (!Plain(value)) return false;
    if (cell < cells.size()) {
        if (!Plain(cells[cell])) return false;
        cells[cell] = Bare(value);
        return true;
    }
    if (!Charge(s, static_cast<int64_t>(cell + 1 - cells.size()) * scriptValueBytes)) return false;
    ScriptCellsGrow(cells, cell + 1);
    cells[cell] = Bare(value);
    return true;
}

// The hot state lives in locals: the op to run, the stack's base and length,
// the frame base and the steps left. The thread's frame base is stored
// whenever it changes; the rest goes back to the tables before a handler runs
// and is read again after it, since a handler may call out and change
// anything. Each op points at its code in the loop and at the ops it goes
// on to, so a step goes on with one load and a jump; the address of an op is
// its place in the ops. Called without a run, it only hands out its labels.
void Loop(runContext* context, [[maybe_unused]] const void* const** table) {
#if ZUK_LABELS
    static const void* const labels[runStepCount] = {
        &&L_stepHandler,
        &&L_stepEnd,
        &&L_stepJump,
        &&L_stepNop,
        &&L_stepCall,
        &&L_stepReturn,
        &&L_stepPush,
        &&L_stepPop,
        &&L_stepGetCell,
        &&L_stepSetCell,
        &&L_stepMoveK,
        &&L_stepMoveS,
        &&L_stepAddK,
        &&L_stepAddS,
        &&L_stepSubK,
        &&L_stepSubS,
        &&L_stepAndK,
        &&L_stepAndS,
        &&L_stepOrK,
        &&L_stepOrS,
        &&L_stepMulK,
        &&L_stepMulS,
        &&L_stepDivK,
        &&L_stepDivS,
        &&L_stepModK,
        &&L_stepModS,
        &&L_stepJumpNotEqualK,
        &&L_stepJumpNotEqualS,
        &&L_stepJumpEqualK,
        &&L_stepJumpEqualS,
        &&L_stepJumpGreaterEqualK,
        &&L_stepJumpGreaterEqualS,
        &&L_stepJumpLessK,
        &&L_stepJumpLessS,
        &&L_stepJumpGreaterK,
        &&L_stepJumpGreaterS,
        &&L_stepJumpLessEqualK,
        &&L_stepJumpLessEqualS,
        &&L_stepMoveAdd,
        &&L_stepMoveSub,
        &&L_stepMoveAnd,
        &&L_stepMoveOr,
        &&L_stepMoveMul,
        &&L_stepMoveDiv,
        &&L_stepMoveMod,
        &&L_stepAddJumpNotEqual,
        &&L_stepAddJumpEqual,
        &&L_stepAddJumpGreaterEqual,
        &&L_stepAddJumpLess,
        &&L_stepAddJumpGreater,
        &&L_stepAddJumpLessEqual,
    };
#endif
    if (context == nullptr) {
#if ZUK_LABELS
        *table = labels;
#endif
        return;
    }
    runContext& run = *context;
    const int32_t codeLength = run.codeLength;
    int32_t pc = run.pc;
    if (pc < 0 || pc >= codeLength) return;
    script* s = run.s;
    scriptThread* t = run.t;
    const scriptOp* ops = s->decoded.ops.data();
    parameter* stack = t->stack.data();
    uint64_t size = t->stack.size();
    int32_t fb = t->frameBase;
    int64_t steps = unit.stepsLeft;
    const scriptOp* op = ops + pc;

    // The slot of an operand, or the handler's way when it is not on the stack.
    auto slotOf = [&](uint8_t mode, int32_t n) {
        return static_cast<uint64_t>(int64_t{n} + (mode == scriptOperandAboveFrame ? fb : 0));
    };
#define SLOT(var, mode, n)                                                                         \
    const uint64_t var##Slot = slotOf(mode, n);                                                    \
    if (var##Slot >= size) goto handler;                                                           \
    parameter* var = stack + var##Slot
// Operand A, a constant or a slot.
#define VALUE_A(var)                                                                               \
    const parameter* var = nullptr;                                                                \
    if (op->aMode == scriptOperandConstant) {                                                      \
        var = &s->decoded.constants[static_cast<size_t>(op->a)];                                   \
    } else {                                                                                       \
        SLOT(var##At, op->aMode, op->a);                                                           \
        var = var##At;                                                                             \
    }
// A list cell's index, a literal or the value of a slot.
#define CELL_INDEX(var)                                                                            \
    int64_t var = op->k;                                                                           \
    if (op->bMode != scriptOperandConstant) {                                                      \
        SLOT(var##At, op->bMode, op->k);                                                           \
        var = IntOf(*var##At);                                                                     \
    }
    auto reload = [&] {
        s = run.s;
        t = run.t;
        ops = s->decoded.ops.data();
        stack = t->stack.data();
        size = t->stack.size();
        fb = t->frameBase;
    };

#if ZUK_LABELS
#define STEP(name)                                                                                 \
    case name:                                                                                     \
        L_##name:
#define DISPATCH() goto * op->label
#else
#define STEP(name) case name:
#define DISPATCH() goto dispatch
#endif
// Every instruction costs one step; the end step gives its own back.
#define GO(target)                                                                                 \
    do {                                                                                           \
        op = (target);                                                                             \
        if (steps <= 0) goto done;                                                                 \
        --steps;                                                                                   \
        DISPATCH();                                                                                \
    } while (0)
#define ARITHMETIC(name, function)                                                                 \
    STEP(name##K) {                                                                                \
        SLOT(d, op->bMode, op->b);                                                                 \
        if (d->valueKind != scriptKindInt) goto handler;                                           \
        d->intValue = function(d->intValue, op->k);                                                \
        GO(op->nextOp);                                                                            \
    }                                                                                              \
    STEP(name##S) {                                                                                \
        SLOT(a, op->aMode, op->a);                                                                 \
        SLOT(d, op->bMode, op->b);                                                                 \
        if ((a->valueKind | d->valueKind) != scriptKindInt) goto handler;                          \
        d->intValue = function(d->intValue, a->intValue);                                          \
        GO(op->nextOp);                                                                            \
    }
// A conditional jump branches on its test and goes on from either way by
// its own dispatch: a select of the next address would make the next
// step's fetch wait for the value tested.
#define BRANCH(taken, target, otherwise)                                                           \
    do {                                                                                           \
        if (taken) GO(target);                                                                     \
        GO(otherwise);                                                                             \
    } while (0)
#define COMPARE(name, test)                                                                        \
    STEP(name##K) {                                                                                \
        SLOT(a, op->aMode, op->a);                                                                 \
        if (a->valueKind != scriptKindInt) goto handler;                                           \
        BRANCH(test(a->intValue, op->k), op->jumpOp, op->nextOp);                                  \
    }                                                                                              \
    STEP(name##S) {                                                                                \
        SLOT(a, op->aMode, op->a);                                                                 \
        SLOT(b, op->bMode, op->b);                                                                 \
        if ((a->valueKind | b->valueKind) != scriptKindInt) goto handler;                          \
        BRANCH(test(a->intValue, b->intValue), op->jumpOp, op->nextOp);                            \
    }
// A pair runs as one step when its first half takes the integer way and a
// step is left for the second; else the first half runs alone.
#define MOVE_PAIR(name, function)                                                                  \
    STEP(name) {                                                                                   \
        SLOT(a, op->aMode, op->a);                                                                 \
        SLOT(d, op->bMode, op->b);                                                                 \
        if (a->valueKind != scriptKindInt || !Plain(*d) || steps <= 0) goto handler;               \
        --steps;                                                                                   \
        d->valueKind = scriptKindInt;                                                              \
        d->intValue = function(a->intValue, op->pairK);                                            \
        d->boolValue = a->boolValue;                                                               \
        GO(op->jumpOp);                                                                            \
    }
#define ADD_PAIR(name, test)                                                                       \
    STEP(name) {                                                                                   \
        SLOT(d, op->bMode, op->b);                                                                 \
        if (d->valueKind != scriptKindInt) goto handler;                                           \
        d->intValue = Add(d->intValue, op->k);                                                     \
        if (steps <= 0) {                                                                          \
            op = op->nextOp;                                                                       \
            goto done;                                                                             \
        }                                                                                          \
        --steps;                                                                                   \
        /* Mostly a loop's jump back: only the way past it reads the second op. */                 \
        BRANCH(test(d->intValue, op->pairK), op->jumpOp, op->nextOp->nextOp);                      \
    }

    GO(op);
#if !ZUK_LABELS
dispatch:
#endif
    switch (op->step) {
        STEP(stepHandler) { goto handler; }
        STEP(stepEnd) {
            ++steps;
            goto done;
        }
        STEP(stepJump) { GO(op->jumpOp); }
        STEP(stepNop) { GO(op->nextOp); }
        STEP(stepCall) {
            std::vector<jumpEntry>& calls = run.rd.calls.entries;
            if (static_cast<int32_t>(calls.size()) >= scriptMaxCalls) goto handler;
            calls.push_back({op->next, fb});
            fb = static_cast<int32_t>(size);
            t->frameBase = fb;
            GO(op->jumpOp);
        }
        STEP(stepReturn) {
            std::vector<jumpEntry>& calls = run.rd.calls.entries;
            if (calls.empty()) goto handler;
            pc = calls.back().returnAddress;
            fb = calls.back().frameBase;
            t->frameBase = fb;
            calls.pop_back();
            // A call stack handed in from outside may hold any address.
            if (pc < 0 || pc > codeLength) {
                run.pc = pc;
                unit.stepsLeft = steps;
                return;
            }
            GO(ops + pc);
        }
        STEP(stepPush) {
            VALUE_A(a);
            // A text is shared with the copy, so any kind is pushed here.
            if (!Charge(*s, Cost(*a))) goto handler;
            t->stack.push_back(*a);
            stack = t->stack.data();
            ++size;
            GO(op->nextOp);
        }
        STEP(stepPop) {
            if (size == 0) goto handler;
            Charge(*s, -Cost(stack[size - 1]));
            t->stack.pop_back();
            --size;
            GO(op->nextOp);
        }
        STEP(stepGetCell) {
            std::vector<parameter>* cells = ListCells(*s, op->b);
            if (cells == nullptr) goto handler;
            HandOut(run.rd, *op);
            CELL_INDEX(index);
            if (static_cast<uint64_t>(index) >= cells->size()) goto handler;
            const parameter& cell = (*cells)[static_cast<size_t>(index)];
            if (!Charge(*s, Cost(cell))) goto handler;
            t->stack.push_back(cell);
            stack = t->stack.data();
            ++size;
            GO(op->jumpOp);
        }
        STEP(stepSetCell) {
            std::vector<parameter>* cells = ListCells(*s, op->b);
            if (cells == nullptr) goto handler;
            HandOut(run.rd, *op);
            CELL_INDEX(index);
            VALUE_A(a);
            if (index < 0 || !SetCell(*s, *cells, static_cast<size_t>(index), *a)) goto handler;
            GO(op->jumpOp);
        }
        STEP(stepMoveK) {
            SLOT(d, op->bMode, op->b);
            if (!Plain(*d)) goto handler;
            d->valueKind = scriptKindInt;
            d->intValue = op->k;
            d->boolValue = false;
            GO(op->nextOp);
        }
        STEP(stepMoveS) {
            SLOT(a, op->aMode, op->a);
            SLOT(d, op->bMode, op->b);
            if (a->valueKind == scriptKindString || !Plain(*d)) goto handler;
            d->valueKind = a->valueKind;
            d->intValue = a->intValue;
            d->boolValue = a->boolValue;
            GO(op->nextOp);
        }
        ARITHMETIC(stepAdd, Add)
        ARITHMETIC(stepSub, Sub)
        ARITHMETIC(stepAnd, And)
        ARITHMETIC(stepOr, Or)
        ARITHMETIC(stepMul, Mul)
        ARITHMETIC(stepDiv, Quotient)
        ARITHMETIC(stepMod, Remainder)
        COMPARE(stepJumpNotEqual, NotEqual)
        COMPARE(stepJumpEqual, Equal)
        COMPARE(stepJumpGreaterEqual, GreaterEqual)
        COMPARE(stepJumpLess, Less)
        COMPARE(stepJumpGreater, Greater)
        COMPARE(stepJumpLessEqual, LessEqual)
        MOVE_PAIR(stepMoveAdd, Add)
        MOVE_PAIR(stepMoveSub, Sub)
        MOVE_PAIR(stepMoveAnd, And)
        MOVE_PAIR(stepMoveOr, Or)
        MOVE_PAIR(stepMoveMul, Mul)
        MOVE_PAIR(stepMoveDiv, Quotient)
        MOVE_PAIR(stepMoveMod, Remainder)
        ADD_PAIR(stepAddJumpNotEqual, NotEqual)
        ADD_PAIR(stepAddJumpEqual, Equal)
        ADD_PAIR(stepAddJumpGreaterEqual, GreaterEqual)
        ADD_PAIR(stepAddJumpLess, Less)
        ADD_PAIR(stepAddJumpGreater, Greater)
        ADD_PAIR(stepAddJumpLessEqual, LessEqual)
        default:
            goto handler;
    }

handler:
    run.pc = static_cast<int32_t>(op - ops);
    unit.stepsLeft = steps;
    scriptHandlers[op->handler](run, *op);
    pc = run.pc;
    steps = unit.stepsLeft;
    if (pc < 0 || pc > codeLength) return;
    reload();
    GO(ops + pc);

done:
    run.pc = static_cast<int32_t>(op - ops);
    unit.stepsLeft = steps;
#undef SLOT
#undef VALUE_A
#undef CELL_INDEX
#undef STEP
#undef DISPATCH
#undef GO
#undef ARITHMETIC
#undef COMPARE
#undef BRANCH
#undef MOVE_PAIR
#undef ADD_PAIR
}

} // namespace

void RunSteps(runContext& run) { Loop(&run, nullptr); }

const void* StepLabel([[maybe_unused]] uint8_t step) {
#if ZUK_LABELS
    static const void* const* const labels = [] {
        const void* const* table = nullptr;
        Loop(nullptr, &table);
        return table;
    }();
    return labels[step];
#else
    return nullptr;
#endif
}

} // namespace zukScriptInternal
