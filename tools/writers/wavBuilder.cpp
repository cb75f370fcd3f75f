// wavBuilder: little-endian packing of WAVE chunks.
// Depends on nothing.
#include "tools/writers/wavBuilder.h"

namespace {

// Builds WAVE files from nested strings: WavMono joins a format and a data chunk, and WavFile puts
// the RIFF head in front. Numbers go through this function, low byte first. Sizes are taken from
// the actual body, except in WavChunkSized, which writes the size it is given.
std::string Little(uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; i++) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

} // namespace

std::string WavChunkSized(const std::string& id, const std::string& body, uint32_t statedSize) {
    return id + Little(statedSize, 4) + body;
}

std::string WavChunk(const std::string& id, const std::string& body) {
    return WavChunkSized(id, body, static_cast<uint32_t>(body.size()));
}

std::string WavFormatChunk(uint16_t channels, uint32_t rate) {
    // Format 1 is PCM, with 2 bytes per sample: stereo at 44100 gives 176400 bytes per second and
    // 4 bytes per frame.
    std::string body = Little(1, 2) + Little(channels, 2) + Little(rate, 4) +
                       Little(rate * channels * 2, 4) + Little(channels * 2u, 2) + Little(16, 2);
    return WavChunk("fmt ", body);
}

std::string WavFile(const std::string& chunks) {
    // The size counts "WAVE" and the chunks but not the 8 bytes before them.
    return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string WavMono(uint32_t rate, const std::string& samples) {
    return WavFile(WavFormatChunk(1, rate) + WavChunk("data", samples));
}

std::string WavRamp(int32_t count, uint16_t first) {
    std::string samples;
    samples.reserve(static_cast<size_t>(count) * 2);
    for (int32_t i = 0; i < count; i++) {
        // The cast wraps: starting at 65534, the values run 65534, 65535, 0.
        samples += Little(static_cast<uint16_t>(first + i), 2);
    }
    return samples;
}
