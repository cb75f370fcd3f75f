// UntMain: the launcher window itself: creation, outline, picture buttons,
// mouse routing and dragging, clicks, activation and close. Depends on
// UntMainArt, the framework's log and utilities, and the platform layer.
#include "game/UntMain.h"

#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "game/UntMainArt.h"
#include "game/UntRender.h"
#include "platform/platformApp.h"
#include "platform/platformFiles.h"
#include "platform/platformFolders.h"
#include "platform/platformInput.h"
#include "platform/platformMessageBox.h"
#include "platform/platformMonitor.h"
#include "platform/platformProcess.h"

#include <algorithm>

// Composes the launcher into one pixel buffer and works its buttons from raw mouse events.
// Platform callbacks reach the form through mainForm; a move over the background refreshes the
// button states, which may set dirty, and Paint then composes and sends a new picture. A button is
// enabled only while it is lit, so hovering has to come before a click. MainFormCreate runs in the
// constructor, before Show. Closing only hides the window, and is refused while a game runs.
TmainForm* mainForm = nullptr;

namespace {

const std::string manualFile = "manual\\index.html";
const std::string uninstallerFile = "unins000.exe";

// The array's length picks the overload: 133 * 27 is 3591 pixels for a wide button, 2619 for a
// medium and 1701 for a narrow one. The list points into the artwork and owns nothing.
mainImageList
listOf(const uint32_t (&pictures)[3][launcherArtWideWidth * launcherArtButtonHeight]) {
    return {launcherArtWideWidth, launcherArtButtonHeight, {pictures[0], pictures[1], pictures[2]}};
}

mainImageList
listOf(const uint32_t (&pictures)[3][launcherArtMediumWidth * launcherArtButtonHeight]) {
    return {
        launcherArtMediumWidth, launcherArtButtonHeight, {pictures[0], pictures[1], pictures[2]}};
}

mainImageList
listOf(const uint32_t (&pictures)[3][launcherArtNarrowWidth * launcherArtButtonHeight]) {
    return {
        launcherArtNarrowWidth, launcherArtButtonHeight, {pictures[0], pictures[1], pictures[2]}};
}

// Width and height must match the picture the image shows: MainFormPicture uses the width as its
// row stride and reads width * height pixels.
void place(mainImage& image, int32_t left, int32_t top, int32_t width, int32_t height) {
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
}

std::vector<mainPoint> pointsOf(const launcherArtShape& shape) {
    std::vector<mainPoint> points;
    for (int32_t i = 0; i < shape.count; i++) {
        points.push_back({shape.xy[2 * i], shape.xy[2 * i + 1]});
    }
    return points;
}

void information(const std::string& text, const std::string& caption, PlatformWindowHandle owner) {
    PlatformMessageBoxShow(text, caption, PlatformMessageBoxKind::Information, owner);
}

// These three are plain functions, so they find the form through mainForm; an event that arrives
// before mainForm is set is dropped.
void onActivate(PlatformWindowHandle) {
    if (mainForm != nullptr) {
        mainForm->MainFormActivate();
    }
}

void onMouse(PlatformWindowHandle, PlatformMouseKind kind, int32_t x, int32_t y, int32_t button,
             uint32_t held) {
    if (mainForm != nullptr) {
        mainForm->MainFormMouse(kind, x, y, button, held);
    }
}

void onClose(PlatformWindowHandle) {
    if (mainForm != nullptr) {
        mainForm->Close();
    }
}

} // namespace

TmainForm::TmainForm() {
    gameCalls = MainGameRealCalls();
    window = PlatformWindowCreateShaped(caption, 0, 0, clientWidth, clientHeight);
    PlatformWindowSetActivateHandler(window, onActivate);
    PlatformWindowSetMouseHandler(window, onMouse);
    PlatformWindowSetCloseHandler(window, onClose);
    MainFormInstallEvents();
    MainFormCreate();
}

TmainForm::~TmainForm() {
    for (mainRenderEntry& entry : renderWindows) {
        delete entry.window;
    }
    PlatformWindowDestroy(window);
}

void TmainForm::Show() {
    dirty = true;
    Paint();
    PlatformWindowShow(window);
    // Without a window manager nothing else gives a new window the focus.
    PlatformWindowFocus(window);
}

void TmainForm::Hide() { PlatformWindowHide(window); }

void TmainForm::Close() {
    // While a game runs MainFormClose refuses but sets loopDone; MainGameStart calls Close again
    // once its loop has ended and gameRunning is false. After the first success later calls do
    // nothing.
    if (closed || !MainFormClose()) {
        return;
    }
    closed = true;
    Hide();
}

