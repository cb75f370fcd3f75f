// imageFuzzing: runs one image reader over fuzzer bytes.
#include "tests/support/imageFuzzing.h"

#include "framework/zukDataFile.h"
#include "framework/zukImageFormats.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

namespace {

constexpr int64_t fuzzImageArea = 1 << 14;

} // namespace

void ImageFuzzRead(const uint8_t* data, size_t size, const std::string& extension) {
    static const TestFolders folders;
    static const bool ready = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        ImageUnitInitialization();
        // Headers alone can declare 16384 x 4096 pixels; clearing 256 MiB for
        // each such input would be nearly all the fuzzer did. 64 KiB of
        // pixels stay with the sanitiser's small-block allocator, which needs
        // no fresh pages for each input.
        ImageAreaLimitSet(fuzzImageArea);
        return true;
    }();
    (void)ready;
    const std::string name = "input" + extension;
    folders.writeFile(name, std::string(reinterpret_cast<const char*>(data), size));
    // Only icon files pick their images by first and last; any other
    // reader would read the same bytes the same way twice.
    const int32_t lastFirst = extension == ".ico" ? 2 : 0;
    for (int32_t first = 0; first <= lastFirst; first += 2) {
        imageData* head = nullptr;
        ImageFrameAdd(head);
        ImageOpenByExtension(name, head, first, 0);
        ImageListFree(head);
    }
}
