// zukImageJPG: the unit's tables and the decoder's building blocks: the
// integer inverse DCT, EXTEND, upsampling, clamping and Huffman trees.
// Depends on zukLog (version line); the file reader is zukImageJPGRead.cpp.
#include "framework/zukImageJPG.h"

#include "framework/zukImageJPGTables.h"
#include "framework/zukLog.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t unitStarts = 0;

// Entry k = round(100 x cos(k / 100)).
std::array<int32_t, 629> cosineTableMake() {
    std::array<int32_t, 629> table{};
    for (size_t k = 0; k < table.size(); ++k)
        table[k] = int32_t(std::lround(100.0 * std::cos(double(k) / 100.0)));
    return table;
}

} // namespace

jpgTables jpgUnitTables;

void ImageJPGTableBuild() {
    const std::array<int32_t, 629> cosine = cosineTableMake();
    // Kt(w) = 10 x k[t][w]: the angle steps by 19 and wraps at 629, and
    // 700 stands for 1000 / sqrt(2), as the decoder has always computed it.
    for (int32_t t = 0; t < 8; ++t) {
        jpgUnitTables.k[size_t(t)][0] = 70;
        for (int32_t w = 1; w < 8; ++w) {
            jpgUnitTables.k[size_t(t)][size_t(w)] = cosine[size_t(((2 * t + 1) * 19 * w) % 629)];
        }
    }
    jpgUnitTables.reciprocal = std::nextafter(1.0 / 40000.0, 1.0);
    jpgUnitTables.wide = __builtin_cpu_supports("avx2");
    for (size_t t = 0; t < 8; ++t) {
        for (size_t w = 0; w < 8; ++w) {
            jpgUnitTables.kReal[t][w] = jpgUnitTables.k[t][w];
            jpgUnitTables.kRealTransposed[w][t] = jpgUnitTables.k[t][w];
        }
    }
    for (size_t x = 0; x < 8; ++x) {
        for (size_t y = 0; y < 8; ++y) {
            for (size_t u = 0; u < 8; ++u) {
                for (size_t v = 0; v < 8; ++v) {
                    jpgUnitTables.idct[x][y][u][v] =
                        100 * jpgUnitTables.k[x][u] * jpgUnitTables.k[y][v];
                }
            }
        }
    }
}

int32_t ImageJPGIDCTSample(const int32_t coefficients[64], int32_t x, int32_t y) {
    if (x < 0 || x > 7 || y < 0 || y > 7) return 0;
    // 64-bit: extreme coefficients overflow 32 bits.
    int64_t sum = 0;
    for (size_t v = 0; v < 8; ++v) {
        for (size_t u = 0; u < 8; ++u) {
            sum +=
                int64_t(jpgUnitTables.idct[size_t(x)][size_t(y)][u][v]) * coefficients[v * 8 + u];
        }
    }
    return jpgSaturate(sum / 4000000);
}

void ImageJPGUpsample(const int32_t* blocks, int32_t* plane, int32_t h, int32_t v, int32_t hMax,
                      int32_t vMax) {
    if (h < 1 || v < 1 || hMax < h || vMax < v) return;
    const int32_t across = hMax / h;
    const int32_t down = vMax / v;
    const int32_t planeWidth = 8 * hMax;
    for (int32_t b = 0; b < h * v; ++b) {
        const int32_t* block = blocks + 64 * b;
        int32_t* corner = plane + 8 * (b / h) * down * planeWidth + 8 * (b % h) * across;
        for (int32_t y = 0; y < 8; ++y) {
            int32_t* row = corner + y * down * planeWidth;
            const int32_t* source = block + 8 * y;
            if (across == 1) {
                std::copy_n(source, 8, row);
            } else {
                for (int32_t x = 0; x < 8; ++x) std::fill_n(row + x * across, across, source[x]);
            }
            for (int32_t copy = 1; copy < down; ++copy)
                std::copy_n(row, 8 * across, row + copy * planeWidth);
        }
    }
}

void ImageJPGHuffmanFree(jpgHuffmanNode*& node) {
    jpgHuffmanNode* const gone = node;
    if (gone == nullptr) return;
    ImageJPGHuffmanFree(gone->child[0]);
    ImageJPGHuffmanFree(gone->child[1]);
    // node may be the parent's own child pointer: it goes none with it.
    if (gone->parent != nullptr) {
        for (jpgHuffmanNode*& child : gone->parent->child) {
            if (child == gone) child = nullptr;
        }
    }
    node = nullptr;
    delete gone;
}

void ImageJPGUnitInitialization() {
    if (unitStarts++ != 0) return;
    LogVersion("zukImageJPG - Version Alpha.0");
    ImageJPGTableBuild();
    jpgColourTablesBuild(jpgUnitTables.colour);
    // Walk the anti-diagonals, alternating direction, to number the coded
    // order.
    int32_t coded = 0;
    for (int32_t d = 0; d < 15; ++d) {
        for (int32_t i = 0; i <= d; ++i) {
            const int32_t row = (d % 2 == 0) ? d - i : i;
            const int32_t column = d - row;
            if (row < 8 && column < 8)
                jpgUnitTables.zigzag[size_t(row * 8 + column)] = uint8_t(coded++);
        }
    }
    for (size_t n = 0; n < 64; ++n) jpgUnitTables.naturalOf[jpgUnitTables.zigzag[n]] = uint8_t(n);
}

void ImageJPGUnitFinalization() {
    if (unitStarts > 0) --unitStarts;
}