int32_t TmainForm::Left() const {
    int32_t x = 0;
    int32_t y = 0;
    PlatformWindowGetPosition(window, x, y);
    return x;
}

int32_t TmainForm::Top() const {
    int32_t x = 0;
    int32_t y = 0;
    PlatformWindowGetPosition(window, x, y);
    return y;
}

void TmainForm::MainFormCreate() {
    firstActivation = true;
    PlatformAppSetTitle(caption);
    renderWindows.clear();
    gameRunning = false;
    UtilGetAppFolder(gameFolder);
    if (!PlatformFoldersSetCurrent(gameFolder)) {
        LogError("Unable to set game directory \"" + gameFolder + "\" as current directory.");
    }
    MainInterfaceDrawRegions();
    PlatformRect monitor;
    PlatformMonitorGetBounds(MainGetPrimaryMonitorId(), monitor);
    // Centres the window: on a monitor of 1920 by 1080 starting at (0, 0) it goes to (1661 / 2,
    // 772 / 2), which is (830, 386). Adding left and top covers a monitor that starts elsewhere.
    PlatformWindowSetPosition(window,
                              monitor.left + (monitor.right - monitor.left - clientWidth) / 2,
                              monitor.top + (monitor.bottom - monitor.top - clientHeight) / 2);
    imgBackground.picture = launcherArtBackground;
    // The background is 274 wide and the client area 259, so from -8 it shows columns 8 to 266 and
    // loses 8 on the left and 7 on the right.
    place(imgBackground, -8, 0, launcherArtBackgroundWidth, launcherArtBackgroundHeight);
    imgBackground.enabled = true;
    imgListPlayGame = listOf(launcherArtPlay);
    imgListInstallGame = listOf(launcherArtInstall);
    imgListManual = listOf(launcherArtManual);
    imgListUninstall = listOf(launcherArtUninstall);
    imgListExit = listOf(launcherArtExit);
    // Play and Install share one place; MainInterfaceUpdateButtons makes just one of them visible.
    place(imgPlay, 62, 215, launcherArtWideWidth, launcherArtButtonHeight);
    place(imgInstall, 62, 215, launcherArtWideWidth, launcherArtButtonHeight);
    place(imgUninstall, 11, 248, launcherArtMediumWidth, launcherArtButtonHeight);
    place(imgManual, 150, 248, launcherArtMediumWidth, launcherArtButtonHeight);
    place(imgExit, 97, 281, launcherArtNarrowWidth, launcherArtButtonHeight);
    imgPlay.onClick = &TmainForm::MainInterfaceClickPlay;
    imgManual.onClick = &TmainForm::MainInterfaceClickManual;
    imgUninstall.onClick = &TmainForm::MainInterfaceClickUninstall;
    imgExit.onClick = &TmainForm::MainInterfaceClickExit;
    MainInterfaceUpdateButtons(0, 0);
}

void TmainForm::MainFormActivate() {
    if (!firstActivation) {
        return;
    }
    // Cleared before the message box, since closing that box can activate the window again.
    firstActivation = false;
    // Checks the outcome of the folder change in MainFormCreate, ignoring case and adding the
    // trailing separator, so c:/games compares as C:/GAMES/.
    std::string current = UtilUpperCase(PlatformFoldersGetCurrent());
    if (current.empty() || (current.back() != '/' && current.back() != '\\')) {
        current += "/";
    }
    if (current != UtilUpperCase(gameFolder)) {
        information("Unable to set game directory \"" + gameFolder +
                        "\" as current directory.\r\n\r\nYou may be able to run the game directly "
                        "from the folder it is installed in.",
                    PlatformAppGetTitle(), window);
        Close();
    }
}

bool TmainForm::MainFormClose() {
    if (gameRunning) {
        loopDone = true;
        return false;
    }
    return true;
}

// SDL lists the primary display first.
int32_t TmainForm::MainGetPrimaryMonitorId() { return 0; }

