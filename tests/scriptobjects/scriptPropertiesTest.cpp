// Object properties through GETPROPERTY and SETPROPERTY: one table of reads,
// writes and faults per type, then what the setters do to models, wrapped
// lines, mats, slider thumbs and list cells.
#include <string>

#include "framework/zukMat.h"
#include "framework/zukModelTable.h"
#include "tests/scriptobjects/scriptObjectFixture.h"
#include "tests/support/scriptProbe.h"

namespace {

// Runs short pieces of script code against one object of a chosen type and checks what the code
// reads back, then what it left in the object and its models. Run joins an object source with the
// code and opens the result, and the code ends by calling a probe that records the value. A script
// that faults first never reaches the probe, and that absence is reported as this word. The script
// stays open after its code returns, so a test can inspect the records until it closes the script.
const char* const fault = "fault";

// One object of each type, named O.
const char* const objects[] = {
    ".object button O display 1\n    left 10\n    top 20\n    frame 1\n    visible 1\n    enabled "
    "1\n"
    "    frames\n    frame \"a.bmp\"\n    frame \"a.bmp\"\n    frame \"a.bmp\"\n.end\n",
    ".object color O display 1\n    left 10\n    top 20\n    width 30\n    height 40\n    color "
    "0x336699\n"
    "    alpha 128\n    visible 1\n    enabled 1\n.end\n",
    ".object display O display 1\n    width 800\n    height 600\n    viewMode 1\n.end\n",
    ".object image O display 1\n    left 10\n    top 20\n    rotation 30\n    frame 1\n    visible "
    "1\n"
    "    alpha 255\n    frames\n    frame \"a.bmp\"\n    frame \"b.bmp\"\n    frame "
    "\"a.bmp\"\n.end\n",
    ".object label O display 1\n    left 10\n    top 20\n    fileName \"f.fot\"\n    color 5\n"
    "    text \"HELLO THERE WIDE WORLD\"\n    visible 1\n    wrapLineOffset 2\n.end\n",
    ".object list O display 1\n    left 10\n    top 20\n    kind \"horizontal\"\n    fileName "
    "\"f.fot\"\n"
    "    color 1\n    colorSelected 2\n    frame 1\n    frameSelected 2\n    frameMouseOver 3\n"
    "    cellCount 4\n    visible 1\n    enabled 1\n    textOffsetX 5\n    textOffsetY 6\n    "
    "textWidth 7\n"
    "    frames\n    frame \"a.bmp\"\n    frame \"a.bmp\"\n    frame \"a.bmp\"\n.end\n",
    ".object pointer O display 1\n    frame 1\n    visible 1\n    frames\n    frame \"b.bmp\"\n"
    "    frame \"b.bmp\"\n.end\n",
    ".object slider O display 1\n    left 10\n    top 20\n    frameRange 1\n    frameSlider 1\n"
    "    minValue 0\n    maxValue 10\n    value 5\n    visible 1\n    enabled 1\n"
    "    track\n    frame \"a.bmp\"\n    thumb\n    frame \"b.bmp\"\n    frame \"b.bmp\"\n.end\n",
    ".object mat O display 1\n    left 10\n    top 20\n    enabled 1\n    fileName "
    "\"m.mat\"\n.end\n",
    ".object render O display 1\n    appRoutineName \"Draw\"\n.end\n",
    ".object atex O display 1\n    left 10\n    top 20\n    alpha 50\n    visible 1\n    texture "
    "\"t.bmp\"\n"
    "    uvelocity 3\n    vvelocity 4\n    triangle 0 0 0 0  16 0 16 0  0 8 0 8\n.end\n",
    ".object appObj O display 1\n    enabled 1\n    visible 1\n.end\n",
    ".object camera O display 1\n    enabled 1\n    viewLeft 1\n    viewTop 2\n    viewWidth 3\n"
    "    viewHeight 4\n    cameraX 5\n    cameraY 6\n.end\n",
};

// Adds the probe routine, the common files and the last opened script's ID to the base fixture.
// Run sets the ID, and Object and the ScriptClose calls use it, so a script has to be closed
// before the next Run replaces its ID.
class scriptProperties : public scriptObjectTest {
  protected:
    void SetUp() override {
        scriptObjectTest::SetUp();
        // Registered once the base SetUp has started the script units, and before any Run opens a
        // script that declares the routine.
        ScriptAppRoutineRegister("Probe", ProbeRoutine);
        CommonFiles();
    }

