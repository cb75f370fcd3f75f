// imageTestFixture: opens built image files through the data-file and image
// units and frees what they gave at the end of each test.
#pragma once

#include "framework/zukImage.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class imageTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes as name in the program folder and reads it by that
    // name with ImageOpenByExtension.
    imageData* open(const std::string& name, const std::vector<uint8_t>& bytes, int32_t first = 0,
                    int32_t last = 0);
    // Absolute path of name in the program folder.
    std::string path(const std::string& name) const;
    static std::vector<imageData*> frames(imageData* head);
    static uint32_t at(const imageData& frame, int32_t row, int32_t column);

    TestFolders folders;
    imageData* head = nullptr;
};
