// Re-reading a font's pixels after a context change: the rebuild routines on their own, their
// failures, and a whole reset of a live display through the model unit.
#include <filesystem>

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "tests/fonts/fontTestUnits.h"

namespace {

// Tests that a font keeps its id and reads its pixels again from its font file after the GL
// context is replaced. Some tests call FontRebuildStart, FontRebuildTexel and FontRebuildEnd by
// hand, in that order; others use resetContext, which reaches the same routines through the model
// unit. The failure tests overwrite the font file on disk while the font stays open. Leaked files
// show up as a change in the number of open descriptors; the count includes the descriptor used
// for listing, so only differences between counts mean anything.
size_t openFileCount() {
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class FontRebuildTest : public FontGLTest {
  protected:
    void SetUp() override {
        FontGLTest::SetUp();
        spec = fotPaintedFont('A', {8, 6, 9}, 8);
        // The second image holds D and E, so a rebuild has to get past one image chunk to reach
        // the next. It brings two more characters, hence the raised last.
        spec.images.push_back(fotPaintedImages({12, 12}, 8)[0]);
        spec.last = 'E';
        file = fontFile(spec);
        fontId = FontOpen(display, file);
        ASSERT_GT(fontId, 0);
        FontColorSet(fontId, 0xFFFFFFFF);
    }

    std::vector<uint32_t> drawAll() const {
        return render([&] { FontDraw(fontId, 3, 5, "ABCDE"); });
    }

    fotSpec spec;
    std::string file;
    int32_t fontId = 0;
};

TEST_F(FontRebuildTest, ResetOfTheDisplayRedrawsTheSamePixels) {
    const std::vector<uint32_t> before = drawAll();
    expectFilled(before, 3, 5, 7, 7, fotSlotColour(0));
    // A character advances one less than its cell width, so D starts at 3 + 7 + 5 + 8 = 23 and is
    // 12 - 1 = 11 wide.
    expectFilled(before, 3 + 7 + 5 + 8, 5, 11, 7, fotSlotColour(0)); // D, first of the second image
    resetContext();
    EXPECT_EQ(drawAll(), before);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(FontIdByFile(display, file), fontId);
}

TEST_F(FontRebuildTest, StartSkipsTheHeaderAndNamesTheFont) {
    int32_t found = -7;
    int32_t handle = 0;
    FontRebuildStart(display, file, found, handle);
    ASSERT_GE(handle, 1);
    EXPECT_EQ(found, fontId);
    EXPECT_EQ(DataFileTell(handle), int32_t(2 + 5 + spec.name.size() + 1 + 3));
    FontRebuildEnd(handle);
    EXPECT_EQ(DataFileTell(handle), -1);

    // A file that no font of the display was opened from gives no font.
    const std::string other = fontFile(spec, "other.fot");
    FontRebuildStart(display, other, found, handle);
    EXPECT_GE(handle, 1);
    EXPECT_EQ(found, 0);
    FontRebuildEnd(handle);
}

TEST_F(FontRebuildTest, StartFailuresGiveNoHandle) {
    int32_t found = 0;
    int32_t handle = 1;
    FontRebuildStart(display, "Bin\\Fonts\\gone.fot", found, handle);
    EXPECT_LT(handle, 1);
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0], "FontRebuildStart - Unable to load font \"Bin\\Fonts\\gone.fot\".");

    // A bad header closes the file without a message; the caller reports it.
    const std::string bytes = fotFileBytes(spec);
    // The first image begins at 11 plus the length of the name, so the cuts at 1, 6 and 10 bytes
    // all end inside the header whatever the font is called.
    const std::string bad[] = {bytes.substr(0, 1),
                               std::string("\x01\x00"
                                           "fnt",
                                           5) +
                                   bytes.substr(5),
                               bytes.substr(0, 6), bytes.substr(0, 10)};
    for (const std::string& b : bad) {
        const size_t openFiles = openFileCount();
        handle = 1;
        FontRebuildStart(display, fontFile(b), found, handle);
        EXPECT_EQ(handle, 0);
        EXPECT_EQ(openFileCount(), openFiles);
    }
    EXPECT_EQ(errors().size(), 1U);
    FontRebuildStart(display, fontFile(spec), found, handle);
    EXPECT_GE(handle, 1);
    FontRebuildEnd(handle);
}

