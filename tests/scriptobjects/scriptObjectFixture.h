// The script-object tests' fixture: scratch folders whose program folder is
// the data folder, the units in program order with graphics, one shown
// window with a display (ID 1) and its GL context, and access to the
// scripts, models and log the tests look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/zukModel.h"
#include "platform/platformMonitor.h"
#include "platform/platformWindow.h"
#include "script/zukScript.h"
#include "script/zukScriptRecords.h"
#include "tests/support/testFolders.h"

class scriptObjectTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles the source, writes it into the data folder and opens it.
    int32_t Open(const std::string& name, const std::string& source) const;
    // Error lines logged so far, without "Error: ".
    std::vector<std::string> Errors() const;
    // Writes a file into the data folder.
    void Write(const std::string& name, const std::string& bytes) const;
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // A 24-bit BMP of one colour in the data folder.
    void Picture(const std::string& name, int32_t width, int32_t height) const;
    // A valid 4 x 2 MAT file: the left half region "ONE", the right half "TWO".
    void Mat(const std::string& name) const;
    // A font of the characters from blank to "Z", each 6 pixels wide and 8 high.
    void Font(const std::string& name) const;
    // Open data-file handles and memory copies.
    size_t OpenHandles() const;
    size_t MemoryCopies() const;
    // The files the tests' scripts name: pictures a.bmp (8 x 6), b.bmp (4 x 2)
    // and t.bmp (16 x 8), the font f.fot and the mat m.mat.
    void CommonFiles() const;
    // The script of that ID; fails the test when there is none.
    script& Script(int32_t scriptId) const;
    // The model of that ID; fails the test when there is none.
    const model& Model(int32_t id) const;
    // Models and textures of every display.
    size_t ModelCount() const;
    size_t TextureCount() const;

    TestFolders folders;
    // Set by a test before SetUp: the monitors and modes the units then see.
    const PlatformMonitorSource* monitors = nullptr;
    PlatformWindowHandle window = nullptr;
    int32_t display = 0;
};
