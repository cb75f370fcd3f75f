// jpegBuilds: the JPEG decoder's two builds of its transform and colour
// conversion, for a test to run each: the one for any processor, and the
// AVX2 one where this processor has it.
#pragma once

#include "framework/zukImageJPGTables.h"

#include <vector>

inline std::vector<bool> JpegBuilds() {
    std::vector<bool> builds{false};
    if (__builtin_cpu_supports("avx2")) builds.push_back(true);
    return builds;
}
