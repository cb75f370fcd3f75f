// The thread list of a script: creating, finding, removing and resuming.
// Depends on zukScriptState.h and zukState.
#include <limits>

#include "framework/zukState.h"
#include "script/zukScriptState.h"
#include "script/zukScriptTable.h"

using namespace zukScriptInternal;

// Adds, finds, removes and resumes the threads of a script. The thread at index 0 is the main one
// and is not removed here. Indexes may shift when a thread goes, while IDs, drawn from one counter
// for the whole unit, stay with their thread.
int32_t ScriptThreadCreate(int32_t scriptIndex) {
    script* s = ScriptAt(scriptIndex);
    if (s == nullptr || static_cast<int32_t>(s->threads.size()) >= scriptMaxThreads) return -1;
    // The 64-bit counter can pass the int32 range: ID 2147483647 is still given out, then creation
    // fails.
    if (unit.nextThreadId > std::numeric_limits<int32_t>::max()) return -1;
    scriptThread t;
    t.threadId = static_cast<int32_t>(unit.nextThreadId++);
    s->threads.push_back(std::move(t));
    return static_cast<int32_t>(s->threads.size()) - 1;
}

void ScriptThreadRemove(int32_t scriptIndex, int32_t threadIndex) {
    script* s = ScriptAt(scriptIndex);
    if (s == nullptr || threadIndex < 1 || threadIndex >= static_cast<int32_t>(s->threads.size()))
        return;
    // The stack's cost is summed before the erase, while its values still exist, or the budget
    // would stay charged for them.
    int64_t bytes = 0;
    for (const parameter& value : s->threads[threadIndex].stack) bytes += Cost(value);
    Charge(*s, -bytes);
    s->threads.erase(static_cast<size_t>(threadIndex));
}

int32_t ScriptThreadIndexOf(int32_t scriptIndex, int32_t threadId) {
    script* s = ScriptAt(scriptIndex);
    if (s == nullptr) return -1;
    if (threadId == -1) return s->threads.empty() ? -1 : 0;
    for (size_t i = 0; i < s->threads.size(); ++i) {
        if (s->threads[i].threadId == threadId) return static_cast<int32_t>(i);
    }
    return -1;
}

void ScriptThreadResume(int32_t scriptId, int32_t threadId) {
    if (StateIsPaused()) return;
    int32_t scriptIndex = ScriptIndexOf(scriptId);
    int32_t threadIndex = ScriptThreadIndexOf(scriptIndex, threadId);
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    if (t == nullptr || !t->waiting) return;
    // Cleared before the run, because ScriptThreadExecute does nothing for a waiting thread.
    t->waiting = false;
    runData rd = t->savedRunData;
    ScriptThreadExecute(scriptIndex, threadIndex, t->resumeAddress, rd);
}

void ScriptMachineSetNextThreadId(int32_t threadId) { unit.nextThreadId = threadId; }
