// Releasing and recompiling every GL object: a live display redraws the same
// pixels, in the same context and in a new one; failed rebuilds leave no
// stale names; displays that cannot be made current are skipped.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/zukImage.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tests/models/modelTestUnits.h"
#include "tests/support/ms3dBuilder.h"

namespace {

// The rebuild routine's picture: 8 x 8 checks of two colours.
void Checks(int32_t, imageData*& image) {
    image->width = 8;
    image->height = 8;
    image->bitsPerPixel = 24;
    // Clearing first lets a frame be filled again without growing past 64 pixels. Pixel 0 has row
    // 0 and column 0, an even sum, so it is 0x0000FF; pixel 1 is 0xFFFF00.
    image->pixels.clear();
    for (int32_t i = 0; i < 64; ++i) {
        image->pixels.push_back((i / 8 + i % 8) % 2 ? 0xFFFF00 : 0x0000FF);
    }
}

// Leaves the frame as it was handed over, so a rebuild that calls it gets no picture and has to
// count as failed.
void Nothing(int32_t, imageData*&) {}

class modelAssets : public modelUnitTest {
  protected:
    void SetUp() override {
        modelUnitTest::SetUp();
        screen = std::make_unique<glDisplay>(160, 100);
    }
    void TearDown() override {
        screen.reset();
        modelUnitTest::TearDown();
    }

    // A scene of every kind of texture and list: a tiled image over four
    // tiles, an untiled one, a texture painted by its owner, and a mesh.
    void BuildScene() {
        std::vector<uint32_t> gradient;
        for (int32_t y = 0; y < 70; ++y) {
            for (int32_t x = 0; x < 70; ++x) {
                // Red grows with x and green with y, so a misplaced tile changes colours. The
                // largest value is 3 * 69 = 207, which still fits in a channel.
                gradient.push_back(0xFF000000u | uint32_t(3 * x) << 16 | uint32_t(3 * y) << 8);
            }
        }
        tiledPath = WriteImage("tiled.tga", 70, 70, 32, gradient);
        models.push_back(ModelOpen(screen->Id(), tiledPath));

        untiledPath = WriteImage("untiled.tga", 7, 3, 24, std::vector<uint32_t>(21, 0x30C060));
        // Opened untiled before the model is, because a model shares a texture already open under
        // that name, and so gets one whole quad instead of tiles.
        ModelTextureOpen(screen->Id(), untiledPath, false, false, false);
        models.push_back(ModelOpen(screen->Id(), untiledPath));
        ModelPositionSet(models.back(), 80, 0, -5);

        painted = ModelTextureNew(screen->Id());
        // A new texture starts with no references and Quad adds none, so the one for the quad is
        // taken here.
        ModelTextureAddRef(painted);
        ModelTextureNameSet(painted, "Painted");
        ModelTextureBppSet(painted, 24);
        ModelTextureTileSizeSet(painted, 8, 8);
        // The texture has no image file behind it, so ModelAssetsRecompile depends on this
        // callback for the picture.
        ModelTextureCallbackSet(painted, Checks);
        imageData* image = nullptr;
        ImageFrameAdd(image);
        Checks(painted, image);
        ModelTextureTileUpload(painted, ModelTextureTileAdd(painted), image->pixels);
        ImageListFree(image);
        // The 8 x 8 checks are stretched over 16 pixels, two per texel, so pixel (80, 10) shows
        // texel 0.
        models.push_back(Quad(painted, 80, 10, 16));

        ms3dModel mesh;
        // A right triangle with legs of 50 pixels. Pixel (105, 45) lies 5 in from both legs and
        // well inside the slanted side, which is why the tests sample it.
        mesh.vertices = {{100, 40, -5}, {100, 90, -5}, {150, 40, -5}};
        mesh.faces = {{0, 1, 2}};
        models.push_back(ModelOpenMS3D(screen->Id(), Write("mesh.ms3d", Ms3dFileBuild(mesh))));
        ModelColorSet(models.back(), 200, 100, 50, 255);
    }

