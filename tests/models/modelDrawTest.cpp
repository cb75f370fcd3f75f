// Drawing on a live display, read back pixel by pixel: image models at their
// own size, uploads of odd-sized RGB rows, alpha, texturing toggles, compiled
// and immediate drawing alike, and stale texture references.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "platform/platformCommandLine.h"
#include "tests/models/modelTestUnits.h"

namespace {

// Gives each test a new display of 96 x 80 pixels. ExpectPicture has the width 96 built in as its
// row length, so the two must change together.
class modelDraw : public modelUnitTest {
  protected:
    void SetUp() override {
        modelUnitTest::SetUp();
        screen = std::make_unique<glDisplay>(96, 80);
    }
    void TearDown() override {
        screen.reset();
        modelUnitTest::TearDown();
    }

    // Each pixel's colour tells where it came from: x in red, y in green.
    static std::vector<uint32_t> Gradient(int32_t width, int32_t height, uint32_t alpha) {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // The constant blue of 0x40 keeps even pixel (0, 0) apart from the black
                // background, so a pixel that was not drawn cannot pass for a correct one.
                pixels.push_back(alpha << 24 | uint32_t(3 * x) << 16 | uint32_t(5 * y) << 8 | 0x40);
            }
        }
        return pixels;
    }

    // Compares a rectangle of the screen with the source image, ignoring alpha. The rectangle must
    // lie within the display and pixels must hold at least width * height entries, as neither is
    // checked.
    void ExpectPicture(int32_t left, int32_t top, int32_t width, int32_t height,
                       const std::vector<uint32_t>& pixels) {
        std::vector<uint32_t> shown = screen->Pixels();
        int32_t wrong = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint32_t want = pixels[size_t(y * width + x)] & 0xFFFFFF;
                // With the picture at (10, 4), its first pixel is found at 4 * 96 + 10 = 394.
                uint32_t got = shown[size_t((top + y) * 96 + left + x)];
                // The counter rises on every mismatch, but only the first five are printed, so a
                // wholly wrong picture does not flood the log and the final check still sees the
                // full count.
                if (got != want && wrong++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " shows " << got
                                  << " not " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    std::unique_ptr<glDisplay> screen;
};

TEST_F(modelDraw, ImageModelShowsImageAtItsOwnSizeAcrossTiles) {
    std::vector<uint32_t> pixels = Gradient(70, 66, 255);
    // Both sides exceed the 62 pixels one tile shows, so the picture is put together from 2 x 2
    // tiles and a seam between them would show up.
    int32_t id = ModelOpenImage(screen->Id(), WriteImage("wide.tga", 70, 66, 32, pixels), false);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(ModelRecord(id)->compiled);
    screen->Begin();
    // The position is applied when drawing, so it may be set after the model was compiled.
    ModelPositionSet(id, 10, 4, -5);
    ModelDraw(id);
    ExpectPicture(10, 4, 70, 66, pixels);
    // The picture ends at 10 + 70 = 80 across and 4 + 66 = 70 down. The three samples lie just
    // outside its right, left and lower edges.
    EXPECT_EQ(screen->Pixel(80, 4), 0u);
    EXPECT_EQ(screen->Pixel(9, 10), 0u);
    EXPECT_EQ(screen->Pixel(20, 70), 0u);
}

TEST_F(modelDraw, UntiledRgbRowsOfOddWidthArriveUnsheared) {
    // Rows of 5 three-byte texels are 15 bytes, not a multiple of four.
    std::vector<uint32_t> pixels = Gradient(5, 3, 0);
    std::string path = WriteImage("odd.tga", 5, 3, 24, pixels);
    // Opening it untiled first makes the upload use the image's own rows of 5. With GL's default
    // alignment of four, each row would be read as 16 bytes and the picture would slant.
    int32_t texture = ModelTextureOpen(screen->Id(), path, false, false, false);
    ASSERT_GT(texture, 0);
    int32_t id = ModelOpenImage(screen->Id(), path, false);
    ASSERT_GT(id, 0);
    screen->Begin();
    ModelDraw(id);
    ExpectPicture(0, 0, 5, 3, pixels);
    EXPECT_EQ(screen->Pixel(5, 0), 0u);
    EXPECT_EQ(screen->Pixel(0, 3), 0u);
}

TEST_F(modelDraw, AlphaCountsOnlyForThirtyTwoBitImages) {
    // Half-transparent white over black gives grey only where alpha is kept.
    std::vector<uint32_t> pixels(4, 0x80FFFFFF);
    int32_t kept = ModelOpen(screen->Id(), WriteImage("alpha32.tga", 2, 2, 32, pixels));
    int32_t dropped = ModelOpen(screen->Id(), WriteImage("alpha24.tga", 2, 2, 24, pixels));
    screen->Begin();
    ModelDraw(kept);
    // Moved 4 pixels right so that the second picture, 2 pixels wide, does not cover the first.
    ModelPositionSet(dropped, 4, 0, -5);
    ModelDraw(dropped);
    uint32_t grey = screen->Pixel(0, 0);
    // Alpha 0x80 is 128 / 255, so white over black gives about 128. One step either way is allowed
    // for rounding in the blend.
    EXPECT_GE(grey & 0xFF, 0x7Fu);
    EXPECT_LE(grey & 0xFF, 0x81u);
    EXPECT_EQ(screen->Pixel(4, 0), 0xFFFFFFu);
}

// Only an alpha that reaches GL and is below 255 makes a texture see-through.
TEST_F(modelDraw, OpaqueUnlessAnUploadKeptAnAlphaBelowFull) {
    const std::vector<uint32_t> solid(4, 0xFF102030);
    std::vector<uint32_t> oneClear = solid;
    // Only the last of four pixels falls short, at 254, so an opacity check that stops early or
    // tolerates nearly full alpha fails.
    oneClear[3] = 0xFE102030;
    struct opacityCase {
        const char* name;
        uint8_t depth;
        // A reference, so the vectors named in the table have to outlive it.
        const std::vector<uint32_t>& pixels;
        bool opaque;
    };
    const std::vector<opacityCase> cases = {{"solid32.tga", 32, solid, true},
                                            {"clear32.tga", 32, oneClear, false},
                                            {"clear24.tga", 24, oneClear, true}};
    for (const opacityCase& c : cases) {
        const int32_t texture = ModelTextureOpen(
            screen->Id(), WriteImage(c.name, 2, 2, c.depth, c.pixels), false, false, false);
        ASSERT_GT(texture, 0) << c.name;
        // The third case holds the same pixels as the second, but 24-bit storage drops the alpha
        // and the texture counts as opaque.
        EXPECT_EQ(ModelTextureOpaque(texture), c.opaque) << c.name;
    }
    // An id that belongs to no texture counts as opaque.
    EXPECT_TRUE(ModelTextureOpaque(-1));
}

class modelDrawMesh : public modelDraw {
  protected:
    // Four white squares side by side, 10 x 10 each, alternately textured
    // with a one-texel green texture and untextured.
    void SetUp() override {
        modelDraw::SetUp();
        green = ModelTextureNew(screen->Id());
        ModelTextureBppSet(green, 24);
        ModelTextureTileSizeSet(green, 1, 1);
        ModelTextureTileUpload(green, ModelTextureTileAdd(green), {0x00FF00});
    }

    // Square s owns vertices 4s to 4s + 3, coordinate s and polygons 2s and 2s + 1; square 2
    // therefore has vertices 8 to 11 and polygons 4 and 5. Type 2 is compiled into a display list,
    // type 1 is drawn polygon by polygon.
    int32_t Squares(int32_t type) {
        int32_t id = ModelNew(screen->Id(), type);
        for (int32_t s = 0; s < 4; ++s) {
            float left = 10.f * s;
            const modelVertex corners[4] = {
                {left, 0, -5}, {left, 10, -5}, {left + 10, 0, -5}, {left + 10, 10, -5}};
            for (int32_t k = 0; k < 4; ++k) {
                ModelVertexSet(id, 4 * s + k, corners[k]);
            }
            ModelTexCoordSet(id, s, modelTexCoord{0.5f, 0.5f});
            for (int32_t t = 0; t < 2; ++t) {
                modelPolygon polygon;
                ModelPolygonInit(polygon);
                if (s % 2 == 0) {
                    // One reference is taken per textured polygon, so a call adds four in all.
                    ModelTextureAddRef(green);
                    polygon.textures.push_back(modelTextureRef{green, 0});
                }
                const int32_t order[2][3] = {{0, 1, 2}, {2, 1, 3}};
                for (int32_t c = 0; c < 3; ++c) {
                    polygon.corners[c].vertex = 4 * s + order[t][c];
                    // All corners of a square share one coordinate in the middle of the single
                    // texel, so the whole square has one colour.
                    polygon.corners[c].texCoord = s;
                }
                ModelPolygonSet(id, 2 * s + t, polygon);
            }
        }
        ModelCompile(id);
        return id;
    }

    std::vector<uint32_t> Shown(int32_t id) {
        screen->Begin();
        ModelDraw(id);
        // One sample from the middle of each square, left to right.
        return {screen->Pixel(5, 5), screen->Pixel(15, 5), screen->Pixel(25, 5),
                screen->Pixel(35, 5)};
    }

    const std::vector<uint32_t> expected{0x00FF00, 0xFFFFFF, 0x00FF00, 0xFFFFFF};
    int32_t green = -1;
};

// A list draws just its polygons, in its order, each with its own texture
// state, whatever the display list holds; bad indices are passed over.
TEST_F(modelDrawMesh, ListDrawsOnlyTheNamedPolygons) {
    int32_t id = Squares(2);
    screen->Begin();
    // The model has polygons 0 to 7, so -1 and 8 are out of range. Polygons 6 and 7 form the
    // untextured last square and 0 and 1 the textured first one, which forces a change of texture
    // state in the middle of the list.
    ModelDrawPolygonList(id, {7, 6, -1, 8, 1, 0});
    EXPECT_EQ(screen->Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(screen->Pixel(15, 5), 0u);
    EXPECT_EQ(screen->Pixel(25, 5), 0u);
    EXPECT_EQ(screen->Pixel(35, 5), 0xFFFFFFu);
}

TEST_F(modelDrawMesh, TexturingTogglesWithEachPolygon) {
    int32_t immediate = Squares(1);
    EXPECT_EQ(Shown(immediate), expected);
    int32_t compiled = Squares(2);
    // Rules out the silent fallback to immediate drawing, which would give the same colours.
    EXPECT_TRUE(ModelRecord(compiled)->compiled);
    EXPECT_EQ(Shown(compiled), expected);
}

TEST_F(modelDrawMesh, NoCompileDrawsTypeTwoImmediately) {
    // Has to be set before Squares, because that already compiles the model.
    PlatformCommandLineSet({"-NoCompile"});
    int32_t id = Squares(2);
    EXPECT_FALSE(ModelRecord(id)->compiled);
    EXPECT_FALSE(ModelRecord(id)->listAllocated);
    EXPECT_EQ(Shown(id), expected);
}

TEST_F(modelDrawMesh, FailedCompileFallsBackToImmediateDrawing) {
    // A list cannot begin while another one is being recorded.
    GLuint outer = glGenLists(1);
    // Leaves a recording open on purpose, so that the glNewList inside ModelCompile fails with
    // GL_INVALID_OPERATION, which is 1282.
    glNewList(outer, GL_COMPILE);
    int32_t id = Squares(2);
    // The outer recording must end before anything is drawn, or the drawing would go into that
    // list instead of onto the screen.
    glEndList();
    glDeleteLists(outer, 1);
    // The failed compile turned the type from 2 to 1, so later draws go the immediate way.
    EXPECT_EQ(ModelRecord(id)->type, 1);
    EXPECT_FALSE(ModelRecord(id)->compiled);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "ModelCompile - Unable to compile model \"\".  Rendering uncompiled instead.  "
                  "Invalid operation for current OpenGL state.  Error = 1282"}));
    EXPECT_EQ(Shown(id), expected);
}

