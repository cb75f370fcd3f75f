// zukImage: in-memory image frames and lists, the open and save dispatch by
// file extension, the placeholder image, palette and integer helpers, and the
// readers and writers of the classic bitmap formats. Reads go through
// zukDataFile; the GIF and JPEG readers live in zukImageGIF and zukImageJPG.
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
imageData* ImageFrameNew(imageData*& head);
// Frees every frame from the head on; head becomes nullptr.
void ImageListFree(imageData*& head);
void ImageDelete(imageData*& head);

// ---- Opening and saving by extension ----
// Creates the head frame when head is nullptr, then reads into it. The outcome
// is in the head frame: width 0 and no placeholder flag = nothing read;
// placeholder flag = the file was found but rejected.
void ImageOpen(const std::string& fileName, imageData*& head);
// first and last select images of multi-image icon files; 0, 0 = all.
void ImageOpenByExtension(const std::string& fileName, imageData*& head, int32_t first,
                          int32_t last);
void ImageSave(const std::string& fileName, imageData* head);
void ImageSaveByExtension(const std::string& fileName, imageData* head);
bool ImageExtensionSupported(const std::string& fileName);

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
// A 24-bit BMP of width x height written with one write, its rows put in
// place by fill: bottom row first, blue, green, red, each row padded to a
// multiple of 4 bytes (the padding is zeroed after fill). The same bytes as
// ImageSaveBMP of that picture; negative sizes count as 0.
void ImageSaveBMPRows(const std::string& fileName, int32_t width, int32_t height,
                      const std::function<void(uint8_t* rows)>& fill);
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
