// Fuzzes the Ogg Vorbis path (the data-file callbacks, decoding, rewinding
// and looping) with arbitrary file bytes.
#include "tests/support/audioFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AudioFuzzPlay(data, size, ".ogg");
    return 0;
}
