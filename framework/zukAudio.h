// zukAudio: music, voices and effects through OpenAL, streamed from WAV and
// Ogg Vorbis data files into four buffers per sound.
// Depends on zukDataFile, zukLog, zukIni, zukUtilities, platformLibrary, platformClock.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdint>
#include <string>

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
std::string AudioOpenALErrorText(int32_t code);

// --- Unit ------------------------------------------------------------------
void AudioUnitInitialization();
void AudioUnitFinalization();
void AudioUnitInit();

// --- Sounds ----------------------------------------------------------------
// category: 0 music, 1 voice, 2 effect, 3 effect placed in the world.
// A lower rating is more important when emitters run short.
int32_t AudioOpen(const std::string& file, int32_t category, bool loop, int32_t rating);
void AudioClose(int32_t& soundId);
void AudioCloseAll();
void AudioCloseSounds();
int32_t AudioNew();
int32_t AudioFind(int32_t soundId);

// --- Playback --------------------------------------------------------------
// Status: 1 paused, 2 playing, 3 stopped (also no emitter, no sound, disabled).
void AudioPlay(int32_t soundId);
void AudioStop(int32_t soundId);
void AudioPause(int32_t soundId);
void AudioPauseAll();
void AudioPauseSounds();
void AudioResume(int32_t soundId);
void AudioResumeAll();
void AudioSuspend();
void AudioResumeSuspended();
int32_t AudioGetStatus(int32_t soundId);
int32_t AudioGetRating(int32_t soundIndex, bool includeWithoutEmitter);

// --- Placement and listener ------------------------------------------------
void AudioSetPosition(int32_t soundId, double x, double y, double z);
void AudioSetVelocity(int32_t soundId, double x, double y, double z);
void AudioListenerSetPosition(double x, double y, double z);
void AudioListenerSetVelocity(double x, double y, double z);
void AudioListenerSetOrientation(double heading);

// --- Volumes (0..1) --------------------------------------------------------
double AudioVolumeGetApp();
double AudioVolumeGetMusic();
double AudioVolumeGetSound();
double AudioVolumeGetVoice();
void AudioVolumeSetApp(double volume);
void AudioVolumeSetMusic(double volume);
void AudioVolumeSetSound(double volume);
void AudioVolumeSetVoice(double volume);
void AudioVolumeClamp(double& volume);
void AudioVolumeUpdate();
void AudioSettingsLoad();
void AudioSettingsSave();

// --- Streaming ---------------------------------------------------------------
// The open routines create the sound and report through ok whether it can play.
void AudioOggOpen(const std::string& file, int32_t& soundId, bool& ok);
void AudioWavOpen(const std::string& file, int32_t& soundId, bool& ok);
void AudioSeekData(int32_t soundIndex);
bool AudioOggSeekData(int32_t soundIndex);
void AudioWavSeekData(int32_t soundIndex);
bool AudioBufferData(int32_t soundIndex, ALuint buffer);
bool AudioOggBufferData(int32_t soundIndex, ALuint buffer);
bool AudioWavBufferData(int32_t soundIndex, ALuint buffer);
// Once per frame: refills and requeues the buffers the emitters have played.
void AudioUpdate();
std::string AudioOggErrorText(int32_t code);
