// zukImageJPGRows: the row of MCUs and its colour conversion, a pixel row
// at a time: by the written formulas, four pixels at once, where every
// component has full resolution, else by the colour tables. Built twice: for
// any x86-64 processor and for one with AVX2, taken when the processor has it.
#include "framework/zukImageJPGRows.h"

#include "framework/zukImageJPGColour.h"
#include "framework/zukImageJPGTables.h"
#include "framework/zukImageJPGVectors.h"

#include <algorithm>

namespace {

// nearbyint of a value clamped to 0..255: adding 1.5 x 2^52 leaves no bits
// below the units, so the sum rounds halves to even as nearbyint does. By
// reference, as jpgLoad.
[[gnu::always_inline]] inline jpgIntegers channels(const jpgDoubles& exact) {
    const double units = 6755399441055744.0;
    jpgDoubles value = exact < 0.0 ? 0.0 : exact;
    value = value > 255.0 ? 255.0 : value;
    value = (value + units) - units;
    return __builtin_convertvector(value, jpgIntegers);
}

// The formulas of jpgColourFormulas, in the same order, lane by lane.
[[gnu::always_inline]] inline void formulasRow(const int32_t* luma, const int32_t* blues,
                                               const int32_t* reds, uint32_t* out,
                                               int32_t columns) {
    int32_t x = 0;
    for (; x + 4 <= columns; x += 4) {
        jpgIntegers y;
        jpgIntegers cb;
        jpgIntegers cr;
        jpgLoad(y, luma + x);
        jpgLoad(cb, blues + x);
        jpgLoad(cr, reds + x);
        const jpgDoubles lumaReal = __builtin_convertvector(y, jpgDoubles);
        const jpgDoubles blue = __builtin_convertvector(cb, jpgDoubles) - 128.0;
        const jpgDoubles red = __builtin_convertvector(cr, jpgDoubles) - 128.0;
        const jpgIntegers r = channels(lumaReal + 1.402 * red);
        const jpgIntegers g = channels(lumaReal - 0.34414 * blue - 0.71414 * red);
        const jpgIntegers b = channels(lumaReal + 1.772 * blue);
        const jpgIntegers pixels = (r << 16) | (g << 8) | b;
        std::memcpy(out + x, &pixels, sizeof pixels);
    }
    for (; x < columns; ++x) out[x] = jpgColourFormulas(luma[x], blues[x], reds[x]);
}

// Both chroma components at half resolution across, down or both: a row of
// chroma pairs is converted once, spread across, and added to the one or two
// rows of luminance it covers.
[[gnu::always_inline]] inline void sharedChromaWrite(uint32_t* out, size_t stride,
                                                     jpgRowPlanes& planes, int32_t rows,
                                                     int32_t columns) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    const int32_t across = planes.shiftAcross[1];
    const int32_t down = planes.shiftDown[1];
    int32_t* const red = planes.added[0].data();
    int32_t* const green = planes.added[1].data();
    int32_t* const blue = planes.added[2].data();
    uint8_t* const formulas = planes.formulas.data();
    const int32_t chromaColumns = (columns + across) >> across;
    for (int32_t chromaRow = 0; chromaRow < (rows + down) >> down; ++chromaRow) {
        const size_t chromaAt = size_t(chromaRow * planes.width[1]);
        const int32_t* blues = planes.samples[1].data() + chromaAt;
        const int32_t* reds = planes.samples[2].data() + chromaAt;
        uint8_t anyFormulas = 0;
        for (int32_t x = 0; x < chromaColumns; ++x) {
            const jpgChroma chroma = jpgChromaOf(tables, blues[x], reds[x]);
            // At the pixels' resolution: each pair's first column.
            const int32_t at = x << across;
            red[at] = chroma.red;
            green[at] = chroma.green;
            blue[at] = chroma.blue;
            formulas[at] = chroma.formulas;
            anyFormulas |= uint8_t(chroma.formulas);
        }
        if (across != 0) {
            for (int32_t x = 0; x < chromaColumns; ++x) {
                red[2 * x + 1] = red[2 * x];
                green[2 * x + 1] = green[2 * x];
                blue[2 * x + 1] = blue[2 * x];
                formulas[2 * x + 1] = formulas[2 * x];
            }
        }
        const int32_t first = chromaRow << down;
        const int32_t last = std::min(rows, (chromaRow + 1) << down);
        for (int32_t y = first; y < last; ++y) {
            const int32_t* luma = planes.samples[0].data() + size_t(y * planes.width[0]);
            uint32_t* row = out + size_t(y) * stride;
            for (int32_t x = 0; x < columns; ++x)
                row[x] = jpgPack(luma[x], red[x], green[x], blue[x]);
            if (anyFormulas == 0) continue;
            for (int32_t x = 0; x < columns; ++x) {
                if (formulas[x] != 0)
                    row[x] = jpgColourFormulas(luma[x], blues[x >> across], reds[x >> across]);
            }
        }
    }
}

