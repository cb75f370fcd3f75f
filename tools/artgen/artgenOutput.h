// artgenOutput: the file bytes of a finished picture or mat.
#pragma once

#include "tools/artgen/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A 24- or 32-bit bitmap; in a 32-bit one the colour of clear pixels is
// taken from their neighbours, so filtering shows no dark fringe.
std::string ArtgenBitmap(const canvas& picture, int32_t bits);
// A GIF of the opaque colours; empty when the picture has more than 256.
std::string ArtgenGif(const canvas& picture);

struct matRegion {
    std::string name;
};

// A region map: every cell holds a region index, row 0 first.
struct matPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<matRegion> regions;
    std::vector<uint8_t> cells;
};

std::string ArtgenMat(const matPicture& mat);
