// The input translator in the event pump: SDL mouse, wheel and key events
// become platformInputMessage records for the input unit; the keyboard
// "hook" flag decides whether keys are delivered. Depends on SDL2 and
// platformApp (the pump), platformError.
#include <SDL2/SDL.h>

#include <bitset>

#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "platform/platformInput.h"

namespace {

constexpr int32_t wheelNotch = 120;

PlatformInputReceiver receiver = nullptr;
bool hookOn = false;
// Keys whose press was delivered and whose release is still due.
std::bitset<SDL_NUM_SCANCODES> held;

void* WindowOf(uint32_t windowId) { return SDL_GetWindowFromID(windowId); }

void Deliver(const platformInputMessage& message) {
    if (receiver != nullptr) receiver(message);
}

void MouseButton(const SDL_MouseButtonEvent& event) {
    platformInputMessage message;
    message.kind = event.type == SDL_MOUSEBUTTONDOWN ? platformInputKind::buttonDown
                                                     : platformInputKind::buttonUp;
    message.window = WindowOf(event.windowID);
    message.x = event.x;
    message.y = event.y;
    message.button = event.button; // SDL numbers them left, middle, right, X1, X2
    Deliver(message);
}

// One message per axis that turned; SDL's flipped direction is undone so a
// positive delta is always a forward turn or a turn to the right.
int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }

void MouseWheel(const SDL_MouseWheelEvent& event) {
    int32_t flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    int32_t y = Sign(event.y) * flip;
    int32_t x = Sign(event.x) * flip;
    platformInputMessage message;
    message.window = WindowOf(event.windowID);
    if (y != 0) {
        message.kind = platformInputKind::wheel;
        message.delta = y * wheelNotch;
        Deliver(message);
    }
    if (x != 0) {
        message.kind = platformInputKind::horizontalWheel;
        message.delta = x * wheelNotch;
        Deliver(message);
    }
}

void Key(const SDL_KeyboardEvent& event) {
    size_t scancode = static_cast<size_t>(event.keysym.scancode);
    if (scancode >= held.size()) return;
    bool down = event.type == SDL_KEYDOWN;
    if (down && !hookOn) return;
    if (!down && !hookOn && !held[scancode]) return;
    held[scancode] = down;
    platformInputMessage message;
    message.kind = down ? platformInputKind::keyDown : platformInputKind::keyUp;
    message.window = WindowOf(event.windowID);
    message.scancode = event.keysym.scancode;
    message.keycode = event.keysym.sym;
    message.altDown = (event.keysym.mod & KMOD_ALT) != 0;
    Deliver(message);
}

void MouseMotion(const SDL_MouseMotionEvent& event) {
    platformInputMessage message;
    message.kind = platformInputKind::mouseMove;
    message.window = WindowOf(event.windowID);
    message.x = event.x;
    message.y = event.y;
    Deliver(message);
}

// Read from the server: SDL's own idea of the cursor is its last motion.
void WindowPlaced(const SDL_WindowEvent& event) {
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    if (window == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    PlatformInputGetGlobalPointer(x, y);
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    platformInputMessage message;
    message.kind = platformInputKind::windowPlaced;
    message.window = window;
    message.x = x - left;
    message.y = y - top;
    Deliver(message);
}

} // namespace

void PlatformInputSetReceiver(PlatformInputReceiver newReceiver) {
    receiver = newReceiver;
    held.reset();
    PlatformAppSetInputHandler(newReceiver == nullptr ? nullptr : PlatformInputHandleEvent);
}

void PlatformInputHandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MouseMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            MouseWheel(event.wheel);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                WindowPlaced(event.window);
            }
            break;
        default:
            break;
    }
}

// Keys come only through the application's own windows, so the hook needs
// the window system; nothing grabs the desktop's keyboard.
bool PlatformInputKeyboardHookOn() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        PlatformErrorSet("No window system delivers keys to the program.");
        return false;
    }
    hookOn = true;
    return true;
}

void PlatformInputKeyboardHookOff() { hookOn = false; }

bool PlatformInputKeyboardHookIsOn() { return hookOn; }
