// launcherart: the description read from launcher.txt, the pictures drawn
// from it, and the polygons of the outline.
#pragma once

#include "game/UntMainRegion.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct artText {
    std::string text;
    int32_t size = 0;
    int32_t centreX = 0;
    int32_t baseline = 0;
};

struct artFace {
    uint32_t face = 0;
    uint32_t edge = 0;
    uint32_t caption = 0;
};

struct artButton {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::string caption;
};

struct artShape {
    std::vector<int32_t> xy; // x, y pairs
};

struct artSource {
    int32_t width = 0;
    int32_t height = 0;
    std::map<std::string, uint32_t> colours;
    artText title;
    artText subtitle;
    artFace faces[3];
    std::vector<artButton> buttons;
    artShape base;
    std::vector<artShape> unions;
    std::vector<artShape> cuts;
};

// 0xAARRGGBB pixels, row 0 on top.
struct artPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Reads the description; false with a message on standard error.
bool ArtSourceRead(const std::string& path, artSource& source);

// Draws with the font file (a TrueType face); false when it cannot be loaded.
bool ArtFontOpen(const std::string& path);
void ArtFontClose();
// The window's outline in background pixels.
mainRegion ArtOutline(const artSource& source);
// Opaque inside the outline, transparent black outside it.
artPicture ArtDrawBackground(const artSource& source);
// Picture 0, 1 or 2 of the button.
artPicture ArtDrawButton(const artSource& source, const artButton& button, int32_t index);
