// zukModelColor: colour interpolation between two 0x00RRGGBB colours, used by
// the game's script routine for fading colours. No dependencies.
#include "framework/zukModel.h"

namespace {

int64_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

} // namespace

// Computed in 64 bits: the inputs come from scripts. Equal bounds make a step:
// 100 percent from high on, else 0.
uint32_t ModelColorBlend(uint32_t fromColour, uint32_t toColour, int32_t low, int32_t high,
                         int32_t value) {
    int64_t percent = 0;
    if (high == low) {
        percent = value >= high ? 100 : 0;
    } else {
        percent = (int64_t{value} - low) * 100 / (int64_t{high} - low);
    }
    uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        int64_t from = Channel(fromColour, shift);
        int64_t to = Channel(toColour, shift);
        // The product stays below 2^63: |to - from| < 2^8, |percent| < 2^40.
        uint64_t channel = static_cast<uint64_t>(from + (to - from) * percent / 100) & 0xFF;
        result |= static_cast<uint32_t>(channel) << shift;
    }
    return result;
}
