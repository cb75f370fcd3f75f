// zukMat: reading MAT files and expanding their runs into a grid of region indices.
// Depends on zukDataFile (every read) and zukLog (error and version lines).
#include "framework/zukMat.h"

#include <algorithm>

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

namespace {

// Larger mats are refused: the grid is one byte per pixel and must stay allocatable.
constexpr int64_t maxMatCells = int64_t{1} << 26;
int64_t cellLimit = maxMatCells;

const std::string prefix = "MatOpenRaw - ";

int32_t initCount = 0;

// Field reader over one data-file handle; each read must deliver exactly its bytes.
struct matReader {
    int32_t file;

    bool bytes(void* target, int32_t count) { return DataFileReadExact(file, target, count); }

    bool byte(uint8_t& value) { return bytes(&value, 1); }

    bool integer(int32_t& value) {
        uint8_t b[4];
        if (!bytes(b, 4)) return false;
        value = static_cast<int32_t>(UtilLoad32(b));
        return true;
    }
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Reads signature, versions and size; the failure text is empty on success.
std::string readHeader(matReader& in, matRaw& raw) {
    char signature[3];
    if (!in.bytes(signature, 3)) return "Unable to read mat header.";
    if (std::string(signature, 3) != "MAT") return "Unrecognized mat header.";
    uint8_t major = 0;
    if (!in.byte(major)) return "Unable to read mat major version.";
    if (major != 1) return "Unsupported mat major version " + quoted(std::to_string(major)) + ".";
    uint8_t minor = 0;
    if (!in.byte(minor)) return "Unable to read mat minor version.";
    if (minor != 0) return "Unsupported mat minor version " + quoted(std::to_string(minor)) + ".";
    if (!in.integer(raw.width)) return "Unable to read mat width.";
    if (raw.width == 0) return "No mat width.";
    if (!in.integer(raw.height)) return "Unable to read mat height.";
    if (raw.height == 0) return "No mat height.";
    if (raw.width < 1 || raw.height < 1 || int64_t{raw.width} * raw.height > cellLimit)
        return "Invalid mat size " + quoted(std::to_string(raw.width)) + " x " +
               quoted(std::to_string(raw.height)) + ".";
    return "";
}

std::string readEntries(matReader& in, matRaw& raw) {
    uint8_t count = 0;
    if (!in.byte(count)) return "Unable to read mat entry count.";
    if (count == 0) return "No mat entries.";
    for (int32_t n = 1; n <= count; ++n) {
        const std::string which = " for entry " + quoted(std::to_string(n)) + ".";
        matEntry entry;
        if (!in.integer(entry.colour)) return "Unable to read mat color" + which;
        uint8_t length = 0;
        if (!in.byte(length)) return "Unable to read mat name length" + which;
        entry.name.resize(length);
        if (length > 0 && !in.bytes(entry.name.data(), length))
            return "Unable to read mat name" + which;
        raw.entries.push_back(std::move(entry));
    }
    return "";
}

// A run is read whole: fewer than three bytes left tell which of its fields is missing.
std::string readRuns(matReader& in, matRaw& raw) {
    raw.runs.reserve(
        static_cast<size_t>(std::max(0, DataFileSize(in.file) - DataFileTell(in.file))) / 3);
    while (!DataFileEof(in.file)) {
        uint8_t b[3];
        const int32_t got = DataFileRead(in.file, b, 3);
        if (got < 2) return "Unable to read mat run length.";
        if (got < 3) return "Unable to read mat run index.";
        const matRun run{UtilLoad16(b), b[2]};
        if (run.index >= raw.entries.size())
            return "Invalid mat run index " + quoted(std::to_string(run.index)) + ".";
        raw.runs.push_back(run);
    }
    return "";
}

// One cursor runs over all runs together, row by row; what lies past the last row is dropped.
void expandRuns(const matRaw& raw, matData& mat) {
    const size_t total = static_cast<size_t>(raw.width) * static_cast<size_t>(raw.height);
    mat.cells.assign(total, 0);
    size_t cell = 0;
    for (const matRun& run : raw.runs) {
        const size_t count = std::min<size_t>(run.length, total - cell);
        std::fill_n(mat.cells.begin() + static_cast<std::ptrdiff_t>(cell), count, run.index);
        cell += count;
        if (cell == total) break;
    }
}

} // namespace

void MatUnitInitialization() {
    if (initCount++ == 0) LogVersion("zukMat - Version 1.0");
}

void MatUnitFinalization() {
    if (initCount > 0) --initCount;
}

void MatCellLimitSet(int64_t cells) { cellLimit = std::min(cells, maxMatCells); }

void MatOpenRaw(const std::string& fileName, matRaw& raw) {
    MatRawClear(raw);
    matReader in{DataFileOpen(fileName)};
    if (in.file < 1) {
        LogError(prefix + "Unable to open " + quoted(fileName) + ".");
        return;
    }
    std::string failure = readHeader(in, raw);
    if (failure.empty()) failure = readEntries(in, raw);
    if (failure.empty()) failure = readRuns(in, raw);
    DataFileClose(in.file);
    if (!failure.empty()) {
        LogError(prefix + failure);
        MatRawClear(raw);
    }
}

void MatOpen(const std::string& fileName, matData& mat) {
    MatClear(mat);
    matRaw raw;
    MatOpenRaw(fileName, raw);
    if (!MatRawValid(raw)) return;
    mat.width = raw.width;
    mat.height = raw.height;
    mat.entries = raw.entries;
    expandRuns(raw, mat);
}

bool MatValid(const matData& mat) {
    return mat.width != 0 && !mat.entries.empty() && mat.height != 0 && !mat.cells.empty();
}

bool MatRawValid(const matRaw& raw) {
    return raw.width != 0 && !raw.entries.empty() && raw.height != 0 && !raw.runs.empty();
}

void MatClear(matData& mat) { mat = matData{}; }

void MatRawClear(matRaw& raw) { raw = matRaw{}; }