TEST_F(modelDrawMesh, ChangesShowAfterRecompileOnly) {
    int32_t id = Squares(2);
    ModelTexCoordsShift(id, 0.25f, 0);
    ModelColorSet(id, 0, 0, 255, 255);
    // The new colour shows without a recompile. Texture and colour are multiplied, so green times
    // blue is black, while the untextured squares turn blue.
    EXPECT_EQ(Shown(id), (std::vector<uint32_t>{0x000000, 0x0000FF, 0x000000, 0x0000FF}));
    modelPolygon untextured;
    ModelPolygonInit(untextured);
    untextured.corners = {modelCorner{0, 0, 0}, modelCorner{1, 0, 0}, modelCorner{2, 0, 0}};
    ModelPolygonSet(id, 0, untextured);
    untextured.corners = {modelCorner{2, 0, 0}, modelCorner{1, 0, 0}, modelCorner{3, 0, 0}};
    ModelPolygonSet(id, 1, untextured);
    // Still black, because the list holds the old textured triangles; only the compile below
    // brings in the untextured ones.
    EXPECT_EQ(Shown(id)[0], 0x000000u);
    ModelCompile(id);
    EXPECT_EQ(Shown(id)[0], 0x0000FFu);
}

TEST_F(modelDrawMesh, BadReferencesShowNoOtherPicture) {
    // Type 1 reads the records at each draw, so the edits below take effect without a compile.
    int32_t id = Squares(1);
    model& record = *ModelRecord(id);
    // Square 0 names a missing tile, square 2 coordinates that do not exist.
    record.polygons[0].textures[0].tile = 5;
    record.polygons[1].textures[0].tile = -1;
    // Only coordinates 0 to 3 exist. Both triangles of square 2 are spoiled, one with an index too
    // high and one with a negative index, and the square then shows just the background.
    record.polygons[4].corners[1].texCoord = 40;
    record.polygons[5].corners[0].texCoord = -2;
    std::vector<uint32_t> shown = Shown(id);
    EXPECT_EQ(shown[0], 0xFFFFFFu);
    EXPECT_EQ(shown[2], 0x000000u);
    // A released texture leaves its holder drawing without a picture.
    int32_t stray = ModelTextureNew(screen->Id());
    ModelTextureTileSizeSet(stray, 1, 1);
    ModelTextureTileUpload(stray, ModelTextureTileAdd(stray), {0x0000FF});
    record.polygons[0].textures[0] = {stray, 0};
    record.polygons[1].textures[0] = {stray, 0};
    // A single reference covers both polygons, so the one release below drops the count to 0 and
    // deletes the texture while the polygons still name it.
    ModelTextureAddRef(stray);
    uint32_t name = ModelTextureRecord(stray)->tiles[0];
    ModelTextureRelease(stray);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(Shown(id)[0], 0xFFFFFFu);
}

