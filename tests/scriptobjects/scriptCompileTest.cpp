// The compile step on a display with a GL context: the models, fonts, mats
// and camera lists each type gets, the two failures that stop a load before
// its start-up code, and closing that gives every model and texture back.
#include <string>

#include "framework/zukFont.h"
#include "framework/zukMat.h"
#include "framework/zukModelTable.h"
#include "tests/scriptobjects/scriptObjectFixture.h"
#include "tests/support/scriptProbe.h"

namespace {

// Opens small scripts and compares what the compile step made of them: models, frame sets, wrapped
// lines, camera lists, and the model and texture counts after a failure or a close. Each test
// passes a source to Open, which gives the script ID or 0 on failure, then goes from Script to an
// object and from the model IDs it holds to Model. The probe routine registered in SetUp records
// calls from start-up code, so a test can tell whether that code ran. The static helpers flatten a
// mesh into plain lists, so one expectation covers all of it.
class scriptCompile : public scriptObjectTest {
  protected:
    // The routine is registered under the name "Probe" that the sources give in their .routine
    // line, and earlier recorded calls are cleared, so each test counts its own calls from zero.
    void SetUp() override {
        scriptObjectTest::SetUp();
        probeReset();
        ScriptAppRoutineRegister("Probe", ProbeRoutine);
        CommonFiles();
    }

    // Three floats per vertex in stored order, so a quad gives 12 numbers and a wrong vertex order
    // fails as surely as a wrong position.
    static std::vector<float> Vertices(const model& m) {
        std::vector<float> values;
        for (const modelVertex& v : m.vertices) {
            values.insert(values.end(), {v.x, v.y, v.z});
        }
        return values;
    }

    // Two numbers per corner, the vertex index and then the texture coordinate index, polygon
    // after polygon. A triangle gives six numbers, and the borders between polygons are not kept.
    static std::vector<int32_t> Corners(const model& m) {
        std::vector<int32_t> values;
        for (const modelPolygon& p : m.polygons) {
            for (const modelCorner& c : p.corners) {
                values.insert(values.end(), {c.vertex, c.texCoord});
            }
        }
        return values;
    }

    static std::vector<uint8_t> Colour(const model& m) { return {m.red, m.green, m.blue, m.alpha}; }
};

TEST_F(scriptCompile, ColourRectangleIsAMovedColouredQuad) {
    const int32_t scriptId =
        Open("rect.vmc", ".object color Rect display 1\n"
                         "    left 10\n    top 20\n    width 30\n    height 40\n"
                         "    color 0x336699\n    alpha 0x180\n"
                         ".end\n");
    ASSERT_GT(scriptId, 0);
    const model& quad = Model(Script(scriptId).objects[0].color.model);
    EXPECT_EQ(quad.type, 2);
    EXPECT_EQ(quad.name, "Script Color Object");
    // Vertices are relative to the object: 30 wide and 40 high from a corner at 0, 0, at depth -5.
    // Left and top go into the model's own position instead, so the rectangle can move without a
    // new mesh.
    EXPECT_EQ(Vertices(quad), (std::vector<float>{0, 0, -5, 0, 40, -5, 30, 40, -5, 30, 0, -5}));
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from vertex 0 to vertex 2; every corner
    // uses texture coordinate 0.
    EXPECT_EQ(Corners(quad), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 3, 0}));
    EXPECT_EQ((std::vector<float>{quad.x, quad.y, quad.z}), (std::vector<float>{10, 20, 0}));
    // Red is the high byte of 0x336699: 0x33 is 51, 0x66 is 102 and 0x99 is 153. Of alpha 0x180
    // only the low byte 0x80 is left, which is 128.
    EXPECT_EQ(Colour(quad), (std::vector<uint8_t>{51, 102, 153, 128}));
    EXPECT_TRUE(quad.compiled);
}

