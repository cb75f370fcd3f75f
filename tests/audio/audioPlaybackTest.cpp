// Playing, stopping, pausing, resuming and suspending sounds, with the
// OpenAL calls they make and the lines their failures log.
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs sounds through play, stop, pause, resume and suspend against the fake OpenAL, then checks
// the calls it recorded, the state of its sources and the lines in the log. Every test opens its
// sounds from one wave file, which the fixture member writes before the test body starts. A source
// is made on the first play and not on open, so tests that need one play the sound first. Failures
// are injected by OpenAL function name and last until they are cleared, so the point where a test
// sets them decides which calls fail.
class AudioPlaybackTest : public AudioTest {
  protected:
    int32_t Open(soundCategory category = soundCategoryEffect) {
        return AudioOpen(wav_, category, false, 5);
    }
    // The length matters to the tests below: 50000 samples of 16 bits are 100000 bytes, which take
    // three buffers of 40960 bytes (40960 + 40960 + 18080). That is where the queue size of 3
    // comes from.
    std::string wav_ = WriteSound("a.wav", WavMono(22050, WavRamp(50000)));
};

TEST_F(AudioPlaybackTest, PlaySetsTheSourceUpInOrder) {
    int32_t id = Open(soundCategoryPlaced);
    // The sound has no source yet, so the position has to be kept with the sound and handed to
    // OpenAL when AudioPlay runs.
    AudioSetPosition(id, 1, 2, 3);
    ALuint source = Play(id);
    ASSERT_NE(source, 0u);
    std::string s = std::to_string(source);
    std::vector<std::string> calls;
    for (const std::string& call : FakeOpenAL().calls) {
        // Keeps the calls that carry the source's name as an argument. State queries are dropped
        // because their number and place are not part of the order under test; rfind with position
        // 0 is a prefix test.
        if (call.find(" " + s) != std::string::npos && call.rfind("alGetSourcei", 0) != 0) {
            calls.push_back(call);
        }
    }
    // OpenAL lets a source drop its buffers only when it is not playing or paused, so the stop
    // comes before the detach and the detach before the new queue. The play comes last, so that no
    // sound is heard with the gain, position or pitch of an earlier use.
    EXPECT_THAT(calls, ElementsAre("alSourceStop " + s, "alSourcei " + s + " AL_BUFFER 0",
                                   "alSourceQueueBuffers " + s + " 3",
                                   "alSourcei " + s + " AL_SOURCE_RELATIVE 0",
                                   "alSourcef " + s + " AL_GAIN 1.000000",
                                   "alSourcei " + s + " AL_LOOPING 0",
                                   "alSourcefv " + s + " AL_POSITION 1.000000 2.000000 3.000000",
                                   "alSourcefv " + s + " AL_VELOCITY 0.000000 0.000000 0.000000",
                                   "alSourcef " + s + " AL_PITCH 1.000000", "alSourcePlay " + s));
    EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
}

TEST_F(AudioPlaybackTest, OnlyPlacedEffectsAreNotRelativeToTheListener) {
    for (soundCategory category :
         {soundCategoryMusic, soundCategoryVoice, soundCategoryEffect, soundCategoryPlaced}) {
        const fakeSource& source = FakeOpenAL().sources.at(Play(Open(category)));
        // A relative source has its position measured from the listener, so music, voices and
        // plain effects do not change as the listener moves. Only the placed category has a
        // position in the world.
        EXPECT_EQ(source.relative, category == soundCategoryPlaced ? AL_FALSE : AL_TRUE)
            << category;
        EXPECT_EQ(source.looping, AL_FALSE);
    }
}

TEST_F(AudioPlaybackTest, PlayingAPlayingSoundDoesNothing) {
    int32_t id = Open();
    Play(id);
    // The second call yields 0 instead of the source's name. Every start begins with alSourceStop,
    // so the single recorded stop shows that the sound was not started again.
    EXPECT_EQ(Play(id), 0u);
    EXPECT_THAT(FakeOpenALCalls("alSourceStop"), testing::SizeIs(1));
}

// A stopped or paused source still holds its queue; the restart must detach
// it before refilling, or OpenAL refuses the buffers and old audio plays.
TEST_F(AudioPlaybackTest, RestartPlaysFromTheBeginningWhateverIsQueued) {
    // The two ways to leave a queue behind: 's' lets the source run out and stop, 'z' pauses it
    // halfway.
    for (char how : {'s', 'z'}) {
        Restart({});
        int32_t id = Open();
        ALuint source = Play(id);
        // Moves the stream past the start of the file. With two of the three buffers played and
        // taken back by AudioUpdate, a restart that forgot to rewind the file or to drop the old
        // queue would not begin with the first sample.
        FakeOpenALProcess(source, 2);
        AudioUpdate();
        if (how == 's') {
            FakeOpenALProcessAll();
        } else {
            AudioPause(id);
        }
        EXPECT_EQ(Play(id), source);
        const fakeSource& played = FakeOpenAL().sources.at(source);
        ASSERT_EQ(played.queue.size(), 3u) << how;
        const std::vector<uint8_t>& first = FakeOpenAL().buffers.at(played.queue.front()).data;
        ASSERT_EQ(first.size(), 40960u);
        // Joins the first two bytes, low byte first, into a 16-bit sample. The ramp starts at 0,
        // so 0 at the head of the queue means the file was read from its beginning again.
        EXPECT_EQ(first[0] | first[1] << 8, 0) << how;
        EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
        EXPECT_THAT(ErrorLines(), IsEmpty()) << how;
    }
}

