// audioFuzzing: plays fuzzer bytes as a sound file through zukAudio and the
// fake OpenAL: open, play, refills across the end, looping and not.
// Depends on zukAudio, fakeOpenAL, testFolders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// extension: ".wav" or ".ogg". Traps when a buffer would carry a half sample
// or more than one fill.
void AudioFuzzPlay(const uint8_t* data, size_t size, const std::string& extension);
