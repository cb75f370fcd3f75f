// Screenshots of an 800 x 600 frame of known colours: the picture read back
// by netpbm and ImageMagick, the folder it goes to, the numbers it skips and
// the entries it never touches, and the click and flash after every press.
#include "tests/game/gameFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukImage.h"
#include "framework/zukImageFormats.h"
#include "framework/zukUtilities.h"
#include "game/UntGameStates.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameWorld.h"
#include "tests/support/imageTools.h"
#include "tests/support/levelWriter.h"
#include "tools/writers/wavBuilder.h"

#include <GL/gl.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int32_t width = 800;
constexpr int32_t height = 600;
constexpr int32_t flashScript = 9;
// A 14-byte file header and a 40-byte picture header, then three bytes a pixel: 54 + 1440000 =
// 1440054. A row of 2400 bytes is already a multiple of four and needs no padding. Starting from
// uintmax_t gives the type that file sizes are compared in.
constexpr uintmax_t bmpSize = 54 + uintmax_t{width} * height * 3;

using sentEvents = std::vector<std::pair<int32_t, int32_t>>;
// Kept outside the fixture because the sink is a plain function and cannot carry a pointer to the
// test.
sentEvents events;

void catchEvent(int32_t scriptId, int32_t code) { events.emplace_back(scriptId, code); }

// Top half red, bottom half green on the left and blue on the right, row 0
// at the top.
std::vector<uint32_t> knownFrame() {
    // Pixels are 0xRRGGBB. This is the expected picture, while paintKnownFrame draws the same one
    // through OpenGL; the two must change together.
    std::vector<uint32_t> pixels(size_t{width} * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            pixels[size_t(y) * width + size_t(x)] =
                y < height / 2 ? 0xFF0000u : (x < width / 2 ? 0x00FF00u : 0x0000FFu);
        }
    }
    return pixels;
}

