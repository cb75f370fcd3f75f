// Fuzz target for the .qza index reader and for reading the entries it
// finds: the input is the one archive of the data folder.
#include "framework/zukDataFile.h"
#include "framework/zukDataFileTables.h"
#include "tests/support/testFolders.h"

#include <cstddef>
#include <cstdint>

namespace {

// Entries may claim up to 2 GiB; reading stops at the archive's end, but
// keep each run short all the same.
constexpr int32_t readLimit = 1 << 16;

void readEntry(const std::string& name) {
    const int32_t handle = DataFileOpen(name);
    char chunk[1500];
    int32_t total = 0;
    int32_t got = 0;
    while (total < readLimit && (got = DataFileRead(handle, chunk, sizeof chunk)) > 0) {
        total += got;
    }
    DataFileSeek(handle, DataFileSize(handle) / 2);
    std::string line;
    DataFileReadLine(handle, line);
    DataFileClose(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestFolders folders;
    folders.writeFile("fuzz.qza", std::string(reinterpret_cast<const char*>(data), size));
    DataFileUnitInitialization();
    std::vector<std::string> names;
    for (const archiveFileInfo& entry : DataFileTables().entries) {
        names.push_back(entry.name);
    }
    for (size_t i = 0; i < names.size() && i < 64; ++i) {
        readEntry(names[i]);
    }
    if (!names.empty() && DataFileMemoryLoad(names.front())) {
        readEntry(names.front());
        DataFileMemoryUnload(names.front());
    }
    DataFileUnitFinalization();
    return 0;
}
