// The five volumes: clamping, the gain of each emitter, and settings.ini.
#include "framework/zukAudioState.h"
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

#include <cmath>

namespace {

using ::testing::IsEmpty;

// Follows a volume from the setter or settings.ini to the gain of a source and back to the file.
// Volumes are kept as 0.0 to 1.0 and stored as whole percents, read when the units start and
// written when they stop. Tests of the file therefore stop the units, write or read it, and start
// them again.
class AudioVolumeTest : public AudioTest {
  protected:
    // Replaces the whole file with an [Audio] section holding the given lines, so a volume that is
    // not listed is missing and gets its default.
    void WriteSettings(const std::string& lines) {
        folders.writeFile(folders.userDataFolder() + "settings.ini", "[Audio]\r\n" + lines);
    }
    std::string wav_ = WriteSound("a.wav", WavMono(22050, WavRamp(1000)));
};

TEST_F(AudioVolumeTest, SettersClampIntoZeroToOne) {
    // NAN is listed because it compares false with everything, so a clamp made only of "below 0"
    // and "above 1" tests would let it through. It must become 0.
    const struct {
        double given;
        double stored;
    } cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {NAN, 0.0}, {-INFINITY, 0.0}, {0.5, 0.5}, {1.0, 1.0}};
    for (const auto& c : cases) {
        AudioVolumeSetMusic(c.given);
        EXPECT_EQ(AudioVolumeGetMusic(), c.stored) << c.given;
        double clamped = c.given;
        AudioVolumeClamp(clamped);
        EXPECT_EQ(clamped, c.stored) << c.given;
    }
}

TEST_F(AudioVolumeTest, GainIsMasterTimesCategoryVolumeTimesApp) {
    // Written between runs: each run saves its volumes as it ends.
    StopUnits();
    WriteSettings("Master Volume=50\r\nMusic Volume=100\r\nVoice Volume=20\r\nSound Volume=60\r\n");
    StartUnits({}, false);
    // Set before any sound plays, so the gains below are worked out by AudioPlay itself.
    AudioVolumeSetApp(0.8);
    // With master 0.5 and app 0.8, music is 0.5 * 1.0 * 0.8 = 0.4, voice 0.5 * 0.2 * 0.8 = 0.08
    // and both kinds of effect 0.5 * 0.6 * 0.8 = 0.24.
    const struct {
        soundCategory category;
        float gain;
    } cases[] = {{soundCategoryMusic, 0.4f},
                 {soundCategoryVoice, 0.08f},
                 {soundCategoryEffect, 0.24f},
                 {soundCategoryPlaced, 0.24f}};
    for (const auto& c : cases) {
        ALuint source = Play(AudioOpen(wav_, c.category, false, 5));
        EXPECT_FLOAT_EQ(FakeOpenAL().sources.at(source).gain, c.gain) << c.category;
    }
}

TEST_F(AudioVolumeTest, EveryChangeReachesEveryEmitter) {
    ALuint music = Play(AudioOpen(wav_, soundCategoryMusic, false, 1));
    ALuint voice = Play(AudioOpen(wav_, soundCategoryVoice, false, 2));
    ALuint effect = Play(AudioOpen(wav_, soundCategoryEffect, false, 3));
    // The sources are already playing, so each setter has to reach them at once. The last one, for
    // the app, scales all three: music ends at 0.5 * 0.5 = 0.25.
    AudioVolumeSetMusic(0.5);
    AudioVolumeSetVoice(0.25);
    AudioVolumeSetSound(0.75);
    AudioVolumeSetApp(0.5);
    const fakeOpenALState& fake = FakeOpenAL();
    EXPECT_FLOAT_EQ(fake.sources.at(music).gain, 0.25f);
    EXPECT_FLOAT_EQ(fake.sources.at(voice).gain, 0.125f);
    EXPECT_FLOAT_EQ(fake.sources.at(effect).gain, 0.375f);
    EXPECT_EQ(AudioVolumeGetApp(), 0.5);
    EXPECT_EQ(AudioVolumeGetVoice(), 0.25);
    EXPECT_EQ(AudioVolumeGetSound(), 0.75);
    FakeOpenAL().failures["alSourcef"] = AL_INVALID_VALUE;
    AudioVolumeUpdate();
    // One line for each of the three emitters: a failure on one does not keep the update from
    // trying the others.
    EXPECT_EQ(ErrorLines().size(), 3u);
    EXPECT_EQ(ErrorLines().front(),
              "Error: AudioVolumeUpdate - Failed to set emitter volume.  RC Error = An "
              "invalid value was passed to an OpenAL function.  Error = 40963");
}

TEST_F(AudioVolumeTest, StoredPercentsAreReadLeniently) {
    // Numbers out of range are clamped, while text that is no number gives the default of 1.0. A
    // leading plus sign counts as no number, so "+40" gives 1.0 and not 0.4.
    const struct {
        const char* text;
        double volume;
    } cases[] = {{"150", 1.0}, {"-5", 0.0},  {"abc", 1.0},        {"40", 0.4},
                 {"", 1.0},    {"+40", 1.0}, {"99999999999", 1.0}};
    for (const auto& c : cases) {
        StopUnits();
        WriteSettings(std::string("Music Volume=") + c.text + "\r\n");
        StartUnits({}, false);
        EXPECT_FLOAT_EQ(static_cast<float>(AudioVolumeGetMusic()), static_cast<float>(c.volume))
            << c.text;
        // The file has no line for this volume, so it stays at its default whatever the music line
        // holds.
        EXPECT_EQ(AudioVolumeGetSound(), 1.0);
    }
}

TEST_F(AudioVolumeTest, SavedPercentsRoundHalvesToEven) {
    // 0.125 is 12.5 percent and goes down to the even 12, where rounding halves up would give 13;
    // 0.375 is 37.5 and goes up to the even 38.
    const struct {
        double volume;
        const char* saved;
    } cases[] = {{0.555, "56"}, {0.125, "12"}, {0.375, "38"}, {0.0, "0"}, {1.0, "100"}};
    for (const auto& c : cases) {
        AudioVolumeSetVoice(c.volume);
        // Stopping the units writes the file, so it can be read only after this.
        StopUnits();
        std::string text = folders.readFile(folders.userDataFolder() + "settings.ini");
        // The line end is part of the search, so that a longer number starting with the same
        // digits does not match.
        EXPECT_NE(text.find(std::string("Voice Volume=") + c.saved + "\r\n"), std::string::npos)
            << text;
        StartUnits({}, false);
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

} // namespace
