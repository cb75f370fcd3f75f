// zukScript: the script runtime. Scripts and their objects, threads and
// value stacks, the bytecode machine, the app routine registry, the .vmc
// loader and compile step, update, events and drawing. Depends on the
// framework units (log, data files, models, fonts, mats, input, state).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/zukMat.h"
#include "framework/zukUtilities.h"

// ---- Values ----

enum scriptValueKind : int32_t {
    scriptKindInt = 0,
    scriptKindBool = 1,
    scriptKindString = 2,
};

// A script value; also the element of every stack and list cell. Only the
// field of the value's kind is meaningful.
struct parameter {
    int32_t valueKind = scriptKindInt;
    int32_t intValue = 0;
    bool boolValue = false;
    std::string stringValue;
};

// ---- Machine state ----

struct jumpEntry {
    int32_t returnAddress = 0;
    int32_t frameBase = 0;
};

// A thread's call stack; the last entry is the innermost call.
struct jumpList {
    std::vector<jumpEntry> entries;
};

// What a run carries: the current instruction byte's fields and the calls.
struct runData {
    uint8_t opcode = 0;
    int32_t operandASlot = 0;
    int32_t operandBSlot = 0;
    jumpList calls;
};

struct scriptThread {
    int32_t threadId = 0;
    bool waiting = false;
    int32_t resumeAddress = 0;
    runData savedRunData;
    std::vector<parameter> stack; // slot 0 is the bottom
    int32_t frameBase = 0;
    bool running = false;
};

