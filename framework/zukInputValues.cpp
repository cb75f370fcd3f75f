// Control values of a set and its two event queues: every change of a
// control is stored, queued as a control event and, for a bound control, as
// an action event. Depends on zukInputState.h.
#include <algorithm>
#include <limits>

#include "framework/zukInputState.h"

using namespace zukInputInternal;

namespace {

constexpr size_t queueLimit = 1000;

// Keeps the newest events: the oldest goes when the queue is full.
void Queue(std::deque<inputEvent>& queue, int32_t id, int32_t value) {
    if (queue.size() >= queueLimit) queue.pop_front();
    queue.push_back(inputEvent{id, value});
}

bool IsRelative(int32_t code) { return code >= 119 && code <= 126; }

// Codes past the controls present are queued but get no value (a code from
// a damaged source must not grow the values without end). Movement and
// wheels add up until the per-frame update releases them.
void StoreValue(controlSet& set, int32_t code, int32_t value) {
    if (code > LastControlCode()) return;
    if (set.values.size() < static_cast<size_t>(code))
        set.values.resize(static_cast<size_t>(code), 0);
    int32_t& slot = set.values[static_cast<size_t>(code - 1)];
    slot = IsRelative(code) ? Saturate(int64_t{slot} + value) : value;
}

void TakeEvents(std::deque<inputEvent>& queue, inputBuffer& buffer, bool clear) {
    buffer.assign(queue.begin(), queue.end());
    if (clear) queue.clear();
}

} // namespace

void InputControlSetValue(int32_t controlSetId, int32_t code, int32_t value) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr || code < 1) return;
    Queue(set->controlEvents, code, value);
    StoreValue(*set, code, value);
    int32_t actionId = InputControlSetFindActionByControl(controlSetId, code);
    if (actionId > 0) {
        int64_t percent = 0;
        for (const pointerControl& binding : FindAction(actionId)->bindings) {
            if (binding.code == code) {
                percent = binding.percent;
                break;
            }
        }
        Queue(set->actionEvents, actionId, Saturate(percent * value / 100));
    }
    InputPointerMove(controlSetId, code, value);
}

int32_t InputControlGetValue(int32_t controlSetId, int32_t code) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr || code < 1 || static_cast<size_t>(code) > set->values.size()) return 0;
    return set->values[static_cast<size_t>(code - 1)];
}

void InputGetActionEvents(int32_t controlSetId, inputBuffer& buffer) {
    InputPeekActionEvents(controlSetId, buffer, true);
}

void InputPeekActionEvents(int32_t controlSetId, inputBuffer& buffer, bool clear) {
    buffer.clear();
    controlSet* set = FindSet(controlSetId);
    if (set != nullptr) TakeEvents(set->actionEvents, buffer, clear);
}

void InputGetControlEvents(int32_t controlSetId, inputBuffer& buffer) {
    buffer.clear();
    controlSet* set = FindSet(controlSetId);
    if (set != nullptr) TakeEvents(set->controlEvents, buffer, true);
}
