// zukGraphicsMonitor: each monitor's mode lists, mode lookups and texts,
// switching monitors for full screen and back, the full-screen flag and the
// display-reset request. Depends on zukLog and platformMonitor.
#include "framework/zukGraphics.h"
#include "framework/zukGraphicsTables.h"
#include "framework/zukLog.h"
#include "platform/platformMonitor.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

namespace {

graphicsMonitor* findMonitor(int32_t monitor) {
    std::vector<graphicsMonitor>& monitors = GraphicsTables().monitors;
    if (monitor < 0 || static_cast<size_t>(monitor) >= monitors.size()) {
        return nullptr;
    }
    return &monitors[monitor];
}

// The system offers modes the program cannot use; the comparison is unsigned
// as the system's fields are.
bool acceptable(const PlatformDisplayMode& mode) {
    return static_cast<uint32_t>(mode.width) >= 640 && static_cast<uint32_t>(mode.height) >= 480 &&
           static_cast<uint32_t>(mode.bitsPerPixel) >= 16;
}

// Three scans, each going on where the last stopped: past smaller widths, then
// past smaller heights, then past fewer bits. Not a strict sort: the result
// depends on the order in which the system reports its modes.
size_t insertPosition(const std::vector<graphicsMode>& modes, const graphicsMode& mode) {
    size_t position = 0;
    while (position < modes.size() && modes[position].width < mode.width) {
        position++;
    }
    while (position < modes.size() && modes[position].height < mode.height) {
        position++;
    }
    while (position < modes.size() && modes[position].bitsPerPixel < mode.bitsPerPixel) {
        position++;
    }
    return position;
}

// The first distinct mode that the filter takes with the smallest rank; all
// zeros when it takes none.
template <typename Takes, typename Rank>
void findFirstBest(int32_t monitor, graphicsMode& mode, Takes takes, Rank rank) {
    mode = {};
    const graphicsMonitor* entry = findMonitor(monitor);
    if (entry == nullptr) {
        return;
    }
    const graphicsMode* best = nullptr;
    for (const graphicsMode& listed : entry->distinctModes) {
        if (takes(listed) && (best == nullptr || rank(listed) < rank(*best))) {
            best = &listed;
        }
    }
    if (best != nullptr) {
        mode = *best;
    }
}

void logSwitchResult(int32_t result, const std::map<int32_t, std::string>& lines) {
    auto line = lines.find(result);
    if (line != lines.end()) {
        LogError(line->second);
    }
}

} // namespace

void GraphicsMonitorsEnumerate() {
    int32_t count = PlatformMonitorCount();
    GraphicsTables().monitors.assign(count < 0 ? 0 : count, graphicsMonitor{});
    for (int32_t i = 0; i < count; i++) {
        GraphicsMonitorEnumModes(i);
        GraphicsMonitorBuildModeList(i);
    }
}

void GraphicsMonitorEnumModes(int32_t monitor) {
    graphicsMonitor* entry = findMonitor(monitor);
    if (entry == nullptr) {
        return;
    }
    entry->allModes.clear();
    PlatformDisplayMode reported;
    // Rejected modes still use up their number: it is what the system switches by.
    for (int32_t number = 0; PlatformMonitorGetMode(monitor, number, reported); number++) {
        if (acceptable(reported)) {
            graphicsMode mode{reported.width, reported.height, reported.bitsPerPixel, number};
            entry->allModes.insert(entry->allModes.begin() + insertPosition(entry->allModes, mode),
                                   mode);
        }
        if (number == std::numeric_limits<int32_t>::max()) {
            break;
        }
    }
}

void GraphicsMonitorBuildModeList(int32_t monitor) {
    graphicsMonitor* entry = findMonitor(monitor);
    if (entry == nullptr) {
        return;
    }
    entry->distinctModes.clear();
    // Only neighbours are compared; a run keeps the number of its first mode.
    for (const graphicsMode& mode : entry->allModes) {
        if (entry->distinctModes.empty() || !GraphicsModeEqual(entry->distinctModes.back(), mode)) {
            entry->distinctModes.push_back(mode);
        }
    }
}

