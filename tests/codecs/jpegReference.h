// jpegReference: what a decoded simple JPEG file must hold, computed the slow
// way from its quantised blocks: the direct 64-term sample of
// ImageJPGIDCTSample, pixel replication and the written colour formulas.
#pragma once

#include "tests/support/jpegBuilder.h"

#include <cstdint>
#include <vector>

// Pixels (width x height, 0x00RRGGBB) of the first mcuCount MCUs of a
// jpegSimpleLayout file; later pixels 0.
std::vector<uint32_t> JpegReferencePixels(const jpegSimpleLayout& layout, const std::vector<jpegBlock>& blocks,
                                          int32_t mcuCount);

// Y, Cb, Cr samples to a pixel as the decoder's colour conversion states.
uint32_t JpegReferenceColour(int32_t y, int32_t cb, int32_t cr);
