// A fake OpenAL behind zukAudio's function table: sources with states and
// buffer queues whose played count the test advances, a source limit,
// injected errors, and OpenAL Soft's rules on queued buffers and frame sizes.
// Depends on zukAudio.h.
#pragma once

#include "framework/zukAudioOpenAL.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct fakeSource {
    ALint state = AL_INITIAL;
    std::deque<ALuint> queue;
    ALint processed = 0;
    bool isStatic = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    ALint relative = AL_FALSE;
    ALint looping = AL_FALSE;
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
};

struct fakeBuffer {
    std::vector<uint8_t> data;
    ALenum format = 0;
    ALsizei frequency = 0;
};

struct fakeOpenALState {
    int sourceLimit = 256;
    bool failDevice = false;
    bool failContext = false;
    // Every play leaves the source stopped at once, as when all its buffers
    // have already played.
    bool playStopsAtOnce = false;
    // Keep the call list and every buffer's bytes (off for long runs); the
    // sizes in filled are kept either way.
    bool record = true;
    // Function name -> the error every call of it raises while it is listed;
    // such a call does nothing else.
    std::map<std::string, ALenum> failures;
    std::map<ALuint, fakeSource> sources;
    std::map<ALuint, fakeBuffer> buffers;
    // "alSourceStop 3", "alSourcei 3 AL_BUFFER 0", ... in call order.
    std::vector<std::string> calls;
    // Bytes handed to alBufferData, one entry per accepted call.
    std::vector<int32_t> filled;
    std::array<float, 3> listenerPosition{};
    std::array<float, 3> listenerVelocity{};
    std::array<float, 6> listenerOrientation{};
    ALenum error = AL_NO_ERROR;
    ALuint nextName = 1;
    int devicesOpen = 0;
    int contextsAlive = 0;
    ALCcontext* current = nullptr;
};

fakeOpenALState& FakeOpenAL();
// Forgets every source, buffer, setting and record.
void FakeOpenALReset();
const audioOpenALTable& FakeOpenALTable();
// Marks count more of the source's queued buffers as played; a playing source
// whose whole queue has played stops.
void FakeOpenALProcess(ALuint source, int count);
// Every queued buffer of every playing source has played.
void FakeOpenALProcessAll();
// The calls whose text starts with prefix.
std::vector<std::string> FakeOpenALCalls(const std::string& prefix);
