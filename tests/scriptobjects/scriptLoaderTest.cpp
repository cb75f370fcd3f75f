// The .vmc loader: every object type read back in every version with the
// defaults of older layouts, refused versions, lists, unknown types, names
// from the disk, archives and patch folders, and files cut at every length.
#include <string>

#include "framework/zukDataFile.h"
#include "framework/zukDataFileTables.h"
#include "framework/zukFont.h"
#include "script/zukScriptLoader.h"
#include "script/zukScriptTable.h"
#include "tests/scriptobjects/scriptObjectFixture.h"
#include "tests/support/scriptFiles.h"
#include "tools/writers/qzaBuilder.h"

namespace {

// One object of every type (and one of type 13), each attribute a distinct
// value; fields a version lacks are left out.
std::string EveryType(int32_t version) {
    // Gives the line with its newline from version first on, and an empty string for older
    // versions. With version 3, since(4, ...) adds nothing, so the loader has to supply the
    // default.
    auto since = [version](int32_t first, const std::string& line) {
        return version >= first ? line + "\n" : std::string();
    };
    // The frames line grows with the version: no number in version 1, blend from version 2, and
    // memory as a second number from version 3.
    const std::string frames =
        "    frames" + std::string(version >= 2 ? " 1" : "") + (version >= 3 ? " 1" : "") + "\n";
    // Objects appear in the order of their type numbers, which lets the test use an object's index
    // as its expected type. Names are written in mixed case on purpose, to show which strings the
    // loader turns into upper case.
    return ".version " + std::to_string(version) + "\n" +
           ".routine AppOne\n"
           ".routine appTwo\n"
           ".object button Go display 1" +
           (version >= 4 ? " order 7" : "") + "\n" +
           "    left 11\n    top 12\n    frame 2\n    visible 1\n    enabled 0\n" + frames +
           "    frame \"a.bmp\"\n"
           "    frame \"b.bmp\" \"a.bmp\"\n"
           ".end\n"
           ".object color Rect display 1\n"
           "    left 21\n    top 22\n    width 23\n    height 24\n    color 0x336699\n    alpha "
           "128\n"
           "    visible 0\n    enabled 1\n"
           ".end\n"
           ".object display Screen display 1\n"
           "    width 800\n    height 600\n" +
           since(2, "    viewMode 1") +
           ".end\n"
           ".object image Pic display 1" +
           (version >= 4 ? " order -3" : "") + "\n" +
           "    left 31\n    top 32\n    rotation 90\n    frame 1\n    visible 1\n    alpha 200\n" +
           frames +
           "    frame \"a.bmp\"\n"
           ".end\n"
           ".object label Caption display 1\n"
           "    left 41\n    top 42\n    fileName \"f.fot\"\n    color 0x102030\n    text \"Keep "
           "Case\"\n"
           "    visible 1\n" +
           since(4, "    wrapWidth 200\n    wrapLineOffset 3") +
           ".end\n"
           ".object list Menu display 1\n"
           "    left 51\n    top 52\n    kind \"vertical\"\n    fileName \"f.fot\"\n    color 1\n"
           "    colorSelected 2\n    frame 1\n    frameSelected 2\n    frameMouseOver 3\n    "
           "cellCount 4\n"
           "    visible 1\n    enabled 1\n    mat \"m.mat\"\n" +
           since(4, "    textOffsetX 7\n    textOffsetY 8") + since(5, "    textWidth 90") +
           frames +
           "    frame \"a.bmp\"\n"
           ".end\n"
           ".object pointer Arrow display 1\n"
           "    frame 1\n    visible 0\n" +
           frames +
           "    frame \"b.bmp\"\n"
           ".end\n"
           ".object slider Volume display 1\n"
           "    left 61\n    top 62\n    frameRange 1\n    frameSlider 1\n    minValue -5\n    "
           "maxValue 5\n"
           "    value 0\n    sliderType 1\n    visible 1\n    enabled 1\n"
           "    track" +
           std::string(version >= 2 ? " 1" : "") +
           "\n"
           "    frame \"a.bmp\"\n"
           "    thumb\n"
           "    frame \"b.bmp\"\n"
           ".end\n"
           ".object mat Hot display 1\n"
           "    left 71\n    top 72\n    enabled 1\n    fileName \"m.mat\"\n"
           ".end\n"
           ".object render Scene display 1\n"
           "    appRoutineName \"DrawScene\"\n"
           ".end\n"
           ".object atex Water display 1\n"
           "    left 81\n    top 82\n    alpha 99\n    visible 1\n    texture \"t.bmp\"\n    blend "
           "1\n"
           "    uvelocity 5\n    vvelocity -6\n"
           "    triangle 0 0 0 0  8 0 8 0  0 6 0 6\n"
           ".end\n"
           ".object appObj Gadget display 1\n"
           "    enabled 1\n    visible 1\n    scriptAnimate \"a\"\n    scriptInObject \"b\"\n"
           "    scriptRender \"c\"\n"
           ".end\n"
           ".object camera View display 2\n"
           "    enabled 1\n    viewLeft 1\n    viewTop 2\n    viewWidth 3\n    viewHeight 4\n"
           "    cameraX 5\n    cameraY 6\n    names \"pic\" \"Nothing\"\n"
           ".end\n"
           ".object 13 Stray display 9" +
           (version >= 4 ? " order 1" : "") + "\n" +
           ".end\n"
           ".listener flag 2 listen\n"
           ".code\n"
           "    return\n"
           "listen:\n"
           "    return\n";
}

// A version-6 file of every type built beside the list of its fields, each
// with its size and the message a file cut inside it gives.
class sweepFile {
  public:
    // One stretch of bytes in the assembled file. A file that ends anywhere inside it, or right
    // before its first byte, must fail with this message.
    struct field {
        size_t size;
        std::string message;
    };

