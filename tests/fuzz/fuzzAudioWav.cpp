// Fuzzes the WAV header, the chunk walk and the buffer fills with arbitrary file bytes.
#include "tests/support/audioFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AudioFuzzPlay(data, size, ".wav");
    return 0;
}