    // Runs code on a script holding the object of that type; the value it
    // pushed last as the probe writes it, "fault" when it faulted before.
    std::string Run(int32_t type, const std::string& code) {
        // Drops the calls of the previous run; otherwise a script that faults would appear to
        // return the earlier value.
        probeReset(1, 1);
        // The type is an index into objects, so the order of that array and the type numbers in
        // the tests have to change together. The probe call is added after the tested code and
        // records what that code left for it.
        scriptId = Open("props.vmc", std::string(".routine Probe\n") + objects[type] + ".code\n" +
                                         code + "\n    callapp Probe\n    return\n");
        // A fault in the code does not make Open fail: the cases that expect one still need a
        // positive ID here. An ID of 0 or less means the script itself could not be opened.
        EXPECT_GT(scriptId, 0) << code;
        return probeCalls().empty() ? "fault" : probeCalls().back().params.at(0);
    }

    // Each source declares a single object, so it sits at index 0. The reference points into the
    // live script record and must not be used after ScriptClose.
    objEntry& Object() { return Script(scriptId).objects.at(0); }

    int32_t scriptId = 0;
};

// Values are read back through the property itself, so the results show what is stored and not
// what is drawn: an alpha of 300 reads as 300, and the colour 0x112233 as 1122867. Frame numbers
// start at 1, so a button with three frames takes 3 but faults on 0 and 4. Slider values are
// limited instead of refused: with a range of 0 to 10, writing 50 reads 10, and a minimum of 20 is
// cut to the maximum of 10.
TEST_F(scriptProperties, EveryTypeReadsWritesAndFaults) {
    // A list uses different numbers for reading and writing its later properties: a value written
    // to #10 is read from #14, and one written to #12 from #17. Writing cell 10 creates the cells
    // before it, so cell 9 reads as 0 while cell 11 still faults. An operand in square brackets
    // takes its value from the stack: after push 2, cell [0] means cell 2.
    struct propertyCase {
        int32_t type;
        const char* code;
        const char* result;
    } cases[] = {
        {0, "getproperty O #0", "i:10"},
        {0, "setproperty O #0 15\n getproperty O #0", "i:15"},
        {0, "setproperty O #1 25\n getproperty O #1", "i:25"},
        {0, "setproperty O #2 3\n getproperty O #2", "i:3"},
        {0, "setproperty O #2 0", fault},
        {0, "setproperty O #2 4", fault},
        {0, "setproperty O #3 false\n getproperty O #3", "b:false"},
        {0, "setproperty O #4 0\n getproperty O #4", "b:false"},
        {0, "getproperty O #5", "i:6"},
        {0, "setproperty O #5 1", fault},
        {0, "getproperty O #6", fault},
        {0, "setproperty O order 4\n getproperty O order", "i:4"},

        {1, "getproperty O #2", "i:3368601"},
        {1, "setproperty O #0 11\n getproperty O #0", "i:11"},
        {1, "setproperty O #1 21\n getproperty O #1", "i:21"},
        {1, "setproperty O #2 0x112233\n getproperty O #2", "i:1122867"},
        {1, "setproperty O #3 300\n getproperty O #3", "i:300"},
        {1, "setproperty O #4 false\n getproperty O #4", "b:false"},
        {1, "setproperty O #5 false\n getproperty O #5", "b:false"},
        {1, "setproperty O #6 50\n getproperty O #6", "i:50"},
        {1, "setproperty O #7 60\n getproperty O #7", "i:60"},
        {1, "getproperty O #8", fault},

        {2, "getproperty O #2", "s:BestFit"},
        {2, "setproperty O #2 \"fill\"\n getproperty O #2", "s:Fill"},
        {2, "setproperty O #2 \"Best Fit\"\n getproperty O #2", "s:BestFit"},
        {2, "setproperty O #2 \"fill\"\n setproperty O #2 \"bestfit\"\n getproperty O #2",
         "s:BestFit"},
        {2, "setproperty O #0 100\n setproperty O #1 200\n getproperty O #0", "i:100"},
        {2, "setproperty O #1 200\n getproperty O #1", "i:200"},
        {2, "getproperty O #3", fault},

        {3, "setproperty O #0 12\n getproperty O #0", "i:12"},
        {3, "setproperty O #2 90\n getproperty O #2", "i:90"},
        {3, "setproperty O #3 3\n getproperty O #3", "i:3"},
        {3, "setproperty O #3 4", fault},
        {3, "setproperty O #4 false\n getproperty O #4", "b:false"},
        {3, "setproperty O #5 10\n getproperty O #5", "i:10"},
        {3, "getproperty O #6", fault},

        {4, "getproperty O #6", "i:2"},
        {4, "setproperty O #0 1\n getproperty O #0", "i:1"},
        {4, "setproperty O #2 7\n getproperty O #2", "i:7"},
        {4, "setproperty O #3 \"NEW\"\n getproperty O #3", "s:NEW"},
        {4, "setproperty O #3 12\n getproperty O #3", "s:12"},
        {4, "setproperty O #4 false\n getproperty O #4", "b:false"},
        {4, "setproperty O #5 40\n getproperty O #5", "i:40"},
        {4, "setproperty O #6 9\n getproperty O #6", "i:9"},
        {4, "getproperty O #7", fault},

        {5, "getproperty O #10", "i:2"},
        {5, "getproperty O #11", "i:3"},
        {5, "getproperty O #12", "i:6"},
        {5, "getproperty O #13", "i:8"},
        {5, "getproperty O #15", "s:HORIZONTAL"},
        {5, "getproperty O #16", "s:"},
        {5, "getproperty O #19", "i:7"},
        {5, "setproperty O #3 3\n getproperty O #3", "i:3"},
        {5, "setproperty O #3 4", fault},
        {5, "setproperty O #4 9\n getproperty O #4", "i:9"},
        {5, "setproperty O #6 99\n getproperty O #6", "i:99"},
        {5, "setproperty O #7 -3\n getproperty O #7", "i:0"},
        {5, "setproperty O #10 9\n getproperty O #14", "i:9"},
        {5, "setproperty O #11 \"vertical\"\n getproperty O #15", "s:VERTICAL"},
        {5, "setproperty O #11 \"diagonal\"\n getproperty O #15", "s:HORIZONTAL"},
        {5, "setproperty O #12 11\n getproperty O #17", "i:11"},
        {5, "setproperty O #13 12\n getproperty O #18", "i:12"},
        {5, "setproperty O #14 13\n getproperty O #19", "i:13"},
        {5, "setproperty O #15 1", fault},
        {5, "getproperty O #20", fault},
        {5, "setproperty O #5 cell 10 \"X\"\n getproperty O #5 cell 10", "s:X"},
        {5, "setproperty O #5 cell 10 \"X\"\n getproperty O #5 cell 9", "i:0"},
        {5, "setproperty O #5 cell 10 \"X\"\n getproperty O #5 cell 11", fault},
        {5, "getproperty O #5 cell 0", fault},
        {5, "setproperty O #5 cell -1 1", fault},
        {5, "push \"TEXT\"\n setproperty O #5 cell 0 [0]\n getproperty O #5 cell 0", "s:TEXT"},
        {5, "push 2\n setproperty O #5 cell [0] true\n getproperty O #5 cell 2", "b:true"},

        {6, "getproperty O #0", "b:true"},
        {6, "setproperty O #0 false\n getproperty O #0", "b:false"},
        {6, "setproperty O #1 2\n getproperty O #1", "i:2"},
        {6, "setproperty O #1 3", fault},
        {6, "setproperty O #2 1", fault},
        {6, "getproperty O #4", fault},

        {7, "setproperty O #4 20\n getproperty O #4", "i:10"},
        {7, "setproperty O #4 20\n getproperty O #6", "i:10"},
        {7, "setproperty O #5 -1\n getproperty O #5", "i:0"},
        {7, "setproperty O #5 -1\n getproperty O #6", "i:0"},
        {7, "setproperty O #6 -5\n getproperty O #6", "i:0"},
        {7, "setproperty O #6 50\n getproperty O #6", "i:10"},
        {7, "setproperty O #0 30\n getproperty O #0", "i:30"},
        {7, "setproperty O #1 40\n getproperty O #1", "i:40"},
        {7, "setproperty O #2 1\n getproperty O #2", "i:1"},
        {7, "setproperty O #2 2", fault},
        {7, "setproperty O #3 2\n getproperty O #3", "i:2"},
        {7, "setproperty O #3 3", fault},
        {7, "setproperty O #7 false\n getproperty O #7", "b:false"},
        {7, "setproperty O #8 false\n getproperty O #8", "b:false"},
        {7, "getproperty O #9", "i:6"},
        {7, "setproperty O #9 1", fault},
        {7, "getproperty O #10", fault},

        {8, "getproperty O #3", "s:m.mat"},
        {8, "setproperty O #3 \"none.mat\"\n getproperty O #3", "s:none.mat"},
        {8, "setproperty O #0 1\n getproperty O #0", "i:1"},
        {8, "setproperty O #1 2\n getproperty O #1", "i:2"},
        {8, "setproperty O #2 false\n getproperty O #2", "b:false"},
        {8, "getproperty O #4", fault},

        {9, "getproperty O #0", fault},
        {9, "setproperty O #0 1", fault},
        {9, "setproperty O order 3\n getproperty O order", "i:3"},

        {10, "getproperty O #5", "i:4"},
        {10, "setproperty O #0 1\n getproperty O #0", "i:1"},
        {10, "setproperty O #1 2\n getproperty O #1", "i:2"},
        {10, "setproperty O #2 3\n getproperty O #2", "i:3"},
        {10, "setproperty O #3 false\n getproperty O #3", "b:false"},
        {10, "setproperty O #4 -9\n getproperty O #4", "i:-9"},
        {10, "setproperty O #5 -8\n getproperty O #5", "i:-8"},
        {10, "getproperty O #6", fault},

        {11, "setproperty O #0 false\n getproperty O #0", "b:false"},
        {11, "setproperty O #1 false\n getproperty O #1", "b:false"},
        {11, "getproperty O #2", fault},

        {12, "getproperty O #6", "i:6"},
        {12, "setproperty O #0 false\n getproperty O #0", "b:false"},
        {12, "setproperty O #1 10\n getproperty O #1", "i:10"},
        {12, "setproperty O #4 40\n getproperty O #4", "i:40"},
        {12, "setproperty O #6 60\n getproperty O #6", "i:60"},
        {12, "getproperty O #7", fault},
    };
    for (const propertyCase& c : cases) {
        // Run returns a std::string, so the comparison is by content, also for the fault word. Run
        // has to come before ScriptClose, as it sets the ID that is closed.
        EXPECT_EQ(Run(c.type, c.code), c.result) << "type " << c.type << ": " << c.code;
        ScriptClose(scriptId);
    }
}

TEST_F(scriptProperties, RefusedValuesChangeNothing) {
    Run(0, "setproperty O #2 4");
    // The object has three frames, so 4 is refused and the frame from the source remains.
    EXPECT_EQ(Object().button.frame, 1);
    ScriptClose(scriptId);
    // Eight million cells would pass the script's budget.
    Run(5, "setproperty O #5 cell 1 7\n setproperty O #5 cell 8000000 7");
    // Writing cell 1 made cells 0 and 1. The refused write must not have grown the list before it
    // failed, so the size is still 2.
    EXPECT_EQ(Object().list.cells.size(), 2u);
    ScriptClose(scriptId);
    Run(2, "setproperty O #2 \"window\"");
    // The source starts with mode 1, so a fall back to Fill, which is 0, would show up here.
    EXPECT_EQ(Object().display.viewMode, 1);
}

// Models keep their own positions, so a new left or top has to reach the models as well as the
// object. The button starts at (10, 20), so these writes shift its models by +5 and -15.
TEST_F(scriptProperties, MovesEditEveryModelByTheDifference) {
    Run(0, "setproperty O #0 15\n setproperty O #1 5");
    // All three frames are checked although one is shown: a frame left behind would appear in the
    // old place when it is selected later.
    for (const frame& f : Object().button.frames.frames) {
        EXPECT_EQ(Model(f.models.at(0)).x, 15);
        EXPECT_EQ(Model(f.models.at(0)).y, 5);
    }
    ScriptClose(scriptId);

    Run(1, "setproperty O #1 25\n setproperty O #6 50");
    // Vertices are relative to the model's position. The new width therefore puts the right edge
    // at 50, not at 10 + 50, and the new top changes y but no vertex. Vertices 2 and 3 form the
    // right edge, and vertex 2 keeps the old height of 40.
    const model& quad = Model(Object().color.model);
    EXPECT_EQ((std::vector<float>{quad.x, quad.y}), (std::vector<float>{10, 25}));
    EXPECT_EQ(quad.vertices.at(0).x, 0) << "the left edge stays";
    EXPECT_EQ(quad.vertices.at(2).x, 50);
    EXPECT_EQ(quad.vertices.at(3).x, 50);
    EXPECT_EQ(quad.vertices.at(2).y, 40);
    ScriptClose(scriptId);

    // Vertex 1 is the lower left corner, so a new height moves its y to 70 and leaves its x at 0.
    // The model holds alpha in one byte and gets the low eight bits, so 0x1FF becomes 255. The
    // colour is split from the top byte down: 0x0A, 0x0B and 0x0C are red 10, green 11 and blue
    // 12.
    Run(1, "setproperty O #7 70\n setproperty O #3 0x1FF\n setproperty O #2 0x0A0B0C");
    const model& recoloured = Model(Object().color.model);
    EXPECT_EQ(recoloured.vertices.at(1).y, 70);
    EXPECT_EQ(recoloured.vertices.at(1).x, 0);
    EXPECT_EQ(
        (std::vector<uint8_t>{recoloured.red, recoloured.green, recoloured.blue, recoloured.alpha}),
        (std::vector<uint8_t>{10, 11, 12, 255}));
    ScriptClose(scriptId);

    // The textured object follows the same rules: a new top moves the model while x stays at 10,
    // and the low byte of 0x180 is 0x80, or 128.
    Run(10, "setproperty O #1 32\n setproperty O #2 0x180");
    const model& water = Model(Object().atex.model);
    EXPECT_EQ((std::vector<float>{water.x, water.y}), (std::vector<float>{10, 32}));
    EXPECT_EQ(water.alpha, 128);
}

TEST_F(scriptProperties, ImagesTurnAndFadeByTheirNewValues) {
    // Rotation is set outright, unlike a move. Starting from 30, writing 90 and then 45 must end
    // at 45; adding them up would give 165. The low byte of 0x1C8 is 0xC8, or 200, and fading
    // leaves the three colour channels at 255.
    Run(3, "setproperty O #2 90\n setproperty O #2 45\n setproperty O #5 0x1C8");
    for (const frame& f : Object().image.frames.frames) {
        const model& m = Model(f.models.at(0));
        EXPECT_FLOAT_EQ(m.rotation, 45);
        EXPECT_EQ((std::vector<uint8_t>{m.red, m.green, m.blue, m.alpha}),
                  (std::vector<uint8_t>{255, 255, 255, 200}));
    }
}

TEST_F(scriptProperties, LabelsWrapAgainOnlyWithAWidth) {
    Run(4, "setproperty O #5 40");
    const objLabel& label = Object().label;
    // The text has 22 characters of 6 pixels, 132 in all, so it cannot fit on one line of 40. With
    // a single line the later comparison would prove little, so the test stops here.
    ASSERT_GT(label.lines.items.size(), 1u);
    // A copy, because the label and its lines belong to the script that is closed next.
    const std::vector<std::string> wrapped = label.lines.items;
    ScriptClose(scriptId);

    // The width has to be set before the text for the new text to be wrapped. SHORT takes 5 x 6 =
    // 30 pixels and fits in 40, so one line replaces the old ones.
    Run(4, "setproperty O #5 40\n setproperty O #3 \"SHORT\"\n getproperty O #3");
    EXPECT_EQ(Object().label.lines.items, (std::vector<std::string>{"SHORT"}));
    ScriptClose(scriptId);

    Run(4, "setproperty O #5 40\n setproperty O #5 0\n setproperty O #3 \"OTHER\"");
    // The lines still hold the first text although the text property was changed to OTHER. They
    // equal the earlier copy because both scripts wrapped the same text at the same width.
    EXPECT_EQ(Object().label.lines.items, wrapped) << "a width of 0 keeps the lines";
}

TEST_F(scriptProperties, MatsReopenWithoutFaulting) {
    // The read after the failed open is what shows that there was no fault: had the write faulted,
    // the probe would not have been called. The object also stays enabled, although its mat is no
    // longer valid.
    EXPECT_EQ(Run(8, "setproperty O #3 \"none.mat\"\n getproperty O #2"), "b:true");
    EXPECT_FALSE(MatValid(Object().mat.mat));
    ScriptClose(scriptId);
    Mat("other.mat");
    // A missing file does not leave the object stuck: the next name that can be opened makes the
    // mat valid again. The file is written first because the script opens it as it runs.
    Run(8, "setproperty O #3 \"none.mat\"\n setproperty O #3 \"other.mat\"");
    EXPECT_TRUE(MatValid(Object().mat.mat));
}

TEST_F(scriptProperties, SliderValuesPlaceEveryThumbFrame) {
    // Track 8 wide, thumb 4: 4 pixels of travel over 0 to 10.
    Run(7, "setproperty O #6 5");
    const objSlider& half = Object().slider;
    // Value 5 is halfway from 0 to 10, so the thumb moves 4 x 5 / 10 = 2 pixels, and its models
    // stand at left 10 + 2 = 12.
    EXPECT_EQ(half.thumbPos, 2);
    for (const frame& f : half.thumbFrames.frames) {
        EXPECT_EQ(Model(f.models.at(0)).x, 12) << "every thumb frame, shown or not";
        EXPECT_EQ(Model(f.models.at(0)).y, 20);
    }
    ScriptClose(scriptId);

    // Value 10 gives the full travel of 4. Moving the slider to left 30 must carry both parts: the
    // track goes to 30 and the thumb to 30 + 4 = 34. Thumb frame 2 is index 1 in the list.
    Run(7, "setproperty O #6 10\n setproperty O #3 2\n setproperty O #0 30");
    const objSlider& moved = Object().slider;
    EXPECT_EQ(moved.thumbPos, 4);
    EXPECT_EQ(Model(moved.thumbFrames.frames.at(1).models.at(0)).x, 34);
    EXPECT_EQ(Model(moved.rangeFrames.frames.at(0).models.at(0)).x, 30);
    ScriptClose(scriptId);

    // The range from -2147483648 to 2147483647 is 4294967295, too large for 32 bits, as is the
    // distance of 2147483648 from the minimum to 0. Worked out in a wider type, 4 x 2147483648 /
    // 4294967295 comes to 2.
    Run(7, "setproperty O #5 2147483647\n setproperty O #4 -2147483648\n setproperty O #6 0");
    EXPECT_EQ(Object().slider.thumbPos, 2) << "ranges beyond 32 bits";
    ScriptClose(scriptId);

    // A minimum of 10 equals the maximum, so the range is 0 and there is nothing to divide the
    // travel by.
    Run(7, "setproperty O #4 10\n setproperty O #6 3");
    EXPECT_EQ(Object().slider.thumbPos, 0) << "no range: the thumb stays";
}

} // namespace
