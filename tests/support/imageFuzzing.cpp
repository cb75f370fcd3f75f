// imageFuzzing: runs one image reader over fuzzer bytes.
#include "tests/support/imageFuzzing.h"

#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

void ImageFuzzRead(const uint8_t* data, size_t size, const std::string& extension)
{
    static const TestFolders folders;
    static const bool ready = [] {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        ImageUnitInitialization();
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
