// artgenOutput: pictures and mats through the shared file writers.
#include "tools/artgen/artgenOutput.h"

#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/gifBuilder.h"
#include "tools/writers/matBuilder.h"

#include <algorithm>
#include <map>

namespace {

// Gives clear pixels the average colour of their coloured neighbours, a few
// rings outward from every edge.
void BleedColours(std::vector<uint32_t>& values, int32_t width, int32_t height) {
    // A pass carries colour one pixel further, so clear pixels up to four steps from a coloured
    // one are reached and those beyond stay zero.
    for (int pass = 0; pass < 4; ++pass) {
        // Reads come from values and writes go to the copy. Writing in place would let colour run
        // along the scan order within a single pass.
        std::vector<uint32_t> next = values;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if ((values[size_t(y * width + x)] >> 24) != 0) continue;
                uint32_t r = 0, g = 0, b = 0, count = 0;
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        int32_t nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        uint32_t v = values[size_t(ny * width + nx)];
                        // A clear pixel with no colour yet must not darken the average. Opaque
                        // black does count, because its alpha is not zero.
                        if ((v >> 24) == 0 && (v & 0xFFFFFF) == 0) continue;
                        r += (v >> 16) & 255, g += (v >> 8) & 255, b += v & 255, ++count;
                    }
                }
                // Without a coloured neighbour the pixel waits for a later pass, which also avoids
                // dividing by zero. Alpha stays 0: neighbours with red 200 and 100 give red 150,
                // still clear.
                if (count > 0)
                    next[size_t(y * width + x)] =
                        (r / count) << 16 | (g / count) << 8 | (b / count);
            }
        }
        values = std::move(next);
    }
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::string ArtgenBitmap(const canvas& picture, int32_t bits) {
    bmpFile file;
    file.image.width = picture.width;
    file.image.height = picture.height;
    file.image.bitCount = static_cast<uint16_t>(bits);
    file.image.values = CanvasValues(picture);
    if (bits == 32) BleedColours(file.image.values, picture.width, picture.height);
    return Text(BmpFileBuild(file));
}

// Alpha is dropped, so colours that differ only in alpha share one table entry. Entries are
// numbered in the order the pixels first show them.
std::string ArtgenGif(const canvas& picture) {
    std::vector<uint32_t> values = CanvasValues(picture);
    std::map<uint32_t, uint16_t> index;
    std::vector<uint32_t> table;
    std::vector<uint16_t> indexes;
    for (uint32_t v : values) {
        uint32_t colour = v & 0xFFFFFF;
        auto found = index.find(colour);
        if (found == index.end()) {
            // Reached at the 257th colour; Finish turns the empty result into an error.
            if (table.size() == 256) return "";
            found = index.emplace(colour, static_cast<uint16_t>(table.size())).first;
            table.push_back(colour);
        }
        indexes.push_back(found->second);
    }
    // A GIF colour table holds a power of two of entries, at least 2. Five colours give a table of
    // 8, with the last three filled with black.
    size_t size = 2;
    while (size < table.size()) size *= 2;
    table.resize(size, 0);
    // GIF asks for a minimum code size of 2 even when the table has just two colours.
    uint8_t codeSize = static_cast<uint8_t>(std::max<int>(2, GifTableSizeBits(size) + 1));
    gifBuilder gif;
    gif.screen(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height), table)
        .image(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height), indexes,
               codeSize)
        .trailer();
    return Text(gif.bytes);
}

std::string ArtgenMat(const matPicture& mat) {
    matFileSpec spec;
    spec.width = mat.width;
    spec.height = mat.height;
    for (const matRegion& region : mat.regions) spec.entries.push_back({0, region.name});
    for (size_t i = 0; i < mat.cells.size();) {
        // Runs go on across row ends. The cap keeps the length within 16 bits: 70000 equal cells
        // become runs of 65535 and 4465.
        size_t end = i;
        while (end < mat.cells.size() && mat.cells[end] == mat.cells[i] && end - i < 65535) ++end;
        spec.runs.push_back({static_cast<uint16_t>(end - i), mat.cells[i]});
        i = end;
    }
    return matFileBytes(spec);
}
