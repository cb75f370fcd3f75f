// platformMessageBox: modal message boxes, their lines broken to fit the
// screen they are shown on. With ZUK_MESSAGEBOX_ANSWER set (yes, no or ok) no
// box is shown: the caption and text go to standard error as given and that
// answer is given, so headless runs never block.
#pragma once

#include "platform/platformWindow.h"

#include <cstdint>
#include <string>

enum class PlatformMessageBoxKind {
    Information, // one OK button
    YesNo,       // a question with Yes and No
};

// The buttons, with the values of the system the program was made for.
enum PlatformMessageBoxAnswer : int32_t {
    PlatformMessageBoxFailed = 0,
    PlatformMessageBoxOk = 1,
    PlatformMessageBoxYes = 6,
    PlatformMessageBoxNo = 7,
};

// The button pressed. Headless: an information box answers OK; a question
// answers Yes for "yes" (any case) and No for anything else. Failed when the
// box cannot be shown. A box of an owner shown in a window manager's frame is
// modal for it: it stays above it and keeps the keyboard focus. Keys and
// clicks made on the program's windows while the box was open are dropped. A stop signal (or a quit
// already asked for) closes the box as its escape button would, and then stops the program as at
// any other moment.
int32_t PlatformMessageBoxShow(const std::string& text, const std::string& caption,
                               PlatformMessageBoxKind kind, PlatformWindowHandle owner = nullptr);
// The text as a box on a screen of that width shows it: every line longer
// than the box's room broken at its last blanks before that room (the blanks
// make way for the break), a word longer than the room cut; the text's own
// breaks stay. Unchanged for a width below 1 (screen unknown).
std::string PlatformMessageBoxWrap(const std::string& text, int32_t screenWidth);
