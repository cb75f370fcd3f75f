// The audio tests' fixture: temporary folders, the units zukAudio needs, the
// fake OpenAL (or the real library), and the log's lines.
// Depends on testFolders, fakeOpenAL and the framework units.
#pragma once

#include "tests/support/fakeOpenAL.h"
#include "tests/support/testFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts every unit with these switches; realOpenAL loads the library.
    // The fake keeps its settings across a restart but forgets its records.
    void Restart(const std::vector<std::string>& switches, bool realOpenAL = false);
    void StartUnits(const std::vector<std::string>& switches, bool realOpenAL);
    void StopUnits();
    // The log's lines after its header.
    std::vector<std::string> LogLines() const;
    // The lines that start with "Error: ".
    std::vector<std::string> ErrorLines() const;
    // Writes a file into the program (data) folder and gives its name.
    std::string WriteSound(const std::string& name, const std::string& bytes) const;
    // count frames of the game: every queue plays dry, then AudioUpdate.
    static void Frames(int count);
    // Bytes the fake accepted into buffers since the last restart.
    static int64_t FilledBytes();
    // On the real library: feeds the stream as the game's frames would,
    // until the sound stops or the time is up.
    static void PlayOut(int32_t soundId, uint32_t limitMs = 10000);
    // AudioPlay, then the fake source it started (0 when it started none).
    ALuint Play(int32_t soundId) const;

    TestFolders folders;
    std::vector<std::string> switches_;
    bool started_ = false;
};
