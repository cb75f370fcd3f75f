// Drawing a script, read back before the swap: the letterbox of BestFit,
// pointers in window pixels, draw order, list slots with their frames and
// text colours, sliders, labels, cameras and render procedures.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "framework/zukGraphics.h"
#include "platform/platformApp.h"
#include "script/zukScriptCompile.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"
#include "tests/scriptui/scriptUiFixture.h"
#include "tests/support/fakeClock.h"
#include "tests/support/logLines.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/fotBuilder.h"

namespace {

constexpr uint32_t black = 0x000000;
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t green = 0x00FF00;
constexpr uint32_t blue = 0x0000FF;
constexpr uint32_t grey = 0x808080;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t white = 0xFFFFFF;

class Render : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        scriptId = NewScript();
    }

    objEntry Display(int32_t width, int32_t height, int32_t viewMode) const {
        objEntry object = FillDisplay();
        object.display = {width, height, viewMode};
        return object;
    }

    objEntry Color(const std::string& name, int32_t left, int32_t top, int32_t width,
                   int32_t height, uint32_t colour, int32_t order = 0) const {
        objEntry object;
        object.name = name;
        object.type = scriptObjectColor;
        object.displayId = display;
        object.order = order;
        object.color = {left, top, width, height, static_cast<int32_t>(colour), 255, true, true, 0};
        return object;
    }

    // A one-colour bitmap in the program folder, by the name the game uses.
    std::string Image(const std::string& name, int32_t width, int32_t height,
                      uint32_t colour) const {
        bmpFile file;
        file.image.width = width;
        file.image.height = height;
        file.image.values.assign(static_cast<size_t>(width) * height, colour);
        const std::vector<uint8_t> bytes = BmpFileBuild(file);
        folders.writeFile("Bin/Art/" + name, std::string(bytes.begin(), bytes.end()));
        return "Bin\\Art\\" + name;
    }

    // One frame per image.
    static frameSet Frames(const std::vector<std::string>& images, int32_t left, int32_t top) {
        frameSet frames;
        for (const std::string& image : images) {
            frames.frames.push_back({{image}, {}});
        }
        frames.left = left;
        frames.top = top;
        return frames;
    }

    objEntry Pointer() const {
        objEntry object;
        object.name = "ARROW";
        object.type = scriptObjectPointer;
        object.displayId = display;
        object.order = 100;
        object.pointer = {1, true, Frames({Image("arrow.bmp", 8, 8, blue)}, 0, 0)};
        return object;
    }

    // Compiles the objects as the loader's last step does.
    void Compile() {
        ASSERT_EQ(ScriptCompile(ScriptIndexOf(scriptId)), 1);
        TakeEvents();
    }

    static void ExpectRow(const std::vector<uint32_t>& picture, int32_t y, int32_t from, int32_t to,
                          uint32_t colour) {
        for (int32_t x = from; x < to; ++x) {
            ASSERT_EQ(At(picture, x, y), colour) << "at " << x << ", " << y;
        }
    }

    static void ExpectBox(const std::vector<uint32_t>& picture, int32_t left, int32_t top,
                          int32_t width, int32_t height, uint32_t colour) {
        for (int32_t y = top; y < top + height; ++y) {
            ExpectRow(picture, y, left, left + width, colour);
        }
    }

    int32_t scriptId = 0;
};

// The screen's W units are the letterbox's columns and its H units its
// rows: a W by H object covers the letterbox, and anything larger goes on
// over the bars.
TEST_F(Render, BestFitLetterboxesTheScreenAndRestoresTheViewport) {
    Add(scriptId, Display(640, 480, 1));
    Add(scriptId, Color("BACK", 0, 0, 640, 480, red));
    Add(scriptId, Color("MARK", 10, 10, 5, 5, green, 1));
    Add(scriptId, Pointer());
    Compile();
    PointTo(100, 5);
    const std::vector<uint32_t> picture = Picture(scriptId);
    // s = 2: the screen covers rows 32 to 991, every unit two pixels.
    ExpectRow(picture, 31, 0, screenWidth, black);
    ExpectRow(picture, 32, 0, 100, red);
    ExpectRow(picture, 991, 0, screenWidth, red);
    ExpectRow(picture, 992, 0, screenWidth, black);
    ExpectRow(picture, 1023, 0, screenWidth, black);
    ExpectBox(picture, 20, 52, 10, 10, green);
    EXPECT_EQ(At(picture, 19, 52), red);
    EXPECT_EQ(At(picture, 30, 61), red);
    // The pointer is in window pixels, on the bar above the screen.
    ExpectBox(picture, 100, 5, 8, 8, blue);
    EXPECT_EQ(At(picture, 108, 5), black);

    GraphicsRenderBegin(display);
    ScriptRender(scriptId, display);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    GraphicsRenderEnd(display);
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, screenWidth, screenHeight}));
}

