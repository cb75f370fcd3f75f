// imageTestFixture: opens built image files through the image unit.
#include "tests/images/imageTestFixture.h"
#include "framework/zukImageFormats.h"

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

// Starts the utility, data file, log and image units before each test and stops them in reverse
// order afterwards, once the frames are freed. In between, open stores the bytes in the program
// folder and reads them back into the shared head.
void imageTest::SetUp() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    ImageUnitInitialization();
}

void imageTest::TearDown() {
    ImageListFree(head);
    ImageUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

imageData* imageTest::open(const std::string& name, const std::vector<uint8_t>& bytes,
                           int32_t first, int32_t last) {
    folders.writeFile(name, std::string(bytes.begin(), bytes.end()));
    ImageListFree(head);
    // The reader fills an existing head and leaves a null one null, so an empty frame has to be
    // added first.
    ImageFrameAdd(head);
    ImageOpenByExtension(name, head, first, last);
    return head;
}

std::string imageTest::path(const std::string& name) const {
    return folders.programFolder() + name;
}

std::vector<imageData*> imageTest::frames(imageData* head) {
    std::vector<imageData*> list;
    for (imageData* frame = head; frame != nullptr; frame = frame->next) {
        list.push_back(frame);
    }
    return list;
}

uint32_t imageTest::at(const imageData& frame, int32_t row, int32_t column) {
    // The checked access throws when the pixel vector is shorter than the frame size implies.
    return frame.pixels.at(size_t(row) * size_t(frame.width) + size_t(column));
}
