// What the 3D view and the HUD map put on screen, read back from the frame
// before the swap, and the map texture's picture.
#include "tests/level/levelFixture.h"

#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tools/writers/gifBuilder.h"

#include <GL/gl.h>
#include <gmock/gmock.h>

#include <cstdlib>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t green = 0xFF00FF00;
constexpr uint32_t blue = 0xFF0000FF;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t white = 0xFFFFFFFF;

// The map texture's picture as GL holds it, 0x00RRGGBB, top row first.
std::vector<uint32_t> mapTexels(int32_t& width, int32_t& height) {
    const texture& record = *ModelTextureRecord(game.mapTexture);
    glBindTexture(GL_TEXTURE_2D, record.tiles[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<uint32_t> texels;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        texels.push_back(static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    }
    return texels;
}

} // namespace

class LevelPictureTest : public LevelViewTest {
  protected:
    void WriteMap(int32_t side, uint32_t colour) const {
        gifBuilder gif;
        gif.screen(static_cast<uint16_t>(side), static_cast<uint16_t>(side), {colour, 0})
            .image(static_cast<uint16_t>(side), static_cast<uint16_t>(side),
                   std::vector<uint16_t>(static_cast<size_t>(side * side), 0), 2)
            .trailer();
        folders.writeFile(folders.programFolder() + "Bin/Hud/Images/Map.gif",
                          std::string(gif.bytes.begin(), gif.bytes.end()));
    }

    // Floor cells at height 0 on (1,1) and (10,20) and at height 16 on
    // (2,2) of a 20 x 10 board.
    levelWriter MapLevel() const {
        return levelWriter()
            .section("properties")
            .pair("width", "20")
            .pair("height", "10")
            .grid("floor", {"1", " a", " ", " ", " ", " ", " ", " ", " ", "                   1"},
                  {{'a', "1.16"}});
    }
};

// A corridor of five cells along z, looked down from its open end: the red
// end wall in the middle, green floor below, blue ceiling above, yellow
// walls to the sides. Every face is seen from its front with culling on.
TEST_F(LevelPictureTest, CorridorShowsEveryFaceFromInside) {
    WriteBitmap("Bin/Textures/red.bmp", red);
    WriteBitmap("Bin/Textures/green.bmp", green);
    WriteBitmap("Bin/Textures/blue.bmp", blue);
    WriteBitmap("Bin/Textures/yellow.bmp", yellow);
    const std::vector<std::string> column(5, "1");
    const std::vector<std::string> sides(5, "33");
    CompileLevel(levelWriter()
                     .section("textures")
                     .pair("1", "Bin\\Textures\\green.bmp")
                     .pair("2", "Bin\\Textures\\blue.bmp")
                     .pair("3", "Bin\\Textures\\yellow.bmp")
                     .pair("4", "Bin\\Textures\\red.bmp")
                     .grid("floor", column)
                     .grid("ceiling", std::vector<std::string>(5, "2"))
                     .grid("y walls", sides)
                     .grid("x walls", {"4"})
                     .entity(1, 1, 5));
    RenderLevel();
    EXPECT_EQ(Pixel(width / 2, height / 2), 0xFF0000u);
    EXPECT_EQ(Pixel(width / 2, height - 5), 0x00FF00u);
    EXPECT_EQ(Pixel(width / 2, 4), 0x0000FFu);
    EXPECT_EQ(Pixel(4, height / 2), 0xFFFF00u);
    EXPECT_EQ(Pixel(width - 5, height / 2), 0xFFFF00u);

    // Turned round, the player faces the open end: nothing but black.
    TestWorld().player.viewAngle = 180;
    TestWorld().player.z = 0.5;
    RenderLevel();
    EXPECT_EQ(Pixel(width / 2, height / 2), 0u);
}

// Frames 5 to 8 turn the splat 0, 90, 180 and 270 degrees about y: each is
// seen face on only from the side it faces, blended by its alpha.
TEST_F(LevelPictureTest, SplatFramesTurnTowardTheirWallAndFade) {
    WriteBitmap("Bin/Sprites/Splatter.bmp", white);
    GameSpritesLoad();
    struct splatCase {
        uint8_t frame;
        double x, z, angle;
    };
    // Each camera stands 1 away from the egg at (5, 5) on the side the frame faces.
    const std::vector<splatCase> cases = {
        {5, 5, 6, 0}, {6, 6, 5, 270}, {7, 5, 4, 180}, {8, 4, 5, 90}};
    for (const splatCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.frame));
        TestWorld().level.entities[260] = {.type = entityKind::playerEgg,
                                           .frame = c.frame,
                                           .inUse = true,
                                           .x = 5,
                                           .z = 5,
                                           .splatAlpha = 128};
        TestWorld().player.x = c.x;
        TestWorld().player.z = c.z;
        TestWorld().player.viewAngle = c.angle;
        LevelSortEntities();
        RenderLevel();
        // The eye stands 0.2 above the splat's centre.
        const uint32_t seen = Pixel(width / 2, height / 2 + 40);
        EXPECT_NEAR(static_cast<int>(seen & 0xFF), 128, 3);
        EXPECT_EQ(ModelRecord(game.models.sprites[spriteSplatter])->alpha, 255);
        // From the opposite side the quad is culled.
        TestWorld().player.x = 10 - c.x;
        TestWorld().player.z = 10 - c.z;
        TestWorld().player.viewAngle = c.angle + 180;
        RenderLevel();
        EXPECT_EQ(Pixel(width / 2, height / 2 + 40), 0u);
    }
}