// What lies beyond a BestFit screen's edges shows on the bars, on the same
// scale; what the game draws after the script lands on the letterbox too.
TEST_F(Render, BestFitDrawsBeyondTheScreenOnTheBars) {
    Add(scriptId, Display(640, 480, 1));
    Add(scriptId, Color("DIM", -100, -100, 840, 680, grey));
    Add(scriptId, Color("EDGE", 630, 470, 20, 20, green, 1));
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    ExpectRow(picture, 0, 0, screenWidth, grey);
    ExpectRow(picture, 1023, 0, 1200, grey);
    // The screen ends above row 992; the object on its corner runs on into
    // the band below, to row 1011.
    ExpectBox(picture, 1260, 972, 20, 40, green);
    EXPECT_EQ(At(picture, 1259, 990), grey);
    EXPECT_EQ(At(picture, 1260, 1012), grey);

    GraphicsRenderBegin(display);
    ScriptRender(scriptId, display);
    glDisable(GL_TEXTURE_2D);
    glColor4ub(255, 0, 0, 255);
    glBegin(GL_QUADS);
    glVertex2i(10, 10);
    glVertex2i(15, 10);
    glVertex2i(15, 15);
    glVertex2i(10, 15);
    glEnd();
    glFinish();
    std::array<uint8_t, 4> inside{};
    std::array<uint8_t, 4> before{};
    glReadBuffer(GL_BACK);
    glReadPixels(22, screenHeight - 1 - 54, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside.data());
    glReadPixels(17, screenHeight - 1 - 54, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, before.data());
    GraphicsRenderEnd(display);
    EXPECT_EQ(inside, (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(before[0], 0x80) << "units 10 to 15 start at column 20";
}

// The columns and rows that show the colour: first..last of each, and the
// number of its pixels.
struct colourExtent {
    int32_t left = -1;
    int32_t right = -1;
    int32_t top = -1;
    int32_t bottom = -1;
    int64_t pixels = 0;
    bool operator==(const colourExtent&) const = default;
    friend void PrintTo(const colourExtent& e, std::ostream* out) {
        *out << "columns " << e.left << ".." << e.right << ", rows " << e.top << ".." << e.bottom
             << ", " << e.pixels << " pixels";
    }
};

// A BestFit screen of W units covers its letterbox's W columns exactly,
// at whole scales and others; what reaches past it shows on the bars.
TEST_F(Render, BestFitScreenCoversExactlyItsLetterbox) {
    const struct {
        int32_t width;
        int32_t height;
        colourExtent screen;
    } cases[] = {
        {640, 480, {0, 1279, 32, 991, 1280 * 960}},    // s = 2
        {400, 400, {128, 1151, 0, 1023, 1024 * 1024}}, // s = 2.56
        {1024, 768, {0, 1279, 32, 991, 1280 * 960}},   // s = 1.25: the game's screens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const int32_t id = NewScript();
        Add(id, Display(c.width, c.height, 1));
        Add(id, Color("BEYOND", -50, -50, c.width + 100, c.height + 100, grey));
        Add(id, Color("SCREEN", 0, 0, c.width, c.height, red, 1));
        ASSERT_EQ(ScriptCompile(ScriptIndexOf(id)), 1);
        TakeEvents();
        const std::vector<uint32_t> picture = Picture(id);
        colourExtent shown;
        for (int32_t y = 0; y < screenHeight; ++y) {
            for (int32_t x = 0; x < screenWidth; ++x) {
                if (At(picture, x, y) != red) {
                    continue;
                }
                shown.left = shown.pixels == 0 ? x : std::min(shown.left, x);
                shown.right = std::max(shown.right, x);
                shown.top = shown.pixels == 0 ? y : shown.top;
                shown.bottom = y;
                ++shown.pixels;
            }
        }
        std::printf("%d x %d: %s\n", c.width, c.height, ::testing::PrintToString(shown).c_str());
        EXPECT_EQ(shown, c.screen);
        // The bars show what lies beyond the screen.
        const int32_t middleX = (shown.left + shown.right) / 2;
        const int32_t middleY = (shown.top + shown.bottom) / 2;
        const std::array<std::pair<int32_t, int32_t>, 4> beyond{{{shown.left - 1, middleY},
                                                                 {shown.right + 1, middleY},
                                                                 {middleX, shown.top - 1},
                                                                 {middleX, shown.bottom + 1}}};
        for (const auto& [x, y] : beyond) {
            if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) {
                EXPECT_EQ(At(picture, x, y), grey) << "at " << x << ", " << y;
            }
        }
    }
}

// 256 x 201 at s = 5 covers 1280 x 1005 from row 9; GL's rows count from
// the bottom, so the viewport starts 1024 - 9 - 1005 = 10 rows above it.
TEST_F(Render, TheLetterboxLiesWhereThePointerMappingPutsIt) {
    Add(scriptId, Display(256, 201, 1));
    Add(scriptId, Color("BACK", 0, 0, 256, 201, red));
    Add(scriptId, Color("CORNER", 0, 0, 1, 1, green, 1));
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    ExpectRow(picture, 8, 0, screenWidth, black);
    ExpectRow(picture, 9, 5, screenWidth, red);
    ExpectRow(picture, 1013, 0, screenWidth, red);
    ExpectRow(picture, 1014, 0, screenWidth, black);
    ExpectBox(picture, 0, 9, 5, 5, green);

    // The pointer on the corner's pixels maps to unit (0, 0).
    int32_t displayId = 0;
    int32_t rawX = 0;
    int32_t rawY = 0;
    int32_t x = -1;
    int32_t y = -1;
    PointTo(4, 13);
    ScriptPointerGet(ScriptIndexOf(scriptId), displayId, rawX, rawY, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(Render, NoDisplayObjectOrNoUsableOneDrawsNothing) {
    objEntry elsewhere = Display(640, 480, 0);
    elsewhere.displayId = display + 1;
    Add(scriptId, elsewhere);
    Add(scriptId, Color("BACK", 0, 0, 640, 480, red));
    Add(scriptId, Pointer());
    Compile();
    PointTo(100, 100);
    std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), black),
              static_cast<ptrdiff_t>(picture.size()));

    Record(scriptId).objects[0].displayId = display;
    Record(scriptId).objects[0].display = {0, 480, 1};
    picture = Picture(scriptId);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), black),
              static_cast<ptrdiff_t>(picture.size()));
}

