// zukScriptHit: which object lies under the pointer. Hit tests by object type
// in display-object units, list cells and their mat regions, and the walk of
// the draw list from the top. Depends on the script records, zukModel,
// zukGraphics and zukUtilities.
#include "script/zukScriptHit.h"
#include "script/zukScript.h"
#include "script/zukScriptEvents.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"

#include "framework/zukGraphics.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

namespace {

// value in [start, start + size), summed in 64 bits so no position wraps.
bool within(int32_t value, int32_t start, int64_t size) {
    // The end is excluded: start 10 with size 5 covers 10 to 14. A size of 0 or less matches
    // nothing, which callers rely on for empty areas.
    return value >= start && static_cast<int64_t>(value) < static_cast<int64_t>(start) + size;
}

// The first model stands for the whole set. Both emptiness checks must precede the indexing, since
// a set may have no frames or a frame no images.
bool firstModelOnDisplay(const frameSet& frames, int32_t displayId) {
    return !frames.frames.empty() && !frames.frames[0].models.empty() &&
           ModelDisplayGet(frames.frames[0].models[0]) == displayId;
}

// What a point hit: the object's index (-1: nothing) and the point in the
// units of the space the object lives in (a camera's, for its objects).
struct hitResult {
    int32_t index = -1;
    int32_t x = 0;
    int32_t y = 0;
};

// The object is not const because a hit on a list or mat also records the cell or region. Types
// without a case, such as images and labels, never hit, so the pointer reaches whatever lies
// beneath them.
bool hitObject(objEntry& object, int32_t displayId, int32_t x, int32_t y) {
    switch (object.type) {
        case scriptObjectButton:
            return ScriptHitButton(object.button, displayId, x, y);
        case scriptObjectColor:
            return ScriptHitColor(object.color, displayId, x, y);
        case scriptObjectList:
            return ScriptHitList(object.list, displayId, x, y);
        case scriptObjectSlider:
            return ScriptHitSlider(object.slider, displayId, x, y);
        case scriptObjectMat:
            return ScriptHitMat(object.mat, displayId, x, y);
        case scriptObjectAppObj:
            return ScriptHitAppObj(object.appObj, displayId, object.name, x, y);
        default:
            return false;
    }
}

// The raw pointer is mapped into the camera's space the way the drawing maps
// that space onto the camera's viewport.
hitResult hitCamera(script& owner, const objCamera& camera, const pointerPlace& pointer) {
    hitResult result;
    const scriptViewport view = ScriptCameraViewport(owner, pointer.displayId, camera);
    const int32_t displayHeight = GraphicsDisplayGetHeight(pointer.displayId);
    // The viewport is measured from the bottom of the display, the pointer from the top. With a
    // display height of 600, bottom 50 and height 200, the top row is 350 and the viewport covers
    // rows 350 to 549.
    const int64_t topRow = static_cast<int64_t>(displayHeight) - view.bottom - view.height;
    // Passing this test also proves the viewport's width and height are at least 1, so the
    // divisions below never divide by zero.
    if (!within(pointer.rawX, view.left, view.width) || pointer.rawY < topRow ||
        pointer.rawY >= topRow + view.height) {
        return result;
    }
    // With viewport left 100 and width 200, cameraX 10 and viewWidth 400, a raw x of 150 gives 10
    // + 50 * 400 / 200 = 110. Multiplying before dividing keeps the precision.
    const auto x = static_cast<int32_t>(camera.cameraX + (int64_t{pointer.rawX} - view.left) *
                                                             camera.viewWidth / view.width);
    const auto y = static_cast<int32_t>(camera.cameraY +
                                        (pointer.rawY - topRow) * camera.viewHeight / view.height);
    // Walks from the last entry to the first, so the highest order wins. The test and decrement in
    // one expression let the unsigned counter stop at 0 without wrapping.
    for (size_t k = camera.objects.size(); k-- > 0;) {
        const int32_t index = camera.objects[k].object;
        if (index < 0 || static_cast<size_t>(index) >= owner.objects.size()) {
            continue;
        }
        objEntry& object = owner.objects[static_cast<size_t>(index)];
        if (object.type != scriptObjectCamera && hitObject(object, pointer.displayId, x, y)) {
            return {index, x, y};
        }
    }
    return result;
}

// Searches from the top of the draw list. A camera that finds nothing under the pointer does not
// block it: the search goes on with the entries below. The returned point is in camera units for a
// hit inside a camera and in the display object's units otherwise.
hitResult hitDrawList(script& owner, const pointerPlace& pointer) {
    for (size_t k = owner.drawList.size(); k-- > 0;) {
        const int32_t index = owner.drawList[k].object;
        if (index < 0 || static_cast<size_t>(index) >= owner.objects.size()) {
            continue;
        }
        objEntry& object = owner.objects[static_cast<size_t>(index)];
        if (object.cameraOwned) {
            continue;
        }
        if (object.type == scriptObjectCamera) {
            const hitResult inCamera = hitCamera(owner, object.camera, pointer);
            if (inCamera.index >= 0) {
                return inCamera;
            }
        } else if (hitObject(object, pointer.displayId, pointer.x, pointer.y)) {
            return {index, pointer.x, pointer.y};
        }
    }
    return {};
}

// The hit test leaves a list's last cell under the pointer behind; a list
// no longer under the pointer shows none lit.
void unlight(script& owner, int32_t index) {
    // An index of -1 or one past the objects is accepted and does nothing, so callers can pass a
    // stored index without checking it first.
    if (index >= 0 && static_cast<size_t>(index) < owner.objects.size() &&
        owner.objects[static_cast<size_t>(index)].type == scriptObjectList) {
        owner.objects[static_cast<size_t>(index)].list.mouseOver = -1;
    }
}

} // namespace

