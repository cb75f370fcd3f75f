// Fuzzes the MilkShape 3D loader with arbitrary file bytes: a load either
// gives a model whose every corner names a stored vertex, or leaves nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/zukDataFile.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool ready = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        ModelUnitInitialization();
        // No rendering context: compiling and freeing issue no GL call.
        ModelDisplayAdd(1);
        return true;
    }();
    (void)ready;
    const std::string file = "input.ms3d";
    folders.writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    int32_t id = ModelOpenMS3D(1, file);
    if (id > 0) {
        const model& record = *ModelRecord(id);
        for (const modelPolygon& polygon : record.polygons) {
            for (const modelCorner& corner : polygon.corners) {
                if (corner.vertex < 0 || size_t(corner.vertex) >= record.vertices.size())
                    __builtin_trap();
            }
        }
        ModelFree(id);
    }
    if (!ModelRegistry().displays[0].models.empty()) __builtin_trap();
    return 0;
}
