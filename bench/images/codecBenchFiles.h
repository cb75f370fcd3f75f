// The files the codec benchmarks decode, made once in a scratch folder:
// 1024 x 768 baseline JPEGs at 4:2:0 and 4:4:4 and a GIF of one picture; and
// the photographs that the build made from a wallpaper package.
#pragma once

#include <string>

struct codecBenchFiles {
    std::string jpeg420;
    std::string jpeg444;
    std::string gif;
};

// A photograph: photoFile(1024, 420) is the 1024 x 768 file at 4:2:0.
std::string photoFile(int width, int sampling);

// Initialises the units the readers need on first use.
const codecBenchFiles& CodecBenchFiles();