bool GraphicsModeEqual(const graphicsMode& a, const graphicsMode& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

void GraphicsMonitorFindMode(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                             graphicsMode& mode) {
    GraphicsMonitorGetMode(monitor, GraphicsMonitorFindModeIndex(monitor, width, height, bits),
                           mode);
}

void GraphicsMonitorGetMode(int32_t monitor, int32_t modeIndex, graphicsMode& mode) {
    mode = {};
    const graphicsMonitor* entry = findMonitor(monitor);
    if (entry != nullptr && modeIndex >= 0 &&
        static_cast<size_t>(modeIndex) < entry->distinctModes.size()) {
        mode = entry->distinctModes[modeIndex];
    }
}

int32_t GraphicsMonitorFindModeIndex(int32_t monitor, int32_t width, int32_t height, int32_t bits) {
    const graphicsMonitor* entry = findMonitor(monitor);
    if (entry == nullptr) {
        return -1;
    }
    const graphicsMode wanted{width, height, bits, 0};
    for (size_t i = 0; i < entry->distinctModes.size(); i++) {
        if (GraphicsModeEqual(entry->distinctModes[i], wanted)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void GraphicsMonitorGetModeText(int32_t monitor, int32_t modeIndex, std::string& text) {
    graphicsMode mode;
    GraphicsMonitorGetMode(monitor, modeIndex, mode);
    text.clear();
    if (mode.width != 0) {
        text = std::to_string(mode.width) + "x" + std::to_string(mode.height) + " " +
               std::to_string(mode.bitsPerPixel) + "-bit color";
    }
}

void GraphicsMonitorAddWindowSize(int32_t monitor, int32_t width, int32_t height, int32_t bits) {
    graphicsMonitor* entry = findMonitor(monitor);
    PlatformRect usable;
    // A window size meets the limits a listed mode does.
    if (entry == nullptr || !GraphicsModeAcceptable(width, height, bits) ||
        GraphicsMonitorFindModeIndex(monitor, width, height, bits) != -1 ||
        !PlatformMonitorGetUsableBounds(monitor, usable) ||
        int64_t{width} > int64_t{usable.right} - usable.left ||
        int64_t{height} > int64_t{usable.bottom} - usable.top) {
        return;
    }
    const graphicsMode mode{width, height, bits, -1};
    entry->distinctModes.insert(
        entry->distinctModes.begin() + insertPosition(entry->distinctModes, mode), mode);
}

// A size from the settings is signed: a negative one would pass the unsigned
// limits as a huge one.
bool GraphicsModeAcceptable(int32_t width, int32_t height, int32_t bits) {
    return width > 0 && height > 0 && bits > 0 && acceptable({width, height, bits, 0});
}

bool GraphicsModeWindowOnly(const graphicsMode& mode) {
    return mode.width != 0 && mode.modeNumber < 0;
}

void GraphicsMonitorFindNearestMode(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                                    graphicsMode& mode) {
    PlatformDisplayMode shown;
    PlatformMonitorGetDesktopMode(monitor, shown);
    const graphicsMode desktop{shown.width, shown.height, shown.bitsPerPixel, 0};
    // The desktop's own mode is the one the monitor is known to show well.
    findFirstBest(
        monitor, mode, [](const graphicsMode& m) { return !GraphicsModeWindowOnly(m); },
        [&](const graphicsMode& m) {
            return std::tuple{
                std::abs(int64_t{m.width} - width) + std::abs(int64_t{m.height} - height),
                std::abs(int64_t{m.bitsPerPixel} - bits), !GraphicsModeEqual(m, desktop)};
        });
}

void GraphicsMonitorFindLargestFit(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                                   graphicsMode& mode) {
    findFirstBest(
        monitor, mode,
        [&](const graphicsMode& m) { return m.width <= width && m.height <= height; },
        [bits](const graphicsMode& m) {
            return std::tuple{m.bitsPerPixel != bits, -(int64_t{m.width} * m.height)};
        });
}

void GraphicsMonitorFindSmallest(int32_t monitor, int32_t bits, graphicsMode& mode) {
    findFirstBest(
        monitor, mode, [](const graphicsMode&) { return true; },
        [bits](const graphicsMode& m) {
            return std::tuple{m.bitsPerPixel != bits, int64_t{m.width} * m.height};
        });
}

bool GraphicsMonitorSetResolution(int32_t monitor, int32_t modeNumber) {
    int32_t result = PlatformMonitorSetMode(monitor, modeNumber);
    const std::string on = " on monitor " + std::to_string(monitor) + ".";
    const std::string prefix = "GraphicsMonitorSetResolution - ";
    logSwitchResult(
        result,
        {
            {PlatformDisplayChangeRestart, prefix + "Restart needed to set resolution" + on},
            {PlatformDisplayChangeFailed, prefix + "Resolution change failed" + on},
            {PlatformDisplayChangeBadMode,
             prefix + "Invalid resolution specified for monitor " + std::to_string(monitor) + "."},
            {PlatformDisplayChangeBadFlags,
             prefix + "Bad flags encountered setting resolution" + on},
            {PlatformDisplayChangeBadParam,
             prefix + "Bad parameter encountered setting resolution" + on},
        });
    return result == PlatformDisplayChangeSuccessful;
}

bool GraphicsMonitorsRestoreDesktop() {
    int32_t result = PlatformMonitorRestoreDesktop();
    const std::string prefix = "GraphicsMonitorsRestoreDesktop - ";
    logSwitchResult(
        result,
        {
            {PlatformDisplayChangeRestart, prefix + "Restart needed to set resolution."},
            {PlatformDisplayChangeFailed, prefix + "Resolution change failed."},
            {PlatformDisplayChangeBadMode, prefix + "Invalid resolution specified."},
            {PlatformDisplayChangeBadFlags, prefix + "Bad flags encountered setting resolution."},
        });
    return result == PlatformDisplayChangeSuccessful;
}

void GraphicsSetFullscreen(bool on) {
    if (on) {
        // A display without a mode would send its monitor to the system's mode 0,
        // and a window size names no mode of the system.
        for (const graphicsDisplay& display : GraphicsTables().displays) {
            if (display.mode.width != 0 && !GraphicsModeWindowOnly(display.mode)) {
                GraphicsMonitorSetResolution(display.monitor, display.mode.modeNumber);
            }
        }
    } else {
        GraphicsMonitorsRestoreDesktop();
    }
    GraphicsTables().fullscreen = on;
}

bool GraphicsIsFullscreen() { return GraphicsTables().fullscreen; }

void GraphicsSetResetSuppressed(bool flag) { GraphicsTables().resetSuppressed = flag; }

void GraphicsRequestReset() {
    if (!GraphicsTables().resetSuppressed) {
        GraphicsTables().resetPending = true;
    }
}

bool GraphicsResetPending() {
    bool pending = GraphicsTables().resetPending;
    GraphicsTables().resetPending = false;
    return pending;
}
