// Start-up and shut-down of zukAudio: missing libraries, devices and
// contexts, and what is saved at the end.
#include "framework/zukAudioState.h"
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"
#include "platform/platformLibrary.h"

#include <filesystem>

namespace {

using ::testing::ElementsAre;

// Brings the audio unit up and down with libraries, the device or the context failing, and checks
// what it returns, logs, leaves open and saves. The base SetUp has already run audio once with
// everything working, so each test sets its condition and then starts the units again.
// Missing-library marks outlast the units, which is why TearDown lifts them. Volumes are written
// as audio shuts down, so settings() is read after StopUnits.
class AudioLifecycleTest : public AudioTest {
  protected:
    void TearDown() override {
        AudioTest::TearDown();
        // All four marks are lifted whichever test set them, so none carries over into later
        // tests.
        for (const char* name :
             {"openal32.dll", "libogg.dll", "libvorbis.dll", "libvorbisfile.dll"}) {
            PlatformLibrarySetMissing(name, false);
        }
    }
    std::string settings() const {
        return folders.readFile(folders.userDataFolder() + "settings.ini");
    }
};

TEST_F(AudioLifecycleTest, WithoutOpenALEverythingIsSilentAndNothingIsSaved) {
    // Marked before Restart, since audio looks for the library as it starts. The mark counts even
    // though the fixture hands over the fake's table.
    PlatformLibrarySetMissing("openal32.dll", true);
    Restart({"-trace"});
    // The fixture's first run, with audio, saved its volumes as it ended.
    std::filesystem::remove(folders.userDataFolder() + "settings.ini");
    // Empties the fake's records, so the check for no calls at the end covers everything from here
    // on.
    FakeOpenALReset();
    std::string wav = WriteSound("a.wav", WavMono(22050, WavRamp(100)));
    EXPECT_EQ(AudioOpen(wav, soundCategoryEffect, false, 5), -1);
    EXPECT_EQ(AudioGetStatus(1), soundStatusStopped);
    EXPECT_EQ(AudioVolumeGetMusic(), 0.0);
    EXPECT_EQ(AudioGetRating(0, true), 0);
    // With audio running, this volume would be saved at shut-down; the missing settings file at
    // the end shows that it was not.
    AudioVolumeSetApp(0.3);
    // The streaming routines are reachable too; none may call the absent library.
    int32_t made = 0;
    bool ok = true;
    AudioWavOpen(wav, made, ok);
    EXPECT_EQ(made, -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AudioNew(), -1);
    EXPECT_FALSE(AudioOggBufferData(0, 1));
    StopUnits();
    // The run was started with -trace, and even so AudioOggBufferData must leave no line with its
    // name.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("AudioOggBufferData"), std::string::npos) << line;
    }
    EXPECT_THAT(ErrorLines(),
                ElementsAre("Error: OpenAL is not installed.  Audio playback is not possible."));
    EXPECT_FALSE(std::filesystem::exists(folders.userDataFolder() + "settings.ini"));
    EXPECT_TRUE(FakeOpenAL().calls.empty());
}

TEST_F(AudioLifecycleTest, NoDeviceOrContextDisablesAudioWithOneLine) {
    struct {
        bool failDevice;
        const char* line;
    } const cases[] = {
        {true, "Error: AudioUnitInit - No audio device could be opened.  Audio playback is not "
               "possible."},
        {false,
         "Error: AudioUnitInit - No audio context could be made.  Audio playback is not possible."},
    };
    for (const auto& c : cases) {
        // Restart would not do here: the failure has to be armed after the reset, which clears the
        // fake's settings, and before the units start. Stopping first lets the previous run close
        // its device on the fake it was opened on.
        StopUnits();
        FakeOpenALReset();
        FakeOpenAL().failDevice = c.failDevice;
        // Exactly one of the two fails, so in the second case the device opens and only the
        // context is refused.
        FakeOpenAL().failContext = !c.failDevice;
        StartUnits({}, false);
        EXPECT_EQ(AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(10))), soundCategoryEffect,
                            false, 5),
                  -1);
        // When the context fails, the device opened just before it must be closed again.
        EXPECT_EQ(FakeOpenAL().devicesOpen, 0);
        EXPECT_EQ(FakeOpenAL().contextsAlive, 0);
        EXPECT_THAT(ErrorLines(), ElementsAre(c.line));
    }
}

TEST_F(AudioLifecycleTest, MissingOggLibraryKeepsWavPlaying) {
    // One missing library of the Ogg group is enough to turn off Ogg playback as a whole, with a
    // single log line.
    PlatformLibrarySetMissing("libvorbis.dll", true);
    Restart({});
    std::string wav = WriteSound("a.wav", WavMono(22050, WavRamp(100)));
    std::string ogg = WriteSound("a.ogg", "OggS");
    EXPECT_EQ(AudioOpen(ogg, soundCategoryMusic, false, 1), -1);
    // The refused Ogg sound created nothing, so the WAV sound gets the first id.
    EXPECT_EQ(AudioOpen(wav, soundCategoryEffect, false, 5), 1);
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre("Error: Ogg Vorbis is not installed.  Ogg Vorbis playback is not possible.",
                    "Error: AudioOpen - Audio file \"a.ogg\" could not be opened."));
}

TEST_F(AudioLifecycleTest, ShutDownClosesSoundsAndDeviceThenSavesVolumes) {
    int32_t id =
        AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(100))), soundCategoryEffect, false, 5);
    AudioPlay(id);
    // Saved as a percentage: 0.25 becomes 25, and the untouched app volume of 1 becomes 100.
    AudioVolumeSetMusic(0.25);
    StopUnits();
    // The fake outlives the units, so its state can still be read after they stop.
    const fakeOpenALState& fake = FakeOpenAL();
    EXPECT_TRUE(fake.sources.empty());
    EXPECT_TRUE(fake.buffers.empty());
    EXPECT_EQ(fake.devicesOpen, 0);
    EXPECT_EQ(fake.contextsAlive, 0);
    std::string text = settings();
    EXPECT_NE(text.find("Music Volume=25"), std::string::npos) << text;
    EXPECT_NE(text.find("App Volume=100"), std::string::npos) << text;
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(AudioLifecycleTest, InitialisesAgainAfterFinalising) {
    // Left open on purpose of the restart, which has to close it along with the device.
    AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(100))), soundCategoryEffect, false, 5);
    Restart({});
    // A fresh run counts ids from 1 again.
    EXPECT_EQ(AudioOpen("a.wav", soundCategoryEffect, false, 5), 1);
    // A device left over from the first run would make this 2.
    EXPECT_EQ(FakeOpenAL().devicesOpen, 1);
}

} // namespace
