// audioFuzzing: the units are started once per process; each input is one
// file held in memory by the data-file unit, played twice, with no log.
// Depends on the framework units, zukDataFileTables, fakeOpenAL, testFolders.
#include "tests/support/audioFuzzing.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukDataFileTables.h"
#include "framework/zukIni.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/testFolders.h"

namespace {

// One fill is at most 40960 bytes, plus one decode call of up to 4096.
constexpr int32_t largestFill = 40960 + 4096;

const TestFolders& StartOnce() {
    static const TestFolders folders;
    static const bool started = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        IniUnitInitialization();
        // Only the fill sizes are checked; copying every buffer's bytes and
        // naming every call would cost more than the decoding.
        FakeOpenAL().record = false;
        AudioOpenALSetTable(&FakeOpenALTable());
        AudioUnitInitialization();
        // An error line per input would be a file opened, written and closed.
        LogSetFileName("");
        return true;
    }();
    (void)started;
    return folders;
}

void CheckFills() {
    for (int32_t bytes : FakeOpenAL().filled) {
        if (bytes <= 0 || bytes % 2 != 0 || bytes > largestFill) {
            __builtin_trap();
        }
    }
    FakeOpenAL().filled.clear();
}

// The input as the data-file unit's memory copy of file, so every read is
// served from memory.
void HoldInMemory(const std::string& file, const uint8_t* data, size_t size) {
    std::string resolved;
    DataFilePatchResolve(file, resolved);
    std::vector<memoryFile>& memory = DataFileTables().memory;
    const int32_t found = DataFileMemoryFind(resolved);
    if (found < 0) {
        memory.push_back({resolved, {}, 0});
    }
    memoryFile& copy = found < 0 ? memory.back() : memory[static_cast<size_t>(found)];
    copy.bytes.assign(data, data + size);
    copy.size = static_cast<int32_t>(size);
}

} // namespace

void AudioFuzzPlay(const uint8_t* data, size_t size, const std::string& extension) {
    const std::string file = "input" + extension;
    StartOnce();
    HoldInMemory(file, data, size);
    for (bool loop : {false, true}) {
        int32_t id = AudioOpen(file, soundCategoryEffect, loop, 5);
        AudioPlay(id);
        for (int frame = 0; frame < 2; frame++) {
            FakeOpenALProcessAll();
            AudioUpdate();
        }
        AudioPlay(id);
        AudioClose(id);
        CheckFills();
    }
}
