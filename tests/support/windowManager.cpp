// windowManager: openbox runs once its check window is named on the root
// window. Depends on childProcess, programHarness (the hang guard) and
// screenPixels.
#include "tests/support/windowManager.h"

#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"

WindowManagerProcess::WindowManagerProcess() {
    // An openbox that ends at once (another manager runs) never runs.
    running_ = process_.started() &&
               eventually([this] { return process_.ended() || windowManagerAnnounced(); }) &&
               !process_.ended();
}
