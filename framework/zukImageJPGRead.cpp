// zukImageJPGRead: ImageOpenJPG, the baseline JPEG file reader: marker
// segments, Huffman tables, the entropy-coded scan and the colour
// conversion. Depends on zukImage (frames, size check) and zukImageBytes
// (the file through the data-file unit).
#include "framework/zukImageFormats.h"
#include "framework/zukImageJPG.h"

#include "framework/zukImageBytes.h"
#include "framework/zukImageJPGColour.h"
#include "framework/zukImageJPGTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The file's bytes with a short-read flag that, once set, stops decoding.
struct byteSource {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    bool failed = false;

    bool eof() const { return position >= bytes.size(); }
    uint8_t byte() {
        if (position < bytes.size()) return bytes[position++];
        failed = true;
        return 0;
    }
    uint16_t word() {
        const uint8_t high = byte();
        return uint16_t((high << 8) | byte());
    }
    void skip(int64_t count) {
        if (count <= 0) return;
        if (uint64_t(count) > bytes.size() - position) {
            position = bytes.size();
            failed = true;
            return;
        }
        position += size_t(count);
    }
};

// Codes of up to lookupBits bits are decoded by one table look-up; longer
// ones go on through the tree from the node the look-up reached.
constexpr int32_t lookupBits = 9;
constexpr int32_t symbolError = -1;
constexpr int32_t symbolLonger = -2;

struct lookupEntry {
    int32_t symbol = symbolError;
    int32_t length = 0;
    const jpgHuffmanNode* node = nullptr;
    // When the code and the coefficient bits after it fit the look-up bits
    // (above 0): their total, and the coefficient they give.
    int32_t withValue = 0;
    int32_t value = 0;
};

struct huffmanTable {
    jpgHuffmanNode* root = nullptr;
    std::array<lookupEntry, 1 << lookupBits> lookup;
};

jpgHuffmanNode* childMake(jpgHuffmanNode* node, int32_t bit) {
    node->child[bit] = new jpgHuffmanNode;
    node->child[bit]->parent = node;
    return node->child[bit];
}

// Codes assigned in order of length, as a tree; false when the counts ask for
// more codes than fit.
bool treeBuild(jpgHuffmanNode* root, const std::array<uint8_t, 16>& counts,
               const std::vector<uint8_t>& symbols) {
    jpgHuffmanNode* node = root;
    int32_t depth = 0;
    size_t next = 0;
    for (int32_t length = 1; length <= 16; ++length) {
        for (int32_t n = 0; n < counts[size_t(length - 1)]; ++n) {
            for (; depth < length; ++depth) {
                if (node->child[0] != nullptr) return false;
                node = childMake(node, 0);
            }
            node->symbol = symbols[next++];
            for (;;) {
                jpgHuffmanNode* parent = node->parent;
                if (parent == nullptr) return false;
                if (parent->child[1] == nullptr) {
                    node = childMake(parent, 1);
                    break;
                }
                node = parent;
                --depth;
            }
        }
    }
    return true;
}

void lookupBuild(huffmanTable& table) {
    for (uint32_t pattern = 0; pattern < table.lookup.size(); ++pattern) {
        lookupEntry& entry = table.lookup[pattern];
        const jpgHuffmanNode* node = table.root;
        int32_t length = 0;
        while (node != nullptr && node->child[0] != nullptr && length < lookupBits) {
            node = node->child[(pattern >> (lookupBits - 1 - length)) & 1];
            ++length;
        }
        entry.length = length;
        entry.node = node;
        if (node == nullptr)
            entry.symbol = symbolError;
        else if (node->child[0] != nullptr)
            entry.symbol = symbolLonger;
        else
            entry.symbol = node->symbol < 0 ? symbolError : node->symbol;
        const int32_t size = entry.symbol & 15;
        if (entry.symbol > 0 && size > 0 && length + size <= lookupBits) {
            entry.withValue = length + size;
            entry.value = ImageJPGExtend(size, int32_t(pattern >> (lookupBits - length - size)) &
                                                   ((1 << size) - 1));
        }
    }
}

struct component {
    bool declared = false;
    uint8_t h = 0;
    uint8_t v = 0;
    uint8_t quantisation = 0;
    uint8_t dc = 0;
    uint8_t ac = 0;
};