    // Builds a compiled square from two triangles that share the edge between corners 1 and 2. The
    // orders 0 1 2 and 2 1 3 wind the same way, so both halves face the same side.
    int32_t Quad(int32_t texture, float left, float top, float size) {
        int32_t id = ModelNew(screen->Id(), 2);
        const modelVertex corners[4] = {{left, top, -5},
                                        {left, top + size, -5},
                                        {left + size, top, -5},
                                        {left + size, top + size, -5}};
        const modelTexCoord coords[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int32_t k = 0; k < 4; ++k) {
            ModelVertexSet(id, k, corners[k]);
            ModelTexCoordSet(id, k, coords[k]);
        }
        const int32_t order[2][3] = {{0, 1, 2}, {2, 1, 3}};
        for (int32_t t = 0; t < 2; ++t) {
            modelPolygon polygon;
            ModelPolygonInit(polygon);
            polygon.textures.push_back(modelTextureRef{texture, 0});
            for (int32_t c = 0; c < 3; ++c) {
                polygon.corners[c] = modelCorner{order[t][c], 0, order[t][c]};
            }
            ModelPolygonSet(id, t, polygon);
        }
        // Compiling comes last because the list records the polygons as they are at this moment.
        ModelCompile(id);
        return id;
    }

    std::vector<uint32_t> Draw() {
        screen->Begin();
        for (int32_t id : models) {
            ModelDraw(id);
        }
        return screen->Pixels();
    }

    // Walks all registered displays and fails on the first tile name other than 0 or the first
    // model that still counts as compiled or owns a list. It reads only the records, so whether GL
    // really deleted the objects must be asked separately.
    static bool AllNamesForgotten() {
        for (const modelDisplay& display : ModelRegistry().displays) {
            for (const texture& item : display.textures) {
                for (uint32_t name : item.tiles) {
                    if (name != 0) {
                        return false;
                    }
                }
            }
            for (const model& item : display.models) {
                if (item.compiled || item.listAllocated) {
                    return false;
                }
            }
        }
        return true;
    }