void TmainForm::MainInterfaceDrawRegions() {
    const std::string& title = PlatformAppGetTitle();
    // The mask has one byte per background pixel, 274 * 308 or 84392, all zero at first. Cuts come
    // after the unions, so they also remove what a union added. A part that fails costs a message
    // and the loop goes on.
    mainRegion region{
        launcherArtBackgroundWidth, launcherArtBackgroundHeight,
        std::vector<uint8_t>(size_t(launcherArtBackgroundWidth) * launcherArtBackgroundHeight, 0)};
    MainRegionPolygon(pointsOf(launcherArtBase), region.width, region.height, region);
    for (const launcherArtShape& shape : launcherArtUnions) {
        mainRegion part;
        if (!MainRegionPolygon(pointsOf(shape), region.width, region.height, part) ||
            !MainRegionUnite(region, part)) {
            information("Error Adding region!", title, window);
        }
    }
    for (const launcherArtShape& shape : launcherArtCuts) {
        mainRegion part;
        if (!MainRegionPolygon(pointsOf(shape), region.width, region.height, part) ||
            !MainRegionCut(region, part)) {
            information("Error cutting region!", title, window);
        }
    }
    // Moves the outline by the same -8 as the picture, from background pixels to client pixels; if
    // one offset changes without the other, the shape no longer lines up with the artwork.
    windowRegion = MainRegionShift(region, -8, clientWidth);
    place(imgBackground, -8, 0, launcherArtBackgroundWidth, launcherArtBackgroundHeight);
    PlatformWindowSetShape(window, windowRegion.bits, clientWidth, clientHeight);
}

void TmainForm::MainInterfaceMouseMove(bool leftHeld, int32_t x, int32_t y) {
    if (leftHeld && dragging) {
        DragFollow();
    }
    // x and y arrive in background pixels; adding left turns them back into client pixels: client
    // 100 is passed in as 108 and becomes 100 again.
    MainInterfaceUpdateButtons(x + imgBackground.left, y);
}

bool TmainForm::MainInterfaceMouseInImage(int32_t x, int32_t y, const mainImage& image) {
    // Both edges are inclusive: Play at left 62 with width 133 covers x 62 to 194, and 195 is
    // outside.
    return x >= image.left && x <= image.left + image.width - 1 && y >= image.top &&
           y <= image.top + image.height - 1;
}

// Every call sets enabled, also when the picture stays: the buttons are all
// disabled before being set again, and a lit one must keep taking clicks.
void TmainForm::MainInterfaceSetButtonImage(mainImage& image, const mainImageList& list,
                                            int32_t index) {
    image.enabled = index == 2;
    if (index == image.tag || index < 0 || index > 2) {
        return;
    }
    image.picture = list.pictures[size_t(index)];
    // Takes the highest order of all the images plus one, so a button whose picture changes comes
    // to the front: with 2 as the highest it gets 3.
    int32_t front = 0;
    for (mainImage* other : Images()) {
        front = std::max(front, other->order);
    }
    image.order = front + 1;
    image.tag = index;
    dirty = true;
}

void TmainForm::MainInterfaceUpdateButtons(int32_t x, int32_t y) {
    for (mainImage* image : {&imgPlay, &imgInstall, &imgManual, &imgUninstall, &imgExit}) {
        image->enabled = false;
    }
    auto litOrNormal = [&](const mainImage& image) {
        return MainInterfaceMouseInImage(x, y, image) ? 2 : 1;
    };
    bool known = !gameFolder.empty();
    // Compared before the flags are overwritten, because MainInterfaceSetButtonImage marks a
    // repaint only for a changed picture, not for a button shown or hidden.
    if (imgInstall.visible == known || imgPlay.visible != known) {
        dirty = true;
    }
    imgInstall.visible = !known;
    imgPlay.visible = known;
    if (known) {
        MainInterfaceSetButtonImage(imgPlay, imgListPlayGame, litOrNormal(imgPlay));
    } else {
        MainInterfaceSetButtonImage(imgInstall, imgListInstallGame, litOrNormal(imgInstall));
    }
    // The file is looked for on each update, so the button follows a manual that appears or goes
    // while the launcher is open. Index 0 also leaves it disabled.
    MainInterfaceSetButtonImage(
        imgManual, imgListManual,
        PlatformFilesExists(gameFolder + manualFile) ? litOrNormal(imgManual) : 0);
    MainInterfaceSetButtonImage(
        imgUninstall, imgListUninstall,
        PlatformFilesExists(gameFolder + uninstallerFile) ? litOrNormal(imgUninstall) : 0);
    MainInterfaceSetButtonImage(imgExit, imgListExit, litOrNormal(imgExit));
    Paint();
}

// Can last for the whole game, as MainGameStart runs the frame loop and pumps messages inside this
// click.
void TmainForm::MainInterfaceClickPlay() { MainGameStart(); }

void TmainForm::MainInterfaceClickManual() {
    if (!PlatformProcessOpenDocument(gameFolder + manualFile)) {
        information("The manual could not be opened.", "Zorph V", window);
    }
}

void TmainForm::MainInterfaceClickUninstall() {
    UtilRunProgram(gameFolder + uninstallerFile, gameFolder);
    Close();
}

void TmainForm::MainInterfaceClickExit() { Close(); }

std::array<mainImage*, 6> TmainForm::Images() {
    return {&imgBackground, &imgPlay, &imgInstall, &imgManual, &imgUninstall, &imgExit};
}