TEST_F(AudioPlaybackTest, StopDetachesTheBuffersAndKeepsTheEmitter) {
    int32_t id = Open();
    ALuint source = Play(id);
    AudioStop(id);
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    EXPECT_TRUE(FakeOpenAL().sources.at(source).queue.empty());
    // The stopped sound still owns its source, so the next play reuses it, and alGenSources has
    // run only once.
    EXPECT_EQ(Play(id), source);
    EXPECT_THAT(FakeOpenALCalls("alGenSources"), testing::SizeIs(1));
}

TEST_F(AudioPlaybackTest, EveryFailedCallIsLoggedAndPlayGoesOn) {
    const std::string invalid = "The requested operation is not valid.  Error = 40964";
    // Each case names the one OpenAL function that fails and every line AudioPlay should then log.
    // A function called several times in one play gives several lines: alSourcei fails at the
    // detach, the relativity and the looping, which also shows that AudioPlay carries on after an
    // error.
    struct {
        const char* function;
        std::vector<std::string> lines;
    } const cases[] = {
        {"alSourceStop", {"Error: AudioPlay - Failed to stop emitter.  RC Error = " + invalid}},
        {"alSourcei",
         {"Error: AudioPlay - Failed to detach buffers.  RC Error = " + invalid,
          "Error: AudioPlay - Failed to set emitter relativity.  RC Error = " + invalid,
          "Error: AudioPlay - Failed to set emitter to not loop.  RC Error = " + invalid}},
        {"alSourcef",
         {"Error: AudioPlay - Failed to set emitter volume.  RC Error = " + invalid,
          "Error: AudioPlay - Failed to set emitter pitch.  RC Error = " + invalid}},
        {"alSourcefv",
         {"Error: AudioPlay - Failed to set emitter position.  RC Error = " + invalid,
          "Error: AudioPlay - Failed to set emitter velocity.  RC Error = " + invalid}},
        {"alSourceQueueBuffers",
         {"Error: AudioPlay - File: a.wav",
          "Error: AudioPlay - Error queueing buffers.  " + invalid, "Error: AudioPlay - Emitter: 5",
          "Error: AudioPlay - Buffer Count: 3"}},
        {"alSourcePlay", {"Error: AudioPlay - Failed to play emitter.  RC Error = " + invalid}},
    };
    for (const auto& c : cases) {
        Restart({});
        // The queueing case expects the emitter's name, 5, word for word, so the names the fake
        // hands out must not depend on the cases before.
        FakeOpenALReset();
        int32_t id = Open();
        // Set after Open, so that only calls made by AudioPlay can fail.
        FakeOpenAL().failures[c.function] = AL_INVALID_OPERATION;
        AudioPlay(id);
        EXPECT_EQ(ErrorLines(), c.lines) << c.function;
    }
}

