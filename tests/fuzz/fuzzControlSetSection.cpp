// Fuzzes loading a control set from arbitrary settings.ini bytes: counts,
// controller maps, binding entries and settings names.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const int32_t set = [] {
        UtilUnitInitialization();
        LogUnitInitialization();
        IniUnitInitialization();
        InputUnitInitialization();
        // A few of each count reach every path without thousands of reads
        // per input.
        InputControlSetLoadCountLimitSet(4);
        int32_t id = InputControlSetCreate("Game Controls", false);
        InputControlSetAddAction(id, "Fire");
        InputControlSetAddAction(id, "Jump");
        return id;
    }();
    static int64_t seconds = 0;
    const std::string path = folders.userDataFolder() + "settings.ini";
    folders.writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    // Each input is a change the kept settings file must see, even at the
    // same size within one tick of the file system's clock.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type() +
                                               std::chrono::seconds(++seconds));
    InputControlSetLoad(set);
    for (int32_t i = 0; i < InputControlSetGetActionCount(set); ++i) {
        int32_t actionId = InputControlSetGetAction(set, i);
        for (int32_t j = 0; InputActionGetControl(actionId, j) != 0; ++j) {
            if (InputActionGetControlPercent(actionId, j) > 100) __builtin_trap();
        }
    }
    return 0;
}
