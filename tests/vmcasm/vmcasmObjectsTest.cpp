// The object dump: what it shows of each type, and its table read back.
#include <gtest/gtest.h>

#include "tools/vmcasm/vmcAssembler.h"

namespace {

// Checks the object list that the assembler fills in beside the file bytes. One screen source
// serves both tests: the first compares its objects with a list written by hand, the second sends
// them through the tab-separated table and back. ExpectSame does the comparing in both.
std::vector<vmcObject> Objects(const std::string& source) {
    vmcAssembly out;
    std::string error;
    EXPECT_TRUE(VmcAssemble(source, "t.vms", {}, out, error)) << error;
    return out.objects;
}

// Comparing field by field makes a failure name the field that differs. A field added to vmcObject
// goes unchecked in both tests until it gets a line here.
void ExpectSame(const vmcObject& expected, const vmcObject& actual) {
    EXPECT_EQ(expected.name, actual.name);
    EXPECT_EQ(expected.type, actual.type);
    EXPECT_EQ(expected.display, actual.display);
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
    EXPECT_EQ(expected.frame, actual.frame);
    EXPECT_EQ(expected.image, actual.image);
}

const char* const screen = R"(.object display Screen display 1
width 1024
height 768
.end
.object button Start display 1
left 388
top 0x140
frame 2
frames 1 0
frame "Up.bmp" "Up again.bmp"
frame "Over.bmp"
.end
.object slider Music display 1
left 200
top 336
track 1
frame "Track.bmp"
thumb 1
frame "Thumb.bmp"
.end
.object camera Controls display 2
viewLeft 424
viewTop 172
viewWidth 512
viewHeight 308
names BINDINGS
.end
.object atex Clouds display 1
left 0
top 56
texture "Clouds.bmp"
.end
.object color Dim display 1
left 4
top 5
width 6
height 7
.end
.object image Logo display 1
frame 9
frames 1 0
frame "Logo.bmp"
.end
.object label Title display 1
left 430
fileName "Bold40.fot"
.end
)";

TEST(VmcasmObjects, EachTypeShowsItsPlaceAndFirstImage) {
    // A frame number counts from 1: Start has frame 2, so its image is the first one on the second
    // frame line, Over.bmp. Without a frame, as in Music, the first frame counts, and a slider
    // takes it from its track. A camera's place comes from its view attributes, and 0x140 reads as
    // 320. The label's font is not an image, so that field stays empty.
    const std::vector<vmcObject> expected = {{"Screen", "display", 1, 0, 0, 1024, 768, 0, ""},
                                             {"Start", "button", 1, 388, 320, 0, 0, 2, "Over.bmp"},
                                             {"Music", "slider", 1, 200, 336, 0, 0, 0, "Track.bmp"},
                                             {"Controls", "camera", 2, 424, 172, 512, 308, 0, ""},
                                             {"Clouds", "atex", 1, 0, 56, 0, 0, 0, "Clouds.bmp"},
                                             {"Dim", "color", 1, 4, 5, 6, 7, 0, ""},
                                             // A frame beyond the list shows the first.
                                             {"Logo", "image", 1, 0, 0, 0, 0, 9, "Logo.bmp"},
                                             {"Title", "label", 1, 430, 0, 0, 0, 0, ""}};
    const std::vector<vmcObject> objects = Objects(screen);
    // This must stop the test on a mismatch, because the loop indexes objects by the size of
    // expected.
    ASSERT_EQ(expected.size(), objects.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ExpectSame(expected[i], objects[i]);
    }
}

TEST(VmcasmObjects, TheTableReadsBackAndRefusesWhatItDidNotWrite) {
    const std::vector<vmcObject> objects = Objects(screen);
    const std::string table = VmcObjectTableWrite(objects);
    EXPECT_EQ(0u, table.find("name\ttype\tdisplay\tleft\ttop\twidth\theight\tframe\timage\n"));
    // The newlines at both ends pin a whole row, so extra columns would not match.
    EXPECT_NE(std::string::npos, table.find("\nStart\tbutton\t1\t388\t320\t0\t0\t2\tOver.bmp\n"));
    std::vector<vmcObject> read;
    ASSERT_TRUE(VmcObjectTableRead(table, read));
    ASSERT_EQ(objects.size(), read.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        ExpectSame(objects[i], read[i]);
    }
    // Taking the header from a written table means the rows below are refused for their own
    // content, not for a wrong first line.
    const std::string header = table.substr(0, table.find('\n') + 1);
    // In turn: no header, a wrong header, a row of 8 columns where 9 are needed, a word in place
    // of a number, and a row of 10 columns.
    for (const std::string& bad :
         {std::string(""), std::string("names\n"), header + "A\tbutton\t1\t2\t3\t4\t5\t6\n",
          header + "A\tbutton\tone\t2\t3\t4\t5\t6\tx\n",
          header + "A\tbutton\t1\t2\t3\t4\t5\t6\tx\textra\n"}) {
        EXPECT_FALSE(VmcObjectTableRead(bad, read)) << bad;
    }
}

} // namespace