// Only the first frame has to hold a model; position and size come from the set and apply
// whichever frame is shown.
bool ScriptHitFrameSet(const frameSet& frames, int32_t x, int32_t y) {
    return !frames.frames.empty() && !frames.frames[0].models.empty() &&
           within(x, frames.left, frames.width) && within(y, frames.top, frames.height);
}

bool ScriptHitButton(const objButton& button, int32_t, int32_t x, int32_t y) {
    return button.visible && button.enabled && ScriptHitFrameSet(button.frames, x, y);
}

bool ScriptHitColor(const objColor& color, int32_t displayId, int32_t x, int32_t y) {
    return color.visible && color.enabled && ModelDisplayGet(color.model) == displayId &&
           within(x, color.left, color.width) && within(y, color.top, color.height);
}

// On a hit this also stores the cell in mouseOver. A miss leaves mouseOver alone, so clearing it
// is up to unlight.
bool ScriptHitList(objList& list, int32_t displayId, int32_t x, int32_t y) {
    if (!list.visible || !list.enabled || !firstModelOnDisplay(list.frames, displayId)) {
        return false;
    }
    const frameSet& cell = list.frames;
    bool hit = false;
    if (list.kind == "HORIZONTAL") {
        // The area spans all cells: left 10, width 50 and 4 cells cover x from 10 to 209. The
        // product is taken in 64 bits because the cell count could push it beyond 32.
        hit = within(x, cell.left, static_cast<int64_t>(cell.width) * list.cellCount) &&
              within(y, cell.top, cell.height);
    } else if (list.kind == "VERTICAL") {
        hit = within(x, cell.left, cell.width) &&
              within(y, cell.top, static_cast<int64_t>(cell.height) * list.cellCount);
    }
    if (hit) {
        list.mouseOver = ScriptListCellAt(list, x, y);
    }
    return hit;
}

// Only the thumb can be hit, not the range behind it. Type 0 moves along x, any other type along
// y.
bool ScriptHitSlider(const objSlider& slider, int32_t displayId, int32_t x, int32_t y) {
    const frameSet& thumb = slider.thumbFrames;
    if (!slider.visible || !slider.enabled || !firstModelOnDisplay(thumb, displayId)) {
        return false;
    }
    const int64_t along = slider.sliderType == 0 ? x : y;
    // The thumb's offset is added to its base position: left 20 with thumbPos 30 and width 10
    // covers x from 50 to 59. The sum can exceed 32 bits, which is why within, with its 32-bit
    // start, is not used on this axis.
    const int64_t start =
        static_cast<int64_t>(slider.sliderType == 0 ? thumb.left : thumb.top) + slider.thumbPos;
    const int64_t size = slider.sliderType == 0 ? thumb.width : thumb.height;
    const bool onAxis = along >= start && along < start + size;
    return onAxis && (slider.sliderType == 0 ? within(y, thumb.top, thumb.height)
                                             : within(x, thumb.left, thumb.width));
}

bool ScriptHitMat(objMat& mat, int32_t, int32_t x, int32_t y) {
    const int64_t cx = static_cast<int64_t>(x) - mat.left;
    const int64_t cy = static_cast<int64_t>(y) - mat.top;
    const matData& data = mat.mat;
    if (!mat.enabled || cx < 0 || cy < 0 || cx >= data.width || cy >= data.height) {
        return false;
    }
    // Cells are stored row by row: in a mat 64 wide, column 3 of row 2 is cell 131. The checks
    // above have already ruled out negative positions.
    const size_t cell = static_cast<size_t>(cy * data.width + cx);
    // The order matters: the cell number is checked before the cell is read, and the cell's value
    // before it selects an entry. An entry named TRANSPARENT, in any letter case, lets the pointer
    // through to what lies below.
    if (cell >= data.cells.size() || data.cells[cell] >= data.entries.size() ||
        UtilUpperCase(data.entries[data.cells[cell]].name) == "TRANSPARENT") {
        return false;
    }
    // ScriptEventObjectFill reads this region to report its name in place of the mat's, so it has
    // to be set before the hit is returned.
    mat.region = data.cells[cell];
    return true;
}

