// zukAudio: stopping, pausing, resuming and suspending sounds, and their status.
// Depends on zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"

namespace {

// A source that stops at once (all its buffers played) never reports playing,
// so the play call is repeated only a few times.
constexpr int resumeAttempts = 4;

// The emitter's source of a sound, or 0 when it has none.
ALuint SoundSource(int32_t soundId) {
    audioUnitState& state = AudioState();
    int32_t index = AudioFind(soundId);
    if (index < 0) {
        return 0;
    }
    // The index is looked up on each call and not kept, because StealEmitter can hand a sound's
    // emitter to another sound and set this field to -1.
    int32_t emitter = state.sounds[static_cast<size_t>(index)].emitter;
    return emitter < 0 ? 0 : state.emitters[static_cast<size_t>(emitter)].source;
}

// Acts only on a paused source, because alSourcePlay would start a playing source again from the
// front of its queue and would replay a stopped one. A failed state query gives -1, which is not
// AL_PAUSED, so that source is left alone too.
void ResumeSource(ALuint source, const std::string& prefix) {
    const audioOpenALTable& al = AudioState().al;
    if (AudioSourceState(source, prefix + "Failed to determine emitter status.  RC Error = ") !=
        AL_PAUSED) {
        return;
    }
    for (int attempt = 0; attempt < resumeAttempts; attempt++) {
        al.alSourcePlay(source);
        AudioALFailed(prefix + "Failed to play emitter.  RC Error = ");
        if (AudioSourceState(
                source, prefix + "Failed to determine emitter status on resume.  RC Error = ") ==
            AL_PLAYING) {
            return;
        }
    }
}

// Goes through the emitters and not the sounds, since a sound without an emitter has no source to
// pause. Each emitter's sound field is an index into state.sounds, so the two lists must be kept
// in step. The two texts are the log messages of the calling function.
void PauseEmitters(bool effectsOnly, const std::string& stateFailure,
                   const std::string& pauseFailure) {
    audioUnitState& state = AudioState();
    for (const emitterInfo& emitter : state.emitters) {
        int32_t category = state.sounds[static_cast<size_t>(emitter.sound)].category;
        if (effectsOnly && category != soundCategoryEffect && category != soundCategoryPlaced) {
            continue;
        }
        if (AudioSourceState(emitter.source, stateFailure) == AL_PLAYING) {
            state.al.alSourcePause(emitter.source);
            AudioALFailed(pauseFailure);
        }
    }
}

} // namespace

// Gives -1 when the query fails. That equals no OpenAL state, so callers comparing with AL_PLAYING
// or AL_PAUSED take the source as neither.
int32_t AudioSourceState(ALuint source, const std::string& failure) {
    ALint value = AL_STOPPED;
    AudioState().al.alGetSourcei(source, AL_SOURCE_STATE, &value);
    if (AudioALFailed(failure)) {
        return -1;
    }
    return value;
}

soundStatus AudioGetStatus(int32_t soundId) {
    if (!AudioState().enabled) {
        return soundStatusStopped;
    }
    ALuint source = SoundSource(soundId);
    if (source == 0) {
        return soundStatusStopped;
    }
    int32_t value =
        AudioSourceState(source, "AudioGetStatus - Failed to get emitter state.  RC Error = ");
    if (value == AL_PAUSED) {
        return soundStatusPaused;
    }
    // A source that has never been played (AL_INITIAL) and a failed query (-1) both count as
    // stopped.
    return value == AL_PLAYING ? soundStatusPlaying : soundStatusStopped;
}

// The sound keeps its emitter, so a later AudioPlay can use the same source again. StealEmitter
// also calls this to empty a source before passing it on.
void AudioStop(int32_t soundId) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    audioTrace trace("AudioStop - ");
    ALuint source = SoundSource(soundId);
    if (source == 0) {
        return;
    }
    state.al.alSourceStop(source);
    AudioALFailed("AudioStop - Unable to stop sound.  ");
    // Setting buffer 0 releases the whole queue. OpenAL allows this only on a source that is not
    // playing or paused, so it has to follow the stop.
    state.al.alSourcei(source, AL_BUFFER, 0);
    AudioALFailed("AudioStop - Unable to detach buffers.  ");
}

void AudioPause(int32_t soundId) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    ALuint source = SoundSource(soundId);
    if (source != 0) {
        // No state check is needed: OpenAL ignores a pause on a source that is not playing.
        state.al.alSourcePause(source);
        AudioALFailed("AudioPause - Failed to pause emitter.  RC Error = ");
    }
}

void AudioPauseAll() {
    if (AudioState().enabled) {
        PauseEmitters(false, "AudioPauseAll - Failed to determine emitter state.  RC Error = ",
                      "AudioPauseAll - Failed to pause emitter.  RC Error = ");
    }
}

void AudioPauseSounds() {
    if (AudioState().enabled) {
        PauseEmitters(true, "AudioPauseSounds - Failed to get emitter status.  RC Error = ",
                      "AudioPauseSounds - Failed to pause emitter.  RC Error = ");
    }
}

void AudioResume(int32_t soundId) {
    if (!AudioState().enabled) {
        return;
    }
    ALuint source = SoundSource(soundId);
    if (source != 0) {
        ResumeSource(source, "AudioResume - ");
    }
}

// Resumes every paused emitter, including those paused singly by AudioPause; AudioResumeSuspended
// is limited to the sounds that AudioSuspend noted.
void AudioResumeAll() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    for (const emitterInfo& emitter : state.emitters) {
        ResumeSource(emitter.source, "AudioResumeAll - ");
    }
}

// Notes only the sounds that were playing, so one that was already paused stays paused after
// AudioResumeSuspended. Ids are kept and not indices: an id that is no longer found is simply
// passed over on resuming.
void AudioSuspend() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    state.suspended.clear();
    for (size_t i = 0; i < state.sounds.size(); i++) {
        int32_t soundId = state.sounds[i].soundId;
        if (AudioGetStatus(soundId) == soundStatusPlaying) {
            AudioPause(soundId);
            state.suspended.push_back(soundId);
        }
    }
}

void AudioResumeSuspended() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    for (int32_t soundId : state.suspended) {
        AudioResume(soundId);
    }
}
