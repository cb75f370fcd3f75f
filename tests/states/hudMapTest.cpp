// The HUD with its map in the corner of the HUD's 1024 x 768 screen: the
// script under the map, the player's indicator on its cell, and with the
// map-reveal cheat the pick-ups still there and the enemies still standing,
// enemies over pick-ups and the player over both.
#include "tests/states/statesFixture.h"

#include "framework/zukGraphics.h"
#include "framework/zukState.h"
#include "tests/support/levelWriter.h"
#include "tools/writers/bitmapBuilder.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

constexpr uint32_t green = 0x00FF00;
constexpr uint32_t blue = 0x0000FF;
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t white = 0xFFFFFF;

// The HUD's 1024 x 768 screen fills the test window.
constexpr double hudScale = 640.0 / 1024;

class HudMapTest : public StatesTest {
  protected:
    void SetUp() override {
        StatesTest::SetUp();
        WriteGame();
        WriteScript("Bin\\Hud\\hud.vmc",
                    ".object color BACK display 1\n    left 0\n    top 0\n    width 1024\n"
                    "    height 768\n    color 0x00FF00\n    alpha 255\n    visible 1\n"
                    "    enabled 0\n.end\n",
                    "", 1024, 768);
        WriteIndicator("mapindenemy.bmp", red);
        WriteIndicator("mapinditem.bmp", yellow);
        WriteIndicator("mapindplayer.bmp", white);
        const std::string map = folders.programFolder() + "Bin/Hud/Images/Map.gif";
        folders.writeFile(map, "");
        ASSERT_EQ(std::system(("convert -size 64x64 xc:'#0000FF' '" + map + "'").c_str()), 0);
    }
    // 16 x 16, so an indicator covers four cells of the map and five pixels
    // of the window.
    void WriteIndicator(const std::string& name, uint32_t colour) const {
        bmpFile file;
        file.image = {.width = 16, .height = 16, .bitCount = 32};
        file.image.values.assign(256, 0xFF000000 | colour);
        const std::vector<uint8_t> bytes = BmpFileBuild(file);
        folders.writeFile(folders.programFolder() + "Bin/Hud/Images/" + name,
                          std::string(bytes.begin(), bytes.end()));
    }
    // The window pixel at the middle of the indicator of a cell of the 25 x
    // 25 board: each cell is 4 units of the map, which starts 14 units in,
    // and the map stands at (886, 10).
    static uint32_t AtCell(int32_t column, int32_t row) {
        const double x = 886 + 4 * (column - 1) + 14 + 8;
        const double y = 10 + 4 * (row - 1) + 14 + 8;
        return Pixel(static_cast<int32_t>(x * hudScale), static_cast<int32_t>(y * hudScale));
    }
    static void DrawHud() {
        GraphicsRenderBegin(game.display);
        GameRenderHud();
        glFinish();
    }
};

TEST_F(HudMapTest, TheMapShowsThePlayerAndWithTheCheatWhatIsLeft) {
    levelWriter()
        .section("properties")
        .pair("width", "25")
        .pair("height", "25")
        .entity(1, 13, 13)
        .entity(4, 13, 13) // a health pack under the player
        .entity(3, 3, 3)   // a carton
        .entity(2, 3, 21)  // a nest egg, taken
        .entity(5, 21, 3)  // an enemy standing
        .entity(5, 21, 21) // an enemy defeated
        .entity(3, 8, 8)   // a carton under an enemy
        .entity(5, 8, 8)
        .write(folders, 1);
    StateSetCurrent(gameStateBriefing);
    StateSetCurrent(gameStatePlaying);
    ASSERT_EQ(StateGetCurrent(), gameStatePlaying);
    TestEntity(4).pickup = pickupState::waiting;
    TestEntity(6).health = 0;
    LevelSortEntities();

    struct cellCase {
        int32_t column;
        int32_t row;
        uint32_t hidden;
        uint32_t revealed;
    };
    const cellCase cells[] = {
        {13, 13, white, white}, {3, 3, blue, yellow}, {3, 21, blue, blue},
        {21, 3, blue, red},     {21, 21, blue, blue}, {8, 8, blue, red},
    };
    for (const bool reveal : {false, true}) {
        game.cheats.mapReveal = reveal;
        DrawHud();
        for (const cellCase& c : cells) {
            EXPECT_EQ(AtCell(c.column, c.row), reveal ? c.revealed : c.hidden)
                << c.column << ", " << c.row << (reveal ? " revealed" : "");
        }
        // The map's corners, and the script beside it.
        EXPECT_EQ(Pixel(static_cast<int32_t>(888 * hudScale), static_cast<int32_t>(12 * hudScale)),
                  blue);
        EXPECT_EQ(
            Pixel(static_cast<int32_t>(1012 * hudScale), static_cast<int32_t>(136 * hudScale)),
            blue);
        EXPECT_EQ(Pixel(static_cast<int32_t>(880 * hudScale), static_cast<int32_t>(70 * hudScale)),
                  green);
        EXPECT_EQ(Pixel(static_cast<int32_t>(950 * hudScale), static_cast<int32_t>(145 * hudScale)),
                  green);
    }
}

} // namespace
