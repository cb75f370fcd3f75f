// zukAudio: starting a sound: finding it an emitter (new or taken from a less
// important sound by rating) and setting the source up.
// Depends on zukLog, platformClock.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"
#include "platform/platformClock.h"

#include <limits>

namespace {

// Starts sounds and shares out a limited number of OpenAL sources among them. A sound that has no
// emitter first tries for a new source and, if OpenAL gives none, takes one from a sound whose
// rating is the same or larger. The source is then emptied, filled from the start of the sound's
// data, set up and played. Sounds and emitters refer to each other by index, so both sides must
// change together whenever an emitter is made or passed on.
constexpr int64_t notPlayingPenalty = 1000;

bool CreateEmitter(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    ALuint source = 0;
    state.al.alGenSources(1, &source);
    // Not logged, because running out of sources is expected here and AudioPlay goes on to
    // StealEmitter. Reading the error also clears it for the next check.
    if (state.al.alGetError() != AL_NO_ERROR) {
        return false;
    }
    state.emitters.push_back(emitterInfo{soundIndex, source, 0});
    // Completes the link in both directions: the emitter holds the sound's index, and the sound
    // holds the index of the entry just added at the end.
    state.sounds[static_cast<size_t>(soundIndex)].emitter =
        static_cast<int32_t>(state.emitters.size()) - 1;
    return true;
}

// The sound that gives its emitter up: the largest rating at least the new
// sound's own, and among equals the one that started longest ago. Sounds
// without an emitter have nothing to give.
int32_t FindVictim(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    // The new sound has no emitter yet, so it must be included explicitly, and its rating carries
    // no penalty for not playing.
    int32_t own = AudioGetRating(soundIndex, true);
    uint32_t now = PlatformClockGetTicks();
    int32_t victim = -1;
    int32_t victimRating = 0;
    uint32_t victimAge = 0;
    for (size_t i = 0; i < state.sounds.size(); i++) {
        int32_t emitter = state.sounds[i].emitter;
        if (static_cast<int32_t>(i) == soundIndex || emitter < 0) {
            continue;
        }
        int32_t rating = AudioGetRating(static_cast<int32_t>(i), false);
        // Unsigned subtraction stays right when the tick counter wraps: a start at 4294967290 and
        // a now of 4 give an age of 10.
        uint32_t age = now - state.emitters[static_cast<size_t>(emitter)].startTick;
        // Equal ratings pass, so a new footstep (5) can replace an older footstep but not a
        // playing pick-up sound (4).
        if (rating < own) {
            continue;
        }
        if (victim < 0 || rating > victimRating || (rating == victimRating && age > victimAge)) {
            victim = static_cast<int32_t>(i);
            victimRating = rating;
            victimAge = age;
        }
    }
    return victim;
}

bool StealEmitter(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    if (state.emitters.empty()) {
        LogError("AudioPlay - Unable to find emitter for sound.");
        return false;
    }
    int32_t victim = FindVictim(soundIndex);
    if (victim < 0) {
        return false;
    }
    soundData& loser = state.sounds[static_cast<size_t>(victim)];
    int32_t emitter = loser.emitter;
    // Must run before the link is cut, because AudioStop finds the source through loser.emitter.
    // It also detaches the loser's buffers, so the source is handed over empty.
    AudioStop(loser.soundId);
    loser.emitter = -1;
    state.emitters[static_cast<size_t>(emitter)].sound = soundIndex;
    state.sounds[static_cast<size_t>(soundIndex)].emitter = emitter;
    return true;
}

void QueueFirstBuffers(int32_t soundIndex, ALuint source) {
    audioUnitState& state = AudioState();
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    sound.queued = 0;
    // Stops at the first buffer that gets no data, so a short sound queues fewer than
    // audioBufferCount. The filled buffers are always the first ones in the array, which lets the
    // call below pass the array with just a count.
    while (sound.queued < audioBufferCount &&
           AudioBufferData(soundIndex, sound.buffers[static_cast<size_t>(sound.queued)])) {
        sound.queued++;
    }
    if (sound.queued == 0) {
        return;
    }
    state.al.alSourceQueueBuffers(source, sound.queued, sound.buffers.data());
    ALenum code = state.al.alGetError();
    if (code != AL_NO_ERROR) {
        LogError("AudioPlay - File: " + sound.fileName);
        LogError("AudioPlay - Error queueing buffers.  " + AudioOpenALErrorText(code));
        LogError("AudioPlay - Emitter: " + std::to_string(source));
        LogError("AudioPlay - Buffer Count: " + std::to_string(sound.queued));
    }
}

// Sets every property used here on each start, because a source taken from another sound still
// carries that sound's volume, position and relativity.
void SetUpSource(const soundData& sound, ALuint source) {
    const audioOpenALTable& al = AudioState().al;
    // Music, voices and plain effects move with the listener.
    al.alSourcei(source, AL_SOURCE_RELATIVE,
                 sound.category == soundCategoryPlaced ? AL_FALSE : AL_TRUE);
    AudioALFailed("AudioPlay - Failed to set emitter relativity.  RC Error = ");
    al.alSourcef(source, AL_GAIN, AudioGain(sound));
    AudioALFailed("AudioPlay - Failed to set emitter volume.  RC Error = ");
    // Looping is done by the streaming, so the queue can carry on across it.
    al.alSourcei(source, AL_LOOPING, AL_FALSE);
    AudioALFailed("AudioPlay - Failed to set emitter to not loop.  RC Error = ");
    al.alSourcefv(source, AL_POSITION, sound.position.data());
    AudioALFailed("AudioPlay - Failed to set emitter position.  RC Error = ");
    al.alSourcefv(source, AL_VELOCITY, sound.velocity.data());
    AudioALFailed("AudioPlay - Failed to set emitter velocity.  RC Error = ");
    al.alSourcef(source, AL_PITCH, 1.0f);
    AudioALFailed("AudioPlay - Failed to set emitter pitch.  RC Error = ");
}

} // namespace

