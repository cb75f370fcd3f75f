// The script runtime's records: threads and their run state, decoded code,
// the objects of a script and the script itself, the limits of a script and
// the registered routines, used inside the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/zukMat.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"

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
// 64 bytes, so the run loop finds an address's op with a shift. The first
// op of a fused pair also holds what the pair needs of the second (pairK,
// address), so the run goes on without reading the second op first.
struct alignas(32) scriptOp {
    uint8_t handler = 0; // an opcode, or one of the two markers below
    uint8_t aMode = 0;
    uint8_t bMode = 0;
    uint8_t extra = 0;   // property number of GET/SETPROPERTY
    int32_t a = 0;       // operand A: slot number or constant index
    int32_t b = 0;       // operand B, or the routine / object number
    int32_t address = 0; // jump, call or fork target; after a list cell's operands;
                         // a pair's way on: after it (MOVE) or the jump's target (ADD)
    int32_t next = 0;    // address after the instruction
    int32_t k = 0;       // the integer constant of a specialised step
    uint8_t step = 0;    // the run loop's specialised step, 0 = the handler
    uint8_t byte = 0;    // the instruction byte, for the property handlers
    int32_t pairK = 0;   // the second's constant, in the first op of a pair
    // Resolved at decode so that a step goes on with one load and a jump:
    const void* label = nullptr;      // where the run loop carries out step
    const scriptOp* nextOp = nullptr; // the op at next
    const scriptOp* jumpOp = nullptr; // the op at address, when the step goes there
};
static_assert(sizeof(scriptOp) == 64);

constexpr uint8_t scriptOpUndecoded = 64; // not reached yet
constexpr uint8_t scriptOpInvalid = 65;   // faults whenever it runs

// Decoded code of one script; rebuilt when `code` changes size.
struct scriptDecoded {
    std::vector<scriptOp> ops;        // one per code address, then the end
    std::vector<parameter> constants; // immediates of decoded instructions

    scriptDecoded() = default;
    // A copy's ops point into its own array.
    scriptDecoded(const scriptDecoded& other);
    scriptDecoded& operator=(const scriptDecoded& other);
    scriptDecoded(scriptDecoded&&) noexcept = default;
    scriptDecoded& operator=(scriptDecoded&&) noexcept = default;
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
    bool closed = false;          // closed under a table hold; removed when the hold ends
};

// Limits that keep a script from exhausting the program; passing one is a
// fault of the running thread.
constexpr int32_t scriptMaxCalls = 4096;           // call entries of one run
constexpr int32_t scriptMaxThreads = 1024;         // threads of one script
constexpr int32_t scriptMaxTextLength = 65536;     // bytes of a text made by ADD
constexpr int64_t scriptMemoryBudget = 64LL << 20; // stacks and list cells of a script
constexpr int64_t scriptValueBytes = 32;           // charged per value, plus its text

enum scriptRoutineKind : int32_t {
    scriptRoutineFunction = 0,
    scriptRoutineMethod = 1,
    scriptRoutineRender = 2,
};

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
