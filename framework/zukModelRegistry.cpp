// zukModelRegistry: the model unit's display table, id counters and model
// records: creating, finding, building, reading and freeing models.
// Depends on zukLog, zukGraphics (making a display current) and OpenGL.
#include <GL/gl.h>

#include <algorithm>

#include "framework/zukGraphics.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukUtilities.h"

namespace {

// Keeps the models of each display in one table and resolves model ids to records. An id goes
// through ModelFind to a display position and a model position, and ModelRecord turns these into
// the pointer that setters and getters work on. ModelNew hands out rising ids and appends, so the
// lists stay sorted, which the lookup relies on. Freeing a model also gives back the textures its
// polygons used, so this code and the texture records share the same table. A display has to be
// added before a model can be created on it.
modelRegistry registry;
// Counts nested ModelUnitInitialization calls; the registry is reset on the step from 0 to 1 and
// again on the step back to 0.
int32_t initializations = 0;

// Binary search over models[0..probe]; the ids are ascending.
int32_t Bisect(const std::vector<model>& models, int32_t modelId, int32_t probe) {
    // probe must be below models.size(), which ModelFind ensures with its min.
    int32_t lo = 0;
    int32_t hi = probe;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (models[mid].id == modelId) {
            return mid;
        }
        if (modelId > models[mid].id) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return -1;
}

// Makes items[index] valid and never shrinks the list: with 2 items and index 5 the size becomes
// 6, and places 2 to 5 hold blank. The index must not be negative, as the cast to size_t would
// make it huge; callers check that first.
template <typename Item>
void GrowTo(std::vector<Item>& items, int32_t index, const Item& blank) {
    if (static_cast<size_t>(index) >= items.size()) {
        items.resize(static_cast<size_t>(index) + 1, blank);
    }
}

} // namespace

modelRegistry& ModelRegistry() { return registry; }

// The pointer leads into a vector, so adding or freeing models or displays can leave it dangling;
// look it up again after such calls. displayIndex is -1 whenever nullptr comes back.
model* ModelRecord(int32_t modelId, int32_t& displayIndex) {
    int32_t modelIndex = -1;
    ModelFind(modelId, displayIndex, modelIndex);
    return displayIndex < 0 ? nullptr : &registry.displays[displayIndex].models[modelIndex];
}

model* ModelRecord(int32_t modelId) {
    int32_t displayIndex = -1;
    return ModelRecord(modelId, displayIndex);
}

// Takes a table position, not a display id. GL calls act on the current context, so callers do
// this first and skip their GL work on false.
bool ModelDisplayMakeCurrent(int32_t displayIndex) {
    if (displayIndex < 0 || static_cast<size_t>(displayIndex) >= registry.displays.size()) {
        return false;
    }
    return GraphicsDisplayMakeCurrent(registry.displays[displayIndex].displayId);
}

std::string ModelExtension(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : UtilUpperCase(fileName.substr(dot));
}

// Ignores the initialization count: a direct call empties the whole table at once and lets ids
// start at 1 again.
void ModelUnitInit() {
    LogVersion("zukModel - Version Alpha.0");
    registry = modelRegistry{};
}

void ModelUnitInitialization() {
    if (initializations++ == 0) {
        ModelUnitInit();
    }
}

void ModelUnitFinalization() {
    // The first test keeps a surplus call from pushing the count below 0, after which the next
    // ModelUnitInitialization would skip its reset.
    if (initializations > 0 && --initializations == 0) {
        registry = modelRegistry{};
    }
}

void ModelDisplayAdd(int32_t displayId) {
    if (ModelDisplayIndex(displayId) < 0) {
        registry.displays.push_back(modelDisplay{displayId, {}, {}});
    }
}

// Models go before textures, because ModelFree releases the textures they hold and needs those
// records in place. Neither loop changes the display list, so index stays valid until the final
// erase.
void ModelDisplayRemove(int32_t displayId) {
    int32_t index = ModelDisplayIndex(displayId);
    if (index < 0) {
        return;
    }
    while (!registry.displays[index].models.empty()) {
        ModelFree(registry.displays[index].models.back().id);
    }
    // What is left has references beyond those of the freed models and is removed whatever its
    // count.
    while (!registry.displays[index].textures.empty()) {
        ModelTextureRemove(index,
                           static_cast<int32_t>(registry.displays[index].textures.size()) - 1);
    }
    // Later displays move down one place, so display positions obtained earlier no longer hold.
    registry.displays.erase(registry.displays.begin() + index);
}

