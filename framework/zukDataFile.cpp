// zukDataFile: handles, the lookup order, buffered reading, seeking and
// the unit's life. Depends on zukUtilities, zukLog, platformFiles,
// platformLibrary; archives, memory copies and raw files have their files.
#include "framework/zukDataFile.h"

#include "framework/zukDataFileTables.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"
#include "platform/platformLibrary.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

int32_t initCount = 0;

bool isArchiveEntry(const dataFileInfo& info) { return info.archive >= 0; }

std::FILE* sourceFile(const dataFileInfo& info) {
    return isArchiveEntry(info) ? DataFileTables().archives[static_cast<size_t>(info.archive)].file
                                : info.file;
}

// One read of up to room bytes into space, kept within an archive entry.
// The bytes read, or -1 on an I/O error.
int64_t fill(dataFileInfo& info, uint8_t* space, size_t room) {
    std::FILE* file = sourceFile(info);
    if (isArchiveEntry(info)) {
        const int64_t entryEnd = static_cast<int64_t>(info.entryStart) + info.size;
        if (info.archiveReadPosition >= entryEnd) {
            return 0;
        }
        room = std::min<size_t>(room, static_cast<size_t>(entryEnd - info.archiveReadPosition));
        if (std::fseek(file, static_cast<long>(info.archiveReadPosition), SEEK_SET) != 0) {
            return -1;
        }
    }
    const size_t got = std::fread(space, 1, room, file);
    if (got == 0 && std::ferror(file) != 0) {
        std::clearerr(file);
        return -1;
    }
    if (got == 0) {
        info.exhausted = true;
    }
    if (isArchiveEntry(info)) {
        info.archiveReadPosition += static_cast<int64_t>(got);
    }
    return static_cast<int64_t>(got);
}

// One read that fills the buffer towards 4096 bytes. False on an I/O error.
// A handle at its end asks the file again only after a seek outside the
// buffer: a sound looping over a few bytes would otherwise ask at every wrap.
bool topUp(dataFileInfo& info) {
    if (info.exhausted) {
        return true;
    }
    size_t room = 0;
    uint8_t* space = DataFileBufferRoom(info.buffer, room);
    const int64_t got = fill(info, space, room);
    if (got < 0) {
        return false;
    }
    info.buffer.count += static_cast<int32_t>(got);
    return true;
}

bool atEnd(const dataFileInfo& info) {
    if (info.memoryCopy >= 0) {
        return info.position >= info.size;
    }
    if (info.buffer.count > 0) {
        return false;
    }
    if (info.exhausted || isArchiveEntry(info)) {
        return info.exhausted || info.position >= info.size;
    }
    // A disk file is at its end when its file position has reached its size.
    const long at = std::ftell(info.file);
    return at < 0 || at >= PlatformFilesSizeOf(info.file);
}

int32_t readMemory(dataFileInfo& info, uint8_t* out, int32_t count) {
    const memoryFile& copy = DataFileTables().memory[static_cast<size_t>(info.memoryCopy)];
    const int32_t left = info.position < copy.size ? copy.size - info.position : 0;
    const int32_t n = std::min(count, left);
    if (n > 0) {
        std::memcpy(out, copy.bytes.data() + info.position, static_cast<size_t>(n));
        info.position += n;
    }
    return n;
}

int32_t readBuffered(dataFileInfo& info, uint8_t* out, int32_t count) {
    int32_t delivered = 0;
    while (delivered < count) {
        int32_t n = 0;
        if (info.buffer.count == 0 && count - delivered >= dataFileBufferSize) {
            // Nothing buffered and at least a buffer's worth wanted: straight
            // into the caller's memory, saving a copy.
            const int64_t got = fill(info, out + delivered, static_cast<size_t>(count - delivered));
            // The buffer no longer holds the bytes before the position.
            DataFileBufferEmpty(info.buffer);
            if (got < 0) {
                break;
            }
            n = static_cast<int32_t>(got);
        } else {
            if (info.buffer.count < dataFileTopUpBelow && !topUp(info)) {
                break;
            }
            n = std::min(info.buffer.count, count - delivered);
            DataFileBufferTake(info.buffer, out + delivered, n);
        }
        info.position += n;
        delivered += n;
        // A top-up that brought nothing ends the read: the entry runs past
        // the archive's end or the file was cut short.
        if (n == 0 || (delivered < count && atEnd(info))) {
            break;
        }
    }
    return delivered;
}

