// Colour interpolation: percentages truncate toward zero, channels wrap to
// 8 bits, equal bounds make a step, and script-sized inputs never overflow.
#include <gtest/gtest.h>

#include <climits>

#include "framework/zukModel.h"

namespace {

struct blendCase {
    uint32_t from, to;
    int32_t low, high, value;
    uint32_t expected;
};

TEST(modelColorBlend, Cases) {
    const blendCase cases[] = {
        {0x000000, 0xFF8000, 0, 200, 50, 0x3F2000},   // p = 25
        {0xAA123456, 0xFFFFFF, 10, 20, 10, 0x123456}, // value = low drops the top byte
        {0x123456, 0xABCDEF, 10, 20, 20, 0xABCDEF},   // value = high
        {0x000000, 0x0000FF, 0, 100, 200, 0x0000FE},  // 510 wraps to 254
        {0x0000FF, 0x000000, 0, 3, 1, 0x0000AB},      // p = 33: 255 - 84
        {0x000010, 0x000000, 0, 100, -50, 0x000018},  // below low extrapolates back
        {0x000000, 0x0000FF, 0, 7, -1, 0x0000DD},     // p = -14, -35.7 truncates to -35
        {0x000000, 0x0000FF, 5, 5, 5, 0x0000FF},      // equal bounds, at the bound
        {0x000000, 0x0000FF, 5, 5, 4, 0x000000},      // equal bounds, below
        {0x102030, 0x405060, INT_MIN, INT_MAX, INT_MAX, 0x405060},
        {0x102030, 0x405060, INT_MAX, INT_MIN, INT_MAX, 0x102030},
        {0x000000, 0xFFFFFF, INT_MAX, INT_MAX - 1, INT_MIN, 0x010101}, // p near 2^38
    };
    for (const blendCase& c : cases) {
        EXPECT_EQ(ModelColorBlend(c.from, c.to, c.low, c.high, c.value), c.expected)
            << std::hex << c.from << " " << c.to << std::dec << " " << c.low << " " << c.high << " "
            << c.value;
    }
}

} // namespace
