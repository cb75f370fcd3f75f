// zukAudio: the five volumes, the gain they give each emitter, and their
// place in settings.ini.
// Depends on zukIni, zukUtilities, zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukIni.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Ties a settings key to a member of the state, so that loading and saving walk the same table and
// cannot disagree about a key.
struct volumeKey {
    const char* key;
    float audioUnitState::*volume;
};

const volumeKey volumeKeys[] = {
    {"App Volume", &audioUnitState::volumeApp},
    {"Master Volume", &audioUnitState::volumeMaster},
    {"Music Volume", &audioUnitState::volumeMusic},
    {"Sound Volume", &audioUnitState::volumeSound},
    {"Voice Volume", &audioUnitState::volumeVoice},
};

// A result of 0.0 can mean silence or disabled audio; the caller cannot tell which from the value.
double GetVolume(float audioUnitState::*volume, const char* prefix) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return 0.0;
    }
    audioTrace trace(prefix);
    return state.*volume;
}

void SetVolume(float audioUnitState::*volume, double value, const char* prefix) {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    audioTrace trace(prefix);
    // Clamping comes before the store, so 1.7 is kept as 1.0. The update that follows is needed
    // because sources already in use hold their old gain.
    AudioVolumeClamp(value);
    state.*volume = static_cast<float>(value);
    AudioVolumeUpdate();
}

// A stored percent: not an integer counts as 100, and it is held to 0..100.
float PercentVolume(const std::string& text) {
    int64_t percent = UtilIsInteger(text) ? std::stoll(text) : 100;
    // "250" is held to 100 and gives 1.0, "-5" gives 0.0, and "75" gives 0.75.
    percent = std::clamp<int64_t>(percent, 0, 100);
    return static_cast<float>(percent) / 100.0f;
}

} // namespace

float AudioGain(const soundData& sound) {
    const audioUnitState& state = AudioState();
    // The Sound volume is the fallback: effects, placed sounds and sounds with no category yet all
    // use it.
    float volume = state.volumeSound;
    if (sound.category == soundCategoryMusic) {
        volume = state.volumeMusic;
    } else if (sound.category == soundCategoryVoice) {
        volume = state.volumeVoice;
    }
    // Master 0.5, Music 0.8, App 1.0 and a sound's own 0.5 give a gain of 0.2. Any factor of zero
    // silences the sound.
    return static_cast<float>(static_cast<double>(state.volumeMaster) * volume * state.volumeApp *
                              sound.volume);
}

double AudioVolumeGetApp() { return GetVolume(&audioUnitState::volumeApp, "AudioVolumeGetApp - "); }
double AudioVolumeGetMusic() {
    return GetVolume(&audioUnitState::volumeMusic, "AudioVolumeGetMusic - ");
}
double AudioVolumeGetSound() {
    return GetVolume(&audioUnitState::volumeSound, "AudioVolumeGetSound - ");
}
double AudioVolumeGetVoice() {
    return GetVolume(&audioUnitState::volumeVoice, "AudioVolumeGetVoice - ");
}

void AudioVolumeSetApp(double volume) {
    SetVolume(&audioUnitState::volumeApp, volume, "AudioVolumeSetApp - ");
}
void AudioVolumeSetMusic(double volume) {
    SetVolume(&audioUnitState::volumeMusic, volume, "AudioVolumeSetMusic - ");
}
void AudioVolumeSetSound(double volume) {
    SetVolume(&audioUnitState::volumeSound, volume, "AudioVolumeSetSound - ");
}
void AudioVolumeSetVoice(double volume) {
    SetVolume(&audioUnitState::volumeVoice, volume, "AudioVolumeSetVoice - ");
}

// Works in place on the caller's value, and leaves it untouched while audio is disabled.
void AudioVolumeClamp(double& volume) {
    if (!AudioState().enabled) {
        return;
    }
    audioTrace trace("AudioVolumeClamp - ");
    // Written so that NaN becomes 0 too.
    if (!(volume >= 0.0)) {
        volume = 0.0;
    } else if (volume > 1.0) {
        volume = 1.0;
    }
}

// Recomputes the gain of every emitter from the current volumes. A source that refuses its gain is
// logged and the rest are still updated. Each emitter's sound index must be valid here, which
// RemoveSound preserves by lowering the indexes.
void AudioVolumeUpdate() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    audioTrace trace("AudioVolumeUpdate - ");
    for (const emitterInfo& emitter : state.emitters) {
        state.al.alSourcef(emitter.source, AL_GAIN,
                           AudioGain(state.sounds[static_cast<size_t>(emitter.sound)]));
        AudioALFailed("AudioVolumeUpdate - Failed to set emitter volume.  RC Error = ");
    }
}

void AudioSettingsLoad() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    for (const volumeKey& entry : volumeKeys) {
        std::string text;
        // The default of "100" stands for full volume, the same result PercentVolume gives for
        // text that is not an integer.
        IniReadString("Audio", entry.key, "100", text);
        state.*entry.volume = PercentVolume(text);
    }
}

// Has to be called while audio is still enabled, otherwise the settings are left as they are.
void AudioSettingsSave() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    audioTrace trace("AudioSettingsSave - ");
    // One rewrite for every volume.
    IniWriteGroupBegin();
    // Rounding keeps a percent stable over load and save: 29 loads as a float just under 0.29,
    // which times 100 is just under 29. Cutting off the fraction would store 28 and lower the
    // volume at each run.
    for (const volumeKey& entry : volumeKeys) {
        // The default rounding mode sends a half to the even neighbour.
        long percent = std::lrint(static_cast<double>(state.*entry.volume) * 100.0);
        IniWriteString("Audio", entry.key, std::to_string(percent));
    }
    // Closes the group opened above; no path leaves the loop early, so the two calls stay paired.
    IniWriteGroupEnd();
}