struct decoderState {
    imageData& frame;
    byteSource source;
    std::array<component, 6> components{};
    std::array<std::array<uint16_t, 64>, 4> quantisation{};
    // [0] DC, [1] AC.
    std::array<std::array<huffmanTable, 4>, 2> huffman{};
    uint16_t restartInterval = 0;
    bool done = false;
    bool failed = false;
    // A frame header set the frame's size.
    bool sized = false;

    explicit decoderState(imageData& frame) : frame(frame) {}
    ~decoderState() {
        for (auto& tables : huffman) {
            for (huffmanTable& table : tables) ImageJPGHuffmanFree(table.root);
        }
    }
    decoderState(const decoderState&) = delete;
    decoderState& operator=(const decoderState&) = delete;
};

// The entropy-coded data. Bytes are taken into a 64-bit buffer up to the
// next marker (or the end of the file), which takes effect the moment the
// last bit before it is used, as if the reader fetched each byte as soon as
// the previous one was used up.
class bitReader {
  public:
    bitReader(decoderState& state, std::array<int32_t, 4>& predictors)
        : state(state), bytes(state.source.bytes), position(state.source.position),
          predictors(predictors) {
        refill();
        // A restart marker cannot open the scan.
        if (available == 0 && stop >= 0xD0 && stop <= 0xD7) {
            state.failed = true;
            return;
        }
        settle();
    }

    // Set by a restart marker met inside the data: the MCU being decoded ends
    // its interval.
    bool restarted = false;

    uint32_t bits(int32_t count) {
        uint32_t value = 0;
        while (count > 0 && !state.failed) {
            if (available == 0) refill();
            if (available == 0) {
                state.failed = true;
                break;
            }
            const int32_t take = std::min(count, available);
            value = (take < 32 ? value << take : 0) | uint32_t(buffer >> (64 - take));
            consume(take);
            count -= take;
        }
        return value;
    }

    int32_t decode(const huffmanTable& table) {
        if (table.root == nullptr) {
            state.failed = true;
            return symbolError;
        }
        if (available < 16) refill();
        const jpgHuffmanNode* node = table.root;
        if (available >= lookupBits) {
            const lookupEntry& entry = table.lookup[size_t(buffer >> (64 - lookupBits))];
            consume(entry.length);
            if (entry.symbol != symbolLonger) return finish(entry.symbol);
            node = entry.node;
        }
        while (node->child[0] != nullptr && !state.failed) {
            node = node->child[bits(1)];
            if (node == nullptr) return finish(symbolError);
        }
        return finish(node->symbol);
    }

    // A code of the AC table together with its coefficient bits, when both
    // lie in the next look-up bits: gives the symbol and sets value.
    // Otherwise 0 and nothing is used.
    int32_t decodeWithValue(const huffmanTable& table, int32_t& value) {
        if (available < lookupBits) refill();
        if (table.root == nullptr || available < lookupBits) return 0;
        const lookupEntry& entry = table.lookup[size_t(buffer >> (64 - lookupBits))];
        if (entry.withValue == 0) return 0;
        value = entry.value;
        consume(entry.withValue);
        return entry.symbol;
    }

    // At the end of an interval: the rest of the byte is padding, then a
    // restart marker must follow.
    void restartExpect() {
        // A byte used up to its last bit was already replaced by the next.
        const int32_t padding = available % 8 != 0 ? available % 8 : std::min(available, 8);
        buffer = padding < 64 ? buffer << padding : 0;
        available -= padding;
        refill();
        if (available > 0 || stop < 0xD0 || stop > 0xD7) {
            state.failed = true;
            return;
        }
        markerPass();
        settle();
    }

  private:
    static constexpr int32_t stopNone = 0;
    static constexpr int32_t stopEnd = -1;

    int32_t finish(int32_t symbol) {
        if (symbol < 0) state.failed = true;
        return symbol;
    }

    void consume(int32_t count) {
        if (count <= 0) return;
        buffer = count < 64 ? buffer << count : 0;
        available -= count;
        if (available == 0) settle();
    }

    void refill() {
        refillWords();
        while (available <= 56 && stop == stopNone) {
            if (position >= bytes.size()) {
                stop = stopEnd;
                return;
            }
            uint8_t byte = bytes[position];
            if (byte == 0xFF) {
                // Fill bytes may stand before a marker.
                size_t next = position + 1;
                while (next < bytes.size() && bytes[next] == 0xFF) ++next;
                if (next >= bytes.size()) {
                    stop = stopEnd;
                    return;
                }
                if (bytes[next] != 0x00) {
                    stop = bytes[next];
                    markerEnd = next + 1;
                    return;
                }
                position = next;
            }
            ++position;
            buffer |= uint64_t(byte) << (56 - available);
            available += 8;
        }
    }

