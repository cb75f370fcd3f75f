// zukImageJPGVectors: the vector types of the JPEG decoder's transform and
// colour conversion, and how the two builds of each load them; private to
// zukImageJPG*.cpp.
#pragma once

#include <cstdint>
#include <cstring>

// Four values handled as one, so that the compiler uses the processor's
// vector instructions; each lane is computed exactly as a lone value would
// be.
using jpgDoubles = double __attribute__((vector_size(32)));
using jpgIntegers = int32_t __attribute__((vector_size(16)));

// By reference: a wide vector passed by value would change the calling
// convention between the build for any processor and the AVX2 one.
[[gnu::always_inline]] inline void jpgLoad(jpgDoubles& values, const double* from) {
    std::memcpy(&values, from, sizeof values);
}
[[gnu::always_inline]] inline void jpgLoad(jpgIntegers& values, const int32_t* from) {
    std::memcpy(&values, from, sizeof values);
}
