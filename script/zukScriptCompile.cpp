// zukScriptCompile: turns a loaded script's objects into assets on their
// displays (frame models, colour quads, atex models, fonts, mats, camera
// lists), then starts the main thread at address 0. Depends on zukModel,
// zukFont, zukMat, zukDataFile and zukLog.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "script/zukScript.h"
#include "script/zukScriptCompile.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"

namespace {

// A camera shows at most this many entries, whatever names x duplicates give.
constexpr size_t cameraEntryLimit = 65536;

// The mask comes after the shift, so a negative value also yields a plain byte: 0x00FF8040 shifted
// by 8 gives 0x80.
uint8_t Channel(int32_t value, int shift) { return static_cast<uint8_t>((value >> shift) & 0xFF); }

// ModelPolygonInit runs first because only the corner vertices are filled in here; everything else
// in the polygon keeps its initial value.
modelPolygon Triangle(int32_t a, int32_t b, int32_t c) {
    modelPolygon polygon;
    ModelPolygonInit(polygon);
    polygon.corners[0].vertex = a;
    polygon.corners[1].vertex = b;
    polygon.corners[2].vertex = c;
    return polygon;
}

// Opens one image as a model and places it at the set's left and top. The size is written to the
// whole set, not to the image, so when a set has several images the last one opened decides the
// width and height that the hit tests later use.
void CompileFrameImage(int32_t displayId, frameSet& frames, const std::string& image,
                       int32_t& model) {
    if (frames.memory != 0) {
        DataFileMemoryLoad(image);
    }
    // The load and unload around this call use the same condition and the same name, so each load
    // is paired with one unload as soon as the model is open.
    model = ModelOpenEx(displayId, image, frames.blend != 0);
    if (frames.memory != 0) {
        DataFileMemoryUnload(image);
    }
    frames.width = ScriptRoundToInt(ModelWidth(model));
    frames.height = ScriptRoundToInt(ModelHeight(model));
    ModelMove(model, static_cast<float>(frames.left), static_cast<float>(frames.top), 0);
}

// Each type's compile function reports through ok. It starts out true, so a type without a case
// below counts as compiled and does not stop ScriptCompile.
bool CompileObject(int32_t scriptIndex, objEntry& object) {
    bool ok = true;
    const int32_t display = object.displayId;
    switch (object.type) {
        case scriptObjectButton:
            ScriptCompileObjectButton(display, object.button, ok);
            break;
        case scriptObjectColor:
            ScriptCompileObjectColor(display, object.color, ok);
            break;
        case scriptObjectImage:
            ScriptCompileObjectImage(display, object.image, ok);
            break;
        case scriptObjectLabel:
            ScriptCompileObjectLabel(display, object.label, ok);
            break;
        case scriptObjectList:
            ScriptCompileObjectList(display, object.list, ok);
            break;
        case scriptObjectPointer:
            ScriptCompileObjectPointer(display, object.pointer, ok);
            break;
        case scriptObjectSlider:
            ScriptCompileObjectSlider(display, object.slider, ok);
            break;
        case scriptObjectMat:
            ScriptCompileObjectMat(display, object.mat, ok);
            break;
        case scriptObjectAtex:
            ScriptCompileObjectAtex(display, object.atex, ok);
            break;
        case scriptObjectCamera:
            ScriptCompileObjectCamera(scriptIndex, display, object.camera, ok);
            break;
        default:
            break; // displays, renders, app objects and unknown types have no assets
    }
    return ok;
}

} // namespace

