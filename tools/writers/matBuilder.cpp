// Builds MAT files for tests.
#include "tools/writers/matBuilder.h"

#include "tools/writers/littleEndian.h"

// Writes a MAT description field by field: signature, version, size, entry count, entries, then
// runs up to the end of the file. The number of runs is not stored, and they are not compared with
// width and height.
std::string matFileBytes(const matFileSpec& spec) {
    std::string out = spec.signature;
    appendLittleEndian(out, spec.major, 1);
    appendLittleEndian(out, spec.minor, 1);
    appendLittleEndian(out, static_cast<uint32_t>(spec.width), 4);
    appendLittleEndian(out, static_cast<uint32_t>(spec.height), 4);
    const size_t count = spec.entryCountOverride >= 0 ? static_cast<size_t>(spec.entryCountOverride)
                                                      : spec.entries.size();
    // The count is one byte, so 256 would be written as 0. An override leaves the entries below
    // unchanged: all of them are still written.
    appendLittleEndian(out, static_cast<uint32_t>(count), 1);
    for (const matFileEntry& entry : spec.entries) {
        appendLittleEndian(out, static_cast<uint32_t>(entry.colour), 4);
        appendLittleEndian(out, static_cast<uint32_t>(entry.name.size()), 1);
        out += entry.name;
    }
    for (const matFileRun& run : spec.runs) {
        appendLittleEndian(out, run.length, 2);
        appendLittleEndian(out, run.index, 1);
    }
    return out;
}
