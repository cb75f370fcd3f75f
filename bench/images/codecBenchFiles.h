// The files the codec benchmarks decode, made once in a scratch folder:
// 1024 x 768 baseline JPEGs at 4:2:0 and 4:4:4 and a GIF of one picture.
#pragma once

#include <string>

struct codecBenchFiles {
    std::string jpeg420;
    std::string jpeg444;
    std::string gif;
};

// Initialises the units the readers need on first use.
const codecBenchFiles& CodecBenchFiles();