int32_t ScriptRoundToInt(double value) {
    // Written as a negated range test so that NaN, for which every comparison is false, also lands
    // here and becomes 0. Out-of-range values are clamped: 3e9 gives 2147483647. Casting such
    // values directly would be undefined.
    if (!(value > -2147483648.0 && value < 2147483647.0)) {
        return value > 0 ? 2147483647 : (value < 0 ? -2147483647 - 1 : 0);
    }
    // Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

// The colour is packed with its first channel in bits 16 to 23, the second in bits 8 to 15 and the
// third in bits 0 to 7. Only the low byte of alpha counts, so 300 acts as 44. The model must
// already exist.
void ScriptColorPaint(const objColor& color) {
    ModelColorSet(color.model, Channel(color.color, 16), Channel(color.color, 8),
                  Channel(color.color, 0), Channel(color.alpha, 0));
}

// The three colour channels stay at their full 255, so only the opacity of the model varies.
void ScriptModelAlphaSet(int32_t model, int32_t alpha) {
    ModelColorSet(model, 255, 255, 255, Channel(alpha, 0));
}

int32_t ScriptCompile(int32_t scriptIndex) {
    script* record = ScriptAt(scriptIndex);
    if (record == nullptr) {
        return 0;
    }
    // Compiling runs no script code, so the record stays where it is.
    for (objEntry& object : record->objects) {
        // The first failure ends the loop: later objects get no assets and the main thread is not
        // started.
        if (!CompileObject(scriptIndex, object)) {
            return 0;
        }
    }
    // Started only after the loop, so script code finds every object with its assets in place.
    // Script code may move the script records, so record must not be used after this call.
    ScriptThreadStart(scriptIndex, 0, 0);
    return 1;
}

void ScriptCompileFrameSet(int32_t displayId, frameSet& frames, bool& ok) {
    for (frame& entry : frames.frames) {
        // Keeps models parallel to images: models[i] belongs to images[i]. Sizing the vector first
        // lets the loop write each id straight into its element.
        entry.models.assign(entry.images.size(), -1);
        for (size_t i = 0; i < entry.images.size(); ++i) {
            CompileFrameImage(displayId, frames, entry.images[i], entry.models[i]);
        }
    }
    ok = true;
}

void ScriptCompileObjectButton(int32_t displayId, objButton& button, bool& ok) {
    ScriptCompileFrameSet(displayId, button.frames, ok);
}

// Builds a rectangle from two triangles. The vertices are relative to the object's own corner, and
// the later move puts that corner at left and top, so a change of position needs no new vertices.
void ScriptCompileObjectColor(int32_t displayId, objColor& color, bool& ok) {
    const int32_t id = ModelNew(displayId, 2);
    color.model = id;
    ModelNameSet(id, "Script Color Object");
    const float w = static_cast<float>(color.width);
    const float h = static_cast<float>(color.height);
    ModelVertexSet(id, 0, {0, 0, -5});
    ModelVertexSet(id, 1, {0, h, -5});
    ModelVertexSet(id, 2, {w, h, -5});
    ModelVertexSet(id, 3, {w, 0, -5});
    // Both triangles share the diagonal from vertex 0 to vertex 2 and run round the rectangle in
    // the same direction.
    ModelPolygonSet(id, 0, Triangle(0, 1, 2));
    ModelPolygonSet(id, 1, Triangle(0, 2, 3));
    ModelCompile(id);
    ModelMove(id, static_cast<float>(color.left), static_cast<float>(color.top), 0);
    // Reads color.model, so it has to follow the assignment of the id above.
    ScriptColorPaint(color);
    ok = true;
}

void ScriptCompileObjectImage(int32_t displayId, objImage& image, bool& ok) {
    // Must come first: the loop below applies alpha and rotation to the model ids this call
    // stores.
    ScriptCompileFrameSet(displayId, image.frames, ok);
    for (const frame& entry : image.frames.frames) {
        for (int32_t model : entry.models) {
            ScriptModelAlphaSet(model, image.alpha);
            ModelRotate(model, static_cast<float>(image.rotation));
        }
    }
}

void ScriptCompileObjectLabel(int32_t displayId, objLabel& label, bool& ok) {
    label.font = FontOpen(displayId, label.fontFile);
    // Wrapping needs the font opened above. With a width of 0 or less, lines is left as it was.
    if (label.wrapWidth > 0) {
        FontWrap(label.font, label.wrapWidth, label.text, label.lines);
    }
    ok = true;
}

void ScriptCompileObjectList(int32_t displayId, objList& list, bool& ok) {
    list.font = FontOpen(displayId, list.fontFile);
    // The mat is optional. Without a file name the list simply has no regions, and
    // ScriptListRegionAt then returns an empty name.
    if (!list.matFile.empty()) {
        MatOpen(list.matFile, list.mat);
    }
    ScriptCompileFrameSet(displayId, list.frames, ok);
}

void ScriptCompileObjectPointer(int32_t displayId, objPointer& pointer, bool& ok) {
    ScriptCompileFrameSet(displayId, pointer.frames, ok);
}

// Range and thumb are separate sets, each with its own position and size; the hit test looks at
// the thumb alone.
void ScriptCompileObjectSlider(int32_t displayId, objSlider& slider, bool& ok) {
    ScriptCompileFrameSet(displayId, slider.rangeFrames, ok);
    ScriptCompileFrameSet(displayId, slider.thumbFrames, ok);
}

void ScriptCompileObjectMat(int32_t, objMat& mat, bool& ok) {
    MatOpen(mat.file, mat.mat);
    // A mat makes no model, so its result rests on the loaded data: one that MatValid rejects
    // makes ScriptCompile return 0.
    ok = MatValid(mat.mat);
}

void ScriptCompileObjectAtex(int32_t displayId, objAtex& atex, bool& ok) {
    atex.textureId = ModelTextureOpen(displayId, atex.texture, false, atex.blend != 0, true);
    int32_t width = 0;
    int32_t height = 0;
    ModelTextureSize(atex.textureId, width, height);
    // Texture coordinates are divided by this size below, so a zero in either direction has to
    // stop the compile before any model is made.
    if (width == 0 || height == 0) {
        LogError("ScriptCompileObjectAtex - Animated texture \"" + atex.texture +
                 "\" has invalid size.  Animated texture not compiled.");
        ok = false;
        return;
    }
    // Drawn immediately, never from a display list: the texture coordinates
    // change every tick.
    const int32_t id = ModelNew(displayId, 1);
    atex.model = id;
    ModelNameSet(id, "Script Atex Object");
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int32_t i = 0; i < atex.triangles.triangleCount; ++i) {
        const atexTriangle& t = atex.triangles.triangles[static_cast<size_t>(i)];
        // Triangles share no vertices; each takes three of its own. Triangle 2, for example, uses
        // vertices 6, 7 and 8.
        const int32_t n = 3 * i;
        const int32_t corners[3][4] = {
            {t.x1, t.y1, t.u1, t.v1}, {t.x2, t.y2, t.u2, t.v2}, {t.x3, t.y3, t.u3, t.v3}};
        modelPolygon polygon;
        ModelPolygonInit(polygon);
        polygon.textures.push_back({atex.textureId, 0});
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t* c = corners[k];
            ModelVertexSet(id, n + k, {static_cast<float>(c[0]), static_cast<float>(c[1]), -5});
            // Script coordinates are in texels and the model's are fractions of the texture: texel
            // 32 of a texture 64 wide becomes 0.5.
            ModelTexCoordSet(id, n + k,
                             {static_cast<float>(c[2]) / w, static_cast<float>(c[3]) / h});
            // Vertex and texture coordinate were stored under the same number, so one index serves
            // both.
            polygon.corners[static_cast<size_t>(k)].vertex = n + k;
            polygon.corners[static_cast<size_t>(k)].texCoord = n + k;
        }
        ModelPolygonSet(id, i, polygon);
    }
    ModelCompile(id);
    ModelMove(id, static_cast<float>(atex.left), static_cast<float>(atex.top), 0);
    ScriptModelAlphaSet(id, atex.alpha);
    ok = true;
}