int32_t readFrom(dataFileInfo& info, uint8_t* out, int32_t count) {
    // The position is 32-bit; a disk file that grows while it is read
    // must not carry it past the largest value.
    count = std::min(count, std::numeric_limits<int32_t>::max() - info.position);
    return info.memoryCopy >= 0 ? readMemory(info, out, count) : readBuffered(info, out, count);
}

// One byte for the line reader. While the buffer holds enough that no
// top-up is due, the byte is taken straight from it.
bool nextByte(dataFileInfo& info, uint8_t& c) {
    readAhead& buffer = info.buffer;
    if (info.memoryCopy < 0 && buffer.count >= dataFileTopUpBelow &&
        info.position < std::numeric_limits<int32_t>::max()) {
        c = buffer.bytes[static_cast<size_t>(buffer.start++)];
        --buffer.count;
        ++info.position;
        return true;
    }
    return readFrom(info, &c, 1) == 1;
}

// A seek to a byte that the read-ahead still holds, read or not (a sound
// rewinding to its loop start, say), moves within the buffer: the file is
// not asked again.
bool seekWithinBuffer(dataFileInfo& info, int32_t position) {
    const int64_t first = static_cast<int64_t>(info.position) - info.buffer.start;
    const int64_t last = static_cast<int64_t>(info.position) + info.buffer.count;
    if (info.memoryCopy >= 0 || position < first || position > last) {
        return false;
    }
    const int32_t move = position - info.position;
    info.buffer.start += move;
    info.buffer.count -= move;
    info.position = position;
    return true;
}

} // namespace

dataFileTables& DataFileTables() {
    static dataFileTables tables;
    return tables;
}

void DataFileUnitInitialization() {
    if (initCount++ == 0) {
        DataFileUnitInit();
    }
}

void DataFileUnitFinalization() {
    if (initCount > 0 && --initCount == 0) {
        DataFileCloseAll();
        DataFileRawCloseAll();
        DataFileTables() = dataFileTables();
    }
}

void DataFileUnitInit() {
    LogVersion("zukDataFile - Version 1.0");
    dataFileTables& tables = DataFileTables();
    tables = dataFileTables();
    UtilGetAppFolder(tables.dataFolder);
    DataFileArchiveScan();
    DataFilePatchScan();
}

int32_t DataFileNew() {
    return DataFileAppend(DataFileTables().files, DataFileTables().nextHandle);
}

int32_t DataFileFind(int32_t handle) { return DataFileIndexOf(DataFileTables().files, handle); }

void DataFileBufferTake(readAhead& buffer, uint8_t* out, int32_t n) {
    std::memcpy(out, buffer.bytes.data() + buffer.start, static_cast<size_t>(n));
    buffer.start += n;
    buffer.count -= n;
}

uint8_t* DataFileBufferRoom(readAhead& buffer, size_t& room) {
    std::memmove(buffer.bytes.data(), buffer.bytes.data() + buffer.start,
                 static_cast<size_t>(buffer.count));
    buffer.start = 0;
    room = static_cast<size_t>(dataFileBufferSize - buffer.count);
    return buffer.bytes.data() + buffer.count;
}

void DataFileBufferEmpty(readAhead& buffer) {
    buffer.start = 0;
    buffer.count = 0;
}

dataFileInfo* DataFileOpenRecord(int32_t handle) {
    return DataFileOpenIn(DataFileTables().files, handle);
}

std::string DataFileFullPath(const std::string& name) {
    return DataFileIsAbsolutePath(name) ? name : DataFileTables().dataFolder + name;
}

int32_t DataFileOpen(const std::string& name) {
    std::string resolved;
    DataFilePatchResolve(name, resolved);
    int32_t handle = DataFileMemoryOpen(resolved);
    if (handle < 1) {
        handle = DataFileArchiveOpenEntry(resolved);
    }
    if (handle < 1) {
        handle = DataFileOpenDisk(resolved);
    }
    return handle;
}

int32_t DataFileOpenDisk(const std::string& name) {
    const std::string path = DataFileFullPath(name);
    if (!PlatformFilesExists(path)) {
        return 0;
    }
    std::FILE* file = PlatformFilesOpen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    // Positions are 32-bit: a file beyond 2 GiB cannot be content.
    const int64_t size = PlatformFilesSizeOf(file);
    if (size < 0 || size > std::numeric_limits<int32_t>::max()) {
        std::fclose(file);
        return 0;
    }
    dataFileInfo& info = DataFileTables().files[static_cast<size_t>(DataFileNew())];
    info.file = file;
    info.size = static_cast<int32_t>(size);
    info.open = true;
    if (DataFileTables().logSource) {
        LogWrite("File \"" + name + "\" read from disk.");
    }
    return info.handle;
}

