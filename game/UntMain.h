// UntMain: the launcher window TmainForm (global mainForm): its shaped
// outline, picture buttons and clicks, the host of the game's frame loop with
// the application's activation events, and the list of render windows.
// Depends on UntGameThread, UntRender, the framework and the platform layer.
#pragma once

#include "game/UntMainRegion.h"
#include "platform/platformWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TmainForm;
class TrenderForm;

// ---- Picture buttons ----

// Three pictures of one size: 0 not available, 1 normal, 2 lit.
struct mainImageList {
    int32_t width = 0;
    int32_t height = 0;
    std::array<const uint32_t*, 3> pictures{};
};

using mainClickHandler = void (TmainForm::*)();

// An image component: a picture at a place of the client area.
struct mainImage {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    // width x height 0xAARRGGBB pixels; nullptr draws nothing.
    const uint32_t* picture = nullptr;
    // The index of the picture shown, -1 none yet.
    int32_t tag = -1;
    bool enabled = false;
    bool visible = true;
    // The front-most image has the highest order.
    int32_t order = 0;
    mainClickHandler onClick = nullptr;
};

// ---- Host ----

// The game calls of the frame loop; tests put their own in.
struct mainGameCalls {
    bool (*init)();
    bool (*frame)();
    void (*shutdown)();
};

const mainGameCalls& MainGameRealCalls();

struct mainRenderEntry {
    int32_t display = -1;
    TrenderForm* window = nullptr;
};

class TmainForm {
  public:
    // Creates the window and runs MainFormCreate; the window stays hidden
    // until Show.
    TmainForm();
    ~TmainForm();
    TmainForm(const TmainForm&) = delete;
    TmainForm& operator=(const TmainForm&) = delete;

    // ---- Window ----
    PlatformWindowHandle Handle() const { return window; }
    void Show();
    void Hide();
    // A close request: MainFormClose decides; a closed launcher ends the program.
    void Close();
    bool Closed() const { return closed; }
    int32_t Left() const;
    int32_t Top() const;
    static constexpr int32_t clientWidth = 259;
    static constexpr int32_t clientHeight = 308;
    static constexpr const char* caption = "Zorph V: Kelvaroon";

    // ---- Launcher ----
    void MainFormCreate();
    void MainFormActivate();
    // False while a game runs: the loop is told to stop and the launcher stays.
    bool MainFormClose();
    int32_t MainGetPrimaryMonitorId();
    void MainInterfaceDrawRegions();
    void MainInterfaceMouseMove(bool leftHeld, int32_t x, int32_t y);
    bool MainInterfaceMouseInImage(int32_t x, int32_t y, const mainImage& image);
    void MainInterfaceSetButtonImage(mainImage& image, const mainImageList& list, int32_t index);
    void MainInterfaceUpdateButtons(int32_t x, int32_t y);
    void MainInterfaceClickPlay();
    void MainInterfaceClickManual();
    void MainInterfaceClickUninstall();
    void MainInterfaceClickExit();
    // A mouse event of the launcher window, routed to its images.
    void MainFormMouse(PlatformMouseKind kind, int32_t x, int32_t y, int32_t button, uint32_t held);
    // The picture as shown: background and visible images, back to front.
    std::vector<uint32_t> MainFormPicture() const;

    // ---- Host ----
    void MainGameStart();
    void MainAppActivate();
    void MainAppDeactivate();
    void MainAppRestore();
    void MainOnDisplayChange();
    void MainThreadAppClose();
    void MainFormProcessMessages();
    void MainDisplayShowMouse(bool show);

    // ---- Render windows ----
    int32_t MainThreadDisplayAdd(int32_t monitor, const std::string& name);
    void MainThreadDisplayClose(int32_t display);
    void MainThreadDisplayResize(int32_t display, int32_t width, int32_t height);
    void MainThreadDisplaySetFullscreen(bool flag);
    // The largest client area the display's window can have with its frame
    // inside the monitor's usable area; false when the display has no window.
    bool MainThreadDisplayRoom(int32_t display, int32_t& width, int32_t& height);
    void MainThreadMinimize();
    void MainThreadDisplayScreenshot();
    // The render window with that handle; nullptr when none.
    TrenderForm* MainRenderWindowOf(PlatformWindowHandle handle);
    // Closes the window when its close query lets it: its entry goes and it
    // is freed. True when it closed.
    bool MainRenderWindowClose(TrenderForm* form);

    mainImage imgBackground;
    mainImage imgPlay;
    mainImage imgInstall;
    mainImage imgManual;
    mainImage imgUninstall;
    mainImage imgExit;
    mainImageList imgListPlayGame;
    mainImageList imgListInstallGame;
    mainImageList imgListManual;
    mainImageList imgListUninstall;
    mainImageList imgListExit;

    bool firstActivation = true;
    // The program's folder with a trailing separator.
    std::string gameFolder;
    mainRegion windowRegion;
    std::vector<mainRenderEntry> renderWindows;
    bool gameRunning = false;
    bool loopDone = false;
    bool pausedBeforeDeactivation = false;
    // Set from Play until the game has ended: a second click does nothing.
    bool gameStarting = false;
    mainGameCalls gameCalls;

  private:
    void MainFormInstallEvents();
    void ReportFatal();
    void Paint();
    std::array<mainImage*, 6> Images();
    mainImage* ImageAt(int32_t x, int32_t y);
    void Drag(bool start, int32_t x = 0, int32_t y = 0);
    void DragFollow();

    PlatformWindowHandle window = nullptr;
    bool closed = false;
    bool dirty = false;
    // The image a press went to; it receives the release.
    mainImage* captured = nullptr;
    // Where a drag of the background started: pointer and window.
    int32_t dragPointerX = 0;
    int32_t dragPointerY = 0;
    int32_t dragLeft = 0;
    int32_t dragTop = 0;
    bool dragging = false;
};

// The launcher; made by the program's main.
extern TmainForm* mainForm;

// ---- Units ----

// The framework and script units in the program's order, and in reverse.
void MainUnitsInitialise();
void MainUnitsFinalise();