TEST_F(Render, PointersUnderFillAreDrawnInWindowPixels) {
    Add(scriptId, Display(640, 480, 0));
    Add(scriptId, Pointer());
    Add(scriptId, Color("MARK", 10, 10, 5, 5, green, 200));
    Compile();
    PointTo(300, 700);
    const std::vector<uint32_t> picture = Picture(scriptId);
    // The 2D projection spreads 1023 units over 1024 rows: allow a pixel.
    ExpectBox(picture, 301, 701, 6, 6, blue);
    EXPECT_EQ(At(picture, 310, 703), black);
    EXPECT_EQ(At(picture, 303, 710), black);
    EXPECT_EQ(At(picture, 298, 703), black);
    // The projection is the screen's again after the pointer: 2 x 2.13 pixels a unit.
    ExpectBox(picture, 20, 22, 10, 10, green);
}

TEST_F(Render, LaterInTheDrawListCoversEarlier) {
    Add(scriptId, Display(screenWidth, screenHeight, 0));
    Add(scriptId, Color("FIRST", 100, 100, 100, 100, red, 3));
    Add(scriptId, Color("SECOND", 150, 150, 100, 100, green, 3));
    Add(scriptId, Color("BELOW", 120, 120, 200, 200, blue, 1));
    objEntry hidden = Color("HIDDEN", 100, 100, 300, 300, white, 9);
    hidden.color.visible = false;
    Add(scriptId, hidden);
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(At(picture, 160, 160), green);
    EXPECT_EQ(At(picture, 140, 140), red);
    EXPECT_EQ(At(picture, 300, 300), blue);
    EXPECT_EQ(At(picture, 350, 350), black);
}

