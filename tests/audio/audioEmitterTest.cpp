// Emitters: creation on demand, stealing by rating when OpenAL grants no
// more sources, and the emitter table after a close.
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"
#include "platform/platformClock.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays sounds while the fake OpenAL grants only a few sources, and checks which sound gives up
// its emitter, what the newcomer hears and what stays in the table after a close. All sounds are
// opened through AudioOpen and started through AudioPlay, directly or by the fixture's Play, which
// also gives the source used. fakeTicks stands in for the platform clock, so time moves only when
// a test adds to it.
uint32_t fakeTicks = 0;
uint32_t FakeTicks() { return fakeTicks; }

class AudioEmitterTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // This is 256 ticks before the 32-bit wrap, close enough for steps of 100 to cross it
        // within a test.
        fakeTicks = 0xFFFFFF00u;
        PlatformClockSetSource(FakeTicks);
    }
    void TearDown() override {
        // Without this, tests that follow in the same process would go on reading fakeTicks.
        PlatformClockSetSource(nullptr);
        AudioTest::TearDown();
    }
    int32_t Open(int32_t rating) { return AudioOpen(wav_, soundCategoryEffect, false, rating); }
    // Written while the fixture is constructed, before SetUp starts any unit. That works because
    // WriteSound needs only folders, a base-class member that already exists by then.
    std::string wav_ = WriteSound("a.wav", WavMono(22050, WavRamp(50000)));
};

// How a sound stands before the newcomer plays: p playing, z paused,
// s stopped after playing, n never played (no emitter).
struct existingSound {
    // A larger number means a less important sound, which gives way sooner.
    int32_t rating;
    char how;
};

struct stealCase {
    const char* name;
    int sourceLimit;
    std::vector<existingSound> existing;
    int32_t newRating;
    int victim; // index into existing, -1 for none
};

// The ticks run across their wrap, so "started longest ago" must not be a
// plain comparison of tick values.
TEST_F(AudioEmitterTest, StealsFromTheLeastImportantSound) {
    // The largest effective rating loses its emitter, provided it is at least the newcomer's: 5
    // yields to 5, but 3 does not yield to 5. A pause or stop adds 1000 to a rating above 0, so a
    // paused 2 counts as 1002 and goes before a playing 8, while a stopped 0 stays 0 and keeps its
    // emitter from a newcomer of 1.
    const stealCase cases[] = {
        {"worse rating loses", 2, {{5, 'p'}, {8, 'p'}}, 5, 1},
        {"equal ratings: the older start loses", 2, {{5, 'p'}, {5, 'p'}}, 5, 0},
        {"only better sounds: nothing plays", 1, {{3, 'p'}}, 5, -1},
        {"a paused sound counts 1000 more", 2, {{2, 'z'}, {8, 'p'}}, 5, 0},
        {"a stopped sound counts 1000 more", 2, {{8, 'p'}, {2, 's'}}, 9, 1},
        {"the largest rating loses, not the last seen", 3, {{9, 'p'}, {6, 'p'}, {7, 'p'}}, 5, 0},
        {"sounds without an emitter have none to give", 1, {{-5, 'p'}, {-1, 'n'}}, -1, -1},
        {"a rating of 0 or less never counts the state", 1, {{0, 's'}}, 1, -1},
    };
    for (const stealCase& c : cases) {
        Restart({});
        // Set anew for each case, because the fake keeps its limit across Restart.
        FakeOpenAL().sourceLimit = c.sourceLimit;
        std::vector<int32_t> ids;
        for (const existingSound& e : c.existing) {
            ids.push_back(Open(e.rating));
            if (e.how != 'n') {
                AudioPlay(ids.back());
            }
            if (e.how == 'z') {
                AudioPause(ids.back());
            } else if (e.how == 's') {
                AudioStop(ids.back());
            }
            // The clock runs on from case to case. The first case leaves it at 0xFFFFFFC8, so the
            // two equal ratings of the second are played at 0xFFFFFFC8 and 44, on either side of
            // the wrap; reordering the cases would move the wrap elsewhere.
            fakeTicks += 100;
        }
        int32_t newcomer = Open(c.newRating);
        AudioPlay(newcomer);
        EXPECT_EQ(AudioGetStatus(newcomer), c.victim >= 0 ? soundStatusPlaying : soundStatusStopped)
            << c.name;
        for (size_t i = 0; i < ids.size(); i++) {
            const existingSound& e = c.existing[i];
            soundStatus expected = e.how == 'p'   ? soundStatusPlaying
                                   : e.how == 'z' ? soundStatusPaused
                                                  : soundStatusStopped;
            // The victim reads as stopped whatever its state was before.
            if (static_cast<int>(i) == c.victim) {
                expected = soundStatusStopped;
            }
            EXPECT_EQ(AudioGetStatus(ids[i]), expected) << c.name << ", sound " << i;
        }
        // Being outranked is silent: a newcomer that finds only better sounds stays stopped
        // without an error line, unlike one that finds no source at all.
        EXPECT_THAT(ErrorLines(), IsEmpty()) << c.name;
    }
}

