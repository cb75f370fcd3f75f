// zukDataFileArchive: discovery and index reading of the .qza archives,
// entry handles on a shared archive file, and the numbered patch folders.
// Depends on the zukDataFile tables, zukUtilities and platformFiles.
//
// .qza layout (little-endian, offsets from the start of the file):
//   0  "QZARC"   5 bytes, exact
//   5  version   u16, high byte 0 or 1
//   7  count     i32, entries read while their index is below it
//   11 headers   H (u8) | offset (u32) | size (u32) | N (u16) |
//                (H - 10) mod 256 extra bytes | N name bytes
#include "framework/zukDataFile.h"

#include "framework/zukDataFileTables.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"

#include <cstring>
#include <limits>

namespace {

// Held in 64 bits so that the unsigned 32-bit offset and size compare by value and their sum
// cannot wrap.
constexpr int64_t largestOffset = std::numeric_limits<int32_t>::max();

// Leaves the raw handle at byte 11, where the first entry header starts. The handle only reads
// forward, so the three reads must follow the layout's order.
bool readHeader(int32_t raw, int32_t& count) {
    uint8_t magic[5];
    uint8_t version[2];
    uint8_t entries[4];
    if (DataFileRawRead(raw, magic, 5) != 1 || std::memcmp(magic, "QZARC", 5) != 0) {
        return false;
    }
    if (DataFileRawRead(raw, version, 2) != 1 || version[1] > 1) {
        return false;
    }
    if (DataFileRawRead(raw, entries, 4) != 1) {
        return false;
    }
    // A stored count above the int32_t range turns negative here, and the loop in readIndex then
    // reads no entries.
    count = static_cast<int32_t>(UtilLoad32(entries));
    return true;
}

// Reads one entry header; false at the first short read.
bool readEntry(int32_t raw, archiveFileInfo& entry, bool& usable) {
    uint8_t fields[11];
    if (DataFileRawRead(raw, fields, 11) != 1) {
        return false;
    }
    // The cast back to a byte gives the mod 256: H = 14 means 4 extra bytes, H = 10 none, and H =
    // 3 gives 249.
    const int32_t extra = static_cast<uint8_t>(fields[0] - 10);
    const uint32_t offset = UtilLoad32(fields + 1);
    const uint32_t size = UtilLoad32(fields + 5);
    const int32_t nameLength = static_cast<int32_t>(UtilLoad16(fields + 9));
    std::string skipped(static_cast<size_t>(extra), '\0');
    std::string name(static_cast<size_t>(nameLength), '\0');
    // The extra bytes are read only to get past them. A length of 0 passes, because
    // DataFileRawRead returns 1 for a count of 0.
    if (DataFileRawRead(raw, skipped.data(), extra) != 1 ||
        DataFileRawRead(raw, name.data(), nameLength) != 1) {
        return false;
    }
    // Offsets and sizes are signed 32-bit: an entry that does not lie
    // within the first 2 GiB cannot be read and is left out.
    usable = offset <= largestOffset && size <= largestOffset &&
             static_cast<int64_t>(offset) + size <= largestOffset;
    // Runs for an unusable entry as well. Returning true keeps the reader aligned on the next
    // header, while readIndex drops the entry by its usable flag.
    entry.name = DataFileEntryName(name);
    entry.offset = static_cast<int32_t>(offset);
    entry.size = static_cast<int32_t>(size);
    return true;
}

// An archive that cannot be opened or has a wrong header adds no entries but keeps its place in
// the archive list, so the indexes stored in other entries stay right. If the index breaks off
// early, the entries read up to there remain.
void readIndex(int32_t archiveIndex) {
    dataFileTables& tables = DataFileTables();
    const int32_t raw = DataFileRawOpen(
        tables.dataFolder + tables.archives[static_cast<size_t>(archiveIndex)].fileName);
    if (raw < 1) {
        return;
    }
    int32_t count = 0;
    if (readHeader(raw, count)) {
        archiveFileInfo entry;
        bool usable = false;
        for (int32_t i = 0; i < count && readEntry(raw, entry, usable); ++i) {
            if (usable) {
                entry.archive = archiveIndex;
                tables.entries.push_back(entry);
            }
        }
    }
    DataFileRawClose(raw);
}

bool isPatchNumber(const std::string& digits) {
    return digits.size() == 6 && UtilIsPositiveInteger(digits);
}

// A patch folder can turn up on disk and again in front of many archive entries, so it is listed
// once. Both callers pass upper-cased names, which lets the two sources match.
void addPatch(const std::string& patch) {
    std::vector<std::string>& patches = DataFileTables().patches;
    if (!UtilStringInList(patch, patches, static_cast<int32_t>(patches.size()))) {
        patches.push_back(patch);
    }
}

} // namespace

