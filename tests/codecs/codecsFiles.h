// Files for the codec tests: a fixture that writes fixtures into a scratch
// program folder and opens them with one reader; the Debian image tools and
// PPM images come with it.
#pragma once

#include "framework/zukImage.h"
#include "tests/support/imageTools.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using imageReader = void (*)(const std::string& fileName, imageData*& head);

// A frame list freed with the object.
struct openedImage {
    imageData* head = nullptr;
    openedImage() = default;
    ~openedImage() { ImageListFree(head); }
    openedImage(const openedImage&) = delete;
    openedImage& operator=(const openedImage&) = delete;
    imageData& frame() { return *head; }
};

class codecTest : public ::testing::Test {
  protected:
    // Writes the bytes to name in the scratch folder and gives its path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string path(const std::string& name) const { return folders.programFolder() + name; }
    std::vector<uint8_t> bytesOf(const std::string& name) const;
    // Reads the bytes with the reader into a fresh one-frame list.
    void open(openedImage& image, const std::vector<uint8_t>& bytes, imageReader reader) const;
    // Encodes the PPM file with cjpeg at quality 90 and the options into
    // tool.jpg, whose path it gives, and decodes that with djpeg's exact
    // transform and no smoothing into pixels; "" when a tool fails.
    std::string cjpegMake(const std::string& ppm, const std::vector<std::string>& options,
                          std::vector<uint32_t>& pixels) const;

    TestFolders folders;
};
