// Test fixture for the input unit: a fake tick counter, virtual controllers
// attached before the unit starts, and the unit started and ended per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"
#include "tests/support/testFolders.h"
#include "tests/support/virtualJoysticks.h"

class InputTest : public ::testing::Test {
  protected:
    static inline uint32_t now = 0;
    static uint32_t Clock() { return now; }

    // Controllers the unit finds at start; tests override it.
    virtual std::vector<virtualJoystickLayout> Controllers() { return {}; }

    void SetUp() override {
        now = 1000;
        PlatformClockSetSource(Clock);
        for (const virtualJoystickLayout& layout : Controllers())
            ASSERT_GE(joysticks.Attach(layout), 0);
        UtilUnitInitialization();
        LogUnitInitialization();
        IniUnitInitialization();
        InputUnitInitialization();
    }
    void TearDown() override {
        InputUnitFinalization();
        IniUnitFinalization();
        LogUnitFinalization();
        UtilUnitFinalization();
        PlatformClockSetSource(nullptr);
    }

    std::string SettingsFile() const { return folders.userDataFolder() + "settings.ini"; }

    static utilArrayLong Map(std::vector<int32_t> items) { return utilArrayLong{std::move(items)}; }

    TestFolders folders;
    VirtualJoysticks joysticks;
};
