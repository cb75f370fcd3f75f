// Fuzz target: the GIF reader of the image unit.
#include "framework/zukImageGIF.h"
#include "tests/support/imageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        ImageGIFUnitInitialization();
        return true;
    }();
    (void)ready;
    ImageFuzzRead(data, size, ".gif");
    return 0;
}