    // As many whole bytes as fit, at once, when the next eight hold no 0xFF
    // (which could start a marker or stand for a stuffed data byte).
    void refillWords() {
        if (available > 56 || stop != stopNone || bytes.size() - position < 8) return;
        uint64_t word;
        std::memcpy(&word, bytes.data() + position, sizeof word);
        word = __builtin_bswap64(word);
        const uint64_t inverted = ~word;
        if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) != 0) return;
        const int32_t count = (64 - available) / 8;
        buffer |= (word >> (64 - 8 * count)) << (64 - available - 8 * count);
        position += size_t(count);
        available += 8 * count;
    }

    void markerPass() {
        position = markerEnd;
        stop = stopNone;
        predictors.fill(0);
    }

    // Acts on the marker or the end of the file that the used bits reached.
    void settle() {
        while (available == 0 && !state.failed) {
            refill();
            if (available > 0) return;
            if (stop == 0xD9) {
                // Nothing is fetched after the end of the image unless a
                // block still asks for bits.
                state.done = true;
                position = markerEnd;
                stop = stopNone;
                return;
            }
            if (stop >= 0xD0 && stop <= 0xD7) {
                markerPass();
                restarted = true;
            } else {
                state.failed = true;
            }
        }
    }

    decoderState& state;
    const std::vector<uint8_t>& bytes;
    size_t& position;
    std::array<int32_t, 4>& predictors;
    uint64_t buffer = 0;
    int32_t available = 0;
    int32_t stop = stopNone;
    size_t markerEnd = 0;
};

// Up to this size the samples of a block lie within 1.5 x 10^9 (a sum grows
// by at most 770 x 770 per coefficient size), far inside 32 bits.
constexpr int64_t ordinaryCoefficient = 100000000;
// A block's dequantised coefficients in natural order and the rows that
// hold any.
struct blockCoefficients {
    alignas(32) std::array<int32_t, 64> natural{};
    uint32_t rows = 0;
    // One past the rightmost column that holds any.
    uint32_t columns = 0;
    // Some coefficient is above ordinaryCoefficient in size.
    bool extreme = false;

    void set(int32_t coded, int32_t value, uint16_t quantiser) {
        const int64_t product = int64_t(value) * quantiser;
        if (product == 0) return;
        const uint8_t at = jpgUnitTables.naturalOf[size_t(coded)];
        natural[at] = jpgSaturate(product);
        rows |= 1u << (at / 8);
        columns = std::max<uint32_t>(columns, at % 8 + 1u);
        extreme = extreme || product > ordinaryCoefficient || product < -ordinaryCoefficient;
    }

    // Back to all zeros for the next block, touching only the rows in use.
    void clear() {
        for (uint32_t v = 0; v < 8; ++v) {
            if ((rows & (1u << v)) != 0) std::fill_n(natural.begin() + 8 * v, 8, 0);
        }
        rows = 0;
        columns = 0;
        extreme = false;
    }
};

// Two doubles handled as one value, so that the compiler uses the
// processor's vector instructions; each lane is computed exactly as a
// double would be.
using doublePair = double __attribute__((vector_size(16)));
using integerPair = int32_t __attribute__((vector_size(8)));

doublePair pairAt(const double* values) {
    doublePair pair;
    std::memcpy(&pair, values, sizeof pair);
    return pair;
}

