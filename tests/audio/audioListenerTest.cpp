// Placing sounds and the listener.
#include "tests/audio/audioFixture.h"
#include "tools/writers/wavBuilder.h"

#include "framework/zukAudio.h"

namespace {

using ::testing::ElementsAre;

// Checks the values that reach OpenAL when the listener or a sound is placed, and the log lines
// when OpenAL refuses them. Setting the listener's position or velocity sends position, velocity
// and orientation together, while setting its orientation sends that alone. A sound's own
// placement is held until the sound has a source. The fake keeps the last values it was given, and
// an entry in its failures makes the named call fail.
class AudioListenerTest : public AudioTest {};

TEST_F(AudioListenerTest, HeadingTurnsTheListenerAboutY) {
    // Headings are in degrees and turn clockwise seen from above: the forward vector is (sin h, 0,
    // -cos h), so 0 looks along -z and 90 along +x.
    const struct {
        double heading;
        float x, z;
    } cases[] = {{0, 0, -1}, {90, 1, 0}, {180, 0, 1}, {-90, -1, 0}};
    for (const auto& c : cases) {
        AudioListenerSetOrientation(c.heading);
        const std::array<float, 6>& o = FakeOpenAL().listenerOrientation;
        // OpenAL takes six floats, forward then up. Forward is compared with a tolerance because
        // the sine of 180 degrees does not come out as exactly 0; up stays +y at every heading.
        EXPECT_NEAR(o[0], c.x, 1e-6) << c.heading;
        EXPECT_EQ(o[1], 0.0f);
        EXPECT_NEAR(o[2], c.z, 1e-6) << c.heading;
        EXPECT_EQ(o[3], 0.0f);
        EXPECT_EQ(o[4], 1.0f);
        EXPECT_EQ(o[5], 0.0f);
    }
}

TEST_F(AudioListenerTest, PositionAndVelocityHandTheWholeListener) {
    AudioListenerSetOrientation(90);
    // Forgets the orientation call above, so exactly the six calls of the next two lines are
    // counted.
    FakeOpenAL().calls.clear();
    AudioListenerSetPosition(1, 2, 3);
    AudioListenerSetVelocity(4, 5, 6);
    EXPECT_THAT(FakeOpenALCalls("alListenerfv"),
                ElementsAre("alListenerfv AL_POSITION", "alListenerfv AL_VELOCITY",
                            "alListenerfv AL_ORIENTATION", "alListenerfv AL_POSITION",
                            "alListenerfv AL_VELOCITY", "alListenerfv AL_ORIENTATION"));
    const fakeOpenALState& fake = FakeOpenAL();
    EXPECT_EQ(fake.listenerPosition, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(fake.listenerVelocity, (std::array<float, 3>{4, 5, 6}));
    // Still the heading of 90 set at the start: sending the whole listener again must not turn it.
    EXPECT_NEAR(fake.listenerOrientation[0], 1.0f, 1e-6);
}

TEST_F(AudioListenerTest, FailuresNameTheRoutineAndTheValue) {
    FakeOpenAL().failures["alListenerfv"] = AL_INVALID_ENUM;
    // A refused value does not stop the ones after it: all three are tried, and each is logged
    // under the routine that was called.
    AudioListenerSetVelocity(0, 0, 0);
    AudioListenerSetOrientation(0);
    const std::string text =
        "  RC Error = An invalid enum value was passed to an OpenAL function.  Error = 40962";
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre("Error: AudioListenerSetVelocity - Failed to set listener position." + text,
                    "Error: AudioListenerSetVelocity - Failed to set listener velocity." + text,
                    "Error: AudioListenerSetVelocity - Failed to set listener orientation." + text,
                    "Error: AudioListenerSetOrientation - Failed to set listener orientation." +
                        text));
}

TEST_F(AudioListenerTest, ASoundIsPlacedAtOnceOrAtItsNextPlay) {
    int32_t id = AudioOpen(WriteSound("a.wav", WavMono(22050, WavRamp(1000))), soundCategoryPlaced,
                           false, 5);
    AudioSetPosition(id, 1.5, 2, -3);
    AudioSetVelocity(id, 0.25, 0, 0);
    // The sound has no source before its first play, so nothing may be sent yet.
    EXPECT_TRUE(FakeOpenALCalls("alSourcefv").empty());
    ALuint source = Play(id);
    // 1.5 and 0.25 are exact in a float, so the values can be compared without a tolerance.
    EXPECT_EQ(FakeOpenAL().sources.at(source).position, (std::array<float, 3>{1.5f, 2, -3}));
    EXPECT_EQ(FakeOpenAL().sources.at(source).velocity, (std::array<float, 3>{0.25f, 0, 0}));
    AudioSetPosition(id, 7, 8, 9);
    EXPECT_EQ(FakeOpenAL().sources.at(source).position, (std::array<float, 3>{7, 8, 9}));
    // Armed only now, after the placements above have succeeded.
    FakeOpenAL().failures["alSourcefv"] = AL_INVALID_VALUE;
    AudioSetPosition(id, 0, 0, 0);
    AudioSetVelocity(id, 0, 0, 0);
    const std::string text =
        "  RC Error = An invalid value was passed to an OpenAL function.  Error = 40963";
    EXPECT_THAT(ErrorLines(),
                ElementsAre("Error: AudioSetPosition - Failed to set emitter position." + text,
                            "Error: AudioSetVelocity - Failed to set emitter velocity." + text));
}

} // namespace
