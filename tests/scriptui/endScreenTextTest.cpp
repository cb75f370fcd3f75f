// The shipped end screens word their message for the level just played,
// each time they come on screen: the defeat of Level 2 and of the Scrambler's
// practice speaks of the Scrambler, not of hens, and the practice's victory
// not of the barn.
#include <filesystem>
#include <string>

#include "tests/scriptui/scriptUiFixture.h"

namespace {

int32_t level = 0;

int32_t giveNothing(int32_t, int32_t) { return 1; }
int32_t giveLevel(int32_t scriptId, int32_t threadId) {
    return ScriptParamSetInt(scriptId, threadId, 1, level);
}

class EndScreenText : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive);
        for (const char* name : {"AppLevelSet", "AppMainMenu"}) {
            ASSERT_TRUE(ScriptAppRoutineRegister(name, giveNothing));
        }
        ASSERT_TRUE(ScriptAppRoutineRegister("AppLevelGet", giveLevel));
    }

    // The screen's message once it is told it is on screen after the level.
    static std::string MessageAfter(int32_t scriptId, int32_t levelPlayed) {
        level = levelPlayed;
        ScriptEventSend(scriptId, 7, "AppScriptEnter");
        for (const objEntry& object : Record(scriptId).objects) {
            if (object.name == "MESSAGE") {
                return object.label.text;
            }
        }
        return "no MESSAGE";
    }
};

struct textCase {
    int32_t level;
    std::string message;
};

const std::string hensWon = "The hens got the better of you this time.  Pick up cartons and keep "
                            "moving.";

TEST_F(EndScreenText, TheDefeatSpeaksOfWhatBeatThePlayer) {
    const int32_t screen = ScriptOpen("Bin\\Menus\\Scripts\\defeated.vmc");
    ASSERT_GT(screen, 0);
    // One script for the whole run: a level after another takes its own words.
    const textCase cases[] = {
        {1, hensWon},
        {2, "The Scrambler got the better of you this time.  Hold the barn's door and toss as it "
            "comes down at you."},
        {91, hensWon},
        {92, "The Scrambler got the better of you this time.  Keep tossing as it comes: five hits "
             "bring it down."},
        {1, hensWon},
    };
    for (const textCase& c : cases) {
        EXPECT_EQ(MessageAfter(screen, c.level), c.message) << "Level " << c.level;
    }
}

TEST_F(EndScreenText, TheVictoryFitsTheLevelWon) {
    const int32_t screen = ScriptOpen("Bin\\Menus\\Scripts\\victory.vmc");
    ASSERT_GT(screen, 0);
    const std::string hensDown = "Every hen is down.  The farm breathes again.";
    const textCase cases[] = {
        {1, hensDown},  {2, "The Scrambler is beaten and the barn is yours.  Well tossed!"},
        {91, hensDown}, {92, "The Scrambler is beaten and the practice is over.  Well tossed!"},
        {1, hensDown},
    };
    for (const textCase& c : cases) {
        EXPECT_EQ(MessageAfter(screen, c.level), c.message) << "Level " << c.level;
    }
}

} // namespace
