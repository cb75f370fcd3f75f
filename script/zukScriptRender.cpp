// zukScriptRender: drawing a script's objects on a display, its logical
// screen letterboxed (reaching on over the bars) or stretched onto the
// display's mode, cameras through their own viewports placed on that screen.
// Reads the script only. Depends on the script records, zukGraphics, zukModel,
// zukFont and OpenGL.
#include "script/zukScript.h"
#include "script/zukScriptDraw.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptRegistry.h"
#include "script/zukScriptTable.h"

#include <GL/gl.h>

#include <algorithm>

#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukModel.h"

namespace {

// More slots than any screen can show; a larger cellCount would only stall
// every frame.
constexpr int32_t maxListSlots = 65536;

constexpr uint32_t opaque = 0xFF000000;

const objEntry* objectOf(const script& owner, const drawEntry& entry) {
    if (entry.object < 0 || static_cast<size_t>(entry.object) >= owner.objects.size()) {
        return nullptr;
    }
    return &owner.objects[static_cast<size_t>(entry.object)];
}

const objDisplay* displayObjectOf(const script& owner, int32_t displayId) {
    for (const objEntry& object : owner.objects) {
        if (object.type == scriptObjectDisplay && object.displayId == displayId) {
            return &object.display;
        }
    }
    return nullptr;
}

// Frame numbers count from 1; 0 and numbers past the last frame show nothing.
void drawFrameNumber(int32_t frameNumber, const frameSet& frames) {
    ScriptDrawFrame(frameNumber - 1, frames);
}

bool frameNumberValid(int32_t frameNumber, const frameSet& frames) {
    return frameNumber >= 1 && static_cast<size_t>(frameNumber) <= frames.frames.size();
}

int32_t listFrameNumber(const objList& list, int32_t cell) {
    if (cell == list.mouseOver && cell != list.selected && list.frameMouseOver >= 1) {
        return list.frameMouseOver;
    }
    return cell == list.selected ? list.frameSelected : list.frame;
}

// The models of a cell frame hold the first slot's position; later slots
// are drawn shifted, which leaves the models where they were.
void drawListSlot(const objList& list, int32_t frameNumber, float dx, float dy) {
    glPushMatrix();
    glTranslatef(dx, dy, 0.0f);
    drawFrameNumber(frameNumber, list.frames);
    glPopMatrix();
}

void drawListText(const objList& list, int32_t cell, int64_t dx, int64_t dy) {
    const int32_t lineHeight = FontHeight(list.font);
    FontColorSet(list.font, opaque | static_cast<uint32_t>(
                                         cell == list.selected ? list.colorSelected : list.color));
    const int64_t x = static_cast<int64_t>(list.frames.left) + list.textOffsetX + dx;
    const int64_t y = static_cast<int64_t>(list.frames.top) + list.textOffsetY +
                      (static_cast<int64_t>(list.frames.height) - lineHeight) / 2 + dy;
    FontDrawClipped(list.font, static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                    static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)),
                    ScriptParamToString(list.cells[static_cast<size_t>(cell)]), list.textWidth);
}

// The BestFit mapping of the logical screen onto the display, as the pointer
// mapping computes it; false when the display object cannot be fitted.
struct screenMapping {
    int32_t width = 0;
    int32_t height = 0;
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;
    bool bestFit = false;
    scriptLetterbox box;
};

void viewportWhole(const screenMapping& mapping) {
    glViewport(0, 0, mapping.displayWidth, mapping.displayHeight);
}

// The logical screen's projection. BestFit puts the screen on its letterbox
// but draws over the whole display, so what lies beyond the screen's edges
// shows on the bars, where the pointer mapping hits it too.
void projectScreen(const screenMapping& mapping) {
    GraphicsSet2D(mapping.width, mapping.height);
    if (!mapping.bestFit) {
        return;
    }
    // W units to the letterbox's columns, as the pointer mapping counts
    // them: GraphicsSet2D's W - 1 would carry a screen-sized picture a pixel
    // or two on over the bar, which no viewport cuts off here.
    const double unitsX = static_cast<double>(mapping.width) / mapping.box.width;
    const double unitsY = static_cast<double>(mapping.height) / mapping.box.height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-mapping.box.left * unitsX,
            (static_cast<double>(mapping.displayWidth) - mapping.box.left) * unitsX,
            (static_cast<double>(mapping.displayHeight) - mapping.box.top) * unitsY,
            -mapping.box.top * unitsY, -500.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
}

