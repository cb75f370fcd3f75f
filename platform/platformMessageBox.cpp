// platformMessageBox: SDL_ShowMessageBox, or the headless answer from the
// environment. Depends on SDL2 and platformError.
#include "platform/platformMessageBox.h"

#include "platform/platformError.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

int32_t headlessAnswer(const char* answer, PlatformMessageBoxKind kind) {
    if (kind == PlatformMessageBoxKind::Information) {
        return PlatformMessageBoxOk;
    }
    return strcasecmp(answer, "yes") == 0 ? PlatformMessageBoxYes : PlatformMessageBoxNo;
}

} // namespace

int32_t PlatformMessageBoxShow(const std::string& text, const std::string& caption,
                               PlatformMessageBoxKind kind) {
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
    box.message = text.c_str();
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNoButtons : okButton;
    int pressed = PlatformMessageBoxFailed;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        PlatformErrorSet(SDL_GetError());
        return PlatformMessageBoxFailed;
    }
    // Closing the box without a button counts as its escape button.
    if (pressed < 0) {
        return question ? PlatformMessageBoxNo : PlatformMessageBoxOk;
    }
    return pressed;
}