class RenderList : public Render {
  protected:
    // Ten cells "A".."J" in white glyphs; frames normal, selected, pointed at.
    objEntry List(int32_t firstVisible) {
        fotSpec font = fotPaintedFont('A', std::vector<uint8_t>(10, 9), 10);
        for (fotImageSpec& image : font.images) {
            for (uint32_t& p : image.pixels) {
                p = 0xFFFFFFFF;
            }
        }
        folders.writeFile("Bin/Fonts/cells.fot", fotFileBytes(font));
        objEntry object;
        object.name = "CELLS";
        object.type = scriptObjectList;
        object.displayId = display;
        objList& list = object.list;
        list.kind = "VERTICAL";
        list.fontFile = "Bin\\Fonts\\cells.fot";
        list.color = static_cast<int32_t>(red);
        list.colorSelected = static_cast<int32_t>(yellow);
        list.frame = 1;
        list.frameSelected = 2;
        list.frameMouseOver = 3;
        list.cellCount = 4;
        list.textOffsetX = 5;
        list.visible = true;
        list.enabled = true;
        list.firstVisible = firstVisible;
        list.selected = 3;
        list.mouseOver = 4;
        for (char c = 'A'; c <= 'J'; ++c) {
            parameter cell;
            cell.valueKind = scriptKindString;
            cell.stringValue = std::string(1, c);
            list.cells.push_back(cell);
        }
        list.frames =
            Frames({Image("normal.bmp", 100, 20, grey), Image("selected.bmp", 100, 20, blue),
                    Image("over.bmp", 100, 20, green)},
                   200, 100);
        return object;
    }

    void SetUp() override {
        Render::SetUp();
        Add(scriptId, Display(screenWidth, screenHeight, 0));
    }

    // The frame colour of slot k and the colour of its text (black: none).
    static std::pair<uint32_t, uint32_t> Slot(const std::vector<uint32_t>& picture, int32_t k) {
        // Text at x = 205, y = 100 + (20 - 10) / 2 + 20k; glyph ink is 8 x 9.
        return {At(picture, 290, 102 + 20 * k), At(picture, 208, 109 + 20 * k)};
    }
};

TEST_F(RenderList, SlotsShowTheCellsFromTheFirstVisible) {
    Add(scriptId, List(2));
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(Slot(picture, 0), std::make_pair(grey, red));
    EXPECT_EQ(Slot(picture, 1), std::make_pair(blue, yellow)) << "selected";
    EXPECT_EQ(Slot(picture, 2), std::make_pair(green, red)) << "pointed at";
    EXPECT_EQ(Slot(picture, 3), std::make_pair(grey, red));
    EXPECT_EQ(At(picture, 290, 182), black) << "four slots only";
    // The cell models are back where the compile step put them.
    const std::vector<uint32_t> again = Picture(scriptId);
    EXPECT_EQ(again, picture);
}

TEST_F(RenderList, CellsPastTheValuesShowTheirFrameOnly) {
    Add(scriptId, List(8));
    Record(scriptId).objects.back().list.frameMouseOver = 0;
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(Slot(picture, 0), std::make_pair(grey, red));
    EXPECT_EQ(Slot(picture, 1), std::make_pair(grey, red));
    EXPECT_EQ(Slot(picture, 2), std::make_pair(grey, grey));
    EXPECT_EQ(Slot(picture, 3), std::make_pair(grey, grey));
}

// A row is lit only while the pointer is over it: not once the pointer has
// moved onto a button beside the list or off every object, nor while a
// press held on that button passes over the list.
TEST_F(RenderList, ARowIsLitOnlyWhileThePointerIsOverIt) {
    Add(scriptId, List(0));
    Record(scriptId).objects.back().list.mouseOver = -1;
    Compile();
    Add(scriptId, ButtonAt("BESIDE", 400, 100, 100, 20));
    PointTo(250, 125);
    EXPECT_EQ(Slot(Picture(scriptId), 1).first, green);
    PointTo(450, 110);
    EXPECT_EQ(Slot(Picture(scriptId), 1).first, grey) << "on the button";
    PointTo(250, 145);
    EXPECT_EQ(Slot(Picture(scriptId), 2).first, green);
    PointTo(250, 400);
    EXPECT_EQ(Slot(Picture(scriptId), 2).first, grey) << "off every object";
    PointTo(450, 110);
    Button(1, true);
    Frame(scriptId);
    PointTo(250, 125);
    EXPECT_EQ(Slot(Picture(scriptId), 1).first, grey) << "with the button held";
    Button(1, false);
    Frame(scriptId);
    PointTo(250, 105);
    EXPECT_EQ(Slot(Picture(scriptId), 0).first, green) << "after the release";
}

