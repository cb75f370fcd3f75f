// What a player would hear: OpenAL Soft's wave backend records the mix to a
// file. The library reads its configuration once per process, so the sound
// plays in a child run of this test program.
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

const char* const childVariable = "ZUK_AUDIO_HEARD_FOLDER";
constexpr int32_t rampSamples = 30000;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The 16-bit samples of the recording's data chunk.
std::vector<int16_t> RecordedSamples(const std::string& wav) {
    size_t at = wav.find("data");
    std::vector<int16_t> samples;
    if (at == std::string::npos) {
        return samples;
    }
    for (size_t i = at + 8; i + 1 < wav.size(); i += 2) {
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(wav[i]) |
                                               static_cast<uint8_t>(wav[i + 1]) << 8));
    }
    return samples;
}

// Runs this program again with only the current test, in the child's
// environment; gives the exit status.
int RunChild(const std::string& folder) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::vector<std::string> variables = {std::string(childVariable) + "=" + folder,
                                          "ALSOFT_DRIVERS=wave",
                                          "ALSOFT_CONF=" + folder + "alsoft.conf"};
    std::vector<char*> environment;
    for (std::string& v : variables) {
        environment.push_back(v.data());
    }
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        if (entry.rfind("ALSOFT_", 0) != 0 && entry.rfind(childVariable, 0) != 0) {
            environment.push_back(*e);
        }
    }
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::vector<char*> arguments = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(),
                    environment.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AudioHeardTest : public AudioTest {
  protected:
    void SetUp() override {
        child_ = std::getenv(childVariable) != nullptr;
        if (child_) {
            AudioTest::SetUp();
            Restart({}, true);
        }
    }
    void TearDown() override {
        if (child_) {
            AudioTest::TearDown();
        }
    }
    // In the parent: writes the library's configuration, runs the child and
    // gives the recorded samples.
    std::vector<int16_t> Record() {
        std::string folder = folders.root();
        folders.writeFile(folder + "alsoft.conf",
                          "[general]\nchannels = mono\nsample-type = int16\n"
                          "frequency = 22050\ndither = false\noutput-limiter = false\n"
                          "[wave]\nfile = " +
                              folder + "heard.wav\n");
        EXPECT_EQ(RunChild(folder), 0);
        return RecordedSamples(ReadFile(folder + "heard.wav"));
    }
    // Feeds the stream as the game's frames would, until the sound stops or
    bool child_ = false;
};

// A sound played again after it ended is heard again from its start, whole;
// nothing of the first run comes back.
TEST_F(AudioHeardTest, ASoundPlayedTwiceIsHeardWholeTwice) {
    if (child_) {
        int32_t id = AudioOpen(WriteSound("ramp.wav", WavMono(22050, WavRamp(rampSamples, 1))),
                               soundCategoryEffect, false, 5);
        for (int round = 0; round < 2; round++) {
            AudioPlay(id);
            PlayOut(id);
        }
        EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
        return;
    }
    std::vector<int16_t> heard = Record();
    std::vector<int16_t> sound;
    for (int16_t s : heard) {
        if (s != 0) {
            sound.push_back(s);
        }
    }
    ASSERT_EQ(sound.size(), 2u * rampSamples);
    for (size_t i = 0; i < sound.size(); i++) {
        ASSERT_NEAR(sound[i], static_cast<int>(i % rampSamples) + 1, 1) << i;
    }
}

// The loop point falls inside a buffer: the ramp runs on without a gap.
TEST_F(AudioHeardTest, ALoopIsHeardWithoutAGap) {
    if (child_) {
        int32_t id = AudioOpen(WriteSound("ramp.wav", WavMono(22050, WavRamp(rampSamples, 1))),
                               soundCategoryMusic, true, 1);
        AudioPlay(id);
        PlayOut(id, 2500);
        EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
        AudioStop(id);
        EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
        return;
    }
    std::vector<int16_t> heard = Record();
    size_t first = 0;
    while (first < heard.size() && heard[first] == 0) {
        first++;
    }
    size_t last = heard.size();
    while (last > first && heard[last - 1] == 0) {
        last--;
    }
    // 2.5 seconds at 22050 samples a second cross the loop point once.
    ASSERT_GT(last - first, static_cast<size_t>(rampSamples) + 10000);
    for (size_t i = first; i < last; i++) {
        ASSERT_NEAR(heard[i], static_cast<int>((i - first) % rampSamples) + 1, 1) << i - first;
    }
}

} // namespace