// The table entries are products Kx(u) x Ky(v) = 100 k[x][u] k[y][v], so the
// 64-term sum of each sample splits into a pass over rows and one over
// columns with the same integers; the factor 100 cancels against 4 000 000.
// Coefficients are at most 2^31 and |k| at most 100, so every partial sum is
// an integer below 2^51, which doubles hold exactly, and the quotient of
// such a sum by 40 000 truncates to the right integer. Rows of zeros and
// the columns of zeros on the right add nothing and are skipped. Sample rows
// lie stride samples apart.
void transform(const blockCoefficients& block, int32_t* samples, size_t stride) {
    const auto& down = jpgUnitTables.kReal;
    const auto& across = jpgUnitTables.kRealTransposed;
    doublePair rows[8][4];
    for (size_t v = 0; v < 8; ++v) {
        if ((block.rows & (1u << v)) == 0) continue;
        doublePair* row = rows[v];
        for (size_t x = 0; x < 4; ++x) row[x] = doublePair{0.0, 0.0};
        for (size_t u = 0; u < block.columns; ++u) {
            const double f = block.natural[v * 8 + u];
            for (size_t x = 0; x < 4; ++x) row[x] += f * pairAt(&across[u][2 * x]);
        }
    }
    const doublePair lowest{-2147483648.0, -2147483648.0};
    const doublePair highest{2147483647.0, 2147483647.0};
    for (size_t y = 0; y < 8; ++y) {
        doublePair totals[4] = {};
        for (size_t v = 0; v < 8; ++v) {
            if ((block.rows & (1u << v)) == 0) continue;
            for (size_t x = 0; x < 4; ++x) totals[x] += down[y][v] * rows[v][x];
        }
        for (size_t x = 0; x < 4; ++x) {
            if (!block.extreme) {
                // The reciprocal is rounded up, so that a multiple of 40 000
                // gives at least its quotient; below 1.5 x 10^9 the product
                // then truncates exactly like the division.
                const integerPair whole =
                    __builtin_convertvector(totals[x] * jpgUnitTables.reciprocal, integerPair);
                const integerPair shifted = whole + 128;
                std::memcpy(samples + y * stride + 2 * x, &shifted, sizeof shifted);
                continue;
            }
            doublePair quotient = totals[x] / 40000.0;
            quotient = quotient < lowest ? lowest : quotient;
            quotient = quotient > highest ? highest : quotient;
            const integerPair whole = __builtin_convertvector(quotient, integerPair);
            for (size_t lane = 0; lane < 2; ++lane)
                samples[y * stride + 2 * x + lane] = jpgSaturate(int64_t(whole[lane]) + 128);
        }
    }
}

// A block whose only coefficient is the DC one: every table entry it meets,
// Kx(0) x Ky(0), is the same, so all 64 samples equal the one that the
// transform's arithmetic gives, computed here once the same way.
void transformFlat(const blockCoefficients& block, int32_t* samples, size_t stride) {
    const double total =
        jpgUnitTables.kReal[0][0] * (block.natural[0] * jpgUnitTables.kRealTransposed[0][0]);
    int32_t sample = 0;
    if (!block.extreme) {
        sample = int32_t(total * jpgUnitTables.reciprocal) + 128;
    } else {
        const double quotient = std::clamp(total / 40000.0, -2147483648.0, 2147483647.0);
        sample = jpgSaturate(int64_t(int32_t(quotient)) + 128);
    }
    for (size_t y = 0; y < 8; ++y) std::fill_n(samples + y * stride, 8, sample);
}

// One block: Huffman-decoded, dequantised into natural order, transformed.
// block holds the previous block's coefficients, cleared here.
bool blockDecode(decoderState& state, bitReader& reader, const component& part, int32_t& predictor,
                 blockCoefficients& block, int32_t* samples, size_t stride) {
    const std::array<uint16_t, 64>& table = state.quantisation[part.quantisation];
    block.clear();
    const int32_t size = reader.decode(state.huffman[0][part.dc]);
    const int32_t difference = ImageJPGExtend(size, int32_t(reader.bits(size)));
    if (state.failed) return false;
    // The predictor wraps in 32 bits rather than overflowing.
    predictor = int32_t(uint32_t(predictor) + uint32_t(difference));
    block.set(0, predictor, table[0]);
    const huffmanTable& ac = state.huffman[1][part.ac];
    for (int32_t k = 1; k < 64;) {
        int32_t value = 0;
        int32_t symbol = reader.decodeWithValue(ac, value);
        if (symbol == 0) {
            symbol = reader.decode(ac);
            if (state.failed) return false;
            if (symbol == 0) break;
            value = ImageJPGExtend(symbol & 15, int32_t(reader.bits(symbol & 15)));
        }
        if (state.failed) return false;
        k += symbol >> 4;
        if (k < 64) block.set(k, value, table[size_t(k)]);
        ++k;
    }
    if (block.rows <= 1 && block.columns <= 1) {
        transformFlat(block, samples, stride);
    } else {
        transform(block, samples, stride);
    }
    return true;
}

