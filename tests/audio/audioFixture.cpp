// The audio tests' fixture.
// Depends on the framework units, platformCommandLine, fakeOpenAL.
#include "tests/audio/audioFixture.h"
#include "framework/zukAudioOpenAL.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"
#include "platform/platformCommandLine.h"

#include <sstream>

// Starts and stops the units that the audio code runs on, and turns the log and the fake OpenAL's
// records into values a test can compare. SetUp and Restart both go through StartUnits, and
// Restart and TearDown through StopUnits, with started_ keeping the two paired. SetUp resets the
// whole fake, while Restart clears only its calls and fill sizes. The switches of the current run
// are kept because LogLines needs their number to skip the log's header.
void AudioTest::SetUp() {
    FakeOpenALReset();
    StartUnits({}, false);
}

void AudioTest::TearDown() {
    StopUnits();
    // Only after StopUnits, since shutting audio down still closes its sources and device through
    // the table.
    AudioOpenALSetTable(nullptr);
}

void AudioTest::StartUnits(const std::vector<std::string>& switches, bool realOpenAL) {
    switches_ = switches;
    PlatformCommandLineSet(switches);
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    IniUnitInitialization();
    // Must come before AudioUnitInitialization, which opens the device through this table.
    AudioOpenALSetTable(realOpenAL ? nullptr : &FakeOpenALTable());
    AudioUnitInitialization();
    started_ = true;
}

void AudioTest::StopUnits() {
    // Tests may stop the units themselves; the stop in TearDown then does nothing.
    if (!started_) {
        return;
    }
    // Units stop in reverse order of their start: audio saves its volumes while it shuts down, so
    // the settings unit must still be running.
    AudioUnitFinalization();
    IniUnitFinalization();
    // The log is read after the units stop, so it stays in place.
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
    started_ = false;
}

void AudioTest::Restart(const std::vector<std::string>& switches, bool realOpenAL) {
    StopUnits();
    // Cleared between stop and start, so the records drop the old run's shut-down but keep the new
    // run's start-up.
    FakeOpenAL().calls.clear();
    FakeOpenAL().filled.clear();
    StartUnits(switches, realOpenAL);
}

std::vector<std::string> AudioTest::LogLines() const {
    std::istringstream text(folders.readFile(folders.userDataFolder() + "results.log"));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // Program line, "Parameters:" and one line per argument, or "(None)".
    size_t header = 2 + std::max<size_t>(switches_.size(), 1);
    // With no switches or one, the header is 3 lines, with two it is 4; a log no longer than that
    // has no entries.
    if (lines.size() <= header) {
        return {};
    }
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(header),
                                    lines.end());
}

std::vector<std::string> AudioTest::ErrorLines() const {
    std::vector<std::string> errors;
    for (const std::string& line : LogLines()) {
        size_t start = line.find_first_not_of(' ');
        // Indentation is cut off, so callers compare the text alone; 7 is the length of "Error: ".
        if (start != std::string::npos && line.compare(start, 7, "Error: ") == 0) {
            errors.push_back(line.substr(start));
        }
    }
    return errors;
}

std::string AudioTest::WriteSound(const std::string& name, const std::string& bytes) const {
    folders.writeFile(name, bytes);
    return name;
}

ALuint AudioTest::Play(int32_t soundId) const {
    size_t before = FakeOpenAL().calls.size();
    AudioPlay(soundId);
    const std::vector<std::string>& calls = FakeOpenAL().calls;
    // Searches backwards and only through calls made since before, so an earlier sound's start is
    // never returned. 13 is the length of "alSourcePlay ".
    for (size_t i = calls.size(); i > before; i--) {
        if (calls[i - 1].rfind("alSourcePlay ", 0) == 0) {
            return static_cast<ALuint>(std::stoul(calls[i - 1].substr(13)));
        }
    }
    return 0;
}

void AudioTest::Frames(int count) {
    for (int frame = 0; frame < count; frame++) {
        FakeOpenALProcessAll();
        AudioUpdate();
    }
}

int64_t AudioTest::FilledBytes() {
    int64_t total = 0;
    for (int32_t n : FakeOpenAL().filled) {
        total += n;
    }
    return total;
}

void AudioTest::PlayOut(int32_t soundId, uint32_t limitMs) {
    uint32_t start = PlatformClockGetTicks();
    // Unsigned subtraction keeps the elapsed time right across a clock wrap: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    while (AudioGetStatus(soundId) == soundStatusPlaying &&
           PlatformClockGetTicks() - start < limitMs) {
        AudioUpdate();
        PlatformClockSleep(5);
    }
}