TEST_F(AudioPlaybackTest, PauseAndResumeByCategory) {
    int32_t music = Open(soundCategoryMusic);
    int32_t voice = Open(soundCategoryVoice);
    int32_t effect = Open(soundCategoryEffect);
    int32_t placed = Open(soundCategoryPlaced);
    for (int32_t id : {music, voice, effect, placed}) {
        AudioPlay(id);
    }
    // Pauses the effects and placed effects but lets music and voices play on, unlike
    // AudioPauseAll below.
    AudioPauseSounds();
    EXPECT_EQ(AudioGetStatus(music), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(voice), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(effect), soundStatusPaused);
    EXPECT_EQ(AudioGetStatus(placed), soundStatusPaused);
    // Resuming one of the two paused sounds gives AudioPauseAll a mixture: three sounds playing
    // and one already paused.
    AudioResume(effect);
    EXPECT_EQ(AudioGetStatus(effect), soundStatusPlaying);
    AudioPauseAll();
    for (int32_t id : {music, voice, effect, placed}) {
        EXPECT_EQ(AudioGetStatus(id), soundStatusPaused);
    }
    // Resumes whatever is paused, no matter which call paused it: the placed sound has been paused
    // since AudioPauseSounds.
    AudioResumeAll();
    for (int32_t id : {music, voice, effect, placed}) {
        EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioPlaybackTest, SuspendKeepsOnlyThePlayingSounds) {
    int32_t playing = Open();
    int32_t paused = Open();
    int32_t stopped = Open();
    AudioPlay(playing);
    AudioPlay(paused);
    AudioPause(paused);
    // Remembers which sounds it paused itself. The sound the caller had paused before is not among
    // them, so AudioResumeSuspended leaves it paused.
    AudioSuspend();
    EXPECT_EQ(AudioGetStatus(playing), soundStatusPaused);
    AudioResumeSuspended();
    EXPECT_EQ(AudioGetStatus(playing), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(paused), soundStatusPaused);
    EXPECT_EQ(AudioGetStatus(stopped), soundStatusStopped);
    // The list stays until the next suspend.
    AudioPause(playing);
    AudioResumeSuspended();
    EXPECT_EQ(AudioGetStatus(playing), soundStatusPlaying);
}

TEST_F(AudioPlaybackTest, ResumeGivesUpOnASourceThatStopsAtOnce) {
    int32_t id = Open();
    ALuint source = Play(id);
    AudioPause(id);
    // The source falls back to stopped as soon as it is played, so AudioResume never sees it
    // playing. Retrying until it does would hang; the test allows between 1 and 10 attempts.
    FakeOpenAL().playStopsAtOnce = true;
    // Counted before the resume, so that the alSourcePlay of the first Play is left out of the
    // difference.
    size_t before = FakeOpenALCalls("alSourcePlay").size();
    AudioResume(id);
    size_t plays = FakeOpenALCalls("alSourcePlay").size() - before;
    EXPECT_GE(plays, 1u);
    EXPECT_LE(plays, 10u);
    EXPECT_EQ(FakeOpenAL().sources.at(source).state, AL_STOPPED);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioPlaybackTest, FailedStateQueriesAreLogged) {
    int32_t effect = Open(soundCategoryEffect);
    AudioPlay(effect);
    AudioPause(effect);
    // The sound is already playing and then paused at this point, so it has a source in a known
    // state for the failing calls to work on.
    FakeOpenAL().failures["alGetSourcei"] = AL_INVALID_NAME;
    FakeOpenAL().failures["alSourcePause"] = AL_INVALID_NAME;
    FakeOpenAL().failures["alSourceStop"] = AL_INVALID_NAME;
    // A state that cannot be read is reported as stopped.
    EXPECT_EQ(AudioGetStatus(effect), soundStatusStopped);
    AudioPause(effect);
    AudioPauseAll();
    AudioPauseSounds();
    AudioResume(effect);
    AudioResumeAll();
    AudioStop(effect);
    const std::string text =
        "  RC Error = A bad name (ID) was passed to an OpenAL function.  Error = 40961";
    // AudioStop logs the error text without the "RC Error =" that the other routines put before
    // it.
    const std::string bare = "  A bad name (ID) was passed to an OpenAL function.  Error = 40961";
    // One sound is open, so each routine logs once, in the order of the calls above. AudioPause
    // fails on the pause itself, while the routines that pause or resume several sounds, and
    // AudioResume, already fail on reading the state.
    EXPECT_THAT(ErrorLines(),
                ElementsAre("Error: AudioGetStatus - Failed to get emitter state." + text,
                            "Error: AudioPause - Failed to pause emitter." + text,
                            "Error: AudioPauseAll - Failed to determine emitter state." + text,
                            "Error: AudioPauseSounds - Failed to get emitter status." + text,
                            "Error: AudioResume - Failed to determine emitter status." + text,
                            "Error: AudioResumeAll - Failed to determine emitter status." + text,
                            "Error: AudioStop - Unable to stop sound." + bare,
                            // The stop failed, so the paused source keeps its buffers.
                            "Error: AudioStop - Unable to detach buffers.  The requested operation "
                            "is not valid.  Error = 40964"));
}

TEST_F(AudioPlaybackTest, FailedResumeAndDetachAreLogged) {
    int32_t id = Open();
    AudioPlay(id);
    AudioPause(id);
    FakeOpenAL().failures["alSourcePlay"] = AL_INVALID_OPERATION;
    AudioResume(id);
    // Clears the play failure first, so that the stop meets only the failing detach.
    FakeOpenAL().failures.clear();
    FakeOpenAL().failures["alSourcei"] = AL_INVALID_OPERATION;
    AudioStop(id);
    std::vector<std::string> errors = ErrorLines();
    // Only the first and the last line are compared, which leaves open how often AudioResume tries
    // and logs before it gives up.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              "Error: AudioResume - Failed to play emitter.  RC Error = The requested operation "
              "is not valid.  Error = 40964");
    EXPECT_EQ(
        errors.back(),
        "Error: AudioStop - Unable to detach buffers.  The requested operation is not valid.  "
        "Error = 40964");
}

} // namespace
