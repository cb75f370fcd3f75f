// jpegBuilder: baseline JPEG files for tests.
#include "tests/support/jpegBuilder.h"

namespace {

// Writes JPEG marker segments and entropy-coded data into one growing byte vector. The segment
// calls also leave state behind for the scan: dht stores the code of each symbol, sos stores which
// tables a component uses, and dri stores the restart interval. These calls must therefore come
// before scan, which turns coefficient blocks into symbols and extra bits and packs them through
// the bit writer. JpegSimple shows the full order for a three-component file.
jpegHuffmanCodes codesMake(const std::array<uint8_t, 16>& counts, std::vector<uint8_t> symbols) {
    return {counts, std::move(symbols)};
}

// Counts the bits of the absolute value: 0 gives 0, while 5 and -5 both give 3. Negating in 64
// bits keeps the lowest int32_t from overflowing.
int32_t magnitudeBits(int32_t value) {
    uint32_t magnitude = uint32_t(value < 0 ? -int64_t(value) : value);
    int32_t bits = 0;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

// The bits that carry a value of the given size: negative values as
// value - 1 in size bits.
uint32_t magnitudeCode(int32_t value, int32_t size) {
    // Size 32 is a case of its own because shifting a 32-bit one by 32 is undefined. In 3 bits, 5
    // stays 101, while -5 becomes -6 & 7 = 2, written 010.
    const uint32_t mask = size == 0 ? 0 : (size >= 32 ? 0xFFFFFFFFu : (1u << size) - 1);
    return uint32_t(value < 0 ? value - 1 : value) & mask;
}

} // namespace

jpegHuffmanCodes JpegStandardDcLuminance() {
    // The first list counts the codes of 1 to 16 bits, the second gives the symbols in code order:
    // here one code of 2 bits, five of 3 bits, then one for each length from 4 to 9.
    return codesMake({0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

jpegHuffmanCodes JpegStandardDcChrominance() {
    return codesMake({0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

jpegHuffmanCodes JpegStandardAcLuminance() {
    return codesMake(
        {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D},
        {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
         0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52,
         0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25,
         0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45,
         0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
         0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
         0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
         0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6,
         0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3,
         0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8,
         0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA});
}

jpegHuffmanCodes JpegStandardAcChrominance() {
    return codesMake(
        {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
        {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
         0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33,
         0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18,
         0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
         0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63,
         0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
         0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
         0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4,
         0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
         0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7,
         0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA});
}

jpegBuilder& jpegBuilder::soi() { return raw({0xFF, 0xD8}); }

jpegBuilder& jpegBuilder::eoi() { return raw({0xFF, 0xD9}); }

jpegBuilder& jpegBuilder::segment(uint8_t marker, const std::vector<uint8_t>& payload) {
    // The length counts its own two bytes but not the marker, so a 2-byte payload declares 4. The
    // field has 16 bits, which limits a payload to 65533 bytes.
    const size_t length = payload.size() + 2;
    raw({0xFF, marker, uint8_t(length >> 8), uint8_t(length)});
    return raw(payload);
}

jpegBuilder& jpegBuilder::dqt(uint8_t index, const std::array<uint16_t, 64>& table,
                              bool sixteenBit) {
    // The high four bits give the entry precision, the low four the table index.
    std::vector<uint8_t> payload{uint8_t((sixteenBit ? 0x10 : 0) | index)};
    for (uint16_t entry : table) {
        if (sixteenBit) payload.push_back(uint8_t(entry >> 8));
        payload.push_back(uint8_t(entry));
    }
    return segment(0xDB, payload);
}

jpegBuilder& jpegBuilder::dht(uint8_t tableClass, uint8_t index, const jpegHuffmanCodes& huffman) {
    std::vector<uint8_t> payload{uint8_t((tableClass << 4) | index)};
    payload.insert(payload.end(), huffman.counts.begin(), huffman.counts.end());
    payload.insert(payload.end(), huffman.symbols.begin(), huffman.symbols.end());
    // Canonical codes: consecutive within a length, doubled at each longer one.
    std::map<uint8_t, code>& table = codes[(tableClass << 4) | index];
    // Defining the same class and index again replaces the old codes for later scans.
    table.clear();
    uint32_t next = 0;
    size_t symbol = 0;
    for (int32_t length = 1; length <= 16; ++length) {
        // The symbol bound stops the read when the counts promise more symbols than were given.
        for (int32_t n = 0;
             n < huffman.counts[size_t(length - 1)] && symbol < huffman.symbols.size(); ++n) {
            // In the luminance DC table symbol 0 gets 00; next then goes from 1 to 2, so symbols 1
            // to 5 get 010 to 110, and the following shift from 7 to 14 gives symbol 6 the code
            // 1110.
            table[huffman.symbols[symbol++]] = {next++, length};
        }
        next <<= 1;
    }
    return segment(0xC4, payload);
}

jpegBuilder& jpegBuilder::dhtStandard() {
    dht(0, 0, JpegStandardDcLuminance());
    dht(1, 0, JpegStandardAcLuminance());
    dht(0, 1, JpegStandardDcChrominance());
    return dht(1, 1, JpegStandardAcChrominance());
}

jpegBuilder& jpegBuilder::sof0(uint16_t width, uint16_t height,
                               const std::vector<jpegComponent>& components) {
    // The leading 8 is the sample precision in bits; height comes before width.
    std::vector<uint8_t> payload{8,
                                 uint8_t(height >> 8),
                                 uint8_t(height),
                                 uint8_t(width >> 8),
                                 uint8_t(width),
                                 uint8_t(components.size())};
    for (const jpegComponent& part : components) {
        payload.insert(payload.end(),
                       {part.id, uint8_t((part.h << 4) | part.v), part.quantisation});
    }
    return segment(0xC0, payload);
}

jpegBuilder& jpegBuilder::dri(uint16_t value) {
    // Kept for scan, which places the restart markers; 0 means none.
    interval = value;
    return segment(0xDD, {uint8_t(value >> 8), uint8_t(value)});
}

jpegBuilder& jpegBuilder::sos(const std::vector<jpegComponent>& components) {
    std::vector<uint8_t> payload{uint8_t(components.size())};
    for (const jpegComponent& part : components) {
        payload.insert(payload.end(), {part.id, uint8_t((part.dc << 4) | part.ac)});
        scanComponents[part.id] = part;
    }
    // Baseline scans cover coefficients 0 to 63 in one pass, without successive approximation.
    payload.insert(payload.end(), {0, 63, 0});
    return segment(0xDA, payload);
}

// Appends the low length bits, highest first, and nothing for length 0. Up to seven bits wait in
// pending between calls.
void jpegBuilder::bitsPut(uint32_t value, int32_t length) {
    for (int32_t i = length - 1; i >= 0; --i) {
        pending = (pending << 1) | ((value >> i) & 1);
        if (++pendingBits == 8) {
            bytes.push_back(uint8_t(pending));
            // A zero after 0xFF in coded data keeps a reader from taking it for a marker.
            if (uint8_t(pending) == 0xFF) bytes.push_back(0);
            pending = 0;
            pendingBits = 0;
        }
    }
}

// Pads the last byte with one bits.
void jpegBuilder::bitsFlush() {
    while (pendingBits != 0) bitsPut(1, 1);
}

// Throws std::out_of_range when the table was never defined or has no code for the symbol.
void jpegBuilder::symbolPut(int32_t tableClass, uint8_t index, uint8_t symbol) {
    const code& found = codes.at((tableClass << 4) | index).at(symbol);
    bitsPut(found.bits, found.length);
}

jpegBuilder& jpegBuilder::scan(const std::vector<jpegBlock>& blocks, int32_t blocksPerMcu) {
    std::map<uint8_t, int32_t> predictors;
    int32_t restart = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const jpegBlock& block = blocks[b];
        const jpegComponent& part = scanComponents.at(block.component);
        // DC values are coded as differences within a component, starting from 0: 10, 13, 11
        // become 10, 3, -2.
        const int32_t difference = block.coefficients[0] - predictors[block.component];
        predictors[block.component] = block.coefficients[0];
        const int32_t size = magnitudeBits(difference);
        symbolPut(0, part.dc, uint8_t(size));
        bitsPut(magnitudeCode(difference, size), size);
        int32_t run = 0;
        for (size_t k = 1; k < 64; ++k) {
            const int32_t value = block.coefficients[k];
            if (value == 0) {
                ++run;
                continue;
            }
            // A symbol holds a run of at most 15, so 0xF0 stands for sixteen zeros. Twenty zeros
            // before a 5 give 0xF0, then 0x43 and the bits 101.
            for (; run > 15; run -= 16) symbolPut(1, part.ac, 0xF0);
            const int32_t acSize = magnitudeBits(value);
            symbolPut(1, part.ac, uint8_t((run << 4) | acSize));
            bitsPut(magnitudeCode(value, acSize), acSize);
            run = 0;
        }
        // End of block replaces trailing zeros; a block whose last coefficient is not zero needs
        // none.
        if (run > 0) symbolPut(1, part.ac, 0x00);
        const bool mcuEnds = (b + 1) % size_t(blocksPerMcu) == 0;
        // With interval 2 and 3 blocks per MCU, markers follow blocks 6, 12 and so on, except
        // after the last block.
        if (interval != 0 && mcuEnds && b + 1 < blocks.size() &&
            ((b + 1) / size_t(blocksPerMcu)) % interval == 0) {
            // The marker must start on a byte boundary and goes through raw, which adds no zero
            // after its 0xFF.
            bitsFlush();
            raw({0xFF, uint8_t(0xD0 + restart)});
            // Markers cycle from D0 to D7.
            restart = (restart + 1) % 8;
            // Differences start from 0 again after a restart.
            predictors.clear();
        }
    }
    bitsFlush();
    return *this;
}

jpegBuilder& jpegBuilder::raw(const std::vector<uint8_t>& data) {
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
}

std::vector<jpegComponent> JpegSimpleComponents(const jpegSimpleLayout& layout) {
    return {{1, layout.h, layout.v, 0, 0, 0}, {2, 1, 1, 0, 1, 1}, {3, 1, 1, 0, 1, 1}};
}

int32_t JpegSimpleBlocksPerMcu(const jpegSimpleLayout& layout) { return layout.h * layout.v + 2; }

int32_t JpegSimpleMcuCount(const jpegSimpleLayout& layout) {
    // Rounds up to whole MCUs: width 17 with h = 2 gives (17 + 15) / 16 = 2 across.
    const int32_t across = (layout.width + 8 * layout.h - 1) / (8 * layout.h);
    const int32_t down = (layout.height + 8 * layout.v - 1) / (8 * layout.v);
    return across * down;
}

std::vector<uint8_t> JpegSimple(const jpegSimpleLayout& layout,
                                const std::vector<jpegBlock>& blocks) {
    std::array<uint16_t, 64> table;
    table.fill(layout.quantiser);
    const std::vector<jpegComponent> components = JpegSimpleComponents(layout);
    jpegBuilder builder;
    builder.soi().dqt(0, table).dhtStandard().sof0(layout.width, layout.height, components);
    // DRI is left out for interval 0, and otherwise precedes the scan that uses it.
    if (layout.restartInterval != 0) builder.dri(layout.restartInterval);
    builder.sos(components).scan(blocks, JpegSimpleBlocksPerMcu(layout)).eoi();
    return builder.bytes;
}
