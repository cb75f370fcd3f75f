// Jaggy graphics: a two-colour texture magnified across the viewport shows a
// hard edge on the sprites and the level once the flag is set, and a blend
// again once it is cleared; the HUD map keeps its own filter throughout.
#include "tests/game/gameFixture.h"

#include "framework/zukModel.h"
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"
#include "tools/writers/bitmapBuilder.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t width = 64;
constexpr int32_t height = 48;
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t blue = 0x0000FF;

class JaggyGraphics : public WindowedGameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        OpenDisplay(width, height);
        GameRoutinesRegister();
        game.models.sprites[spriteCarton] = Quad("Bin/Sprites/pair.bmp");
        game.models.level = Quad("Bin/Textures/pair.bmp");
        game.models.map[mapModelMap] = Quad("Bin/Hud/Images/pair.bmp");
    }

    // A quad over the whole viewport textured red on the left, blue on the right.
    int32_t Quad(const std::string& file) const {
        bmpFile pair;
        pair.image = {.width = 2, .height = 1, .bitCount = 32};
        pair.image.values = {0xFF000000 | red, 0xFF000000 | blue};
        const std::vector<uint8_t> bytes = BmpFileBuild(pair);
        folders.writeFile(file, std::string(bytes.begin(), bytes.end()));
        std::string name = file;
        for (char& c : name) {
            c = c == '/' ? '\\' : c;
        }
        const int32_t id = GameSpriteCreate(name, -1, 1, 1, -1);
        EXPECT_GT(id, 0) << file;
        return id;
    }

    // "hard" when the middle row holds only the two colours, else "blend".
    static std::string Edge(int32_t modelId) {
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ModelDraw(modelId);
        std::vector<uint8_t> row(size_t{width} * 4);
        glReadPixels(0, height / 2, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        for (size_t i = 0; i < row.size(); i += 4) {
            const uint32_t colour =
                (uint32_t{row[i]} << 16) | (uint32_t{row[i + 1]} << 8) | row[i + 2];
            if (colour != red && colour != blue) {
                return "blend";
            }
        }
        return "hard";
    }

    static std::vector<std::string> Edges() {
        return {Edge(game.models.sprites[spriteCarton]), Edge(game.models.level),
                Edge(game.models.map[mapModelMap])};
    }
};

TEST_F(JaggyGraphics, SpritesAndTheLevelSwitchTheirFilterAndTheMapKeepsIt) {
    using edges = std::vector<std::string>;
    EXPECT_EQ(Edges(), (edges{"blend", "blend", "blend"}));
    CallRoutine("AppSetJaggyGraphics", {"true"});
    EXPECT_EQ(CallRoutine("AppGetJaggyGraphics", {"false"}).at(0), "b:true");
    EXPECT_EQ(Edges(), (edges{"hard", "hard", "blend"}));
    CallRoutine("AppSetJaggyGraphics", {"false"});
    EXPECT_EQ(Edges(), (edges{"blend", "blend", "blend"}));
}

} // namespace
