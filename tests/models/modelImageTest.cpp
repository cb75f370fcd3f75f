// Image models and texture sharing without a GL context: the quads cut from
// an image, the references they hold, and extraction failures.
#include <gtest/gtest.h>

#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tests/models/modelTestUnits.h"

namespace {

// Both ids exist only in the registry, with no window or context behind them. The tests use 77 and
// 99 as ids that were not registered.
constexpr int32_t display = 3;
constexpr int32_t otherDisplay = 4;

class modelImage : public modelUnitTest {
  protected:
    void SetUp() override {
        modelUnitTest::SetUp();
        ModelDisplayAdd(display);
        ModelDisplayAdd(otherDisplay);
    }

    std::string Picture(const std::string& name, int32_t width, int32_t height) {
        // One flat colour is enough, since these tests look at geometry and references and not at
        // pixels.
        return WriteImage(name, width, height, 24,
                          std::vector<uint32_t>(size_t(width) * height, 0xFF8040));
    }

    // Corner k of quad q: (x, y) of its vertex and (u, v) of its coordinate.
    static std::array<float, 4> Corner(int32_t modelId, int32_t q, int32_t k) {
        const model& record = *ModelRecord(modelId);
        // Each quad owns four entries in a row, and vertex and coordinate share the index: corner
        // 3 of quad 1 is entry 7. Corner 0 is top left and 3 bottom right. The model must exist,
        // as the record is used unchecked.
        const modelVertex& v = record.vertices[size_t(4 * q + k)];
        const modelTexCoord& t = record.texCoords[size_t(4 * q + k)];
        return {v.x, v.y, t.u, t.v};
    }
};

TEST_F(modelImage, TiledImageBecomesOneQuadPerTile) {
    // A tile has 64 texels a side but shows 62, leaving one at each edge, so coordinates run from
    // 1/64 to 63/64. At 256 x 100 there are five columns and two rows; the last quad keeps 256 -
    // 248 = 8 by 100 - 62 = 38 pixels and ends at 9/64 and 39/64.
    struct expectation {
        int32_t width, height, quads;
        int32_t lastQuad;
        std::array<float, 4> topLeft, bottomRight;
    } cases[] = {
        {62, 62, 1, 0, {0, 0, 1 / 64.f, 1 / 64.f}, {62, 62, 63 / 64.f, 63 / 64.f}},
        {63, 62, 2, 1, {62, 0, 1 / 64.f, 1 / 64.f}, {63, 62, 2 / 64.f, 63 / 64.f}},
        {256, 100, 10, 9, {248, 62, 1 / 64.f, 1 / 64.f}, {256, 100, 9 / 64.f, 39 / 64.f}},
    };
    for (const expectation& c : cases) {
        std::string name = "p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".tga";
        int32_t id = ModelOpenImage(display, Picture(name, c.width, c.height), false);
        ASSERT_GT(id, 0) << name;
        const model& record = *ModelRecord(id);
        EXPECT_EQ(record.name, Path(name));
        EXPECT_EQ(record.type, 2);
        EXPECT_EQ(ModelPolygonCount(id), 2 * c.quads) << name;
        EXPECT_EQ(ModelWidth(id), float(c.width));
        EXPECT_EQ(ModelHeight(id), float(c.height));
        // Exact comparison of floats works here because whole numbers of sixty-fourths have an
        // exact binary form.
        EXPECT_EQ(Corner(id, c.lastQuad, 0), c.topLeft) << name;
        EXPECT_EQ(Corner(id, c.lastQuad, 3), c.bottomRight) << name;
        EXPECT_EQ(record.vertices.back().z, -5);
        // The second triangle of a quad has corners 2, 1 and 3. For the last of ten quads that is
        // polygon 19 with vertices 38, 37 and 39, all on tile 9.
        const modelPolygon& second = record.polygons[size_t(2 * c.lastQuad + 1)];
        ASSERT_EQ(second.textures.size(), 1u);
        EXPECT_EQ(second.textures[0].tile, c.lastQuad);
        EXPECT_EQ(second.corners[0].vertex, 4 * c.lastQuad + 2);
        EXPECT_EQ(second.corners[1].texCoord, 4 * c.lastQuad + 1);
        EXPECT_EQ(second.corners[2].vertex, 4 * c.lastQuad + 3);
    }
}

TEST_F(modelImage, SameImageSharesOneTexturePerDisplay) {
    std::string path = Picture("shared.tga", 20, 10);
    int32_t first = ModelOpen(display, path);
    int32_t second = ModelOpenEx(display, path, true);
    int32_t elsewhere = ModelOpen(otherDisplay, path);
    int32_t texture = ModelRecord(first)->polygons[0].textures[0].textureId;
    EXPECT_EQ(ModelRecord(second)->polygons[0].textures[0].textureId, texture);
    int32_t otherTexture = ModelRecord(elsewhere)->polygons[0].textures[0].textureId;
    EXPECT_NE(otherTexture, texture);
    // Each model counts once, although both of its triangles name the texture.
    EXPECT_EQ(ModelTextureRecord(texture)->refCount, 2);
    // The first opening's settings stay.
    EXPECT_FALSE(ModelTextureRecord(texture)->linear);
    ModelFree(first);
    EXPECT_EQ(ModelTextureRecord(texture)->refCount, 1);
    ModelFree(second);
    // The second model held the last reference, so freeing it removes the texture here, while the
    // other display keeps its own.
    EXPECT_EQ(ModelTextureRecord(texture), nullptr);
    EXPECT_NE(ModelTextureRecord(otherTexture), nullptr);
}

TEST_F(modelImage, TextureNamesCompareWithoutCase) {
    std::string path = Picture("Case.tga", 4, 4);
    int32_t texture = ModelTextureOpen(display, path, false, true, true);
    std::string upper = Path("") + "CASE.TGA";
    // The name differs only in case and the flags are all reversed, yet the open texture is
    // returned as it is.
    EXPECT_EQ(ModelTextureOpen(display, upper, true, false, false), texture);
    EXPECT_EQ(ModelTextureIndexByName(display, upper), 0);
    EXPECT_EQ(ModelTextureIndexByName(otherDisplay, upper), -1);
    int32_t width = 0;
    int32_t height = 0;
    ModelTextureSize(texture, width, height);
    // Packs both sides into one number: 4 * 100 + 4.
    EXPECT_EQ(width * 100 + height, 404);
    // The variables still hold 4 from the call above, so this shows that an unknown id sets them
    // to 0 and does not just leave them alone.
    ModelTextureSize(999, width, height);
    EXPECT_EQ(width + height, 0);
}

TEST_F(modelImage, ImageFirstOpenedUntiledGivesOneWholeQuad) {
    std::string path = Picture("untiled.tga", 70, 5);
    int32_t texture = ModelTextureOpen(display, path, false, false, true);
    ASSERT_GT(texture, 0);
    EXPECT_FALSE(ModelTextureRecord(texture)->tiled);
    int32_t id = ModelOpenImage(display, path, false);
    ASSERT_EQ(ModelPolygonCount(id), 2);
    EXPECT_EQ(Corner(id, 0, 0), (std::array<float, 4>{0, 0, 0, 0}));
    // The width of 70 would need two tiles, but the texture that is already open decides, so one
    // quad spans the full range from 0 to 1.
    EXPECT_EQ(Corner(id, 0, 3), (std::array<float, 4>{70, 5, 1, 1}));
    EXPECT_EQ(ModelRecord(id)->polygons[1].textures[0].tile, 0);
    // One reference comes from opening the texture directly and one from the model.
    EXPECT_EQ(ModelTextureRecord(texture)->refCount, 2);
}

TEST_F(modelImage, UnreadableImagesMakeNoTextureAndNoModel) {
    // Three bytes are fewer than the 18 of a TGA header, so the file exists but cannot be read as
    // an image.
    std::string broken = Write("broken.tga", {1, 2, 3});
    std::string missing = Path("missing.tga");
    EXPECT_EQ(ModelTextureOpen(display, broken, true, false, false), -1);
    EXPECT_EQ(ModelOpenImage(display, missing, false), -1);
    EXPECT_EQ(ModelOpenImage(77, broken, false), -1);
    // Four calls fail but only three messages follow: an unknown display is reported for a model,
    // while the texture call just returns -1.
    EXPECT_EQ(ModelTextureOpen(77, broken, true, false, false), -1);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "ModelTextureExtract - Unable to extract image \"" + broken + "\" for model.",
                  "ModelTextureExtract - Unable to extract image \"" + missing + "\" for model.",
                  "ModelOpenImage - Invalid display ID \"77\"."}));
    EXPECT_TRUE(ModelRegistry().displays[0].textures.empty());
    EXPECT_TRUE(ModelRegistry().displays[0].models.empty());
}

TEST_F(modelImage, ReleaseRemovesTextureBelowOne) {
    int32_t texture = ModelTextureNew(display);
    EXPECT_EQ(ModelTextureRecord(texture)->refCount, 0);
    ModelTextureAddRef(texture);
    ModelTextureAddRef(texture);
    ModelTextureRelease(texture);
    ASSERT_NE(ModelTextureRecord(texture), nullptr);
    // The count goes 0, 1, 2, 1 and now back to 0, which is when the record is removed.
    ModelTextureRelease(texture);
    EXPECT_EQ(ModelTextureRecord(texture), nullptr);
    EXPECT_EQ(ModelTextureNew(99), -1);
    // Releasing an id whose texture is already gone has to pass without effect.
    ModelTextureRelease(texture);
}

} // namespace
