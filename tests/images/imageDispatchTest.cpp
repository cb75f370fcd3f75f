// The dispatch by extension: what it reads and writes, and what it reports
// as supported.
#include "tests/images/imageTestFixture.h"
#include "tests/support/bitmapBuilder.h"

#include <filesystem>

namespace {

using imageDispatch = imageTest;

TEST(imageExtensions, SupportedListIsExactAndIgnoresLetterCase)
{
    for (const char* name : {"a.ani", "a.AVI", "a.bmp", "b.Cur", "x.y.gif", "a.ico", "a.Jpg", "a.pcx", "a.tga"}) {
        EXPECT_TRUE(ImageExtensionSupported(name)) << name;
    }
    for (const char* name : {"a.jpeg", "a.lbm", "a.bbm", "a.iff", "bmp", "a.bmp.txt", "a.", ""}) {
        EXPECT_FALSE(ImageExtensionSupported(name)) << name;
    }
}

// A small true-colour bitmap stored under other names: only the names the
// dispatch maps to the bitmap reader read it.
TEST_F(imageDispatch, OpenDispatchesByUpperCasedLastExtension)
{
    bmpFile bmp;
    bmp.image = {.width = 1, .height = 1, .values = {0x112233}};
    const std::vector<uint8_t> bytes = BmpFileBuild(bmp);
    for (const char* name : {"pic.bmp", "pic.BmP", "pic.old.bmp"}) {
        EXPECT_EQ(open(name, bytes)->width, 1) << name;
    }
    for (const char* name : {"pic.avi", "pic.lbm", "pic.bmp.x", "picbmp", "pic.jpeg"}) {
        imageData* frame = open(name, bytes);
        EXPECT_EQ(frame->width, 0) << name;
        EXPECT_EQ(frame->placeholder, 0) << name;
    }
}

TEST_F(imageDispatch, OpenCreatesTheHeadAndReadsNothingOfAMissingFile)
{
    ImageOpen(path("missing.bmp"), head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->width, 0);
    EXPECT_EQ(head->placeholder, 0);
    EXPECT_EQ(head->next, nullptr);
}

TEST_F(imageDispatch, SaveWithoutWriterCreatesNoFile)
{
    ImageFrameAdd(head);
    ImagePlaceholderSet(*head);
    for (const char* name : {"out.avi", "out.jpg", "out.pcx", "out.ani", "out"}) {
        ImageSave(path(name), head);
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
}

} // namespace