    // The source and the field list grow side by side. Each line added here needs its matching
    // entries in fields, in the same order, or every later field would be checked against the
    // wrong bytes.
    std::string source = ".version 6\n";
    std::vector<field> fields;

    // For fields read by ScriptFileLoad itself, whose messages name the item directly and not as
    // an object attribute.
    void Load(size_t size, const std::string& what) {
        fields.push_back({size, "ScriptFileLoad - Unable to read " + what + "."});
    }
    // The message starts with the current reader, so Object or Frames has to have set it before
    // the first attribute is added.
    void Attribute(size_t size, const std::string& name) {
        fields.push_back({size, reader + " - Unable to read object attribute \"" + name + "\"."});
    }
    // Attributes in file order; the source names "file name" fileName.
    void Int(const std::string& name, int32_t value = 1) { Line(name, std::to_string(value), 4); }
    // Written as 1 in the source like an Int, but takes a single byte in the file.
    void Bool(const std::string& name) { Line(name, "1", 1); }
    // A string is stored as one length byte and its characters, so "f.fot" takes 6 bytes. A cut in
    // either part gives the same message, so both count as one field.
    void Text(const std::string& name, const std::string& text) {
        Line(name, "\"" + text + "\"", 1 + text.size());
    }
    // The header comes before any attribute: type 4 bytes, name with its length byte, display ID 1
    // byte and order 4 bytes. ScriptFileLoad reports a cut in it, which is why the reader changes
    // only after these fields are added.
    void Object(int32_t n, const std::string& type, const std::string& name,
                const std::string& readerName) {
        source += ".object " + type + " " + name + " display 1 order " + std::to_string(n) + "\n";
        // Objects are numbered by their place in the file, so n has to follow on from the object
        // before; the messages contain it.
        const std::string prefix = "object " + std::to_string(n);
        Load(4, prefix + " type");
        Load(1 + name.size(), prefix + " name");
        Load(1, prefix + " display ID");
        Load(4, "object attribute \"order\"");
        reader = readerName;
    }
    void Frames(const std::string& keyword, const std::vector<std::vector<std::string>>& images) {
        // Frame sets are read by a routine of their own, so the reader is swapped for the length
        // of the set and put back at the end for whatever the object adds next.
        const std::string owner = reader;
        reader = "ScriptFileReadFrames";
        // The two numbers are blend 1 and memory 0, one byte each in the file, followed by the
        // four-byte frame count that has no number in the source.
        source += "    " + keyword + " 1 0\n";
        Attribute(1, "blend");
        Attribute(1, "memory");
        Attribute(4, "frameCount");
        for (size_t n = 0; n < images.size(); ++n) {
            const std::string prefix =
                "ScriptFileReadFrames - Unable to read object frame " + std::to_string(n);
            source += "    frame";
            // Each frame starts with its own four-byte image count, even when it has no images.
            fields.push_back({4, prefix + " image count."});
            for (size_t m = 0; m < images[n].size(); ++m) {
                source += " \"" + images[n][m] + "\"";
                // The message speaks of a count, but it covers the whole string: "a.bmp" is a
                // field of 6 bytes, one for the length and five for the name.
                fields.push_back(
                    {1 + images[n][m].size(), prefix + " image " + std::to_string(m) + " count."});
            }
            source += "\n";
        }
        reader = owner;
    }
    void End() { source += ".end\n"; }

