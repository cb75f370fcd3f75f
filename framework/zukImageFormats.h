// The image formats behind zukImage's dispatch: the dispatch by extension,
// frame helpers, the size limits every reader checks, and the readers and
// writers of the classic bitmap formats. Private to the image files and their tests.
#pragma once

#include "framework/zukImage.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- Frames ----
imageData* ImageFrameNew(imageData*& head);
void ImageDelete(imageData*& head);

// ---- Dispatch by extension ----
// first and last select images of multi-image icon files; 0, 0 = all.
void ImageOpenByExtension(const std::string& fileName, imageData*& head, int32_t first,
                          int32_t last);
void ImageSaveByExtension(const std::string& fileName, imageData* head);

// ---- Shared helpers of readers and writers ----
// Turns the frame into the 16 x 16 white square with a red border and cross.
void ImagePlaceholderSet(imageData& frame);
// Index of the nearest of the first 2^bitsPerPixel palette entries; 0 for
// frames above 8 bits per pixel.
uint8_t ImagePaletteNearest(const imageData& frame, uint32_t colour);
// base^n in wrapping 32-bit arithmetic; 1 for n = 0, base for n < 0.
int32_t ImageIntPower(int32_t base, int32_t n);
// Number of truncating divisions of value by base until it is 1 or less.
int32_t ImageIntLog(int32_t base, int32_t value);

// Largest frame a reader accepts, so no file can ask for a huge allocation.
constexpr int64_t imageMaxSide = 16384;
constexpr int64_t imageMaxArea = int64_t(1) << 26;
// True when 0 <= width, height <= imageMaxSide and width x height <=
// ImageAreaLimit(); every reader checks a declared size with it before
// sizing its pixels. A side of 0 is a picture with no pixels.
bool ImageSizeValid(int64_t width, int64_t height);
// The largest area a reader accepts: imageMaxArea unless lowered.
int64_t ImageAreaLimit();
// Test seam: fuzz targets lower the limit, so that a header that merely
// declares a huge picture does not cost each input a huge clear. Values
// above imageMaxArea give imageMaxArea.
void ImageAreaLimitSet(int64_t area);

// ---- Readers (called by ImageOpenByExtension with an existing head) ----
void ImageOpenBMP(const std::string& fileName, imageData*& head);
// Icons and cursors alike; images first..last go into the head frame and
// frames appended behind it.
void ImageOpenICO(const std::string& fileName, imageData*& head, int32_t first, int32_t last);
void ImageOpenANI(const std::string& fileName, imageData*& head, int32_t first, int32_t last);
void ImageOpenPCX(const std::string& fileName, imageData*& head);
void ImageOpenTGA(const std::string& fileName, imageData*& head);
// Reads nothing; the frame stays as it was.
void ImageOpenAVI(const std::string& fileName, imageData*& head);

// ---- Writers (the file path is used as given) ----
// Head frame only.
void ImageSaveBMP(const std::string& fileName, imageData* head);
// Head frame only; leaves its bitsPerPixel at 8.
void ImageSaveGIF(const std::string& fileName, imageData* head);
// Every frame; directory type 1 for ".ICO", 2 for any other extension.
void ImageSaveICO(const std::string& fileName, imageData* head);
// Head frame only, run-length encoded.
void ImageSaveTGA(const std::string& fileName, imageData* head);
// Writes nothing and creates no file.
void ImageSaveAVI(const std::string& fileName, imageData* head);
// Appends the low bitCount bits of code, least significant first, to the GIF
// code buffer whose byte 0 is kept for the sub-block length.
void ImageBitsWrite(int32_t code, int32_t bitCount, int32_t& bitPosition, int32_t& bytePosition,
                    std::vector<uint8_t>& buffer);
