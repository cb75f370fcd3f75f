// The game's states: opening each screen's script once, the fatal state when
// one is missing, the sounds each change pauses, resumes, opens and closes,
// the events each screen's script is sent, and the order of each frame.
#include "tests/states/statesFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/levelWriter.h"
#include "tools/writers/bitmapBuilder.h"

#include <GL/gl.h>

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

int64_t countLines(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

std::string readFromDisk(const std::string& name) {
    return "File \"" + name + "\" read from disk.";
}

probeEvent enterEvent(const std::string& script) { return {script, "i:7", "s:APPSCRIPTENTER"}; }

} // namespace

TEST_F(StatesTest, MissingScriptLogsAndEndsInTheFatalState) {
    struct missingCase {
        gameState state;
        const char* message;
    };
    const std::vector<missingCase> cases = {
        {gameStateBriefing, "AppStateBriefingEnter - Unable to load script for briefing."},
        {gameStateCheat, "AppStateCheatEnter - Unable to load script for chatting."},
        {gameStateDefeated, "AppStateDefeatedEnter - Unable to load script for defeat."},
        {gameStateMenuMain, "AppStateMenuMainEnter - Unable to load script for main menu."},
        {gameStateOptions, "AppStateOptionsEnter - Unable to load script for options."},
        {gameStatePlaying, "AppStatePlayingEnter - Unable to load script for HUD."},
        {gameStateVictory, "AppStateVictoryEnter - Unable to load script for victory."},
    };
    for (const missingCase& c : cases) {
        SCOPED_TRACE(c.message);
        folders.writeFile(folders.root() + "results.log", "");
        StateSetCurrent(gameStateNone);
        StateSetCurrent(c.state);
        EXPECT_EQ(StateGetCurrent(), gameStateFatal);
        // After the script loader's own line.
        ASSERT_THAT(Errors(), Not(IsEmpty()));
        EXPECT_EQ(Errors().back(), c.message);
    }
    // A failed open is not tried again.
    EXPECT_EQ(game.scripts.mainMenu, 0);
}

// Without its script the pause screen still freezes the game and Pause
// releases it again.
TEST_F(StatesTest, MissingPauseScriptOnlyLogs) {
    WriteGame();
    std::remove((folders.programFolder() + "Bin/Menus/Scripts/Paused.vmc").c_str());
    StateSetCurrent(gameStatePlaying);
    StateSetCurrent(gameStatePaused);
    EXPECT_EQ(StateGetCurrent(), gameStatePaused);
    ASSERT_THAT(Errors(), Not(IsEmpty()));
    EXPECT_EQ(Errors().back(), "AppStatePausedEnter - Unable to load Pause script.");
    StateUpdate();
    EXPECT_EQ(StateGetCurrent(), gameStatePaused);
    Release("Game Controls", "Pause");
    StateUpdate();
    EXPECT_EQ(StateGetCurrent(), gameStatePlaying);
}

