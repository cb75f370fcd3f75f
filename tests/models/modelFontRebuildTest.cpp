// Rebuilding font textures from their .FOT files: a font redraws the same
// pixels, a missing file leaves no stale names, and a file that lost an image
// chunk deletes the font in the middle of the walk without harming the rest.
#include <gtest/gtest.h>

#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tests/models/modelTestUnits.h"
#include "tools/writers/fotBuilder.h"

namespace {

// 40 glyphs of width 10 and height 12 need two image chunks.
const std::vector<uint8_t> widths(40, 10);

class modelFontRebuild : public modelUnitTest {
  protected:
    void SetUp() override {
        modelUnitTest::SetUp();
        screen = std::make_unique<glDisplay>(200, 40);
        fontPath = WriteFont(fotPaintedFont('A', widths, 12));
        font = FontOpen(screen->Id(), fontPath);
        ASSERT_GT(font, 0);
        fontTexture = FontTexture();
        ASSERT_EQ(ModelTextureRecord(fontTexture)->tiles.size(), 2u);
        // An image texture after the font's, so the walk must go on past it.
        picturePath = WriteImage("after.tga", 4, 4, 24, std::vector<uint32_t>(16, 0x2040C0));
        picture = ModelOpen(screen->Id(), picturePath);
        ModelPositionSet(picture, 190, 30, -5);
    }
    void TearDown() override {
        screen.reset();
        modelUnitTest::TearDown();
    }

    std::string WriteFont(const fotSpec& spec) {
        std::string bytes = fotFileBytes(spec);
        return Write("font.fot", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    int32_t FontTexture() const {
        for (const texture& item : ModelRegistry().displays[0].textures) {
            if (ModelExtension(item.name) == ".FOT") {
                return item.id;
            }
        }
        return -1;
    }

    std::vector<uint32_t> Draw() {
        screen->Begin();
        FontColorSet(font, 0xFFFFFFFF);
        // The first and the last glyph come from different image chunks.
        FontDraw(font, 0, 0, "AHh");
        ModelDraw(picture);
        return screen->Pixels();
    }

    std::unique_ptr<glDisplay> screen;
    std::string fontPath;
    std::string picturePath;
    int32_t font = 0;
    int32_t fontTexture = -1;
    int32_t picture = -1;
};

TEST_F(modelFontRebuild, FontRedrawsTheSamePixels) {
    std::vector<uint32_t> before = Draw();
    ASSERT_EQ(before[0], fotSlotColour(0) & 0xFFFFFF);
    ASSERT_EQ(before[size_t(9 * 2 + 1)], fotSlotColour(39) & 0xFFFFFF);
    ModelAssetsRelease();
    screen->RecreateContext();
    ModelAssetsRecompile();
    EXPECT_EQ(Draw(), before);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(modelFontRebuild, MissingFontFileLeavesTextureWithoutNames) {
    std::vector<uint32_t> before = Draw();
    std::remove(fontPath.c_str());
    ModelAssetsRelease();
    ModelAssetsRecompile();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "FontRebuildStart - Unable to load font \"" + fontPath + "\".",
                            "ModelAssetsRecompile - Could not reread font file."}));
    ASSERT_NE(ModelTextureRecord(fontTexture), nullptr);
    EXPECT_EQ(ModelTextureRecord(fontTexture)->tiles, (std::vector<uint32_t>{0, 0}));
    std::vector<uint32_t> after = Draw();
    EXPECT_EQ(after.back(), before.back());
}

TEST_F(modelFontRebuild, LostImageChunkDeletesFontAndTheWalkGoesOn) {
    std::vector<uint32_t> before = Draw();
    fotSpec cut = fotPaintedFont('A', widths, 12);
    cut.images.resize(1);
    WriteFont(cut);
    ModelAssetsRelease();
    ModelAssetsRecompile();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "FontRebuildTexel -Could not read chunk ID when rebuilding font \"" +
                            fontPath + "\".  Font deleted."}));
    EXPECT_EQ(ModelTextureRecord(fontTexture), nullptr);
    EXPECT_EQ(FontIdByFile(screen->Id(), fontPath), 0);
    // Only the picture's texture and model are left, rebuilt and compiled.
    ASSERT_EQ(ModelRegistry().displays[0].models.size(), 1u);
    EXPECT_TRUE(ModelRecord(picture)->compiled);
    screen->Begin();
    ModelDraw(picture);
    EXPECT_EQ(screen->Pixels().back(), before.back());
}

} // namespace
