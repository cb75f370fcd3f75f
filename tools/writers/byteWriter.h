// byteWriter: little-endian byte buffers for the fixture builders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class byteWriter {
  public:
    byteWriter& u8(uint32_t value);
    byteWriter& u16(uint32_t value);
    byteWriter& u32(uint32_t value);
    byteWriter& text(const std::string& value);
    byteWriter& append(const std::vector<uint8_t>& value);
    byteWriter& zeros(size_t count);
    // Patches a 32-bit value at an earlier offset.
    byteWriter& put32At(size_t offset, uint32_t value);

    size_t size() const { return data.size(); }
    const std::vector<uint8_t>& bytes() const { return data; }

  private:
    std::vector<uint8_t> data;
};