    std::string reader;

  private:
    // Adds the source line and its field together, so the two cannot get out of step. The name in
    // the message may hold a space, which the source keyword does not, hence the one exception for
    // "file name".
    void Line(const std::string& name, const std::string& value, size_t size) {
        source +=
            "    " + (name == "file name" ? std::string("fileName") : name) + " " + value + "\n";
        Attribute(size, name);
    }
};

// Builds one object of each type from 0 to 12 and a stray type 13, in file order, with frames,
// triangles, names, a listener and code, so that a cut falls into each kind of field at least
// once.
sweepFile EveryTypeSweep() {
    sweepFile f;
    f.source += ".routine Probe\n";
    f.Load(4, "version number");
    f.Load(4, "app routine count");
    // The routine name "Probe" takes its length byte and five letters, 6 bytes in all.
    f.Load(6, "app routine 0");
    f.Load(4, "object count");

    f.Object(0, "button", "Go", "ScriptFileReadObjectButton");
    // The comma operator runs the calls from left to right, so lines and fields are added in file
    // order.
    f.Int("left"), f.Int("top"), f.Int("frame"), f.Bool("visible"), f.Bool("enabled");
    f.Frames("frames", {{"a.bmp"}, {"b.bmp", "a.bmp"}});
    f.End();

    f.Object(1, "color", "Rect", "ScriptFileReadObjectColor");
    for (const char* name : {"left", "top", "width", "height", "color", "alpha"}) {
        f.Int(name, 3);
    }
    f.Bool("visible"), f.Bool("enabled");
    f.End();

    f.Object(2, "display", "Screen", "ScriptFileReadObjectDisplay");
    f.Int("width", 320), f.Int("height", 200), f.Int("viewMode");
    f.End();

    f.Object(3, "image", "Pic", "ScriptFileReadObjectImage");
    // For an image, alpha comes after visible, while a color object has it before. The sweep has
    // to follow each type's own order, since the messages name the field.
    f.Int("left"), f.Int("top"), f.Int("rotation"), f.Int("frame"), f.Bool("visible"),
        f.Int("alpha");
    f.Frames("frames", {{"b.bmp"}});
    f.End();

    f.Object(4, "label", "Caption", "ScriptFileReadObjectLabel");
    // The sizes differ by text: "f.fot" takes 6 bytes and "HI" takes 3, both with the length byte.
    f.Int("left"), f.Int("top"), f.Text("file name", "f.fot"), f.Int("color"), f.Text("text", "HI");
    f.Bool("visible"), f.Int("wrapWidth", 40), f.Int("wrapLineOffset");
    f.End();

    f.Object(5, "list", "Menu", "ScriptFileReadObjectList");
    // The kind has to be one the loader accepts, or the whole file would be refused before any cut
    // was tried.
    f.Int("left"), f.Int("top"), f.Text("kind", "vertical"), f.Text("file name", "f.fot");
    for (const char* name :
         {"color", "colorSelected", "frame", "frameSelected", "frameMouseOver", "cellCount"}) {
        f.Int(name);
    }
    f.Bool("visible"), f.Bool("enabled"), f.Text("mat", "m.mat");
    f.Int("textOffsetX"), f.Int("textOffsetY"), f.Int("textWidth");
    f.Frames("frames", {{"a.bmp"}});
    f.End();

    f.Object(6, "pointer", "Arrow", "ScriptFileReadObjectPointer");
    f.Int("frame"), f.Bool("visible");
    // A set without frames still has its header: 1 byte for blend, 1 for memory and 4 for a frame
    // count of 0.
    f.Frames("frames", {});
    f.End();

    f.Object(7, "slider", "Volume", "ScriptFileReadObjectSlider");
    for (const char* name : {"left", "top", "frameRange", "frameSlider", "minValue", "maxValue",
                             "value", "sliderType"}) {
        f.Int(name);
    }
    f.Bool("visible"), f.Bool("enabled");
    // Track and thumb are two full sets with a header each, and both report under the frame
    // reader, so a cut in either gives messages of the same form.
    f.Frames("track", {{"a.bmp"}});
    f.Frames("thumb", {{"b.bmp"}});
    f.End();

    f.Object(8, "mat", "Hot", "ScriptFileReadObjectMat");
    f.Int("left"), f.Int("top"), f.Bool("enabled"), f.Text("file name", "m.mat");
    f.End();

    f.Object(9, "render", "Scene", "ScriptFileReadObjectRender");
    f.Text("appRoutineName", "Draw");
    f.End();

    f.Object(10, "atex", "Water", "ScriptFileReadObjectAtex");
    f.Int("left"), f.Int("top"), f.Int("alpha"), f.Bool("visible"), f.Text("texture", "t.bmp");
    f.source += "    blend 1\n";
    f.Attribute(1, "blend");
    f.Int("uvelocity"), f.Int("vvelocity");
    // Triangles have a reader of their own, like frame sets. The count takes 4 bytes and the
    // twelve numbers 4 bytes each, so this one triangle fills 52 bytes.
    f.reader = "ScriptFileReadTriangles";
    f.Attribute(4, "triangleCount");
    f.source += "    triangle 0 0 0 0  16 0 16 0  0 8 0 8\n";
    // File order is position and then texture coordinate for each corner in turn, not all
    // positions first.
    for (const char* name :
         {"x1", "y1", "u1", "v1", "x2", "y2", "u2", "v2", "x3", "y3", "u3", "v3"}) {
        f.Attribute(4, name);
    }
    f.End();

    f.Object(11, "appObj", "Gadget", "ScriptFileReadObjectAppObj");
    f.Bool("enabled"), f.Bool("visible");
    f.Text("scriptAnimate", "a"), f.Text("scriptInObject", "b"), f.Text("scriptRender", "c");
    f.End();

    f.Object(12, "camera", "View", "ScriptFileReadObjectCamera");
    f.Bool("enabled");
    for (const char* name :
         {"viewLeft", "viewTop", "viewWidth", "viewHeight", "cameraX", "cameraY"}) {
        f.Int(name);
    }
    // The names line stands for this count and the strings after it. Their messages do not have
    // the attribute form, so they are added to fields by hand: "Go" takes 3 bytes and "Pic" takes
    // 4.
    f.Attribute(4, "objectCount");
    f.source += "    names \"Go\" \"Pic\"\n";
    f.fields.push_back(
        {3, "ScriptFileReadObjectCamera - Unable to read object name 0 for camera."});
    f.fields.push_back(
        {4, "ScriptFileReadObjectCamera - Unable to read object name 1 for camera."});
    f.End();

    // Type 13 has no attributes after its header, so no reader name is needed.
    f.Object(13, "13", "Stray", "");
    f.End();

    // After the objects come one listener byte, a four-byte listener address and a four-byte code
    // count. The lone return assembles to one byte, which the last message counts.
    f.source += ".listener flag 1 0\n.code\n    return\n";
    f.Load(1, "listener information");
    f.Load(4, "listener address information");
    f.Load(4, "code count");
    f.Load(1, "1 bytes of code");
    return f;
}

class scriptLoader : public scriptObjectTest {
  protected:
    // The sources name fonts, mats and images without writing them, so the common files have to be
    // in place before a test opens a script.
    void SetUp() override {
        scriptObjectTest::SetUp();
        CommonFiles();
    }
};

TEST_F(scriptLoader, EveryTypeReadsBackInEveryVersion) {
    // Fonts stay with the display; what the scripts make goes with them.
    FontOpen(display, "f.fot");
    // The counts are taken once the font is open, so what it holds is part of the starting figure
    // and the comparison after the last close sees only what the scripts left.
    const size_t models = ModelCount();
    const size_t textures = TextureCount();
    // Version 6 adds no field to this source, so its expected values are those of version 5.
    for (int32_t version = 1; version <= 6; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        const int32_t scriptId = Open("every.vmc", EveryType(version));
        // A failed load prints the logged errors, which name the field that could not be read.
        ASSERT_GT(scriptId, 0) << ::testing::PrintToString(Errors());
        const script& s = Script(scriptId);
        const bool v2 = version >= 2, v3 = version >= 3, v4 = version >= 4, v5 = version >= 5;
        EXPECT_EQ(s.fileName, "every.vmc");
        EXPECT_EQ(s.appRoutines, (std::vector<std::string>{"AppOne", "appTwo"}));
        EXPECT_EQ(s.hasListener, 2);
        // The listener label stands behind the first return, so its address cannot be 0.
        EXPECT_GT(s.listenerAddress, 0);
        ASSERT_EQ(s.objects.size(), 14u);
        // Object names are turned into upper case on loading, while the app routine names checked
        // above keep theirs.
        const std::vector<std::string> names = {"GO",    "RECT",   "SCREEN", "PIC",  "CAPTION",
                                                "MENU",  "ARROW",  "VOLUME", "HOT",  "SCENE",
                                                "WATER", "GADGET", "VIEW",   "STRAY"};
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(s.objects[i].name, names[i]);
            // The index is also the type number, up to the stray 13, whose type is kept as read.
            EXPECT_EQ(s.objects[i].type, static_cast<int32_t>(i == 13 ? 13 : i));
            // The camera was given display 2 and the stray object 9; the others use 1.
            EXPECT_EQ(s.objects[i].displayId, i == 12 ? 2 : i == 13 ? 9 : 1);
        }

        const objButton& button = s.objects[0].button;
        EXPECT_EQ(s.objects[0].order, v4 ? 7 : 0);
        EXPECT_EQ(button.frames.left, 11);
        EXPECT_EQ(button.frames.top, 12);
        EXPECT_EQ(button.frame, 2);
        EXPECT_TRUE(button.visible);
        EXPECT_FALSE(button.enabled);
        // Version 1 has neither flag and version 2 has only blend; a flag that the file lacks
        // reads as 0.
        EXPECT_EQ(button.frames.blend, v2 ? 1 : 0);
        EXPECT_EQ(button.frames.memory, v3 ? 1 : 0);
        ASSERT_EQ(button.frames.frames.size(), 2u);
        // Image names keep their case and their order within the frame.
        EXPECT_EQ(button.frames.frames[1].images, (std::vector<std::string>{"b.bmp", "a.bmp"}));

        const objColor& color = s.objects[1].color;
        EXPECT_EQ((std::vector<int32_t>{color.left, color.top, color.width, color.height,
                                        color.color, color.alpha}),
                  (std::vector<int32_t>{21, 22, 23, 24, 0x336699, 128}));
        EXPECT_FALSE(color.visible);
        EXPECT_TRUE(color.enabled);

        const objDisplay& screen = s.objects[2].display;
        EXPECT_EQ(screen.width, 800);
        EXPECT_EQ(screen.height, 600);
        EXPECT_EQ(screen.viewMode, v2 ? 1 : 0);

        const objImage& image = s.objects[3].image;
        EXPECT_EQ(s.objects[3].order, v4 ? -3 : 0);
        EXPECT_EQ((std::vector<int32_t>{image.frames.left, image.frames.top, image.rotation,
                                        image.frame, image.alpha}),
                  (std::vector<int32_t>{31, 32, 90, 1, 200}));

        const objLabel& label = s.objects[4].label;
        EXPECT_EQ(label.fontFile, "f.fot");
        EXPECT_EQ(label.color, 0x102030);
        // Caption text keeps its case, unlike object names and the list kind.
        EXPECT_EQ(label.text, "Keep Case");
        EXPECT_EQ(label.wrapWidth, v4 ? 200 : 0);
        EXPECT_EQ(label.wrapLineOffset, v4 ? 3 : 0);

        const objList& list = s.objects[5].list;
        EXPECT_EQ(list.kind, "VERTICAL");
        EXPECT_EQ(list.matFile, "m.mat");
        EXPECT_EQ((std::vector<int32_t>{list.frames.left, list.frames.top, list.color,
                                        list.colorSelected, list.frame, list.frameSelected,
                                        list.frameMouseOver, list.cellCount}),
                  (std::vector<int32_t>{51, 52, 1, 2, 1, 2, 3, 4}));
        // The default for files before version 4 is 5 for the x offset but 0 for the y offset, so
        // older lists keep their text 5 to the right.
        EXPECT_EQ(list.textOffsetX, v4 ? 7 : 5);
        EXPECT_EQ(list.textOffsetY, v4 ? 8 : 0);
        EXPECT_EQ(list.textWidth, v5 ? 90 : 0);
        // The file holds no cells and no mouse state; a list starts empty, with -1 for no cell
        // under the mouse.
        EXPECT_TRUE(list.cells.empty());
        EXPECT_EQ(list.mouseOver, -1);

        const objPointer& pointer = s.objects[6].pointer;
        EXPECT_EQ(pointer.frame, 1);
        EXPECT_FALSE(pointer.visible);
        // A pointer has no left or top in the file, so its frame set stays at 0.
        EXPECT_EQ(pointer.frames.left, 0);

        const objSlider& slider = s.objects[7].slider;
        // The slider's one left and top, 61 and 62, are copied to both frame sets, so the track
        // and the thumb start at the same place.
        EXPECT_EQ(
            (std::vector<int32_t>{slider.rangeFrames.left, slider.rangeFrames.top,
                                  slider.thumbFrames.left, slider.thumbFrames.top, slider.minValue,
                                  slider.maxValue, slider.value, slider.sliderType}),
            (std::vector<int32_t>{61, 62, 61, 62, -5, 5, 0, 1}));
        EXPECT_EQ(slider.rangeFrames.blend, v2 ? 1 : 0);
        EXPECT_EQ(slider.thumbFrames.frames.at(0).images, (std::vector<std::string>{"b.bmp"}));

        const objMat& mat = s.objects[8].mat;
        EXPECT_EQ(mat.left, 71);
        EXPECT_EQ(mat.file, "m.mat");
        // Not a field of the file: a mat starts with region -1.
        EXPECT_EQ(mat.region, -1);

        EXPECT_EQ(s.objects[9].render.appRoutineName, "DrawScene");

        const objAtex& atex = s.objects[10].atex;
        EXPECT_EQ(
            (std::vector<int32_t>{atex.left, atex.top, atex.alpha, atex.uvelocity, atex.vvelocity}),
            (std::vector<int32_t>{81, 82, 99, 5, -6}));
        EXPECT_EQ(atex.texture, "t.bmp");
        EXPECT_EQ(atex.blend, 1);
        ASSERT_EQ(atex.triangles.triangleCount, 1);
        EXPECT_EQ(atex.triangles.triangles.at(0).x2, 8);
        EXPECT_EQ(atex.triangles.triangles.at(0).v3, 6);

        const objAppObj& app = s.objects[11].appObj;
        EXPECT_TRUE(app.enabled);
        // The source names a script in scriptAnimate, yet the animate pointer is still null after
        // the load.
        EXPECT_EQ(app.animate, nullptr);

        const objCamera& camera = s.objects[12].camera;
        EXPECT_EQ((std::vector<int32_t>{camera.viewLeft, camera.viewTop, camera.viewWidth,
                                        camera.viewHeight, camera.cameraX, camera.cameraY}),
                  (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
        // Names are turned into upper case to match the object names, and "Nothing" is kept
        // although no object is called that.
        EXPECT_EQ(camera.objectNames, (std::vector<std::string>{"PIC", "NOTHING"}));

        // An unknown type does not stop the load; its header, including the order, is still read
        // and kept.
        EXPECT_EQ(s.objects[13].order, v4 ? 1 : 0);

        // Ascending by order, equal orders in file order.
        std::vector<int32_t> drawn;
        for (const drawEntry& entry : s.drawList) {
            drawn.push_back(entry.object);
        }
        // From version 4 the image with order -3 comes first, then the objects with order 0 as
        // they stand in the file, then the stray object with 1 and the button with 7. Older
        // versions have no order field, so all are 0 and file order remains.
        EXPECT_EQ(drawn, v4 ? (std::vector<int32_t>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0})
                            : (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
        EXPECT_EQ(OpenHandles(), 0u);
        ScriptClose(scriptId);
    }
    // Compared after six loads and closes, so even one model or texture left behind per load would
    // show.
    EXPECT_EQ(ModelCount(), models);
    EXPECT_EQ(TextureCount(), textures);
}

TEST_F(scriptLoader, RefusedFilesCloseAndSpendTheirId) {
    // Each source goes with the one line it must leave in the log. "diagonal" comes back as
    // "DIAGONAL" because the kind is in upper case by the time the message is written.
    struct refusal {
        const char* what;
        std::string source;
        std::string message;
    } cases[] = {
        {"a later version", ".version 7\n",
         "ScriptFileLoad - Script uses unsupported features.  Script requires version 7.  Module "
         "supports up to 6."},
        {"a list of another kind", ".object list L display 1\n    kind \"diagonal\"\n.end\n",
         "ScriptFileReadObjectList - Unrecognized value \"DIAGONAL\" for object attribute "
         "\"kind\"."},
    };
    int32_t lastId = 0;
    for (const refusal& c : cases) {
        folders.writeFile(folders.userDataFolder() + "results.log", "");
        EXPECT_EQ(Open("bad.vmc", c.source), 0) << c.what;
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.message})) << c.what;
        EXPECT_EQ(OpenHandles(), 0u) << c.what;
        const int32_t next = ScriptNew();
        // A refused load uses up an ID. If the last one handed out was n, the failed Open takes n
        // + 1, so the next has to be at least n + 2; n + 1 here would mean that an ID was used
        // again.
        EXPECT_GT(next, lastId + 1) << c.what;
        lastId = next;
        ScriptClose(next);
    }
    folders.writeFile(folders.userDataFolder() + "results.log", "");
    // lastId was closed in the loop, and closed.vmc was never written. The message speaks of the
    // ID and not of the file, so the ID is checked first.
    EXPECT_FALSE(ScriptFileLoad(lastId, "closed.vmc"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ScriptFileLoad - Invalid script ID for script file \"closed.vmc\"."}));
}