// Does nothing for a sound that is already playing. A paused one is not continued but starts again
// from the beginning; AudioResume is the call that carries on. If no emitter can be had, the sound
// stays silent.
void AudioPlay(int32_t soundId) {
    audioUnitState& state = AudioState();
    if (!state.enabled || AudioGetStatus(soundId) == soundStatusPlaying) {
        return;
    }
    audioTrace trace("AudioPlay - ");
    int32_t index = AudioFind(soundId);
    if (index < 0) {
        return;
    }
    if (state.sounds[static_cast<size_t>(index)].emitter < 0 && !CreateEmitter(index) &&
        !StealEmitter(index)) {
        return;
    }
    // Taken only now, because the emitter index is not valid until CreateEmitter or StealEmitter
    // has set it.
    soundData& sound = state.sounds[static_cast<size_t>(index)];
    emitterInfo& emitter = state.emitters[static_cast<size_t>(sound.emitter)];
    // FindVictim measures a sound's age from this, so a restart on the same emitter makes the
    // sound young again.
    emitter.startTick = PlatformClockGetTicks();
    state.al.alSourceStop(emitter.source);
    AudioALFailed("AudioPlay - Failed to stop emitter.  RC Error = ");
    // A stopped source keeps its queue: OpenAL refuses to refill a queued
    // buffer, and the old audio would play first.
    state.al.alSourcei(emitter.source, AL_BUFFER, 0);
    AudioALFailed("AudioPlay - Failed to detach buffers.  RC Error = ");
    AudioSeekData(index);
    // Clears the mark left by an earlier run. It has to come before the first fill, which may set
    // it again at once for a sound shorter than the queue.
    sound.ended = false;
    QueueFirstBuffers(index, emitter.source);
    SetUpSource(sound, emitter.source);
    state.al.alSourcePlay(emitter.source);
    AudioALFailed("AudioPlay - Failed to play emitter.  RC Error = ");
}

// Gives the rating used for comparing sounds, which can be larger than the stored one. It is 0
// with audio disabled, and -1 for a bad index or for a sound without an emitter unless those are
// included.
int32_t AudioGetRating(int32_t soundIndex, bool includeWithoutEmitter) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return 0;
    }
    audioTrace trace("AudioGetRating - ");
    if (!AudioValidIndex(soundIndex)) {
        return -1;
    }
    const soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    if (sound.emitter < 0 && !includeWithoutEmitter) {
        return -1;
    }
    int64_t rating = sound.rating;
    // A paused or finished emitter is given up before a playing one.
    if (rating > 0 && sound.emitter >= 0) {
        ALuint source = state.emitters[static_cast<size_t>(sound.emitter)].source;
        if (AudioSourceState(source,
                             "AudioGetRating - Failed to determine emitter state.  RC Error = ") !=
            AL_PLAYING) {
            // A paused sound rated 2 counts as 1002 and so gives way before a playing one rated
            // 10. Ratings of 0 or less are not raised.
            rating += notPlayingPenalty;
        }
    }
    // The sum is made in 64 bits and capped: 2147483000 plus 1000 would pass the 32-bit limit and
    // turn negative, making the least important sound look like the most important.
    return static_cast<int32_t>(std::min<int64_t>(rating, std::numeric_limits<int32_t>::max()));
}
