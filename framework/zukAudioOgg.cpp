// zukAudio: Ogg Vorbis sounds: libvorbisfile's callbacks over data files,
// opening, rewinding and decoding into a buffer.
// Depends on libvorbisfile, zukDataFile, zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"

#include <limits>

namespace {

// Plays Ogg Vorbis data by letting libvorbisfile read a data file through four callbacks and
// decoding it into OpenAL buffers as 16-bit mono samples. Opening makes a sound entry, binds a
// decoder state to its id and then opens the decoder, which already reads through the callbacks.
// Each fill then decodes into a byte vector shared through the unit state and uploads it,
// rewinding in mid-fill when the sound loops. The callbacks find the sound by its id on each call,
// so the id must be set before the decoder opens and the sound must stay findable until the
// decoder is cleared.
constexpr int oggReadBytes = 4096;
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// The sound a decoder state is bound to, or nullptr (logged with prefix).
soundData* BoundSound(void* source, const char* prefix) {
    // The decoder holds a pointer to the separately allocated oggDecoderState, not to the
    // soundData, so it does not depend on where the sound entry lies in state.sounds.
    auto* ogg = static_cast<oggDecoderState*>(source);
    int32_t index = AudioFind(ogg->soundId);
    if (index < 0) {
        LogError(std::string(prefix) + "Invalid soundId = " + std::to_string(ogg->soundId));
        return nullptr;
    }
    return &AudioState().sounds[static_cast<size_t>(index)];
}

// Works like fread: the result counts whole items, not bytes. With size 4 and count 10, a read
// that gets 22 bytes gives 22 / 4 = 5. End of file and a read error both give 0.
size_t AudioOggRead(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0 || count == 0) {
        return 0;
    }
    soundData* sound = BoundSound(source, "AudioOggRead - ");
    if (sound == nullptr) {
        return 0;
    }
    size_t bytes = 0;
    // DataFileRead takes a 32-bit count, so a product that overflows or exceeds int32Max is cut to
    // int32Max and the caller gets a short read.
    if (__builtin_mul_overflow(size, count, &bytes) || bytes > static_cast<size_t>(int32Max)) {
        bytes = static_cast<size_t>(int32Max);
    }
    int32_t got = DataFileRead(sound->dataFile, buffer, static_cast<int32_t>(bytes));
    return got <= 0 ? 0 : static_cast<size_t>(got) / size;
}

// The target is checked in 64 bits: a data file position is 32 bits.
int AudioOggSeek(void* source, ogg_int64_t offset, int whence) {
    soundData* sound = BoundSound(source, "AudioOggSeek - ");
    if (sound == nullptr) {
        return -1;
    }
    // The base is the start, the current position or the file size. For a file of 1000 bytes,
    // SEEK_END with offset -200 gives target 800; offset -1200 gives -200 and is refused.
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = DataFileTell(sound->dataFile);
    } else if (whence == SEEK_END) {
        base = DataFileSize(sound->dataFile);
    } else if (whence != SEEK_SET) {
        return -1;
    }
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0 || target > int32Max ||
        !DataFileSeek(sound->dataFile, static_cast<int32_t>(target))) {
        LogError("AudioOggSeek - Unable to seek to position in " + AudioQuoted(*sound) + ".");
        return -1;
    }
    return 0;
}

// Runs from ov_clear. Setting dataFile to -1 marks the handle as gone, so the sound does not keep
// the number of a closed file.
int AudioOggClose(void* source) {
    soundData* sound = BoundSound(source, "AudioOggClose - ");
    if (sound != nullptr) {
        DataFileClose(sound->dataFile);
        sound->dataFile = -1;
    }
    return 0;
}

long AudioOggTell(void* source) {
    soundData* sound = BoundSound(source, "AudioOggTell - ");
    return sound == nullptr ? -1 : DataFileTell(sound->dataFile);
}

const ov_callbacks oggCallbacks = {AudioOggRead, AudioOggSeek, AudioOggClose, AudioOggTell};

