// zukMat: named-region maps ("MAT" files) that tell which region lies under a point.
// Reads through zukDataFile and reports failures through zukLog; keeps no tables:
// every mat is a value owned by its caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One region: its name and the colour stored with it (kept, never used).
struct matEntry {
    std::string name;
    int32_t colour = 0;
};

// An expanded mat: cells[y * width + x] is the entry index of pixel (x, y), row 0 at the top.
struct matData {
    std::vector<matEntry> entries;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> cells;
};

// One run of the stored form: the next `length` pixels belong to entry `index`.
struct matRun {
    uint16_t length = 0;
    uint8_t index = 0;
};

// A mat as stored in its file.
struct matRaw {
    std::vector<matEntry> entries;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<matRun> runs;
};

// --- Unit life ---
void MatUnitInitialization();
void MatUnitFinalization();

// --- Reading ---
// Reads a MAT file into raw; on any failure logs one error line and leaves raw empty.
void MatOpenRaw(const std::string& fileName, matRaw& raw);
// MatOpenRaw, then expands the runs into cells; mat is empty when the raw mat is not valid.
void MatOpen(const std::string& fileName, matData& mat);

// --- Test seam ---
// Lowers the largest number of cells a mat may have (at most the default),
// so that fuzz targets do not expand a few header bytes into millions of
// cells for every input.
void MatCellLimitSet(int64_t cells);

// --- Records ---
bool MatValid(const matData& mat);
bool MatRawValid(const matRaw& raw);
void MatClear(matData& mat);
void MatRawClear(matRaw& raw);
