// imageFuzzing: runs one image reader over fuzzer bytes.
#include "tests/support/imageFuzzing.h"

#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

namespace {

constexpr int64_t fuzzImageArea = 1 << 16;

} // namespace

void ImageFuzzRead(const uint8_t* data, size_t size, const std::string& extension)
{
    static const TestFolders folders;
    static const bool ready = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        ImageUnitInitialization();
        // Headers alone can declare 16384 x 4096 pixels; clearing 256 MiB for
        // each such input would be nearly all the fuzzer did.
        ImageAreaLimitSet(fuzzImageArea);
        return true;
    }();
    (void)ready;
    const std::string name = "input" + extension;
    folders.writeFile(name, std::string(reinterpret_cast<const char*>(data), size));
    for (int32_t first : {0, 2}) {
        imageData* head = nullptr;
        ImageFrameAdd(head);
        ImageOpenByExtension(name, head, first, 0);
        ImageListFree(head);
    }
}