// Pointers follow the pointer in window pixels, so they are drawn under a
// projection of the whole display whatever the mode.
void drawPointerInPixels(const screenMapping& mapping, const objPointer& pointer) {
    GraphicsSet2D(mapping.displayWidth, mapping.displayHeight);
    ScriptDrawPointer(pointer);
    projectScreen(mapping);
}

} // namespace

void ScriptDrawFrame(int32_t frameIndex, const frameSet& frames) {
    if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.frames.size()) {
        return;
    }
    for (const int32_t modelId : frames.frames[static_cast<size_t>(frameIndex)].models) {
        ModelDraw(modelId);
    }
}

void ScriptDrawButton(const objButton& button) {
    if (button.visible) {
        drawFrameNumber(button.frame, button.frames);
    }
}

void ScriptDrawColor(const objColor& color) {
    if (color.visible) {
        ModelDraw(color.model);
    }
}

void ScriptDrawImage(const objImage& image) {
    if (image.visible) {
        drawFrameNumber(image.frame, image.frames);
    }
}

void ScriptDrawLabel(int32_t, const objLabel& label) {
    if (!label.visible) {
        return;
    }
    FontColorSet(label.font, opaque | static_cast<uint32_t>(label.color));
    if (label.wrapWidth != 0) {
        FontDrawLines(label.font, label.left, label.top, label.lines);
    } else {
        FontDraw(label.font, label.left, label.top, label.text);
    }
}

void ScriptDrawList(int32_t, const objList& list) {
    if (!list.visible) {
        return;
    }
    const bool horizontal = list.kind == "HORIZONTAL";
    const bool vertical = list.kind == "VERTICAL";
    const int32_t slots = std::min(list.cellCount, maxListSlots);
    int64_t cell = list.firstVisible;
    for (int32_t k = 0; k < slots; ++k) {
        // Cells past the int32 range cannot be selected or filled.
        const auto c = static_cast<int32_t>(std::clamp<int64_t>(cell, INT32_MIN, INT32_MAX));
        const int32_t frameNumber = listFrameNumber(list, c);
        if (!frameNumberValid(frameNumber, list.frames)) {
            continue;
        }
        const int64_t dx = horizontal ? static_cast<int64_t>(k) * list.frames.width : 0;
        const int64_t dy = vertical ? static_cast<int64_t>(k) * list.frames.height : 0;
        drawListSlot(list, frameNumber, static_cast<float>(dx), static_cast<float>(dy));
        if (cell >= 0 && cell < static_cast<int64_t>(list.cells.size())) {
            drawListText(list, c, dx, dy);
        }
        ++cell;
    }
}

void ScriptDrawSlider(const objSlider& slider) {
    if (!slider.visible) {
        return;
    }
    drawFrameNumber(slider.frameRange, slider.rangeFrames);
    if (slider.minValue != slider.maxValue) {
        drawFrameNumber(slider.frameSlider, slider.thumbFrames);
    }
}

void ScriptDrawPointer(const objPointer& pointer) {
    if (pointer.visible) {
        drawFrameNumber(pointer.frame, pointer.frames);
    }
}

void ScriptDrawAtex(const objAtex& atex) {
    if (atex.visible) {
        ModelDraw(atex.model);
    }
}

void ScriptDrawAppObj(const objAppObj& appObj, const std::string& name) {
    if (appObj.visible && appObj.render != nullptr) {
        appObj.render(name);
    }
}

