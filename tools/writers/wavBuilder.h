// wavBuilder: RIFF WAVE files as bytes, chunk by chunk, for sound tests.
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string>

// id + its stated size (little-endian) + body; no pad byte is added.
std::string WavChunk(const std::string& id, const std::string& body);
std::string WavChunkSized(const std::string& id, const std::string& body, uint32_t statedSize);
// A 16-byte PCM format chunk with 16 bits per sample.
std::string WavFormatChunk(uint16_t channels, uint32_t rate);
// "RIFF" + size + "WAVE" + the chunks.
std::string WavFile(const std::string& chunks);
// The usual 44-byte header followed by the samples.
std::string WavMono(uint32_t rate, const std::string& samples);
// count 16-bit samples that count up from first (wrapping), so a test can
// tell which part of a sound it got.
std::string WavRamp(int32_t count, uint16_t first = 0);
