// The per-display model registry without a GL context: ids and lookups,
// building and reading models, freeing and the texture references it gives back.
#include <gtest/gtest.h>

#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tests/models/modelTestUnits.h"

namespace {

// Displays without a rendering context: nothing can be made current, so no
// GL call is issued.
constexpr int32_t displayA = 41;
constexpr int32_t displayB = 42;

class modelRegistry : public modelUnitTest {
  protected:
    // The order matters: displayA takes index 0 and displayB index 1, and the removal test relies
    // on displayB moving down to 0.
    void SetUp() override {
        modelUnitTest::SetUp();
        ModelDisplayAdd(displayA);
        ModelDisplayAdd(displayB);
    }

    // The vertices are (0, 0), (1, 1) and (2, 4). Index 3 is therefore the first missing one,
    // which the tests use as the nearest bad index.
    static int32_t Triangle(int32_t displayId) {
        int32_t id = ModelNew(displayId, 1);
        for (int32_t i = 0; i < 3; ++i) {
            ModelVertexSet(id, i, modelVertex{float(i), float(i * i), 0});
        }
        return id;
    }

    // Sets only the corner vertices and the textures; ModelPolygonInit fills in the rest first.
    // The indexes are not checked here, so tests can also build polygons that the registry must
    // refuse.
    static modelPolygon Polygon(int32_t a, int32_t b, int32_t c,
                                std::vector<modelTextureRef> refs = {}) {
        modelPolygon polygon;
        ModelPolygonInit(polygon);
        polygon.corners[0].vertex = a;
        polygon.corners[1].vertex = b;
        polygon.corners[2].vertex = c;
        polygon.textures = std::move(refs);
        return polygon;
    }
};

// The whole mesh goes in at once after what the model holds; a polygon
// naming a vertex that is not there stays out.
TEST_F(modelRegistry, MeshAppendsAfterWhatIsThereAndSkipsBadPolygons) {
    int32_t id = Triangle(displayA);
    // The triangle holds vertices 0 to 2, so the new one becomes 3. Polygon(0, 1, 3) is valid only
    // because the vertices go in before the polygons are checked. The one naming vertex 4 is left
    // out without padding, so Polygon(3, 2, 1) ends up at index 1.
    ModelMeshAppend(id, {{5, 6, 7}}, {{0.5f, 0.25f}},
                    {Polygon(0, 1, 3), Polygon(0, 1, 4), Polygon(3, 2, 1)});
    modelVertex v;
    ModelVertexGet(id, 3, v);
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.z, 7);
    ASSERT_EQ(ModelPolygonCount(id), 2);
    modelPolygon p;
    ModelPolygonGet(id, 1, p);
    EXPECT_EQ(p.corners[0].vertex, 3);
    EXPECT_EQ(ModelRecord(id)->texCoords.size(), 1u);
    // Id 0 names no model, so the call must leave the existing one at four vertices.
    ModelMeshAppend(0, {{1, 1, 1}}, {}, {});
    EXPECT_EQ(ModelRecord(id)->vertices.size(), 4u);
}

TEST_F(modelRegistry, FindsModelsByProbeAndBisectionAcrossDisplays) {
    std::vector<std::pair<int32_t, int32_t>> made;
    for (int32_t i = 0; i < 12; ++i) {
        // displayA gets ids 1, 4, 7 and 10, displayB the other eight. Both lists ascend but have
        // gaps, so a model's position does not follow directly from its id.
        int32_t display = i % 3 == 0 ? displayA : displayB;
        made.emplace_back(ModelNew(display, 1), display);
    }
    EXPECT_EQ(made.front().first, 1);
    EXPECT_EQ(made.back().first, 12);
    // Takes the first two models of displayB and one from the middle of displayA, which shifts the
    // positions of those behind them.
    ModelFree(2);
    ModelFree(3);
    ModelFree(7);
    for (auto [id, display] : made) {
        bool freed = id == 2 || id == 3 || id == 7;
        EXPECT_EQ(ModelDisplayGet(id), freed ? 0 : display) << "model " << id;
    }
    int32_t displayIndex = 0;
    int32_t modelIndex = 0;
    // Zero, a negative id, a freed id and one past the highest must all give -1 for both indexes.
    for (int32_t absent : {0, -5, 2, 13}) {
        ModelFind(absent, displayIndex, modelIndex);
        EXPECT_EQ(displayIndex, -1);
        EXPECT_EQ(modelIndex, -1);
    }
    // Ids are never reused.
    EXPECT_EQ(ModelNew(displayA, 2), 13);
}

