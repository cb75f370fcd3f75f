// zukImageJPGRead: ImageOpenJPG, the baseline JPEG file reader: marker
// segments, Huffman tables, the entropy-coded scan and the colour
// conversion. Depends on zukImage (frames, size check) and zukImageBytes
// (the file through the data-file unit).
#include "framework/zukImageFormats.h"
#include "framework/zukImageJPG.h"

#include "framework/zukImageBytes.h"
#include "framework/zukImageJPGRows.h"
#include "framework/zukImageJPGTables.h"
#include "framework/zukImageJPGTransform.h"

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
// ones walk the tree from the root.
constexpr int32_t lookupBits = 9;
constexpr int32_t symbolError = -1;
constexpr int32_t symbolLonger = -2;

// Small, so that the look-ups of a scan's tables stay in the first-level
// cache.
struct alignas(8) lookupEntry {
    int16_t symbol = symbolError;
    // When the code and the coefficient bits after it fit the look-up bits
    // (withValue above 0): their total, and the coefficient they give.
    int16_t value = 0;
    uint8_t length = 0;
    uint8_t withValue = 0;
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
        entry.length = uint8_t(length);
        if (node == nullptr)
            entry.symbol = symbolError;
        else if (node->child[0] != nullptr)
            entry.symbol = symbolLonger;
        else
            entry.symbol = int16_t(node->symbol < 0 ? symbolError : node->symbol);
        const int32_t size = entry.symbol & 15;
        if (entry.symbol > 0 && size > 0 && length + size <= lookupBits) {
            entry.withValue = uint8_t(length + size);
            entry.value = int16_t(ImageJPGExtend(
                size, int32_t(pattern >> (lookupBits - length - size)) & ((1 << size) - 1)));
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
        if (count > 0 && count <= available) {
            const uint32_t value = uint32_t(buffer >> (64 - count));
            consume(count);
            return value;
        }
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
        const lookupEntry* entry = peek(table);
        if (entry != nullptr && entry->symbol != symbolLonger) {
            consume(entry->length);
            return finish(entry->symbol);
        }
        const jpgHuffmanNode* node = table.root;
        while (node->child[0] != nullptr && !state.failed) {
            node = node->child[bits(1)];
            if (node == nullptr) return finish(symbolError);
        }
        return finish(node->symbol);
    }

    // The look-up entry of the next bits; none without the table or with
    // fewer bits left before a marker.
    const lookupEntry* peek(const huffmanTable& table) {
        if (available < 16) refill();
        if (table.root == nullptr || available < lookupBits) return nullptr;
        return &table.lookup[size_t(buffer >> (64 - lookupBits))];
    }

    void consume(int32_t count) {
        if (count <= 0) return;
        buffer = count < 64 ? buffer << count : 0;
        available -= count;
        if (available == 0) settle();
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

// One block: Huffman-decoded, dequantised into natural order, transformed.
// block holds the previous block's coefficients, cleared here. A code whose
// coefficient bits lie in the same look-up is taken whole.
bool blockDecode(decoderState& state, bitReader& reader, const component& part, int32_t& predictor,
                 jpgBlock& block, int32_t* samples, size_t stride) {
    const std::array<uint16_t, 64>& table = state.quantisation[part.quantisation];
    block.clear();
    const huffmanTable& dc = state.huffman[0][part.dc];
    int32_t difference = 0;
    const lookupEntry* entry = reader.peek(dc);
    // A DC symbol is the size whole: one of 16 or more takes that many bits.
    if (entry != nullptr && entry->withValue != 0 && entry->symbol < 16) {
        reader.consume(entry->withValue);
        difference = entry->value;
    } else {
        const int32_t size = reader.decode(dc);
        difference = ImageJPGExtend(size, int32_t(reader.bits(size)));
    }
    if (state.failed) return false;
    // The predictor wraps in 32 bits rather than overflowing.
    predictor = int32_t(uint32_t(predictor) + uint32_t(difference));
    block.setFirst(predictor, table[0]);
    const huffmanTable& ac = state.huffman[1][part.ac];
    for (int32_t k = 1; k < 64;) {
        int32_t symbol = 0;
        int32_t value = 0;
        entry = reader.peek(ac);
        if (entry != nullptr && entry->withValue != 0) {
            reader.consume(entry->withValue);
            symbol = entry->symbol;
            value = entry->value;
        } else {
            if (entry != nullptr && entry->symbol >= 0) {
                reader.consume(entry->length);
                symbol = entry->symbol;
            } else {
                symbol = reader.decode(ac);
            }
            if (state.failed) return false;
            if (symbol == 0) break;
            value = ImageJPGExtend(symbol & 15, int32_t(reader.bits(symbol & 15)));
        }
        if (state.failed) return false;
        k += symbol >> 4;
        if (k < 64) block.set(k, value, table[size_t(k)]);
        ++k;
    }
    block.finish();
    jpgTransform(block, samples, stride);
    return true;
}

bool scanComponentsValid(const decoderState& state) {
    for (size_t c = 1; c <= 3; ++c) {
        const component& part = state.components[c];
        if (!part.declared || part.h < 1 || part.h > 2 || part.v < 1 || part.v > 2) return false;
        if (part.quantisation > 3 || part.dc > 3 || part.ac > 3) return false;
    }
    return true;
}

// The MCUs of the scan, each row of them converted once decoded; the MCUs
// of the last row that were complete when the decoding stopped are converted
// too.
void scanDecode(decoderState& state) {
    imageData& frame = state.frame;
    // No pixel to show: whatever the scan holds changes nothing.
    if (frame.width == 0 || frame.height == 0) return;
    std::array<int32_t, 3> h;
    std::array<int32_t, 3> v;
    for (size_t c = 0; c < 3; ++c) {
        h[c] = state.components[c + 1].h;
        v[c] = state.components[c + 1].v;
    }
    jpgRowPlanes planes = jpgRowPlanesMake(h, v, frame.width);
    std::array<int32_t, 4> predictors{};
    jpgBlock block;
    bitReader reader(state, predictors);
    int32_t mcu = 0;
    int32_t top = 0;
    int32_t count = 0;
    const auto mcuDecode = [&]() {
        for (size_t c = 0; c < 3; ++c) {
            const component& part = state.components[c + 1];
            for (int32_t b = 0; b < part.h * part.v; ++b) {
                if (state.done) return false;
                int32_t* samples = jpgRowBlock(planes, c, mcu, b);
                if (!blockDecode(state, reader, part, predictors[c + 1], block, samples,
                                 size_t(planes.width[c])))
                    return false;
            }
        }
        return true;
    };
    while (!state.failed) {
        if (mcu == 0) {
            // The frame grows by a row of MCUs at a time, so the pixels are
            // zeroed just before they are written, while they are in cache.
            const int32_t bottom = std::min(frame.height, top + planes.mcuHeight);
            frame.pixels.resize(size_t(bottom) * size_t(frame.width));
        }
        if (!mcuDecode()) break;
        ++mcu;
        if (mcu * planes.mcuWidth >= frame.width) {
            jpgRowWrite(frame, planes, top, frame.width);
            mcu = 0;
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
    if (mcu > 0) jpgRowWrite(frame, planes, top, mcu * planes.mcuWidth);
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
