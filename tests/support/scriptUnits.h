// Starts and stops, in program order, the units the script runtime needs
// without drawing: utilities, data files, log, settings, input and the
// script unit,
// in a scoped set of folders whose log the test can read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/testFolders.h"

void scriptUnitsStart();
void scriptUnitsStop();

class ScriptUnitTest : public ::testing::Test {
  protected:
    ScriptUnitTest() { scriptUnitsStart(); }
    ~ScriptUnitTest() override { scriptUnitsStop(); }

    // The text after "Error: " of each error line logged so far.
    std::vector<std::string> logErrors() const;

    TestFolders folders;
};