TEST_F(modelDrawMesh, PositionAndRotationApplyAroundTheModelOrigin) {
    // A 10 x 4 bar from the origin, turned a quarter about z at (30, 20):
    // it then runs down from (30, 20) on the side of negative x.
    int32_t id = ModelNew(screen->Id(), 2);
    const modelVertex corners[4] = {{0, 0, -5}, {0, 4, -5}, {10, 0, -5}, {10, 4, -5}};
    for (int32_t k = 0; k < 4; ++k) {
        ModelVertexSet(id, k, corners[k]);
    }
    modelPolygon polygon;
    ModelPolygonInit(polygon);
    polygon.corners = {modelCorner{0, 0, 0}, modelCorner{1, 0, 0}, modelCorner{2, 0, 0}};
    ModelPolygonSet(id, 0, polygon);
    polygon.corners = {modelCorner{2, 0, 0}, modelCorner{1, 0, 0}, modelCorner{3, 0, 0}};
    ModelPolygonSet(id, 1, polygon);
    ModelCompile(id);
    ModelPositionSet(id, 30, 20, -5);
    // A quarter turn takes (x, y) to (-y, x), so the far corner (10, 4) lands at (-4, 10). With
    // the position added, the bar covers x from 26 to 30 and y from 20 to 30.
    ModelRotate(id, 90);
    screen->Begin();
    ModelDraw(id);
    EXPECT_EQ(screen->Pixel(28, 25), 0xFFFFFFu);
    EXPECT_EQ(screen->Pixel(28, 31), 0u);
    // This pixel would be lit if the bar had not been turned, and (31, 25) if it had swung to the
    // other side of the origin.
    EXPECT_EQ(screen->Pixel(35, 22), 0u);
    EXPECT_EQ(screen->Pixel(31, 25), 0u);
}

TEST_F(modelDrawMesh, UploadRefusesTooFewPixels) {
    int32_t texture = ModelTextureNew(screen->Id());
    ModelTextureTileSizeSet(texture, 4, 4);
    int32_t tile = ModelTextureTileAdd(texture);
    // A tile of 4 x 4 needs 16 pixels. With 15 the upload must do nothing, so the texture still
    // has width 0; the same call with 16 goes through.
    ModelTextureTileUpload(texture, tile, std::vector<uint32_t>(15, 0xFFFFFF));
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, ModelTextureRecord(texture)->tiles[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
    ModelTextureTileUpload(texture, tile, std::vector<uint32_t>(16, 0xFFFFFF));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(ModelTextureTileAdd(999), -1);
}

} // namespace