TEST_F(modelRegistry, NewRefusesBadTypeAndUnknownDisplay) {
    EXPECT_EQ(ModelNew(displayA, 3), 0);
    EXPECT_EQ(ModelNew(displayA, 0), 0);
    EXPECT_EQ(ModelNew(99, 1), 0);
    // Only the bad types are logged; the unknown display 99 is refused without a line.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ModelNew - Invalid model type \"3\".  Model not created.",
                            "ModelNew - Invalid model type \"0\".  Model not created."}));
    // Refused calls use up no id, so the first model made still gets 1.
    EXPECT_EQ(ModelNew(displayA, 1), 1);
}

TEST_F(modelRegistry, NewModelHasDefaults) {
    int32_t id = ModelNew(displayA, 2);
    const model& record = *ModelRecord(id);
    EXPECT_EQ(record.type, 2);
    EXPECT_EQ(record.name, "");
    // The result can be 255 only if all four values have their low eight bits set, so one
    // comparison covers the whole colour.
    EXPECT_EQ(record.red & record.green & record.blue & record.alpha, 255);
    EXPECT_FALSE(record.compiled);
    EXPECT_FALSE(record.listAllocated);
    EXPECT_EQ(ModelPolygonCount(id), 0);
}

TEST_F(modelRegistry, PolygonSetPadsAndRefusesMissingVertices) {
    int32_t empty = ModelNew(displayA, 1);
    // The model has no vertices, so even index 0 is missing. The refusal comes before any padding,
    // which leaves the count at 0 rather than 5.
    ModelPolygonSet(empty, 5, Polygon(0, 0, 0));
    EXPECT_EQ(ModelPolygonCount(empty), 0);

    int32_t id = Triangle(displayA);
    // Setting index 5 on a model without polygons fills 0 to 4 with defaults first. Texture 7 was
    // never created in this test; the reference is stored all the same.
    ModelPolygonSet(id, 5, Polygon(2, 1, 0, {{7, 3}}));
    ASSERT_EQ(ModelPolygonCount(id), 6);
    modelPolygon got;
    for (int32_t i = 0; i < 5; ++i) {
        ModelPolygonGet(id, i, got);
        EXPECT_TRUE(got.textures.empty());
        EXPECT_EQ(got.corners[0].vertex + got.corners[1].vertex + got.corners[2].vertex, 0);
    }
    ModelPolygonGet(id, 5, got);
    EXPECT_EQ(got.corners[0].vertex, 2);
    ASSERT_EQ(got.textures.size(), 1u);
    EXPECT_EQ(got.textures[0].tile, 3);

    // Each call has one fault: vertex 3 is one past the end, vertex -1 is negative, and polygon
    // index -1 is invalid. None may change the count.
    ModelPolygonSet(id, 6, Polygon(0, 1, 3));
    ModelPolygonSet(id, 6, Polygon(-1, 1, 2));
    ModelPolygonSet(id, -1, Polygon(0, 1, 2));
    EXPECT_EQ(ModelPolygonCount(id), 6);
}

TEST_F(modelRegistry, AbsentModelsAndIndexesGiveDefaults) {
    // Starts with values other than the defaults, so the empty result must have been written by
    // the call. The vertex below is prepared in the same way.
    modelPolygon polygon = Polygon(1, 1, 1, {{1, 1}});
    ModelPolygonGet(77, 0, polygon);
    EXPECT_TRUE(polygon.textures.empty());
    EXPECT_EQ(polygon.corners[1].vertex, 0);
    modelVertex vertex{4, 5, 6};
    ModelVertexGet(Triangle(displayA), 3, vertex);
    EXPECT_EQ(vertex.x + vertex.y + vertex.z, 0);
    EXPECT_EQ(ModelPolygonCount(77), 0);
    EXPECT_EQ(ModelWidth(77), 0);
    // Setters on an absent id do nothing, and in particular create no model 77.
    ModelVertexSet(77, 0, modelVertex{1, 1, 1});
    ModelNameSet(77, "nothing");
    EXPECT_EQ(ModelDisplayGet(77), 0);
}

TEST_F(modelRegistry, VertexSetGrowsAndSizesFollowVertices) {
    int32_t id = ModelNew(displayA, 1);
    ModelVertexSet(id, 0, modelVertex{3, 4, 0});
    // Size is the largest minus the smallest coordinate, so a single vertex measures 0 wherever it
    // lies.
    EXPECT_EQ(ModelWidth(id), 0);
    EXPECT_EQ(ModelHeight(id), 0);
    // Vertices 1 and 2 are filled in at the origin. The x values are then 3, 0, 0, -2, a width of
    // 5; the y values 4, 0, 0, 10 give a height of 10, where the two set vertices alone would give
    // 6.
    ModelVertexSet(id, 3, modelVertex{-2, 10, 0});
    modelVertex grown{9, 9, 9};
    ModelVertexGet(id, 1, grown);
    EXPECT_EQ(grown.x + grown.y + grown.z, 0);
    // The grown entries at (0, 0) count too.
    EXPECT_EQ(ModelWidth(id), 5);
    EXPECT_EQ(ModelHeight(id), 10);
    // A negative index is ignored; had the vertex been stored, the width would be 102.
    ModelVertexSet(id, -1, modelVertex{100, 100, 0});
    EXPECT_EQ(ModelWidth(id), 5);
}

