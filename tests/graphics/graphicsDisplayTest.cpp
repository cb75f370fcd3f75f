// Displays and their rendering contexts on Xvfb with llvmpipe: ids, the GL
// state a new context gets, context release and its failures, and the
// failure lines of context creation at each step.
#include "tests/graphics/graphicsFixture.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include "framework/zukFont.h"
#include "framework/zukGraphicsTables.h"
#include "framework/zukInput.h"
#include "framework/zukModel.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exercises the display calls partly on real GL, reading the state back, and partly on a fake that
// counts calls, notes their order and fails on demand. A test starts the units, adds a display
// and, where needed, creates its context; FakeGLInstall comes at the point from which the calls
// matter. Two kinds of number are in play: ids, which begin at 1 and are not handed out again, and
// positions in the display table, which begin at 0 and are what GraphicsDisplayFreeRC takes.
// ErrorLines then shows what was logged as an error.
TEST_F(GraphicsTest, TheFirstDisplayAfterStartHasIdOneAndIdsAreNotReused) {
    StartUnits();
    EXPECT_THAT(LogLines(), IsEmpty()) << "the start-up probe found GL working";
    int32_t first = AddDisplay();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(GraphicsDisplayExists(1));
    GraphicsDisplayClose(first);
    EXPECT_FALSE(GraphicsDisplayExists(1));
    EXPECT_EQ(GraphicsDisplayAdd(window, "Second", 0), 2);
    EXPECT_FALSE(GraphicsDisplayExists(0));
}

TEST_F(GraphicsTest, ANewContextIsCurrentWithTheInitialState) {
    StartUnits();
    int32_t display = AddDisplay();
    EXPECT_FALSE(GraphicsDisplayMakeCurrent(display)) << "no context yet";
    // Creation also makes the context current, so the plain GL queries below reach it without
    // another call.
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));

    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0, 0, 0, 1}));
    GLint source = 0;
    GLint destination = 0;
    GLint depthFunction = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(depthFunction, GL_LEQUAL);
    // glGetError reports an error raised earlier, so this covers the set-up of the context as well
    // as the queries above.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GraphicsTest, TheViewportFollowsTheStoredMode) {
    StartUnits();
    int32_t display = AddDisplay();
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    // The context exists already, so setting the mode has to change the viewport at once.
    GraphicsDisplaySetMode(display, {40, 30, 32, 0});
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL returns x, y, width and height in this order, so the size is in elements 2 and 3.
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);

    GraphicsDisplaySetMode(display, {0, 20, 32, 1});
    // The refused mode is dropped as a whole: its height of 20 is not taken over either.
    EXPECT_EQ(GraphicsTables().displays[0].mode.height, 30) << "width 0 is no mode";

    // Recreated contexts get the viewport of their mode again.
    GraphicsDisplaysFreeRC();
    // The mode is kept with the display and not with the context, so it survives the release.
    GraphicsDisplaysCreateRC();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GraphicsTest, CreatingAgainReleasesTheContextStillHeld) {
    StartUnits();
    int32_t display = AddDisplay();
    // Installed before the first creation, so the counts cover both: two created, and one removed
    // when the second replaced it.
    FakeGLInstall();
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    EXPECT_EQ(FakeGL().create, 2);
    EXPECT_EQ(FakeGL().remove, 1);
    GraphicsDisplayClose(display);
    // Closing removes the second context too, so none of the two is left over.
    EXPECT_EQ(FakeGL().remove, 2);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GraphicsTest, ClosingRemovesTheDisplaysTablesWhileItsContextLives) {
    StartUnits();
    int32_t id = AddDisplay();
    ASSERT_TRUE(GraphicsDisplayCreateRC(id));
    int32_t texture = ModelTextureNew(id);
    ModelTextureTileSizeSet(texture, 1, 1);
    // The first tile has index 0. It is added while real GL is in place, which gives the texture a
    // GL name to delete later.
    ASSERT_EQ(ModelTextureTileAdd(texture), 0);
    ASSERT_GT(FontNew(id), 0);
    // Installed only now, so that the sequence below holds the calls of the closing and none of
    // the set-up.
    FakeGLInstall();
    GraphicsDisplayClose(id);
    // The texture's GL name is deleted with its display made current.
    EXPECT_THAT(FakeGL().sequence, ElementsAre("current", "release", "delete"));
    // Closing also clears the display out of the font, model and input units; -1 means not found.
    // The pointer area is looked up by window, the other two by id.
    EXPECT_EQ(FontDisplayIndex(id), -1);
    EXPECT_EQ(ModelDisplayIndex(id), -1);
    EXPECT_EQ(InputPointerAreaIndexByWindow(window), -1);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GraphicsTest, ReleasingNothingCallsNothingAndABadPositionIsLogged) {
    StartUnits();
    AddDisplay();
    FakeGLInstall();
    // Position 0 holds the display just added, which has no context yet. That counts as success
    // and makes no GL call.
    EXPECT_TRUE(GraphicsDisplayFreeRC(0));
    EXPECT_EQ(FakeGL().release + FakeGL().remove, 0);
    // 1 is the id of the display but not a position in the table, whose only entry is at 0.
    EXPECT_FALSE(GraphicsDisplayFreeRC(1));
    EXPECT_FALSE(GraphicsDisplayFreeRC(-1));
    EXPECT_THAT(ErrorLines(), ElementsAre("GraphicsDisplayFreeRC - Invalid display Index \"1.",
                                          "GraphicsDisplayFreeRC - Invalid display Index \"-1."));
}

