// Fuzz target for the INI engine: the input is a settings file that is
// read and then written in place.
#include "platform/platformIni.h"
#include "tests/support/testFolders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestFolders folders;
    const std::string path = folders.programFolder() + "settings.ini";
    folders.writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    for (const char* section : {"Video", "Audio", ""}) {
        PlatformIniRead(path, section, "Width", "1024");
        PlatformIniRead(path, section, "", "x");
    }
    PlatformIniWrite(path, "Video", "Width", "800");
    PlatformIniWrite(path, "New Section", "Key", "Value");
    return 0;
}
