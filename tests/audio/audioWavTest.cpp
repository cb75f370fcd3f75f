// WAV sounds: the header, the chunk walk, filling the four buffers, looping
// and the per-frame refill.
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays WAV files through the audio code on top of a fake OpenAL and compares what arrived there
// with the file's samples. A typical test writes a file, opens it with AudioOpen, starts it, then
// lets time pass with Frames or by marking buffers processed and calling AudioUpdate. The fake
// logs the byte count of each fill in filled and keeps the queues and buffers, which Samples turns
// back into values. Ramps make a sample's value tell its position, so a gap or a repeat shows.
// Tests that open several sounds from a table call Restart before each row, since the fake and the
// error log are shared.
class AudioWavTest : public AudioTest {
  protected:
    // The sample values the fake holds in the buffer.
    static std::vector<uint16_t> Samples(ALuint buffer) {
        const std::vector<uint8_t>& bytes = FakeOpenAL().buffers.at(buffer).data;
        std::vector<uint16_t> samples;
        // Testing i + 1 keeps the read inside the data when the byte count is odd; the half sample
        // left over is dropped.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Low byte first, as WAV stores samples: the bytes 0x00, 0x50 give 0x5000, which is
            // 20480.
            samples.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
        }
        return samples;
    }
};

TEST_F(AudioWavTest, ALongSoundFillsThreeBuffersAndEnds) {
    int32_t id = AudioOpen(WriteSound("long.wav", WavMono(22050, WavRamp(50000))),
                           soundCategoryEffect, false, 5);
    ALuint source = Play(id);
    // 50000 samples of two bytes are 100000 bytes. Two full buffers take 81920 and the third gets
    // the remaining 18080. Without looping, nothing is left for a fourth.
    EXPECT_THAT(FakeOpenAL().filled, ElementsAre(40960, 40960, 18080));
    // A reference into the fake, not a copy, so the check after Frames sees the queue as it stands
    // by then.
    const fakeSource& played = FakeOpenAL().sources.at(source);
    ASSERT_EQ(played.queue.size(), 3u);
    // One buffer of 40960 bytes holds 20480 samples, numbers 0 to 20479, so the second starts at
    // 20480.
    EXPECT_EQ(Samples(played.queue[1]).front(), 20480);
    EXPECT_EQ(Samples(played.queue[2]).back(), 49999);
    EXPECT_EQ(FakeOpenAL().buffers.at(played.queue[0]).frequency, 22050);
    EXPECT_EQ(FakeOpenAL().buffers.at(played.queue[0]).format, AL_FORMAT_MONO16);
    Frames(2);
    // The count is still three: at the end of the data the finished buffers are taken off the
    // queue without being filled again.
    EXPECT_EQ(FakeOpenAL().filled.size(), 3u);
    EXPECT_TRUE(played.queue.empty());
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioWavTest, ALoopingSoundWrapsInsideABufferAndNeverEnds) {
    int32_t id = AudioOpen(WriteSound("loop.wav", WavMono(22050, WavRamp(50000))),
                           soundCategoryMusic, true, 1);
    ALuint source = Play(id);
    EXPECT_THAT(FakeOpenAL().filled, ElementsAre(40960, 40960, 40960, 40960));
    std::vector<uint16_t> third = Samples(FakeOpenAL().sources.at(source).queue[2]);
    // The third buffer starts at sample 40960, so 9040 samples remain before the end. They fill
    // places 0 to 9039, and place 9040 already holds the first sample again.
    EXPECT_EQ(third[9039], 49999);
    EXPECT_EQ(third[9040], 0);
    // Each refill follows on from the buffer queued before it, across the loop point.
    const std::deque<ALuint>& queue = FakeOpenAL().sources.at(source).queue;
    for (int frame = 0; frame < 5; frame++) {
        // Must be read before AudioUpdate changes the back of the queue. The fourth buffer ends at
        // sample 31919, so the first pass expects 31920; the remainder turns the 50000 after the
        // last sample into 0.
        uint16_t next = static_cast<uint16_t>((Samples(queue.back()).back() + 1) % 50000);
        FakeOpenALProcess(source, 2);
        AudioUpdate();
        // Both processed buffers have to come back in one update. The two unplayed ones move to
        // the front, which puts the first refill at index 2.
        ASSERT_EQ(queue.size(), 4u);
        EXPECT_EQ(Samples(queue[2]).front(), next) << frame;
    }
    // Four fills at the start and two in each of five passes make 14.
    EXPECT_EQ(FakeOpenAL().filled.size(), 14u);
    EXPECT_THAT(FakeOpenAL().filled, Each(40960));
    EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The chunks are walked once; a wrap seeks straight back to the first sample.
// The file is changed under the open sound so that a second walk would find
// no data at all.
TEST_F(AudioWavTest, AWrapGoesStraightBackToTheSamplesWithoutWalkingAgain) {
    const std::string format = WavFormatChunk(1, 22050);
    const std::string tail = WavChunk("data", WavRamp(3, 7));
    std::string file = WriteSound("tiny.wav", WavFile(format + WavChunk("LIST", "abcd") + tail));
    int32_t id = AudioOpen(file, soundCategoryEffect, true, 5);
    ALuint source = Play(id);
    // Only the size stated for LIST differs; its body is still four bytes, so the samples stay at
    // the same place in the file and a direct seek still finds them.
    WriteSound(file, WavFile(format + WavChunkSized("LIST", "abcd", 0xFFFFFF00u) + tail));
    for (int frame = 0; frame < 3; frame++) {
        FakeOpenALProcess(source, 2);
        AudioUpdate();
    }
    // Four fills at the start plus two in each of three passes. Each is full although the file
    // holds only six bytes of samples, so one fill wraps thousands of times.
    EXPECT_EQ(FakeOpenAL().filled.size(), 10u);
    EXPECT_THAT(FakeOpenAL().filled, Each(40960));
    for (ALuint buffer : FakeOpenAL().sources.at(source).queue) {
        std::vector<uint16_t> samples = Samples(buffer);
        for (size_t i = 0; i < samples.size(); ++i) {
            // The samples are 7, 8, 9 over and over. 20480 is not a multiple of 3, so a buffer
            // need not start with 7: the first ends with 8 and the next begins with 9. The
            // expected value therefore counts on from the buffer's own first sample.
            ASSERT_EQ(samples[i], 7 + (samples[0] - 7 + i) % 3) << i;
        }
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioWavTest, OnlyTheDataChunkIsPlayed) {
    // LIST has an odd length, so the walk has to land on an odd offset to find the data. The junk
    // behind the samples would lengthen the sound if reading went on past the data chunk's stated
    // size.
    std::string chunks = WavFormatChunk(1, 11025) + WavChunk("LIST", std::string(27, 'x')) +
                         WavChunk("data", WavRamp(300, 1000)) +
                         WavChunk("junk", std::string(100, 'y'));
    ALuint source =
        Play(AudioOpen(WriteSound("list.wav", WavFile(chunks)), soundCategoryEffect, false, 5));
    // 300 samples of two bytes fit in one buffer, so a single fill of exactly 600 bytes is
    // expected.
    ASSERT_EQ(FakeOpenAL().filled, std::vector<int32_t>{600});
    std::vector<uint16_t> samples = Samples(FakeOpenAL().sources.at(source).queue.front());
    EXPECT_EQ(samples.front(), 1000);
    EXPECT_EQ(samples.back(), 1299);
    EXPECT_EQ(FakeOpenAL().buffers.at(FakeOpenAL().sources.at(source).queue.front()).frequency,
              11025);
}

TEST_F(AudioWavTest, WithoutDataNothingPlaysAndNothingHangs) {
    std::string chunks = WavFormatChunk(1, 22050) + WavChunk("LIST", std::string(10, 'x'));
    std::string file = WriteSound("nodata.wav", WavFile(chunks));
    for (bool loop : {false, true}) {
        Restart({});
        int32_t id = AudioOpen(file, soundCategoryEffect, loop, 5);
        // Opening succeeds because the format chunk is valid; the lack of samples only shows once
        // the sound is played.
        ASSERT_GT(id, 0);
        AudioPlay(id);
        EXPECT_TRUE(FakeOpenAL().filled.empty());
        EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
        std::vector<std::string> errors = ErrorLines();
        EXPECT_THAT(errors,
                    Contains("Error: AudioWavSeekData - No \"data\" chunk in \"nodata.wav\"."));
        // A looping sound that gets no bytes even after going back to the start has to give up,
        // and logs that once. A sound that doesn't loop simply counts as ended, so it logs no such
        // line.
        EXPECT_EQ(
            std::count(errors.begin(), errors.end(),
                       "Error: AudioWavBufferData - Wave file \"nodata.wav\" contains no data."),
            loop ? 1 : 0);
    }
}

TEST_F(AudioWavTest, RefusedFilesNameTheirFault) {
    std::string stereo = WavFile(WavFormatChunk(2, 22050) + WavChunk("data", WavRamp(100)));
    // Bits per sample stand at byte 34 of the usual header.
    auto bits = [](uint8_t count) {
        std::string bytes = WavFile(WavFormatChunk(1, 22050) + WavChunk("data", WavRamp(100)));
        // Only the low byte of the field is replaced; 8 and 24 both fit in it.
        bytes[34] = static_cast<char>(count);
        return bytes;
    };
    const std::string refused =
        "Error: AudioWavOpen - Wave file \"bad.wav\" does not contain 16-bit mono sound data.";
    // The two cut files stop at different reads: 10 bytes end inside the 12-byte RIFF header,
    // while 30 bytes end inside the format chunk, whose body runs from byte 20 to 36.
    struct {
        std::string bytes;
        std::string line;
    } const cases[] = {
        {stereo, refused},
        {bits(8), refused},
        {bits(24), refused},
        {stereo.substr(0, 10),
         "Error: AudioWavOpen - Unable to read file header of wav file \"bad.wav\"."},
        {stereo.substr(0, 30),
         "Error: AudioWavOpen - Unable to read head of wave file \"bad.wav\"."},
    };
    for (const auto& c : cases) {
        Restart({});
        EXPECT_EQ(AudioOpen(WriteSound("bad.wav", c.bytes), soundCategoryEffect, false, 5), -1);
        // Exact and in order: the WAV code names the cause first, then AudioOpen reports the
        // failure, and nothing else is logged.
        EXPECT_THAT(
            ErrorLines(),
            ElementsAre(c.line, "Error: AudioOpen - Audio file \"bad.wav\" could not be opened."));
        EXPECT_TRUE(FakeOpenAL().buffers.empty());
    }
}

// Sizes from the file are untrusted: a huge chunk must not wrap the walk
// backwards, a streaming recorder's "unknown" size reads to the end, and an
// odd byte count must never reach OpenAL, which refuses half samples.
TEST_F(AudioWavTest, ChunkSizesAreHandledSafely) {
    const std::string format = WavFormatChunk(1, 22050);
    struct {
        const char* name;
        std::string chunks;
        bool loop;
        // Bytes expected to reach the fake: the exact total, or a lower bound for a looping sound
        // that has data. An odd count is rounded down, so 1001 bytes of data give 1000.
        int64_t bytes;
    } const cases[] = {
        {"chunk size near 4 GiB",
         format + WavChunkSized("junk", "", 0xFFFFFFF0u) + WavChunk("data", WavRamp(10)), false, 0},
        {"chunk size of 2 GiB",
         format + WavChunkSized("junk", "", 0x80000000u) + WavChunk("data", WavRamp(10)), false, 0},
        {"chunk size 2 GiB, looping",
         format + WavChunkSized("junk", "", 0x80000000u) + WavChunk("data", WavRamp(10)), true, 0},
        {"data to the end", format + WavChunkSized("data", WavRamp(700), 0xFFFFFFFFu), false, 1400},
        {"odd data size", format + WavChunk("data", WavRamp(500) + "z"), false, 1000},
        {"odd data size, looping", format + WavChunk("data", WavRamp(500) + "z"), true, 4 * 40960},
        {"data cut short at an odd byte", format + WavChunkSized("data", WavRamp(500) + "z", 4000),
         false, 1000},
        {"odd chunk before data, no pad",
         format + WavChunk("odd ", "abc") + WavChunk("data", WavRamp(5)), false, 10},
    };
    for (const auto& c : cases) {
        Restart({});
        int32_t id =
            AudioOpen(WriteSound("sizes.wav", WavFile(c.chunks)), soundCategoryEffect, c.loop, 5);
        AudioPlay(id);
        Frames(3);
        // A looping sound is refilled for as long as frames pass, so its total has no fixed end;
        // the four starting buffers are the least it must show. A looping row with no data must
        // still give exactly 0.
        if (c.loop && c.bytes > 0) {
            EXPECT_GE(FilledBytes(), c.bytes) << c.name;
        } else {
            EXPECT_EQ(FilledBytes(), c.bytes) << c.name;
        }
        // Rows without reachable data may log other errors, so only a fill refused by OpenAL
        // counts as a failure here.
        for (const std::string& line : ErrorLines()) {
            EXPECT_EQ(line.find("AudioWavBufferData - Failed"), std::string::npos)
                << c.name << ": " << line;
        }
    }
}

TEST_F(AudioWavTest, ASoundPlayedAgainAfterItEndedStreamsToItsEndAgain) {
    // 240000 bytes need six buffers, more than the four filled at the start, so the end is reached
    // only through refills.
    int32_t id = AudioOpen(WriteSound("again.wav", WavMono(22050, WavRamp(120000))),
                           soundCategoryEffect, false, 5);
    for (int round = 0; round < 2; round++) {
        // Cleared so that each round is counted alone. A second round that did not return to the
        // first sample would fall short of 240000.
        FakeOpenAL().filled.clear();
        AudioPlay(id);
        Frames(8);
        EXPECT_EQ(FilledBytes(), 240000) << round;
        EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioWavTest, RefillFailuresAreLoggedAndTheBufferStaysOut) {
    const std::string invalid = "The requested operation is not valid.  Error = 40964";
    struct {
        const char* function;
        std::string line;
        size_t queued;
    } const cases[] = {
        {"alGetSourcei",
         "Error: AudioUpdate - Could not determine number of buffers processed.  RC = 40964", 4},
        {"alSourceUnqueueBuffers", "Error: AudioUpdate - Error unqueueing buffer.  RC = 40964", 4},
        {"alSourceQueueBuffers", "Error: AudioUpdate - Error requeueing buffer.  " + invalid, 3},
        {"alBufferData",
         "Error: AudioWavBufferData - Failed to buffer Wave data.  RC Error = 40964", 3},
    };
    for (const auto& c : cases) {
        Restart({});
        ALuint source = Play(AudioOpen(WriteSound("loop.wav", WavMono(22050, WavRamp(50000))),
                                       soundCategoryMusic, true, 1));
        FakeOpenALProcess(source, 1);
        // Set only after Play, so the first four fills succeed and the failure hits the refill of
        // the one processed buffer. AL_INVALID_OPERATION is 0xA004, the 40964 in the messages.
        FakeOpenAL().failures[c.function] = AL_INVALID_OPERATION;
        AudioUpdate();
        FakeOpenAL().failures.clear();
        EXPECT_THAT(ErrorLines(), ElementsAre(c.line)) << c.function;
        // A failure before the buffer is unqueued leaves all four in place. Once it is off the
        // queue, a failed fill or requeue leaves three.
        EXPECT_EQ(FakeOpenAL().sources.at(source).queue.size(), c.queued) << c.function;
    }
}

// The test sounds of alsa-utils: real 16-bit mono files from outside.
TEST_F(AudioWavTest, PlaysTheSystemTestSoundsToTheirEnd) {
    const std::filesystem::path folder = "/usr/share/sounds/alsa";
    if (!std::filesystem::exists(folder / "Front_Center.wav")) {
        GTEST_SKIP() << "alsa-utils is not installed";
    }
    for (const char* name : {"Front_Center.wav", "Noise.wav", "Rear_Left.wav"}) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string file = WriteSound(name, bytes.str());
        // A fresh start for each file keeps the byte total and the error lines from adding up
        // across the three sounds.
        Restart({});
        int32_t id = AudioOpen(file, soundCategoryEffect, false, 5);
        ALuint source = Play(id);
        ASSERT_NE(source, 0u) << name;
        EXPECT_EQ(FakeOpenAL().buffers.at(FakeOpenAL().sources.at(source).queue.front()).frequency,
                  48000);
        Frames(10);
        // The canonical 44-byte header: everything after it is samples.
        EXPECT_EQ(FilledBytes(), static_cast<int64_t>(bytes.str().size()) - 44) << name;
        EXPECT_THAT(ErrorLines(), IsEmpty()) << name;
    }
}

} // namespace
