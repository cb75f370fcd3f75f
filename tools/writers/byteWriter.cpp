// byteWriter: little-endian byte buffers for the fixture builders.
#include "tools/writers/byteWriter.h"

// Appends values to one growing byte vector, low byte first. u32 splits into two u16 calls and u16
// into two u8 calls, so each integer ends in u8's cast, which keeps the low 8 bits.
byteWriter& byteWriter::u8(uint32_t value) {
    data.push_back(uint8_t(value));
    return *this;
}

byteWriter& byteWriter::u16(uint32_t value) { return u8(value).u8(value >> 8); }

byteWriter& byteWriter::u32(uint32_t value) { return u16(value).u16(value >> 16); }

byteWriter& byteWriter::text(const std::string& value) {
    data.insert(data.end(), value.begin(), value.end());
    return *this;
}

byteWriter& byteWriter::append(const std::vector<uint8_t>& value) {
    data.insert(data.end(), value.begin(), value.end());
    return *this;
}

byteWriter& byteWriter::zeros(size_t count) {
    data.insert(data.end(), count, 0);
    return *this;
}

// Overwrites four bytes that must exist already: at() throws std::out_of_range rather than growing
// the buffer, so reserve the field first, for example with u32(0).
byteWriter& byteWriter::put32At(size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        data.at(offset + size_t(i)) = uint8_t(value >> (8 * i));
    }
    return *this;
}
