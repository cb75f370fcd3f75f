// levelFixture: folders, the framework units a level needs (the audio unit on
// the fake OpenAL) and the level data cleared, for the level tests.
#pragma once

#include "game/UntGameThread.h"
#include "tests/support/levelWriter.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The error lines of the log, without their "Error: ".
    std::vector<std::string> Errors() const;
    // What the log holds for an error of the level file with this ending.
    static std::string LevelError(const std::string& ending, int32_t level = 1);
    // A sound file in the program folder.
    void WriteSound(const std::string& name) const;

    TestFolders folders;
};
