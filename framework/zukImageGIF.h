// zukImageGIF: the GIF87a / GIF89a reader (first image only) of the image
// unit. Depends on zukImage (frames, placeholder) and zukDataFile.
#pragma once

#include "framework/zukImage.h"

#include <string>

// ---- Unit ----
void ImageGIFUnitInitialization();
void ImageGIFUnitFinalization();

// ---- Reading ----
// Reads the first image of the file into the head frame, which must exist.
// The image fills the logical screen; a transparent colour makes the frame a
// 32-bit frame whose alpha is 255 for opaque and 0 for transparent pixels.
// No handle leaves the frame unchanged; a rejected file gives the placeholder.
void ImageOpenGIF(const std::string& fileName, imageData*& head);