TEST_F(RenderList, WithoutASelectedFrameTheSelectedCellEndsTheList) {
    Add(scriptId, List(2));
    Record(scriptId).objects.back().list.frameSelected = 0;
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(Slot(picture, 0), std::make_pair(grey, red));
    for (int32_t k = 1; k < 4; ++k) {
        EXPECT_EQ(Slot(picture, k), std::make_pair(black, black)) << "slot " << k;
    }
}

TEST_F(Render, SlidersWithoutARangeShowTheTrackOnly) {
    Add(scriptId, Display(screenWidth, screenHeight, 0));
    objEntry object;
    object.name = "VOLUME";
    object.type = scriptObjectSlider;
    object.displayId = display;
    object.slider.frameRange = 1;
    object.slider.frameSlider = 1;
    object.slider.minValue = 5;
    object.slider.maxValue = 5;
    object.slider.visible = true;
    object.slider.rangeFrames = Frames({Image("track.bmp", 200, 10, grey)}, 100, 100);
    object.slider.thumbFrames = Frames({Image("thumb.bmp", 20, 20, yellow)}, 100, 100);
    Add(scriptId, object);
    Compile();
    std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(At(picture, 105, 105), grey);
    EXPECT_EQ(At(picture, 105, 115), black);
    Record(scriptId).objects.back().slider.maxValue = 6;
    picture = Picture(scriptId);
    EXPECT_EQ(At(picture, 105, 105), yellow);
    EXPECT_EQ(At(picture, 105, 115), yellow);
}

TEST_F(Render, LabelsAreOpaqueInTheirColourOnOneLineOrWrapped) {
    Add(scriptId, Display(screenWidth, screenHeight, 0));
    folders.writeFile("Bin/Fonts/label.fot", fotFileBytes(fotPaintedFont('A', {9, 9, 9}, 10)));
    objEntry label;
    label.name = "TITLE";
    label.type = scriptObjectLabel;
    label.displayId = display;
    label.label.left = 100;
    label.label.top = 100;
    label.label.fontFile = "Bin\\Fonts\\label.fot";
    label.label.color = static_cast<int32_t>(white);
    label.label.text = "AB C";
    label.label.visible = true;
    Add(scriptId, label);
    label.name = "WRAPPED";
    label.label.top = 200;
    label.label.wrapWidth = 20;
    Add(scriptId, label);
    label.name = "NEGATIVE";
    label.label.top = 300;
    label.label.wrapWidth = -5;
    Add(scriptId, label);
    Compile();
    const std::vector<uint32_t> picture = Picture(scriptId);
    // Glyphs are painted in their slot's colour, which opaque white leaves;
    // the blank is not in the font. Lines are 10 pixels apart.
    EXPECT_EQ(At(picture, 102, 102), fotSlotColour(0) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 110, 102), fotSlotColour(1) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 118, 102), fotSlotColour(2) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 102, 112), black);
    EXPECT_EQ(At(picture, 102, 202), fotSlotColour(0) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 110, 202), fotSlotColour(1) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 118, 202), black) << "C wrapped to the second line";
    EXPECT_EQ(At(picture, 102, 212), fotSlotColour(2) & 0xFFFFFF);
    EXPECT_EQ(At(picture, 102, 302), black) << "a negative width makes no lines";
}

