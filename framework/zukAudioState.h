// zukAudio's own records, state and inner routines, shared by the
// zukAudio*.cpp files and the tests of the unit's insides.
// Depends on zukAudio.h, zukAudioOpenAL.h, libvorbisfile.
#pragma once

#include "framework/zukAudio.h"
#include "framework/zukAudioOpenAL.h"

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

constexpr int32_t audioBufferCount = 4;
constexpr int32_t audioFillBytes = 40960;
constexpr int32_t audioCategoryNone = 4;

struct oggDecoderState {
    int32_t soundId = -1;
    OggVorbis_File decoder{};
    bool decoderOpen = false;
    int bitstream = 0;
};

// Position and size of the data chunk; 64 bits so that no chunk size wraps.
// The first walk that finds the chunk keeps where its samples start and how
// many there are, so that every later rewind is one seek.
struct wavReadState {
    uint64_t position = 0;
    uint64_t dataSize = 0;
    int32_t foundStart = -1;
    uint64_t foundSize = 0;
};

struct soundData {
    int32_t soundId = 0;
    int32_t category = audioCategoryNone;
    std::string fileName;
    int32_t dataFile = -1;
    int32_t rating = 0;
    bool loop = false;
    bool ended = true;
    int32_t queued = 0;
    std::array<ALuint, audioBufferCount> buffers{};
    int32_t format = 0;
    int32_t frequency = 0;
    double volume = 1.0;
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
    int32_t emitter = -1;
    // Held by pointer: libvorbisfile keeps pointers into its decoder.
    std::unique_ptr<oggDecoderState> ogg;
    int32_t wavState = -1;
};

struct emitterInfo {
    int32_t sound = -1;
    ALuint source = 0;
    uint32_t startTick = 0;
};

struct audioUnitState {
    int32_t initCount = 0;
    bool enabled = false;
    bool oggEnabled = false;
    void* library = nullptr;
    audioOpenALTable al{};
    std::vector<soundData> sounds;
    int32_t nextSoundId = 1;
    std::vector<emitterInfo> emitters;
    std::vector<wavReadState> wavStates;
    std::vector<int32_t> suspended;
    // The bytes of the fill in progress, kept to spare an allocation per fill.
    std::vector<uint8_t> fillBytes;
    float volumeApp = 1.0f;
    float volumeMaster = 1.0f;
    float volumeMusic = 1.0f;
    float volumeSound = 1.0f;
    float volumeVoice = 1.0f;
    std::array<float, 3> listenerPosition{};
    std::array<float, 3> listenerVelocity{};
    std::array<float, 6> listenerOrientation{};
};

audioUnitState& AudioState();

// Reads alGetError; a failure logs message + the error's text and gives true.
bool AudioALFailed(const std::string& message);
// The library, its device and context; false (logged) leaves audio disabled.
bool AudioOpenALStart();
void AudioOpenALStop();

// Begin and End trace lines around one scope.
class audioTrace {
  public:
    explicit audioTrace(const char* prefix);
    ~audioTrace();
    audioTrace(const audioTrace&) = delete;
    audioTrace& operator=(const audioTrace&) = delete;

  private:
    const char* prefix_;
};

// The file name between double quotation marks, as messages quote it.
std::string AudioQuoted(const soundData& sound);
// Master x the category's volume x App x the sound's own volume.
float AudioGain(const soundData& sound);
bool AudioValidIndex(int32_t soundIndex);
// AL_SOURCE_STATE of the source; -1 (failure logged) when the query fails.
int32_t AudioSourceState(ALuint source, const std::string& failure);
// Closing a sound: the WAV data file and state entry, or the Ogg decoder.
void AudioWavClose(int32_t soundIndex);
void AudioOggFree(soundData& sound);

std::string AudioOpenALErrorText(int32_t code);
void AudioUnitInit();

// Appends a sound with the next id; its index.
int32_t AudioNew();
// The sound's index, -1 when it is not open.
int32_t AudioFind(int32_t soundId);
int32_t AudioGetRating(int32_t soundIndex, bool includeWithoutEmitter);

void AudioVolumeClamp(double& volume);
void AudioVolumeUpdate();
void AudioSettingsLoad();
void AudioSettingsSave();

// The open routines create the sound and report through ok whether it can play.
void AudioOggOpen(const std::string& file, int32_t& soundId, bool& ok);
void AudioWavOpen(const std::string& file, int32_t& soundId, bool& ok);
void AudioSeekData(int32_t soundIndex);
bool AudioOggSeekData(int32_t soundIndex);
void AudioWavSeekData(int32_t soundIndex);
bool AudioBufferData(int32_t soundIndex, ALuint buffer);
bool AudioOggBufferData(int32_t soundIndex, ALuint buffer);
bool AudioWavBufferData(int32_t soundIndex, ALuint buffer);
std::string AudioOggErrorText(int32_t code);
