// backBuffer: one pixel of the current GL context's back buffer, for tests
// that check what a frame drew.
#pragma once

#include <cstdint>

// The pixel (0x00RRGGBB) at (x, y) of a frame height pixels high, y growing
// downward. After a swap llvmpipe keeps the presented frame there.
uint32_t BackBufferPixel(int32_t x, int32_t y, int32_t height);