// Leaves ok untouched unless the stream is usable, so the caller must set it to false first.
void OpenDecoder(soundData& sound, bool& ok) {
    oggDecoderState& ogg = *sound.ogg;
    int result = ov_open_callbacks(&ogg, &ogg.decoder, nullptr, 0, oggCallbacks);
    if (result != 0) {
        LogError("AudioOggOpen - Could not open Ogg Vorbis callbacks.  RC = " +
                 std::to_string(result));
        // libvorbisfile leaves the source open when it fails.
        DataFileClose(sound.dataFile);
        sound.dataFile = -1;
        return;
    }
    // Set before the channel check: a file refused for its channels still has an open decoder, and
    // AudioOggFree relies on this flag to clear it and thereby close the data file.
    ogg.decoderOpen = true;
    const vorbis_info* info = ov_info(&ogg.decoder, -1);
    int channels = info == nullptr ? 0 : info->channels;
    long rate = info == nullptr ? 0 : info->rate;
    LogTrace(std::string("AudioOggOpen - Ogg Vorbis Channels: ") +
             (channels == 1 ? "Mono" : "Stereo"));
    LogTrace("AudioOggOpen - Ogg Vorbis Frequency: " + std::to_string(rate) + "Hz");
    if (channels != 1) {
        LogError("AudioOggOpen - Ogg Vorbis file " + AudioQuoted(sound) +
                 " does not contain 16-bit mono sound data.");
        return;
    }
    // These are handed to alBufferData with each fill. AL_FORMAT_MONO16 matches the two-byte
    // signed samples that Decode asks ov_read for.
    sound.format = AL_FORMAT_MONO16;
    sound.frequency = static_cast<int32_t>(rate);
    sound.ended = false;
    ok = true;
}

// Decodes up to a fill; gives false on a decoder error or a failed rewind.
bool Decode(int32_t soundIndex, std::vector<uint8_t>& bytes, int32_t& collected) {
    soundData& sound = AudioState().sounds[static_cast<size_t>(soundIndex)];
    oggDecoderState& ogg = *sound.ogg;
    bool rewound = false;
    long result = 1;
    while (result != 0 && collected < audioFillBytes) {
        // Asks for little-endian (0), two-byte (2), signed (1) samples. ov_read may give fewer
        // bytes than asked, so the loop goes on until the fill is reached or the stream ends.
        result = ov_read(&ogg.decoder, reinterpret_cast<char*>(bytes.data()) + collected,
                         oggReadBytes, 0, 2, 1, &ogg.bitstream);
        if (result < 0) {
            LogError("AudioOggBufferData - Unable to buffer data from " + AudioQuoted(sound) +
                     ".  " + AudioOggErrorText(static_cast<int32_t>(result)));
            return false;
        }
        collected += static_cast<int32_t>(result);
        if (result > 0) {
            // Data since the last rewind allows another one, so a short looping sound can repeat
            // several times within one fill.
            rewound = false;
        } else if (sound.loop && !rewound) {
            // A stream without samples gives 0 again at once and ends the fill.
            if (!AudioOggSeekData(soundIndex)) {
                LogError("AudioOggBufferData - Could not seek start of " + AudioQuoted(sound) +
                         " for looping.  " + AudioOggErrorText(0));
                return false;
            }
            rewound = true;
            // Replaces the 0 of the stream's end, which would otherwise stop the loop and mark the
            // sound as ended.
            result = 1;
        }
    }
    // Reached with 0 by a sound that does not loop, or by a looping one that gave nothing after
    // its rewind. A fill that filled up first leaves ended as it was, even if no data remains; the
    // next fill then finds the end.
    if (result == 0) {
        sound.ended = true;
    }
    return true;
}

} // namespace

