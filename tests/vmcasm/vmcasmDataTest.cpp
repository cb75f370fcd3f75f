// The assembler's file layout: header, every object type and attribute by
// version, listener, count overrides and raw bytes, composed with byteWriter.
#include <gtest/gtest.h>

#include "tools/vmcasm/vmcAssembler.h"
#include "tools/writers/byteWriter.h"

namespace {

// Assembles whole sources and compares the complete output file with bytes put together by hand.
// The layout is fixed: version, routine count and names, object count and objects, listener flag
// and address, code size and code. Str, Head and OneObject build the recurring parts, so a test
// spells out only the fields it is about. Error takes the opposite path and returns the message of
// a source that must fail.
std::vector<uint8_t> File(const std::string& source) {
    vmcAssembly out;
    std::string error;
    EXPECT_TRUE(VmcAssemble(source, "t.vms", {}, out, error)) << error;
    return out.file;
}

std::string Error(const std::string& source) {
    vmcAssembly out;
    std::string error;
    EXPECT_FALSE(VmcAssemble(source, "t.vms", {}, out, error));
    return error;
}

// The length takes a single byte, so a text here must stay within 255 characters. The writer comes
// back by reference, so further fields can be chained onto the same bytes.
byteWriter& Str(byteWriter& w, const std::string& s) {
    return w.u8(static_cast<uint32_t>(s.size())).text(s);
}

// A file of one object: header, the object's bytes, no listener, no code.
std::vector<uint8_t> OneObject(int32_t version, const byteWriter& object) {
    byteWriter w;
    // After the version come 0 routines and 1 object. The closing zeros are the listener flag, the
    // listener address and the code size.
    w.u32(static_cast<uint32_t>(version)).u32(0).u32(1).append(object.bytes()).u8(0).u32(0).u32(0);
    return w.bytes();
}

// Type, name, display and (from version 4) order of an object.
byteWriter Head(int32_t type, const std::string& name, uint32_t display, int32_t version,
                int32_t order = 0) {
    byteWriter w;
    w.u32(static_cast<uint32_t>(type));
    Str(w, name).u8(display);
    if (version >= 4) w.u32(static_cast<uint32_t>(order));
    return w;
}

TEST(VmcasmData, EmptySourceIsTheSmallestFile) {
    // 21 bytes: version 6, no routines and no objects in 4 bytes each, a 1-byte listener flag,
    // then listener address and code size in 4 bytes each. Without a .version line the assembler
    // writes version 6.
    const std::vector<uint8_t> empty = {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(empty, File("; nothing\n"));
}

TEST(VmcasmData, RoutinesListenerAndCode) {
    byteWriter w;
    w.u32(6).u32(2);
    Str(w, "AppGetEggs");
    Str(w, "b");
    // No objects, listener flag 1 at address 1, and 2 bytes of code. The address is 1 because the
    // label there follows the one-byte NOP.
    w.u32(0).u8(1).u32(1).u32(2).u8(35).u8(0);
    EXPECT_EQ(
        w.bytes(),
        File(".routine AppGetEggs\n.routine \"b\"\n.listener there\n.code\nNOP\nthere: RETURN"));
    // The flag form writes both listener fields as given, without a label, so a flag other than 0
    // or 1 can be produced.
    byteWriter flagged;
    flagged.u32(6).u32(0).u32(0).u8(2).u32(9).u32(0);
    EXPECT_EQ(flagged.bytes(), File(".listener flag 2 9"));
    // The later none cancels the first listener, and x is then never looked up, although no such
    // label exists.
    EXPECT_EQ(File(""), File(".listener x\n.listener none\n"));
}

struct objectCase {
    std::string source;
    byteWriter expected;
};

TEST(VmcasmData, EveryTypeWithEveryAttributeAtVersionSix) {
    // Expected bytes for the shared frame lines: blend 1, memory 1 and two frames, the first with
    // two images, the bare frame line with none. The writer is taken by value, so the caller's
    // head is copied and extended.
    auto frames = [](byteWriter w) {
        w.u8(1).u8(1).u32(2).u32(2);
        Str(w, "a.bmp");
        Str(w, "b.bmp").u32(0);
        return w;
    };
    const std::string frameLines = "frames 1 1\nframe a.bmp \"b.bmp\"\nframe\n";
    // The numbers run on from field to field, so two swapped fields would show in the comparison.
    // This is also the object whose order is not 0.
    byteWriter list = Head(5, "L", 1, 6, 3).u32(1).u32(2);
    Str(list, "vertical");
    Str(list, "f.fot").u32(3).u32(4).u32(5).u32(6).u32(7).u32(8).u8(1).u8(0);
    Str(list, "m.mat").u32(9).u32(10).u32(11);
    byteWriter label = Head(4, "T", 2, 6).u32(1).u32(2);
    Str(label, "f.fot").u32(0xff00);
    Str(label, "Hi there").u8(1).u32(200).u32(3);
    byteWriter slider =
        Head(7, "S", 1, 6).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7).u32(8).u8(1).u8(1);
    // A slider carries two frame lists, track and then thumb, each with its own blend and memory
    // bytes. The source gives thumb a blend of 1 and track none, hence 0 0 here and 1 0 for the
    // thumb.
    slider.u8(0).u8(0).u32(1).u32(1);
    Str(slider, "track.bmp").u8(1).u8(0).u32(1).u32(1);
    Str(slider, "thumb.bmp");
    byteWriter mat = Head(8, "M", 1, 6).u32(1).u32(2).u8(1);
    byteWriter render = Head(9, "R", 1, 6);
    byteWriter atex = Head(10, "A", 1, 6).u32(1).u32(2).u32(3).u8(1);
    // The velocity -5 is stored in two's complement as 0xfffffffb. The 1 at the end is the
    // triangle count, and each triangle is 12 numbers.
    Str(atex, "tex.bmp").u8(1).u32(0xfffffffb).u32(6).u32(1);
    for (uint32_t n = 1; n <= 12; ++n) atex.u32(n);
    // The source leaves out the byte after enabled and the middle text, yet both keep their place
    // in the file, as 0 and as an empty text.
    byteWriter app = Head(11, "P", 1, 6).u8(1).u8(0);
    Str(app, "Spin");
    Str(app, "");
    Str(app, "Draw");
    // The 2 counts the names that follow. They are plain texts: no object called L or ok exists in
    // this file, and it still assembles.
    byteWriter camera = Head(12, "C", 1, 6).u8(1).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(2);
    Str(camera, "L");
    Str(camera, "ok");
    const objectCase cases[] = {
        {".object button OK display 1\nleft 1\ntop 2\nframe 3\nvisible true\nenabled 1\n" +
             frameLines,
         frames(Head(0, "OK", 1, 6).u32(1).u32(2).u32(3).u8(1).u8(1))},
        {".object Color C display 255\nleft -1\ntop 2\nwidth 3\nheight 4\ncolor 0x336699\nalpha "
         "128\nvisible false\nenabled true\n",
         Head(1, "C", 255, 6)
             .u32(0xffffffff)
             .u32(2)
             .u32(3)
             .u32(4)
             .u32(0x336699)
             .u32(128)
             .u8(0)
             .u8(1)},
        {".object display D display 1\nwidth 640\nheight 480\nviewMode 1\n",
         Head(2, "D", 1, 6).u32(640).u32(480).u32(1)},
        {".object image I display 1\nleft 1\ntop 2\nrotation 90\nframe 1\nvisible true\nalpha "
         "200\n" +
             frameLines,
         frames(Head(3, "I", 1, 6).u32(1).u32(2).u32(90).u32(1).u8(1).u32(200))},
        {".object label T display 2\nleft 1\ntop 2\nfileName f.fot\ncolor 0xff00\ntext \"Hi "
         "there\"\nvisible true\n"
         "wrapWidth 200\nwrapLineOffset 3\n",
         label},
        {".object list L display 1 order 3\nleft 1\ntop 2\nkind vertical\nfileName f.fot\ncolor "
         "3\ncolorSelected 4\n"
         "frame 5\nframeSelected 6\nframeMouseOver 7\ncellCount 8\nvisible true\nenabled "
         "false\nmat m.mat\n"
         "textOffsetX 9\ntextOffsetY 10\ntextWidth 11\n" +
             frameLines,
         frames(list)},
        {".object pointer P display 1\nframe 2\nvisible true\n" + frameLines,
         frames(Head(6, "P", 1, 6).u32(2).u8(1))},
        {".object slider S display 1\nleft 1\ntop 2\nframeRange 3\nframeSlider 4\nminValue "
         "5\nmaxValue 6\n"
         "value 7\nsliderType 8\nvisible true\nenabled true\ntrack\nframe track.bmp\nthumb "
         "1\nframe thumb.bmp\n",
         slider},
        {".object mat M display 1\nleft 1\ntop 2\nenabled true\nfileName m.mat\n",
         Str(mat, "m.mat")},
        {".object render R display 1\nappRoutineName DrawRadar\n", Str(render, "DrawRadar")},
        {".object atex A display 1\nleft 1\ntop 2\nalpha 3\nvisible true\ntexture tex.bmp\nblend "
         "1\nuvelocity -5\n"
         "vvelocity 6\ntriangle 1 2 3 4 5 6 7 8 9 10 11 12\n",
         atex},
        {".object appObj P display 1\nenabled true\nscriptAnimate Spin\nscriptRender Draw\n", app},
        {".object camera C display 1\nenabled true\nviewLeft 1\nviewTop 2\nviewWidth 3\nviewHeight "
         "4\ncameraX 5\n"
         "cameraY 6\nnames L ok\n",
         camera},
    };
    for (const objectCase& c : cases) {
        EXPECT_EQ(OneObject(6, c.expected), File(c.source + ".end\n")) << c.source;
    }
}

TEST(VmcasmData, OlderVersionsLeaveOutTheirLaterFields) {
    std::string list = ".object list L display 1\nkind HORIZONTAL\nframes\nframe x\n.end\n";
    // The conditions stand in file order, not in version order: the text offsets of version 4 come
    // before the frame bytes of versions 2 and 3. With the order field in Head, version 4 adds 12
    // bytes to this list, version 5 adds 4, and versions 2 and 3 add one each. Version 6 changes
    // only the version number here.
    auto listBytes = [](int32_t version) {
        byteWriter w = Head(5, "L", 1, version).u32(0).u32(0);
        Str(w, "HORIZONTAL");
        Str(w, "").u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u8(0).u8(0);
        Str(w, "");
        if (version >= 4) w.u32(0).u32(0);
        if (version >= 5) w.u32(0);
        if (version >= 2) w.u8(0);
        if (version >= 3) w.u8(0);
        w.u32(1).u32(1);
        Str(w, "x");
        return w;
    };
    for (int32_t version : {1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(OneObject(version, listBytes(version)),
                  File(".version " + std::to_string(version) + "\n" + list))
            << version;
    }
    // Below 1 the layout is version 1's, above 6 version 6's; the number is kept.
    EXPECT_EQ(OneObject(0, listBytes(1)), File(".version 0\n" + list));
    EXPECT_EQ(OneObject(9, listBytes(6)), File(".version 9\n" + list));
    // A version 1 display ends after width and height, since viewMode starts with version 2.
    EXPECT_EQ(OneObject(1, Head(2, "D", 1, 1).u32(0).u32(0)),
              File(".version 1\n.object display D display 1\n.end"));
}

TEST(VmcasmData, LaterFieldsInEarlierVersionsAreErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {".version 3\n.object label T display 1\nwrapWidth 5\n.end",
         "t.vms:3: attribute \"wrapWidth\" needs version 4"},
        {".version 4\n.object list L display 1\ntextWidth 5\n.end",
         "t.vms:3: attribute \"textWidth\" needs version 5"},
        {".version 1\n.object display D display 1\nviewMode 1\n.end",
         "t.vms:3: attribute \"viewMode\" needs version 2"},
        {".version 3\n.object button B display 1 order 2\n.end", "t.vms:2: order needs version 4"},
        {".version 1\n.object button B display 1\nframes 1\n.end",
         "t.vms:2: frames blend needs version 2"},
        {".version 2\n.object image B display 1\nframes 0 1\n.end",
         "t.vms:2: frames memory needs version 3"},
        {".object button B display 1\nwidth 3\n.end", "t.vms:2: unknown attribute \"width\""},
        {".object button B display 1\nleft 3\nleft 4\n.end",
         "t.vms:3: attribute \"left\" given twice"},
        {".object button B display 1\n", "t.vms:1: .object without .end"},
        {".object tree B display 1\n.end", "t.vms:1: unknown object type \"tree\""},
        {".object camera C display 1\ntriangle 1 2 3 4 5 6 7 8 9 10 11 12\n.end",
         "t.vms:2: unknown attribute \"triangle\""},
        {".object mat M display 1\nleft x\n.end", "t.vms:1: number expected for \"x\""},
        {".routine a\n.version 5", "t.vms:2: .version must come first"},
        {"PUSH 1", "t.vms:1: \"PUSH\" outside .code"},
    };
    for (const auto& [source, message] : cases) EXPECT_EQ(message, Error(source)) << source;
}

TEST(VmcasmData, CountOverridesAndRawBytesMakeMalformedFiles) {
    // A count override changes only the number written, not the data after it. The file claims 3
    // objects but holds 4, and 100 bytes of code but holds 1.
    std::string source = ".count routines -1\n.routine a\n.count objects 3\n"
                         ".object 13 ODD display 4 order 1\n.bytes 7 8\n.end\n"
                         ".object button B display 1\nframes count=5\nframe count=-2 x.bmp\n.end\n"
                         ".object camera C display 1\nnames count=9 A\n.end\n"
                         ".object atex T display 1\ntriangles count=-1\n.end\n"
                         ".int 77\n.count code 100\n.code\nNOP\n.tail\n.text \"end\"";
    byteWriter w;
    w.u32(6).u32(0xffffffff);
    Str(w, "a").u32(3);
    // An object type can be given as a number, here 13, which no named type in these tests uses.
    // Its body is just the raw bytes from the source.
    w.append(Head(13, "ODD", 4, 6, 1).bytes()).u8(7).u8(8);
    // Attributes left out are written as zeros: left, top and frame, then visible and enabled,
    // then blend and memory. The list claims 5 frames and the frame -2 images, but a single name
    // follows.
    w.append(Head(0, "B", 1, 6)
                 .u32(0)
                 .u32(0)
                 .u32(0)
                 .u8(0)
                 .u8(0)
                 .u8(0)
                 .u8(0)
                 .u32(5)
                 .u32(0xfffffffe)
                 .bytes());
    Str(w, "x.bmp");
    w.append(Head(12, "C", 1, 6).u8(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(9).bytes());
    Str(w, "A");
    byteWriter atex = Head(10, "T", 1, 6).u32(0).u32(0).u32(0).u8(0);
    // No triangle data follows the count of -1.
    Str(atex, "").u8(0).u32(0).u32(0).u32(0xffffffff);
    // The 77 stands outside any object, so it lands between the last object and the listener. Text
    // after .tail follows the code and is not part of the code size.
    w.append(atex.bytes()).u32(77).u8(0).u32(0).u32(100).u8(35);
    Str(w, "end");
    EXPECT_EQ(w.bytes(), File(source));
}

} // namespace