// The threads of a script in creation order, index 0 the main thread. Each
// thread keeps its place in memory: removing one moves only the pointers of
// those after it, and a reference to a thread stays good while others are
// made and removed.
class threadList {
  public:
    threadList() = default;
    threadList(const threadList&) = delete;
    threadList& operator=(const threadList&) = delete;
    threadList(threadList&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    threadList& operator=(threadList&& other) noexcept {
        std::swap(items_, other.items_);
        return *this;
    }
    ~threadList() {
        for (scriptThread* t : items_) delete t;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    scriptThread& operator[](size_t i) { return *items_[i]; }
    const scriptThread& operator[](size_t i) const { return *items_[i]; }
    void push_back(scriptThread thread) {
        auto made = std::make_unique<scriptThread>(std::move(thread));
        items_.push_back(made.get());
        made.release();
    }
    // Plain pointers, so the move of those after it is one block copy.
    void erase(size_t i) {
        delete items_[i];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }

  private:
    std::vector<scriptThread*> items_; // owned
};

// One operand as decoded: a stack slot (absolute, or frame base + n, where
// a slot below the frame has a negative n) or a constant of the script's pool.
enum scriptOperandMode : uint8_t {
    scriptOperandSlot = 0,
    scriptOperandBelowFrame = 1, // in the code only; decoded as above with -n
    scriptOperandAboveFrame = 2,
    scriptOperandConstant = 3,
};

// The decoded instruction at one code address. Code never changes after
// loading, so each address is decoded once, the first time a run reaches it.
// 32 bytes, so the run loop finds an address's op with a shift.
struct alignas(32) scriptOp {
    uint8_t handler = 0; // an opcode, or one of the two markers below
    uint8_t aMode = 0;
    uint8_t bMode = 0;
    uint8_t extra = 0;   // property number of GET/SETPROPERTY
    int32_t a = 0;       // operand A: slot number or constant index
    int32_t b = 0;       // operand B, or the routine / object number
    int32_t address = 0; // jump, call or fork target; after a list cell's operands
    int32_t next = 0;    // address after the instruction
    int32_t k = 0;       // the integer constant of a specialised step
    uint8_t step = 0;    // the run loop's specialised step, 0 = the handler
    uint8_t byte = 0;    // the instruction byte, for the property handlers
};

constexpr uint8_t scriptOpUndecoded = 64; // not reached yet
constexpr uint8_t scriptOpInvalid = 65;   // faults whenever it runs

// Decoded code of one script; rebuilt when `code` changes size.
struct scriptDecoded {
    std::vector<scriptOp> ops;        // one per code address, then the end
    std::vector<parameter> constants; // immediates of decoded instructions
};

// ---- Objects ----

enum scriptObjectType : int32_t {
    scriptObjectButton = 0,
    scriptObjectColor = 1,
    scriptObjectDisplay = 2,
    scriptObjectImage = 3,
    scriptObjectLabel = 4,
    scriptObjectList = 5,
    scriptObjectPointer = 6,
    scriptObjectSlider = 7,
    scriptObjectMat = 8,
    scriptObjectRender = 9,
    scriptObjectAtex = 10,
    scriptObjectAppObj = 11,
    scriptObjectCamera = 12,
};

constexpr uint8_t scriptPropertyOrder = 255;
constexpr uint8_t scriptPropertyCell = 5; // of a list: one cell, by a cell index

struct drawEntry {
    int32_t order = 0;
    int32_t object = 0; // index in the script's objects
};

struct frame {
    std::vector<std::string> images;
    std::vector<int32_t> models; // one per image, made by the compile step
};

struct frameSet {
    uint8_t blend = 0;
    uint8_t memory = 0;
    std::vector<frame> frames;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct atexTriangle {
    int32_t x1 = 0, y1 = 0, u1 = 0, v1 = 0;
    int32_t x2 = 0, y2 = 0, u2 = 0, v2 = 0;
    int32_t x3 = 0, y3 = 0, u3 = 0, v3 = 0;
};

struct trianglesData {
    int32_t triangleCount = 0;
    std::vector<atexTriangle> triangles;
};

// An object as an event source; none is index -1 with an empty name.
struct eventObject {
    int32_t index = -1;
    std::string name;
};

using scriptAppObjAnimate = void (*)(const std::string& objectName);
using scriptAppObjInObject = bool (*)(const std::string& objectName, int32_t x, int32_t y);
using scriptAppObjRender = void (*)(const std::string& objectName);

struct objButton {
    int32_t frame = 0;
    bool visible = false;
    bool enabled = false;
    frameSet frames;
};

struct objColor {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t color = 0; // 0xRRGGBB
    int32_t alpha = 0;
    bool visible = false;
    bool enabled = false;
    int32_t model = 0;
};

struct objDisplay {
    int32_t width = 0;
    int32_t height = 0;
    int32_t viewMode = 0; // 0 Fill, 1 BestFit
};

struct objImage {
    int32_t rotation = 0;
    int32_t frame = 0;
    bool visible = false;
    int32_t alpha = 0;
    frameSet frames;
};

struct objLabel {
    int32_t left = 0;
    int32_t top = 0;
    std::string fontFile;
    int32_t color = 0;
    std::string text;
    bool visible = false;
    int32_t wrapWidth = 0;
    int32_t wrapLineOffset = 0;
    int32_t font = 0;
    utilArrayString lines;
};

struct objList {
    std::string kind; // "HORIZONTAL" or "VERTICAL"
    std::string fontFile;
    int32_t color = 0;
    int32_t colorSelected = 0;
    int32_t frame = 0;
    int32_t frameSelected = 0;
    int32_t frameMouseOver = 0;
    int32_t cellCount = 0;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;
    int32_t textWidth = 0;
    bool visible = false;
    bool enabled = false;
    std::vector<parameter> cells;
    int32_t firstVisible = 0;
    int32_t selected = 0;
    int32_t mouseOver = -1;
    std::string clickedRegion;
    std::string matFile;
    matData mat;
    frameSet frames;
    int32_t font = 0;
};

struct objMat {
    int32_t left = 0;
    int32_t top = 0;
    bool enabled = false;
    std::string file;
    matData mat;
    int32_t region = -1;
};

struct objPointer {
    int32_t frame = 0;
    bool visible = false;
    frameSet frames;
};

struct objRender {
    std::string appRoutineName;
};

struct objSlider {
    int32_t frameRange = 0;
    int32_t frameSlider = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    int32_t value = 0;
    int32_t sliderType = 0; // 0 horizontal, else vertical
    bool visible = false;
    bool enabled = false;
    frameSet rangeFrames;
    frameSet thumbFrames;
    int32_t thumbPos = 0;
    int32_t thumbPosAtPress = 0;
};

struct objAtex {
    int32_t left = 0;
    int32_t top = 0;
    int32_t alpha = 0;
    bool visible = false;
    std::string texture;
    uint8_t blend = 0;
    int32_t uvelocity = 0;
    int32_t vvelocity = 0;
    trianglesData triangles;
    int32_t model = -1;
    int32_t textureId = -1;
};

// The routines are those found in the app-object tables; nullptr = none.
struct objAppObj {
    bool enabled = false;
    bool visible = false;
    scriptAppObjAnimate animate = nullptr;
    scriptAppObjInObject inObject = nullptr;
    scriptAppObjRender render = nullptr;
};

struct objCamera {
    bool enabled = false;
    int32_t viewLeft = 0;
    int32_t viewTop = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    std::vector<std::string> objectNames;
    std::vector<drawEntry> objects;
};

// Every object carries all thirteen payloads; only the one of its type is
// filled and used. A type outside 0..12 has none.
struct objEntry {
    std::string name;
    int32_t type = 0;
    int32_t displayId = 0;
    int32_t order = 0;
    bool cameraOwned = false;
    objAppObj appObj;
    objAtex atex;
    objButton button;
    objCamera camera;
    objColor color;
    objDisplay display;
    objImage image;
    objLabel label;
    objList list;
    objMat mat;
    objPointer pointer;
    objRender render;
    objSlider slider;
};

// ---- Scripts ----

struct script {
    int32_t id = 0;
    std::string fileName;
    std::vector<std::string> appRoutines;
    std::vector<uint8_t> code;
    int32_t listenerAddress = 0;
    uint8_t hasListener = 0;
    std::vector<objEntry> objects;
    std::vector<drawEntry> drawList;
    eventObject pressed;
    eventObject hover;
    int32_t controlSet = 0;
    int32_t lastPointerX = 0;
    int32_t lastPointerY = 0;
    uint32_t nextTick = 0;
    threadList threads;
    // The machine's own: decoded code and the bytes charged to the budget.
    scriptDecoded decoded;
    int64_t memoryUsed = 0;
    bool deliveryRefused = false; // an event was dropped for the budget (logged once)
};

// Limits that keep a script from exhausting the program; passing one is a
// fault of the running thread.
constexpr int32_t scriptMaxCalls = 4096;           // call entries of one run
constexpr int32_t scriptMaxThreads = 1024;         // threads of one script
constexpr int32_t scriptMaxTextLength = 65536;     // bytes of a text made by ADD
constexpr int64_t scriptMemoryBudget = 64LL << 20; // stacks and list cells of a script
constexpr int64_t scriptValueBytes = 32;           // charged per value, plus its text

// ---- App routines ----

enum scriptRoutineKind : int32_t {
    scriptRoutineFunction = 0,
    scriptRoutineMethod = 1,
    scriptRoutineRender = 2,
};

using scriptFunction = int32_t (*)(int32_t scriptId, int32_t threadId);
using scriptMethod = int32_t (*)(void* object, int32_t scriptId, int32_t threadId);
using scriptRenderProc = void (*)(int32_t displayId, const std::string& objectName);

struct scriptRoutine {
    std::string name; // upper case
    int32_t kind = scriptRoutineFunction;
    scriptFunction function = nullptr;
    void* object = nullptr; // what a method is bound to
    scriptMethod method = nullptr;
    scriptRenderProc render = nullptr;
};

template <typename Routine>
struct scriptAppObjRoutine {
    std::string name; // upper case
    Routine routine = nullptr;
};

// ---- Unit ----
// Initialization runs ScriptUnitInit once per pairing with Finalization:
// version line, empty tables, counters at 1. Finalization closes every script.
void ScriptUnitInit();
void ScriptUnitInitialization();
void ScriptUnitFinalization();

// ---- Script table ----
// Creates, loads (ScriptFileLoad) and returns a script; 0 when the load failed.
int32_t ScriptOpen(const std::string& fileName);
// Frees the script's models and removes it; an unknown ID is ignored.
void ScriptClose(int32_t scriptId);
// Appends an empty script with its main thread.
int32_t ScriptNew();
// Index in the table, -1 when absent (and for IDs below 1).
int32_t ScriptIndexOf(int32_t scriptId);
void ScriptFrameSetFree(frameSet& frames);
// Inside the runtime: the record at an index, nullptr outside the table.
// Valid until the next ScriptNew, ScriptClose or run of script code.
script* ScriptAt(int32_t scriptIndex);
scriptThread* ScriptThreadAt(int32_t scriptIndex, int32_t threadIndex);
int32_t ScriptCount();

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
// Continues a waiting thread from its resume address (not while paused).
void ScriptThreadResume(int32_t scriptId, int32_t threadId);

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
// For routines, by script and thread ID (-1 = main thread); a missing
// parameter reads as false, 0 or the empty text.
void ScriptParamGetBool(int32_t scriptId, int32_t threadId, int32_t n, bool& value);
void ScriptParamGetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t& value);
void ScriptParamGetString(int32_t scriptId, int32_t threadId, int32_t n, std::string& value);
int32_t ScriptParamSetBool(int32_t scriptId, int32_t threadId, int32_t n, bool value);
int32_t ScriptParamSetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t value);
int32_t ScriptParamSetString(int32_t scriptId, int32_t threadId, int32_t n,
                             const std::string& value);
bool ScriptParamToBool(const parameter& value);
int32_t ScriptParamToInt(const parameter& value);
std::string ScriptParamToString(const parameter& value);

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

// ---- Code readers ----
// Each advances pc past what it read, or sets pc := -1 when the bytes are
// not there or are not valid.
void ScriptCodeReadByte(int32_t scriptIndex, int32_t& pc, uint8_t& result);
void ScriptCodeReadInt(int32_t scriptIndex, int32_t& pc, int32_t& result);
void ScriptCodeReadWord(int32_t scriptIndex, int32_t& pc, uint16_t& result);
void ScriptCodeReadString(int32_t scriptIndex, int32_t& pc, std::string& result);
void ScriptCodeReadOpcode(int32_t scriptIndex, int32_t& pc, runData& rd);
void ScriptCodeReadImmediate(int32_t scriptIndex, int32_t& pc, parameter& result);
// The slot a slot reference names, given the frame base (-1 when beyond int32).
void ScriptCodeReadSlot(int32_t scriptIndex, int32_t& pc, int32_t frameBase, int32_t& slot);
// Operand A or B: a slot of the thread when isSlot, else an immediate.
void ScriptCodeReadValue(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, bool isSlot,
                         parameter& value);
void ScriptCodeReadCompare(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, const runData& rd,
                           parameter& a, parameter& b, int32_t& address);
// A list cell index operand, as an integer.
void ScriptCodeReadIndex(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t& index);

// ---- Properties ----
// The machine hands every property but the order to these, with pc after
// the property number; they read any further operands, push (get) or
// change the object (set), and set pc := -1 for a property the object's
// type lacks.
void ScriptPropertyGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd);
void ScriptPropertySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd);
void ScriptObjectButtonGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& object,
                           runData& rd, uint8_t property);
void ScriptObjectButtonSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& object,
                           runData& rd, uint8_t property);
void ScriptObjectColorGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& object,
                          runData& rd, uint8_t property);
void ScriptObjectColorSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& object,
                          runData& rd, uint8_t property);
void ScriptObjectDisplayGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& object, runData& rd, uint8_t property);
void ScriptObjectDisplaySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& object, runData& rd, uint8_t property);
void ScriptObjectImageGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& object,
                          runData& rd, uint8_t property);
void ScriptObjectImageSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& object,
                          runData& rd, uint8_t property);
void ScriptObjectLabelGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& object,
                          runData& rd, uint8_t property);
void ScriptObjectLabelSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& object,
                          runData& rd, uint8_t property);
void ScriptObjectListGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& object,
                         runData& rd, uint8_t property);
void ScriptObjectListSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& object,
                         runData& rd, uint8_t property);
void ScriptObjectPointerGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& object, runData& rd, uint8_t property, int32_t displayId);
void ScriptObjectPointerSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& object, runData& rd, uint8_t property);
void ScriptObjectSliderGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& object,
                           runData& rd, uint8_t property);
void ScriptObjectSliderSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& object,
                           runData& rd, uint8_t property);
void ScriptObjectMatGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& object,
                        runData& rd, uint8_t property);
void ScriptObjectMatSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& object,
                        runData& rd, uint8_t property);
void ScriptObjectAtexGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& object,
                         runData& rd, uint8_t property);
void ScriptObjectAtexSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& object,
                         runData& rd, uint8_t property);
void ScriptObjectAppObjGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& object,
                           runData& rd, uint8_t property);
void ScriptObjectAppObjSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& object,
                           runData& rd, uint8_t property);
void ScriptObjectCameraGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& object,
                           runData& rd, uint8_t property);
void ScriptObjectCameraSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& object,
                           runData& rd, uint8_t property);
// Moves every model of the set by the change, then stores the new position.
void ScriptFrameSetMoveX(frameSet& frames, int32_t left);
void ScriptFrameSetMoveY(frameSet& frames, int32_t top);

// ---- Built-in routines ----
// 1 when the built-in of that number ran; 0 for a bad index or number.
int32_t ScriptBuiltinRun(int32_t scriptIndex, int32_t threadIndex, int32_t number);
int32_t ScriptBuiltinRandom(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateTime(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetMusic(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetMusic(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinFullscreenGet(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinDisplayModeText(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinDisplayModeIndex(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetSound(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetSound(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputBindKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputClearKeys(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionId(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionName(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyCode(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyAction(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyName(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputControlSetFind(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionCount(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputFlushKeys(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputLastKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetApp(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetApp(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinLength(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinScriptEventSend(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinCopy(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinFontTextWidth(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetBool(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetInt(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetString(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarSetBool(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarSetInt(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarSetString(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinChr(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputMouseSwapped(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetVoice(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetVoice(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputJoystickCount(int32_t scriptId, int32_t threadId);

// ---- App routine registry ----
// Names compare upper-cased and are unique across the three kinds; false
// (nothing stored) for a name already registered.
bool ScriptAppRoutineRegister(const std::string& name, scriptFunction function);
bool ScriptAppRoutineRegisterMethod(const std::string& name, void* object, scriptMethod method);
bool ScriptAppRoutineRegisterRender(const std::string& name, scriptRenderProc render);
int32_t ScriptAppRoutineFind(const std::string& name);
// Calls the routine named by entry number of the script's appRoutines;
// its result, 0 when none was called.
int32_t ScriptAppRoutineRun(int32_t scriptIndex, int32_t threadIndex, uint16_t routineNumber);
// 1 when the render procedure of that name was called.
int32_t ScriptAppRoutineRenderRun(int32_t scriptIndex, const std::string& routineName,
                                  int32_t displayId, const std::string& objectName);
// The app-object tables; a name already in its table is refused.
bool ScriptAppObjRoutineAnimateRegister(const std::string& name, scriptAppObjAnimate routine);
bool ScriptAppObjRoutineInObjectRegister(const std::string& name, scriptAppObjInObject routine);
bool ScriptAppObjRoutineRenderRegister(const std::string& name, scriptAppObjRender routine);
int32_t ScriptAppObjRoutineAnimateFind(const std::string& name);
int32_t ScriptAppObjRoutineInObjectFind(const std::string& name);
int32_t ScriptAppObjRoutineRenderFind(const std::string& name);
// The routine at an index of a table; nullptr outside it.
scriptAppObjAnimate ScriptAppObjRoutineAnimateAt(int32_t index);
scriptAppObjInObject ScriptAppObjRoutineInObjectAt(int32_t index);
scriptAppObjRender ScriptAppObjRoutineRenderAt(int32_t index);

// ---- Loading (.vmc) ----
// Reads the file into an existing empty script, compiles it and runs its
// start-up code; false (and one log line) when any step failed.
bool ScriptFileLoad(int32_t scriptId, const std::string& fileName);
void ScriptFileReadString(int32_t handle, std::string& text, bool& ok);
void ScriptFileReadObjectButton(int32_t handle, objButton& object, bool& ok, int32_t version);
void ScriptFileReadObjectColor(int32_t handle, objColor& object, bool& ok, int32_t version);
void ScriptFileReadObjectDisplay(int32_t handle, objDisplay& object, bool& ok, int32_t version);
void ScriptFileReadObjectImage(int32_t handle, objImage& object, bool& ok, int32_t version);
void ScriptFileReadObjectLabel(int32_t handle, objLabel& object, bool& ok, int32_t version);
void ScriptFileReadObjectList(int32_t handle, objList& object, bool& ok, int32_t version);
void ScriptFileReadObjectPointer(int32_t handle, objPointer& object, bool& ok, int32_t version);
void ScriptFileReadObjectSlider(int32_t handle, objSlider& object, bool& ok, int32_t version);
void ScriptFileReadObjectMat(int32_t handle, objMat& object, bool& ok, int32_t version);
void ScriptFileReadObjectRender(int32_t handle, objRender& object, bool& ok, int32_t version);
void ScriptFileReadObjectAtex(int32_t handle, objAtex& object, bool& ok, int32_t version);
void ScriptFileReadObjectAppObj(int32_t handle, objAppObj& object, bool& ok, int32_t version);
void ScriptFileReadObjectCamera(int32_t handle, objCamera& object, bool& ok, int32_t version);
void ScriptFileReadFrames(int32_t handle, frameSet& frames, bool& ok, int32_t version);
void ScriptFileReadTriangles(int32_t handle, trianglesData& triangles, bool& ok, int32_t version);

// ---- Compile step ----
// 1 when every object compiled and the start-up code ran; 0 at the first
// object that failed.
int32_t ScriptCompile(int32_t scriptIndex);
void ScriptCompileFrameSet(int32_t displayId, frameSet& frames, bool& ok);
void ScriptCompileObjectButton(int32_t displayId, objButton& object, bool& ok);
void ScriptCompileObjectColor(int32_t displayId, objColor& object, bool& ok);
void ScriptCompileObjectImage(int32_t displayId, objImage& object, bool& ok);
void ScriptCompileObjectLabel(int32_t displayId, objLabel& object, bool& ok);
void ScriptCompileObjectList(int32_t displayId, objList& object, bool& ok);
void ScriptCompileObjectPointer(int32_t displayId, objPointer& object, bool& ok);
void ScriptCompileObjectSlider(int32_t displayId, objSlider& object, bool& ok);
void ScriptCompileObjectMat(int32_t displayId, objMat& object, bool& ok);
void ScriptCompileObjectAtex(int32_t displayId, objAtex& object, bool& ok);
void ScriptCompileObjectCamera(int32_t scriptIndex, int32_t displayId, objCamera& object, bool& ok);

// ---- Update and events ----
// Event codes the runtime sends; the game's own are positive.
enum scriptEventCode : int32_t {
    scriptEventTick = -1,
    scriptEventSliderChanged = -2,
    scriptEventPress = -3,
    scriptEventClick = -4,
    scriptEventEnter = -5,
    scriptEventLeave = -6,
    scriptEventMove = -7,
    scriptEventSecondaryPress = -8,
    scriptEventSecondaryClick = -9,
    scriptEventSliderReleased = -10,
};

void ScriptUpdate(int32_t scriptId);
void ScriptTickUpdate(int32_t scriptIndex);
void ScriptTick(int32_t scriptIndex);
void ScriptInputUpdate(int32_t scriptIndex);
void ScriptThreadsUpdate(int32_t scriptIndex);
// Delivers unless the main thread is waiting or running; unknown IDs ignored.
void ScriptEventSend(int32_t scriptId, int32_t code, const std::string& name);
void ScriptListenerRun(int32_t scriptIndex, int32_t code, const std::string& name);
void ScriptPointerGet(int32_t scriptIndex, int32_t& displayId, int32_t& rawX, int32_t& rawY,
                      int32_t& x, int32_t& y);
// The same in one record: mapped onto the logical screen (x, y) and in raw
// window pixels, which cameras use.
struct pointerPlace {
    int32_t displayId = 0;
    int32_t rawX = 0;
    int32_t rawY = 0;
    int32_t x = 0;
    int32_t y = 0;
};
pointerPlace ScriptPointerPlace(int32_t scriptIndex);
void ScriptPointerObjectsMove(int32_t scriptIndex, int32_t displayId, int32_t rawX, int32_t rawY);
void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e);
void ScriptSliderDragUpdate(int32_t scriptIndex);
void ScriptSliderDrag(int32_t scriptIndex, int32_t x, int32_t y);
bool ScriptHitButton(const objButton& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitColor(const objColor& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitList(objList& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitSlider(const objSlider& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitMat(objMat& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitAppObj(const objAppObj& object, int32_t displayId, const std::string& objectName,
                     int32_t x, int32_t y);
bool ScriptHitFrameSet(const frameSet& frames, int32_t x, int32_t y);
// The camera's object under the point, -1 when none. x, y are the raw
// pointer in window pixels: the camera's rectangle is a GL viewport.
int32_t ScriptHitCamera(int32_t scriptIndex, objCamera& camera, int32_t displayId, int32_t x,
                        int32_t y);
int32_t ScriptListCellAt(const objList& list, int32_t x, int32_t y);
void ScriptListRegionAt(const objList& list, int32_t x, int32_t y, std::string& name);
void ScriptSliderPlace(objSlider& slider);
void ScriptSliderThumbMove(objSlider& slider, int32_t position);
void ScriptEventObjectClear(eventObject& e);
void ScriptEventObjectFill(int32_t scriptIndex, int32_t objectIndex, eventObject& e);
bool ScriptEventObjectValid(int32_t scriptIndex, const eventObject& e);
bool ScriptEventObjectSame(const eventObject& a, const eventObject& b);
void ScriptEventObjectSend(int32_t scriptIndex, int32_t code, const eventObject& e);
bool ScriptPressedIsList(int32_t scriptIndex);
bool ScriptPressedIsSlider(int32_t scriptIndex);

// ---- Drawing ----
void ScriptRender(int32_t scriptId, int32_t displayId);
void ScriptObjectDraw(int32_t displayId, int32_t scriptIndex, int32_t objectIndex);
void ScriptDrawButton(const objButton& object);
void ScriptDrawColor(const objColor& object);
void ScriptDrawImage(const objImage& object);
void ScriptDrawLabel(int32_t displayId, const objLabel& object);
void ScriptDrawList(int32_t displayId, const objList& object);
void ScriptDrawSlider(const objSlider& object);
void ScriptDrawPointer(const objPointer& object);
void ScriptDrawAtex(const objAtex& object);
void ScriptDrawAppObj(const objAppObj& object, const std::string& objectName);
void ScriptDrawCamera(int32_t displayId, int32_t scriptIndex, const objCamera& camera);
// Every model of frames.frames[frameIndex] (from 0); nothing outside the set.
void ScriptDrawFrame(int32_t frameIndex, const frameSet& frames);

// ---- Script objects: shared helpers ----
// Where a BestFit logical screen lies on its display: the scale, the size
// it covers (rounded, halves to even) and its top-left corner. The pointer
// mapping and the drawing of the logical screen share it.
struct scriptLetterbox {
    double scale = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
};
// False when the logical screen has no usable scale on the display (a side
// below 1, or one that rounds below 1): such a display object counts as absent.
bool ScriptDisplayLetterbox(int32_t width, int32_t height, int32_t displayWidth,
                            int32_t displayHeight, scriptLetterbox& box);
// Rounds to the nearest integer, halves to even, clamped into int32 (NaN gives 0).
int32_t ScriptRoundToInt(double value);
// A camera's view in window pixels as GL takes a viewport: left and bottom
// from the window's lower left. The camera gives it in the units of the
// script's logical screen, from that screen's lower left, so it follows the
// letterbox or the stretch as every other object does; without a display
// object for the display its units are window pixels. Drawing and hit tests
// share it.
struct scriptViewport {
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
};
scriptViewport ScriptCameraViewport(const script& owner, int32_t displayId,
                                    const objCamera& camera);

// ---- Update and drawing: hit places ----
// ScriptObjectAtPointer that also gives where the object was hit, in the
// units of the space it lives in: the logical screen's, or for an object a
// camera shows, the camera's (a list picks its cell there).
void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e, int32_t& hitX, int32_t& hitY);
