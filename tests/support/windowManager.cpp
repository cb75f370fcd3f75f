// windowManager: openbox started with posix_spawnp and stopped by its pid;
// it runs once its check window is named on the root window.
// Depends on programHarness (the hang guard) and screenPixels.
#include "tests/support/windowManager.h"

#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

WindowManagerProcess::WindowManagerProcess() {
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = {program, noSession, nullptr};
    if (posix_spawnp(&pid_, program, nullptr, nullptr, argv, environ) != 0) {
        pid_ = 0;
        return;
    }
    // An openbox that ends at once (another manager runs) is reaped here.
    running_ = eventually([this] {
                   if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                       pid_ = 0;
                       return true;
                   }
                   return windowManagerAnnounced();
               }) &&
               pid_ != 0;
}

WindowManagerProcess::~WindowManagerProcess() {
    if (pid_ != 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
