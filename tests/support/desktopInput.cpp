// desktopInput: xdotool started through the shell under `timeout`.
#include "tests/support/desktopInput.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Only a hung xdotool meets the guard.
std::string command(const std::string& arguments) { return "timeout 120 xdotool " + arguments; }

} // namespace

// The shell hands back the exit status, so a failed xdotool and one that timeout had to end
// (status 124) both give false.
bool xdotool(const std::string& arguments) { return std::system(command(arguments).c_str()) == 0; }

std::string commandOutput(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        // fgets returns at most 255 characters at a time, so a longer line arrives in pieces that
        // the appending joins again.
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
            output += chunk;
        }
        pclose(pipe);
    }
    // Only line ends at the tail go; those between lines stay, and pointerLocation relies on them
    // to match its second line.
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

std::string xdotoolOutput(const std::string& arguments) {
    return commandOutput(command(arguments));
}

bool focusWindow(unsigned long window) {
    const std::string id = std::to_string(window);
    return xdotool("windowraise " + id) && xdotool("windowfocus " + id);
}

bool pointerMove(int32_t x, int32_t y) {
    return xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

bool pointerLocation(int32_t& x, int32_t& y) {
    // "X=12\nY=34\nSCREEN=0\nWINDOW=..."
    const std::string shell = xdotoolOutput("getmouselocation --shell");
    // sscanf counts the values it converted: both numbers give 2, while empty output or a missing
    // Y line gives less and so false.
    return std::sscanf(shell.c_str(), "X=%d\nY=%d", &x, &y) == 2;
}

bool pointerClick(int32_t x, int32_t y, int32_t button) {
    // The server queues the motion before the press: the program reads both
    // in that order, however late.
    return pointerMove(x, y) && xdotool("click " + std::to_string(button));
}

bool keyPress(const std::string& name) { return xdotool("key " + name); }
bool keyDown(const std::string& name) { return xdotool("keydown " + name); }
bool keyUp(const std::string& name) { return xdotool("keyup " + name); }

bool keyHold(const std::string& name, int32_t milliseconds) {
    // A press that fails returns at once, with no wait and no release.
    if (!keyDown(name)) {
        return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return keyUp(name);
}

// The single quotes keep the shell from splitting the text at spaces, so "two words" reaches
// xdotool as one argument.
bool typeText(const std::string& text) { return xdotool("type --delay 60 '" + text + "'"); }
