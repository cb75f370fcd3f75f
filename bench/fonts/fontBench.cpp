// Speed of measuring and wrapping text and of expanding a mat, each beside the plainest loop
// that does the same work (a width table summed, a byte array filled).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/zukFont.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "tests/support/fontUnits.h"
#include "tests/support/testFolders.h"
#include "tools/writers/fotBuilder.h"
#include "tools/writers/matBuilder.h"

namespace {

// The text benchmarks share their input: sampleText gives the string, and fontSetup starts the
// units, builds a font file from sampleWidths and opens it before timing begins. The timed loops
// then only measure or wrap that string, while the table sum walks the same text with the same
// widths and no font unit. The mat pair is separate: one side opens a built file in each pass, the
// other fills a cell array with the same stripe pattern.
constexpr int32_t display = 1;

std::string sampleText() {
    std::string text;
    for (int32_t i = 0; i < 200; ++i) text += "the quick brown fox jumps over the lazy dog ";
    return text;
}

// Entry i belongs to the character ' ' + i, an order that both the font builder and the table sum
// rely on. Widths run from 4 to 10: 'a' is 97, 97 % 7 is 6, so its width is 10.
std::vector<uint8_t> sampleWidths() {
    std::vector<uint8_t> widths;
    for (int32_t c = ' '; c <= 'z'; ++c) widths.push_back(uint8_t(4 + c % 7));
    return widths;
}

// Units, a display without GL and one font opened from a built file.
struct fontSetup {
    // Members are destroyed after the destructor's body, so the font file's folder outlives the
    // units that opened it.
    TestFolders folders;
    int32_t fontId = 0;

    fontSetup() {
        fontUnitsStart();
        ModelDisplayAdd(display);
        FontDisplayAdd(display);
        folders.writeFile("bench.fot", fotFileBytes(fotPaintedFont(' ', sampleWidths(), 10)));
        fontId = FontOpen(display, "bench.fot");
    }
    ~fontSetup() {
        FontDisplayRemove(display);
        ModelDisplayRemove(display);
        fontUnitsStop();
    }
};

void textWidth(benchmark::State& state) {
    const fontSetup setup;
    const std::string text = sampleText();
    for (auto _ : state) benchmark::DoNotOptimize(FontTextWidth(setup.fontId, text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void textWidthTableSum(benchmark::State& state) {
    const std::string text = sampleText();
    std::array<int32_t, 256> advance{};
    const std::vector<uint8_t> widths = sampleWidths();
    // Each advance is one less than the width, so 'a' with width 10 adds 9. Characters outside the
    // table add 0.
    for (size_t i = 0; i < widths.size(); ++i) advance[' ' + i] = widths[i] - 1;
    for (auto _ : state) {
        int32_t sum = 0;
        // The cast keeps the index within 0 to 255 even where char is signed.
        for (const char c : text) sum += advance[uint8_t(c)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void wrap(benchmark::State& state) {
    const fontSetup setup;
    const std::string text = sampleText();
    utilArrayString lines;
    for (auto _ : state) {
        FontWrap(setup.fontId, 300, text, lines);
        benchmark::DoNotOptimize(lines.items.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void matOpen(benchmark::State& state) {
    TestFolders folders;
    fontUnitsStart();
    matFileSpec spec;
    spec.width = 640;
    spec.height = 480;
    spec.entries = {{0, "TRANSPARENT"}, {1, "Button"}};
    // 7680 runs of 40 cells make exactly the 307200 cells of a 640 x 480 mat, 16 runs to a row,
    // alternating between entries 0 and 1.
    for (int32_t i = 0; i < 640 * 480 / 40; ++i) spec.runs.push_back({40, uint8_t(i % 2)});
    folders.writeFile("bench.mat", matFileBytes(spec));
    matData mat;
    for (auto _ : state) {
        MatOpen("bench.mat", mat);
        benchmark::DoNotOptimize(mat.cells.data());
    }
    fontUnitsStop();
}

void matFillOnly(benchmark::State& state) {
    std::vector<uint8_t> cells;
    for (auto _ : state) {
        cells.assign(640 * 480, 0);
        // 40 divides the cell count evenly, so the last fill ends exactly at the end of the array.
        for (size_t i = 0; i < cells.size(); i += 40)
            std::fill_n(cells.begin() + long(i), 40, uint8_t(i / 40 % 2));
        benchmark::DoNotOptimize(cells.data());
    }
}

} // namespace

BENCHMARK(textWidth);
BENCHMARK(textWidthTableSum);
BENCHMARK(wrap);
BENCHMARK(matOpen);
BENCHMARK(matFillOnly);
