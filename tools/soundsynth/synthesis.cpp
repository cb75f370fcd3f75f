// synthesis: the signal side of soundsynth.
#include "tools/soundsynth/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Computes sounds sample by sample and sums them as floats, so a mix may go beyond 1 until
// SynthSamples scales and rounds it. SynthTone and SynthNoise each shape their signal with the
// envelope, the lower of a rising and a falling ramp, and hand it to Add, which places it in the
// track.
double Envelope(double t, double duration, double attack, double release) {
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = release > 0 ? std::min(1.0, (duration - t) / release) : 1.0;
    return std::max(0.0, std::min(rise, fall));
}

double Wave(const std::string& wave, double phase) {
    // Keeps only the fraction of the phase, so 3.25 cycles reads as 0.25.
    double cycle = phase - std::floor(phase);
    if (wave == "square") return cycle < 0.5 ? 0.7 : -0.7;
    if (wave == "triangle") return 4 * std::abs(cycle - 0.5) - 1;
    if (wave == "saw") return 2 * cycle - 1;
    return std::sin(2 * std::numbers::pi * cycle);
}

void Add(std::vector<float>& track, int64_t index, double value, bool wrap) {
    int64_t size = static_cast<int64_t>(track.size());
    // The size test avoids a division by zero on an empty track.
    if (wrap && size > 0) index %= size;
    if (index >= 0 && index < size) track[static_cast<size_t>(index)] += static_cast<float>(value);
}

} // namespace

bool SynthWaveKnown(const std::string& wave) {
    return wave == "sine" || wave == "square" || wave == "triangle" || wave == "saw";
}

void SynthTone(std::vector<float>& track, const toneSpec& tone, bool wrap) {
    int64_t first = std::llround(tone.start * synthRate);
    int64_t count = std::llround(tone.duration * synthRate);
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        double t = double(i) / synthRate;
        double hz = tone.fromHz + (tone.toHz - tone.fromHz) * (t / tone.duration);
        hz *= 1 + tone.vibratoDepth * std::sin(2 * std::numbers::pi * tone.vibratoHz * t);
        // Phase is summed step by step because the pitch may change at every sample; computing it
        // as hz * t would distort glides and vibrato. At 441 Hz a step is 0.02 of a cycle.
        phase += hz / synthRate;
        Add(track, first + i,
            tone.amplitude * Envelope(t, tone.duration, tone.attack, tone.release) *
                Wave(tone.wave, phase),
            wrap);
    }
}

void SynthNoise(std::vector<float>& track, const noiseSpec& noise, bool wrap) {
    int64_t first = std::llround(noise.start * synthRate);
    int64_t count = std::llround(noise.duration * synthRate);
    // Share of the gap to the new value closed per sample: about 0.68 at 4000 Hz, and less for
    // lower cut-offs.
    double k = 1 - std::exp(-2 * std::numbers::pi * noise.cutoffHz / synthRate);
    uint32_t state = noise.seed * 2654435761u + 1;
    double filtered = 0;
    for (int64_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps by definition, so one seed gives the same noise on every run.
        state = state * 1664525u + 1013904223u;
        double white = (state >> 8) / double(1 << 24) * 2 - 1;
        filtered += (white - filtered) * k;
        double t = double(i) / synthRate;
        Add(track, first + i,
            noise.amplitude * Envelope(t, noise.duration, noise.attack, noise.release) * filtered *
                1.7,
            wrap);
    }
}

std::vector<int16_t> SynthSamples(const std::vector<float>& track) {
    float peak = 0;
    for (float v : track) peak = std::max(peak, std::abs(v));
    // Only lowers the level: a peak of 1.78 gives a scale of 0.5, while quiet tracks keep theirs.
    double scale = peak > 0.89f ? 0.89 / peak : 1.0;
    std::vector<int16_t> samples(track.size());
    for (size_t i = 0; i < track.size(); ++i) {
        samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(track[i] * scale, -1.0, 1.0) * 32767));
    }
    return samples;
}

double SynthNoteHz(const std::string& name) {
    // Semitones above C, indexed from A, because octave numbers change at C.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // The length is compared first, so "A#" is refused before name[at] is read as a digit.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
    // "A4" gives (4 + 1) * 12 + 9 = 69, which is 440 Hz; "Bb3" gives 48 + 10 = 58, about 233 Hz.
    int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