TEST_F(scriptLoader, FilesComeThroughTheDataFileUnit) {
    const std::string source =
        ".object display Screen display 1\n    width 320\n    height 200\n.end\n";
    // Stored with forward slashes and mixed case; the open below uses backslashes and a different
    // case for every part of the path.
    Write("Bin/Menus/Main.vmc", scriptAssemble(source));
    EXPECT_GT(ScriptOpen("BIN\\menus\\main.VMC"), 0) << "mixed case and backslashes from the disk";

    Write("pack.qza", QzaBuilder().add("Bin\\Packed.vmc", scriptAssemble(source)).build());
    Write("PATCH000001/Bin/Patched.vmc", scriptAssemble(source));
    // Both scans come after the archive and the patch folder are written, so that they can find
    // them.
    DataFileArchiveScan();
    DataFilePatchScan();
    // Neither Packed.vmc nor Patched.vmc lies in the plain Bin folder, so an ID above 0 means that
    // it was found in the archive or the patch folder.
    EXPECT_GT(ScriptOpen("Bin\\Packed.vmc"), 0) << "an archive";
    EXPECT_GT(ScriptOpen("Bin\\Patched.vmc"), 0) << "a patch folder";
    EXPECT_EQ(ScriptOpen("Bin\\Missing.vmc"), 0);
    // The log was not emptied in this test, so a single line also shows that the three successful
    // opens logged nothing. The name appears just as the caller gave it.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ScriptFileLoad - Unable to open script file \"Bin\\Missing.vmc\"."}));
}

