// The script-callable routines through assembled scripts: their names and
// order, the parameters they read and the results they write.
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "tests/game/gameFixture.h"
#include "tests/support/gameWorld.h"

#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"

#include <string>
#include <vector>

namespace {

class RoutinesTest : public GameTest {
  protected:
    // The states must exist before a routine can ask for one, and the loop relies on their numbers
    // running without a gap from briefing to victory. The game's globals outlive a test, so they
    // are put back last. Of the entities only the count is cleared, which means a test fills in
    // the slots it reads.
    void SetUp() override {
        GameTest::SetUp();
        for (int32_t state = gameStateBriefing; state <= gameStateVictory; ++state) {
            StateNew(state);
        }
        GameControlsInit();
        GameRoutinesRegister();
        game = gameFields{};
        GamePlay = gamePlay{};
        TestWorld().player = gamePlayer{};
        TestWorld().level.entityCount = 0;
    }
};

// Listed in the order of registration, which the test below checks by index.
const char* const routineNames[] = {
    "AppCheatGetText",
    "AppColorInterpolate",
    "AppDefeated",
    "AppDoneBriefing",
    "AppGetBossHealth",
    "AppGetBriefingLine",
    "AppGetEggs",
    "AppGetEnemyCount",
    "AppGetFullscreen",
    "AppGetHealth",
    "AppGetInfo",
    "AppGetJaggyGraphics",
    "AppInLevel",
    "AppLevelGet",
    "AppLevelSet",
    "AppLevelTypeGet",
    "AppMainMenu",
    "AppOptions",
    "AppPlayGame",
    "AppQuickConfigureGameController",
    "AppQuickConfigureMouseKeyboard",
    "AppQuitGame",
    "AppReturnToGame",
    "AppSetFullscreen",
    "AppSetJaggyGraphics",
    "AppSetResolution",
    "AppStringTruncate",
    "AppTurnSensitivityGet",
    "AppTurnSensitivitySet",
    "AppUpdateScreenshotControl",
    "AppVictory",
};

TEST_F(RoutinesTest, AllThirtyOneAreRegisteredInOrderAndFoundInAnyCase) {
    int32_t previous = -1;
    for (const char* name : routineNames) {
        const int32_t index = ScriptAppRoutineFind(UtilUpperCase(name));
        // Starting from -1 and rising strictly, this one comparison proves that a name is found,
        // that no two names share an index and that the order holds.
        EXPECT_GT(index, previous) << name;
        previous = index;
    }
    GamePlay.levelNumber = 12;
    // CallRoutine hands back the parameters as they stand after the call, each with a letter for
    // its type. The 0 passed in has been overwritten by the level, hence "i:12".
    EXPECT_EQ((std::vector<std::string>{"i:12"}), CallRoutine("applevelget", {"0"}));
}

// Parameters 0 to 2 are the first colour, 3 to 5 the second, then come the low end, the high end
// and the value between them; 9 takes the result as red, green, blue from the high byte down. In
// the first case 50 of 100 is half: red 255 - 127 = 128, blue 0 + 127, so 0x80007F or 8388735. The
// step's fraction is dropped. With equal ends, a value of 5 gives the second colour and 4 the
// first.
TEST_F(RoutinesTest, ColoursBlendFromTheLowEightBitsOfEachInput) {
    struct colourCase {
        std::vector<std::string> params;
        std::string expected;
    } cases[] = {
        {{"255", "0", "0", "0", "0", "255", "0", "100", "50", "0"}, "i:8388735"},
        {{"0", "0", "0", "255", "128", "0", "0", "200", "50", "0"}, "i:4136960"},
        {{"1", "2", "3", "4", "5", "6", "5", "5", "5", "0"}, "i:263430"},
        {{"1", "2", "3", "4", "5", "6", "5", "5", "4", "0"}, "i:66051"},
        {{"257", "-1", "0", "257", "-1", "0", "0", "1", "0", "0"}, "i:130816"},
    };
    for (const colourCase& c : cases) {
        EXPECT_EQ(c.expected, CallRoutine("AppColorInterpolate", c.params).at(9)) << c.params[6];
    }
    // The distance between these ends does not fit in 32 bits. Only the upper limit of the result
    // is checked, after substr has dropped the "i:" prefix.
    const std::string extreme =
        CallRoutine("AppColorInterpolate",
                    {"2147483647", "-2147483648", "0", "0", "2147483647", "-2147483648",
                     "-2147483648", "2147483647", "2147483647", "0"})
            .at(9);
    EXPECT_LE(std::stoll(extreme.substr(2)), 0xFFFFFF);
}

TEST_F(RoutinesTest, ScreenRoutinesAskForTheirStates) {
    const std::pair<const char*, int32_t> cases[] = {
        {"AppDefeated", gameStateDefeated}, {"AppDoneBriefing", gameStatePlaying},
        {"AppMainMenu", gameStateMenuMain}, {"AppOptions", gameStateOptions},
        {"AppQuitGame", gameStateQuit},     {"AppReturnToGame", gameStatePlaying},
        {"AppVictory", gameStateVictory},
    };
    for (const auto& [name, state] : cases) {
        // None of the routines listed asks for the paused state, so one that did nothing would be
        // caught.
        StateSetCurrent(gameStatePaused);
        CallRoutine(name, {});
        EXPECT_EQ(state, StateGetCurrent()) << name;
    }
    CallRoutine("AppLevelSet", {"7"});
    EXPECT_EQ(gameStateBriefing, StateGetCurrent());
    EXPECT_EQ(7, GamePlay.levelNumber);
}

// The three calls run on one game, so the last also shows that the cheats and level 91 left by the
// second are undone. A 2 gives a throw delay of 800, while 4 and 7 both give 1200; 4 is the one
// that turns the cheats on.
TEST_F(RoutinesTest, PlayGameSetsTheDifficultyLevelAndTestCheats) {
    CallRoutine("AppPlayGame", {"2"});
    EXPECT_EQ(1, GamePlay.levelNumber);
    EXPECT_EQ(800, GamePlay.throwDelay);
    EXPECT_EQ(8, GamePlay.eggDamage);
    EXPECT_FALSE(game.cheats.noAttack || game.cheats.mapReveal || game.cheats.endlessEggs);
    EXPECT_EQ(gameStateBriefing, StateGetCurrent());

    CallRoutine("AppPlayGame", {"4"});
    EXPECT_EQ(91, GamePlay.levelNumber);
    EXPECT_EQ(1, GamePlay.difficulty);
    EXPECT_EQ(1200, GamePlay.throwDelay);
    EXPECT_EQ(0.5f, GamePlay.scramblerStepCost);
    EXPECT_TRUE(game.cheats.noAttack && game.cheats.mapReveal && game.cheats.endlessEggs);

    CallRoutine("AppPlayGame", {"7"});
    EXPECT_EQ(1, GamePlay.levelNumber);
    EXPECT_EQ(1200, GamePlay.throwDelay);
    EXPECT_FALSE(game.cheats.noAttack || game.cheats.mapReveal || game.cheats.endlessEggs);
}

TEST_F(RoutinesTest, GettersReadTheGameUnderWay) {
    // Entities are counted from 1, so a count of 3 covers slots 1 to 3. The later boss decides the
    // health: with 30 in slot 1 and 0 in slot 3 the answer is 0, then 12, and not the first boss's
    // 30 or the sum of 42. The 5 passed in differs from both answers, so an untouched parameter
    // would show.
    TestWorld().level.entityCount = 3;
    TestWorld().level.entities[1] = entity{.type = entityKind::boss, .health = 30};
    TestWorld().level.entities[2] = entity{.type = entityKind::smallEnemy, .health = 4};
    TestWorld().level.entities[3] = entity{.type = entityKind::boss, .health = 0};
    EXPECT_EQ("i:0", CallRoutine("AppGetBossHealth", {"5"}).at(0));
    TestWorld().level.entities[3].health = 12;
    EXPECT_EQ("i:12", CallRoutine("AppGetBossHealth", {"5"}).at(0));
    EXPECT_EQ("i:3", CallRoutine("AppGetEnemyCount", {"0"}).at(0));
    TestWorld().level.briefing[1] = "first";
    TestWorld().level.briefing[3] = "third";
    // Briefing lines count from 1 too. Numbers with no text, 0 and 4 here, give a single space and
    // not an empty string. The text comes back in the second parameter.
    for (const auto& [n, text] : std::vector<std::pair<std::string, std::string>>{
             {"0", "s: "}, {"1", "s:first"}, {"3", "s:third"}, {"4", "s: "}}) {
        EXPECT_EQ(text, CallRoutine("AppGetBriefingLine", {n, "0"}).at(1)) << n;
    }
    GamePlay.optionsPrevious = gameStateMenuMain;
    // The answer follows the state the options were opened from. Each call passes in the opposite
    // of what it expects, so the routine must really write it.
    EXPECT_EQ("b:false", CallRoutine("AppInLevel", {"true"}).at(0));
    GamePlay.optionsPrevious = gameStatePaused;
    EXPECT_EQ("b:true", CallRoutine("AppInLevel", {"false"}).at(0));
}

TEST_F(RoutinesTest, InfoReadoutShowsFrameRateAndPositionOnlyWhenOn) {
    TestWorld().player.viewAngle = 1.8;
    TestWorld().player.x = 2.5;
    TestWorld().player.z = 3.25;
    EXPECT_EQ("s: ", CallRoutine("AppGetInfo", {"0"}).at(0));
    game.cheats.infoReadout = true;
    EXPECT_EQ("s:FPS=0  Rot=1.8  X=2.5  Z=3.25", CallRoutine("AppGetInfo", {"0"}).at(0));
    // A small enough coordinate switches to an exponent with a capital E and two digits.
    TestWorld().player.x = 0.00001;
    EXPECT_EQ("s:FPS=0  Rot=1.8  X=1E-05  Z=3.25", CallRoutine("AppGetInfo", {"0"}).at(0));
}

TEST_F(RoutinesTest, TurnSensitivityKeepsTheLowEightBitsWithinHundred) {
    const int32_t set = InputControlSetFind("Game Controls");
    const int32_t turnRight = InputControlSetFindAction(set, "Turn Right");
    // The low eight bits are taken first and the limit of 100 applied after. 150 fits in eight
    // bits and is cut to 100; 300 becomes 300 - 256 = 44. Limiting first would have turned 300
    // into 100. The setting is read back from the first control of Turn Right as well, since that
    // is where it takes effect.
    CallRoutine("AppTurnSensitivitySet", {"150"});
    EXPECT_EQ("i:100", CallRoutine("AppTurnSensitivityGet", {"0"}).at(0));
    EXPECT_EQ(100, InputActionGetControlPercent(turnRight, 0));
    CallRoutine("AppTurnSensitivitySet", {"300"});
    EXPECT_EQ("i:44", CallRoutine("AppTurnSensitivityGet", {"0"}).at(0));
    EXPECT_EQ(44, InputActionGetControlPercent(turnRight, 0));
}

// With no font the text measures as zero wide, so "abc" fits a width of 0 and comes back whole. At
// -1 nothing fits, and the dots are returned although they do not fit either. The string
// parameters carry their own quotes, as in a script.
TEST_F(RoutinesTest, TruncatingMeasuresWithNoFont) {
    EXPECT_EQ("s:abc", CallRoutine("AppStringTruncate", {"\"abc\"", "0", "\"\""}).at(2));
    EXPECT_EQ("s:...", CallRoutine("AppStringTruncate", {"\"abc\"", "-1", "\"\""}).at(2));
    EXPECT_EQ("s:", CallRoutine("AppStringTruncate", {"\"\"", "0", "\"\""}).at(2));
    EXPECT_EQ("s:...", CallRoutine("AppStringTruncate", {"\"\"", "-1", "\"\""}).at(2));
}

} // namespace