// A camera's view is given in the screen's units from the screen's lower
// left and lands on the window as the screen does; its own space fills it.
TEST_F(Render, CamerasShowTheirSpaceInAViewPlacedOnTheScreen) {
    struct box {
        int32_t left, top, width, height;
    };
    struct edges {
        int32_t left, right, top, bottom;
    };
    struct cameraCase {
        const char* what;
        objDisplay screen;
        objCamera view;
        box shown;     // inside the green object the camera shows
        edges outside; // just left of it, right of it, above and below
        box after;     // inside the red object drawn after the camera
    };
    const cameraCase cases[] = {
        {"one pixel per unit",
         {1280, 1024, 0},
         {true, 600, 100, 400, 300, 1000, 2000, {"SHOWN"}, {}},
         {612, 636, 46, 26},
         {608, 664, 630, 668},
         {101, 101, 3, 3}},
        {"stretched twice",
         {640, 512, 0},
         {true, 300, 50, 200, 150, 1000, 2000, {"SHOWN"}, {}},
         {624, 648, 92, 52},
         {616, 724, 640, 708},
         {201, 201, 8, 8}},
        // 1.25 pixels per unit, the screen 32 rows below the window's top.
        {"letterboxed",
         {1024, 768, 1},
         {true, 424, 288, 512, 308, 1010, 2010, {"SHOWN"}, {}},
         {534, 251, 54, 30},
         {526, 596, 243, 288},
         {126, 158, 4, 4}},
    };
    for (const cameraCase& c : cases) {
        SCOPED_TRACE(c.what);
        scriptId = NewScript();
        Add(scriptId, Display(c.screen.width, c.screen.height, c.screen.viewMode));
        Add(scriptId, Color("SHOWN", 1010, 2010, 50, 30, green));
        objEntry camera;
        camera.name = "VIEW";
        camera.type = scriptObjectCamera;
        camera.displayId = display;
        camera.order = 1;
        camera.camera = c.view;
        Add(scriptId, camera);
        Add(scriptId, Color("AFTER", 100, 100, 5, 5, red, 2));
        Compile();
        std::vector<uint32_t> picture = Picture(scriptId);
        ExpectBox(picture, c.shown.left, c.shown.top, c.shown.width, c.shown.height, green);
        const int32_t midX = c.shown.left + c.shown.width / 2;
        const int32_t midY = c.shown.top + c.shown.height / 2;
        EXPECT_EQ(At(picture, c.outside.left, midY), black);
        EXPECT_EQ(At(picture, c.outside.right, midY), black);
        EXPECT_EQ(At(picture, midX, c.outside.top), black);
        EXPECT_EQ(At(picture, midX, c.outside.bottom), black);
        // The screen's projection is back for what follows.
        ExpectBox(picture, c.after.left, c.after.top, c.after.width, c.after.height, red);

        Record(scriptId).objects[2].camera.enabled = false;
        picture = Picture(scriptId);
        EXPECT_EQ(std::count(picture.begin(), picture.end(), green), 0)
            << "nor drawn by the main list";
        ScriptClose(scriptId);
    }
}

// Ticks scroll animated textures also when nothing listens.
TEST_F(Render, AnimatedTexturesScrollAtEachTick) {
    FakeClock clock(1000);
    Record(scriptId).hasListener = 0;
    Add(scriptId, Display(screenWidth, screenHeight, 0));
    bmpFile file;
    file.image.width = 64;
    file.image.height = 64;
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            file.image.values.push_back(x < 32 ? red : green);
        }
    }
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    folders.writeFile("Bin/Art/halves.bmp", std::string(bytes.begin(), bytes.end()));
    objEntry object;
    object.name = "WATER";
    object.type = scriptObjectAtex;
    object.displayId = display;
    objAtex& atex = object.atex;
    atex.left = 100;
    atex.top = 100;
    atex.alpha = 255;
    atex.visible = true;
    atex.texture = "Bin\\Art\\halves.bmp";
    // Half the texture's width per tick of 33 ms.
    atex.uvelocity = 970;
    atex.triangles.triangleCount = 2;
    atex.triangles.triangles = {{0, 0, 0, 0, 0, 64, 0, 64, 64, 64, 64, 64},
                                {0, 0, 0, 0, 64, 64, 64, 64, 64, 0, 64, 0}};
    Add(scriptId, object);
    Compile();
    std::vector<uint32_t> picture = Picture(scriptId);
    EXPECT_EQ(At(picture, 110, 110), green) << "the first update ticked";
    EXPECT_EQ(At(picture, 150, 110), red);
    clock.advance(20);
    EXPECT_EQ(At(Picture(scriptId), 110, 110), green);
    clock.advance(20);
    picture = Picture(scriptId);
    EXPECT_EQ(At(picture, 110, 110), red);
    EXPECT_EQ(At(picture, 150, 110), green);
}

std::vector<std::pair<int32_t, std::string>> rendered;