TEST_F(scriptLoader, NegativeAndOversizedCountsFailWithoutAllocating) {
    // The sources put a false count into the file. A negative one is refused by name as soon as it
    // is read. A huge one, 2147483647, is not refused for its size; the load goes on item by item
    // until the bytes run out, and the message names the item where that happened.
    struct countCase {
        const char* what;
        std::string source;
        std::string message;
    } cases[] = {
        {"app routines", ".count routines -1\n",
         "ScriptFileLoad - Invalid count -1 for \"app routine count\"."},
        {"objects", ".count objects -2\n",
         "ScriptFileLoad - Invalid count -2 for \"object count\"."},
        {"code", ".count code -3\n", "ScriptFileLoad - Invalid count -3 for \"code count\"."},
        {"frames", ".object button B display 1\n    frames count=-4\n.end\n",
         "ScriptFileReadFrames - Invalid count -4 for \"frameCount\"."},
        {"images", ".object button B display 1\n    frames\n    frame count=-5\n.end\n",
         "ScriptFileReadFrames - Invalid count -5 for \"image count\"."},
        {"triangles", ".object atex A display 1\n    triangles count=-6\n.end\n",
         "ScriptFileReadTriangles - Invalid count -6 for \"triangleCount\"."},
        {"camera names", ".object camera C display 1\n    names count=-7\n.end\n",
         "ScriptFileReadObjectCamera - Invalid count -7 for \"objectCount\"."},
        // The 13 bytes behind the count read as 13 empty names.
        {"huge app routine count", ".count routines 2147483647\n",
         "ScriptFileLoad - Unable to read app routine 13."},
        // Object 0 takes the listener and code fields as its type, name, display and order.
        {"huge object count", ".count objects 2147483647\n",
         "ScriptFileLoad - Unable to read object attribute \"order\"."},
        // The 9 bytes of listener and code count read as two empty frames.
        {"huge frame count", ".object button B display 1\n    frames count=2147483647\n.end\n",
         "ScriptFileReadFrames - Unable to read object frame 2 image count."},
        {"huge code count", ".count code 2147483647\n",
         "ScriptFileLoad - Unable to read 2147483647 bytes of code."},
    };
    for (const countCase& c : cases) {
        folders.writeFile(folders.userDataFolder() + "results.log", "");
        EXPECT_EQ(Open("count.vmc", c.source), 0) << c.what;
        // The whole log is compared, so a second message for the same failure would fail the case
        // too.
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.message})) << c.what;
        EXPECT_EQ(OpenHandles(), 0u) << c.what;
    }
}

