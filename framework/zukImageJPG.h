// zukImageJPG: the baseline JPEG decoder of the image unit (components 1 to 3,
// sampling factors 1 or 2, one interleaved scan) with its integer inverse DCT.
// Depends on zukImage (frames) and zukDataFile.
#pragma once

#include "framework/zukImage.h"

#include <cstdint>
#include <string>

// ---- Unit ----
// Builds the inverse DCT table once; decoding needs it.
void ImageJPGUnitInitialization();
void ImageJPGUnitFinalization();

// ---- Decoding ----
// Decodes the file into the head frame, which must exist: width, height and
// bitsPerPixel 24 from the frame header, pixels 0x00RRGGBB. A decoding error
// keeps what was decoded before it (the rest stays 0); never a placeholder.
void ImageOpenJPG(const std::string& fileName, imageData*& head);

// ---- Building blocks of the decoder ----
// One node of a Huffman code tree; symbol -1 on inner nodes and unused codes.
struct jpgHuffmanNode {
    int32_t symbol = -1;
    jpgHuffmanNode* parent = nullptr;
    jpgHuffmanNode* child[2] = {nullptr, nullptr};
};

// Fills the inverse DCT table from the rounded cosine table.
void ImageJPGTableBuild();
// One sample (column x, row y) of the inverse DCT of 64 dequantised
// coefficients in natural order, before the level shift: the direct sum of
// 64 table products divided by 4 000 000, truncated toward zero.
int32_t ImageJPGIDCTSample(const int32_t coefficients[64], int32_t x, int32_t y);
// The standard EXTEND of size bits v; 0 for sizes 0 and above 15. Inline:
// the decoder calls it for every coefficient.
inline int32_t ImageJPGExtend(int32_t size, int32_t bits) {
    if (size < 1 || size > 15) return 0;
    if (bits >= (1 << (size - 1))) return bits;
    return bits - ((1 << size) - 1);
}
// Spreads one MCU's h x v blocks of 64 samples of a component over its plane
// of (8 * hMax) x (8 * vMax) samples by repeating each sample hMax / h times
// across and vMax / v times down.
void ImageJPGUpsample(const int32_t* blocks, int32_t* plane, int32_t h, int32_t v, int32_t hMax,
                      int32_t vMax);
// Frees the subtree below and including node, unhooking it from its parent;
// node becomes nullptr.
void ImageJPGHuffmanFree(jpgHuffmanNode*& node);
inline int32_t ImageJPGClamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}
