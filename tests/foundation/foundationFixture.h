// foundationFixture: a test with its own folders and command line that
// starts the foundation units in the game's order and stops them again.
#pragma once

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformCommandLine.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FoundationTest : public ::testing::Test {
  protected:
    ~FoundationTest() override {
        stop();
        PlatformCommandLineSet({});
    }

    // Utilities, data files, log: the game's order.
    void start(const std::vector<std::string>& arguments = {}) {
        PlatformCommandLineSet(arguments);
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        started = true;
    }

    void stop() {
        if (started) {
            LogUnitFinalization();
            DataFileUnitFinalization();
            UtilUnitFinalization();
            started = false;
        }
    }

    // The whole content of a data file read through one handle.
    static std::string readAll(int32_t handle) {
        std::string bytes;
        char chunk[1000];
        int32_t got = 0;
        while ((got = DataFileRead(handle, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<size_t>(got));
        }
        return bytes;
    }

    std::string logText() const {
        return folders.readFile(folders.userDataFolder() + "results.log");
    }

    TestFolders folders;
    bool started = false;
};