bool ScriptHitAppObj(const objAppObj& appObj, int32_t, const std::string& name, int32_t x,
                     int32_t y) {
    return appObj.visible && appObj.enabled && appObj.inObject != nullptr &&
           appObj.inObject(name, x, y);
}

int32_t ScriptHitCamera(int32_t scriptIndex, objCamera& camera, int32_t displayId, int32_t rawX,
                        int32_t rawY) {
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return -1;
    }
    // The last two values can be 0 because hitCamera works from the raw position alone.
    return hitCamera(*owner, camera, {displayId, rawX, rawY, 0, 0}).index;
}

// Gives the list entry under a point, not just the visible cell: with left 10, width 50 and
// firstVisible 5, x = 125 falls in cell 2 and returns 7. The point is not checked against the cell
// count, so callers needing a real cell must test the area first, as ScriptHitList does.
int32_t ScriptListCellAt(const objList& list, int32_t x, int32_t y) {
    const frameSet& cell = list.frames;
    int64_t cellIndex = 0;
    if (list.kind == "HORIZONTAL" && cell.width >= 1) {
        cellIndex = (static_cast<int64_t>(x) - cell.left) / cell.width;
    } else if (list.kind == "VERTICAL" && cell.height >= 1) {
        cellIndex = (static_cast<int64_t>(y) - cell.top) / cell.height;
    } else {
        return -1;
    }
    // Script code sets firstVisible freely; the sum wraps as 32-bit numbers do.
    return static_cast<int32_t>(static_cast<uint32_t>(cellIndex + list.firstVisible));
}

void ScriptListRegionAt(const objList& list, int32_t x, int32_t y, std::string& name) {
    name.clear();
    const frameSet& cell = list.frames;
    if (list.matFile.empty()) {
        return;
    }
    int64_t cx = static_cast<int64_t>(x) - cell.left;
    int64_t cy = static_cast<int64_t>(y) - cell.top;
    if (list.kind == "HORIZONTAL") {
        if (cell.width < 1) {
            return;
        }
        // Reduces the position to one within its cell, since every cell shares the same mat: 115
        // from the left with cells 50 wide becomes 15. A negative position stays negative under %
        // and is turned away below.
        cx %= cell.width;
    } else if (list.kind == "VERTICAL") {
        if (cell.height < 1) {
            return;
        }
        cy %= cell.height;
    }
    const matData& mat = list.mat;
    if (cx < 0 || cy < 0 || cx >= mat.width || cy >= mat.height) {
        return;
    }
    const size_t at = static_cast<size_t>(cy * mat.width + cx);
    if (at >= mat.cells.size()) {
        return;
    }
    const uint8_t entry = mat.cells[at];
    if (entry < mat.entries.size() && !mat.entries[entry].name.empty()) {
        name = UtilUpperCase(mat.entries[entry].name);
    } else {
        // A cell whose entry is absent or unnamed is reported by its number, for example "7", so
        // the name is never empty once a cell was found.
        name = std::to_string(entry);
    }
}

// Finds the object under the pointer and keeps the lists' lit cells in step. owner->hover must
// still hold the result of the previous step when this is called. hitX and hitY are written only
// on a hit and otherwise keep the caller's values.
void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e, int32_t& hitX, int32_t& hitY) {
    ScriptEventObjectClear(e);
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    const pointerPlace pointer = ScriptPointerPlace(scriptIndex);
    const hitResult hit = hitDrawList(*owner, pointer);
    if (hit.index >= 0) {
        ScriptEventObjectFill(scriptIndex, hit.index, e);
        hitX = hit.x;
        hitY = hit.y;
        // While a selection button is held only the pressed object can be
        // under the pointer.
        const eventObject& pressed = owner->pressed;
        // The comparison covers index and name, so with a mat pressed, moving to another named
        // region of the same mat also counts as leaving it.
        if (ScriptEventObjectValid(scriptIndex, pressed) && !ScriptEventObjectSame(e, pressed)) {
            ScriptEventObjectClear(e);
            // The hit test has already lit a cell in the list it found, so refusing that list must
            // undo it as well.
            unlight(*owner, hit.index);
        }
    }
    // A list under the pointer at the last step goes dark once it has left.
    if (!ScriptEventObjectSame(owner->hover, e)) {
        unlight(*owner, owner->hover.index);
    }
}

void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e) {
    // Starting values for the output point, needed because a miss leaves them unwritten; this form
    // drops the point in either case.
    int32_t x = 0;
    int32_t y = 0;
    ScriptObjectAtPointer(scriptIndex, e, x, y);
}
