// The script table inside the runtime, by index: scripts, the memory
// budget, threads, stacks, parameters by slot and the runs of a thread.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Script table ----
// Appends an empty script with its main thread.
int32_t ScriptNew();
// Index in the table, -1 when absent (and for IDs below 1).
int32_t ScriptIndexOf(int32_t scriptId);
void ScriptFrameSetFree(frameSet& frames);
// Inside the runtime: the record at an index, nullptr outside the table and
// for a script closed under a hold. Valid until the next ScriptNew,
// ScriptClose or run of script code.
script* ScriptAt(int32_t scriptIndex);
scriptThread* ScriptThreadAt(int32_t scriptIndex, int32_t threadIndex);
// Records in the table, those closed under a hold among them.
int32_t ScriptCount();

// While a hold lives, ScriptClose frees the script but leaves its record in
// place, absent to ScriptAt and ScriptIndexOf, so that an index held across
// a listener run or a game procedure (which may close any script) still
// names its own script. The last hold to end removes the closed records.
class scriptTableHold {
  public:
    scriptTableHold();
    ~scriptTableHold();
    scriptTableHold(const scriptTableHold&) = delete;
    scriptTableHold& operator=(const scriptTableHold&) = delete;
};

// ---- Memory budget ----
// What a value costs the budget: scriptValueBytes plus its text.
int64_t ScriptValueCost(const parameter& value);
// Charges bytes to the script; false (nothing charged) past the budget.
bool ScriptMemoryReserve(int32_t scriptIndex, int64_t bytes);
void ScriptMemoryRelease(int32_t scriptIndex, int64_t bytes);

// ---- Threads ----
// Appends a thread; its index, -1 for a bad script index or when no more
// threads can be made (limit per script, thread IDs used up).
int32_t ScriptThreadCreate(int32_t scriptIndex);
// Removes thread 1.. (never the main thread).
void ScriptThreadRemove(int32_t scriptIndex, int32_t threadIndex);
// -1 as the ID means the main thread.
int32_t ScriptThreadIndexOf(int32_t scriptIndex, int32_t threadId);

// ---- Stacks ----
void ScriptStackRead(int32_t scriptIndex, int32_t threadIndex, int32_t slot, bool& ok,
                     parameter& value);
void ScriptStackPush(int32_t scriptIndex, int32_t threadIndex, const parameter& value);
void ScriptStackPushInt(int32_t scriptIndex, int32_t threadIndex, int32_t value);
void ScriptStackPushString(int32_t scriptIndex, int32_t threadIndex, const std::string& value);
bool ScriptStackPop(int32_t scriptIndex, int32_t threadIndex);

// ---- Parameters ----
// Parameter N is slot frameBase - N; refused on a waiting thread.
void ScriptParamRead(int32_t scriptIndex, int32_t threadIndex, int32_t n, bool& ok,
                     parameter& value);
int32_t ScriptParamWrite(int32_t scriptIndex, int32_t threadIndex, int32_t n,
                         const parameter& value);

// ---- Machine ----
// One run of a thread from address with a copy of rd; nothing for a bad
// index or a waiting thread.
void ScriptThreadExecute(int32_t scriptIndex, int32_t threadIndex, int32_t address,
                         const runData& rd);
// A run with frame base = stack length and an empty call stack.
void ScriptThreadStart(int32_t scriptIndex, int32_t threadIndex, int32_t address);
// Test seams. Instructions allowed over all runs from now (0 = no limit);
// once spent, every run faults.
void ScriptMachineSetStepLimit(int64_t steps);
// The thread ID the next thread gets.
void ScriptMachineSetNextThreadId(int32_t threadId);
