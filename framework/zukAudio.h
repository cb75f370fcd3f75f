// zukAudio: music, voices and effects through OpenAL, streamed from WAV and
// Ogg Vorbis data files into four buffers per sound.
// Depends on zukDataFile, zukLog, zukIni, zukUtilities, platformLibrary, platformClock.
#pragma once

#include <cstdint>
#include <string>

// What a sound is; its category picks its volume, and effects alone pause
// and close together.
enum soundCategory : int32_t {
    soundCategoryMusic = 0,
    soundCategoryVoice = 1,
    soundCategoryEffect = 2,
    soundCategoryPlaced = 3, // an effect placed in the world
};

// The game's ratings: a lower rating is more important when emitters run
// short, so a sound keeps its emitter against every sound rated above it.
enum soundRating : int32_t {
    soundRatingMusic = 1,
    soundRatingCamera = 2,
    soundRatingPlayerVoice = 3,
    soundRatingPickUp = 4,
    soundRatingFootstep = 5,
    soundRatingTaunt = 6,
    soundRatingEnemyVoice = 7,
    soundRatingEggFlight = 8,
    soundRatingEggSplat = 10,
};

// Stopped also for no emitter, no such sound and audio disabled.
enum soundStatus : int32_t {
    soundStatusPaused = 1,
    soundStatusPlaying = 2,
    soundStatusStopped = 3,
};

// --- Unit ------------------------------------------------------------------
void AudioUnitInitialization();
void AudioUnitFinalization();

// --- Sounds ----------------------------------------------------------------
// Any rating may be given; the game's are soundRating's.
int32_t AudioOpen(const std::string& file, soundCategory category, bool loop, int32_t rating);
void AudioClose(int32_t& soundId);
void AudioCloseAll();
void AudioCloseSounds();
// False once the sound was closed (also for ids below 1).
bool AudioIsOpen(int32_t soundId);

// --- Playback --------------------------------------------------------------
void AudioPlay(int32_t soundId);
void AudioStop(int32_t soundId);
void AudioPause(int32_t soundId);
void AudioPauseAll();
void AudioPauseSounds();
void AudioResume(int32_t soundId);
void AudioResumeAll();
void AudioSuspend();
void AudioResumeSuspended();
soundStatus AudioGetStatus(int32_t soundId);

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

// --- Streaming ---------------------------------------------------------------
// Once per frame: refills and requeues the buffers the emitters have played.
void AudioUpdate();
