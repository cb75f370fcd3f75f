// Fuzz target: the JPEG decoder of the image unit.
#include "framework/zukImageJPG.h"
#include "tests/support/imageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        ImageJPGUnitInitialization();
        return true;
    }();
    (void)ready;
    ImageFuzzRead(data, size, ".jpg");
    return 0;
}
