// The shipped HUD's count of the hens left (or of the Scrambler's health)
// over a white picture, as over a white hen filling the view: the label
// stands wholly on its dark backing, which is as wide as its text.
#include <GL/gl.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "framework/zukFont.h"
#include "tests/scriptui/scriptUiFixture.h"

namespace {

// What the HUD's routines give: the level's type (1 hens, else the boss
// level), the hens left and the boss's health.
int32_t levelType = 1;
int32_t count = 0;

int32_t giveNothing(int32_t, int32_t) { return 1; }
int32_t giveLevelType(int32_t scriptId, int32_t threadId) {
    return ScriptParamSetInt(scriptId, threadId, 1, levelType);
}
int32_t giveCount(int32_t scriptId, int32_t threadId) {
    return ScriptParamSetInt(scriptId, threadId, 1, count);
}
int32_t giveHealth(int32_t scriptId, int32_t threadId) {
    return ScriptParamSetInt(scriptId, threadId, 1, 100);
}

struct countCase {
    int32_t levelType;
    int32_t count;
    std::string text;
};

void PrintTo(const countCase& shown, std::ostream* out) { *out << '"' << shown.text << '"'; }

class HudLabel : public ScriptUiTest, public ::testing::WithParamInterface<countCase> {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive);
        for (const char* name :
             {"AppGetEggs", "AppColorInterpolate", "AppDefeated", "AppVictory", "AppGetInfo"}) {
            ASSERT_TRUE(ScriptAppRoutineRegister(name, giveNothing));
        }
        ASSERT_TRUE(ScriptAppRoutineRegister("AppGetHealth", giveHealth));
        ASSERT_TRUE(ScriptAppRoutineRegister("AppLevelTypeGet", giveLevelType));
        ASSERT_TRUE(ScriptAppRoutineRegister("AppGetEnemyCount", giveCount));
        ASSERT_TRUE(ScriptAppRoutineRegister("AppGetBossHealth", giveCount));
    }
};

bool White(uint32_t colour) {
    return (colour >> 16 & 0xFF) > 0xE8 && (colour >> 8 & 0xFF) > 0xE8 && (colour & 0xFF) > 0xE8;
}

TEST_P(HudLabel, StandsWhollyOnItsBacking) {
    levelType = GetParam().levelType;
    count = GetParam().count;
    ASSERT_EQ(display, 1) << "the HUD's display";
    const int32_t hud = ScriptOpen("Bin\\Hud\\hud.vmc");
    ASSERT_GT(hud, 0);
    ScriptEventSend(hud, 7, "AppScriptEnter");
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const std::vector<uint32_t> picture = Picture(hud);

    // The HUD's 1024 x 768 screen letterboxed on the window: 1.25 pixels a
    // unit, 32 pixels down. The backing stands 8 units around the text.
    const int32_t width = FontTextWidth(FontIdByName(display, "Bold24"), GetParam().text);
    ASSERT_GT(width, 0);
    const auto x = [](int32_t units) { return units * 5 / 4; };
    const auto y = [](int32_t units) { return 32 + units * 5 / 4; };
    const int32_t left = x(18);
    const int32_t right = x(18 + 16 + width);
    const int32_t top = y(646);
    const int32_t bottom = y(682);
    // Two pixels off each edge, where the filter blends the edge.
    int32_t whiteInside = 0;
    int32_t drawnOutside = 0;
    for (int32_t row = top - 12; row < bottom + 12; ++row) {
        for (int32_t column = left - 12; column < right + 12; ++column) {
            const bool inside =
                column >= left + 2 && column < right - 2 && row >= top + 2 && row < bottom - 2;
            const bool outside =
                column < left - 2 || column >= right + 2 || row < top - 2 || row >= bottom + 2;
            const bool white = White(At(picture, column, row));
            whiteInside += inside && white;
            drawnOutside += outside && !white;
        }
    }
    EXPECT_EQ(whiteInside, 0) << "the white shows through the label's backing";
    EXPECT_EQ(drawnOutside, 0) << "the label or its backing runs past the backing's place";
}

INSTANTIATE_TEST_SUITE_P(Counts, HudLabel,
                         ::testing::Values(countCase{2, 100, "Scrambler 100%"},
                                           countCase{1, 3, "Hens left: 3"}));

} // namespace