TEST_F(modelRegistry, MovesRotatesAndShiftsCoordinates) {
    int32_t id = ModelNew(displayA, 1);
    ModelPositionSet(id, 1, 2, 3);
    // Moves and rotations add to what is set: 1 + 1, 2 - 2 and 3 + 0.5, then 30 + 15 degrees.
    ModelMove(id, 1, -2, 0.5f);
    ModelRotate(id, 30);
    ModelRotate(id, 15);
    // Index 1 also creates entry 0 at (0, 0), and the shift applies to both. The fractions are
    // exact in binary, so comparing with EXPECT_EQ is sound.
    ModelTexCoordSet(id, 1, modelTexCoord{0.25f, 0.5f});
    ModelTexCoordsShift(id, 0.5f, -0.25f);
    const model& record = *ModelRecord(id);
    EXPECT_EQ(record.x, 2);
    EXPECT_EQ(record.y, 0);
    EXPECT_EQ(record.z, 3.5f);
    EXPECT_EQ(record.rotation, 45);
    ASSERT_EQ(record.texCoords.size(), 2u);
    EXPECT_EQ(record.texCoords[0].u, 0.5f);
    EXPECT_EQ(record.texCoords[1].u, 0.75f);
    EXPECT_EQ(record.texCoords[1].v, 0.25f);
}

TEST_F(modelRegistry, FreeReleasesEachNamedTextureOnce) {
    int32_t shared = ModelTextureNew(displayA);
    int32_t other = ModelTextureNew(displayA);
    // Three references for shared and one for other. Freeing the model gives back one for each
    // texture it names, not one per polygon: shared drops to 2 although 201 polygons name it, and
    // other drops to 0 and disappears.
    for (int32_t i = 0; i < 3; ++i) {
        ModelTextureAddRef(shared);
    }
    ModelTextureAddRef(other);
    int32_t id = Triangle(displayA);
    for (int32_t i = 0; i < 200; ++i) {
        // The tile alternates between 0 and 1; the same texture with another tile still counts as
        // one texture.
        ModelPolygonSet(id, i, Polygon(0, 1, 2, {{shared, i % 2}}));
    }
    ModelPolygonSet(id, 200, Polygon(0, 1, 2, {{other, 0}, {shared, 0}}));
    ModelFree(id);
    EXPECT_EQ(ModelRecord(id), nullptr);
    ASSERT_NE(ModelTextureRecord(shared), nullptr);
    EXPECT_EQ(ModelTextureRecord(shared)->refCount, 2);
    EXPECT_EQ(ModelTextureRecord(other), nullptr);
}

TEST_F(modelRegistry, DisplayRemoveTakesModelsAndTexturesOnlyOfThatDisplay) {
    // The display is already there from SetUp. One removal below must be enough, so the second add
    // may not leave a second entry.
    ModelDisplayAdd(displayA);
    int32_t texture = ModelTextureNew(displayA);
    ModelTextureAddRef(texture);
    // No reference is counted and no polygon names it, so it can only go because it belongs to the
    // display.
    int32_t loose = ModelTextureNew(displayA);
    int32_t id = Triangle(displayA);
    ModelPolygonSet(id, 0, Polygon(0, 1, 2, {{texture, 0}}));
    int32_t kept = Triangle(displayB);
    ModelDisplayRemove(displayA);
    EXPECT_EQ(ModelDisplayIndex(displayA), -1);
    // displayB moves from index 1 to 0, so an index is good only until a display is removed.
    EXPECT_EQ(ModelDisplayIndex(displayB), 0);
    EXPECT_EQ(ModelRecord(id), nullptr);
    EXPECT_EQ(ModelTextureRecord(texture), nullptr);
    EXPECT_EQ(ModelTextureRecord(loose), nullptr);
    EXPECT_EQ(ModelDisplayGet(kept), displayB);
    EXPECT_EQ(ModelNew(displayA, 1), 0);
}

TEST_F(modelRegistry, UnitStartsAgainWithFreshCounters) {
    Triangle(displayA);
    ModelTextureNew(displayA);
    ModelUnitFinalization();
    EXPECT_EQ(ModelDisplayIndex(displayA), -1);
    ModelUnitInitialization();
    ModelDisplayAdd(displayA);
    // Ids are not reused while the unit runs, but a restart begins again at 1 for models and
    // textures alike.
    EXPECT_EQ(ModelNew(displayA, 1), 1);
    EXPECT_EQ(ModelTextureNew(displayA), 1);
}

} // namespace
