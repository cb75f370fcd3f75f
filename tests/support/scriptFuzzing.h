// scriptFuzzing: what the script code fuzz targets share: a script file
// holding an object of every type and app routine names (a probe, one
// returning 0, one never registered), the units it needs, and the rounds
// of resuming waiting threads and of listener runs, on either machine.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/testFolders.h"

// The two ways into a machine: ScriptThreadStart and ScriptThreadResume
// or the reference machine's own.
struct scriptFuzzMachine {
    void (*start)(int32_t scriptIndex, int32_t threadIndex, int32_t address);
    void (*resume)(int32_t scriptId, int32_t threadId);
};

// Starts the script object units without graphics, with display 1 and the
// app routines registered; stopped by scriptObjectUnitsStop.
void scriptFuzzUnitsStart();
// The file without its code count (the last four bytes of a file whose
// code is empty), its pictures and mat written into the folders.
std::string scriptFuzzFilePrefix(const TestFolders& folders);
// Every thread after the main one continues; those that end are removed.
// after runs once after each resumption, with the resumed thread's index.
void scriptFuzzResumeThreads(int32_t scriptId, const scriptFuzzMachine& machine,
                             void (*after)(int32_t scriptId, int32_t threadIndex));
// An event for the listener: name and code pushed, the run, both popped.
void scriptFuzzListenerRun(int32_t scriptId, int32_t code, const scriptFuzzMachine& machine);
