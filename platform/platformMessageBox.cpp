// platformMessageBox: SDL_ShowMessageBox with the text wrapped to the screen,
// modal for its owner, or the headless answer from the environment. Depends
// on SDL2, X11 (the owner's frame), platformApp, platformMessageBoxStop and
// platformError.
#include "platform/platformMessageBox.h"

#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "platform/platformMessageBoxStop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <strings.h>

namespace {

// The system's box sizes itself to its longest line and is centred on the
// first screen, so a line wider than that screen starts off its left edge.
// Its font stays below this width a character on average; the frame, the
// margins and some room to the screen's edges take the rest.
constexpr int32_t characterWidth = 8;
constexpr int32_t boxMargins = 96;
constexpr size_t fewestColumns = 16;

size_t columnsFor(int32_t screenWidth) {
    return std::max(fewestColumns,
                    static_cast<size_t>(std::max(screenWidth - boxMargins, 0) / characterWidth));
}

// One line of the text, without its break, as lines of at most `columns`.
void wrapLine(std::string_view line, size_t columns, std::string& out) {
    while (line.size() > columns) {
        const size_t blank = line.find_last_of(' ', columns);
        const size_t end = blank == std::string_view::npos
                               ? 0
                               : line.find_last_not_of(' ', blank) + 1; // npos + 1 is 0
        if (end == 0) {
            // No blank to break at: the word is cut.
            out.append(line.substr(0, columns)).append("\n");
            line.remove_prefix(columns);
            continue;
        }
        out.append(line.substr(0, end)).append("\n");
        const size_t next = line.find_first_not_of(' ', blank);
        line.remove_prefix(next == std::string_view::npos ? line.size() : next);
    }
    out.append(line);
}

int32_t headlessAnswer(const char* answer, PlatformMessageBoxKind kind) {
    if (kind == PlatformMessageBoxKind::Information) {
        return PlatformMessageBoxOk;
    }
    return strcasecmp(answer, "yes") == 0 ? PlatformMessageBoxYes : PlatformMessageBoxNo;
}

// The screen the box is centred on; 0 when it is not known.
int32_t boxScreenWidth() {
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

// SDL centres a box on its parent by the parent's place in its frame plus its
// place on the screen: right in a window manager's frame, twice the
// distance from the corner for a window on the bare screen. A box without a
// parent is centred on the screen, and without a manager nothing keeps the
// box above its owner or the focus in the box anyway.
bool framedByManager(PlatformWindowHandle window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!PlatformWindowIsVisible(window) ||
        SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(info.info.x11.display, info.info.x11.window, &root, &parent, &children,
                   &count) == 0) {
        return false;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return parent != root;
}

// A quit asked for before the box came (a stop signal among them) is in the
// queue once SDL has looked at its signals.
bool quitPending() {
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

} // namespace

std::string PlatformMessageBoxWrap(const std::string& text, int32_t screenWidth) {
    if (screenWidth < 1) {
        return text;
    }
    const size_t columns = columnsFor(screenWidth);
    std::string out;
    std::string_view rest = text;
    for (;;) {
        const size_t lineFeed = rest.find('\n');
        std::string_view line = rest.substr(0, lineFeed);
        // A CR before the feed takes no room.
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        line.remove_suffix(carriageReturn ? 1 : 0);
        wrapLine(line, columns, out);
        if (carriageReturn) {
            out += '\r';
        }
        if (lineFeed == std::string_view::npos) {
            return out;
        }
        out += '\n';
        rest.remove_prefix(lineFeed + 1);
    }
}

int32_t PlatformMessageBoxShow(const std::string& text, const std::string& caption,
                               PlatformMessageBoxKind kind, PlatformWindowHandle owner) {
    const char* answer = std::getenv("ZUK_MESSAGEBOX_ANSWER");
    if (answer != nullptr && answer[0] != '\0') {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return headlessAnswer(answer, kind);
    }
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         PlatformMessageBoxOk, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PlatformMessageBoxYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PlatformMessageBoxNo, "No"}};
    bool question = kind == PlatformMessageBoxKind::YesNo;
    SDL_MessageBoxData box{};
    box.flags = question ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    const std::string shown = PlatformMessageBoxWrap(text, boxScreenWidth());
    box.message = shown.c_str();
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNoButtons : okButton;
    if (framedByManager(owner)) {
        box.window = static_cast<SDL_Window*>(owner);
    }
    const int32_t escape = question ? PlatformMessageBoxNo : PlatformMessageBoxOk;
    PlatformMessageBoxStopBegin();
    if (quitPending()) {
        PlatformMessageBoxStopEnd();
        return escape;
    }
    int pressed = PlatformMessageBoxFailed;
    const int result = SDL_ShowMessageBox(&box, &pressed);
    const bool stopped = PlatformMessageBoxStopEnd();
    PlatformAppDropInput();
    if (stopped) {
        return escape;
    }
    if (result != 0) {
        PlatformErrorSet(SDL_GetError());
        return PlatformMessageBoxFailed;
    }
    // Closing the box without a button counts as its escape button.
    return pressed < 0 ? escape : pressed;
}
