// zukDataFileMemory: files held wholly in memory, read through ordinary
// data-file handles. Depends on the zukDataFile tables.
#include "framework/zukDataFile.h"

#include "framework/zukDataFileTables.h"

#include <algorithm>

namespace {

// Reads size bytes in chunks, so that an archive entry claiming far more
// than its archive holds fails at the archive's end instead of reserving
// its claimed size first.
bool readWhole(int32_t handle, int32_t size, std::vector<uint8_t>& bytes) {
    // A size of 150000 is read as 65536, 65536 and 18928 bytes.
    constexpr int32_t chunk = 1 << 16;
    while (static_cast<int32_t>(bytes.size()) < size) {
        const int32_t at = static_cast<int32_t>(bytes.size());
        const int32_t wanted = std::min(chunk, size - at);
        bytes.resize(bytes.size() + static_cast<size_t>(wanted));
        // The address is taken after the resize, which may have moved the storage. A short read
        // leaves the vector partly filled, and DataFileMemoryLoad then discards it.
        if (!DataFileReadExact(handle, bytes.data() + at, wanted)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The comparison is exact, unlike the archive lookup, which ignores case and separator style.
// Callers pass the patch-resolved name, the form under which copies are stored.
int32_t DataFileMemoryFind(const std::string& name) {
    const std::vector<memoryFile>& memory = DataFileTables().memory;
    for (size_t i = 0; i < memory.size(); ++i) {
        if (memory[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t DataFileMemoryOpen(const std::string& name) {
    const int32_t copy = DataFileMemoryFind(name);
    if (copy < 0) {
        return 0;
    }
    dataFileInfo& info = DataFileTables().files[static_cast<size_t>(DataFileNew())];
    // The record keeps an index and not a pointer, because the list of copies may move its
    // elements as it grows.
    info.memoryCopy = copy;
    info.size = DataFileTables().memory[static_cast<size_t>(copy)].size;
    info.open = true;
    return info.handle;
}

bool DataFileMemoryLoad(const std::string& name) {
    std::string resolved;
    DataFilePatchResolve(name, resolved);
    if (DataFileMemoryFind(resolved) >= 0) {
        return true;
    }
    const int32_t handle = DataFileOpen(resolved);
    if (handle < 1) {
        return false;
    }
    memoryFile copy;
    copy.name = resolved;
    copy.size = DataFileSize(handle);
    const bool read = readWhole(handle, copy.size, copy.bytes);
    DataFileClose(handle);
    if (read) {
        // Appending leaves the indexes held by open handles valid.
        DataFileTables().memory.push_back(std::move(copy));
    }
    return read;
}

void DataFileMemoryUnload(const std::string& name) {
    std::string resolved;
    DataFilePatchResolve(name, resolved);
    const int32_t copy = DataFileMemoryFind(resolved);
    if (copy < 0) {
        return;
    }
    dataFileTables& tables = DataFileTables();
    // Runs backwards because DataFileClose erases the record at i, which shifts only records
    // already visited. Handles on later copies are renumbered to match the erase below: with copy
    // 1 dropped, index 2 becomes 1 and 3 becomes 2.
    for (size_t i = tables.files.size(); i-- > 0;) {
        dataFileInfo& info = tables.files[i];
        if (info.memoryCopy == copy) {
            DataFileClose(info.handle);
        } else if (info.memoryCopy > copy) {
            --info.memoryCopy;
        }
    }
    tables.memory.erase(tables.memory.begin() + copy);
}
