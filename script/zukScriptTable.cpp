// The script table: creating, finding and closing scripts.
// Depends on zukScriptState.h, zukModel and zukInput.
#include "script/zukScriptTable.h"
#include "framework/zukInput.h"
#include "framework/zukModel.h"
#include "script/zukScriptState.h"

using namespace zukScriptInternal;

namespace {

// Gives back the models the compile step made for one object.
void ObjectFree(objEntry& object) {
    switch (object.type) {
        case scriptObjectButton:
            ScriptFrameSetFree(object.button.frames);
            break;
        case scriptObjectImage:
            ScriptFrameSetFree(object.image.frames);
            break;
        case scriptObjectList:
            ScriptFrameSetFree(object.list.frames);
            break;
        case scriptObjectPointer:
            ScriptFrameSetFree(object.pointer.frames);
            break;
        case scriptObjectSlider:
            ScriptFrameSetFree(object.slider.rangeFrames);
            ScriptFrameSetFree(object.slider.thumbFrames);
            break;
        case scriptObjectColor:
            ModelFree(object.color.model);
            break;
        // Freeing the model gives back the texture reference the compile step
        // took; a model without triangles holds none, so it is given back here.
        case scriptObjectAtex:
            if (ModelPolygonCount(object.atex.model) == 0)
                ModelTextureRelease(object.atex.textureId);
            ModelFree(object.atex.model);
            break;
        default:
            break;
    }
}

} // namespace

int32_t ScriptNew() {
    script s;
    s.id = unit.nextScriptId++;
    s.controlSet = InputControlSetGetMenu();
    unit.scripts.push_back(std::move(s));
    ScriptThreadCreate(static_cast<int32_t>(unit.scripts.size()) - 1);
    return unit.scripts.back().id;
}

int32_t ScriptIndexOf(int32_t scriptId) {
    // The game passes 0 and -1 for "no script".
    if (scriptId < 1 || unit.scripts.empty()) return -1;
    // The script with ID n stands at index n-1 or below.
    int32_t last = static_cast<int32_t>(unit.scripts.size()) - 1;
    int32_t probe = std::min(scriptId - 1, last);
    if (unit.scripts[probe].id == scriptId) return unit.scripts[probe].closed ? -1 : probe;
    int32_t low = 0;
    int32_t high = probe;
    while (low <= high) {
        int32_t middle = low + (high - low) / 2;
        int32_t id = unit.scripts[middle].id;
        if (id == scriptId) return unit.scripts[middle].closed ? -1 : middle;
        if (id < scriptId)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

void ScriptClose(int32_t scriptId) {
    int32_t index = ScriptIndexOf(scriptId);
    if (index < 0) return;
    script& s = unit.scripts[index];
    for (objEntry& object : s.objects) ObjectFree(object);
    if (unit.holds > 0) {
        s.closed = true;
        return;
    }
    unit.scripts.erase(unit.scripts.begin() + index);
}

scriptTableHold::scriptTableHold() { ++unit.holds; }

scriptTableHold::~scriptTableHold() {
    if (--unit.holds == 0) std::erase_if(unit.scripts, [](const script& s) { return s.closed; });
}

void ScriptFrameSetFree(frameSet& frames) {
    for (frame& f : frames.frames) {
        for (int32_t model : f.models) ModelFree(model);
        f.models.clear();
    }
}

script* ScriptAt(int32_t scriptIndex) {
    if (scriptIndex < 0 || scriptIndex >= static_cast<int32_t>(unit.scripts.size())) return nullptr;
    script& s = unit.scripts[scriptIndex];
    return s.closed ? nullptr : &s;
}

scriptThread* ScriptThreadAt(int32_t scriptIndex, int32_t threadIndex) {
    script* s = ScriptAt(scriptIndex);
    if (s == nullptr || threadIndex < 0 || threadIndex >= static_cast<int32_t>(s->threads.size()))
        return nullptr;
    return &s->threads[threadIndex];
}

int32_t ScriptCount() { return static_cast<int32_t>(unit.scripts.size()); }
