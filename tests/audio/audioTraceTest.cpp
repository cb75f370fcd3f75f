// The "-trace" lines: Begin and End around the traced routines on every
// path, and the lines the open routines and the Ogg fill trace.
#include "framework/zukAudioState.h"
#include "tests/audio/audioFixture.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

#include <set>

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Reads the log as a record of nested calls. A traced routine writes a Begin line, indents what is
// logged inside it by two spaces, and writes an End line at its own depth. The first tests compare
// exact lines for chosen paths, and the last one replays a longer session through a stack to check
// that the nesting holds. Tracing is switched on by restarting with the "-trace" argument, so
// every line from that start on is in the log.
class AudioTraceTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        Restart({"-trace"});
    }
};

TEST_F(AudioTraceTest, StealingNestsItsRatingsAndTheStop) {
    FakeOpenAL().sourceLimit = 1;
    std::string file = WriteSound("a.wav", WavMono(22050, WavRamp(100)));
    // The sound opened with 8 loses its source to the one opened with 5.
    int32_t loser = AudioOpen(file, soundCategoryEffect, false, 8);
    int32_t winner = AudioOpen(file, soundCategoryEffect, false, 5);
    AudioPlay(loser);
    // No further source can be made from here on, so the winner can play only by taking the one
    // the loser holds.
    FakeOpenAL().sourceLimit = 0;
    // Marks the end of the log so far, so that only the lines of the second play are compared.
    size_t before = LogLines().size();
    AudioPlay(winner);
    std::vector<std::string> lines = LogLines();
    // There is one rating for each of the two sounds, and the AudioStop that frees the loser's
    // source runs inside AudioPlay, one level deeper.
    EXPECT_THAT(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
        ElementsAre("AudioPlay - Begin", "  AudioGetRating - Begin", "  AudioGetRating - End",
                    "  AudioGetRating - Begin", "  AudioGetRating - End", "  AudioStop - Begin",
                    "  AudioStop - End", "AudioPlay - End"));
}

TEST_F(AudioTraceTest, AnEarlyStopStillEnds) {
    // There is no source to make and no other sound to take one from, so AudioPlay leaves early.
    // Its End line must still come, or everything logged later would be indented too far.
    FakeOpenAL().sourceLimit = 0;
    AudioPlay(AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(100))), soundCategoryEffect,
                        false, 5));
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("AudioPlay - Begin",
                            "  Error: AudioPlay - Unable to find emitter for sound.",
                            "AudioPlay - End"));
}

TEST_F(AudioTraceTest, OpenRoutinesTraceWhatTheyFound) {
    AudioOpen(WriteSound("a.wav", WavMono(11025, WavRamp(100))), soundCategoryEffect, false, 5);
    int32_t ogg = AudioOpen(WriteSound("b.ogg", OggVorbisBuild(1, 22050, OggTone(1000, 40))),
                            soundCategoryMusic, false, 1);
    AudioPlay(ogg);
    // Other lines and their order do not matter here. The 1000 mono samples of 16 bits decode to
    // 2000 bytes, and the four spaces place that line two levels deep, in AudioOggBufferData
    // inside AudioPlay.
    EXPECT_THAT(LogLines(), IsSupersetOf({"AudioWavOpen - Wave Channels: Mono",
                                          "AudioWavOpen - Wave Frequency: 11025Hz",
                                          "AudioOggOpen - Ogg Vorbis Channels: Mono",
                                          "AudioOggOpen - Ogg Vorbis Frequency: 22050Hz",
                                          "    AudioOggBufferData - Decoded 2000 bytes."}));
}

// Every Begin meets its End at the same depth, whatever ran in between.
TEST_F(AudioTraceTest, EveryTracedRoutineIsBalanced) {
    std::string wav = WriteSound("a.wav", WavMono(22050, WavRamp(30000)));
    int32_t ogg = AudioOpen(WriteSound("b.ogg", OggVorbisBuild(1, 22050, OggTone(30000, 40))),
                            soundCategoryMusic, true, 1);
    int32_t effect = AudioOpen(wav, soundCategoryPlaced, false, 5);
    AudioPlay(ogg);
    AudioPlay(effect);
    AudioSetPosition(effect, 1, 2, 3);
    AudioSetVelocity(effect, 1, 2, 3);
    AudioVolumeSetApp(AudioVolumeGetApp() / 2);
    AudioVolumeSetMusic(AudioVolumeGetMusic() / 2);
    AudioVolumeSetSound(AudioVolumeGetSound() / 2);
    AudioVolumeSetVoice(AudioVolumeGetVoice() / 2);
    FakeOpenALProcessAll();
    AudioUpdate();
    // Sends AudioUpdate and AudioStop through their error paths, where a return without an End
    // line would upset the balance.
    FakeOpenAL().failures["alGetSourcei"] = AL_INVALID_NAME;
    AudioUpdate();
    AudioStop(effect);
    FakeOpenAL().failures.clear();
    AudioSettingsSave();
    // Holds the names of the routines that have begun and not yet ended, the innermost last.
    std::vector<std::string> stack;
    std::set<std::string> traced;
    for (const std::string& line : LogLines()) {
        size_t depth = line.find_first_not_of(' ');
        std::string text = line.substr(depth);
        if (text.ends_with(" - Begin")) {
            // Checked before the push: a routine called from one other starts at depth 2, since
            // one name is already on the stack.
            ASSERT_EQ(depth, stack.size() * 2) << line;
            // Cuts off the 8 characters of " - Begin"; the End branch cuts the 6 of " - End" in
            // the same way, so both leave the bare name.
            stack.push_back(text.substr(0, text.size() - 8));
            traced.insert(stack.back());
        } else if (text.ends_with(" - End")) {
            ASSERT_FALSE(stack.empty()) << line;
            ASSERT_EQ(stack.back(), text.substr(0, text.size() - 6));
            stack.pop_back();
            // Checked after the pop, so that End must stand at the same depth as its Begin.
            ASSERT_EQ(depth, stack.size() * 2) << line;
        } else {
            // Any other line, errors included, belongs to the innermost open routine and is
            // indented one step further than its Begin.
            ASSERT_EQ(depth, stack.size() * 2) << line;
        }
    }
    EXPECT_TRUE(stack.empty());
    // Guards against a log that balances because it holds too little. AudioVolumeClamp,
    // AudioVolumeUpdate and AudioOggBufferData are not called by the test itself and have to show
    // up through the routines that use them.
    EXPECT_THAT(traced,
                IsSupersetOf({"AudioPlay", "AudioStop", "AudioSetPosition", "AudioSetVelocity",
                              "AudioVolumeGetApp", "AudioVolumeGetMusic", "AudioVolumeGetSound",
                              "AudioVolumeGetVoice", "AudioVolumeSetApp", "AudioVolumeSetMusic",
                              "AudioVolumeSetSound", "AudioVolumeSetVoice", "AudioVolumeClamp",
                              "AudioVolumeUpdate", "AudioSettingsSave", "AudioUpdate",
                              "AudioOggBufferData"}));
}

} // namespace