    std::unique_ptr<glDisplay> screen;
    // The tests index this in BuildScene's order: 0 is the tiled image, 1 the untiled one, 2 the
    // painted quad and 3 the mesh.
    std::vector<int32_t> models;
    std::string tiledPath;
    std::string untiledPath;
    int32_t painted = -1;
};

TEST_F(modelAssets, ReleaseAndRecompileRedrawTheSamePixels) {
    BuildScene();
    std::vector<uint32_t> before = Draw();
    // The index is y * 160 + x. Gradient pixel (5, 5) has 3 * 5 = 15 in red and green, hence
    // 0x0F0F00. These four samples prove that each model is visible, since two equally blank
    // screens would also compare equal.
    ASSERT_EQ(before[size_t(5 * 160 + 5)], 0x0F0F00u);
    ASSERT_EQ(before[size_t(1 * 160 + 81)], 0x30C060u);
    ASSERT_EQ(before[size_t(10 * 160 + 80)], 0x0000FFu);
    ASSERT_EQ(before[size_t(45 * 160 + 105)], 0xC86432u);
    // Copied before the release, which sets the recorded names to 0.
    std::vector<uint32_t> names = ModelTextureRecord(painted)->tiles;

    ModelAssetsRelease();
    EXPECT_TRUE(AllNamesForgotten());
    EXPECT_FALSE(glIsTexture(names[0]));
    ModelAssetsRecompile();
    EXPECT_EQ(Draw(), before);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(modelAssets, RebuildInNewContextRedrawsTheSamePixels) {
    BuildScene();
    std::vector<uint32_t> before = Draw();
    // The release has to come before the context is replaced, because texture names and lists
    // belong to the context that made them.
    ModelAssetsRelease();
    screen->RecreateContext();
    ModelAssetsRecompile();
    EXPECT_EQ(Draw(), before);
    for (int32_t id : models) {
        // Equal pixels alone do not prove this, since a model whose compile fails is drawn
        // immediately and looks the same.
        EXPECT_TRUE(ModelRecord(id)->compiled);
    }
}

TEST_F(modelAssets, FilterChangeTakesEffectAtRecompile) {
    BuildScene();
    int32_t texture = ModelRecord(models[0])->polygons[0].textures[0].textureId;
    ModelTextureFilterSet(texture, true);
    ModelAssetsRelease();
    ModelAssetsRecompile();
    GLint filter = 0;
    // An image of 70 x 70 needs two tiles each way, so index 3 is the last tile; checking it shows
    // that the filter reached the end of the tile loop.
    glBindTexture(GL_TEXTURE_2D, ModelTextureRecord(texture)->tiles[3]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(modelAssets, FailedRebuildsKeepNoNamesAndSpareTheOthers) {
    BuildScene();
    std::vector<uint32_t> before = Draw();
    // Three different failures are set up: a file that is gone, a file whose width changed from 7
    // to 6, and a callback that delivers nothing.
    std::filesystem::remove(tiledPath);
    WriteImage("untiled.tga", 6, 3, 24, std::vector<uint32_t>(18, 0xFFFFFF));
    ModelTextureCallbackSet(painted, Nothing);
    ModelAssetsRelease();
    ModelAssetsRecompile();
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "ModelAssetsRecompile - Unable to rebuild image \"" + tiledPath + "\" for model.",
            "ModelAssetsRecompile - Unable to rebuild image \"" + untiledPath + "\" for model.",
            "ModelAssetsRecompile - Unable to rebuild image \"Painted\" for model."}));
    for (int32_t id : {models[0], models[1], models[2]}) {
        int32_t texture = ModelRecord(id)->polygons[0].textures[0].textureId;
        for (uint32_t name : ModelTextureRecord(texture)->tiles) {
            EXPECT_EQ(name, 0u);
        }
    }
    // The mesh still draws; the textures show no picture at all.
    std::vector<uint32_t> after = Draw();
    EXPECT_EQ(after[size_t(45 * 160 + 105)], before[size_t(45 * 160 + 105)]);
    // The quad is still drawn, but in the model's plain white because its tile has no name.
    EXPECT_EQ(after[size_t(5 * 160 + 5)], 0xFFFFFFu);
}

// The owner of a texture whose rebuild failed uploads its picture again (as
// the game does with its map at every level): with no name left, GL's default
// texture must stay empty, or every nameless tile would show that picture.
TEST_F(modelAssets, UploadIntoNamelessTilePaintsNoOtherTexture) {
    BuildScene();
    std::filesystem::remove(tiledPath);
    ModelTextureCallbackSet(painted, Nothing);
    ModelAssetsRelease();
    ModelAssetsRecompile();
    // The slot survives the failed rebuild with name 0, so tile index 0 stays valid for the upload
    // below.
    ASSERT_EQ(ModelTextureRecord(painted)->tiles, std::vector<uint32_t>{0});
    imageData* image = nullptr;
    ImageFrameAdd(image);
    Checks(painted, image);
    ModelTextureTileUpload(painted, 0, image->pixels);
    ImageListFree(image);
    // Starting at -1 tells a query that wrote nothing from a real answer of 0, which means the
    // default texture holds no image.
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, 0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
    std::vector<uint32_t> after = Draw();
    EXPECT_EQ(after[size_t(5 * 160 + 5)], 0xFFFFFFu);
    EXPECT_EQ(after[size_t(10 * 160 + 80)], 0xFFFFFFu);
}

TEST_F(modelAssets, DisplayThatCannotBeMadeCurrentIsSkipped) {
    constexpr int32_t detached = 900;
    // This display exists only in the registry, with no glDisplay behind it, so making it current
    // fails.
    ModelDisplayAdd(detached);
    int32_t texture = ModelTextureNew(detached);
    ModelTextureNameSet(texture, "kept.tga");
    BuildScene();
    ModelAssetsRelease();
    ModelAssetsRecompile();
    // Exactly one message is expected, from the recompile; the release passes over the display
    // silently.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ModelAssetsRecompile - Could not make display 900 current."}));
    EXPECT_NE(ModelTextureRecord(texture), nullptr);
    for (int32_t id : models) {
        EXPECT_TRUE(ModelRecord(id)->compiled);
    }
}

TEST_F(modelAssets, ClosingTheDisplayDeletesItsNames) {
    BuildScene();
    std::vector<uint32_t> names;
    for (const texture& item : ModelRegistry().displays[0].textures) {
        // The names are collected first because the records vanish together with the display.
        names.insert(names.end(), item.tiles.begin(), item.tiles.end());
    }
    GLuint list = ModelRecord(models[3])->listName;
    // Without this check the later EXPECT_FALSE would also pass for a list that never existed.
    ASSERT_TRUE(glIsList(list));
    int32_t id = screen->Id();
    ModelDisplayRemove(id);
    for (uint32_t name : names) {
        EXPECT_FALSE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsList(list));
    EXPECT_EQ(ModelDisplayIndex(id), -1);
}

} // namespace
