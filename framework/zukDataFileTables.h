// zukDataFileTables: the tables zukDataFile's files share (open files, raw
// files, memory copies, archives, entries, patches) and the internal
// routines that work on them. Only zukDataFile*.cpp and the unit's tests
// include it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int32_t dataFileBufferSize = 4096;
// A buffer holding fewer bytes than this is topped up before a copy.
constexpr int32_t dataFileTopUpBelow = 2048;

// A read-ahead buffer: count valid bytes from start. Taking bytes moves
// start; the valid bytes move to the front only before a top-up, so that
// reading one byte at a time copies nothing else.
struct readAhead {
    std::array<uint8_t, dataFileBufferSize> bytes{};
    int32_t start = 0;
    int32_t count = 0;
};

struct dataFileInfo {
    int32_t handle = 0;
    // Index in the archive list for an archive entry, -1 otherwise.
    int32_t archive = -1;
    bool open = false;
    int32_t position = 0;
    // Absolute offset in the archive of the next byte to fetch. 64-bit: a
    // seek past the end of an entry near 2 GiB must not wrap.
    int64_t archiveReadPosition = 0;
    int32_t size = 0;
    int32_t entryStart = 0;
    int32_t memoryCopy = -1;
    std::FILE* file = nullptr;
    // A top-up found no byte although the entry or file claimed more: the
    // handle is at its end until the next seek.
    bool exhausted = false;
    readAhead buffer;
};

struct rawFileInfo {
    int32_t handle = 0;
    bool open = false;
    std::FILE* file = nullptr;
    bool atEnd = false;
    readAhead buffer;
};

struct memoryFile {
    std::string name;
    std::vector<uint8_t> bytes;
    int32_t size = 0;
};

struct archiveInfo {
    // Upper-cased name, the sort key; fileName is the name on disk.
    std::string name;
    std::string fileName;
    int32_t users = 0;
    std::FILE* file = nullptr;
};

struct archiveFileInfo {
    // Upper-cased, with "\" as the only separator.
    std::string name;
    int32_t archive = 0;
    int32_t size = 0;
    int32_t offset = 0;
};

struct dataFileTables {
    std::string dataFolder;
    bool logSource = false;
    std::vector<dataFileInfo> files;
    int32_t nextHandle = 1;
    std::vector<rawFileInfo> raws;
    int32_t nextRawHandle = 1;
    std::vector<memoryFile> memory;
    std::vector<archiveInfo> archives;
    std::vector<archiveFileInfo> entries;
    std::vector<std::string> patches;
};

dataFileTables& DataFileTables();

// Index of the record with that handle in a table, or -1.
template <typename Record>
int32_t DataFileIndexOf(const std::vector<Record>& records, int32_t handle) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].handle == handle) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The open record of a handle, or nullptr when it names none.
template <typename Record>
Record* DataFileOpenIn(std::vector<Record>& records, int32_t handle) {
    const int32_t index = handle < 1 ? -1 : DataFileIndexOf(records, handle);
    if (index < 0 || !records[static_cast<size_t>(index)].open) {
        return nullptr;
    }
    return &records[static_cast<size_t>(index)];
}

// Appends a closed record numbered nextHandle (which then counts on) and
// returns its index.
template <typename Record>
int32_t DataFileAppend(std::vector<Record>& records, int32_t& nextHandle) {
    Record record;
    record.handle = nextHandle++;
    records.push_back(record);
    return static_cast<int32_t>(records.size() - 1);
}

// Moves n buffered bytes to out.
void DataFileBufferTake(readAhead& buffer, uint8_t* out, int32_t n);
// Moves the valid bytes to the front and gives the free room behind them.
uint8_t* DataFileBufferRoom(readAhead& buffer, size_t& room);
void DataFileBufferEmpty(readAhead& buffer);

// Appends a closed record with the next handle; returns its index.
int32_t DataFileNew();
int32_t DataFileRawNew();
// Index of the record with that handle, or -1.
int32_t DataFileFind(int32_t handle);
int32_t DataFileRawFind(int32_t handle);
// The open record of a handle, or nullptr for an invalid handle.
dataFileInfo* DataFileOpenRecord(int32_t handle);
int32_t DataFileOpenDisk(const std::string& name);
int32_t DataFileMemoryOpen(const std::string& name);
int32_t DataFileMemoryFind(const std::string& name);
// An entry name as stored: upper-cased, "/" turned into "\".
std::string DataFileEntryName(const std::string& name);
// dataFolder + name, unless name is absolute.
std::string DataFileFullPath(const std::string& name);

// ---- Unit, archives and patch folders ----
void DataFileUnitInit();
// Closes every handle, then unloads every memory copy.
void DataFileCloseAll();
bool DataFileIsAbsolutePath(const std::string& path);
// Lists the data folder's *.qza archives, then reads their indexes.
void DataFileArchiveScan();
void DataFileArchiveReadIndexes();
// Lists the PATCHnnnnnn folders, on disk and inside archives, highest first.
void DataFilePatchScan();
// A handle reading that entry, or 0.
int32_t DataFileArchiveOpenEntry(const std::string& name);
// The name inside the highest patch folder that holds it, or name itself.
void DataFilePatchResolve(const std::string& name, std::string& resolved);
