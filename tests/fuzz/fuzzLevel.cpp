// Fuzzes the level reader with arbitrary file bytes, then builds the level
// model and the draw list from whatever it read: the entity count stays in
// its table, every triangle names stored vertices and the draw list is a
// prefix of listed slots.
#include "framework/zukDataFile.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"
#include "tests/support/testFolders.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool ready = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        StateUnitInitialization();
        ModelUnitInitialization();
        // No rendering context: building, compiling and freeing issue no GL call.
        ModelDisplayAdd(1);
        game.display = 1;
        return true;
    }();
    (void)ready;
    folders.writeFile("Level.lev", std::string(reinterpret_cast<const char*>(data), size));
    LevelOpen("Level.lev");
    if (TestWorld().level.entityCount < 0 || TestWorld().level.entityCount > levelEntityMax)
        __builtin_trap();
    LevelCompile();
    LevelSortEntities();
    const model& level = *ModelRecord(game.models.level);
    for (const modelPolygon& polygon : level.polygons) {
        for (const modelCorner& corner : polygon.corners) {
            if (corner.vertex < 0 || size_t(corner.vertex) >= level.vertices.size())
                __builtin_trap();
        }
    }
    bool ended = false;
    for (const drawListEntry& item : TestWorld().drawList) {
        ended = ended || item.entity == 0;
        if (ended != (item.entity == 0) || item.entity < 0 || item.entity > levelSlotCount) {
            __builtin_trap();
        }
    }
    return 0;
}