// One MCU's samples: each component's blocks side by side in a plane of its
// own resolution, (8 h) x (8 v) samples.
struct mcuPlanes {
    std::array<std::vector<int32_t>, 3> samples;
    std::array<int32_t, 3> width{};
    // Each component's resolution against the MCU's: 0 full, 1 half.
    std::array<int32_t, 3> shiftAcross{};
    std::array<int32_t, 3> shiftDown{};
    int32_t mcuWidth = 0;
    int32_t mcuHeight = 0;
    // Luminance is at full resolution and both chroma components share
    // theirs, so each chroma pair is converted once for all its pixels.
    bool sharedChroma = false;
    // Then: what each chroma pair adds to red, green and blue, one row of
    // that spread to the pixels' resolution, and whether any pair of the MCU
    // takes the formulas instead.
    std::array<std::vector<int32_t>, 3> added;
    std::array<std::vector<int32_t>, 3> addedRow;
    std::vector<uint8_t> formulas;
};

mcuPlanes planesMake(const decoderState& state, int32_t hMax, int32_t vMax) {
    mcuPlanes planes;
    planes.mcuWidth = 8 * hMax;
    planes.mcuHeight = 8 * vMax;
    for (size_t c = 0; c < 3; ++c) {
        const component& part = state.components[c + 1];
        planes.width[c] = 8 * part.h;
        planes.samples[c].assign(size_t(64 * part.h * part.v), 0);
        planes.shiftAcross[c] = part.h == hMax ? 0 : 1;
        planes.shiftDown[c] = part.v == vMax ? 0 : 1;
    }
    const component& cb = state.components[2];
    const component& cr = state.components[3];
    planes.sharedChroma =
        planes.shiftAcross[0] == 0 && planes.shiftDown[0] == 0 && cb.h == cr.h && cb.v == cr.v;
    for (std::vector<int32_t>& channel : planes.added) channel.resize(planes.samples[1].size());
    for (std::vector<int32_t>& channel : planes.addedRow) channel.resize(size_t(planes.mcuWidth));
    planes.formulas.resize(planes.samples[1].size());
    return planes;
}

void mcuWrite(imageData& frame, mcuPlanes& planes, int32_t left, int32_t top) {
    const jpgColourTables& tables = jpgUnitTables.colour;
    const int32_t columns = std::min(planes.mcuWidth, frame.width - left);
    const int32_t rows = std::min(planes.mcuHeight, frame.height - top);
    uint32_t* out = frame.pixels.data() + size_t(top) * size_t(frame.width) + size_t(left);
    const int32_t* luma = planes.samples[0].data();
    const int32_t* blues = planes.samples[1].data();
    const int32_t* reds = planes.samples[2].data();
    if (planes.sharedChroma) {
        const int32_t across = planes.shiftAcross[1];
        const int32_t down = planes.shiftDown[1];
        const int32_t chromaWidth = planes.width[1];
        const size_t mcuWidth = size_t(planes.mcuWidth);
        int32_t* const red = planes.added[0].data();
        int32_t* const green = planes.added[1].data();
        int32_t* const blue = planes.added[2].data();
        uint8_t* const formulas = planes.formulas.data();
        // Only the chroma pairs that cover pixels inside the image.
        const int32_t chromaColumns = (columns + across) >> across;
        const int32_t chromaRows = (rows + down) >> down;
        uint8_t anyFormulas = 0;
        for (int32_t y = 0; y < chromaRows; ++y) {
            for (int32_t x = 0; x < chromaColumns; ++x) {
                const size_t at = size_t(y * chromaWidth + x);
                const jpgChroma chroma = jpgChromaOf(tables, blues[at], reds[at]);
                red[at] = chroma.red;
                green[at] = chroma.green;
                blue[at] = chroma.blue;
                formulas[at] = chroma.formulas;
                anyFormulas |= uint8_t(chroma.formulas);
            }
        }
        int32_t* const redRow = planes.addedRow[0].data();
        int32_t* const greenRow = planes.addedRow[1].data();
        int32_t* const blueRow = planes.addedRow[2].data();
        for (int32_t y = 0; y < rows; ++y) {
            const size_t chromaAt = size_t((y >> down) * chromaWidth);
            const int32_t* r = red + chromaAt;
            const int32_t* g = green + chromaAt;
            const int32_t* b = blue + chromaAt;
            if (across != 0) {
                for (int32_t x = 0; x < columns; ++x) {
                    redRow[x] = r[x >> 1];
                    greenRow[x] = g[x >> 1];
                    blueRow[x] = b[x >> 1];
                }
                r = redRow;
                g = greenRow;
                b = blueRow;
            }
            const int32_t* lumaRow = luma + size_t(y) * mcuWidth;
            uint32_t* row = out + size_t(y) * size_t(frame.width);
            for (int32_t x = 0; x < columns; ++x) row[x] = jpgPack(lumaRow[x], r[x], g[x], b[x]);
        }
        if (anyFormulas == 0) return;
        for (int32_t y = 0; y < rows; ++y) {
            uint32_t* row = out + size_t(y) * size_t(frame.width);
            for (int32_t x = 0; x < columns; ++x) {
                const size_t at = size_t((y >> down) * chromaWidth + (x >> across));
                if (formulas[at] != 0)
                    row[x] = jpgColourFormulas(luma[size_t(y) * mcuWidth + size_t(x)], blues[at],
                                               reds[at]);
            }
        }
        return;
    }
    // Any other layout: each sample found at its component's resolution.
    for (int32_t y = 0; y < rows; ++y) {
        uint32_t* row = out + size_t(y) * size_t(frame.width);
        for (int32_t x = 0; x < columns; ++x) {
            int32_t values[3];
            for (size_t c = 0; c < 3; ++c) {
                values[c] = planes.samples[c][size_t((y >> planes.shiftDown[c]) * planes.width[c] +
                                                     (x >> planes.shiftAcross[c]))];
            }
            row[x] = jpgPixel(values[0], jpgChromaOf(tables, values[1], values[2]));
        }
    }
}