int32_t ModelDisplayIndex(int32_t displayId) {
    for (size_t i = 0; i < registry.displays.size(); ++i) {
        if (registry.displays[i].displayId == displayId) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Returns 0 for a bad type or an unknown display. Ids start at 1, so 0 cannot name a model.
int32_t ModelNew(int32_t displayId, int32_t type) {
    if (type != 1 && type != 2) {
        LogError("ModelNew - Invalid model type \"" + std::to_string(type) +
                 "\".  Model not created.");
        return 0;
    }
    int32_t index = ModelDisplayIndex(displayId);
    if (index < 0) {
        return 0;
    }
    model record;
    // One counter serves all displays, so an id is unique across them, and appending keeps each
    // list ascending for Bisect.
    record.id = registry.nextModelId++;
    record.type = static_cast<uint8_t>(type);
    registry.displays[index].models.push_back(record);
    return record.id;
}

// Every model's index is at most its id - 1, so the probe there hits at once
// while no lower id was freed; otherwise bisection below the probe finds it.
void ModelFind(int32_t modelId, int32_t& displayIndex, int32_t& modelIndex) {
    displayIndex = -1;
    modelIndex = -1;
    if (modelId < 1) {
        return;
    }
    for (size_t d = 0; d < registry.displays.size(); ++d) {
        const std::vector<model>& models = registry.displays[d].models;
        if (models.empty()) {
            continue;
        }
        // Say ids 1 to 5 were made and 1 was freed, leaving 2, 3, 4, 5. For id 3 the probe is
        // min(2, 3) = 2, which holds 4, so Bisect searches places 0 to 2 and finds 3 at place 1.
        int32_t probe =
            std::min<int64_t>(int64_t{modelId} - 1, static_cast<int64_t>(models.size()) - 1);
        int32_t hit = models[probe].id == modelId ? probe : Bisect(models, modelId, probe);
        if (hit >= 0) {
            displayIndex = static_cast<int32_t>(d);
            modelIndex = hit;
            return;
        }
    }
}

void ModelFree(int32_t modelId) {
    int32_t displayIndex = -1;
    int32_t modelIndex = -1;
    ModelFind(modelId, displayIndex, modelIndex);
    if (displayIndex < 0) {
        return;
    }
    model& record = registry.displays[displayIndex].models[modelIndex];
    // The list name is stored in the record, so the list has to be deleted before the record is
    // erased.
    if (record.listAllocated && ModelDisplayMakeCurrent(displayIndex)) {
        glDeleteLists(record.listName, 1);
    }
    // A model gives back one reference per distinct texture, however many polygons use it: refs 7,
    // 7, 9, 7 release 7 once and 9 once. The ids are gathered here because the polygons vanish
    // with the record.
    std::vector<int32_t> held;
    for (modelPolygon& polygon : record.polygons) {
        const modelTextureRef* previous = nullptr;
        for (const modelTextureRef& ref : polygon.textures) {
            bool repeated = previous != nullptr && previous->textureId == ref.textureId &&
                            previous->tile == ref.tile;
            if (!repeated && std::find(held.begin(), held.end(), ref.textureId) == held.end()) {
                held.push_back(ref.textureId);
            }
            previous = &ref;
        }
        polygon.textures.clear();
    }
    registry.displays[displayIndex].models.erase(registry.displays[displayIndex].models.begin() +
                                                 modelIndex);
    for (int32_t textureId : held) {
        ModelTextureRelease(textureId);
    }
}

// Writing past the end grows the list, so vertices can arrive in any order; gaps hold default
// vertices.
void ModelVertexSet(int32_t modelId, int32_t index, const modelVertex& vertex) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || index < 0) {
        return;
    }
    GrowTo(record->vertices, index, modelVertex{});
    record->vertices[index] = vertex;
}

void ModelTexCoordSet(int32_t modelId, int32_t index, const modelTexCoord& texCoord) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || index < 0) {
        return;
    }
    GrowTo(record->texCoords, index, modelTexCoord{});
    record->texCoords[index] = texCoord;
}

// Vertices must be set before the polygons that name them: one corner outside the present list
// drops the whole polygon silently. Texture reference counts are not touched here.
void ModelPolygonSet(int32_t modelId, int32_t index, const modelPolygon& polygon) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || index < 0) {
        return;
    }
    for (const modelCorner& corner : polygon.corners) {
        if (corner.vertex < 0 || static_cast<size_t>(corner.vertex) >= record->vertices.size()) {
            return;
        }
    }
    modelPolygon blank;
    ModelPolygonInit(blank);
    GrowTo(record->polygons, index, blank);
    record->polygons[index] = polygon;
}

