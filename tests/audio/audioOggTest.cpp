// Ogg Vorbis sounds: opening through the data-file callbacks, decoding into
// the buffers, the end of the stream, looping, and the error texts.
#include "framework/zukAudioState.h"
#include "tests/audio/audioFixture.h"
#include "tools/writers/oggBuilder.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Lt;

// Builds Ogg Vorbis files in memory, plays them through the audio unit and checks how they are cut
// into buffers, how they end or loop, and what is logged when opening or decoding fails. Playing a
// sound fills its first buffers; after that a test marks buffers as processed, through Frames or
// FakeOpenALProcess, and AudioUpdate refills them. The fake's filled list, one byte count per
// accepted buffer, shows how much was decoded each time.
class AudioOggTest : public AudioTest {
  protected:
    // frames counts samples per channel. Each tone sample is repeated once per channel, giving the
    // interleaved order s0 s0 s1 s1 for stereo.
    std::string Write(const std::string& name, int32_t frames, int channels = 1) {
        std::vector<int16_t> samples;
        std::vector<int16_t> tone = OggTone(frames, 40);
        for (int16_t s : tone) {
            for (int c = 0; c < channels; c++) {
                samples.push_back(s);
            }
        }
        return WriteSound(name, OggVorbisBuild(channels, 22050, samples));
    }
};

