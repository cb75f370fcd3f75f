// zukAudio: the sound table: creating, finding, opening and closing sounds.
// Depends on zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

#include <algorithm>

namespace {

// The extension with its dot, upper-cased; empty when the last part of the
// name has no dot.
std::string UpperExtension(const std::string& file) {
    // In "old.snd/theme" the last of these marks is the slash, so a dot in a folder name is not
    // taken for an extension; "a.b.ogg" gives ".OGG".
    size_t dot = file.find_last_of(".\\/:");
    if (dot == std::string::npos || file[dot] != '.') {
        return "";
    }
    return UtilUpperCase(file.substr(dot));
}

// Gives the emitter up: its source is deleted and the later emitters move
// down, so every index held by a sound is lowered to match.
void ReleaseEmitter(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    int32_t emitter = sound.emitter;
    // Stopping comes first, while the sound still holds its emitter and the source still exists.
    // The index was copied above because the field is cleared next.
    AudioStop(sound.soundId);
    sound.emitter = -1;
    state.al.alDeleteSources(1, &state.emitters[static_cast<size_t>(emitter)].source);
    AudioALFailed("AudioClose - Failed to delete emitter source.  RC Error = ");
    state.emitters.erase(state.emitters.begin() + emitter);
    // With emitter 1 gone, a sound holding 3 must now hold 2. The closing sound already has -1 and
    // matches neither test.
    for (soundData& other : state.sounds) {
        if (other.emitter == emitter) {
            // Its source is the one just stopped and deleted; the index now
            // names another sound's emitter, which must not be touched.
            LogError("AudioClose - Additional sounds using same emitter.");
            other.emitter = -1;
        } else if (other.emitter > emitter) {
            other.emitter--;
        }
    }
}

// Expects the sound's emitter to be released already: OpenAL refuses to delete a buffer that is
// still attached to a source, and the loop below does not mend an emitter that names this very
// sound.
void RemoveSound(int32_t soundIndex) {
    audioUnitState& state = AudioState();
    soundData& sound = state.sounds[static_cast<size_t>(soundIndex)];
    if (sound.ogg) {
        AudioOggFree(sound);
    } else if (sound.wavState >= 0) {
        AudioWavClose(soundIndex);
    }
    state.al.alDeleteBuffers(audioBufferCount, sound.buffers.data());
    AudioALFailed("AudioClose - Failed to delete buffers.  RC Error = ");
    // The erase ends the life of the reference above and moves later sounds down one: after sound
    // 2 goes, an emitter naming sound 5 must name 4.
    state.sounds.erase(state.sounds.begin() + soundIndex);
    for (emitterInfo& emitter : state.emitters) {
        if (emitter.sound > soundIndex) {
            emitter.sound--;
        }
    }
}

} // namespace

int32_t AudioNew() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return -1;
    }
    soundData sound;
    // Ids are handed out in ascending order and sounds are only appended, which keeps the table
    // sorted for the search in AudioFind.
    sound.soundId = state.nextSoundId++;
    state.al.alGenBuffers(audioBufferCount, sound.buffers.data());
    AudioALFailed("AudioNew - Failed to generate buffers.  RC Error = ");
    state.sounds.push_back(std::move(sound));
    // The index holds only until an earlier sound is closed; the id is what callers can keep.
    return static_cast<int32_t>(state.sounds.size()) - 1;
}

int32_t AudioFind(int32_t soundId) {
    const std::vector<soundData>& sounds = AudioState().sounds;
    if (soundId < 1 || sounds.empty()) {
        return -1;
    }
    // Ids ascend and are never reused, so id k stands at index k - 1 or below.
    int32_t probe = std::min(soundId - 1, static_cast<int32_t>(sounds.size()) - 1);
    if (sounds[static_cast<size_t>(probe)].soundId == soundId) {
        return probe;
    }
    // With ids 1, 2, 5, 7 and 5 wanted, the probe lands on index 3 and misses; the search then
    // tries index 1 (id 2) and finds 5 at index 2.
    int32_t low = 0;
    int32_t high = probe;
    while (low <= high) {
        int32_t middle = low + (high - low) / 2;
        int32_t id = sounds[static_cast<size_t>(middle)].soundId;
        if (id == soundId) {
            return middle;
        }
        if (id < soundId) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

bool AudioIsOpen(int32_t soundId) { return AudioFind(soundId) >= 0; }

int32_t AudioOpen(const std::string& file, soundCategory category, bool loop, int32_t rating) {
    if (!AudioState().enabled) {
        return -1;
    }
    std::string extension = UpperExtension(file);
    int32_t soundId = -1;
    bool ok = false;
    if (extension == ".OGG") {
        AudioOggOpen(file, soundId, ok);
    } else if (extension == ".WAV") {
        AudioWavOpen(file, soundId, ok);
    } else {
        // The message takes the extension from the name itself, so it shows the caller's own
        // spelling, and empty quotes when there is none.
        LogError("AudioOpen - Unrecognized file extension \"" +
                 file.substr(file.size() - extension.size()) + "\".  Sound not loaded.");
        return -1;
    }
    // A failed open may already have added its sound, as AudioWavOpen does before it touches the
    // file, so the entry is closed here. An id of -1 finds nothing to close.
    if (!ok) {
        LogError("AudioOpen - Audio file \"" + file + "\" could not be opened.");
        AudioClose(soundId);
        return -1;
    }
    soundData& sound = AudioState().sounds[static_cast<size_t>(AudioFind(soundId))];
    sound.category = category;
    sound.loop = loop;
    sound.fileName = file;
    sound.rating = rating;
    return soundId;
}

// Sets the caller's id to -1 even when no such sound is open, so closing twice is harmless. With
// audio disabled the id is left as it was.
void AudioClose(int32_t& soundId) {
    if (!AudioState().enabled) {
        return;
    }
    int32_t index = AudioFind(soundId);
    if (index >= 0) {
        // The emitter goes before the sound, since RemoveSound deletes the buffers its source may
        // still hold.
        if (AudioState().sounds[static_cast<size_t>(index)].emitter >= 0) {
            ReleaseEmitter(index);
        }
        RemoveSound(index);
    }
    soundId = -1;
}

void AudioCloseAll() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    // Closing from the back leaves no later sounds to move. The enabled test above also matters
    // for the loop: AudioClose removes nothing while audio is disabled.
    while (!state.sounds.empty()) {
        int32_t soundId = state.sounds.back().soundId;
        AudioClose(soundId);
    }
}

void AudioCloseSounds() {
    audioUnitState& state = AudioState();
    if (!state.enabled) {
        return;
    }
    size_t index = 0;
    while (index < state.sounds.size()) {
        const soundData& sound = state.sounds[index];
        if (sound.category == soundCategoryEffect || sound.category == soundCategoryPlaced) {
            // A copy of the id is passed because AudioClose writes -1 through its parameter while
            // the record is being removed.
            int32_t soundId = sound.soundId;
            AudioClose(soundId);
        } else {
            // The index advances only past a sound that is kept. After a close the next sound has
            // moved into the same place and must be tested there.
            index++;
        }
    }
}
