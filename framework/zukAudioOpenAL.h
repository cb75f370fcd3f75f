// The OpenAL entry points of zukAudio, resolved from the library at start-up,
// and the seam through which tests and benchmarks hand in their own table.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

// --- OpenAL entry points ---------------------------------------------------
// The library is opened at start-up and these are resolved from it; nothing
// links OpenAL. Tests install their own table before AudioUnitInitialization.
struct audioOpenALTable {
    LPALCOPENDEVICE alcOpenDevice;
    LPALCCLOSEDEVICE alcCloseDevice;
    LPALCCREATECONTEXT alcCreateContext;
    LPALCDESTROYCONTEXT alcDestroyContext;
    LPALCMAKECONTEXTCURRENT alcMakeContextCurrent;
    LPALCGETCURRENTCONTEXT alcGetCurrentContext;
    LPALCGETCONTEXTSDEVICE alcGetContextsDevice;
    LPALGETERROR alGetError;
    LPALGENBUFFERS alGenBuffers;
    LPALDELETEBUFFERS alDeleteBuffers;
    LPALBUFFERDATA alBufferData;
    LPALGENSOURCES alGenSources;
    LPALDELETESOURCES alDeleteSources;
    LPALSOURCEPLAY alSourcePlay;
    LPALSOURCESTOP alSourceStop;
    LPALSOURCEPAUSE alSourcePause;
    LPALSOURCEI alSourcei;
    LPALSOURCEF alSourcef;
    LPALSOURCEFV alSourcefv;
    LPALGETSOURCEI alGetSourcei;
    LPALSOURCEQUEUEBUFFERS alSourceQueueBuffers;
    LPALSOURCEUNQUEUEBUFFERS alSourceUnqueueBuffers;
    LPALLISTENERFV alListenerfv;
};

// Test seam: the table used by the next AudioUnitInitialization in place of
// the library (the table is copied); nullptr goes back to the library.
void AudioOpenALSetTable(const audioOpenALTable* table);