// Between the main menu and options the scripts stay open and the menu music
// plays on: each file is read once.
TEST_F(StatesTest, MenuAndOptionsReadTheirFilesOnce) {
    WriteGame();
    DataFileSetLogSource(true);
    for (gameState state :
         {gameStateMenuMain, gameStateOptions, gameStateMenuMain, gameStateOptions}) {
        StateSetCurrent(state);
        StateUpdate();
        EXPECT_EQ(Status(game.sounds.menuMusic), soundStatusPlaying);
    }
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(countLines(lines, readFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc")), 1);
    EXPECT_EQ(countLines(lines, readFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc")), 1);
    EXPECT_EQ(countLines(lines, readFromDisk("Bin\\Music\\menu.ogg")), 1);
    EXPECT_EQ(GamePlay.optionsPrevious, gameStateMenuMain);
}

class StatesLevelTest : public StatesTest {
  protected:
    // A level with music and an effect playing, in play.
    void Play(const levelWriter& level) {
        WriteGame();
        WriteSound("Bin/Music/tune.wav");
        WriteSound("Bin/Sounds/hum.wav");
        level.write(folders, 1);
        StateSetCurrent(gameStateBriefing);
        ASSERT_EQ(StateGetCurrent(), gameStateBriefing);
        effect = AudioOpen("Bin\\Sounds\\hum.wav", soundCategoryEffect, true, 5);
        AudioPlay(effect);
        StateSetCurrent(gameStatePlaying);
        ASSERT_EQ(StateGetCurrent(), gameStatePlaying);
    }
    levelWriter Level() const {
        return levelWriter().section("properties").pair("music", "tune.wav").entity(1, 3, 3);
    }

    int32_t effect = 0;
};

TEST_F(StatesLevelTest, OptionsAndPauseHoldTheLevelSounds) {
    Play(Level());
    ASSERT_EQ(Status(game.sounds.levelMusic), soundStatusPlaying);
    StateSetCurrent(gameStateOptions);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPaused);
    EXPECT_EQ(Status(effect), soundStatusPaused);
    EXPECT_EQ(Status(game.sounds.menuMusic), soundStatusPlaying);
    EXPECT_EQ(GamePlay.optionsPrevious, gameStatePlaying);
    StateSetCurrent(gameStatePlaying);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPlaying);
    EXPECT_EQ(Status(effect), soundStatusPlaying);
    EXPECT_EQ(game.sounds.menuMusic, 0);

    StateSetCurrent(gameStatePaused);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPaused);
    EXPECT_EQ(Status(effect), soundStatusPaused);
    Release("Game Controls", "Pause");
    StateUpdate();
    EXPECT_EQ(StateGetCurrent(), gameStatePlaying);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPlaying);
    EXPECT_EQ(Status(effect), soundStatusPlaying);
}

// A level without music decides from nothing: the paused sounds come back.
TEST_F(StatesLevelTest, PauseWithoutLevelMusicResumesTheSounds) {
    Play(levelWriter().entity(1, 3, 3));
    StateSetCurrent(gameStatePaused);
    EXPECT_EQ(Status(effect), soundStatusPaused);
    StateSetCurrent(gameStatePlaying);
    EXPECT_EQ(Status(effect), soundStatusPlaying);
}

TEST_F(StatesLevelTest, DefeatPausesTheLevelAndCries) {
    WriteSound("Bin/Sounds/defeated player.wav");
    Play(Level());
    StateSetCurrent(gameStateDefeated);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPaused);
    EXPECT_EQ(Status(effect), soundStatusPaused);
    EXPECT_EQ(Status(game.sounds.playerVoice), soundStatusPlaying);
    EXPECT_THAT(TakeEvents(), Contains(enterEvent("Bin\\Hud\\hud.vmc")));
}

// Each boss cries its defeat from where it stands; effects pause, the music
// goes on.
TEST_F(StatesLevelTest, BossVictoryPlaysFromEachBoss) {
    WriteSound("Bin/Sounds/defeated scrambler.wav");
    Play(Level().section("properties").pair("type", "boss").entity(6, 4, 6).entity(6, 9, 2));
    StateSetCurrent(gameStateVictory);
    EXPECT_EQ(Status(game.sounds.levelMusic), soundStatusPlaying);
    EXPECT_EQ(Status(effect), soundStatusPaused);
    std::vector<std::array<float, 3>> cries;
    for (int32_t i = 1; i <= TestWorld().level.entityCount; ++i) {
        const entity& e = TestEntity(i);
        if (e.type == entityKind::boss) {
            EXPECT_EQ(Status(e.sound), soundStatusPlaying);
        }
    }
    for (const auto& [name, source] : FakeOpenAL().sources) {
        if (source.state == AL_PLAYING && source.relative == AL_FALSE) {
            cries.push_back(source.position);
        }
    }
    const float sub = 32.0f / 63.0f;
    EXPECT_THAT(cries,
                ::testing::UnorderedElementsAre(std::array<float, 3>{3 + sub, 0.5f, 5 + sub},
                                                std::array<float, 3>{8 + sub, 0.5f, 1 + sub}));
}

