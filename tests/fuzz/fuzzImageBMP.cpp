// Fuzz target: the BMP reader of the image unit.
#include "tests/support/imageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageFuzzRead(data, size, ".bmp");
    return 0;
}
