// jpegReference: what a decoded JPEG file must hold, computed the slow way
// from its coefficient blocks: the direct 64-term sample of
// ImageJPGIDCTSample (or the exact cosine transform), pixel replication and
// the written colour formulas.
#pragma once

#include "tests/codecs/jpegCoefficients.h"
#include "tests/support/jpegBuilder.h"

#include <cstdint>
#include <vector>

// Pixels (width x height, 0x00RRGGBB) of the first mcuCount MCUs of a
// jpegSimpleLayout file; later pixels 0.
std::vector<uint32_t> JpegReferencePixels(const jpegSimpleLayout& layout,
                                          const std::vector<jpegBlock>& blocks, int32_t mcuCount);

// Y, Cb, Cr samples to a pixel as the decoder's colour conversion states.
uint32_t JpegReferenceColour(int32_t y, int32_t cb, int32_t cr);

// Pixels of a three-component file read by libjpeg, each chroma sample
// repeated over the pixels it covers. With exact false the samples are the
// decoder's integer transform, unclamped (by rows and columns in 64 bits,
// the same sums as ImageJPGIDCTSample); with exact true the real cosine
// transform, rounded and clamped as an exact decoder does.
std::vector<uint32_t> JpegReferencePixels(const jpegCoefficients& file, bool exact);
