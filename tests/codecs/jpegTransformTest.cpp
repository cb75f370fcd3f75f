// The JPEG decoder's building blocks: the integer inverse DCT sample and its
// truncation, EXTEND, clamping, upsampling and freeing Huffman subtrees.
#include "framework/zukImageJPG.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class JpegTransform : public ::testing::Test {
  protected:
    void SetUp() override { ImageJPGUnitInitialization(); }
    void TearDown() override { ImageJPGUnitFinalization(); }
};

TEST_F(JpegTransform, SampleIsTheTruncatedIntegerSum) {
    int32_t coefficients[64] = {};
    // 700 x 700 x 80 / 4 000 000 = 9.8: a DC of 80 gives 9, so 137 after the
    // level shift, where an exact transform gives 138.
    coefficients[0] = 80;
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 0, 0), 9);
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 7, 5), 9);
    // Truncation toward zero: -9.8 gives -9.
    coefficients[0] = -80;
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 3, 3), -9);
    // K0(1) = 10 x round(100 cos(0.19)) = 980; 700 x 980 x 100 / 4e6 = 17.15.
    coefficients[0] = 0;
    coefficients[1] = 100;
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 0, 0), 17);
    // Row 0, column 1 is horizontal: x = 7 uses angle 15 x 19 = 285,
    // round(100 cos(2.85)) = -96: 700 x -960 x 100 / 4e6 = -16.8.
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 7, 0), -16);
    EXPECT_EQ(ImageJPGIDCTSample(coefficients, 7, 6), -16);
}

TEST_F(JpegTransform, ExtendAndClamp) {
    const struct {
        int32_t size;
        int32_t bits;
        int32_t value;
    } cases[] = {{3, 2, -5}, {3, 5, 5},      {1, 0, -1},         {1, 1, 1},
                 {0, 0, 0},  {11, 0, -2047}, {15, 32767, 32767}, {16, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ImageJPGExtend(c.size, c.bits), c.value) << c.size << " " << c.bits;
    EXPECT_EQ(ImageJPGClamp(433, 0, 255), 255);
    EXPECT_EQ(ImageJPGClamp(-3, 0, 255), 0);
    EXPECT_EQ(ImageJPGClamp(164, 0, 255), 164);
}

TEST_F(JpegTransform, UpsampleRepeatsSamples) {
    // One chroma block over a 16 x 16 plane: each sample covers 2 x 2.
    std::vector<int32_t> block(64);
    for (int32_t i = 0; i < 64; ++i) block[size_t(i)] = i;
    std::vector<int32_t> plane(256, -1);
    ImageJPGUpsample(block.data(), plane.data(), 1, 1, 2, 2);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(plane[size_t(y * 16 + x)], (y / 2) * 8 + x / 2) << x << "," << y;
    }
    // Two blocks side by side (H 2, V 1) in a 16 x 16 plane: 1 x 2 each.
    std::vector<int32_t> pair(128);
    for (int32_t i = 0; i < 128; ++i) pair[size_t(i)] = i;
    ImageJPGUpsample(pair.data(), plane.data(), 2, 1, 2, 2);
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane[16], 0);
    EXPECT_EQ(plane[8], 64);
    EXPECT_EQ(plane[15 * 16 + 15], 64 + 63);
}

TEST_F(JpegTransform, HuffmanFreeUnhooksTheSubtree) {
    jpgHuffmanNode* root = new jpgHuffmanNode;
    for (int32_t bit : {0, 1}) {
        root->child[bit] = new jpgHuffmanNode;
        root->child[bit]->parent = root;
        root->child[bit]->child[0] = new jpgHuffmanNode;
        root->child[bit]->child[0]->parent = root->child[bit];
    }
    jpgHuffmanNode* left = root->child[0];
    ImageJPGHuffmanFree(left);
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(root->child[0], nullptr);
    EXPECT_NE(root->child[1], nullptr);
    ImageJPGHuffmanFree(root);
    EXPECT_EQ(root, nullptr);
}

} // namespace
