// Fuzzes the .vmc loader and the compile step: the input is opened as a
// script on a display (start-up code under a step limit), then closed. The
// open gives 0 or a live script, and closing leaves the display with the
// models and textures it had before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptObjectUnits.h"
#include "tests/support/testFolders.h"

namespace {

constexpr int32_t display = 1;

size_t Assets() {
    size_t count = 0;
    for (const modelDisplay& d : ModelRegistry().displays) {
        count += d.models.size() + d.textures.size();
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool ready = [] {
        scriptObjectUnitsStart(false);
        ModelDisplayAdd(display);
        FontDisplayAdd(display);
        return true;
    }();
    (void)ready;
    folders.writeFile("input.vmc", std::string(reinterpret_cast<const char*>(data), size));
    const size_t before = Assets();
    ScriptMachineSetStepLimit(100000);
    const int32_t scriptId = ScriptOpen("input.vmc");
    if (scriptId != 0 && ScriptIndexOf(scriptId) < 0) {
        std::abort();
    }
    ScriptClose(scriptId);
    if (Assets() != before) {
        std::abort();
    }
    return 0;
}
