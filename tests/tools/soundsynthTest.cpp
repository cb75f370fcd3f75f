// soundsynth: the WAV layout the reader expects, no clipping, seamless loops.
#include "toolRun.h"

#include "tools/soundsynth/soundsynth.h"
#include "tools/soundsynth/synthesis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the synthesizer at three levels: the bytes of a finished WAV, the samples SynthTone adds
// to a track, and the pitch of note names. Little reads the WAV's numbers from the highest byte
// down, so 0x22 0x56 gives 0x5622, which is 22050.
uint32_t Little(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

TEST(Soundsynth, AWavIsMono16Bit22050WithTheFormatChunkFirstAndNeverClips) {
    TestFolders folders;
    toolResult result =
        ToolRunSource(SoundsynthRun, folders, "synth",
                      "sound \"Bin\\Sounds\\loud.wav\" 0.1\n"
                      "tone 0 0.1 440 440 1 square 0 0\ntone 0 0.1 440 440 1 square 0 0\n");
    ASSERT_EQ(result.code, 0) << result.messages;
    std::string wav = folders.readFile("Bin/Sounds/loud.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(12, 4), "fmt ");
    EXPECT_EQ(Little(wav, 22, 2), 1u);
    EXPECT_EQ(Little(wav, 24, 4), 22050u);
    EXPECT_EQ(Little(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // 0.1 s at 22050 Hz is 2205 samples of two bytes each.
    EXPECT_EQ(Little(wav, 40, 4), 2205u * 2);
    int32_t peak = 0;
    for (size_t at = 44; at + 1 < wav.size(); at += 2) {
        // The cast to int16_t restores the sign: 0xffff counts as -1, not 65535.
        peak = std::max(peak, std::abs(static_cast<int16_t>(Little(wav, at, 2))));
    }
    EXPECT_NEAR(peak, 0.89 * 32767, 2);
}

TEST(Soundsynth, MusicWrapsANoteThatRunsPastTheEndToTheStart) {
    // The tone runs from 0.9 s to 1.1 s on a one-second track, so its last 0.1 s must wrap onto
    // the start, where sample 100 lies.
    std::vector<float> track(static_cast<size_t>(synthRate), 0.0f);
    toneSpec tone;
    tone.start = 0.9;
    tone.duration = 0.2;
    tone.attack = 0;
    tone.release = 0;
    SynthTone(track, tone, true);
    EXPECT_NE(track[100], 0.0f);
    std::vector<float> plain(static_cast<size_t>(synthRate), 0.0f);
    SynthTone(plain, tone, false);
    EXPECT_EQ(plain[100], 0.0f);
}

TEST(Soundsynth, NoteNames) {
    EXPECT_NEAR(SynthNoteHz("A4"), 440.0, 1e-9);
    EXPECT_NEAR(SynthNoteHz("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(SynthNoteHz("C#4"), SynthNoteHz("Db4"), 1e-9);
    EXPECT_NEAR(SynthNoteHz("A5"), 880.0, 1e-9);
    // A name that cannot be read gives 0, which is no valid pitch.
    for (const char* bad : {"H4", "A", "A#", "A9", "a4", "A44"})
        EXPECT_EQ(SynthNoteHz(bad), 0.0) << bad;
}

} // namespace