TEST_F(GraphicsTest, FailedReleasesAreLoggedAndStillForgetTheHandles) {
    StartUnits();
    int32_t display = AddDisplay();
    // Created with real GL, so that there are handles to release when the fake begins to refuse.
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    FakeGLInstall();
    FakeGL().failRelease = true;
    FakeGL().failDelete = true;
    GraphicsDisplaysFreeRC();
    // Both handles are cleared although both calls failed; a later creation then starts afresh
    // instead of trying to release them again.
    EXPECT_EQ(GraphicsTables().displays[0].renderingContext, 0u);
    EXPECT_EQ(GraphicsTables().displays[0].deviceContext, 0u);
    // A refused release does not stop the deletion from being tried, so each logs its own line.
    // The third comes from the call that goes through all displays.
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre("GraphicsDisplayFreeRC - Release of display \"Primary\" DC and RC failed: "
                    "release refused",
                    "GraphicsDisplayFreeRC - Release of display \"Primary\" Rendering Context "
                    "failed: delete refused",
                    "GraphicsDisplaysFreeRC - Rendering context release failed on display index "
                    "\"0\"."));

    // A device context whose window went away cannot be released.
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    FakeGL().failRelease = false;
    FakeGL().failDelete = false;
    // The window goes before the display on purpose: the device context can then no longer be
    // given back.
    PlatformWindowDestroy(window);
    GraphicsDisplayClose(display);
    EXPECT_FALSE(GraphicsDisplayExists(display));
    std::vector<std::string> lines = ErrorLines();
    // Three lines from the first part and two from the closing, so the new ones are at 3 and 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "GraphicsDisplayFreeRC - Release of display \"Primary\" Device Context "
                        "failed: Invalid window");
    EXPECT_EQ(lines[4],
              "GraphicsDisplayClose - Rendering context release failed on display index \"0\".");
}

TEST_F(GraphicsTest, EachFailedCreationStepIsLoggedAndKeepsWhatItStored) {
    struct creationCase {
        // A pointer to a member, so that each row of the table can name the one step that is to
        // fail.
        bool fakeGLCalls::*fail;
        std::string line;
        bool keepsDeviceContext;
        bool keepsRenderingContext;
    };
    const std::string display = " display \"Primary\": ";
    // The rows follow the order of creation: choose a format, set it, create the context, make it
    // current. A failure keeps the handles stored by then, except that without a format the device
    // context is not kept either.
    const creationCase cases[] = {
        {&fakeGLCalls::failChoose, "Can't find a suitable pixel format for" + display + "no format",
         false, false},
        {&fakeGLCalls::failSetFormat, "Can't set pixel format on" + display + "format refused",
         true, false},
        {&fakeGLCalls::failCreate,
         "Cant't create a GL rendering context for" + display + "no context", true, false},
        {&fakeGLCalls::failMakeCurrent,
         "Cant't activate the GL rendering context for" + display + "not current", true, true},
    };
    for (const creationCase& c : cases) {
        // Each case starts the units anew, so its display is at position 0 again and its log holds
        // a single line.
        StartUnits();
        int32_t id = AddDisplay();
        FakeGLInstall();
        FakeGL().*c.fail = true;
        EXPECT_FALSE(GraphicsDisplayCreateRC(id));
        EXPECT_THAT(ErrorLines(), ElementsAre("GraphicsDisplayCreateRC - " + c.line));
        const graphicsDisplay& stored = GraphicsTables().displays[0];
        EXPECT_EQ(stored.deviceContext != 0, c.keepsDeviceContext) << c.line;
        EXPECT_EQ(stored.renderingContext != 0, c.keepsRenderingContext) << c.line;
        // Switched off before the release, which would otherwise run with the failure still in
        // force.
        FakeGL().*c.fail = false;
        // A display left half built can be released without an error. Only the last case has a
        // rendering context, so only there is one removed.
        EXPECT_TRUE(GraphicsDisplayFreeRC(0)) << c.line;
        EXPECT_EQ(FakeGL().remove, c.keepsRenderingContext ? 1 : 0) << c.line;
        // The units stop first, while the window still exists, because a device context cannot be
        // released without its window.
        StopUnits();
        PlatformWindowDestroy(window);
    }
}