void ScriptDrawCamera(int32_t displayId, int32_t scriptIndex, const objCamera& camera) {
    if (!camera.enabled) {
        return;
    }
    const script* record = ScriptAt(scriptIndex);
    if (record == nullptr) {
        return;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const scriptViewport view = ScriptCameraViewport(*record, displayId, camera);
    glViewport(view.left, view.bottom, view.width, view.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(camera.cameraX, static_cast<double>(camera.cameraX) + camera.viewWidth - 1.0,
            static_cast<double>(camera.cameraY) + camera.viewHeight, camera.cameraY, -500.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const size_t count = camera.objects.size();
    std::vector<int32_t> shown;
    shown.reserve(count);
    for (const drawEntry& entry : camera.objects) {
        shown.push_back(entry.object);
    }
    for (const int32_t index : shown) {
        const script* owner = ScriptAt(scriptIndex);
        const objEntry* object = owner != nullptr ? objectOf(*owner, {0, index}) : nullptr;
        if (object != nullptr && object->displayId == displayId) {
            ScriptObjectDraw(displayId, scriptIndex, index);
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ScriptObjectDraw(int32_t displayId, int32_t scriptIndex, int32_t objectIndex) {
    const script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr || objectIndex < 0 ||
        static_cast<size_t>(objectIndex) >= owner->objects.size()) {
        return;
    }
    const objEntry& object = owner->objects[static_cast<size_t>(objectIndex)];
    switch (object.type) {
        case scriptObjectButton:
            ScriptDrawButton(object.button);
            break;
        case scriptObjectColor:
            ScriptDrawColor(object.color);
            break;
        case scriptObjectImage:
            ScriptDrawImage(object.image);
            break;
        case scriptObjectLabel:
            ScriptDrawLabel(displayId, object.label);
            break;
        case scriptObjectList:
            ScriptDrawList(displayId, object.list);
            break;
        case scriptObjectSlider:
            ScriptDrawSlider(object.slider);
            break;
        case scriptObjectRender: {
            // Copies: the procedure is the game's and may change the table.
            const std::string routine = object.render.appRoutineName;
            const std::string name = object.name;
            ScriptAppRoutineRenderRun(scriptIndex, routine, displayId, name);
            break;
        }
        case scriptObjectAtex:
            ScriptDrawAtex(object.atex);
            break;
        case scriptObjectAppObj: {
            const std::string name = object.name;
            ScriptDrawAppObj(object.appObj, name);
            break;
        }
        case scriptObjectCamera:
            ScriptDrawCamera(displayId, scriptIndex, object.camera);
            break;
        default:
            break;
    }
}

void ScriptRender(int32_t scriptId, int32_t displayId) {
    // Render procedures are the game's code and may close scripts.
    const scriptTableHold hold;
    const int32_t scriptIndex = ScriptIndexOf(scriptId);
    const script* owner = ScriptAt(scriptIndex);
    const objDisplay* display = owner != nullptr ? displayObjectOf(*owner, displayId) : nullptr;
    if (display == nullptr) {
        return;
    }
    screenMapping mapping;
    mapping.width = display->width;
    mapping.height = display->height;
    mapping.displayWidth = GraphicsDisplayGetWidth(displayId);
    mapping.displayHeight = GraphicsDisplayGetHeight(displayId);
    mapping.bestFit = display->viewMode == 1;
    // A BestFit screen that cannot be fitted counts as absent.
    if (mapping.bestFit &&
        !ScriptDisplayLetterbox(mapping.width, mapping.height, mapping.displayWidth,
                                mapping.displayHeight, mapping.box)) {
        return;
    }
    if (mapping.bestFit) {
        viewportWhole(mapping);
    }
    projectScreen(mapping);
    // The record is looked up again for every entry: a script opened by a
    // render procedure may move the records, one closed leaves its own absent.
    for (size_t k = 0; (owner = ScriptAt(scriptIndex)) != nullptr && k < owner->drawList.size();
         ++k) {
        const objEntry* object = objectOf(*owner, owner->drawList[k]);
        if (object == nullptr || object->displayId != displayId || object->cameraOwned) {
            continue;
        }
        if (object->type == scriptObjectPointer) {
            drawPointerInPixels(mapping, object->pointer);
        } else {
            ScriptObjectDraw(displayId, scriptIndex, owner->drawList[k].object);
        }
    }
}