TEST_F(AudioOggTest, DecodesAFillOfAtLeast40960BytesUntilTheEnd) {
    int32_t id = AudioOpen(Write("tone.ogg", 50000), soundCategoryMusic, false, 1);
    ALuint source = Play(id);
    std::vector<int32_t> filled = FakeOpenAL().filled;
    // 50000 samples are 100000 bytes: two full fills and a rest of at most 100000 - 2 * 40960 =
    // 18080. The stream ends there, so no fourth buffer is filled.
    ASSERT_EQ(filled.size(), 3u);
    // Leaves out the last fill, which holds just the rest. A full one may run past 40960, but by
    // less than 4096 bytes.
    EXPECT_THAT(std::vector<int32_t>(filled.begin(), filled.end() - 1),
                Each(AllOf(Ge(40960), Lt(40960 + 4096))));
    EXPECT_EQ(FilledBytes(), 100000);
    EXPECT_EQ(FakeOpenAL().buffers.at(FakeOpenAL().sources.at(source).queue.front()).frequency,
              22050);
    // The queue plays dry and the stream has no more data, so updates add nothing and the sound
    // ends.
    Frames(3);
    EXPECT_EQ(FakeOpenAL().filled.size(), 3u);
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// 20480 samples decode to exactly one fill: the next refill finds the end,
// marks the sound ended and queues nothing, so no part is heard twice.
TEST_F(AudioOggTest, AStreamEndingExactlyAtAFillIsNotQueuedAgain) {
    int32_t id = AudioOpen(Write("exact.ogg", 20480), soundCategoryEffect, false, 5);
    ALuint source = Play(id);
    EXPECT_THAT(FakeOpenAL().filled, ElementsAre(40960));
    // Frees the only buffer, so the update has to try a refill and meets the end of the stream
    // with no bytes decoded.
    FakeOpenALProcess(source, 1);
    AudioUpdate();
    EXPECT_THAT(FakeOpenAL().filled, ElementsAre(40960));
    EXPECT_TRUE(FakeOpenAL().sources.at(source).queue.empty());
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioOggTest, ALoopingStreamGoesOnFromItsStart) {
    int32_t id = AudioOpen(Write("loop.ogg", 30000), soundCategoryMusic, true, 1);
    ALuint source = Play(id);
    // One pass of 30000 samples is 60000 bytes, so the second fill already crosses the loop point,
    // and all four buffers get filled.
    EXPECT_EQ(FakeOpenAL().filled.size(), 4u);
    for (int frame = 0; frame < 6; frame++) {
        // Three of the four buffers are played, so the source never runs dry; the update must
        // bring the queue back to four.
        FakeOpenALProcess(source, 3);
        AudioUpdate();
        EXPECT_EQ(FakeOpenAL().sources.at(source).queue.size(), 4u);
    }
    // No fill is cut short at the loop point: it goes on from the start of the stream until it has
    // its 40960 bytes.
    EXPECT_THAT(FakeOpenAL().filled, Each(AllOf(Ge(40960), Lt(40960 + 4096))));
    EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioOggTest, AStreamWithoutSamplesPlaysNothingEvenLooping) {
    std::string file = WriteSound("empty.ogg", OggVorbisBuild(1, 22050, {}));
    // With looping, going back to the start yields no samples either, so the fill has to give up
    // instead of rewinding forever.
    for (bool loop : {false, true}) {
        Restart({});
        int32_t id = AudioOpen(file, soundCategoryEffect, loop, 5);
        // The file itself is valid and opens; it is the play that finds nothing to queue.
        ASSERT_GT(id, 0);
        AudioPlay(id);
        EXPECT_TRUE(FakeOpenAL().filled.empty());
        EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
        EXPECT_THAT(ErrorLines(), IsEmpty());
    }
}

TEST_F(AudioOggTest, StereoIsRefused) {
    EXPECT_EQ(AudioOpen(Write("stereo.ogg", 1000, 2), soundCategoryMusic, false, 1), -1);
    EXPECT_THAT(ErrorLines(),
                ElementsAre("Error: AudioOggOpen - Ogg Vorbis file \"stereo.ogg\" does not contain "
                            "16-bit mono sound "
                            "data.",
                            "Error: AudioOpen - Audio file \"stereo.ogg\" could not be opened."));
    // The refusal comes before any OpenAL buffer is made.
    EXPECT_TRUE(FakeOpenAL().buffers.empty());
}

// libvorbisfile leaves its source open when it refuses the stream.
TEST_F(AudioOggTest, AFileTheDecoderRefusesIsClosed) {
    std::string file = WriteSound("junk.ogg", std::string(5000, 'j'));
    // The probe finds out which handle comes next: the file AudioOpen opens gets probe + 1, and a
    // tell of -1 on that handle shows it was closed again.
    int32_t probe = DataFileOpen(file);
    DataFileClose(probe);
    EXPECT_EQ(AudioOpen(file, soundCategoryMusic, false, 1), -1);
    EXPECT_EQ(DataFileTell(probe + 1), -1);
    // -132 is libvorbis' OV_ENOTVORBIS: the data is not a Vorbis stream.
    EXPECT_THAT(ErrorLines(),
                ElementsAre("Error: AudioOggOpen - Could not open Ogg Vorbis callbacks.  RC = -132",
                            "Error: AudioOpen - Audio file \"junk.ogg\" could not be opened."));
}

TEST_F(AudioOggTest, ACorruptStreamThatCannotRewindIsLogged) {
    std::string bytes = OggVorbisBuild(1, 22050, OggTone(60000, 40));
    // Damage the audio pages but leave the headers and the last page intact.
    for (size_t i = bytes.size() * 3 / 4; i < bytes.size() * 3 / 4 + 8; i++) {
        // XOR with a non-zero value changes every byte it touches, so the damage is certain
        // whatever the encoder wrote there.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    int32_t id = AudioOpen(WriteSound("corrupt.ogg", bytes), soundCategoryEffect, false, 5);
    // The damage must not show at opening, or the rewind would never be reached; the log is
    // printed if it does.
    ASSERT_GT(id, 0) << testing::PrintToString(ErrorLines());
    AudioPlay(id);
    Frames(6);
    std::vector<std::string> errors = ErrorLines();
    // Looks for single lines, not the whole log, as decoding damaged data may log others. The
    // failed rewind is reported by AudioOggSeekData and again by AudioSeekData.
    EXPECT_THAT(
        errors,
        Contains(
            "Error: AudioOggSeekData - Unable to seek start of ogg data in \"corrupt.ogg\" with "
            "soundId = 1.  Internal logic fault; indicates a bug or heap/stack corruption.  "
            "Error = -129"));
    EXPECT_THAT(errors, Contains("Error: AudioSeekData - 1"));
}

TEST_F(AudioOggTest, ARefusedBufferIsLogged) {
    int32_t id = AudioOpen(Write("tone.ogg", 50000), soundCategoryMusic, false, 1);
    // Armed after the open, so only the fills started by AudioPlay meet it.
    FakeOpenAL().failures["alBufferData"] = AL_OUT_OF_MEMORY;
    AudioPlay(id);
    // One line, although the sound would need three fills: the first refused buffer ends the
    // filling.
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre("Error: AudioOggBufferData - Failed to buffer Ogg data.  RC Error = The "
                    "requested operation resulted in OpenAL running out of memory.  Error = "
                    "40965"));
}

TEST_F(AudioOggTest, ErrorTextsNameTheCode) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {-138, "Bitstream is not seekable.  Error = -138"},
        {-137, "Invalid stream section supplied to libvorbisfile, or the requested link is "
               "corrupt.  Error = -137"},
        {-131, "Invalid argument value; possibly called with an OggVorbis_File structure that "
               "isn't open.  Error = "
               "-131"},
        {-129, "Internal logic fault; indicates a bug or heap/stack corruption.  Error = -129"},
        {-128, "A read from media returned an error.  Error = -128"},
        {-3, "Interruption in the data (e.g. garbage between pages, loss of sync followed by "
             "recapture, or a corrupt "
             "page).  Error = -3"},
        {-1, "Unrecgoznied Ogg Vorbis error -1."},
        {0, "Unrecgoznied Ogg Vorbis error 0."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioOggErrorText(c.code), c.text);
    }
    // Here 0 is a known code, AL_NO_ERROR, with a text of its own.
    EXPECT_EQ(AudioOpenALErrorText(0), "There is not currently an error.  Error = 0");
    EXPECT_EQ(AudioOpenALErrorText(40962),
              "An invalid enum value was passed to an OpenAL function.  Error = 40962");
    EXPECT_EQ(AudioOpenALErrorText(7), "Unrecgoznied OpenAL error 7.");
}

} // namespace
