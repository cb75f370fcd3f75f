// platformText: ASCII case folding. No dependencies.
#include "platform/platformText.h"

// Folds only the bytes 'A' to 'Z', so 'Q' becomes 'q' while digits and the bytes of UTF-8
// sequences pass unchanged.
char PlatformTextLowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string PlatformTextLower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        c = PlatformTextLowerChar(c);
    }
    return lower;
}

bool PlatformTextEqualNoCase(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so unequal sizes settle it and one index serves both.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (PlatformTextLowerChar(a[i]) != PlatformTextLowerChar(b[i])) {
            return false;
        }
    }
    return true;
}