// Any other layout: each sample found at its component's resolution.
void pixelsWrite(uint32_t* out, size_t stride, const jpgRowPlanes& planes, int32_t rows,
                 int32_t columns) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    for (int32_t y = 0; y < rows; ++y) {
        std::array<const int32_t*, 3> samples;
        for (size_t c = 0; c < 3; ++c) {
            const int32_t at = (y >> planes.shiftDown[c]) * planes.width[c];
            samples[c] = planes.samples[c].data() + size_t(at);
        }
        uint32_t* row = out + size_t(y) * stride;
        const int32_t lumaShift = planes.shiftAcross[0];
        const int32_t blueShift = planes.shiftAcross[1];
        const int32_t redShift = planes.shiftAcross[2];
        for (int32_t x = 0; x < columns; ++x) {
            const jpgChroma chroma =
                jpgChromaOf(tables, samples[1][x >> blueShift], samples[2][x >> redShift]);
            row[x] = jpgPixel(samples[0][x >> lumaShift], chroma);
        }
    }
}

[[gnu::always_inline]] inline void rowWrite(uint32_t* out, size_t stride, jpgRowPlanes& planes,
                                            int32_t rows, int32_t columns) {
    if (planes.layout == jpgLayout::full) {
        for (int32_t y = 0; y < rows; ++y) {
            const size_t at = size_t(y * planes.width[0]);
            formulasRow(planes.samples[0].data() + at, planes.samples[1].data() + at,
                        planes.samples[2].data() + at, out + size_t(y) * stride, columns);
        }
    } else if (planes.layout == jpgLayout::sharedChroma) {
        sharedChromaWrite(out, stride, planes, rows, columns);
    } else {
        pixelsWrite(out, stride, planes, rows, columns);
    }
}

__attribute__((target("avx2"))) void
rowWriteWide(uint32_t* out, size_t stride, jpgRowPlanes& planes, int32_t rows, int32_t columns) {
    rowWrite(out, stride, planes, rows, columns);
}

void rowWriteNarrow(uint32_t* out, size_t stride, jpgRowPlanes& planes, int32_t rows,
                    int32_t columns) {
    rowWrite(out, stride, planes, rows, columns);
}

} // namespace

jpgRowPlanes jpgRowPlanesMake(const std::array<int32_t, 3>& h, const std::array<int32_t, 3>& v,
                              int32_t width) {
    jpgRowPlanes planes;
    const int32_t hMax = std::max({1, h[0], h[1], h[2]});
    const int32_t vMax = std::max({1, v[0], v[1], v[2]});
    planes.mcuWidth = 8 * hMax;
    planes.mcuHeight = 8 * vMax;
    const int32_t mcus = (width + planes.mcuWidth - 1) / planes.mcuWidth;
    bool full = true;
    for (size_t c = 0; c < 3; ++c) {
        planes.h[c] = h[c];
        planes.width[c] = 8 * h[c] * mcus;
        planes.samples[c].assign(size_t(planes.width[c] * 8 * v[c]), 0);
        planes.shiftAcross[c] = h[c] == hMax ? 0 : 1;
        planes.shiftDown[c] = v[c] == vMax ? 0 : 1;
        full = full && h[c] == hMax && v[c] == vMax;
    }
    const bool shared =
        planes.shiftAcross[0] == 0 && planes.shiftDown[0] == 0 && h[1] == h[2] && v[1] == v[2];
    planes.layout = full ? jpgLayout::full : (shared ? jpgLayout::sharedChroma : jpgLayout::mixed);
    if (planes.layout == jpgLayout::sharedChroma) {
        // One spare: a pair's copy may land one past the last pixel column.
        const size_t pixels = size_t(mcus * planes.mcuWidth + 1);
        for (std::vector<int32_t>& channel : planes.added) channel.resize(pixels);
        planes.formulas.resize(pixels);
    }
    return planes;
}

void jpgRowWrite(imageData& frame, jpgRowPlanes& planes, int32_t top, int32_t columns) {
    const int32_t rows = std::min(planes.mcuHeight, frame.height - top);
    columns = std::min(columns, frame.width);
    uint32_t* out = frame.pixels.data() + size_t(top) * size_t(frame.width);
    if (jpgUnitTables.wide) {
        rowWriteWide(out, size_t(frame.width), planes, rows, columns);
    } else {
        rowWriteNarrow(out, size_t(frame.width), planes, rows, columns);
    }
}
