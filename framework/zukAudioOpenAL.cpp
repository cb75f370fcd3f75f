// zukAudio: the OpenAL function table (library or test fake), the device and
// context, and OpenAL's error texts.
// Depends on platformLibrary, zukLog.
#include "framework/zukAudioState.h"
#include "framework/zukLog.h"
#include "platform/platformLibrary.h"

#include <optional>

namespace {

// Connects the audio unit to OpenAL at run time and turns its error codes into log lines. Starting
// fills the function table in the unit state, from a table handed in beforehand or else from the
// library, and then opens the default device with one current context. If any step fails, the
// table is emptied and the library closed again. The other OpenAL calls go through that table, so
// it must be filled before they are made, and stopping takes down the context, the device and the
// library in that order.
std::optional<audioOpenALTable> testTable;

const char* const disabledText = "  Audio playback is not possible.";

template <typename F>
void Resolve(void* library, const char* name, F& slot, const char*& missing) {
    void* symbol = PlatformLibrarySymbol(library, name);
    slot = reinterpret_cast<F>(symbol);
    // The first missing name is kept and later ones are ignored, so the log names one entry point
    // however many are absent.
    if (symbol == nullptr && missing == nullptr) {
        missing = name;
    }
}

// Fills the table from the library; gives the first entry point it lacks.
const char* ResolveAll(void* library, audioOpenALTable& t) {
    // Stays null when all entry points were found. Otherwise the table is only partly filled and
    // must not be used; AudioOpenALStart empties it again through UnloadLibrary.
    const char* missing = nullptr;
    Resolve(library, "alcOpenDevice", t.alcOpenDevice, missing);
    Resolve(library, "alcCloseDevice", t.alcCloseDevice, missing);
    Resolve(library, "alcCreateContext", t.alcCreateContext, missing);
    Resolve(library, "alcDestroyContext", t.alcDestroyContext, missing);
    Resolve(library, "alcMakeContextCurrent", t.alcMakeContextCurrent, missing);
    Resolve(library, "alcGetCurrentContext", t.alcGetCurrentContext, missing);
    Resolve(library, "alcGetContextsDevice", t.alcGetContextsDevice, missing);
    Resolve(library, "alGetError", t.alGetError, missing);
    Resolve(library, "alGenBuffers", t.alGenBuffers, missing);
    Resolve(library, "alDeleteBuffers", t.alDeleteBuffers, missing);
    Resolve(library, "alBufferData", t.alBufferData, missing);
    Resolve(library, "alGenSources", t.alGenSources, missing);
    Resolve(library, "alDeleteSources", t.alDeleteSources, missing);
    Resolve(library, "alSourcePlay", t.alSourcePlay, missing);
    Resolve(library, "alSourceStop", t.alSourceStop, missing);
    Resolve(library, "alSourcePause", t.alSourcePause, missing);
    Resolve(library, "alSourcei", t.alSourcei, missing);
    Resolve(library, "alSourcef", t.alSourcef, missing);
    Resolve(library, "alSourcefv", t.alSourcefv, missing);
    Resolve(library, "alGetSourcei", t.alGetSourcei, missing);
    Resolve(library, "alSourceQueueBuffers", t.alSourceQueueBuffers, missing);
    Resolve(library, "alSourceUnqueueBuffers", t.alSourceUnqueueBuffers, missing);
    Resolve(library, "alListenerfv", t.alListenerfv, missing);
    return missing;
}

bool LoadLibrary(audioUnitState& state) {
    if (testTable) {
        // state.library is not set on this path, so UnloadLibrary has no library to close and just
        // empties the table.
        state.al = *testTable;
        return true;
    }
    state.library = PlatformLibraryOpen("openal32.dll");
    if (state.library == nullptr) {
        LogError(std::string("AudioUnitInit - OpenAL could not be loaded.") + disabledText);
        return false;
    }
    if (const char* missing = ResolveAll(state.library, state.al)) {
        LogError(std::string("AudioUnitInit - OpenAL lacks ") + missing + "." + disabledText);
        return false;
    }
    return true;
}

// Without a device or a context nothing can be heard: the unit stays silent.
bool OpenDevice(const audioOpenALTable& al) {
    // A null name asks OpenAL for the default device.
    ALCdevice* device = al.alcOpenDevice(nullptr);
    if (device == nullptr) {
        LogError(std::string("AudioUnitInit - No audio device could be opened.") + disabledText);
        return false;
    }
    ALCcontext* context = al.alcCreateContext(device, nullptr);
    // The order of the test matters: a null context must not be made current, since OpenAL takes
    // that as a request to have no current context.
    if (context == nullptr || al.alcMakeContextCurrent(context) == ALC_FALSE) {
        LogError(std::string("AudioUnitInit - No audio context could be made.") + disabledText);
        // This branch is also reached with a context that exists but could not be made current; it
        // has to go before its device is closed.
        if (context != nullptr) {
            al.alcDestroyContext(context);
        }
        al.alcCloseDevice(device);
        return false;
    }
    // Reading the error clears it. Anything left from start-up would otherwise be blamed on the
    // first call checked by AudioALFailed.
    al.alGetError();
    return true;
}

void UnloadLibrary(audioUnitState& state) {
    if (state.library != nullptr) {
        PlatformLibraryClose(state.library);
        state.library = nullptr;
    }
    // After the library is closed its function pointers lead nowhere, so all of them are set to
    // null.
    state.al = audioOpenALTable{};
}

} // namespace

