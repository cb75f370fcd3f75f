// The level view that sends only what the player's cell can see, near to far
// and without blending, puts the very picture on screen that drawing the
// whole compiled model puts there, pixel for pixel, from a table of places.
#include "tests/level/levelFixture.h"
#include "tests/support/levelFragments.h"

#include "game/UntGameLevelOrder.h"

#include "framework/zukModel.h"

#include <GL/gl.h>

#include <filesystem>
#include <map>

namespace {

struct viewCase {
    const char* what;
    double x, z, angle;
};

// Places on the shipped first level (x = column - 0.5, z = row - 0.5 of its
// plan; angle 0 looks toward smaller z, 90 toward larger x).
const std::vector<viewCase> firstLevel = {
    {"gap between two rooms, north", 3.5, 9.5, 0},
    {"gap between two rooms, south", 3.5, 9.5, 180},
    {"room, toward a corner", 3.5, 11.5, 45},
    {"corridor, along it", 7.5, 7.5, 0},
    {"along the west wall of a room", 1.2, 12.5, 0},
    {"facing a wall up close", 1.2, 12.5, 270},
    {"junction, diagonal", 6.5, 13.5, 135},
    {"straw room, enemies in front", 15.5, 5.5, 330},
    {"enemy behind a wall", 2.5, 2.5, 90},
    {"on a cell edge", 10.02, 7.5, 60},
    {"near a cell corner", 12.97, 11.03, 300},
    {"lower cellars, looking west", 10.5, 16.5, 270},
    {"off the board", -2, -2, 135},
};

// One place turned all the way round, so that faces cross both edges of the
// view and pass behind the eye.
std::vector<viewCase> turningRound(const char* what, double x, double z) {
    std::vector<viewCase> cases;
    for (int32_t angle = 0; angle < 360; angle += 25) {
        cases.push_back({what, x, z, double(angle)});
    }
    return cases;
}

} // namespace

class LevelOrderTest : public LevelViewTest {
  protected:
    void SetUp() override {
        LevelViewTest::SetUp();
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    // Renders the view both ways and compares them; gives the fragments each
    // sent.
    void Compare(const viewCase& c, GLuint& sorted, GLuint& whole) {
        SCOPED_TRACE(c.what);
        LevelCompile();
        TestWorld().player.x = c.x;
        TestWorld().player.z = c.z;
        TestWorld().player.viewAngle = c.angle;
        LevelSortEntities();
        const std::vector<uint32_t> now = Render(sorted);
        // Faces of no model: the whole model is drawn as compiled, blended.
        LevelOrderFacesSet(0, {});
        const std::vector<uint32_t> before = Render(whole);
        size_t differ = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            differ += now[i] != before[i];
        }
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(
            std::count_if(now.begin(), now.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }),
            width * height / 8);
    }

    std::vector<uint32_t> Render(GLuint& fragments) const {
        fragments += LevelViewFragments(game.display);
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void CompareAll(const std::vector<viewCase>& cases) {
        GLuint sorted = 0;
        GLuint whole = 0;
        for (const viewCase& c : cases) {
            Compare(c, sorted, whole);
        }
        // The culled, ordered path really ran: far less reached the depth test's far side.
        EXPECT_LT(sorted, whole);
    }

    void Open(int32_t level) {
        ASSERT_EQ(LevelOpen("Bin\\Levels\\Level" + std::to_string(level) + "\\Level.lev"), 0);
    }
};

TEST_F(LevelOrderTest, FirstLevelLooksTheSameFromEveryPlace) {
    GameSpritesLoad();
    Open(1);
    GamePlay.difficulty = 3;
    CompareAll(firstLevel);
}

TEST_F(LevelOrderTest, TurningRoundLooksTheSame) {
    GameSpritesLoad();
    Open(1);
    GamePlay.difficulty = 3;
    CompareAll(turningRound("room centre", 3.5, 11.5));
    CompareAll(turningRound("a wall's width from a corner", 12.97, 11.03));
}

// Nearest filtering, as the jaggy-graphics setting gives it, on sprites and walls.
TEST_F(LevelOrderTest, JaggyGraphicsLookTheSame) {
    game.jaggyGraphics = true;
    GameSpritesLoad();
    Open(1);
    GamePlay.difficulty = 3;
    CompareAll({firstLevel[2], firstLevel[7], firstLevel[8], firstLevel[10]});
    game.jaggyGraphics = false;
}

// Raised floors, walls lower than a cell and walls above the ceiling, where
// only the highest walls hide what is behind them, and cells without a ceiling.
TEST_F(LevelOrderTest, HeightsLookTheSame) {
    GameSpritesLoad();
    const std::vector<std::string> floor = {"1111111", "1aa1111", "1111b11", "1111111",
                                            "11a1111", "1111111", "1111111"};
    const std::vector<std::string> ceiling = {"2222222", "2222222", "22   22", "22   22",
                                              "2222222", "2222222", "2222222"};
    // w a full wall, l one half as high, t one and a half times.
    const std::vector<std::string> xWalls = {"wwwwwww", " l  t  ", "  l w  ", " t   l ",
                                             "   w   ", "  t  l ", "       ", "wwwwwww"};
    const std::vector<std::string> yWalls = {"w      w", "w l  t w", "w  t l w", "w w    w",
                                             "w   t  w", "w l    w", "w      w"};
    const std::map<char, std::string> legend = {
        {'a', "1.16"}, {'b', "1.40"}, {'w', "3.64"}, {'l', "3.32"}, {'t', "3.96"}};
    levelWriter()
        .section("textures")
        .pair("1", "Bin\\Textures\\Flagstones.bmp")
        .pair("2", "Bin\\Textures\\Rafters.bmp")
        .pair("3", "Bin\\Textures\\Brick.bmp")
        .grid("floor", floor, legend)
        .grid("ceiling", ceiling)
        .grid("x walls", xWalls, legend)
        .grid("y walls", yWalls, legend)
        .section("properties")
        .pair("width", "7")
        .pair("height", "7")
        .entity(5, 5, 2, "EMH")
        .entity(4, 2, 6, "EMH")
        .write(folders, 1);
    Open(1);
    GamePlay.difficulty = 1;
    CompareAll({{"over short walls", 0.5, 6.5, 30},
                {"under the open sky", 3.5, 3.5, 200},
                {"toward the tall walls", 1.5, 1.5, 120},
                {"beside a raised floor", 4.5, 2.9, 300}});
}
