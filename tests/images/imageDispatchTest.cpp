// The dispatch by extension: what it reads and writes, and what it reports
// as supported.
#include "framework/zukImageFormats.h"
#include "tests/images/imageTestFixture.h"
#include "tools/writers/bitmapBuilder.h"

#include <filesystem>

namespace {

using imageDispatch = imageTest;

TEST(imageExtensions, SupportedListIsExactAndIgnoresLetterCase) {
    for (const char* name :
         {"a.ani", "a.AVI", "a.bmp", "b.Cur", "x.y.gif", "a.ico", "a.Jpg", "a.pcx", "a.tga"}) {
        EXPECT_TRUE(ImageExtensionSupported(name)) << name;
    }
    for (const char* name : {"a.jpeg", "a.lbm", "a.bbm", "a.iff", "bmp", "a.bmp.txt", "a.", ""}) {
        EXPECT_FALSE(ImageExtensionSupported(name)) << name;
    }
}

// A small true-colour bitmap stored under other names: only the names the
// dispatch maps to the bitmap reader read it.
TEST_F(imageDispatch, OpenDispatchesByUpperCasedLastExtension) {
    bmpFile bmp;
    bmp.image = {.width = 1, .height = 1, .values = {0x112233}};
    const std::vector<uint8_t> bytes = BmpFileBuild(bmp);
    for (const char* name : {"pic.bmp", "pic.BmP", "pic.old.bmp"}) {
        EXPECT_EQ(open(name, bytes)->width, 1) << name;
    }
    imageData* none = nullptr;
    ImageOpenByExtension("pic.bmp", none, 0, 0);
    EXPECT_EQ(none, nullptr);
    for (const char* name : {"pic.avi", "pic.lbm", "pic.bmp.x", "picbmp", "pic.jpeg"}) {
        imageData* frame = open(name, bytes);
        EXPECT_EQ(frame->width, 0) << name;
        EXPECT_EQ(frame->placeholder, 0) << name;
    }
}

TEST_F(imageDispatch, OpenCreatesTheHeadAndReadsNothingOfAMissingFile) {
    ImageOpen(path("missing.bmp"), head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->width, 0);
    EXPECT_EQ(head->placeholder, 0);
    EXPECT_EQ(head->next, nullptr);
}

TEST_F(imageDispatch, SaveWithoutWriterCreatesNoFile) {
    ImageFrameAdd(head);
    ImagePlaceholderSet(*head);
    for (const char* name : {"out.avi", "out.jpg", "out.pcx", "out.ani", "out"}) {
        ImageSave(path(name), head);
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
}

// What a writer saves, the reader of the same extension gives back.
TEST_F(imageDispatch, SavedListsReadBackByExtension) {
    const std::vector<uint32_t> pixels = {0xFF102030, 0x00405060, 0xFF708090,
                                          0x00A0B0C0, 0xFFFFFFFF, 0x00000000};
    // Only icon files hold more than the head frame.
    const struct {
        const char* name;
        bool allFrames;
    } cases[] = {{"out.bmp", false}, {"out.ICO", true}, {"out.cur", true}, {"out.tga", false}};
    for (const auto& [name, allFrames] : cases) {
        ImageListFree(head);
        for (int i = 0; i < 2; ++i) {
            imageData* frame = ImageFrameAdd(head);
            frame->width = 3;
            frame->height = 2;
            frame->pixels = pixels;
        }
        ImageSave(path(name), head);
        imageData* saved = head;
        head = nullptr;
        ImageOpen(path(name), head);
        EXPECT_EQ(head->width, 3) << name;
        EXPECT_EQ(head->pixels, pixels) << name;
        EXPECT_EQ(head->next != nullptr, allFrames) << name;
        ImageListFree(saved);
    }
}

} // namespace
