// The files the image benchmarks decode, made once in a scratch folder:
// 1024 x 768 baseline JPEGs at 4:2:0 and 4:4:4, a GIF, a 24-bit BMP and a
// run-length TGA of the same picture.
#pragma once

#include <string>

struct imageBenchFiles {
    std::string jpeg420;
    std::string jpeg444;
    std::string gif;
    std::string bmp;
    std::string tga;
};

// Initialises the units the readers need on first use.
const imageBenchFiles& ImageBenchFiles();