// With Ogg disabled soundId stays -1 and no entry is made. Once the entry exists, soundId is given
// back even if opening fails, so the caller must look at ok and still has a sound to dispose of.
void AudioOggOpen(const std::string& file, int32_t& soundId, bool& ok) {
    audioUnitState& state = AudioState();
    soundId = -1;
    ok = false;
    if (!state.oggEnabled) {
        return;
    }
    int32_t index = AudioNew();
    soundData& sound = state.sounds[static_cast<size_t>(index)];
    sound.fileName = file;
    sound.ogg = std::make_unique<oggDecoderState>();
    // Must come before OpenDecoder, because ov_open_callbacks reads the headers through callbacks
    // that look the sound up by this id.
    sound.ogg->soundId = sound.soundId;
    soundId = sound.soundId;
    sound.dataFile = DataFileOpen(file);
    if (sound.dataFile < 1) {
        LogError("AudioOggOpen - Unable to open file " + AudioQuoted(sound) + ".");
        return;
    }
    OpenDecoder(sound, ok);
}

// Goes back to sample 0 through the decoder and not by moving the data file directly, so that
// libvorbisfile's own position and buffered data stay in step with the file.
bool AudioOggSeekData(int32_t soundIndex) {
    if (!AudioValidIndex(soundIndex) || !AudioState().sounds[static_cast<size_t>(soundIndex)].ogg) {
        return false;
    }
    const soundData& sound = AudioState().sounds[static_cast<size_t>(soundIndex)];
    int result = ov_pcm_seek(&sound.ogg->decoder, 0);
    if (result != 0) {
        LogError("AudioOggSeekData - Unable to seek start of ogg data in " + AudioQuoted(sound) +
                 " with soundId = " + std::to_string(sound.soundId) + ".  " +
                 AudioOggErrorText(result));
        return false;
    }
    return true;
}

// Gives true only when the buffer received data. False covers a decoder error, a failed upload and
// a stream with nothing left, so callers stop filling in all these cases. Bytes collected before a
// decoder error are dropped.
bool AudioOggBufferData(int32_t soundIndex, ALuint buffer) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return false;
    }
    audioTrace trace("AudioOggBufferData - ");
    if (!AudioValidIndex(soundIndex) || !state.sounds[static_cast<size_t>(soundIndex)].ogg) {
        return false;
    }
    std::vector<uint8_t>& bytes = state.fillBytes;
    // A decode call is never split, so a fill may pass its size by one call.
    bytes.resize(audioFillBytes + oggReadBytes);
    int32_t collected = 0;
    if (!Decode(soundIndex, bytes, collected)) {
        return false;
    }
    LogTrace("AudioOggBufferData - Decoded " + std::to_string(collected) + " bytes.");
    if (collected == 0) {
        return false;
    }
    const soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    // OpenAL copies the samples during this call, so the shared vector can be used for the next
    // fill at once.
    state.al.alBufferData(buffer, sound.format, bytes.data(), collected, sound.frequency);
    return !AudioALFailed("AudioOggBufferData - Failed to buffer Ogg data.  RC Error = ");
}

// Call it while the sound can still be found by its id: ov_clear runs AudioOggClose, which looks
// the sound up to close its data file. Without an open decoder no file is closed here; OpenDecoder
// has already done so after a failed open. sound.ogg must not be null.
void AudioOggFree(soundData& sound) {
    if (sound.ogg->decoderOpen) {
        ov_clear(&sound.ogg->decoder);
    }
    sound.ogg.reset();
}

std::string AudioOggErrorText(int32_t code) {
    const char* sentence = nullptr;
    switch (code) {
        case OV_ENOSEEK:
            sentence = "Bitstream is not seekable.";
            break;
        case OV_EBADLINK:
            sentence = "Invalid stream section supplied to libvorbisfile, or the requested link is "
                       "corrupt.";
            break;
        case OV_EINVAL:
            sentence =
                "Invalid argument value; possibly called with an OggVorbis_File structure that "
                "isn't open.";
            break;
        case OV_EFAULT:
            sentence = "Internal logic fault; indicates a bug or heap/stack corruption.";
            break;
        case OV_EREAD:
            sentence = "A read from media returned an error.";
            break;
        case OV_HOLE:
            sentence =
                "Interruption in the data (e.g. garbage between pages, loss of sync followed by "
                "recapture, or a "
                "corrupt page).";
            break;
        default:
            // Returns at once, so sentence is never null below the switch.
            return "Unrecgoznied Ogg Vorbis error " + std::to_string(code) + ".";
    }
    return std::string(sentence) + "  Error = " + std::to_string(code);
}