TEST_F(scriptCompile, FrameSetsTakeTheLastImageSizeAndTheirPosition) {
    const int32_t scriptId = Open("frames.vmc", ".object button Go display 1\n"
                                                "    left 5\n    top 7\n"
                                                "    frames 0 1\n"
                                                "    frame \"a.bmp\"\n"
                                                "    frame \"a.bmp\" \"b.bmp\"\n"
                                                "    frame\n"
                                                ".end\n"
                                                ".object image Pic display 1\n"
                                                "    rotation 90\n    alpha 200\n"
                                                "    frames\n"
                                                "    frame \"b.bmp\"\n"
                                                "    frame \"a.bmp\" \"missing.bmp\"\n"
                                                ".end\n");
    ASSERT_GT(scriptId, 0);
    const script& s = Script(scriptId);
    const frameSet& button = s.objects[0].button.frames;
    // b.bmp is 4 by 2 and a.bmp is 8 by 6, so the set takes the size of the last image read, not
    // the largest. The third frame has no images and leaves that size as it was.
    EXPECT_EQ(button.width, 4);
    EXPECT_EQ(button.height, 2);
    ASSERT_EQ(button.frames.size(), 3u);
    EXPECT_EQ(button.frames[1].models.size(), 2u);
    EXPECT_TRUE(button.frames[2].models.empty());
    for (const frame& f : button.frames) {
        for (int32_t id : f.models) {
            EXPECT_EQ(Model(id).x, 5);
            EXPECT_EQ(Model(id).y, 7);
        }
    }
    // The memory copies lived only while their models were made.
    EXPECT_EQ(MemoryCopies(), 0u);

    const frameSet& image = s.objects[1].image.frames;
    // The missing image keeps its place in the list as -1, so model indexes still match image
    // indexes. Code that walks these lists has to expect -1 among the IDs.
    ASSERT_EQ(image.frames[1].models.size(), 2u);
    EXPECT_EQ(image.frames[1].models[1], -1) << "a missing image makes no model";
    // The missing image was the last one: it leaves no size.
    EXPECT_EQ(image.width, 0);
    // Only the two models that exist are looked up; the -1 entry has no model behind it.
    for (int32_t id : {image.frames[0].models[0], image.frames[1].models[0]}) {
        EXPECT_EQ(Model(id).rotation, 90);
        // An image object has no colour of its own, so its models are white and only the alpha
        // comes from the script.
        EXPECT_EQ(Colour(Model(id)), (std::vector<uint8_t>{255, 255, 255, 200}));
    }
}

