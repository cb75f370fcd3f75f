// Small-field reading through data-file handles (disk file and archive
// entry) against stdio's fread and iostream's getline on the same bytes.
#include "framework/zukDataFile.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"
#include "tools/writers/qzaBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Every benchmark opens the text, reads it through and closes it inside the timed loop, so the
// cost of opening counts too. A single static Fixture writes the files and starts the units when
// first asked for, and stays up until the program exits. The handle readers name the files
// directly, while the stdio and iostream readers take the loose file's full path from the same
// Fixture.
constexpr size_t textSize = 1 << 20;

// The loop stops after the first line that reaches textSize, so the text ends on a whole line and
// runs over by less than one line, under 30 bytes. The reported rates count textSize and ignore
// that excess.
std::string text() {
    std::string bytes;
    for (size_t i = 0; bytes.size() < textSize; ++i) {
        bytes += "line " + std::to_string(i) + " of the level file\r\n";
    }
    return bytes;
}

// One folder with the text loose and inside an archive, for every run.
class Fixture {
  public:
    Fixture() {
        folders.writeFile("text.txt", text());
        // packed.txt exists only inside the archive, so reading it cannot fall back on a loose
        // file.
        folders.writeFile("pack.qza", QzaBuilder().add("packed.txt", text()).build());
        UtilUnitInitialization();
        DataFileUnitInitialization();
    }
    // The units stop in the reverse of their starting order. The folders, being a member, go only
    // after this body has run.
    ~Fixture() {
        DataFileUnitFinalization();
        UtilUnitFinalization();
    }
    std::string path() const { return folders.programFolder() + "text.txt"; }

  private:
    TestFolders folders;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void readLines(benchmark::State& state, const char* name) {
    // Called for its effect alone: the first call builds the files and starts the units, which
    // must happen before the timed loop.
    fixture();
    for (auto _ : state) {
        const int32_t handle = DataFileOpen(name);
        // Kept outside the inner loop so that one string serves all lines of a pass.
        std::string line;
        size_t count = 0;
        while (!DataFileEof(handle)) {
            DataFileReadLine(handle, line);
            ++count;
        }
        DataFileClose(handle);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textSize));
}

void DataFileLinesDisk(benchmark::State& state) { readLines(state, "text.txt"); }
void DataFileLinesArchive(benchmark::State& state) { readLines(state, "packed.txt"); }

void StreamGetline(benchmark::State& state) {
    const std::string path = fixture().path();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t count = 0;
        // Splitting at '\r' and then skipping one byte, the '\n', gives lines without their
        // ending. The text ends in "\r\n", so the next getline finds nothing and fails, and no
        // empty last line is counted.
        while (std::getline(in, line, '\r')) {
            in.ignore(1);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textSize));
}

void DataFileFields(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        const int32_t handle = DataFileOpen("packed.txt");
        uint32_t field = 0;
        uint32_t sum = 0;
        while (DataFileReadExact(handle, &field, 4)) {
            sum += field;
        }
        DataFileClose(handle);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textSize));
}

void StdioFields(benchmark::State& state) {
    const std::string path = fixture().path();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        uint32_t field = 0;
        uint32_t sum = 0;
        // A tail of fewer than 4 bytes makes fread return 0 items, which ends the loop without
        // adding it. The unsigned sum may wrap; it only keeps the reads in use.
        while (std::fread(&field, 4, 1, file) == 1) {
            sum += field;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textSize));
}

} // namespace

BENCHMARK(DataFileLinesDisk);
BENCHMARK(DataFileLinesArchive);
BENCHMARK(StreamGetline);
BENCHMARK(DataFileFields);
BENCHMARK(StdioFields);
