// windowManager: a real window manager (openbox) on the test's X server for
// as long as the object lives, for journeys that meet windows as a desktop
// frames them.
#pragma once

#include "tests/support/childProcess.h"

class WindowManagerProcess {
  public:
    // Starts openbox with the test's environment (its HOME holds openbox's
    // files) and waits until it has announced itself on the root window.
    WindowManagerProcess();

    // True once it runs and manages the screen.
    bool running() const { return running_; }

  private:
    ChildProcess process_{{"openbox", "--sm-disable"}};
    bool running_ = false;
};