TEST_F(scriptCompile, AnimatedTextureTrianglesUseTextureUnits) {
    const int32_t scriptId =
        Open("atex.vmc", ".object atex Water display 1\n"
                         "    left 3\n    top 4\n    alpha 77\n    texture \"t.bmp\"\n"
                         "    triangle 0 0 0 0  16 0 16 0  0 8 0 8\n"
                         "    triangle 1 2 4 2  3 4 8 4  5 6 12 6\n"
                         ".end\n");
    ASSERT_GT(scriptId, 0);
    const objAtex& atex = Script(scriptId).objects[0].atex;
    ASSERT_GT(atex.textureId, 0);
    const model& m = Model(atex.model);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.name, "Script Atex Object");
    // Left 3 and top 4 are not added to the vertices; like the colour rectangle, the mesh stays
    // relative and the model is moved.
    EXPECT_EQ(Vertices(m),
              (std::vector<float>{0, 0, -5, 16, 0, -5, 0, 8, -5, 1, 2, -5, 3, 4, -5, 5, 6, -5}));
    std::vector<float> coordinates;
    for (const modelTexCoord& t : m.texCoords) {
        coordinates.insert(coordinates.end(), {t.u, t.v});
    }
    // Pixel coordinates are divided by the texture size, 16 by 8 here: the second triangle's first
    // corner 4, 2 becomes 4/16 and 2/8, both 0.25, and its last corner 12, 6 becomes 0.75, 0.75.
    EXPECT_EQ(coordinates,
              (std::vector<float>{0, 0, 1, 0, 0, 1, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f}));
    // No vertex is shared between triangles: each one adds three vertices and three coordinates,
    // so corner n uses index n for both.
    EXPECT_EQ(Corners(m), (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    // Every polygon must name the one texture the object holds, as the model does not carry the
    // texture ID elsewhere in this check.
    for (const modelPolygon& p : m.polygons) {
        ASSERT_EQ(p.textures.size(), 1u);
        EXPECT_EQ(p.textures[0].textureId, atex.textureId);
        EXPECT_EQ(p.textures[0].tile, 0);
    }
    EXPECT_EQ((std::vector<float>{m.x, m.y}), (std::vector<float>{3, 4}));
    EXPECT_EQ(Colour(m), (std::vector<uint8_t>{255, 255, 255, 77}));
}

TEST_F(scriptCompile, LabelsListsAndSlidersGetFontsMatsAndPlaces) {
    const std::string text = "A LONG CAPTION THAT WRAPS AT FORTY PIXELS";
    const int32_t scriptId =
        Open("text.vmc", ".object label One display 1\n"
                         "    fileName \"f.fot\"\n    text \"" +
                             text +
                             "\"\n"
                             ".end\n"
                             ".object label Wrapped display 1\n"
                             "    fileName \"f.fot\"\n    text \"" +
                             text +
                             "\"\n"
                             "    wrapWidth 40\n"
                             ".end\n"
                             ".object list Menu display 1\n"
                             "    kind \"horizontal\"\n    fileName \"f.fot\"\n"
                             "    mat \"m.mat\"\n"
                             "    frames\n    frame \"a.bmp\"\n"
                             ".end\n"
                             ".object list NoMat display 1\n"
                             "    kind \"vertical\"\n    mat \"gone.mat\"\n"
                             ".end\n"
                             ".object slider Volume display 1\n"
                             "    left 100\n    top 50\n    minValue 0\n    maxValue 10\n"
                             "    value 5\n    frameSlider 1\n"
                             "    track\n    frame \"a.bmp\"\n"
                             "    thumb\n    frame \"b.bmp\"\n"
                             ".end\n");
    ASSERT_GT(scriptId, 0);
    const script& s = Script(scriptId);
    const objLabel& one = s.objects[0].label;
    const objLabel& wrapped = s.objects[1].label;
    EXPECT_NE(one.font, 0);
    EXPECT_EQ(wrapped.font, one.font) << "one font per file on a display";
    // Without a wrapWidth the caption is not split, and its lines stay empty rather than holding
    // the whole text as one line.
    EXPECT_TRUE(one.lines.items.empty());
    // The expected lines come from FontWrap with the same font and width, so the test does not
    // depend on glyph widths. The size check after it makes sure that the text really wraps; a
    // single line would prove little.
    utilArrayString expected;
    FontWrap(one.font, 40, text, expected);
    EXPECT_GT(expected.items.size(), 1u);
    EXPECT_EQ(wrapped.lines.items, expected.items);

    const objList& menu = s.objects[2].list;
    // The list names the same file as the labels, so it too gets the shared font and no second one
    // is opened.
    EXPECT_EQ(menu.font, one.font);
    EXPECT_TRUE(MatValid(menu.mat));
    EXPECT_EQ(menu.frames.width, 8);
    EXPECT_EQ(menu.frames.height, 6);
    EXPECT_FALSE(MatValid(s.objects[3].list.mat)) << "a list without its mat still compiles";

    const objSlider& slider = s.objects[4].slider;
    // Value 5 lies halfway between 0 and 10, yet after compiling thumbPos is 0 and the thumb model
    // stands at the slider's own left and top.
    EXPECT_EQ(slider.thumbPos, 0);
    const model& thumb = Model(slider.thumbFrames.frames.at(0).models.at(0));
    EXPECT_EQ((std::vector<float>{thumb.x, thumb.y}), (std::vector<float>{100, 50}));
}

TEST_F(scriptCompile, CamerasListNamedObjectsByOrder) {
    const int32_t scriptId = Open("camera.vmc", ".object color Twin display 1 order 5\n.end\n"
                                                ".object camera Inner display 1 order 0\n.end\n"
                                                ".object image twin display 1 order 1\n.end\n"
                                                ".object camera Outer display 1\n"
                                                "    names \"TWIN\" \"inner\" \"nobody\" \"Twin\"\n"
                                                ".end\n");
    ASSERT_GT(scriptId, 0);
    const script& s = Script(scriptId);
    std::vector<std::pair<int32_t, int32_t>> shown;
    for (const drawEntry& entry : s.objects[3].camera.objects) {
        shown.emplace_back(entry.order, entry.object);
    }
    // Names match in any case and match every object that bears them, so "TWIN" finds objects 0
    // and 2, and "Twin" finds both again. That makes four entries, sorted by order 1 before 5.
    // "inner" is a camera and "nobody" matches nothing, so neither adds an entry.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 2}, {5, 0}, {5, 0}}));
    // Being listed by a camera marks an object as owned. Inner was named but is a camera, so it
    // stays unowned, as does Outer itself.
    EXPECT_TRUE(s.objects[0].cameraOwned);
    EXPECT_FALSE(s.objects[1].cameraOwned);
    EXPECT_TRUE(s.objects[2].cameraOwned);
    EXPECT_FALSE(s.objects[3].cameraOwned);
}

TEST_F(scriptCompile, CameraListsStopAtTheirLimit) {
    std::string source;
    // All 300 objects share one name and the camera lists it 300 times, which would make 300 * 300
    // = 90000 entries, well past the limit of 65536.
    for (int32_t i = 0; i < 300; ++i) {
        source += ".object 13 Many display 1\n.end\n";
    }
    source += ".object camera All display 1\n    names";
    for (int32_t i = 0; i < 300; ++i) {
        source += " \"MANY\"";
    }
    source += "\n.end\n";
    const int32_t scriptId = Open("many.vmc", source);
    ASSERT_GT(scriptId, 0);
    EXPECT_EQ(Script(scriptId).objects[300].camera.objects.size(), 65536u);
}

TEST_F(scriptCompile, FailedAssetsStopTheLoadBeforeStartUp) {
    Write("bad.mat", std::string("NOT A MAT"));
    struct failure {
        const char* what;
        std::string object;
        std::vector<std::string> messages;
    } cases[] = {
        {"a missing mat",
         ".object mat Hot display 1\n    fileName \"none.mat\"\n.end\n",
         {"MatOpenRaw - Unable to open \"none.mat\".",
          "ScriptFileLoad - Unable to compile script assets for script file \"fail.vmc\"."}},
        {"a missing texture",
         ".object atex Water display 1\n    texture \"none.bmp\"\n.end\n",
         {"ScriptCompileObjectAtex - Animated texture \"none.bmp\" has invalid size.  Animated "
          "texture "
          "not compiled.",
          "ScriptFileLoad - Unable to compile script assets for script file \"fail.vmc\"."}},
    };
    for (const failure& c : cases) {
        // The log is emptied for each case, so Errors returns only what this load wrote.
        folders.writeFile(folders.userDataFolder() + "results.log", "");
        // The failing object stands between two good ones, and the code calls the probe. This
        // shows both that objects already compiled are given back and that a failed compile keeps
        // the start-up code from running.
        const std::string source =
            ".routine Probe\n"
            ".object color Before display 1\n    width 4\n    height 4\n.end\n" +
            c.object +
            ".object color After display 1\n    width 4\n    height 4\n.end\n"
            ".code\n    callapp Probe\n    return\n";
        EXPECT_EQ(Open("fail.vmc", source), 0) << c.what;
        EXPECT_TRUE(probeCalls().empty()) << c.what;
        std::vector<std::string> errors = Errors();
        // Units report their own failures first; the last lines are the compile's.
        ASSERT_GE(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors.back(), c.messages.back()) << c.what;
        // The texture case also compares the line before the last, where the atex step gives its
        // own reason ahead of the loader's summary.
        if (c.messages.size() == 2 && std::string(c.what) == "a missing texture") {
            ASSERT_GE(errors.size(), 2u);
            EXPECT_EQ(errors[errors.size() - 2], c.messages[0]);
        }
        EXPECT_EQ(ModelCount(), 0u) << c.what << ": the objects before it are freed";
        EXPECT_EQ(TextureCount(), 0u) << c.what;
    }
}

TEST_F(scriptCompile, StartUpRunsAtOnceWithoutObjects) {
    ASSERT_GT(Open("empty.vmc", ".routine Probe\n.code\n    callapp Probe\n    return\n"), 0);
    // The probe has been called once by the time Open returns, with no further step by the test.
    EXPECT_EQ(probeCalls().size(), 1u);
}

TEST_F(scriptCompile, ClosingGivesBackEveryModelAndTexture) {
    const int32_t scriptId =
        Open("assets.vmc", ".object color Rect display 1\n.end\n"
                           ".object button Go display 1\n    frames\n"
                           "    frame \"a.bmp\" \"b.bmp\"\n.end\n"
                           ".object slider S display 1\n    track\n    frame \"a.bmp\"\n"
                           "    thumb\n    frame \"b.bmp\"\n.end\n"
                           ".object atex Water display 1\n    texture \"t.bmp\"\n"
                           "    triangle 0 0 0 0  1 0 1 0  0 1 0 1\n.end\n"
                           ".object atex Empty display 1\n    texture \"a.bmp\"\n.end\n");
    ASSERT_GT(scriptId, 0);
    // Textures must exist before the close, or the zero counts after it would pass without showing
    // that anything was freed.
    EXPECT_EQ(TextureCount() > 0, true);
    ScriptClose(scriptId);
    EXPECT_EQ(ModelCount(), 0u);
    EXPECT_EQ(TextureCount(), 0u) << "an atex without triangles gives its texture back too";
}

} // namespace