TEST_F(scriptLoader, EveryCutOfAFileNamesItsField) {
    const sweepFile sweep = EveryTypeSweep();
    const std::string bytes = scriptAssemble(sweep.source);
    size_t total = 0;
    for (const sweepFile::field& f : sweep.fields) {
        total += f.size;
    }
    // If the sizes did not add up to the assembled length, the field borders would drift and cuts
    // would be checked against a neighbour's message.
    ASSERT_EQ(bytes.size(), total) << "the field list follows the file";
    // The uncut file has to load first, so that each failure below comes from the cut and not from
    // the source.
    const int32_t whole = Open("whole.vmc", sweep.source);
    ASSERT_GT(whole, 0) << ::testing::PrintToString(Errors());
    ScriptClose(whole);
    // Taken after the whole file was opened and closed, so a font that stays with the display is
    // already in the counts.
    const size_t models = ModelCount();
    const size_t textures = TextureCount();
    size_t start = 0;
    for (const sweepFile::field& f : sweep.fields) {
        // Lengths run from start to one byte short of the field's end. The version number takes 4
        // bytes, so lengths 0 to 3 must name it, and length 4 already names the app routine count.
        // The full length is never tried here.
        for (size_t length = start; length < start + f.size; ++length) {
            folders.writeFile(folders.userDataFolder() + "results.log", "");
            Write("cut.vmc", bytes.substr(0, length));
            EXPECT_EQ(ScriptOpen("cut.vmc"), 0) << length;
            EXPECT_EQ(Errors(), (std::vector<std::string>{f.message}))
                << "cut after " << length << " bytes";
            EXPECT_EQ(OpenHandles(), 0u) << length;
            // Objects read in full before the cut must not leave models or textures behind,
            // however far the load got.
            EXPECT_EQ(ModelCount(), models) << length;
            EXPECT_EQ(TextureCount(), textures) << length;
        }
        // Moves on to the first byte of the next field, which keeps the cuts free of gaps and
        // repeats.
        start += f.size;
    }
}

} // namespace
