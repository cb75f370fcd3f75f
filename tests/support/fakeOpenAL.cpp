// The fake OpenAL: plain maps of sources and buffers behind the C entry points.
// Depends on fakeOpenAL.h.
#include "tests/support/fakeOpenAL.h"

#include <algorithm>

namespace {

// Simulates an OpenAL device with its sources and buffers in this one state, without producing
// sound. The code under test enters through fakeTable, while a test sets up and inspects the same
// state through FakeOpenAL. Most entry points first pass through Called, which records the call
// and may replace it with an injected error; then they check their arguments and either raise an
// error or change the state. Time does not pass by itself: queued buffers count as played only
// when a test processes them, when a source is stopped, or when playStopsAtOnce is set.
fakeOpenALState fake;
// Only the addresses of these two are used, as non-null device and context handles; nothing reads
// what they hold.
char fakeDevice;
char fakeContext;

// The first error stays until GetError reads it. If AL_INVALID_NAME is followed by
// AL_INVALID_VALUE, GetError gives AL_INVALID_NAME and the second is dropped.
void Raise(ALenum code) {
    if (fake.error == AL_NO_ERROR) {
        fake.error = code;
    }
}

// Records the call; gives true when an injected error stands in for it.
bool Called(const std::string& name, const std::string& arguments = "") {
    if (fake.record) {
        fake.calls.push_back(arguments.empty() ? name : name + " " + arguments);
    }
    // The call is already in the list by now, so a call that is made to fail still shows up among
    // the recorded ones.
    auto failure = fake.failures.find(name);
    if (failure == fake.failures.end()) {
        return false;
    }
    Raise(failure->second);
    return true;
}

// The pointer leads into the map and stays valid while other sources come and go, but not once
// this one is erased. An unknown name raises the error here, so callers just return on null.
fakeSource* Source(ALuint name) {
    auto found = fake.sources.find(name);
    if (found == fake.sources.end()) {
        Raise(AL_INVALID_NAME);
        return nullptr;
    }
    return &found->second;
}

// Looks through the queues of all sources. A buffer attached with AL_BUFFER counts too, because
// SetBuffer puts it in the same queue.
bool BufferQueued(ALuint buffer) {
    return std::any_of(fake.sources.begin(), fake.sources.end(), [buffer](const auto& entry) {
        const std::deque<ALuint>& queue = entry.second.queue;
        return std::find(queue.begin(), queue.end(), buffer) != queue.end();
    });
}

// Bytes of one sample across all channels: 16-bit stereo is 2 * 2 = 4. Zero means an unknown
// format, which BufferData must reject before it divides by the result.
int FrameBytes(ALenum format) {
    switch (format) {
        case AL_FORMAT_MONO8:
            return 1;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8:
            return 2;
        case AL_FORMAT_STEREO16:
            return 4;
        default:
            return 0;
    }
}

std::string ParamName(ALenum param) {
    switch (param) {
        case AL_BUFFER:
            return "AL_BUFFER";
        case AL_SOURCE_RELATIVE:
            return "AL_SOURCE_RELATIVE";
        case AL_LOOPING:
            return "AL_LOOPING";
        case AL_GAIN:
            return "AL_GAIN";
        case AL_PITCH:
            return "AL_PITCH";
        case AL_POSITION:
            return "AL_POSITION";
        case AL_VELOCITY:
            return "AL_VELOCITY";
        case AL_ORIENTATION:
            return "AL_ORIENTATION";
        default:
            return std::to_string(param);
    }
}

std::string Floats(const ALfloat* values, int count) {
    std::string text;
    for (int i = 0; i < count; i++) {
        if (i > 0) {
            text += ' ';
        }
        // std::to_string writes six decimals, so 1, 0 and 0.5 are recorded as "1.000000 0.000000
        // 0.500000".
        text += std::to_string(values[i]);
    }
    return text;
}

ALCdevice* OpenDevice(const ALCchar*) {
    Called("alcOpenDevice");
    if (fake.failDevice) {
        return nullptr;
    }
    fake.devicesOpen++;
    return reinterpret_cast<ALCdevice*>(&fakeDevice);
}

ALCboolean CloseDevice(ALCdevice*) {
    Called("alcCloseDevice");
    fake.devicesOpen--;
    return ALC_TRUE;
}

ALCcontext* CreateContext(ALCdevice*, const ALCint*) {
    Called("alcCreateContext");
    if (fake.failContext) {
        return nullptr;
    }
    fake.contextsAlive++;
    return reinterpret_cast<ALCcontext*>(&fakeContext);
}

void DestroyContext(ALCcontext* context) {
    Called("alcDestroyContext");
    fake.contextsAlive--;
    // Without this GetCurrentContext would go on returning a context that has been destroyed.
    if (fake.current == context) {
        fake.current = nullptr;
    }
}

ALCboolean MakeContextCurrent(ALCcontext* context) {
    Called("alcMakeContextCurrent");
    fake.current = context;
    return ALC_TRUE;
}

ALCcontext* GetCurrentContext() { return fake.current; }

ALCdevice* GetContextsDevice(ALCcontext*) { return reinterpret_cast<ALCdevice*>(&fakeDevice); }

ALenum GetError() {
    ALenum code = fake.error;
    fake.error = AL_NO_ERROR;
    return code;
}

void GenBuffers(ALsizei n, ALuint* names) {
    if (Called("alGenBuffers", std::to_string(n))) {
        return;
    }
    for (ALsizei i = 0; i < n; i++) {
        // Buffers and sources draw from one counter, so a number never names both, and 0 is never
        // handed out after a reset. Two buffers and then one source get 1, 2 and 3.
        names[i] = fake.nextName++;
        fake.buffers[names[i]] = fakeBuffer{};
    }
}

void DeleteBuffers(ALsizei n, const ALuint* names) {
    if (Called("alDeleteBuffers", std::to_string(n))) {
        return;
    }
    // Every name is checked before the second loop erases, so one bad or queued buffer leaves all
    // of them in place. Name 0 passes the check and erases nothing.
    for (ALsizei i = 0; i < n; i++) {
        if (names[i] != 0 && fake.buffers.count(names[i]) == 0) {
            Raise(AL_INVALID_NAME);
            return;
        }
        if (BufferQueued(names[i])) {
            Raise(AL_INVALID_OPERATION);
            return;
        }
    }
    for (ALsizei i = 0; i < n; i++) {
        fake.buffers.erase(names[i]);
    }
}

// The checks run in a fixed order and the first that fails decides the error. A buffer that sits
// in a queue cannot be refilled until it is unqueued. The size must be whole frames: for 16-bit
// stereo 4096 passes, while 4098 leaves a remainder of 2 and raises AL_INVALID_VALUE.
void BufferData(ALuint name, ALenum format, const ALvoid* data, ALsizei size, ALsizei frequency) {
    if (Called("alBufferData", std::to_string(name) + " " + std::to_string(size))) {
        return;
    }
    auto found = fake.buffers.find(name);
    int frame = FrameBytes(format);
    if (found == fake.buffers.end()) {
        Raise(AL_INVALID_NAME);
    } else if (BufferQueued(name)) {
        Raise(AL_INVALID_OPERATION);
    } else if (frame == 0) {
        Raise(AL_INVALID_ENUM);
    } else if (size < 0 || size % frame != 0 || frequency < 1) {
        Raise(AL_INVALID_VALUE);
    } else {
        const auto* bytes = static_cast<const uint8_t*>(data);
        found->second.format = format;
        found->second.frequency = frequency;
        fake.filled.push_back(size);
        if (fake.record) {
            found->second.data.assign(bytes, bytes + size);
        }
    }
}

void GenSources(ALsizei n, ALuint* names) {
    if (Called("alGenSources", std::to_string(n))) {
        return;
    }
    // All or nothing: with 255 sources and a limit of 256, asking for two raises the error and
    // creates neither.
    if (static_cast<int>(fake.sources.size()) + n > fake.sourceLimit) {
        Raise(AL_OUT_OF_MEMORY);
        return;
    }
    for (ALsizei i = 0; i < n; i++) {
        names[i] = fake.nextName++;
        fake.sources[names[i]] = fakeSource{};
    }
}

void DeleteSources(ALsizei n, const ALuint* names) {
    if (Called("alDeleteSources", std::to_string(names[0]))) {
        return;
    }
    for (ALsizei i = 0; i < n; i++) {
        if (Source(names[i]) != nullptr) {
            // The queue goes with the source, so its buffers can be deleted afterwards if no other
            // source holds them.
            fake.sources.erase(names[i]);
        }
    }
}

void SourcePlay(ALuint name) {
    if (Called("alSourcePlay", std::to_string(name))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    // A paused source resumes with its played count kept; from any other state, playing included,
    // it starts again at the first buffer.
    if (source->state != AL_PAUSED) {
        source->processed = 0;
    }
    // With nothing queued there is nothing to play, so the source goes straight to stopped.
    source->state = source->queue.empty() ? AL_STOPPED : AL_PLAYING;
    if (fake.playStopsAtOnce) {
        source->state = AL_STOPPED;
        source->processed = static_cast<ALint>(source->queue.size());
    }
}

void SourceStop(ALuint name) {
    if (Called("alSourceStop", std::to_string(name))) {
        return;
    }
    if (fakeSource* source = Source(name)) {
        source->state = AL_STOPPED;
        // Stopping marks the whole queue as played, which lets the caller unqueue all of it: with
        // three buffers queued, processed becomes 3.
        source->processed = static_cast<ALint>(source->queue.size());
    }
}

void SourcePause(ALuint name) {
    if (Called("alSourcePause", std::to_string(name))) {
        return;
    }
    fakeSource* source = Source(name);
    // Pausing a source that is not playing changes nothing and raises no error.
    if (source != nullptr && source->state == AL_PLAYING) {
        source->state = AL_PAUSED;
    }
}

void SetBuffer(fakeSource& source, ALint buffer) {
    // A playing or paused source keeps its buffers.
    if (source.state == AL_PLAYING || source.state == AL_PAUSED) {
        Raise(AL_INVALID_OPERATION);
        return;
    }
    // A nonzero buffer makes the source static with a queue of one, which SourceQueueBuffers then
    // refuses. Zero empties the queue and lets the source take queued buffers again.
    source.queue.clear();
    source.isStatic = buffer != 0;
    if (buffer != 0) {
        source.queue.push_back(static_cast<ALuint>(buffer));
    }
    source.processed = 0;
    source.state = AL_INITIAL;
}

void Sourcei(ALuint name, ALenum param, ALint value) {
    if (Called("alSourcei",
               std::to_string(name) + " " + ParamName(param) + " " + std::to_string(value))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    if (param == AL_BUFFER) {
        SetBuffer(*source, value);
    } else if (param == AL_SOURCE_RELATIVE) {
        source->relative = value;
    } else if (param == AL_LOOPING) {
        source->looping = value;
    } else {
        Raise(AL_INVALID_ENUM);
    }
}

void Sourcef(ALuint name, ALenum param, ALfloat value) {
    if (Called("alSourcef",
               std::to_string(name) + " " + ParamName(param) + " " + std::to_string(value))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    if (param == AL_GAIN) {
        source->gain = value;
    } else if (param == AL_PITCH) {
        source->pitch = value;
    } else {
        Raise(AL_INVALID_ENUM);
    }
}

void Sourcefv(ALuint name, ALenum param, const ALfloat* values) {
    if (Called("alSourcefv",
               std::to_string(name) + " " + ParamName(param) + " " + Floats(values, 3))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    std::array<float, 3> triple = {values[0], values[1], values[2]};
    if (param == AL_POSITION) {
        source->position = triple;
    } else if (param == AL_VELOCITY) {
        source->velocity = triple;
    } else {
        Raise(AL_INVALID_ENUM);
    }
}

void GetSourcei(ALuint name, ALenum param, ALint* value) {
    // The parameter is recorded as its number here, not by name as in the setters, so a search of
    // the call list must use the number.
    if (Called("alGetSourcei", std::to_string(name) + " " + std::to_string(param))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    if (param == AL_SOURCE_STATE) {
        *value = source->state;
    } else if (param == AL_BUFFERS_PROCESSED) {
        *value = source->processed;
    } else if (param == AL_BUFFERS_QUEUED) {
        *value = static_cast<ALint>(source->queue.size());
    } else {
        Raise(AL_INVALID_ENUM);
    }
}

void SourceQueueBuffers(ALuint name, ALsizei n, const ALuint* names) {
    if (Called("alSourceQueueBuffers", std::to_string(name) + " " + std::to_string(n))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    if (source->isStatic) {
        Raise(AL_INVALID_OPERATION);
        return;
    }
    // The buffer at the front sets the format that new ones must match; 0 means the queue is empty
    // and there is none to match yet.
    ALenum format = source->queue.empty() ? 0 : fake.buffers[source->queue.front()].format;
    for (ALsizei i = 0; i < n; i++) {
        auto found = fake.buffers.find(names[i]);
        if (found == fake.buffers.end()) {
            Raise(AL_INVALID_NAME);
            return;
        }
        if (format != 0 && found->second.format != format) {
            Raise(AL_INVALID_OPERATION);
            return;
        }
    }
    // Reached only when every name has passed, so a refused call leaves the queue as it was.
    source->queue.insert(source->queue.end(), names, names + n);
}

void SourceUnqueueBuffers(ALuint name, ALsizei n, ALuint* names) {
    if (Called("alSourceUnqueueBuffers", std::to_string(name) + " " + std::to_string(n))) {
        return;
    }
    fakeSource* source = Source(name);
    if (source == nullptr) {
        return;
    }
    // Only played buffers may leave. As processed never exceeds the queue's length, the pops below
    // cannot run out: with 3 queued and 2 played, taking 2 leaves 1 queued and 0 played, while
    // taking 3 is refused.
    if (n > source->processed) {
        Raise(AL_INVALID_VALUE);
        return;
    }
    for (ALsizei i = 0; i < n; i++) {
        names[i] = source->queue.front();
        source->queue.pop_front();
    }
    source->processed -= n;
}

void Listenerfv(ALenum param, const ALfloat* values) {
    if (Called("alListenerfv", ParamName(param))) {
        return;
    }
    if (param == AL_POSITION) {
        std::copy(values, values + 3, fake.listenerPosition.begin());
    } else if (param == AL_VELOCITY) {
        std::copy(values, values + 3, fake.listenerVelocity.begin());
    } else if (param == AL_ORIENTATION) {
        // The orientation is two vectors, forward and then up, hence six values where the others
        // have three.
        std::copy(values, values + 6, fake.listenerOrientation.begin());
    } else {
        Raise(AL_INVALID_ENUM);
    }
}

// The entries are matched by position, so their order must follow the members of audioOpenALTable.
const audioOpenALTable fakeTable = {
    OpenDevice,
    CloseDevice,
    CreateContext,
    DestroyContext,
    MakeContextCurrent,
    GetCurrentContext,
    GetContextsDevice,
    GetError,
    GenBuffers,
    DeleteBuffers,
    BufferData,
    GenSources,
    DeleteSources,
    SourcePlay,
    SourceStop,
    SourcePause,
    Sourcei,
    Sourcef,
    Sourcefv,
    GetSourcei,
    SourceQueueBuffers,
    SourceUnqueueBuffers,
    Listenerfv,
};

} // namespace

fakeOpenALState& FakeOpenAL() { return fake; }

// Settings such as record, sourceLimit and failures return to their defaults too, and names start
// again at 1, so set them after the reset and drop names obtained before it.
void FakeOpenALReset() { fake = fakeOpenALState{}; }

const audioOpenALTable& FakeOpenALTable() { return fakeTable; }

void FakeOpenALProcess(ALuint name, int count) {
    // An unknown name throws std::out_of_range instead of raising an OpenAL error.
    fakeSource& source = fake.sources.at(name);
    // The count is capped at the queue's length: with 3 queued and 2 played, a count of 5 gives 3.
    source.processed =
        std::min<ALint>(source.processed + count, static_cast<ALint>(source.queue.size()));
    if (source.state == AL_PLAYING && source.processed == static_cast<ALint>(source.queue.size())) {
        source.state = AL_STOPPED;
    }
}

void FakeOpenALProcessAll() {
    for (auto& [name, source] : fake.sources) {
        if (source.state == AL_PLAYING) {
            // Passing the full length is enough even for a partly played queue, because of the cap
            // in FakeOpenALProcess.
            FakeOpenALProcess(name, static_cast<int>(source.queue.size()));
        }
    }
}

std::vector<std::string> FakeOpenALCalls(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : fake.calls) {
        // This is a plain text match: "alSourcePlay 1" also finds "alSourcePlay 12", and
        // "alSource" finds several functions.
        if (call.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(call);
        }
    }
    return found;
}