TEST_F(FontRebuildTest, TexelFailureDeletesTheFont) {
    const std::string good = fotFileBytes(spec);
    const size_t image = 2 + 5 + spec.name.size() + 1 + 3;
    // Declares a chunk longer than the file holds, so the pixels can be read and only skipping the
    // declared rest fails. With 1500 extra bytes a full piece of 1024 runs out; with 100 only the
    // last, shorter piece is left to fail.
    const auto longer = [&](int32_t extra) {
        fotSpec s = spec;
        s.images[0].lengthOverride = int32_t(5 + 16384 + 2 + 3) + extra;
        return fotFileBytes(s).substr(0, image + 5 + 16384 + 2 + 3);
    };
    const struct {
        std::string bytes;
        std::string what;
    } cases[] = {
        {good.substr(0, image + 2), "Could not read chunk ID"},
        {good.substr(0, image) + "IMX" + good.substr(image + 3), "Invalid chunk ID encountered"},
        {good.substr(0, image + 4), "Could not read chunk size"},
        {good.substr(0, image + 5 + 100), "Could not read pixel data"},
        // The rest is skipped in pieces of 1024 bytes and a last shorter one.
        {longer(1500), "Could not read to end of image data"},
        {longer(100), "Could not read to end of chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // On the first pass the font is already open from SetUp. Opening it again must give the
        // same font, because a single deletion has to leave nothing under this name.
        const int32_t id = FontOpen(display, file);
        ASSERT_GT(id, 0);
        fontFile(c.bytes);
        int32_t found = 0;
        int32_t handle = 0;
        FontRebuildStart(display, file, found, handle);
        ASSERT_EQ(found, id);
        const size_t openFiles = openFileCount();
        FontRebuildTexel(found, handle, -1, 0);
        // Texel closes the file itself when it fails, so the End below gets a handle that is
        // already closed.
        EXPECT_EQ(openFileCount(), openFiles - 1);
        FontRebuildEnd(handle);
        EXPECT_EQ(errors().back(), "FontRebuildTexel -" + c.what + " when rebuilding font \"" +
                                       file + "\".  Font deleted.");
        EXPECT_EQ(FontIdByFile(display, file), 0);
        EXPECT_EQ(ModelTextureIndexByName(display, file), -1);
        // The next pass opens the font again under the same name and needs a complete file.
        fontFile(good);
    }
}

TEST_F(FontRebuildTest, TexelOfAnAbsentFontReadsNothing) {
    int32_t found = 0;
    int32_t handle = 0;
    FontRebuildStart(display, file, found, handle);
    const int32_t position = DataFileTell(handle);
    FontRebuildTexel(0, handle, 1, 0);
    EXPECT_EQ(DataFileTell(handle), position);
    FontRebuildEnd(handle);
    EXPECT_TRUE(errors().empty());
}

TEST_F(FontRebuildTest, FailedRebuildDuringAResetLeavesNoFontBehind) {
    // The first image is whole and the second stops after its 5 header bytes and 95 bytes of
    // pixels, so the failure comes when part of the font has already been read.
    fontFile(
        fotFileBytes(spec).substr(0, 2 + 5 + spec.name.size() + 1 + 3 + 5 + 16384 + 2 + 3 + 100));
    resetContext();
    EXPECT_EQ(FontIdByFile(display, file), 0);
    EXPECT_EQ(ModelTextureIndexByName(display, file), -1);
    EXPECT_EQ(errors().back(),
              "FontRebuildTexel -Could not read pixel data when rebuilding font \"" + file +
                  "\".  Font deleted.");
    EXPECT_FALSE(contains(drawAll(), fotSlotColour(0)));
}

} // namespace
