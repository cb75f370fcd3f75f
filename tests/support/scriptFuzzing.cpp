// The script file, units and rounds of the script code fuzz targets.
// Depends on the script unit, the writers and the assembler.
#include "tests/support/scriptFuzzing.h"

#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptFiles.h"
#include "tests/support/scriptObjectUnits.h"
#include "tests/support/scriptProbe.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/matBuilder.h"

namespace {

// Provides the common ground of the script fuzz targets. scriptFuzzUnitsStart brings up the units
// and app routines, and scriptFuzzFilePrefix writes the picture and mat that the everyType source
// names, then assembles that source. The two round functions drive a script by its id through the
// function pointers of scriptFuzzMachine, so the same round can run on different machines and the
// outcomes be compared.
constexpr int32_t display = 1;

// Every type with the attributes its setters work on.
const char* const everyType = R"(
.routine Probe
.routine zero
.routine Unregistered
.object button OK display 1 order 2
    frames
    frame "p.bmp"
    frame "p.bmp" "p.bmp"
.end
.object color RECT display 1
    width 4
    height 4
.end
.object display SCREEN display 1
    width 800
    height 600
    viewMode 1
.end
.object image PIC display 1
    frames
    frame "p.bmp"
.end
.object label TEXT display 1
    text "SOME WORDS TO WRAP"
    wrapWidth 40
.end
.object list MENU display 1
    kind "vertical"
    mat "m.mat"
    frames
    frame "p.bmp"
.end
.object pointer ARROW display 1
    frames
    frame "p.bmp"
.end
.object slider VOLUME display 1
    maxValue 10
    track
    frame "p.bmp"
    thumb
    frame "p.bmp"
    frame "p.bmp"
.end
.object mat HOT display 1
    fileName "m.mat"
.end
.object render HOOK display 1 order 1
.end
.object atex WATER display 1
    texture "p.bmp"
    triangle 0 0 0 0  4 0 4 0  0 4 0 4
.end
.object appObj GADGET display 1
.end
.object camera CAM display 1
    names "OK" "RECT" "OK"
.end
.object 13 ODD display 1 order 2
.end
.listener 0
)";

// A routine with a constant result of 0, beside ProbeRoutine, whose result is set through
// probeReset.
int32_t Zero(int32_t, int32_t) { return 0; }

} // namespace

void scriptFuzzUnitsStart() {
    scriptObjectUnitsStart(false);
    // The display is added to the model and font units only after both have been started above.
    ModelDisplayAdd(display);
    FontDisplayAdd(display);
    ScriptAppRoutineRegister("Probe", ProbeRoutine);
    ScriptAppRoutineRegister("Zero", Zero);
}

std::string scriptFuzzFilePrefix(const TestFolders& folders) {
    bmpFile picture;
    picture.image.width = 4;
    picture.image.height = 4;
    // One value for each of the 4 x 4 pixels, all the same grey.
    picture.image.values.assign(16, 0x808080);
    const std::vector<uint8_t> bmp = BmpFileBuild(picture);
    folders.writeFile("p.bmp", std::string(bmp.begin(), bmp.end()));
    matFileSpec mat;
    mat.width = 2;
    mat.height = 1;
    mat.entries = {{0, "ONE"}, {0, "TRANSPARENT"}};
    mat.runs = {{1, 0}, {1, 1}};
    folders.writeFile("m.mat", matFileBytes(mat));
    const std::string file = scriptAssemble(everyType);
    // The source has no code lines, so the file ends in its code count, and a caller can append a
    // count and code of its own. If assembling failed, the file is empty: 0 - 4 wraps to a huge
    // length, which substr cuts to what is there, giving an empty string.
    return file.substr(0, file.size() - 4);
}

// Starts at index 1 to leave out the main thread. The index moves on only past a thread that waits
// again; after a removal it stays, because the next thread has moved into that place. With threads
// 1 and 2, if 1 ends and is removed, the former 2 is handled next as 1.
void scriptFuzzResumeThreads(int32_t scriptId, const scriptFuzzMachine& machine,
                             void (*after)(int32_t scriptId, int32_t threadIndex)) {
    int32_t index = ScriptIndexOf(scriptId);
    for (int32_t i = 1; ScriptThreadAt(index, i) != nullptr;) {
        machine.resume(scriptId, ScriptThreadAt(index, i)->threadId);
        after(scriptId, i);
        // Script index and thread are looked up afresh, as the resumed code or the callback may
        // have changed the tables. If no thread is left at that index, the round ends.
        index = ScriptIndexOf(scriptId);
        scriptThread* t = ScriptThreadAt(index, i);
        if (t == nullptr) break;
        if (t->waiting)
            ++i;
        else
            ScriptThreadRemove(index, i);
    }
}

void scriptFuzzListenerRun(int32_t scriptId, int32_t code, const scriptFuzzMachine& machine) {
    int32_t index = ScriptIndexOf(scriptId);
    scriptThread* main = ScriptThreadAt(index, 0);
    // A main thread that waits or runs still needs its stack, so no event is put on it.
    if (main == nullptr || main->waiting || main->running) return;
    // The name goes below the code, so the code is on top when the listener begins. OK is the
    // button declared in everyType.
    ScriptStackPushString(index, 0, "OK");
    ScriptStackPushInt(index, 0, code);
    machine.start(index, 0, ScriptAt(index)->listenerAddress);
    // Takes the two event values off again, so that repeated runs do not pile them up on the main
    // thread's stack.
    ScriptStackPop(index, 0);
    ScriptStackPop(index, 0);
}
