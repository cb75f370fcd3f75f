// synthesis: oscillators, noise and envelopes summed into one mono track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t synthRate = 22050;

struct toneSpec {
    double start = 0;
    double duration = 0;
    double fromHz = 440;
    double toHz = 440;
    double amplitude = 0.5;
    std::string wave = "sine";
    double attack = 0.005;
    double release = 0.02;
    double vibratoHz = 0;
    double vibratoDepth = 0;
};

struct noiseSpec {
    double start = 0;
    double duration = 0;
    double amplitude = 0.5;
    // One-pole low-pass cut-off.
    double cutoffHz = 4000;
    double attack = 0.005;
    double release = 0.02;
    uint32_t seed = 1;
};

// True for sine, square, triangle and saw.
bool SynthWaveKnown(const std::string& wave);
// Adds into the track; with wrap the parts running past the end continue
// at its start, so a loop has no seam.
void SynthTone(std::vector<float>& track, const toneSpec& tone, bool wrap);
void SynthNoise(std::vector<float>& track, const noiseSpec& noise, bool wrap);
// Scales the track down to a peak of 0.89 when it is louder; 16-bit samples.
std::vector<int16_t> SynthSamples(const std::vector<float>& track);
// Frequency of a note name such as "A4", "C#5" or "Bb3"; 0 when it is none.
double SynthNoteHz(const std::string& name);