TEST_F(AudioEmitterTest, NoSourceAtAllIsLogged) {
    FakeOpenAL().sourceLimit = 0;
    int32_t id = Open(5);
    AudioPlay(id);
    EXPECT_EQ(AudioGetStatus(id), soundStatusStopped);
    EXPECT_THAT(ErrorLines(), ElementsAre("Error: AudioPlay - Unable to find emitter for sound."));
}

TEST_F(AudioEmitterTest, ClosingASoundLeavesTheOthersPlaying) {
    int32_t a = Open(5);
    int32_t b = Open(5);
    int32_t c = Open(5);
    // Started in another order than opened, with b first, so that closing b takes away an emitter
    // made before those of a and c.
    ALuint sourceB = Play(b);
    ALuint sourceA = Play(a);
    ALuint sourceC = Play(c);
    AudioClose(b);
    EXPECT_EQ(FakeOpenAL().sources.count(sourceB), 0u);
    for (auto [id, source] : {std::pair{a, sourceA}, std::pair{c, sourceC}}) {
        EXPECT_EQ(AudioGetStatus(id), soundStatusPlaying);
        EXPECT_EQ(FakeOpenAL().sources.at(source).state, AL_PLAYING);
    }
    // The emitter table shifted: each sound still drives its own source.
    AudioPause(c);
    EXPECT_EQ(FakeOpenAL().sources.at(sourceC).state, AL_PAUSED);
    EXPECT_EQ(FakeOpenAL().sources.at(sourceA).state, AL_PLAYING);
    AudioClose(a);
    EXPECT_EQ(AudioGetStatus(c), soundStatusPaused);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AudioEmitterTest, AStolenEmitterPlaysTheNewSoundFromItsStart) {
    // With a single source, the newcomer rated 5 can play only by taking the emitter of the sound
    // rated 8.
    FakeOpenAL().sourceLimit = 1;
    int32_t old = Open(8);
    ALuint source = Play(old);
    int32_t next = AudioOpen(WriteSound("b.wav", WavMono(22050, WavRamp(100, 7000))),
                             soundCategoryEffect, false, 5);
    EXPECT_EQ(Play(next), source);
    const fakeSource& played = FakeOpenAL().sources.at(source);
    // The first sound's queued buffers must be gone: the one left holds the 100 new samples, 200
    // bytes.
    ASSERT_EQ(played.queue.size(), 1u);
    const std::vector<uint8_t>& bytes = FakeOpenAL().buffers.at(played.queue.front()).data;
    ASSERT_EQ(bytes.size(), 200u);
    // Samples are little-endian: 0x58 | 0x1B << 8 is 7000, the ramp's first value.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 7000);
    // The loser keeps its sound and plays again on a free source.
    FakeOpenAL().sourceLimit = 2;
    AudioPlay(old);
    EXPECT_EQ(AudioGetStatus(old), soundStatusPlaying);
    EXPECT_EQ(AudioGetStatus(next), soundStatusPlaying);
}

} // namespace