void AudioOpenALSetTable(const audioOpenALTable* table) {
    if (table == nullptr) {
        testTable.reset();
    } else {
        testTable = *table;
    }
}

// OpenDevice runs only after LoadLibrary succeeded, because it calls through the table. On failure
// it has released its own device and context, so only the library and table remain to be undone
// here.
bool AudioOpenALStart() {
    audioUnitState& state = AudioState();
    if (LoadLibrary(state) && OpenDevice(state.al)) {
        return true;
    }
    UnloadLibrary(state);
    return false;
}

// Needs a filled table, so call it only after AudioOpenALStart gave true. The context and device
// are not stored by the unit; they are asked back from OpenAL.
void AudioOpenALStop() {
    audioUnitState& state = AudioState();
    const audioOpenALTable& al = state.al;
    ALCcontext* context = al.alcGetCurrentContext();
    if (context != nullptr) {
        // The device must be fetched first: once the context is destroyed it can no longer be
        // asked for it.
        ALCdevice* device = al.alcGetContextsDevice(context);
        al.alcDestroyContext(context);
        if (device != nullptr) {
            al.alcCloseDevice(device);
        }
    }
    UnloadLibrary(state);
}

// Call it straight after the OpenAL call it is meant for. alGetError reports and clears the stored
// error, so one left unread would show up under the message of a later call.
bool AudioALFailed(const std::string& message) {
    ALenum code = AudioState().al.alGetError();
    if (code == AL_NO_ERROR) {
        return false;
    }
    LogError(message + AudioOpenALErrorText(code));
    return true;
}

std::string AudioOpenALErrorText(int32_t code) {
    const char* sentence = nullptr;
    switch (code) {
        case AL_NO_ERROR:
            sentence = "There is not currently an error.";
            break;
        case AL_INVALID_NAME:
            sentence = "A bad name (ID) was passed to an OpenAL function.";
            break;
        case AL_INVALID_ENUM:
            sentence = "An invalid enum value was passed to an OpenAL function.";
            break;
        case AL_INVALID_VALUE:
            sentence = "An invalid value was passed to an OpenAL function.";
            break;
        case AL_INVALID_OPERATION:
            sentence = "The requested operation is not valid.";
            break;
        case AL_OUT_OF_MEMORY:
            sentence = "The requested operation resulted in OpenAL running out of memory.";
            break;
        default:
            // Returns at once, so sentence is set whenever the line after the switch is reached.
            return "Unrecgoznied OpenAL error " + std::to_string(code) + ".";
    }
    return std::string(sentence) + "  Error = " + std::to_string(code);
}
