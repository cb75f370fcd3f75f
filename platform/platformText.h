// platformText: ASCII-only case folding for the layer's name comparisons
// (files, INI names, library names); no locale.
#pragma once

#include <string>
#include <string_view>

char PlatformTextLowerChar(char c);
std::string PlatformTextLower(const std::string& text);
bool PlatformTextEqualNoCase(std::string_view a, std::string_view b);
