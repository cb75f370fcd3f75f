// zukDataFileRaw: buffered files opened by path, outside the data-file
// lookup (image writers, the archive index reader). Depends on the
// zukDataFile tables and platformFiles.
#include "framework/zukDataFile.h"

#include "framework/zukDataFileTables.h"
#include "platform/platformFiles.h"

#include <algorithm>

namespace {

// A failed open still uses up its handle number, which is never reused.
int32_t rawOpen(const std::string& path, const char* mode, bool mustExist) {
    // The record is added before the file is opened, so a failure has to take it out again. The
    // reference stays valid because no other record is added meanwhile.
    rawFileInfo& info = DataFileTables().raws[static_cast<size_t>(DataFileRawNew())];
    info.file = mustExist && !PlatformFilesExists(path) ? nullptr : PlatformFilesOpen(path, mode);
    if (info.file == nullptr) {
        // DataFileRawClose looks the handle up without asking whether it is open, so it can remove
        // this unfinished record, and it skips fclose for the null file.
        DataFileRawClose(info.handle);
        return 0;
    }
    info.open = true;
    return info.handle;
}

rawFileInfo* openRaw(int32_t handle) { return DataFileOpenIn(DataFileTables().raws, handle); }

// One read towards a full buffer; false on an I/O error.
bool rawTopUp(rawFileInfo& info) {
    size_t room = 0;
    uint8_t* space = DataFileBufferRoom(info.buffer, room);
    const size_t got = std::fread(space, 1, room, info.file);
    if (got == 0 && std::ferror(info.file) != 0) {
        std::clearerr(info.file);
        return false;
    }
    // A short read marks the end of the file. Top-ups happen only below 2048 buffered bytes, so
    // room is at least 2049 and never 0. A file that ends exactly where the buffer fills is
    // noticed at the next top-up, which brings nothing.
    info.atEnd = got < room;
    info.buffer.count += static_cast<int32_t>(got);
    return true;
}

} // namespace

int32_t DataFileRawNew() {
    return DataFileAppend(DataFileTables().raws, DataFileTables().nextRawHandle);
}

int32_t DataFileRawFind(int32_t handle) { return DataFileIndexOf(DataFileTables().raws, handle); }

int32_t DataFileRawCreate(const std::string& path) { return rawOpen(path, "wb", false); }

int32_t DataFileRawOpen(const std::string& path) { return rawOpen(path, "rb", true); }

int32_t DataFileRawRead(int32_t handle, void* buffer, int32_t count) {
    rawFileInfo* info = openRaw(handle);
    // A count of 0 is valid even with a null buffer and returns 1; readEntry needs this for
    // entries without extra bytes.
    if (info == nullptr || count < 0 || (count > 0 && buffer == nullptr)) {
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int32_t delivered = 0;
    // From an empty buffer, a request for 5000 bytes takes 4096 in the first pass and, if the file
    // has them, 904 in the second.
    while (delivered < count) {
        if (info->buffer.count < dataFileTopUpBelow && !info->atEnd && !rawTopUp(*info)) {
            return 0;
        }
        const int32_t wanted = count - delivered;
        const int32_t n = std::min(info->buffer.count, wanted);
        DataFileBufferTake(info->buffer, out + delivered, n);
        delivered += n;
        // Tested after the copy, since the buffer may still hold bytes once the file has ended.
        // Those bytes reach the caller although the result is 0.
        if (n < wanted && info->atEnd) {
            return 0;
        }
    }
    return 1;
}

bool DataFileRawWrite(int32_t handle, const void* data, int32_t count) {
    rawFileInfo* info = openRaw(handle);
    if (info == nullptr || count < 0 || (count > 0 && data == nullptr)) {
        return false;
    }
    const size_t size = static_cast<size_t>(count);
    // Writing bypasses the read-ahead buffer. The flush in each call lets a failure to pass the
    // data on show in this result instead of at close.
    return std::fwrite(data, 1, size, info->file) == size && std::fflush(info->file) == 0;
}

void DataFileRawClose(int32_t handle) {
    const int32_t index = handle < 1 ? -1 : DataFileRawFind(handle);
    if (index < 0) {
        return;
    }
    std::vector<rawFileInfo>& raws = DataFileTables().raws;
    if (raws[static_cast<size_t>(index)].file != nullptr) {
        std::fclose(raws[static_cast<size_t>(index)].file);
    }
    raws.erase(raws.begin() + index);
}

void DataFileRawCloseAll() {
    std::vector<rawFileInfo>& raws = DataFileTables().raws;
    // Closing erases the front record, so the list is read afresh each time and no iterator is
    // kept.
    while (!raws.empty()) {
        DataFileRawClose(raws.front().handle);
    }
}