// The front-most enabled image under the pointer; the background otherwise.
mainImage* TmainForm::ImageAt(int32_t x, int32_t y) {
    // A disabled or hidden button is passed over, so moves across an unlit one count as background
    // moves, and those are what light it.
    mainImage* found = &imgBackground;
    for (mainImage* image : Images()) {
        if (image != &imgBackground && image->enabled && image->visible &&
            MainInterfaceMouseInImage(x, y, *image) &&
            (found == &imgBackground || image->order > found->order)) {
            found = image;
        }
    }
    return found;
}

// The window keeps the offset to the pointer it had when the drag started.
void TmainForm::DragFollow() {
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    // Reads the pointer in screen coordinates, since client coordinates shift as the window moves.
    // With the window at (830, 386) and a press at (20, 10), the drag starts from (850, 396); a
    // pointer at (900, 420) then puts the window at (880, 410).
    PlatformInputGetGlobalPointer(pointerX, pointerY);
    PlatformWindowSetPosition(window, dragLeft + pointerX - dragPointerX,
                              dragTop + pointerY - dragPointerY);
}

// The drag starts where the press was, (x, y) of the client area: the
// pointer may have moved on by the time a busy program reads the press.
void TmainForm::Drag(bool start, int32_t x, int32_t y) {
    dragging = start;
    if (start) {
        PlatformWindowGetPosition(window, dragLeft, dragTop);
        dragPointerX = dragLeft + x;
        dragPointerY = dragTop + y;
    }
}

void TmainForm::MainFormMouse(PlatformMouseKind kind, int32_t x, int32_t y, int32_t button,
                              uint32_t held) {
    if (closed) {
        return;
    }
    if (kind == PlatformMouseKind::move) {
        // A button that holds the press takes the moves and ignores them, so it stays lit even
        // when the pointer leaves it. Without a press, the first move outside a lit button reaches
        // the background and unlights it.
        mainImage* target = captured != nullptr ? captured : ImageAt(x, y);
        if (target == &imgBackground) {
            MainInterfaceMouseMove((held & PlatformMouseLeft) != 0, x - imgBackground.left,
                                   y - imgBackground.top);
        }
        return;
    }
    if (button != 1) {
        return;
    }
    if (kind == PlatformMouseKind::down) {
        captured = ImageAt(x, y);
        Drag(captured == &imgBackground, x, y);
        return;
    }
    mainImage* pressed = captured;
    // Cleared before the handler runs, because Play pumps messages from inside its handler and new
    // mouse events can arrive before it returns.
    captured = nullptr;
    // Moves still queued may have been merged away: the release ends the drag where it is.
    if (dragging) {
        DragFollow();
    }
    Drag(false);
    // A click needs press and release on the same enabled button; releasing outside it cancels,
    // and a release with no press before it finds pressed null.
    if (pressed != nullptr && pressed != &imgBackground && pressed->enabled &&
        MainInterfaceMouseInImage(x, y, *pressed) && pressed->onClick != nullptr) {
        (this->*pressed->onClick)();
    }
}

std::vector<uint32_t> TmainForm::MainFormPicture() const {
    std::vector<uint32_t> picture(size_t(clientWidth) * clientHeight, 0xFF000000u);
    std::vector<const mainImage*> shown = {&imgBackground, &imgPlay,      &imgInstall,
                                           &imgManual,     &imgUninstall, &imgExit};
    std::erase_if(
        shown, [](const mainImage* image) { return !image->visible || image->picture == nullptr; });
    std::stable_sort(shown.begin(), shown.end(), [this](const mainImage* a, const mainImage* b) {
        // The background stays behind every button.
        return (a == &imgBackground ? -1 : a->order) < (b == &imgBackground ? -1 : b->order);
    });
    for (const mainImage* image : shown) {
        for (int32_t row = 0; row < image->height; row++) {
            int32_t y = image->top + row;
            for (int32_t column = 0; column < image->width; column++) {
                int32_t x = image->left + column;
                // Clips to the client area, as the background reaches past both sides. Pixels are
                // overwritten, not blended, so a button's alpha value replaces the one below.
                if (x >= 0 && x < clientWidth && y >= 0 && y < clientHeight) {
                    picture[size_t(y) * clientWidth + size_t(x)] =
                        image->picture[size_t(row) * size_t(image->width) + size_t(column)];
                }
            }
        }
    }
    return picture;
}

void TmainForm::Paint() {
    if (dirty) {
        dirty = false;
        PlatformWindowShowPixels(window, MainFormPicture(), clientWidth, clientHeight);
    }
}
