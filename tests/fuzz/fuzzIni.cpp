// Fuzz target for the INI engine: the input is a settings file, parsed from
// memory, read and written; what the kept lines read after the writes must
// be what the written bytes read afresh. The file layer then reads and
// rewrites the input once on disk.
#include "platform/platformIni.h"
#include "platform/platformIniDocument.h"
#include "tests/support/testFolders.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

using platformIniInternal::iniDocument;

const char* const sections[] = {"Video", "Audio", "", "New Section"};
const char* const keys[] = {"Width", "", "Key", "a"};

void checkKeptMatchesWritten(iniDocument& kept) {
    iniDocument fresh(kept.bytes());
    for (const char* section : sections) {
        for (const char* key : keys) {
            if (kept.read(section, key) != fresh.read(section, key)) {
                __builtin_trap();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestFolders folders;
    static int64_t seconds = 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    iniDocument document(bytes);
    for (const char* section : sections) {
        for (const char* key : keys) {
            document.read(section, key);
        }
    }
    document.write("Video", "Width", "800");
    document.write("New Section", "Key", "Value");
    // A name and value from the input itself: line breaks, brackets, quotes.
    const std::string head = bytes.substr(0, 12);
    document.write(head, head, head);
    if (!document.stale()) {
        checkKeptMatchesWritten(document);
    }

    const std::string path = folders.programFolder() + "settings.ini";
    folders.writeFile(path, bytes);
    // Each input is a change the kept file must see, even at the same size
    // within one tick of the file system's clock.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type() +
                                               std::chrono::seconds(++seconds));
    PlatformIniRead(path, "Video", "Width", "1024");
    PlatformIniWrite(path, "Video", "Width", "800");
    if (PlatformIniRead(path, "Video", "Width", "") != "800") {
        __builtin_trap();
    }
    return 0;
}
