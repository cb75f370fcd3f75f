// UntMain: the launcher as the game's host: Play's checks, the frame loop,
// the application's activation and display-change events, and shut-down.
// Depends on UntGameThread, UntRender and the framework units.
#include "game/UntMain.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukGraphics.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukState.h"
#include "game/UntGameThread.h"
#include "game/UntRender.h"
#include "platform/platformApp.h"
#include "platform/platformInput.h"
#include "platform/platformMessageBox.h"

namespace {

// A pass of the loop that ran no frame waits this long for an event at most.
constexpr uint32_t idleWaitMs = 10;

const mainGameCalls realCalls = {GameInit, GameFrame, GameShutdown};

void information(const std::string& text, PlatformWindowHandle owner) {
    PlatformMessageBoxShow(text, PlatformAppGetTitle(), PlatformMessageBoxKind::Information, owner);
}

// The application's events reach the launcher once main has made it.
template <void (TmainForm::*handler)()>
void toLauncher() {
    if (mainForm != nullptr) {
        (mainForm->*handler)();
    }
}

// The state whose clock the last deactivation paused: a state change pumped
// in the same frame must not leave that clock stopped for good.
int32_t pausedState = 0;

bool openGLPresent() {
    return DataFileLibraryExists("opengl32.dll") && DataFileLibraryExists("glu32.dll");
}

bool accelerationAccepted(const std::string& title) {
    if (GraphicsHardwareAccelerated(mainForm->Handle())) {
        return true;
    }
    return PlatformMessageBoxShow(
               "Your system does not have hardware acceleration for OpenGL.  " + title +
                   " can be run but at reduced performance levels.\r\n\r\nYou may be able to "
                   "correct this by updating your video drivers from your vendor's website.\r\n\r\n"
                   "Would you like to run " +
                   title + " anyway?",
               title, PlatformMessageBoxKind::YesNo, mainForm->Handle()) == PlatformMessageBoxYes;
}

} // namespace

const mainGameCalls& MainGameRealCalls() { return realCalls; }

// Installed with the launcher: they do nothing while no game runs, and the
// system's quit request closes the launcher.
void TmainForm::MainFormInstallEvents() {
    PlatformAppSetEvents(
        {toLauncher<&TmainForm::MainAppActivate>, toLauncher<&TmainForm::MainAppDeactivate>,
         toLauncher<&TmainForm::MainAppRestore>, toLauncher<&TmainForm::MainOnDisplayChange>,
         toLauncher<&TmainForm::Close>});
}

void TmainForm::MainGameStart() {
    if (gameStarting) {
        return;
    }
    gameStarting = true;
    const std::string title = PlatformAppGetTitle();
    if (!openGLPresent()) {
        information("OpenGL is not currently installed on your system.  " + title +
                        " requires OpenGL to display graphics.",
                    Handle());
        gameStarting = false;
        return;
    }
    if (!accelerationAccepted(title)) {
        gameStarting = false;
        return;
    }
    // A failed start has no state to end a loop: the log says why, the
    // player is pointed to it and the launcher closes.
    if (!gameCalls.init()) {
        for (const mainRenderEntry& entry : std::vector<mainRenderEntry>(renderWindows)) {
            MainThreadDisplayClose(entry.display);
        }
        ReportFatal();
        Close();
        return;
    }
    gameRunning = true;
    InputKeyboardHookOn();
    loopDone = false;
    while (!loopDone) {
        bool framed = false;
        if (!GraphicsIsFullscreen() || PlatformAppIsActive()) {
            framed = true;
            if (!gameCalls.frame()) {
                loopDone = true;
            }
        }
        if (!framed) {
            PlatformAppWaitEvent(idleWaitMs);
        }
        MainFormProcessMessages();
    }
    // The video settings written here and what the units save as they
    // finalise go out as one rewrite, so a kill leaves the old settings or
    // the new: the group ends when the settings unit finalises.
    IniWriteGroupBegin();
    gameCalls.shutdown();
    if (GameEndedFatally()) {
        ReportFatal();
    }
    gameRunning = false;
    Close();
}

void TmainForm::ReportFatal() {
    std::string log;
    LogGetFileName(log);
    information("A fatal error has occurred.  Please consult the file " + log + " for details.",
                Handle());
}

void TmainForm::MainAppDeactivate() {
    if (!gameRunning) {
        return;
    }
    pausedBeforeDeactivation = StateIsPaused();
    pausedState = StateGetCurrent();
    AudioSuspend();
    StatePause();
    InputKeyboardHookOff();
    InputMouseSuspend();
    if (GraphicsIsFullscreen()) {
        GameDisplayMinimize();
    }
    MainDisplayShowMouse(true);
}

void TmainForm::MainAppActivate() {
    if (!gameRunning) {
        return;
    }
    InputKeyboardHookOn();
    InputMouseResume();
    if (!GraphicsIsFullscreen() && !pausedBeforeDeactivation) {
        AudioResumeSuspended();
        StateResumeState(pausedState);
    }
    MainDisplayShowMouse(false);
}

void TmainForm::MainAppRestore() {
    if (!gameRunning) {
        return;
    }
    InputKeyboardHookOn();
    InputMouseResume();
    if (GraphicsIsFullscreen()) {
        if (!pausedBeforeDeactivation) {
            AudioResumeSuspended();
            StateResumeState(pausedState);
        }
        GraphicsRequestReset();
    }
    MainDisplayShowMouse(false);
}

void TmainForm::MainOnDisplayChange() {
    if (gameRunning) {
        GraphicsRequestReset();
    }
}

void TmainForm::MainThreadAppClose() { loopDone = true; }

void TmainForm::MainFormProcessMessages() { PlatformAppProcessMessages(); }

// SDL has one cursor for all windows; the launcher is hidden while they show.
void TmainForm::MainDisplayShowMouse(bool show) { PlatformInputShowCursor(show); }
