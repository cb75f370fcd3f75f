// gifBuilder: GIF files for tests, with a plain dictionary LZW encoder.
#include "tools/writers/gifBuilder.h"

#include <algorithm>
#include <map>

// Encodes pixel indexes with LZW and appends the blocks of a GIF in the order of the calls.
// GifLzwCodes pairs each code with its width, GifCodesPack turns the pairs into bytes and
// gifBuilder::image cuts those into sub-blocks; the shorter image overload runs all three. Each
// builder call writes to bytes at once, so call screen first and trailer last. Indexes must be
// below 2^minimumCodeSize, or the table lookup throws.
std::vector<gifCode> GifLzwCodes(const std::vector<uint16_t>& indexes, int32_t minimumCodeSize) {
    const int32_t clear = 1 << minimumCodeSize;
    std::map<std::vector<uint16_t>, int32_t> table;
    int32_t next = 0;
    int32_t width = 0;
    const auto reset = [&] {
        table.clear();
        for (int32_t i = 0; i < clear; ++i) table[{uint16_t(i)}] = i;
        // Two codes are taken by clear and end: a minimum size of 2 makes them 4 and 5, the first
        // free code 6 and the first width 3.
        next = clear + 2;
        width = minimumCodeSize + 1;
    };
    reset();
    std::vector<gifCode> codes{{clear, width}};
    std::vector<uint16_t> prefix;
    for (uint16_t index : indexes) {
        std::vector<uint16_t> string = prefix;
        string.push_back(index);
        // Nothing is written while the string is still known; the code goes out once one more
        // index makes it unknown.
        if (table.count(string) != 0) {
            prefix = string;
            continue;
        }
        codes.push_back({table.at(prefix), width});
        // With all 4096 codes used, the new string is not stored. The clear code must be pushed
        // before reset(), as the decoder still reads it at the old width.
        if (next == 4096) {
            codes.push_back({clear, width});
            reset();
        } else {
            // The decoder learns this code one code later, so the width grows
            // after the code that assigns 2^width.
            table[string] = next;
            // With width 3, storing code 7 changes nothing, while storing code 8 widens the codes
            // that follow to 4 bits.
            if (next == (1 << width) && width < 12) ++width;
            ++next;
        }
        prefix = {index};
    }
    // The prefix is empty only when there were no indexes; the result is then just the clear and
    // end codes.
    if (!prefix.empty()) codes.push_back({table.at(prefix), width});
    codes.push_back({clear + 1, width});
    return codes;
}

std::vector<uint8_t> GifCodesPack(const std::vector<gifCode>& codes) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    for (const gifCode& code : codes) {
        for (int32_t i = 0; i < code.width; ++i, ++bits) {
            // A byte is opened only when a bit needs it, so unused high bits of the last one stay
            // 0. Codes 4 and 5 at 3 bits each pack into 0x2C.
            if (bits % 8 == 0) bytes.push_back(0);
            if ((code.code >> i) & 1) bytes.back() |= uint8_t(1 << (bits % 8));
        }
    }
    return bytes;
}

// Rounds up: 2 gives 0, 3 and 4 give 1, 256 gives 7. table() adds no padding, so the stated and
// written sizes agree only for powers of two from 2 to 256.
uint8_t GifTableSizeBits(size_t count) {
    uint8_t bits = 0;
    while ((size_t(2) << bits) < count) ++bits;
    return bits;
}

gifBuilder::gifBuilder(const std::string& signature) : bytes(signature.begin(), signature.end()) {}

void gifBuilder::put16(uint32_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void gifBuilder::table(const std::vector<uint32_t>& colours) {
    for (uint32_t colour : colours) {
        bytes.push_back(uint8_t(colour >> 16));
        bytes.push_back(uint8_t(colour >> 8));
        bytes.push_back(uint8_t(colour));
    }
}

gifBuilder& gifBuilder::screen(uint16_t width, uint16_t height,
                               const std::vector<uint32_t>& colours, uint8_t sizeBits) {
    put16(width);
    put16(height);
    const uint8_t bits = colours.empty() ? sizeBits : GifTableSizeBits(colours.size());
    // 0x80 marks a global table and 0x70 states 8 bits per primary colour, so four colours give
    // 0xF1.
    bytes.push_back(uint8_t((colours.empty() ? 0 : 0x80) | 0x70 | bits));
    bytes.push_back(0);
    bytes.push_back(0);
    table(colours);
    return *this;
}

gifBuilder& gifBuilder::graphicControl(bool transparent, uint8_t index) {
    return extension(0xF9, {{uint8_t(transparent ? 1 : 0), 0, 0, index}});
}

// Each block must hold 1 to 255 bytes: its size goes into one byte, and a size of 0 ends the
// extension.
gifBuilder& gifBuilder::extension(uint8_t label, const std::vector<std::vector<uint8_t>>& blocks) {
    bytes.push_back('!');
    bytes.push_back(label);
    for (const auto& block : blocks) {
        bytes.push_back(uint8_t(block.size()));
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    bytes.push_back(0);
    return *this;
}

gifBuilder& gifBuilder::image(uint16_t width, uint16_t height, bool interlaced,
                              const std::vector<uint32_t>& colours, uint8_t minimumCodeSize,
                              const std::vector<uint8_t>& data, size_t blockSize) {
    bytes.push_back(',');
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    // Only sets the flag; the rows are not reordered, so interlaced data must already come in
    // interlaced order.
    uint8_t packed = interlaced ? 0x40 : 0;
    if (!colours.empty()) packed |= uint8_t(0x80 | GifTableSizeBits(colours.size()));
    bytes.push_back(packed);
    table(colours);
    bytes.push_back(minimumCodeSize);
    // blockSize must be 1 to 255: 0 would never advance, and more would not fit the length byte.
    // 600 bytes at 255 become blocks of 255, 255 and 90.
    for (size_t at = 0; at < data.size(); at += blockSize) {
        const size_t length = std::min(blockSize, data.size() - at);
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), data.begin() + long(at), data.begin() + long(at + length));
    }
    bytes.push_back(0);
    return *this;
}

gifBuilder& gifBuilder::image(uint16_t width, uint16_t height, const std::vector<uint16_t>& indexes,
                              uint8_t minimumCodeSize, bool interlaced) {
    return image(width, height, interlaced, {}, minimumCodeSize,
                 GifCodesPack(GifLzwCodes(indexes, minimumCodeSize)));
}

gifBuilder& gifBuilder::byte(uint8_t value) {
    bytes.push_back(value);
    return *this;
}