void DataFileClose(int32_t handle) {
    const int32_t index = handle < 1 ? -1 : DataFileFind(handle);
    if (index < 0) {
        return;
    }
    dataFileTables& tables = DataFileTables();
    dataFileInfo& info = tables.files[static_cast<size_t>(index)];
    if (info.open && info.memoryCopy < 0) {
        if (isArchiveEntry(info)) {
            archiveInfo& archive = tables.archives[static_cast<size_t>(info.archive)];
            if (archive.users > 0 && --archive.users == 0 && archive.file != nullptr) {
                std::fclose(archive.file);
                archive.file = nullptr;
            }
        } else if (info.file != nullptr) {
            std::fclose(info.file);
        }
    }
    tables.files.erase(tables.files.begin() + index);
}

void DataFileCloseAll() {
    dataFileTables& tables = DataFileTables();
    while (!tables.files.empty()) {
        DataFileClose(tables.files.front().handle);
    }
    // No handle is left, so the copies can go without renumbering.
    tables.memory.clear();
}

int32_t DataFileRead(int32_t handle, void* buffer, int32_t count) {
    dataFileInfo* info = DataFileOpenRecord(handle);
    if (info == nullptr || count <= 0 || buffer == nullptr) {
        return 0;
    }
    return readFrom(*info, static_cast<uint8_t*>(buffer), count);
}

bool DataFileReadExact(int32_t handle, void* buffer, int32_t count) {
    return DataFileRead(handle, buffer, count) == count;
}

void DataFileReadLine(int32_t handle, std::string& line) {
    line.clear();
    dataFileInfo* info = DataFileOpenRecord(handle);
    uint8_t c = 0;
    while (info != nullptr && nextByte(*info, c) && c != '\r') {
        if (c != '\n') {
            line += static_cast<char>(c);
        }
    }
}

bool DataFileEof(int32_t handle) {
    const dataFileInfo* info = DataFileOpenRecord(handle);
    return info == nullptr || atEnd(*info);
}

bool DataFileSeek(int32_t handle, int32_t position) {
    dataFileInfo* info = DataFileOpenRecord(handle);
    if (info == nullptr || position < 0) {
        return false;
    }
    if (seekWithinBuffer(*info, position)) {
        return true;
    }
    if (info->memoryCopy < 0 && !isArchiveEntry(*info) &&
        std::fseek(info->file, position, SEEK_SET) != 0) {
        return false;
    }
    if (isArchiveEntry(*info)) {
        info->archiveReadPosition = static_cast<int64_t>(info->entryStart) + position;
    }
    DataFileBufferEmpty(info->buffer);
    info->exhausted = false;
    info->position = position;
    return true;
}

int32_t DataFileTell(int32_t handle) {
    const dataFileInfo* info = DataFileOpenRecord(handle);
    return info == nullptr ? -1 : info->position;
}

int32_t DataFileSize(int32_t handle) {
    const dataFileInfo* info = DataFileOpenRecord(handle);
    if (info == nullptr) {
        return 0;
    }
    if (info->memoryCopy >= 0 || isArchiveEntry(*info)) {
        return info->size;
    }
    const int64_t size = PlatformFilesSizeOf(info->file);
    return static_cast<int32_t>(std::clamp<int64_t>(size, 0, std::numeric_limits<int32_t>::max()));
}

bool DataFileExists(const std::string& name) {
    std::string resolved;
    DataFilePatchResolve(name, resolved);
    return DataFileArchiveFindEntry(resolved) >= 0 ||
           PlatformFilesExists(DataFileFullPath(resolved));
}

bool DataFileLibraryExists(const std::string& fileName) { return PlatformLibraryExists(fileName); }

void DataFileSetLogSource(bool flag) { DataFileTables().logSource = flag; }

bool DataFileIsAbsolutePath(const std::string& path) {
    if (path.find(':') != std::string::npos || (!path.empty() && path[0] == '/')) {
        return true;
    }
    return path.size() >= 2 &&
           ((path[0] == '\\' && path[1] == '\\') || (path[0] == '/' && path[1] == '/'));
}
