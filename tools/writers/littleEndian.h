// Appends an unsigned value as little-endian bytes, for the fixture builders.
#pragma once

#include <cstdint>
#include <string>

inline void appendLittleEndian(std::string& out, uint32_t value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}