// The main menu closes every effect, the camera click with them, and the
// level's music; the click's id must go too so a screenshot opens it again.
TEST_F(StatesLevelTest, MainMenuClosesTheLevelSounds) {
    Play(Level());
    WriteSound("Bin/Sounds/click.wav");
    game.sounds.cameraClick = AudioOpen("Bin\\Sounds\\click.wav", soundCategoryEffect, false, 1);
    const int32_t music = game.sounds.levelMusic;
    StateSetCurrent(gameStateMenuMain);
    EXPECT_FALSE(AudioIsOpen(effect));
    EXPECT_FALSE(AudioIsOpen(music));
    EXPECT_EQ(game.sounds.cameraClick, 0);
    EXPECT_EQ(game.sounds.levelMusic, 0);
    EXPECT_EQ(Status(game.sounds.menuMusic), soundStatusPlaying);
}

TEST_F(StatesTest, MissingLevelGoesBackToTheMainMenu) {
    WriteGame();
    GamePlay.levelNumber = 7;
    StateSetCurrent(gameStateBriefing);
    EXPECT_EQ(StateGetCurrent(), gameStateMenuMain);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(Status(game.sounds.menuMusic), soundStatusPlaying);
}

TEST_F(StatesTest, EachScreenHearsItsEvents) {
    WriteGame();
    StateSetCurrent(gameStateMenuMain);
    EXPECT_THAT(TakeEvents(), ElementsAre(enterEvent("Bin\\Menus\\Scripts\\mainmenu.vmc")));
    StateSetCurrent(gameStateBriefing);
    EXPECT_THAT(TakeEvents(), ElementsAre(probeEvent{"Bin\\Menus\\Scripts\\briefing.vmc", "i:16",
                                                     "s:APPWRITEBRIEFING"}));
    StateSetCurrent(gameStatePlaying);
    EXPECT_THAT(TakeEvents(), ElementsAre(enterEvent("Bin\\Hud\\hud.vmc")));
    StateSetCurrent(gameStateCheat);
    EXPECT_THAT(TakeEvents(), ElementsAre(enterEvent("Bin\\Menus\\Scripts\\cheat.vmc")));
    StateUpdate();
    EXPECT_THAT(TakeEvents(),
                Contains(probeEvent{"Bin\\Menus\\Scripts\\cheat.vmc", "i:15", "s:APPUPDATE"}));
    // A paused clock still draws the chat line but sends it nothing.
    StatePause();
    StateUpdate();
    EXPECT_THAT(TakeEvents(), IsEmpty());
    StateResume();
    StateSetCurrent(gameStateDefeated);
    EXPECT_THAT(TakeEvents(), ElementsAre(enterEvent("Bin\\Menus\\Scripts\\defeated.vmc")));
    StateSetCurrent(gameStateVictory);
    EXPECT_THAT(TakeEvents(), ElementsAre(enterEvent("Bin\\Menus\\Scripts\\victory.vmc")));
}

// The chat line's script sees the menu presses through its own update;
// the frame then drops them, or they would come back every frame.
TEST_F(StatesTest, ChatFrameDropsTheMenuPresses) {
    WriteGame();
    StateSetCurrent(gameStatePlaying);
    StateSetCurrent(gameStateCheat);
    const int32_t menu = InputControlSetGetMenu();
    InputControlSetValue(menu, 114, 1);
    InputControlSetValue(menu, 114, 0);
    StateUpdate();
    inputBuffer left;
    InputPeekActionEvents(menu, left, false);
    EXPECT_THAT(left, IsEmpty());
}

// A paused clock stops the frame after its drawing: the level still shows.
TEST_F(StatesTest, PausedBriefingStillDrawsTheLevel) {
    WriteGame();
    bmpFile wall;
    wall.image = {.width = 4, .height = 4, .bitCount = 32};
    wall.image.values.assign(16, 0xFFFF0000);
    const std::vector<uint8_t> bytes = BmpFileBuild(wall);
    folders.writeFile(folders.programFolder() + "Bin/Textures/red.bmp",
                      std::string(bytes.begin(), bytes.end()));
    levelWriter()
        .section("textures")
        .pair("1", "Bin\\Textures\\red.bmp")
        .grid("x walls", {"1"})
        .entity(1, 1, 1)
        .write(folders, 1);
    StateSetCurrent(gameStateBriefing);
    ASSERT_EQ(StateGetCurrent(), gameStateBriefing);
    TakeEvents();
    StatePause();
    StateUpdate();
    uint8_t rgb[3] = {};
    // After the swap the presented frame stays in the back buffer (llvmpipe).
    glReadBuffer(GL_BACK);
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}
