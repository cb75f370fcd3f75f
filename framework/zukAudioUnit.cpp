// zukAudio: the unit's state, start-up and shut-down, and the small helpers
// its files share.
// Depends on zukDataFile (library search), zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"

namespace {

audioUnitState unitState;

// Only forgets the records. Files, buffers and sources must be closed beforehand, as
// AudioUnitFinalization does through AudioCloseAll.
void ResetTables(audioUnitState& state) {
    state.sounds.clear();
    state.emitters.clear();
    state.wavStates.clear();
    state.suspended.clear();
    state.nextSoundId = 1;
}

void ResetVolumesAndListener(audioUnitState& state) {
    state.volumeApp = state.volumeMaster = state.volumeMusic = 1.0f;
    state.volumeSound = state.volumeVoice = 1.0f;
    state.listenerPosition = {0.0f, 0.0f, 0.0f};
    state.listenerVelocity = {0.0f, 0.0f, 0.0f};
    // The first three numbers are the direction faced, along negative z, and the last three point
    // up, along y.
    state.listenerOrientation = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
}

bool OggLibrariesFound() {
    return DataFileLibraryExists("libogg.dll") && DataFileLibraryExists("libvorbis.dll") &&
           DataFileLibraryExists("libvorbisfile.dll");
}

} // namespace

audioUnitState& AudioState() { return unitState; }

// Calls are counted: after two initializations, only the second finalization shuts audio down. A
// failed start still counts and is not tried again by a nested call.
void AudioUnitInitialization() {
    if (unitState.initCount++ == 0) {
        AudioUnitInit();
    }
}

void AudioUnitInit() {
    LogVersion("zukAudio - Version 1.0");
    ResetTables(unitState);
    unitState.enabled = false;
    unitState.oggEnabled = false;
    if (!DataFileLibraryExists("openal32.dll")) {
        LogError("OpenAL is not installed.  Audio playback is not possible.");
        return;
    }
    if (!AudioOpenALStart()) {
        return;
    }
    // Must be set before AudioSettingsLoad, which returns at once while audio is disabled. Missing
    // Ogg libraries leave it set, so WAV sounds still play.
    unitState.enabled = true;
    unitState.oggEnabled = OggLibrariesFound();
    if (!unitState.oggEnabled) {
        LogError("Ogg Vorbis is not installed.  Ogg Vorbis playback is not possible.");
    }
    ResetVolumesAndListener(unitState);
    AudioSettingsLoad();
}

void AudioUnitFinalization() {
    // The test for zero keeps an unmatched call from driving the count negative.
    if (unitState.initCount == 0 || --unitState.initCount > 0) {
        return;
    }
    // With audio disabled the volumes were never read, so nothing is saved.
    if (unitState.enabled) {
        // Closing sounds needs the OpenAL functions, so it precedes the stop. All three calls come
        // before the flag is cleared, because closing and saving do nothing without it.
        AudioCloseAll();
        AudioOpenALStop();
        AudioSettingsSave();
    }
    unitState.enabled = false;
    unitState.oggEnabled = false;
    ResetTables(unitState);
}

// Keeps the pointer, not a copy, so the text must outlive the trace; string literals do.
audioTrace::audioTrace(const char* prefix) : prefix_(prefix) { LogBegin(prefix_); }

audioTrace::~audioTrace() { LogEnd(prefix_); }

std::string AudioQuoted(const soundData& sound) { return "\"" + sound.fileName + "\""; }

bool AudioValidIndex(int32_t soundIndex) {
    return soundIndex >= 0 && static_cast<size_t>(soundIndex) < unitState.sounds.size();
}
