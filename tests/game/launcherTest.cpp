// The launcher window: placement, buttons lit under the pointer, clicks as
// a press and a release on one lit button, the manual and uninstaller
// buttons, and the picture shown.
#include "tests/game/gameFixture.h"

#include "game/UntMainArt.h"

#include <gtest/gtest.h>

namespace {

using kind = PlatformMouseKind;

// A point inside the image.
mainPoint centreOf(const mainImage& image) {
    // Both divisions round down, so for an image at least one pixel wide and high the point still
    // falls on one of its own pixels.
    return {image.left + image.width / 2, image.top + image.height / 2};
}

// A move passes zeros where a press passes 1 and PlatformMouseLeft; a release passes 1 and 0. The
// event kind and these two trailing values set the three helpers apart, and a click has to be
// built from them in that order.
void move(const mainPoint& p) { mainForm->MainFormMouse(kind::move, p.x, p.y, 0, 0); }

void press(const mainPoint& p) {
    mainForm->MainFormMouse(kind::down, p.x, p.y, 1, PlatformMouseLeft);
}

void release(const mainPoint& p) { mainForm->MainFormMouse(kind::up, p.x, p.y, 1, 0); }

class Launcher : public GameTest {};

TEST_F(Launcher, StandsCentredOnThePrimaryMonitorWithItsButtonsInPlace) {
    EXPECT_EQ(mainForm->Left(), 382);
    EXPECT_EQ(mainForm->Top(), 230);
    EXPECT_EQ(mainForm->gameFolder, folders.programFolder());
    EXPECT_TRUE(mainForm->imgPlay.visible);
    EXPECT_FALSE(mainForm->imgInstall.visible);
    // In these tests a tag of 1 goes with an unlit button, 2 with a lit one and 0 with one whose
    // file is missing.
    EXPECT_EQ(mainForm->imgPlay.tag, 1);
    EXPECT_EQ(mainForm->imgExit.tag, 1);
    // Neither the manual nor the uninstaller lies beside the program.
    EXPECT_EQ(mainForm->imgManual.tag, 0);
    EXPECT_EQ(mainForm->imgUninstall.tag, 0);
}

TEST_F(Launcher, AButtonLightsUnderThePointerAndGoesBackWhenLeft) {
    mainPoint inside = centreOf(mainForm->imgPlay);
    // Row 5 of the same column lies above the button, so only the vertical distance decides
    // whether it lights.
    move({inside.x, 5});
    EXPECT_EQ(mainForm->imgPlay.tag, 1);
    EXPECT_FALSE(mainForm->imgPlay.enabled);
    move(inside);
    EXPECT_EQ(mainForm->imgPlay.tag, 2);
    EXPECT_TRUE(mainForm->imgPlay.enabled);
    move({inside.x, 5});
    EXPECT_EQ(mainForm->imgPlay.tag, 1);
    EXPECT_FALSE(mainForm->imgPlay.enabled);
}

// Each pass disables every button before setting its picture again: a lit
// button whose picture stays must take clicks all the same.
TEST_F(Launcher, ALitButtonStaysClickableWhenItsPictureStays) {
    mainPoint exit = centreOf(mainForm->imgExit);
    // Calling the update directly, twice at one point, makes the second pass start with the tag
    // already at 2, which a single mouse move would not do.
    mainForm->MainInterfaceUpdateButtons(exit.x, exit.y);
    mainForm->MainInterfaceUpdateButtons(exit.x, exit.y);
    EXPECT_EQ(mainForm->imgExit.tag, 2);
    EXPECT_TRUE(mainForm->imgExit.enabled);
    press(exit);
    release(exit);
    EXPECT_TRUE(mainForm->Closed());
}

TEST_F(Launcher, AClickIsAPressAndAReleaseOnOneLitButton) {
    const mainPoint exit = centreOf(mainForm->imgExit);
    const mainPoint background = {exit.x, 5};
    struct clickCase {
        const char* what;
        std::vector<mainPoint> moves;
        mainPoint down;
        mainPoint up;
        bool closes;
    };
    const clickCase cases[] = {
        {"press and release on the lit button", {exit}, exit, exit, true},
        {"released off the button", {exit}, exit, background, false},
        {"pressed on the background, released on the button",
         {background},
         background,
         exit,
         false},
        {"never lit: no move brought the pointer in", {}, exit, exit, false},
    };
    for (const clickCase& c : cases) {
        // The first case closes the form, and that would carry over into the next ones, so every
        // case gets a new launcher. The pair runs inside the fixture's own SetUp and TearDown,
        // which stay balanced. The points were copied by value and outlive the form they came
        // from.
        TearDown();
        SetUp();
        for (const mainPoint& p : c.moves) {
            move(p);
        }
        press(c.down);
        // The pointer travels to the release point before the button goes up. In the second case
        // this unlights the button; in the last one it lights the button between press and
        // release, and the click must still not count because the press landed while it was unlit.
        move(c.up);
        release(c.up);
        EXPECT_EQ(mainForm->Closed(), c.closes) << c.what;
    }
}

TEST_F(Launcher, TheManualAndUninstallButtonsNeedTheirFiles) {
    folders.writeFile("manual/index.html", "<html></html>");
    folders.writeFile("unins000.exe", "");
    // The files were written after the launcher was set up, so another pass is needed to find
    // them. The point (0, 0) is off both buttons, which is why the tags become 1 and not 2.
    mainForm->MainInterfaceUpdateButtons(0, 0);
    EXPECT_EQ(mainForm->imgManual.tag, 1);
    EXPECT_EQ(mainForm->imgUninstall.tag, 1);
    mainPoint manual = centreOf(mainForm->imgManual);
    move(manual);
    EXPECT_EQ(mainForm->imgManual.tag, 2);
    EXPECT_TRUE(mainForm->imgManual.enabled);
}

TEST_F(Launcher, AButtonWithoutItsFileNeverLights) {
    mainPoint manual = centreOf(mainForm->imgManual);
    move(manual);
    EXPECT_EQ(mainForm->imgManual.tag, 0);
    EXPECT_FALSE(mainForm->imgManual.enabled);
    // A full click on the spot must pass without closing the launcher, even though the pointer was
    // moved there first.
    press(manual);
    release(manual);
    EXPECT_FALSE(mainForm->Closed());
}

TEST_F(Launcher, ThePictureShowsEachButtonsCurrentPicture) {
    const mainImage& exit = mainForm->imgExit;
    // Turns a pixel counted from the button's own top left corner into an index in the whole
    // picture, which is stored row by row at the client width.
    auto shownAt = [&](int32_t column, int32_t row) {
        return mainForm->MainFormPicture()[size_t((exit.top + row) * TmainForm::clientWidth +
                                                  exit.left + column)];
    };
    const int32_t column = 5;
    const int32_t row = exit.height / 2;
    // The same pixel inside the button's own art, whose rows are as long as the button is wide.
    const size_t offset = size_t(row * exit.width + column);
    EXPECT_EQ(shownAt(column, row), launcherArtExit[1][offset]);
    move(centreOf(exit));
    EXPECT_EQ(shownAt(column, row), launcherArtExit[2][offset]);
    // Guards the two checks above: if both pictures had one colour at this pixel, they would pass
    // whichever picture was drawn.
    EXPECT_NE(launcherArtExit[1][offset], launcherArtExit[2][offset]);
    // The background is drawn from its eighth column on.
    EXPECT_EQ(mainForm->MainFormPicture()[5], launcherArtBackground[8 + 5]);
}

TEST_F(Launcher, TheOutlineKeepsTheButtonsAndCutsTheCorners) {
    const mainRegion& region = mainForm->windowRegion;
    // The size is asserted first because the lookup below takes its row length from the region and
    // the loops index it with window coordinates.
    ASSERT_EQ(region.width, TmainForm::clientWidth);
    ASSERT_EQ(region.height, TmainForm::clientHeight);
    auto inside = [&](int32_t x, int32_t y) {
        return region.bits[size_t(y * region.width + x)] != 0;
    };
    for (const mainImage* image :
         {&mainForm->imgPlay, &mainForm->imgManual, &mainForm->imgUninstall, &mainForm->imgExit}) {
        for (int32_t y = image->top; y < image->top + image->height; y++) {
            for (int32_t x = image->left; x < image->left + image->width; x++) {
                // Stops at the first pixel left out and prints its place, instead of reporting a
                // whole button pixel by pixel.
                ASSERT_TRUE(inside(x, y)) << x << ", " << y;
            }
        }
    }
    EXPECT_FALSE(inside(0, 0));
    EXPECT_FALSE(inside(TmainForm::clientWidth - 1, TmainForm::clientHeight - 1));
}

} // namespace