TEST_F(Render, RenderObjectsCallTheirProcedureEveryFrame) {
    rendered.clear();
    ASSERT_TRUE(
        ScriptAppRoutineRegisterRender("DrawMap", [](int32_t displayId, const std::string& name) {
            rendered.emplace_back(displayId, name);
        }));
    Add(scriptId, Display(screenWidth, screenHeight, 0));
    objEntry object;
    object.name = "MAP";
    object.type = scriptObjectRender;
    object.displayId = display;
    object.render.appRoutineName = "drawmap";
    Add(scriptId, object);
    object.name = "WRONG";
    object.render.appRoutineName = "Probe";
    Add(scriptId, object);
    Compile();
    Frame(scriptId);
    Frame(scriptId);
    EXPECT_EQ(rendered,
              (std::vector<std::pair<int32_t, std::string>>{{display, "MAP"}, {display, "MAP"}}));
    const std::string line =
        "ScriptAppRoutineRenderRun - App routine \"PROBE\" is not a render procedure.";
    const std::vector<std::string> errors = logErrorLines(folders.userDataFolder());
    EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 2);
}

std::vector<int32_t> closedByProcedure;

// Scripts A, B (drawn: the procedure, then a red box), C and D (green boxes
// where B's is). The procedure closes earlier scripts, B's own among them;
// B's list goes on only while B is open, and never onto another's.
TEST_F(Render, ARenderProcedureThatClosesScriptsEndsOnlyItsOwnList) {
    ASSERT_TRUE(ScriptAppRoutineRegisterRender("CloseScripts", [](int32_t, const std::string&) {
        for (const int32_t id : closedByProcedure) {
            ScriptClose(id);
        }
    }));
    const struct {
        bool closesOwn;
        uint32_t box;
    } cases[] = {{false, red}, {true, black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closesOwn ? "closes its own" : "closes an earlier one");
        const int32_t earlier = NewScript();
        const int32_t drawn = NewScript();
        objEntry procedure;
        procedure.name = "CLOSER";
        procedure.type = scriptObjectRender;
        procedure.displayId = display;
        procedure.order = 1;
        procedure.render.appRoutineName = "closescripts";
        Add(drawn, Display(screenWidth, screenHeight, 0));
        Add(drawn, procedure);
        Add(drawn, Color("OWN", 100, 100, 100, 100, red, 2));
        const int32_t later = NewScript();
        const int32_t last = NewScript();
        for (const int32_t id : {later, last}) {
            Add(id, Display(screenWidth, screenHeight, 0));
            Add(id, Color("OTHER1", 100, 100, 100, 100, green, 1));
            Add(id, Color("OTHER2", 100, 100, 100, 100, green, 2));
        }
        for (const int32_t id : {earlier, drawn, later, last}) {
            ASSERT_EQ(ScriptCompile(ScriptIndexOf(id)), 1);
        }
        closedByProcedure = {earlier};
        if (c.closesOwn) {
            closedByProcedure.push_back(drawn);
        }
        const int32_t before = ScriptCount();
        const std::vector<uint32_t> picture = Picture(drawn);
        EXPECT_EQ(At(picture, 150, 150), c.box);
        // The closed records go once the frame is done.
        EXPECT_EQ(ScriptCount(), before - static_cast<int32_t>(closedByProcedure.size()));
        EXPECT_EQ(ScriptIndexOf(earlier), -1);
        EXPECT_EQ(ScriptIndexOf(drawn) < 0, c.closesOwn);
        EXPECT_GE(ScriptIndexOf(last), 0);
    }
}

// What reached the window, seen by another program after the swap.
TEST_F(Render, TheWindowShowsTheFrame) {
    Add(scriptId, Display(640, 480, 1));
    Add(scriptId, Color("BACK", 0, 0, 640, 480, red));
    Compile();
    Frame(scriptId);
    PlatformAppProcessMessages();
    const auto pixel = [](int32_t x, int32_t y) {
        const std::string command = "import -window root -crop 1x1+" + std::to_string(x) + "+" +
                                    std::to_string(y) + " -depth 8 txt:- 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string text;
        std::array<char, 256> buffer{};
        while (pipe != nullptr && fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            text += buffer.data();
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        return text;
    };
    EXPECT_NE(pixel(640, 500).find("#FF0000"), std::string::npos) << pixel(640, 500);
    EXPECT_NE(pixel(640, 10).find("#000000"), std::string::npos) << pixel(640, 10);
}

} // namespace
