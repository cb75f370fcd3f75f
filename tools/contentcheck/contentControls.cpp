// contentcheck: the controls that the texts a player reads (briefings, screen
// texts, the manual) name must be bound by default, or the text sends the
// player to a key that does nothing.
#include "tools/contentcheck/contentcheck.h"

#include "game/gameDefaultControls.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

struct namedControl {
    const char* phrase;
    int32_t code;
};

// How the texts name controls, with the control each phrase means.
constexpr namedControl phrases[] = {
    {"left button", 114},
    {"left mouse button", 114},
    {"right button", 116},
    {"right mouse button", 116},
    {"middle button", 115},
    {"Ctrl", 27},
    {"Alt", 12},
    {"Left Shift", 101},
    {"Right Shift", 102},
    {"Escape", gameDefaults::keyEscape},
};

bool bound(int32_t code) {
    return code == gameDefaults::keyEscape ||
           std::any_of(gameDefaults::controls.begin(), gameDefaults::controls.end(),
                       [code](const gameDefaults::binding& b) { return b.key == code; });
}

bool wordAt(const std::string& text, size_t at, size_t length) {
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return (at == 0 || !letter(text[at - 1])) &&
           (at + length >= text.size() || !letter(text[at + length]));
}

} // namespace

std::vector<std::string> ContentUnboundControls(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> faults;
    for (const namedControl& named : phrases) {
        const std::string phrase = named.phrase;
        for (size_t at = text.find(phrase); at != std::string::npos;
             at = text.find(phrase, at + 1)) {
            if (wordAt(text, at, phrase.size()) && !bound(named.code)) {
                faults.push_back("names \"" + phrase + "\", which no default control is");
                break;
            }
        }
    }
    return faults;
}
