// platformText: ASCII-only case folding for the layer's name comparisons
// (files, INI names, library names); no locale.
#pragma once

#include <string>

char PlatformTextLowerChar(char c);
std::string PlatformTextLower(const std::string& text);
bool PlatformTextEqualNoCase(const std::string& a, const std::string& b);
