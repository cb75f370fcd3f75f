// zukAudio: positions and velocities of sounds, and the listener.
// Depends on zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"

#include <cmath>
#include <numbers>

namespace {

// Keeps where sounds and the listener are and how they move, and passes this on to OpenAL in
// single precision. A sound's values are stored even while it has no emitter, since AudioPlay sets
// up the source from them when the sound starts. The listener's values are kept in the unit state
// and sent at once. With audio disabled the public functions do nothing, so values given then are
// not remembered.
std::array<float, 3> Floats(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Stores the values in the sound and hands them to its emitter, if any.
void PlaceSound(int32_t soundId, std::array<float, 3> soundData::*field, ALenum param,
                const std::array<float, 3>& values, const std::string& failure) {
    audioUnitState& state = AudioState();
    int32_t index = AudioFind(soundId);
    if (index < 0) {
        return;
    }
    soundData& sound = state.sounds[static_cast<size_t>(index)];
    // field selects position or velocity, so both setters share this code; param must name the
    // matching OpenAL property. The store comes before the emitter test so that a silent sound
    // also keeps its values.
    sound.*field = values;
    if (sound.emitter >= 0) {
        state.al.alSourcefv(state.emitters[static_cast<size_t>(sound.emitter)].source, param,
                            values.data());
        AudioALFailed(failure);
    }
}

// Sends all three listener values even when one has changed. prefix names the calling function in
// the log.
void HandListener(const std::string& prefix) {
    audioUnitState& state = AudioState();
    state.al.alListenerfv(AL_POSITION, state.listenerPosition.data());
    AudioALFailed(prefix + "Failed to set listener position.  RC Error = ");
    state.al.alListenerfv(AL_VELOCITY, state.listenerVelocity.data());
    AudioALFailed(prefix + "Failed to set listener velocity.  RC Error = ");
    state.al.alListenerfv(AL_ORIENTATION, state.listenerOrientation.data());
    AudioALFailed(prefix + "Failed to set listener orientation.  RC Error = ");
}

} // namespace

void AudioSetPosition(int32_t soundId, double x, double y, double z) {
    if (!AudioState().enabled) {
        return;
    }
    audioTrace trace("AudioSetPosition - ");
    PlaceSound(soundId, &soundData::position, AL_POSITION, Floats(x, y, z),
               "AudioSetPosition - Failed to set emitter position.  RC Error = ");
}

void AudioSetVelocity(int32_t soundId, double x, double y, double z) {
    if (!AudioState().enabled) {
        return;
    }
    audioTrace trace("AudioSetVelocity - ");
    PlaceSound(soundId, &soundData::velocity, AL_VELOCITY, Floats(x, y, z),
               "AudioSetVelocity - Failed to set emitter velocity.  RC Error = ");
}

void AudioListenerSetPosition(double x, double y, double z) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    state.listenerPosition = Floats(x, y, z);
    HandListener("AudioListenerSetPosition - ");
}

void AudioListenerSetVelocity(double x, double y, double z) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    state.listenerVelocity = Floats(x, y, z);
    HandListener("AudioListenerSetVelocity - ");
}

// Heading 0 looks along -z, heading 90 along +x; up is always +y.
void AudioListenerSetOrientation(double heading) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    // Turns the compass heading into an angle in radians. Heading 180 gives 270 degrees, where
    // -cos is 0 and -sin is 1, so the listener looks along +z.
    double a = (heading + 90.0) * std::numbers::pi / 180.0;
    // OpenAL expects six floats here: the looking direction first, then the up direction.
    state.listenerOrientation = {
        static_cast<float>(-std::cos(a)), 0.0f, static_cast<float>(-std::sin(a)), 0.0f, 1.0f, 0.0f};
    state.al.alListenerfv(AL_ORIENTATION, state.listenerOrientation.data());
    AudioALFailed("AudioListenerSetOrientation - Failed to set listener orientation.  RC Error = ");
}
