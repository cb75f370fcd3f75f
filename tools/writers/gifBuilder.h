// gifBuilder: assembles GIF files for tests, block by block, with an LZW
// encoder of index strings and a packer for hand-picked code sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One LZW code and the number of bits it is written with.
struct gifCode {
    int32_t code;
    int32_t width;
};

// The codes of a textbook LZW encoding of indexes: a clear code first, codes
// widened when the next free code reaches a power of two, a clear code when
// the table is full, the end code last.
std::vector<gifCode> GifLzwCodes(const std::vector<uint16_t>& indexes, int32_t minimumCodeSize);

// Codes packed least significant bit first into bytes.
std::vector<uint8_t> GifCodesPack(const std::vector<gifCode>& codes);

class gifBuilder {
  public:
    explicit gifBuilder(const std::string& signature = "GIF89a");

    // Logical screen with an optional global table (2, 4, ... 256 colours
    // 0x00RRGGBB; empty = none, size bits from sizeBits).
    gifBuilder& screen(uint16_t width, uint16_t height, const std::vector<uint32_t>& table,
                       uint8_t sizeBits = 0);
    gifBuilder& graphicControl(bool transparent, uint8_t index);
    // An extension with the given label and data sub-blocks.
    gifBuilder& extension(uint8_t label, const std::vector<std::vector<uint8_t>>& blocks);
    // Image descriptor, optional local table, minimum code size and the
    // already packed LZW data cut into sub-blocks of blockSize bytes, with the
    // terminator.
    gifBuilder& image(uint16_t width, uint16_t height, bool interlaced,
                      const std::vector<uint32_t>& table, uint8_t minimumCodeSize,
                      const std::vector<uint8_t>& data, size_t blockSize = 255);
    // The usual image: indexes encoded with GifLzwCodes.
    gifBuilder& image(uint16_t width, uint16_t height, const std::vector<uint16_t>& indexes,
                      uint8_t minimumCodeSize, bool interlaced = false);
    gifBuilder& byte(uint8_t value);
    gifBuilder& trailer() { return byte(';'); }

    std::vector<uint8_t> bytes;

  private:
    void put16(uint32_t value);
    void table(const std::vector<uint32_t>& colours);
};

// Size bits (n in 2^(n+1)) of a colour table of count entries.
uint8_t GifTableSizeBits(size_t count);
