// Every reader gives its file back on every path, read or rejected.
#include "tests/images/imageTestFixture.h"
#include "tests/support/iconBuilder.h"
#include "tests/support/pcxBuilder.h"
#include "tests/support/tgaBuilder.h"
#include "tools/writers/bitmapBuilder.h"

#include <filesystem>
#include <iterator>

namespace {

// Counts the entries of /proc/self/fd, which Linux keeps for the process's open descriptors. The
// directory being listed is itself open and counts too, but it does so in each call, so two
// results can still be compared.
size_t openFileCount() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return size_t(std::distance(begin(fds), end(fds)));
}

// Each file whole and cut after a few bytes at several places.
std::vector<std::vector<uint8_t>> cuts(const std::vector<uint8_t>& bytes) {
    std::vector<std::vector<uint8_t>> variants = {bytes, {}};
    // The minimum keeps the end iterator inside small files, where a length of 30 then just gives
    // the whole file again. For empty input size() - 1 wraps to a huge number, which the minimum
    // brings back to 0.
    for (size_t length : {size_t(1), size_t(10), size_t(30), bytes.size() / 2, bytes.size() - 1}) {
        variants.emplace_back(bytes.begin(),
                              bytes.begin() + std::ptrdiff_t(std::min(length, bytes.size())));
    }
    return variants;
}

using readerHandles = imageTest;

TEST_F(readerHandles, NoReaderKeepsItsFileOpen) {
    const dibImage icon{.width = 2, .height = 2, .values = {1, 2, 3, 4}};
    bmpFile bmp;
    bmp.image = {.width = 3,
                 .height = 3,
                 .bitCount = 8,
                 .palette = {0, 1, 2},
                 .values = {0, 1, 2, 0, 1, 2, 0, 1, 2}};
    pcxFile pcx;
    pcx.xMax = 3;
    pcx.yMax = 3;
    pcx.bytesPerLine = 4;
    pcx.data = PcxEncode(std::vector<uint8_t>(16, 7));
    pcx.palette.assign(768, 1);
    const std::vector<uint8_t> iconFile =
        IconFileBuild({DibIconImageBuild(icon), DibIconImageBuild(icon)});
    // The same icon bytes go under both the .ico and the .cur name. The TGA format appears twice,
    // since uncompressed and run-length data are stored differently; the packet 0x83 repeats one
    // three-byte pixel four times, which fills the 2 x 2 frame.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {
        {"a.bmp", BmpFileBuild(bmp)},
        {"a.ico", iconFile},
        {"a.cur", iconFile},
        {"a.ani", AniFileBuild({RiffChunk("ICON", IconFileBuild({DibIconImageBuild(icon)}))})},
        {"a.pcx", PcxFileBuild(pcx)},
        {"a.tga", TgaFileBuild({.width = 2, .height = 2, .data = TgaPixels({1, 2, 3, 4}, 24)})},
        {"a.tga",
         TgaFileBuild({.imageType = 10, .width = 2, .height = 2, .data = {0x83, 1, 2, 3}})},
    };
    // Taken after the sample files are built and before the first open, so only the loop below can
    // change it.
    const size_t before = openFileCount();
    for (const auto& file : files) {
        for (const auto& bytes : cuts(file.bytes)) {
            // Seven files in seven variants, opened twice each, make 98 opens. A reader that keeps
            // its file on just one path leaves the count above the first one.
            open(file.name, bytes, 2, 0);
            open(file.name, bytes);
        }
    }
    EXPECT_EQ(openFileCount(), before);
}

} // namespace