// Collects the objects the camera names and marks them as owned by it. It uses only names, types
// and orders, no models, so it does not matter whether those objects were compiled before or after
// the camera.
void ScriptCompileObjectCamera(int32_t scriptIndex, int32_t, objCamera& camera, bool& ok) {
    ok = true;
    std::vector<objEntry>& objects = ScriptAt(scriptIndex)->objects;
    // Objects by name, in file order; cameras never show cameras.
    std::unordered_map<std::string, std::vector<int32_t>> byName;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].type != scriptObjectCamera) {
            byName[objects[i].name].push_back(static_cast<int32_t>(i));
        }
    }
    camera.objects.clear();
    // A name with no match is skipped without failing the compile. One shared by several objects
    // adds all of them, and a name listed twice adds its objects twice, up to the limit.
    for (const std::string& name : camera.objectNames) {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            continue;
        }
        for (int32_t index : found->second) {
            // The break leaves only the inner loop, but each later name meets the same test before
            // adding anything, so the list never exceeds the limit.
            if (camera.objects.size() == cameraEntryLimit) {
                break;
            }
            objEntry& object = objects[static_cast<size_t>(index)];
            camera.objects.push_back({object.order, index});
            // Takes the object out of the hit test of the ordinary draw list; from then on it is
            // reached through cameras only.
            object.cameraOwned = true;
        }
    }
    // Sorted by ascending order, which lets hitCamera search from the end for the topmost object.
    // Stability keeps the listed sequence among equals: orders 2, 1, 2 become 1, first 2, second
    // 2.
    std::stable_sort(camera.objects.begin(), camera.objects.end(),
                     [](const drawEntry& a, const drawEntry& b) { return a.order < b.order; });
}
