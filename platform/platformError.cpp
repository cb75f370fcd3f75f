// platformError: thread-local last error text and code. Depends on <cstring>.
#include "platform/platformError.h"

#include <cstring>

namespace {

thread_local std::string lastText;
thread_local int32_t lastCode = 0;

} // namespace

std::string PlatformErrorGetText() {
    std::string text = lastText;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

void PlatformErrorSet(const std::string& text) {
    lastText = text;
    lastCode = 0;
}

void PlatformErrorSetCode(int32_t code) {
    char buffer[256];
    // A code the C library has no name for gets no text: its "Unknown
    // error" stand-in is not a message, and callers then report the code.
    // The GNU strerror_r returns the text, which may not be in buffer.
    lastText = strerrorname_np(code) != nullptr ? strerror_r(code, buffer, sizeof buffer) : "";
    lastCode = code;
}

int32_t PlatformErrorGetCode() { return lastCode; }