// The list runs far to near, so the nearest entity is the last entry: with
// more than 250 listed it must still be drawn.
TEST_F(LevelPictureTest, NearestOfManyEntitiesIsDrawn) {
    WriteBitmap("Bin/Sprites/Health.bmp", white);
    GameSpritesLoad();
    for (int32_t i = 1; i <= 300; ++i) {
        // Behind the camera, out of sight.
        TestEntity(i) = {.type = entityKind::healthPack,
                         .column = 10,
                         .row = 20,
                         .pickup = pickupState::present};
    }
    TestEntity(301) = {
        .type = entityKind::healthPack, .column = 10, .row = 9, .pickup = pickupState::present};
    TestWorld().player.x = 9.5;
    TestWorld().player.z = 10.5;
    LevelSortEntities();
    ASSERT_EQ(TestWorld().drawList[300].entity, 301);
    RenderLevel();
    EXPECT_EQ(Pixel(width / 2, height / 2 + 60), 0xFFFFFFu);
}

TEST_F(LevelPictureTest, MapPaintsFloorsAtHeightZeroCentred) {
    WriteMap(64, 0x203040);
    CompileLevel(MapLevel());
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = mapTexels(w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    // The 40 x 20 board starts at (12, 22).
    auto at = [&](int x, int y) { return texels[static_cast<size_t>(y * 64 + x)]; };
    EXPECT_EQ(at(12, 22), 0xFFFFFFu);
    EXPECT_EQ(at(13, 23), 0xFFFFFFu);
    EXPECT_EQ(at(14, 24), 0x203040u); // height 16 is not painted
    EXPECT_EQ(at(50, 40), 0xFFFFFFu);
    EXPECT_EQ(at(51, 41), 0xFFFFFFu);
    EXPECT_EQ(at(11, 22), 0x203040u);
    EXPECT_EQ(at(0, 0), 0x203040u);
}

// A larger picture is painted with the board centred on it, then its
// top-left 64 x 64 becomes the map.
TEST_F(LevelPictureTest, LargerMapPictureGivesItsTopLeftCorner) {
    const std::string path = folders.programFolder() + "Bin/Hud/Images/Map.gif";
    folders.writeFile(path, "");
    ASSERT_EQ(std::system(("convert -size 128x128 xc:'#102030' '" + path + "'").c_str()), 0);
    CompileLevel(MapLevel());
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = mapTexels(w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    // The board starts at (44, 54) of the picture.
    EXPECT_EQ(texels[54 * 64 + 44], 0xFFFFFFu);
    EXPECT_EQ(texels[54 * 64 + 43], 0x102030u);
    EXPECT_EQ(texels[0], 0x102030u);
    EXPECT_EQ(texels[63 * 64 + 63], 0x102030u);
}

TEST_F(LevelPictureTest, MissingMapPictureIsLoggedAndLeavesTheMapBlack) {
    CompileLevel(MapLevel());
    EXPECT_THAT(Errors(), Contains("LevelMapCompileTexture - Unable to rebuild image "
                                   "\"Bin\\Hud\\Images\\Map.gif\"."));
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = mapTexels(w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0u), 64 * 64);
    EXPECT_LT(game.models.map[mapModelEnemy], 1);
    EXPECT_GT(game.models.map[mapModelMap], 0);
}

// After a display rebuild the map is painted again by its own routine.
TEST_F(LevelPictureTest, MapIsRepaintedAfterAContextChange) {
    WriteMap(64, 0x203040);
    CompileLevel(MapLevel());
    ModelAssetsRelease();
    ModelAssetsRecompile();
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = mapTexels(w, h);
    ASSERT_EQ(w, 64);
    EXPECT_EQ(texels[22 * 64 + 12], 0xFFFFFFu);
    EXPECT_EQ(texels[0], 0x203040u);
}

// On the 20-wide board x = 0.5 maps to 2 x (0 + 12) = 24; on the 10-high
// board z = 3.7 to 2 x (6 + 22) = 56. The indicator's top-left pixel lands there.
TEST_F(LevelPictureTest, IndicatorsSitOnTheirCellOfTheMap) {
    WriteBitmap("Bin/Hud/Images/mapindplayer.bmp", red, 2);
    WriteMap(64, 0x203040);
    CompileLevel(MapLevel());
    ASSERT_GT(game.models.map[mapModelPlayer], 0);
    Begin2D();
    GameRenderMapIndicator(game.models.map[mapModelPlayer], 0.5, 3.7);
    glFinish();
    EXPECT_EQ(Pixel(24, 56), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 57), 0xFF0000u);
    EXPECT_EQ(Pixel(23, 56), 0u);
    EXPECT_EQ(Pixel(24, 55), 0u);
}
