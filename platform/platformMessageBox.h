// platformMessageBox: modal message boxes. With ZUK_MESSAGEBOX_ANSWER set
// (yes, no or ok) no box is shown: the caption and text go to standard error
// and that answer is given, so headless runs never block.
#pragma once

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
// box cannot be shown.
int32_t PlatformMessageBoxShow(const std::string& text, const std::string& caption,
                               PlatformMessageBoxKind kind);
