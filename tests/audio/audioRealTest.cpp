// zukAudio on the real OpenAL Soft (its null backend in the tests).
#include "tests/audio/audioFixture.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

namespace {

using ::testing::IsEmpty;

// Takes sounds through their whole life on the real library instead of the fake, to show that
// OpenAL Soft accepts the order of calls the engine makes. There is no call list or buffer content
// to look at here, so the tests rely on AudioGetStatus and on an empty error log at the end. The
// sample counts set the timing: long sounds must still be playing when their status is read, and
// short ones must run out within PlayOut.
class AudioRealTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The fixture's own SetUp has to run first; the restart then swaps in the real library
        // through its second argument.
        Restart({}, true);
    }
};

TEST_F(AudioRealTest, PlaysPausesResumesAndStops) {
    // 100000 samples at 22050 Hz last about 4.5 seconds, long enough to be still playing at each
    // check below.
    int32_t wav = AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(100000))),
                            soundCategoryEffect, false, 5);
    int32_t ogg = AudioOpen(WriteSound("b.ogg", OggVorbisBuild(1, 22050, OggTone(100000, 40))),
                            soundCategoryMusic, true, 1);
    ASSERT_GT(wav, 0);
    ASSERT_GT(ogg, 0);
    AudioListenerSetPosition(1, 0, 0);
    AudioListenerSetOrientation(45);
    AudioSetPosition(wav, 2, 0, 0);
    AudioPlay(wav);
    AudioPlay(ogg);
    EXPECT_EQ(AudioGetStatus(wav), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(ogg), soundStatusPlaying);
    AudioUpdate();
    AudioSuspend();
    EXPECT_EQ(AudioGetStatus(wav), soundStatusPaused);
    EXPECT_EQ(AudioGetStatus(ogg), soundStatusPaused);
    AudioResumeSuspended();
    EXPECT_EQ(AudioGetStatus(wav), soundStatusPlaying);
    AudioVolumeSetMusic(0.5);
    AudioStop(ogg);
    EXPECT_EQ(AudioGetStatus(ogg), soundStatusStopped);
    AudioPlay(ogg);
    EXPECT_EQ(AudioGetStatus(ogg), soundStatusPlaying);
    // Closes both sounds while they are in use. The log is read after this, so errors from closing
    // count too, as do those from the listener, position and volume calls that have no check of
    // their own.
    AudioCloseAll();
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// OpenAL Soft refuses to refill a buffer that is still queued: a restart of
// a paused or finished sound must detach its queue first.
TEST_F(AudioRealTest, RestartsAPausedOrFinishedSoundCleanly) {
    // 2205 samples at 22050 Hz last a tenth of a second, so the sound ends by itself during
    // PlayOut.
    int32_t id = AudioOpen(WriteSound("short.wav", WavMono(22050, WavRamp(2205))),
                           soundCategoryEffect, false, 5);
    AudioPlay(id);
    AudioPause(id);
    // Playing a paused sound is a restart, not a call to be ignored; only a sound that is playing
    // is left alone.
    AudioPlay(id);
    EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
    PlayOut(id, 3000);
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    AudioPlay(id);
    EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioRealTest, ResumingAFinishedSoundEnds) {
    int32_t id = AudioOpen(WriteSound("short.wav", WavMono(22050, WavRamp(441))),
                           soundCategoryEffect, false, 5);
    AudioPlay(id);
    PlayOut(id, 3000);
    // The sound, 441 samples or 20 milliseconds long, is over by now. Both resume routines have to
    // return and leave it stopped rather than wait for it to play.
    AudioResume(id);
    AudioResumeAll();
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

} // namespace