void ModelMeshAppend(int32_t modelId, std::vector<modelVertex>&& vertices,
                     std::vector<modelTexCoord>&& texCoords, std::vector<modelPolygon>&& polygons) {
    model* record = ModelRecord(modelId);
    if (record == nullptr) {
        return;
    }
    record->vertices.insert(record->vertices.end(), vertices.begin(), vertices.end());
    record->texCoords.insert(record->texCoords.end(), texCoords.begin(), texCoords.end());
    record->polygons.reserve(record->polygons.size() + polygons.size());
    // Counted after the new vertices went in, and corners are not renumbered: appending 4 vertices
    // to 10 gives 14, and the new ones are named 10 to 13. Polygons with a corner outside 0 to 13
    // are left out.
    const size_t vertexCount = record->vertices.size();
    for (modelPolygon& polygon : polygons) {
        const bool named = std::all_of(
            polygon.corners.begin(), polygon.corners.end(), [vertexCount](const modelCorner& c) {
                return c.vertex >= 0 && static_cast<size_t>(c.vertex) < vertexCount;
            });
        if (named) {
            record->polygons.push_back(std::move(polygon));
        }
    }
}

void ModelNameSet(int32_t modelId, const std::string& name) {
    if (model* record = ModelRecord(modelId)) {
        record->name = name;
    }
}

void ModelPositionSet(int32_t modelId, float x, float y, float z) {
    if (model* record = ModelRecord(modelId)) {
        record->x = x;
        record->y = y;
        record->z = z;
    }
}

void ModelColorSet(int32_t modelId, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (model* record = ModelRecord(modelId)) {
        record->red = red;
        record->green = green;
        record->blue = blue;
        record->alpha = alpha;
    }
}

void ModelMove(int32_t modelId, float dx, float dy, float dz) {
    if (model* record = ModelRecord(modelId)) {
        record->x += dx;
        record->y += dy;
        record->z += dz;
    }
}

// Angles add up without wrapping: 350 plus 20 is stored as 370.
void ModelRotate(int32_t modelId, float degrees) {
    if (model* record = ModelRecord(modelId)) {
        record->rotation += degrees;
    }
}

void ModelTexCoordsShift(int32_t modelId, float du, float dv) {
    if (model* record = ModelRecord(modelId)) {
        for (modelTexCoord& texCoord : record->texCoords) {
            texCoord.u += du;
            texCoord.v += dv;
        }
    }
}

void ModelPolygonInit(modelPolygon& polygon) {
    polygon.textures.clear();
    for (modelCorner& corner : polygon.corners) {
        ModelCornerClear(corner);
    }
}

void ModelCornerClear(modelCorner& corner) { corner = modelCorner{}; }

void ModelVertexClear(modelVertex& vertex) { vertex = modelVertex{}; }

void ModelTexCoordClear(modelTexCoord& texCoord) { texCoord = modelTexCoord{}; }

int32_t ModelDisplayGet(int32_t modelId) {
    int32_t displayIndex = -1;
    return ModelRecord(modelId, displayIndex) != nullptr ? registry.displays[displayIndex].displayId
                                                         : 0;
}

int32_t ModelPolygonCount(int32_t modelId) {
    model* record = ModelRecord(modelId);
    return record != nullptr ? static_cast<int32_t>(record->polygons.size()) : 0;
}

// The output is written in either case; a missing model or index yields a blank polygon, so
// ModelPolygonCount is the way to tell the two apart.
void ModelPolygonGet(int32_t modelId, int32_t index, modelPolygon& polygon) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || index < 0 || static_cast<size_t>(index) >= record->polygons.size()) {
        ModelPolygonInit(polygon);
        return;
    }
    polygon = record->polygons[index];
}

void ModelVertexGet(int32_t modelId, int32_t index, modelVertex& vertex) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || index < 0 || static_cast<size_t>(index) >= record->vertices.size()) {
        ModelVertexClear(vertex);
        return;
    }
    vertex = record->vertices[index];
}

namespace {

// Distance between the smallest and largest value on one axis, chosen by member pointer: x values
// -2, 1 and 5 give 7. Without vertices minmax_element would return end iterators, hence the early
// 0.
float Extent(int32_t modelId, float modelVertex::*axis) {
    model* record = ModelRecord(modelId);
    if (record == nullptr || record->vertices.empty()) {
        return 0;
    }
    auto [low, high] = std::minmax_element(
        record->vertices.begin(), record->vertices.end(),
        [axis](const modelVertex& a, const modelVertex& b) { return a.*axis < b.*axis; });
    return (*high).*axis - (*low).*axis;
}

} // namespace

float ModelWidth(int32_t modelId) { return Extent(modelId, &modelVertex::x); }

float ModelHeight(int32_t modelId) { return Extent(modelId, &modelVertex::y); }