bool scanComponentsValid(const decoderState& state) {
    for (size_t c = 1; c <= 3; ++c) {
        const component& part = state.components[c];
        if (!part.declared || part.h < 1 || part.h > 2 || part.v < 1 || part.v > 2) return false;
        if (part.quantisation > 3 || part.dc > 3 || part.ac > 3) return false;
    }
    return true;
}

void scanDecode(decoderState& state) {
    int32_t hMax = 1;
    int32_t vMax = 1;
    for (size_t c = 1; c <= 3; ++c) {
        hMax = std::max<int32_t>(hMax, state.components[c].h);
        vMax = std::max<int32_t>(vMax, state.components[c].v);
    }
    mcuPlanes planes = planesMake(state, hMax, vMax);
    std::array<int32_t, 4> predictors{};
    blockCoefficients block;
    bitReader reader(state, predictors);
    imageData& frame = state.frame;
    int32_t left = 0;
    int32_t top = 0;
    int32_t count = 0;
    while (!state.failed) {
        if (left == 0) {
            // The frame grows by a row of MCUs at a time, so the pixels are
            // zeroed just before they are written, while they are in cache.
            const int32_t bottom = std::min(frame.height, top + planes.mcuHeight);
            frame.pixels.resize(size_t(bottom) * size_t(frame.width));
        }
        for (size_t c = 1; c <= 3; ++c) {
            const component& part = state.components[c];
            const int32_t width = planes.width[c - 1];
            for (int32_t b = 0; b < part.h * part.v; ++b) {
                if (state.done) return;
                int32_t* samples =
                    planes.samples[c - 1].data() + 8 * (b / part.h) * width + 8 * (b % part.h);
                if (!blockDecode(state, reader, part, predictors[c], block, samples, size_t(width)))
                    return;
            }
        }
        mcuWrite(frame, planes, left, top);
        left += planes.mcuWidth;
        if (left >= frame.width) {
            left = 0;
            top += planes.mcuHeight;
            if (top >= frame.height) return;
        }
        if (reader.restarted) {
            reader.restarted = false;
            count = 0;
        } else if (state.restartInterval != 0 && ++count == state.restartInterval) {
            reader.restartExpect();
            reader.restarted = false;
            count = 0;
        }
    }
}

