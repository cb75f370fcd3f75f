// artgen's pictures and mats read back through the system's own readers.
#include "toolRun.h"

#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukUtilities.h"
#include "tools/artgen/artgen.h"

#include <gtest/gtest.h>

namespace {

// Runs artgen on a short recipe, then opens the resulting picture or mat with the framework's
// readers and checks single pixels or cells. make() has to come first in each test: it writes the
// content into the temporary program folder and then starts the units the readers need. The
// destructor stops those units in reverse order while the folders still exist, since members are
// destroyed after its body.
class Artgen : public ::testing::Test {
  protected:
    void make(const std::string& recipe) {
        toolResult result = ToolRunSource(ArtgenRun, folders, "art", recipe);
        ASSERT_EQ(result.code, 0) << result.messages;
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        MatUnitInitialization();
        started = true;
    }
    ~Artgen() override {
        // When artgen fails, make() returns before the units start, so there is nothing to stop.
        if (!started) return;
        MatUnitFinalization();
        LogUnitFinalization();
        DataFileUnitFinalization();
        UtilUnitFinalization();
    }
    TestFolders folders;
    bool started = false;
};

// Pixels lie row by row as 0xAARRGGBB: with width 16, (8, 2) is element 2 * 16 + 8 = 40. The
// coordinates are not checked against the picture's size.
uint32_t At(const imageData* image, int32_t x, int32_t y) {
    return image->pixels[static_cast<size_t>(y * image->width + x)];
}

TEST_F(Artgen, A32BitSpriteKeepsItsAlphaAndBleedsColourIntoClearPixels) {
    // Eight-digit colours put alpha first: FF is opaque, 2040C0 the colour. The dot has its centre
    // at (8, 8) and radius 4, so (8, 2) lies just outside it and (0, 0) far away.
    make("image \"Bin\\Sprites\\Dot.bmp\" 16 16 32\nellipse 8 8 4 4 #FF2040C0\n");
    imageData* image = nullptr;
    ImageOpen("Bin\\Sprites\\Dot.bmp", image);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->placeholder);
    EXPECT_EQ(image->bitsPerPixel, 32);
    EXPECT_EQ(At(image, 8, 8), 0xFF2040C0u);
    // Clear, but coloured like the dot next to it, so filtering keeps no black rim.
    EXPECT_EQ(At(image, 8, 2) >> 24, 0u);
    EXPECT_EQ(At(image, 8, 2) & 0xFFFFFF, 0x2040C0u);
    EXPECT_EQ(At(image, 0, 0), 0u);
    ImageListFree(image);
}

TEST_F(Artgen, LaterShapesAreLaidOverEarlierOnesAndTextIsDrawn) {
    make("image \"Bin\\A.bmp\" 64 32\nfill #000000\nrect 0 0 32 32 #FF0000 0 0\nrect 0 0 32 32 "
         "#800000FF 0 0\n"
         "text bold 20 48 4 #FFFFFF \"I\" centre\n");
    imageData* image = nullptr;
    ImageOpen("Bin\\A.bmp", image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 24);
    // The second rectangle has alpha 0x80, 128 of 255, so red keeps 255 * 127 / 255 = 127 and blue
    // gains 128. The tolerance of 1 allows for rounding.
    uint32_t mixed = At(image, 10, 10) & 0xFFFFFF;
    EXPECT_NEAR(mixed >> 16, 127, 1);
    EXPECT_NEAR(mixed & 255, 128, 1);
    uint32_t brightest = 0;
    // The text is centred on x = 48, so the stem of the "I" crosses this column; taking the
    // brightest pixel avoids assuming at which height.
    for (int32_t y = 0; y < 32; ++y) brightest = std::max(brightest, At(image, 48, y) & 255);
    EXPECT_GT(brightest, 200u);
    EXPECT_EQ(At(image, 60, 28) & 0xFFFFFF, 0u);
    ImageListFree(image);
}

TEST_F(Artgen, AGifHoldsExactlyTheColoursDrawn) {
    make("image \"Bin\\Map.gif\" 8 8\nfill #1C2A40\nrect 0 0 4 8 #FFFFFF 0 0\n");
    imageData* image = nullptr;
    ImageOpen("Bin\\Map.gif", image);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->placeholder);
    EXPECT_EQ(At(image, 1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(At(image, 6, 6) & 0xFFFFFF, 0x1C2A40u);
    ImageListFree(image);
}

TEST_F(Artgen, AMatGivesEachAreaItsRegion) {
    // Regions are numbered from 0 in the order named. Area 1 fills columns 0 and 1 of both rows,
    // area 2 the single cell at column 3, row 1, and cells no area covers stay 0.
    make("mat \"Bin\\A.mat\" 4 2\nregion TRANSPARENT\nregion PLAY\nregion QUIT\narea 1 0 0 2 "
         "2\narea 2 3 1 1 1\n");
    matData mat;
    MatOpen("Bin\\A.mat", mat);
    ASSERT_TRUE(MatValid(mat));
    ASSERT_EQ(mat.entries.size(), 3u);
    EXPECT_EQ(mat.entries[1].name, "PLAY");
    EXPECT_EQ(std::vector<uint8_t>(mat.cells.begin(), mat.cells.end()),
              (std::vector<uint8_t>{1, 1, 0, 0, 1, 1, 0, 2}));
}

} // namespace
