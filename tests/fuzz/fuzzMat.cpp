// Fuzzes the MAT reader and the run expansion with arbitrary file bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/zukMat.h"
#include "tests/support/fontUnits.h"
#include "tests/support/testFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool ready = [] {
        fontUnitsStart();
        MatUnitInitialization();
        // A few header bytes may ask for millions of cells.
        MatCellLimitSet(1 << 16);
        return true;
    }();
    (void)ready;
    const std::string file = "input.mat";
    folders.writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    matData mat;
    MatOpen(file, mat);
    if (MatValid(mat)) {
        if (mat.cells.size() != size_t(mat.width) * size_t(mat.height)) __builtin_trap();
        for (const uint8_t cell : mat.cells)
            if (cell >= mat.entries.size()) __builtin_trap();
    }
    return 0;
}