void frameRead(decoderState& state) {
    byteSource& source = state.source;
    source.skip(1);
    const int32_t height = source.word();
    const int32_t width = source.word();
    const uint8_t count = source.byte();
    if (source.failed || !ImageSizeValid(width, height)) {
        state.failed = true;
        return;
    }
    state.sized = true;
    state.frame.width = width;
    state.frame.height = height;
    state.frame.bitsPerPixel = 24;
    // Sized in full, zeroed where the scan did not reach, at the end.
    state.frame.pixels.clear();
    state.frame.pixels.reserve(size_t(width) * size_t(height));
    for (uint8_t i = 0; i < count && !source.failed; ++i) {
        const uint8_t id = source.byte();
        const uint8_t sampling = source.byte();
        const uint8_t table = source.byte();
        if (id < 1 || id > 5) {
            state.failed = true;
            return;
        }
        component& part = state.components[id];
        part.declared = true;
        part.h = sampling >> 4;
        part.v = sampling & 15;
        part.quantisation = table;
    }
}

void huffmanRead(decoderState& state, int64_t length) {
    byteSource& source = state.source;
    const size_t end = source.position + size_t(std::max<int64_t>(0, length));
    while (source.position < end && !source.failed) {
        const uint8_t kind = source.byte();
        std::array<uint8_t, 16> counts;
        int32_t total = 0;
        for (uint8_t& count : counts) {
            count = source.byte();
            total += count;
        }
        if ((kind & 15) > 3 || total > 256) {
            state.failed = true;
            return;
        }
        huffmanTable& table = state.huffman[(kind >> 4) & 1][kind & 15];
        if (table.root != nullptr) {
            state.failed = true;
            return;
        }
        std::vector<uint8_t> symbols(static_cast<size_t>(total));
        for (uint8_t& symbol : symbols) symbol = source.byte();
        table.root = new jpgHuffmanNode;
        if (source.failed || !treeBuild(table.root, counts, symbols)) {
            state.failed = true;
            return;
        }
        lookupBuild(table);
    }
}

void quantisationRead(decoderState& state, int64_t length) {
    byteSource& source = state.source;
    const size_t end = source.position + size_t(std::max<int64_t>(0, length));
    while (source.position < end && !source.failed) {
        const uint8_t kind = source.byte();
        if ((kind & 15) > 3) {
            state.failed = true;
            return;
        }
        for (uint16_t& entry : state.quantisation[kind & 15])
            entry = (kind >> 4) == 0 ? source.byte() : source.word();
    }
}

void scanRead(decoderState& state, int64_t length) {
    byteSource& source = state.source;
    const size_t start = source.position;
    const uint8_t count = source.byte();
    for (uint8_t i = 0; i < count && !source.failed; ++i) {
        const uint8_t id = source.byte();
        const uint8_t tables = source.byte();
        if (id < 1 || id > 5) {
            state.failed = true;
            return;
        }
        state.components[id].dc = tables >> 4;
        state.components[id].ac = tables & 15;
    }
    source.skip(length - int64_t(source.position - start));
    if (source.failed || !scanComponentsValid(state)) {
        state.failed = true;
        return;
    }
    scanDecode(state);
    state.done = true;
}

void segmentAct(decoderState& state, uint8_t marker, int64_t length) {
    switch (marker) {
        case 0xC0:
            if (length >= 6) frameRead(state);
            break;
        case 0xC4:
            huffmanRead(state, length);
            break;
        case 0xDB:
            quantisationRead(state, length);
            break;
        case 0xDD:
            state.restartInterval = state.source.word();
            break;
        case 0xDA:
            scanRead(state, length);
            break;
        case 0xCC:
            state.failed = true;
            break;
        default:
            break;
    }
}

bool segmentless(uint8_t marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

void fileDecode(decoderState& state) {
    byteSource& source = state.source;
    while (!source.eof() && !state.done && !state.failed && !source.failed) {
        while (source.byte() != 0xFF && !source.failed) {
        }
        uint8_t marker = source.byte();
        while (marker == 0xFF && !source.failed) marker = source.byte();
        if (source.failed) return;
        if (segmentless(marker)) continue;
        const int64_t length = int64_t(source.word()) - 2;
        const size_t start = source.position;
        segmentAct(state, marker, length);
        if (state.done || state.failed || source.failed) return;
        source.skip(length - int64_t(source.position - start));
    }
}

} // namespace

void ImageOpenJPG(const std::string& fileName, imageData*& head) {
    if (head == nullptr) return;
    // On the heap: the Huffman look-up tables are large.
    auto state = std::make_unique<decoderState>(*head);
    if (!ImageBytesLoad(fileName, state->source.bytes)) return;
    fileDecode(*state);
    if (state->sized) head->pixels.resize(size_t(head->width) * size_t(head->height));
}
