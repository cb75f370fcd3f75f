// zukAudio: WAV sounds: the header, the walk over the chunks to "data", and
// filling a buffer from the data chunk.
// Depends on zukDataFile, zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t riffHeaderBytes = 12;
constexpr int32_t formatHeadBytes = 24;

// Skips a chunk body. The target is worked out in 64 bits and held to the
// file's end, so no size can wrap the position backwards.
void SkipChunk(const soundData& sound, const uint8_t* identifier, uint64_t size) {
    int32_t file = sound.dataFile;
    int64_t here = std::max<int32_t>(DataFileTell(file), 0);
    uint64_t target =
        std::min<uint64_t>(static_cast<uint64_t>(here) + size,
                           static_cast<uint64_t>(std::max<int32_t>(DataFileSize(file), 0)));
    if (!DataFileSeek(file, static_cast<int32_t>(target))) {
        LogError("AudioWavSeekData - Unable to seek past chunk \"" +
                 std::string(reinterpret_cast<const char*>(identifier), 4) + "\" in " +
                 AudioQuoted(sound) + ".");
    }
}

// A size beyond the file's end reads what the file holds: 0xFFFFFFFF, "as far
// as the file goes", is written by streaming recorders, and a cut file would
// otherwise ask the disk again at every wrap of a loop.
uint64_t DataChunkSize(int32_t file, uint64_t size) {
    size = std::min(
        size, static_cast<uint64_t>(std::max<int32_t>(DataFileSize(file) - DataFileTell(file), 0)));
    // Samples are two bytes: an odd last byte is no sample and OpenAL would
    // refuse the buffer.
    return size & ~uint64_t{1};
}

// Reads the next step of a fill into the bytes; gives false when it delivers nothing.
bool ReadStep(int32_t soundIndex, uint8_t* bytes, int32_t& collected, bool& rewound) {
    audioUnitState& state = AudioState();
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    wavReadState& wav = state.wavStates[static_cast<size_t>(sound.wavState)];
    if (wav.dataSize == 0) {
        AudioWavSeekData(soundIndex);
        if (wav.dataSize == 0) {
            if (sound.loop) {
                LogError("AudioWavBufferData - Wave file " + AudioQuoted(sound) +
                         " contains no data.");
            }
            return false;
        }
        rewound = true;
        return !sound.ended;
    }
    uint64_t want = std::min<uint64_t>(wav.dataSize - wav.position,
                                       static_cast<uint64_t>(audioFillBytes - collected));
    int32_t got = DataFileRead(sound.dataFile, bytes + collected, static_cast<int32_t>(want));
    bool afterRewind = rewound;
    rewound = false;
    if (got <= 0) {
        wav.position = 0;
        wav.dataSize = 0;
        return sound.loop && !afterRewind;
    }
    wav.position += static_cast<uint64_t>(got);
    // A file that ends inside a sample loses the half sample.
    collected += got & ~1;
    return true;
}

} // namespace

void AudioWavOpen(const std::string& file, int32_t& soundId, bool& ok) {
    audioUnitState& state = AudioState();
    soundId = -1;
    ok = false;
    if (!state.enabled) {
        return;
    }
    int32_t index = AudioNew();
    soundData& sound = state.sounds[static_cast<size_t>(index)];
    sound.fileName = file;
    state.wavStates.push_back(wavReadState{});
    sound.wavState = static_cast<int32_t>(state.wavStates.size()) - 1;
    soundId = sound.soundId;
    sound.dataFile = DataFileOpen(file);
    if (sound.dataFile < 1) {
        LogError("AudioWavOpen - Unable to open file " + AudioQuoted(sound) + ".");
        return;
    }
    uint8_t riff[riffHeaderBytes];
    if (!DataFileReadExact(sound.dataFile, riff, riffHeaderBytes)) {
        LogError("AudioWavOpen - Unable to read file header of wav file " + AudioQuoted(sound) +
                 ".");
        return;
    }
    uint8_t head[formatHeadBytes];
    if (!DataFileReadExact(sound.dataFile, head, formatHeadBytes)) {
        LogError("AudioWavOpen - Unable to read head of wave file " + AudioQuoted(sound) + ".");
        return;
    }
    // The head: chunk identifier and size, format tag, channels, samples per second, ...
    uint32_t channels = UtilLoad16(head + 10);
    int32_t rate = static_cast<int32_t>(UtilLoad32(head + 12));
    LogTrace(std::string("AudioWavOpen - Wave Channels: ") + (channels == 1 ? "Mono" : "Stereo"));
    LogTrace("AudioWavOpen - Wave Frequency: " + std::to_string(rate) + "Hz");
    uint32_t bitsPerSample = UtilLoad16(head + 22);
    // Only 16-bit samples can be handed on as they stand; 8-bit data would
    // play as noise at half its length.
    if (channels != 1 || bitsPerSample != 16) {
        LogError("AudioWavOpen - Wave file " + AudioQuoted(sound) +
                 " does not contain 16-bit mono sound data.");
        return;
    }
    sound.format = AL_FORMAT_MONO16;
    sound.frequency = rate;
    sound.ended = false;
    ok = true;
}

