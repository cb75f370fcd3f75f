// zukAudio: rewinding and filling by file kind, and the per-frame refill of
// the buffers each emitter has played.
// Depends on zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"

namespace {

// Each played buffer is taken off the source's queue before it is filled, because OpenAL does not
// let a queued buffer's data be replaced.
void RefillEmitter(const emitterInfo& emitter) {
    audioUnitState& state = AudioState();
    const audioOpenALTable& al = state.al;
    ALint processed = 0;
    al.alGetSourcei(emitter.source, AL_BUFFERS_PROCESSED, &processed);
    ALenum code = al.alGetError();
    if (code != AL_NO_ERROR) {
        LogError("AudioUpdate - Could not determine number of buffers processed.  RC = " +
                 std::to_string(code));
        return;
    }
    for (ALint i = 0; i < processed; i++) {
        ALuint buffer = 0;
        al.alSourceUnqueueBuffers(emitter.source, 1, &buffer);
        code = al.alGetError();
        if (code != AL_NO_ERROR) {
            // No buffer came back, so there is nothing to refill.
            LogError("AudioUpdate - Error unqueueing buffer.  RC = " + std::to_string(code));
            return;
        }
        // The flag is read again for each buffer, since a fill can set it. A WAV fill that reaches
        // the end still returns true for its last bytes, so they are queued; later buffers stay
        // off the queue and the source runs dry.
        if (!state.sounds[static_cast<size_t>(emitter.sound)].ended &&
            AudioBufferData(emitter.sound, buffer)) {
            al.alSourceQueueBuffers(emitter.source, 1, &buffer);
            AudioALFailed("AudioUpdate - Error requeueing buffer.  ");
        }
    }
}

} // namespace

void AudioSeekData(int32_t soundIndex) {
    if (!AudioValidIndex(soundIndex)) {
        return;
    }
    const soundData& sound = AudioState().sounds[static_cast<size_t>(soundIndex)];
    if (sound.ogg) {
        if (!AudioOggSeekData(soundIndex)) {
            LogError("AudioSeekData - " + std::to_string(sound.ogg->soundId));
        }
    } else if (sound.wavState >= 0) {
        AudioWavSeekData(soundIndex);
    }
}

// True means the buffer now holds data and may be queued. A sound of neither kind falls to the WAV
// routine, which gives false for it.
bool AudioBufferData(int32_t soundIndex, ALuint buffer) {
    if (!AudioValidIndex(soundIndex)) {
        return false;
    }
    if (AudioState().sounds[static_cast<size_t>(soundIndex)].ogg) {
        return AudioOggBufferData(soundIndex, buffer);
    }
    return AudioWavBufferData(soundIndex, buffer);
}

// Has to run before the queued buffers are used up: a full WAV fill of 40960 bytes is 20480
// samples, about 0.46 seconds at 44100 Hz.
void AudioUpdate() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    audioTrace trace("AudioUpdate - ");
    for (const emitterInfo& emitter : state.emitters) {
        RefillEmitter(emitter);
    }
}
