// A script unit test that runs code on the main thread of a fresh script.
#pragma once

#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptBuilder.h"
#include "tests/support/scriptProbe.h"
#include "tests/support/scriptUnits.h"

class ScriptMachineTest : public ScriptUnitTest {
  protected:
    ScriptMachineTest() {
        probeReset();
        ScriptAppRoutineRegister("Probe", ProbeRoutine);
    }

    // Runs the code's start-up and gives the main thread's stack.
    std::vector<std::string> Run(const std::string& code) {
        id = scriptBuilder().routine("Probe").routine("Unregistered").code(code).start();
        return scriptStack(id);
    }

    int32_t index() const { return ScriptIndexOf(id); }
    scriptThread& thread(int32_t i = 0) const { return *ScriptThreadAt(index(), i); }

    int32_t id = 0;
};