void AudioWavSeekData(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    if (!AudioValidIndex(soundIndex) ||
        state.sounds[static_cast<size_t>(soundIndex)].wavState < 0) {
        return;
    }
    const soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    wavReadState& wav = state.wavStates[static_cast<size_t>(sound.wavState)];
    wav.position = 0;
    wav.dataSize = 0;
    if (wav.foundStart >= 0 && DataFileSeek(sound.dataFile, wav.foundStart)) {
        wav.dataSize = wav.foundSize;
        return;
    }
    if (!DataFileSeek(sound.dataFile, riffHeaderBytes)) {
        LogError("AudioWavSeekData - Unable to skip riff header in " + AudioQuoted(sound) + ".");
    }
    // Every pass reads eight bytes and never seeks back, so the walk ends.
    for (;;) {
        uint8_t identifier[4];
        uint8_t size[4];
        if (!DataFileReadExact(sound.dataFile, identifier, 4)) {
            LogError("AudioWavSeekData - No \"data\" chunk in " + AudioQuoted(sound) + ".");
            return;
        }
        if (!DataFileReadExact(sound.dataFile, size, 4)) {
            LogError("AudioWavSeekData - Unable to read chunk size in " + AudioQuoted(sound) + ".");
            return;
        }
        if (std::memcmp(identifier, "data", 4) == 0) {
            wav.dataSize = DataChunkSize(sound.dataFile, UtilLoad32(size));
            wav.foundStart = DataFileTell(sound.dataFile);
            wav.foundSize = wav.dataSize;
            return;
        }
        SkipChunk(sound, identifier, UtilLoad32(size));
    }
}

bool AudioWavBufferData(int32_t soundIndex, ALuint buffer) {
    audioUnitState& state = AudioState();
    if (!AudioValidIndex(soundIndex) ||
        state.sounds[static_cast<size_t>(soundIndex)].wavState < 0) {
        return false;
    }
    std::vector<uint8_t>& bytes = state.fillBytes;
    bytes.resize(audioFillBytes);
    int32_t collected = 0;
    bool rewound = false;
    bool delivered = true;
    while (delivered && collected < audioFillBytes) {
        delivered = ReadStep(soundIndex, bytes.data(), collected, rewound);
    }
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    if (!delivered) {
        sound.ended = true;
        if (sound.loop) {
            AudioWavSeekData(soundIndex);
        }
    }
    if (collected == 0) {
        return false;
    }
    state.al.alBufferData(buffer, sound.format, bytes.data(), collected, sound.frequency);
    ALenum code = state.al.alGetError();
    if (code != AL_NO_ERROR) {
        LogError("AudioWavBufferData - Failed to buffer Wave data.  RC Error = " +
                 std::to_string(code));
        return false;
    }
    return true;
}

void AudioWavClose(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    DataFileClose(sound.dataFile);
    sound.dataFile = -1;
    int32_t removed = sound.wavState;
    state.wavStates.erase(state.wavStates.begin() + removed);
    sound.wavState = -1;
    for (soundData& other : state.sounds) {
        if (other.wavState > removed) {
            other.wavState--;
        }
    }
}
