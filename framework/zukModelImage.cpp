// zukModelImage: opening a model by file name: the extension dispatch and
// image models, flat pictures of textured quads at z = -5, one unit per pixel.
// Depends on zukImage (supported extensions), zukLog and the texture records.
#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"

namespace {

// Image pixels per tile side and the tile's side in texels.
constexpr int32_t tileArea = 62;
// Kept as float so that 1 / tileSize gives 0.015625; with an integer 64 the division would yield
// 0.
constexpr float tileSize = 64;

// Place and size are in model units, uL to vB are fractions of one tile's picture, and tile is the
// index into the texture's tiles.
struct quad {
    float left, top, width, height;
    float uL, vT, uR, vB;
    int32_t tile;
};

// Quad k owns vertices and texture coordinates 4k to 4k + 3 and polygons 2k and 2k + 1, so k = 3
// fills 12 to 15 and 6 and 7. Two quads with the same k would overwrite each other.
void AddQuad(int32_t modelId, int32_t textureId, int32_t k, const quad& q) {
    const modelVertex corners[4] = {{q.left, q.top, -5},
                                    {q.left, q.top + q.height, -5},
                                    {q.left + q.width, q.top, -5},
                                    {q.left + q.width, q.top + q.height, -5}};
    // Same corner order as the vertices (top left, bottom left, top right, bottom right), which
    // lets one index serve both lists below.
    const modelTexCoord coords[4] = {{q.uL, q.vT}, {q.uL, q.vB}, {q.uR, q.vT}, {q.uR, q.vB}};
    for (int32_t i = 0; i < 4; ++i) {
        ModelVertexSet(modelId, 4 * k + i, corners[i]);
        ModelTexCoordSet(modelId, 4 * k + i, coords[i]);
    }
    // Both triangles share the edge between corners 1 and 2 and turn the same way, so the quad has
    // one facing.
    const int32_t triangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (int32_t t = 0; t < 2; ++t) {
        modelPolygon polygon;
        ModelPolygonInit(polygon);
        polygon.textures.push_back(modelTextureRef{textureId, q.tile});
        for (int32_t c = 0; c < 3; ++c) {
            polygon.corners[c].vertex = 4 * k + triangles[t][c];
            polygon.corners[c].texCoord = 4 * k + triangles[t][c];
        }
        ModelPolygonSet(modelId, 2 * k + t, polygon);
    }
}

// One quad per 64x64 tile; each tile shows at most 62x62 pixels from texel 1.
void AddTiledQuads(int32_t modelId, int32_t textureId, int32_t width, int32_t height) {
    // Rounds up, in 64 bits because adding 61 to a width near the int32_t limit would overflow. A
    // width of 100 gives 161 / 62 = 2 tiles.
    int32_t tilesX = static_cast<int32_t>((int64_t{width} + tileArea - 1) / tileArea);
    int32_t tilesY = static_cast<int32_t>((int64_t{height} + tileArea - 1) / tileArea);
    // What is left for the last column: 100 - 62 = 38 pixels, or a full 62 when the width is an
    // exact multiple, such as 124.
    int32_t lastW = width - tileArea * (tilesX - 1);
    int32_t lastH = height - tileArea * (tilesY - 1);
    for (int32_t r = 0; r < tilesY; ++r) {
        for (int32_t c = 0; c < tilesX; ++c) {
            int32_t w = c == tilesX - 1 ? lastW : tileArea;
            int32_t h = r == tilesY - 1 ? lastH : tileArea;
            // Tiles count row by row from the top left, the order in which UploadImage refills
            // them; changing one side alone would scramble the picture.
            int32_t k = r * tilesX + c;
            // Texel 0 is left out as a border: a full tile spans 1/64 to 63/64, a last one 38
            // pixels wide ends at 39/64.
            quad q{static_cast<float>(tileArea * c),
                   static_cast<float>(tileArea * r),
                   static_cast<float>(w),
                   static_cast<float>(h),
                   1 / tileSize,
                   1 / tileSize,
                   (w + 1) / tileSize,
                   (h + 1) / tileSize,
                   k};
            AddQuad(modelId, textureId, k, q);
        }
    }
}

} // namespace

int32_t ModelOpen(int32_t displayId, const std::string& fileName) {
    return ModelOpenEx(displayId, fileName, false);
}

// The linear flag reaches image models only; an MS3D model ignores it.
int32_t ModelOpenEx(int32_t displayId, const std::string& fileName, bool linear) {
    if (ModelExtension(fileName) == ".MS3D") {
        return ModelOpenMS3D(displayId, fileName);
    }
    if (ImageExtensionSupported(fileName)) {
        return ModelOpenImage(displayId, fileName, linear);
    }
    LogError("Unrecognized model extension for \"" + fileName + "\".");
    return -1;
}

int32_t ModelOpenImage(int32_t displayId, const std::string& fileName, bool linear) {
    if (ModelDisplayIndex(displayId) < 0) {
        LogError("ModelOpenImage - Invalid display ID \"" + std::to_string(displayId) + "\".");
        return -1;
    }
    int32_t textureId = ModelTextureOpen(displayId, fileName, true, linear, false);
    if (textureId < 0) {
        return -1;
    }
    // From here the opened texture has to be given back if no model can be made to use it.
    int32_t modelId = ModelNew(displayId, 2);
    if (modelId < 1) {
        ModelTextureRelease(textureId);
        return -1;
    }
    ModelNameSet(modelId, fileName);
    const texture& record = *ModelTextureRecord(textureId);
    if (record.tiled) {
        AddTiledQuads(modelId, textureId, record.width, record.height);
    } else {
        // A file already open untiled shares that texture: one quad over its
        // single tile.
        quad whole{
            0, 0, static_cast<float>(record.width), static_cast<float>(record.height), 0, 0, 1,
            1, 0};
        AddQuad(modelId, textureId, 0, whole);
    }
    // Must come after the last quad, since the display list records the polygons as they stand at
    // this moment.
    ModelCompile(modelId);
    return modelId;
}