TEST_F(GraphicsTest, CreationNeedsADisplayAndAWindow) {
    StartUnits();
    EXPECT_FALSE(GraphicsDisplayCreateRC(7));
    // Adding a display without a window succeeds; the lack of one shows only when creation asks
    // for a device context.
    int32_t id = GraphicsDisplayAdd(nullptr, "Primary", 0);
    EXPECT_FALSE(GraphicsDisplayCreateRC(id));
    EXPECT_THAT(ErrorLines(),
                ElementsAre("GraphicsDisplayCreateRC - Can't get display 7.",
                            "GraphicsDisplayCreateRC - Can't create a GL device context for "
                            "display \"Primary\": Invalid window"));
}

TEST_F(GraphicsTest, ModesAndSizesComeFromTheMonitorsList) {
    StartUnits();
    int32_t id = AddDisplay();
    // Xvfb's one mode.
    GraphicsDisplaySetMode(id, {1024, 768, 32, 0});
    EXPECT_EQ(GraphicsDisplayGetModeIndex(id), 0);
    EXPECT_EQ(GraphicsDisplayGetWidth(id), 1024);
    EXPECT_EQ(GraphicsDisplayGetHeight(id), 768);

    // This size is not in the monitor's list, so the index is -1, and width and height come back
    // as 1 instead of the 1000 and 700 just stored.
    GraphicsDisplaySetMode(id, {1000, 700, 32, 0});
    EXPECT_EQ(GraphicsDisplayGetModeIndex(id), -1);
    EXPECT_EQ(GraphicsDisplayGetWidth(id), 1);
    EXPECT_EQ(GraphicsDisplayGetHeight(id), 1);

    graphicsMode mode;
    GraphicsDisplayGetMode(id, 0, mode);
    EXPECT_EQ(mode.width, 1024);
    // The same variable is used again: for an unknown display it is overwritten with width 0 and
    // number -1, so the 1024 from before does not remain.
    GraphicsDisplayGetMode(id + 1, 0, mode);
    EXPECT_EQ(mode.width, 0);
    EXPECT_EQ(mode.modeNumber, -1);
    EXPECT_EQ(GraphicsDisplayGetModeIndex(id + 1), -1);
    EXPECT_EQ(GraphicsDisplayGetWidth(id + 1), 1);
}

TEST_F(GraphicsTest, FullScreenPutsTheDisplaysWindowIntoItsMode) {
    StartUnits();
    int32_t id = AddDisplay();
    graphicsMode mode;
    GraphicsMonitorFindMode(0, 1024, 768, 32, mode);
    // The mode has to be stored before the switch, since full screen takes its size from the
    // display.
    GraphicsDisplaySetMode(id, mode);
    GraphicsSetFullscreen(true);
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    // SDL's desktop kind of full screen contains this bit too, so the check accepts both kinds,
    // and the one after switching back rules out both.
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    GraphicsSetFullscreen(false);
    EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GraphicsTest, ANewWindowTakesTheContextsOfTheDisplay) {
    StartUnits();
    int32_t id = AddDisplay();
    PlatformWindowHandle other = PlatformWindowCreate("other", 0, 0, 32, 32, 0);
    // The window is changed before any context exists; the creation that follows must use it
    // instead of the one the display was added with.
    GraphicsDisplaySetWindow(id, other);
    ASSERT_TRUE(GraphicsDisplayCreateRC(id));
    // On this platform layer the device context is the window handle as a number, which shows
    // directly which window was used.
    EXPECT_EQ(GraphicsTables().displays[0].deviceContext, reinterpret_cast<uintptr_t>(other));
}

} // namespace
