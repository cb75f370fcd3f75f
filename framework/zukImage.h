// zukImage: in-memory image frames and lists, and opening and saving images
// by file extension. Reads go through zukDataFile; the readers and writers of
// each format sit behind it (zukImageFormats.h, zukImageGIF, zukImageJPG).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One frame. An image is the pointer to its first frame (the head); frames
// are linked both ways and owned by the list.
struct imageData {
    std::string name;
    uint8_t placeholder = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t bitsPerPixel = 32;
    // width x height values 0xAARRGGBB, row 0 at the top.
    std::vector<uint32_t> pixels;
    // Colour table of palettised sources, each 0x00RRGGBB.
    std::array<uint32_t, 256> palette{};
    imageData* next = nullptr;
    imageData* previous = nullptr;
};

// ---- Unit ----
void ImageUnitInitialization();
void ImageUnitFinalization();

// ---- Frame lists ----
// Appends a new frame behind the last one; an empty list gets it as head.
imageData* ImageFrameAdd(imageData*& head);
// Frees every frame from the head on; head becomes nullptr.
void ImageListFree(imageData*& head);

// ---- Opening and saving by extension ----
// Creates the head frame when head is nullptr, then reads into it. The outcome
// is in the head frame: width 0 and no placeholder flag = nothing read;
// placeholder flag = the file was found but rejected.
void ImageOpen(const std::string& fileName, imageData*& head);
void ImageSave(const std::string& fileName, imageData* head);
bool ImageExtensionSupported(const std::string& fileName);
// A 24-bit BMP of width x height written with one write, its rows put in
// place by fill: bottom row first, blue, green, red, each row padded to a
// multiple of 4 bytes (the padding is zeroed after fill). The same bytes as
// ImageSaveBMP of that picture; negative sizes count as 0.
void ImageSaveBMPRows(const std::string& fileName, int32_t width, int32_t height,
                      const std::function<void(uint8_t* rows)>& fill);
