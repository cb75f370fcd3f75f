// jpegBuilder: assembles baseline JPEG files for tests from quantised
// coefficient blocks: marker segments (DQT, DHT, SOF0, DRI, SOS), Huffman
// coding of the blocks with restart markers, and raw bytes for broken files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct jpegHuffmanCodes {
    std::array<uint8_t, 16> counts{};
    std::vector<uint8_t> symbols;
};

// The example Huffman tables that JPEG encoders commonly use.
jpegHuffmanCodes JpegStandardDcLuminance();
jpegHuffmanCodes JpegStandardAcLuminance();
jpegHuffmanCodes JpegStandardDcChrominance();
jpegHuffmanCodes JpegStandardAcChrominance();

struct jpegComponent {
    uint8_t id;
    uint8_t h;
    uint8_t v;
    uint8_t quantisation;
    uint8_t dc;
    uint8_t ac;
};

// Quantised coefficients of one block in coded (zig-zag) order.
struct jpegBlock {
    uint8_t component;
    std::array<int32_t, 64> coefficients{};
};

class jpegBuilder {
  public:
    jpegBuilder& soi();
    jpegBuilder& eoi();
    // FF, the marker, the length and the payload.
    jpegBuilder& segment(uint8_t marker, const std::vector<uint8_t>& payload);
    jpegBuilder& dqt(uint8_t index, const std::array<uint16_t, 64>& table, bool sixteenBit = false);
    jpegBuilder& dht(uint8_t tableClass, uint8_t index, const jpegHuffmanCodes& huffman);
    // The four standard tables: DC and AC 0 for luminance, 1 for chrominance.
    jpegBuilder& dhtStandard();
    jpegBuilder& sof0(uint16_t width, uint16_t height,
                      const std::vector<jpegComponent>& components);
    jpegBuilder& dri(uint16_t interval);
    jpegBuilder& sos(const std::vector<jpegComponent>& components);
    // Huffman codes the blocks (in decoding order) with the tables that sos
    // assigned; after every restart-interval MCUs of blocksPerMcu blocks a
    // restart marker follows, unless the data ends there.
    jpegBuilder& scan(const std::vector<jpegBlock>& blocks, int32_t blocksPerMcu);
    jpegBuilder& raw(const std::vector<uint8_t>& data);

    std::vector<uint8_t> bytes;

  private:
    struct code {
        uint32_t bits;
        int32_t length;
    };
    void bitsPut(uint32_t value, int32_t length);
    void bitsFlush();
    void symbolPut(int32_t tableClass, uint8_t index, uint8_t symbol);

    std::map<int32_t, std::map<uint8_t, code>> codes;
    std::map<uint8_t, jpegComponent> scanComponents;
    uint16_t interval = 0;
    uint32_t pending = 0;
    int32_t pendingBits = 0;
};

// A whole file: SOI, quantisation table 0 (all `quantiser`), the standard
// Huffman tables, SOF0 with components 1 (h x v), 2 and 3 (1 x 1), optional
// DRI, SOS, the scan and EOI. Component 1 uses tables 0, the others 1.
struct jpegSimpleLayout {
    uint16_t width = 8;
    uint16_t height = 8;
    uint8_t h = 1;
    uint8_t v = 1;
    uint16_t quantiser = 1;
    uint16_t restartInterval = 0;
};
std::vector<jpegComponent> JpegSimpleComponents(const jpegSimpleLayout& layout);
std::vector<uint8_t> JpegSimple(const jpegSimpleLayout& layout,
                                const std::vector<jpegBlock>& blocks);
// Blocks per MCU of the simple layout, and MCUs across and down.
int32_t JpegSimpleBlocksPerMcu(const jpegSimpleLayout& layout);
int32_t JpegSimpleMcuCount(const jpegSimpleLayout& layout);
