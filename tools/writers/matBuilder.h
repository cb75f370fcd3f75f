// Builds MAT files for tests: header fields, entries and runs, each overridable so a
// fixture can carry exactly the fault it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct matFileEntry {
    int32_t colour = 0;
    std::string name;
};

struct matFileRun {
    uint16_t length = 0;
    uint8_t index = 0;
};

struct matFileSpec {
    std::string signature = "MAT";
    uint8_t major = 1;
    uint8_t minor = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<matFileEntry> entries;
    // When set, written in place of entries.size().
    int32_t entryCountOverride = -1;
    std::vector<matFileRun> runs;
};

// The file's bytes, little-endian, fields one after the other.
std::string matFileBytes(const matFileSpec& spec);
