// The sound table: ids, lookups, opening by extension and closing.
#include "framework/zukAudioState.h"
#include "tests/audio/audioFixture.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the table that holds the open sounds and the two kinds of number that lead into it.
// Callers hold ids, which count up and are not given out again after a close; AudioFind turns an
// id into the current table index, or -1. Closing a sound moves the later ones down, so an index
// is good only until the next close, while an id stays valid. The streaming routines take indices
// directly and must check them themselves.
class AudioSoundsTest : public AudioTest {
  protected:
    std::string wav_ = WriteSound("a.wav", WavMono(22050, WavRamp(1000)));
};

TEST_F(AudioSoundsTest, IdsCountUpAndAreFoundAfterAClose) {
    int32_t first = AudioOpen(wav_, soundCategoryEffect, false, 5);
    int32_t second = AudioOpen(wav_, soundCategoryEffect, false, 5);
    int32_t third = AudioOpen(wav_, soundCategoryEffect, false, 5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    // Takes the id by reference and sets it to -1, so the caller's variable no longer names a
    // sound.
    AudioClose(second);
    EXPECT_EQ(second, -1);
    int32_t fourth = AudioOpen(wav_, soundCategoryEffect, false, 5);
    // The id 2 that was just freed is not used again, so an old copy of it cannot reach a newer
    // sound.
    EXPECT_EQ(fourth, 4);
    EXPECT_EQ(AudioFind(1), 0);
    EXPECT_EQ(AudioFind(2), -1);
    // The third sound was at index 2 and moved down to 1 when the second was closed; the fourth
    // then took index 2.
    EXPECT_EQ(AudioFind(3), 1);
    EXPECT_EQ(AudioFind(4), 2);
    EXPECT_EQ(AudioFind(5), -1);
    AudioPlay(third);
    EXPECT_EQ(AudioGetStatus(third), soundStatusPlaying);
}

// The game passes 0 and -1 for "no sound".
TEST_F(AudioSoundsTest, IdsBelowOneNameNoSound) {
    int32_t id = AudioOpen(wav_, soundCategoryEffect, false, 5);
    // The last value is the smallest 32-bit integer, written as a subtraction because 2147483648
    // alone does not fit an int.
    for (int32_t none : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(AudioFind(none), -1);
        AudioPlay(none);
        AudioStop(none);
        AudioPause(none);
        AudioResume(none);
        AudioSetPosition(none, 1, 2, 3);
        AudioSetVelocity(none, 1, 2, 3);
        EXPECT_EQ(AudioGetStatus(none), soundStatusStopped);
        // AudioClose writes to its argument, so it gets a copy. An id of 0 comes back as -1 as
        // well.
        int32_t closing = none;
        AudioClose(closing);
        EXPECT_EQ(closing, -1);
    }
    EXPECT_EQ(AudioFind(id), 0);
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    // Neither opening a sound nor any call with an id below 1 may create a source.
    EXPECT_THAT(FakeOpenALCalls("alGenSources"), IsEmpty());
}

TEST_F(AudioSoundsTest, OpensByExtensionInAnyCase) {
    WriteSound("tone.Ogg", OggVorbisBuild(1, 22050, OggTone(5000, 50)));
    WriteSound("b.WaV", WavMono(22050, WavRamp(100)));
    // Besides mixed case, the table covers a name without a dot and one whose only dot is in the
    // folder part: "dir.wav\name" has no extension, so the search must not go back past the
    // backslash. A missing file logs twice, first from the routine for its format and then from
    // AudioOpen.
    struct {
        std::string file;
        bool opens;
        std::vector<std::string> errors;
    } const cases[] = {
        {"tone.Ogg", true, {}},
        {"b.WaV", true, {}},
        {"song.mp3",
         false,
         {"Error: AudioOpen - Unrecognized file extension \".mp3\".  Sound not loaded."}},
        {"noextension",
         false,
         {"Error: AudioOpen - Unrecognized file extension \"\".  Sound not loaded."}},
        {"dir.wav\\name",
         false,
         {"Error: AudioOpen - Unrecognized file extension \"\".  Sound not loaded."}},
        {"missing.wav",
         false,
         {"Error: AudioWavOpen - Unable to open file \"missing.wav\".",
          "Error: AudioOpen - Audio file \"missing.wav\" could not be opened."}},
        {"missing.ogg",
         false,
         {"Error: AudioOggOpen - Unable to open file \"missing.ogg\".",
          "Error: AudioOpen - Audio file \"missing.ogg\" could not be opened."}},
    };
    for (const auto& c : cases) {
        // Each case compares the whole log and the total number of buffers, so nothing may be left
        // from the case before.
        Restart({});
        int32_t id = AudioOpen(c.file, soundCategoryMusic, false, 1);
        EXPECT_EQ(id > 0, c.opens) << c.file;
        EXPECT_EQ(ErrorLines(), c.errors) << c.file;
        // A failed open leaves nothing behind: its buffers went with it.
        EXPECT_EQ(FakeOpenAL().buffers.size(), c.opens ? 4u : 0u) << c.file;
    }
}

TEST_F(AudioSoundsTest, CloseSoundsKeepsMusicAndVoicesInOnePass) {
    std::vector<int32_t> ids;
    // The two placed sounds stand next to each other on purpose. Closing the first moves the
    // second into its index, and a loop that then stepped forward would skip it.
    for (soundCategory category : {soundCategoryEffect, soundCategoryMusic, soundCategoryPlaced,
                                   soundCategoryPlaced, soundCategoryVoice, soundCategoryEffect}) {
        ids.push_back(AudioOpen(wav_, category, false, 5));
        AudioPlay(ids.back());
    }
    AudioCloseSounds();
    std::vector<int32_t> left;
    for (int32_t id : ids) {
        if (AudioFind(id) >= 0) {
            left.push_back(id);
        }
    }
    EXPECT_THAT(left, ElementsAre(ids[1], ids[4]));
    EXPECT_EQ(FakeOpenAL().sources.size(), 2u);
    // Two sounds are left, and each owns four buffers.
    EXPECT_EQ(FakeOpenAL().buffers.size(), 8u);
    EXPECT_EQ(AudioGetStatus(ids[1]), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(ids[4]), soundStatusPlaying);
    AudioCloseAll();
    EXPECT_TRUE(FakeOpenAL().sources.empty());
    EXPECT_TRUE(FakeOpenAL().buffers.empty());
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The streaming routines take table indices: one outside the table, or a
// sound of the other file kind, must do nothing.
TEST_F(AudioSoundsTest, StreamingRoutinesRefuseIndicesTheyCannotServe) {
    WriteSound("tone.ogg", OggVorbisBuild(1, 22050, OggTone(5000, 50)));
    ASSERT_GT(AudioOpen(wav_, soundCategoryEffect, false, 5), 0);
    ASSERT_GT(AudioOpen("tone.ogg", soundCategoryEffect, false, 5), 0);
    // The table starts empty and fills in the order of opening, so the wave sound is at index 0
    // and the Ogg sound at index 1.
    const int32_t wavIndex = 0;
    const int32_t oggIndex = 1;
    // With two sounds open, -1 and 2 lie just outside the table on either side; the other two are
    // the limits of a 32-bit integer.
    for (int32_t outside : {-1, 2, 2147483647, -2147483647 - 1}) {
        AudioSeekData(outside);
        AudioWavSeekData(outside);
        EXPECT_FALSE(AudioOggSeekData(outside)) << outside;
        EXPECT_FALSE(AudioBufferData(outside, 1)) << outside;
        EXPECT_FALSE(AudioWavBufferData(outside, 1)) << outside;
        EXPECT_FALSE(AudioOggBufferData(outside, 1)) << outside;
        EXPECT_EQ(AudioGetRating(outside, true), -1) << outside;
    }
    // These indices are valid but belong to the other format. Reading on would treat one decoder's
    // data as the other's.
    AudioWavSeekData(oggIndex);
    EXPECT_FALSE(AudioWavBufferData(oggIndex, 1));
    EXPECT_FALSE(AudioOggSeekData(wavIndex));
    EXPECT_FALSE(AudioOggBufferData(wavIndex, 1));
    // No buffer has received data, which also shows that opening a sound does not fill any; that
    // waits for the play.
    EXPECT_TRUE(FakeOpenAL().filled.empty());
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioSoundsTest, FailuresToMakeOrFreeBuffersAreLogged) {
    FakeOpenAL().failures["alGenBuffers"] = AL_OUT_OF_MEMORY;
    int32_t id = AudioOpen(wav_, soundCategoryEffect, false, 5);
    // Cleared before the play, so the failure to fill a buffer comes from the names that were
    // never generated and not from an injected error.
    FakeOpenAL().failures.clear();
    FakeOpenAL().failures["alDeleteBuffers"] = AL_INVALID_NAME;
    FakeOpenAL().failures["alDeleteSources"] = AL_INVALID_NAME;
    // Makes the source that AudioClose then fails to delete. The sound opened although it has no
    // buffers, so the error shows up again when the first one is filled.
    AudioPlay(id);
    AudioClose(id);
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre("Error: AudioNew - Failed to generate buffers.  RC Error = The requested "
                    "operation resulted "
                    "in OpenAL running out of memory.  Error = 40965",
                    "Error: AudioWavBufferData - Failed to buffer Wave data.  RC Error = 40961",
                    "Error: AudioClose - Failed to delete emitter source.  RC Error = A bad name "
                    "(ID) was passed "
                    "to an OpenAL function.  Error = 40961",
                    "Error: AudioClose - Failed to delete buffers.  RC Error = A bad name (ID) was "
                    "passed to an "
                    "OpenAL function.  Error = 40961"));
}

} // namespace