void paintKnownFrame() {
    // A clear obeys the scissor box, so the test is switched off first or the red might not reach
    // the whole frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so a box starting at y = 0 covers the lower half, which
    // knownFrame holds in rows 300 to 599.
    glScissor(0, 0, width / 2, height / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width / 2, 0, width / 2, height / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

class Screenshots : public WindowedGameTest {
  protected:
    // The order matters: painting needs the display's OpenGL context, and the sound file goes into
    // a folder the base SetUp has prepared. The event list is emptied before the sink is set, so a
    // test sees its own events alone.
    void SetUp() override {
        GameTest::SetUp();
        OpenDisplay(width, height);
        paintKnownFrame();
        game.scripts.screenshot = flashScript;
        events.clear();
        GameEventSetSink(catchEvent);
        folders.writeFile("Bin/Sounds/camera.wav", WavMono(22050, WavRamp(2000)));
    }

    void TearDown() override {
        // The sink goes first, so nothing sent while the game is torn down reaches the list.
        GameEventSetSink(nullptr);
        WindowedGameTest::TearDown();
    }

    std::string Pictures() const { return folders.home() + "Pictures/"; }
    std::string Shots() const { return Pictures() + "Zorph V/"; }

    // The picture as a non-our reader sees it: the tool's command with the
    // BMP and a PPM path after it.
    static std::vector<uint32_t> ReadWith(const std::vector<std::string>& tool,
                                          const std::string& bmp, int32_t& w, int32_t& h) {
        // The tool's words are copied before the two paths are added, since the caller's list is
        // shared and must stay as it is.
        std::vector<std::string> arguments = tool;
        arguments.push_back(bmp);
        arguments.push_back(bmp + ".ppm");
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(ToolRun(arguments)) << tool[0];
        EXPECT_TRUE(PpmRead(bmp + ".ppm", w, h, pixels)) << tool[0];
        // The PPM lies beside the screenshot and the next reader uses the same name. Left behind,
        // it could pass for that reader's output if the reader wrote nothing.
        fs::remove(bmp + ".ppm");
        return pixels;
    }

    int32_t ClickPlays() const { return int32_t(FakeOpenALCalls("alSourcePlay").size()); }
};

TEST_F(Screenshots, TheFirstPictureIsTheUprightFrameThenTheNextNumber) {
    folders.setPicturesEntry("$HOME/Pictures");
    GameScreenshot();
    const std::string first = Shots() + "screenshot1.bmp";
    ASSERT_EQ(folders.fileSize(first), bmpSize);
    // With sh -c the first word after the command is $0 and the second $1, so the BMP and PPM
    // paths that ReadWith appends land in the right places.
    const std::vector<std::vector<std::string>> readers = {
        {"sh", "-c", "bmptopnm \"$0\" > \"$1\""},
        {"sh", "-c", "/usr/bin/convert \"$0\" \"ppm:$1\""},
    };
    for (const std::vector<std::string>& reader : readers) {
        int32_t w = 0;
        int32_t h = 0;
        const std::vector<uint32_t> pixels = ReadWith(reader, first, w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // Compared as one truth value, because a mismatch would otherwise print two lists of
        // 480000 pixels.
        EXPECT_TRUE(pixels == knownFrame()) << reader[2];
    }
    GameScreenshot();
    EXPECT_EQ(folders.fileSize(Shots() + "screenshot2.bmp"), bmpSize);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The viewport's corner of the known frame as the image unit holds a
// picture: row 0 at the top.
imageData* viewportPicture(int32_t w, int32_t h) {
    // The caller owns the returned list and frees it with ImageListFree.
    const std::vector<uint32_t> frame = knownFrame();
    imageData* head = nullptr;
    imageData& picture = *ImageFrameAdd(head);
    picture.width = w;
    picture.height = h;
    picture.bitsPerPixel = 24;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The viewport sits in the frame's lower left corner, so its top row is frame row
            // height - h. A height of 3 takes rows 597 to 599, which are green and blue with no
            // red.
            picture.pixels.push_back(frame[size_t(height - h + y) * width + size_t(x)]);
        }
    }
    return head;
}

// Byte for byte what the BMP writer makes of the same picture, padded rows
// (widths 797 and 798) and an empty viewport included.
TEST_F(Screenshots, ThePictureIsTheBmpWritersFileOfTheViewport) {
    folders.setPicturesEntry("$HOME/Pictures");
    // BMP rows are filled up to a multiple of four bytes: 797 pixels take 2391 bytes and one of
    // padding, 798 take 2394 and two.
    const std::vector<std::pair<int32_t, int32_t>> viewports = {
        {800, 600}, {797, 599}, {798, 3}, {0, 0}};
    int32_t n = 0;
    for (const auto& [w, h] : viewports) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // Changing the viewport does not repaint anything; the known frame stays and the
        // screenshot takes a smaller part of it.
        glViewport(0, 0, w, h);
        GameScreenshot();
        imageData* expected = viewportPicture(w, h);
        const std::string reference = folders.root() + "reference.bmp";
        ImageSaveBMP(reference, expected);
        ImageListFree(expected);
        const std::string shot = Shots() + "screenshot" + std::to_string(++n) + ".bmp";
        // A wrong size ends the test here, before the contents are compared.
        ASSERT_EQ(folders.fileSize(shot), folders.fileSize(reference));
        EXPECT_TRUE(folders.readFile(shot) == folders.readFile(reference));
    }
}

TEST_F(Screenshots, TheFirstFreeNumberFillsAGap) {
    folders.setPicturesEntry("$HOME/Pictures");
    folders.writeFile(Shots() + "screenshot1.bmp", "one");
    folders.writeFile(Shots() + "screenshot3.bmp", "three");
    GameScreenshot();
    EXPECT_EQ(folders.fileSize(Shots() + "screenshot2.bmp"), bmpSize);
    // With 2 now taken as well, the search has to pass 3 and stop at 4.
    GameScreenshot();
    EXPECT_EQ(folders.fileSize(Shots() + "screenshot4.bmp"), bmpSize);
    EXPECT_EQ(folders.readFile(Shots() + "screenshot1.bmp"), "one");
    EXPECT_EQ(folders.readFile(Shots() + "screenshot3.bmp"), "three");
}

// Whatever holds a number keeps it: a file, a folder, a link, a dangling
// link and a name in other case are neither truncated nor written through.
TEST_F(Screenshots, EveryKindOfEntryKeepsItsNumberUntouched) {
    folders.setPicturesEntry("$HOME/Pictures");
    folders.writeFile(Shots() + "screenshot1.bmp", "file");
    fs::create_directories(Shots() + "screenshot2.bmp");
    folders.writeFile(folders.root() + "linked.bmp", "linked");
    fs::create_symlink(folders.root() + "linked.bmp", Shots() + "screenshot3.bmp");
    // A check that follows links would report this name as free. Writing to it would then create
    // nowhere.bmp, which is looked for below.
    fs::create_symlink(folders.root() + "nowhere.bmp", Shots() + "screenshot4.bmp");
    // On a file system that tells case apart this is a different name from screenshot5.bmp, so it
    // blocks the number only if names are compared without regard to case.
    folders.writeFile(Shots() + "SCREENSHOT5.BMP", "upper");
    GameScreenshot();
    EXPECT_EQ(folders.fileSize(Shots() + "screenshot6.bmp"), bmpSize);
    EXPECT_EQ(folders.readFile(Shots() + "screenshot1.bmp"), "file");
    EXPECT_TRUE(fs::is_empty(Shots() + "screenshot2.bmp"));
    EXPECT_EQ(folders.readFile(folders.root() + "linked.bmp"), "linked");
    EXPECT_FALSE(fs::exists(folders.root() + "nowhere.bmp"));
    EXPECT_EQ(folders.readFile(Shots() + "SCREENSHOT5.BMP"), "upper");
}

TEST_F(Screenshots, AFileWhereTheFolderBelongsLogsAndStillClicksAndFlashes) {
    folders.setPicturesEntry("$HOME/Pictures");
    folders.writeFile(Pictures() + "Zorph V", "not a folder");
    std::string pictures;
    // The message quotes the folder as the game spells it, so the expected text asks the same
    // function instead of building the path from the home folder.
    UtilGetPicturesFolder(pictures);
    GameScreenshot();
    EXPECT_THAT(ErrorLines(),
                ElementsAre("mainForm.MainDisplayScreenshot - Unable to create directory \"" +
                            pictures + "Zorph V\" for screenshots."));
    EXPECT_EQ(folders.readFile(Pictures() + "Zorph V"), "not a folder");
    // The failure costs the picture alone: the click is playing and one flash event has been sent.
    EXPECT_EQ(AudioGetStatus(game.sounds.cameraClick), soundStatusPlaying);
    EXPECT_THAT(events, ElementsAre(std::pair{flashScript, int32_t{gameEventFlash}}));
}

TEST_F(Screenshots, WithoutAPicturesFolderTheUserDataFolderHoldsThem) {
    for (const char* entry : {"", "$HOME"}) {
        SCOPED_TRACE(entry);
        // The first pass leaves the entry unset. The second points it at the home folder itself,
        // which has to count as having no pictures folder.
        if (*entry != '\0') {
            folders.setPicturesEntry(entry);
        }
        // Both passes expect number 1, so what the first one saved has to go.
        fs::remove_all(folders.userDataFolder() + "Zorph V");
        GameScreenshot();
        EXPECT_EQ(folders.fileSize(folders.userDataFolder() + "Zorph V/screenshot1.bmp"), bmpSize);
        EXPECT_FALSE(fs::exists(folders.home() + "Zorph V"));
    }
}

// The click restarts on every press, and comes back after every effect has
// been closed, by a level load or otherwise.
TEST_F(Screenshots, EveryPressClicksAndFlashes) {
    folders.setPicturesEntry("$HOME/Pictures");
    for (int32_t n = 0; n < 3; ++n) {
        GameScreenshot();
    }
    EXPECT_TRUE(fs::exists(Shots() + "screenshot3.bmp"));
    EXPECT_EQ(ClickPlays(), 3);
    EXPECT_EQ(AudioGetStatus(game.sounds.cameraClick), soundStatusPlaying);
    // The constructor with a count gives three equal pairs, one flash for each press.
    EXPECT_EQ(events, sentEvents(3, {flashScript, gameEventFlash}));

    levelWriter().entity(1, 3, 3).write(folders, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    GameScreenshot();
    EXPECT_EQ(AudioGetStatus(game.sounds.cameraClick), soundStatusPlaying);

    // The old number is kept to show that the sound was opened anew after the close and not
    // replayed through a dead one.
    const int32_t before = game.sounds.cameraClick;
    AudioCloseSounds();
    GameScreenshot();
    EXPECT_NE(game.sounds.cameraClick, before);
    EXPECT_EQ(AudioGetStatus(game.sounds.cameraClick), soundStatusPlaying);
    // Three presses at the start, one after the level load and one after the close make five.
    EXPECT_EQ(ClickPlays(), 5);
}

} // namespace
