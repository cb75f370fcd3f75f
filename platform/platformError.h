// platformError: the last platform error of the calling thread (from SDL or
// errno), as the text the log quotes.
#pragma once

#include <cstdint>
#include <string>

// The last error's text, with trailing CR and LF (only those) removed.
// Empty when no error has been recorded.
std::string PlatformErrorGetText();
// Records an error by its text (SDL's message, a loader's reason).
void PlatformErrorSet(const std::string& text);
// Records an errno value; its text comes from the C library (none for a
// code the library does not know).
void PlatformErrorSetCode(int32_t code);
// The last recorded errno value; 0 when the last error was set by text.
int32_t PlatformErrorGetCode();