std::string DataFileEntryName(const std::string& name) {
    std::string stored = UtilUpperCase(name);
    for (char& c : stored) {
        if (c == '/') {
            c = '\\';
        }
    }
    return stored;
}

void DataFileArchiveScan() {
    dataFileTables& tables = DataFileTables();
    tables.archives.clear();
    std::vector<std::string> names = PlatformFilesList(tables.dataFolder, "*.qza");
    // Sorted by upper-cased name; the file name travels with its key.
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        // "Data.qza" becomes "DATA.QZA", a NUL, then "Data.qza". A file name cannot contain a NUL,
        // so the first one marks the split.
        keys.push_back(UtilUpperCase(name) + '\0' + name);
    }
    UtilSortStringsAscending(keys, static_cast<int32_t>(keys.size()));
    for (const std::string& key : keys) {
        const size_t split = key.find('\0');
        archiveInfo archive;
        archive.name = key.substr(0, split);
        archive.fileName = key.substr(split + 1);
        tables.archives.push_back(archive);
    }
    // Entries refer to archives by index, so they are read only once the sorted list is complete.
    DataFileArchiveReadIndexes();
}

void DataFileArchiveReadIndexes() {
    DataFileTables().entries.clear();
    for (size_t i = 0; i < DataFileTables().archives.size(); ++i) {
        readIndex(static_cast<int32_t>(i));
    }
}

// Must run after DataFileArchiveScan, since it also looks for patch folders among the entries read
// there.
void DataFilePatchScan() {
    dataFileTables& tables = DataFileTables();
    tables.patches.clear();
    for (const std::string& name : PlatformFilesList(tables.dataFolder, "Patch*")) {
        if (name.size() == 11 && isPatchNumber(name.substr(5, 6))) {
            addPatch(UtilUpperCase(name));
        }
    }
    for (const archiveFileInfo& entry : tables.entries) {
        // "PATCH000012\A.BMP" has its separator at index 11, after 5 letters and 6 digits, and
        // yields "PATCH000012". The length test comes first so that index 11 exists.
        if (entry.name.size() >= 12 && entry.name.compare(0, 5, "PATCH") == 0 &&
            entry.name[11] == '\\' && isPatchNumber(entry.name.substr(5, 6))) {
            addPatch(entry.name.substr(0, 11));
        }
    }
    // With six digits in every name, text order is number order: PATCH000010 comes before
    // PATCH000009. DataFilePatchResolve relies on this when it stops at its first match.
    UtilSortStringsDescending(tables.patches, static_cast<int32_t>(tables.patches.size()));
}

// Entries stand in archive order, so when two archives hold the same name, the one sorted first
// wins.
int32_t DataFileArchiveFindEntry(const std::string& name) {
    const std::string wanted = DataFileEntryName(name);
    const std::vector<archiveFileInfo>& entries = DataFileTables().entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == wanted) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t DataFileArchiveOpenEntry(const std::string& name) {
    const int32_t found = DataFileArchiveFindEntry(name);
    if (found < 0) {
        return 0;
    }
    dataFileTables& tables = DataFileTables();
    const archiveFileInfo entry = tables.entries[static_cast<size_t>(found)];
    dataFileInfo& info = tables.files[static_cast<size_t>(DataFileNew())];
    info.archive = entry.archive;
    info.archiveReadPosition = entry.offset;
    info.size = entry.size;
    info.entryStart = entry.offset;
    archiveInfo& archive = tables.archives[static_cast<size_t>(entry.archive)];
    // Handles on one archive share a single FILE, opened for the first user and closed by
    // DataFileClose with the last. Each handle therefore keeps its own archiveReadPosition and
    // seeks before it reads.
    if (archive.users == 0) {
        archive.file = PlatformFilesOpen(tables.dataFolder + archive.fileName, "rb");
        if (archive.file == nullptr) {
            // The record is not yet marked open, so this close only removes it and leaves the user
            // count alone.
            DataFileClose(info.handle);
            return 0;
        }
    }
    info.open = true;
    ++archive.users;
    return info.handle;
}

void DataFilePatchResolve(const std::string& name, std::string& resolved) {
    for (const std::string& patch : DataFileTables().patches) {
        const std::string candidate = patch + "\\" + name;
        // Disk and archives are both checked before moving to a lower patch, so a higher patch
        // wins wherever it is stored. This only settles the name; DataFileOpen then looks it up in
        // its own order.
        if (PlatformFilesExists(DataFileTables().dataFolder + candidate) ||
            DataFileArchiveFindEntry(candidate) >= 0) {
            resolved = candidate;
            return;
        }
    }
    resolved = name;
}
