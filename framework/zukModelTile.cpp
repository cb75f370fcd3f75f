// zukModelTile: textures made from images: opening by file name (shared per
// display), extraction untiled or cut into bordered 64x64 tiles, and the tile
// cutting itself. Depends on zukImage, zukLog and the texture records.
#include <algorithm>

#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"

namespace {

// Tiled textures hold 62x62 image pixels inside a one-texel border.
constexpr int32_t tileSize = 64;
constexpr int32_t tileArea = tileSize - 2;

// Guards the pixel reads: a frame passes only if its buffer covers width x height. Extra pixels
// are allowed.
bool FrameUsable(const imageData& image) {
    return image.placeholder == 0 && image.width > 0 && image.height > 0 &&
           image.pixels.size() >= ModelPixelCount(image.width, image.height);
}

void ExtractTiles(int32_t textureId, const imageData& image) {
    // Rounds up: a width of 62 gives 123 / 62 = 1 tile, 63 gives 124 / 62 = 2. The sum is 64-bit
    // because widths near the int32_t limit would overflow.
    int32_t tilesX = static_cast<int32_t>((int64_t{image.width} + tileArea - 1) / tileArea);
    int32_t tilesY = static_cast<int32_t>((int64_t{image.height} + tileArea - 1) / tileArea);
    std::vector<uint32_t> buffer;
    for (int32_t r = 0; r < tilesY; ++r) {
        for (int32_t c = 0; c < tilesX; ++c) {
            // Tiles are added row by row, so column c of row r becomes tile r * tilesX + c.
            // Origins step by 62, not 64, as the border is not image content.
            ModelTileCopy(image, tileArea * c, tileArea * r, tileSize, tileSize, buffer);
            ModelTextureTileUpload(textureId, ModelTextureTileAdd(textureId), buffer);
        }
    }
}

} // namespace

// Each successful call gives the caller one reference to release. A name already open on the
// display returns the existing texture with the settings it was created with.
int32_t ModelTextureOpen(int32_t displayId, const std::string& fileName, bool tiled, bool linear,
                         bool repeat) {
    int32_t displayIndex = ModelDisplayIndex(displayId);
    if (displayIndex < 0) {
        return -1;
    }
    int32_t shared = ModelTextureIndexByName(displayId, fileName);
    if (shared >= 0) {
        texture& record = ModelRegistry().displays[displayIndex].textures[shared];
        ++record.refCount;
        return record.id;
    }
    imageData* image = nullptr;
    ImageFrameAdd(image);
    ImageOpen(fileName, image);
    // The name is what ModelTextureIndexByName compares, so setting it lets the next open of this
    // file share the texture.
    image->name = fileName;
    int32_t textureId = ModelTextureExtract(displayId, *image, tiled, linear, repeat);
    ImageListFree(image);
    return textureId;
}

int32_t ModelTextureExtract(int32_t displayId, imageData& image, bool tiled, bool linear,
                            bool repeat) {
    if (ModelDisplayIndex(displayId) < 0) {
        return -1;
    }
    if (!FrameUsable(image)) {
        LogError("ModelTextureExtract - Unable to extract image \"" + image.name + "\" for model.");
        return -1;
    }
    int32_t textureId = ModelTextureNew(displayId);
    texture& record = *ModelTextureRecord(textureId);
    record.name = image.name;
    record.width = image.width;
    record.height = image.height;
    record.bitsPerPixel = image.bitsPerPixel;
    // Size, depth and wrap are filled in before any upload, because ModelTextureTileUpload reads
    // them from the record.
    record.tileWidth = tiled ? tileSize : image.width;
    record.tileHeight = tiled ? tileSize : image.height;
    record.linear = linear;
    // GL would repeat a single tile with its border, not the whole image, so tiled textures are
    // clamped.
    record.repeat = tiled ? false : repeat;
    record.refCount = 1;
    record.tiled = tiled;
    if (tiled) {
        ExtractTiles(textureId, image);
    } else {
        ModelTextureTileUpload(textureId, ModelTextureTileAdd(textureId), image.pixels);
    }
    return textureId;
}

// Step 1 clears the buffer; a rectangle that misses the image copies nothing.
void ModelTileCopy(const imageData& image, int32_t x, int32_t y, int32_t tileWidth,
                   int32_t tileHeight, std::vector<uint32_t>& pixels) {
    pixels.assign(ModelPixelCount(tileWidth, tileHeight), 0);
    if (!FrameUsable(image) || tileWidth < 3 || tileHeight < 3 || x < 0 || y < 0 ||
        x >= image.width || y >= image.height) {
        return;
    }
    // Clips to the image: width 100, x 62 and tile width 64 give min(62, 38) = 38 columns.
    int32_t cw = static_cast<int32_t>(std::min<int64_t>(tileWidth - 2, int64_t{image.width} - x));
    int32_t ch = static_cast<int32_t>(std::min<int64_t>(tileHeight - 2, int64_t{image.height} - y));
    size_t w = static_cast<size_t>(tileWidth);
    auto at = [&pixels, w](int32_t bx, int32_t by) -> uint32_t& {
        return pixels[static_cast<size_t>(by) * w + static_cast<size_t>(bx)];
    };
    for (int32_t j = 0; j < ch; ++j) {
        const uint32_t* row =
            image.pixels.data() + static_cast<size_t>(y + j) * static_cast<size_t>(image.width) + x;
        std::copy(row, row + cw, &at(1, j + 1));
    }
    // The border sits right beside the copied pixels, not at the tile's edge: with cw 38 it is
    // column 39, and columns 40 to 63 stay 0. Repeating the edge colour keeps linear filtering
    // from blending in those zeros.
    for (int32_t k = 1; k <= cw; ++k) {
        at(k, 0) = at(k, 1);
        at(k, ch + 1) = at(k, ch);
    }
    for (int32_t j = 1; j <= ch; ++j) {
        at(0, j) = at(1, j);
        at(cw + 1, j) = at(cw, j);
    }
    // Corners copy from the top and bottom border, so they come after the first border loop.
    at(0, 0) = at(1, 0);
    at(cw + 1, 0) = at(cw, 0);
    at(0, ch + 1) = at(1, ch + 1);
    at(cw + 1, ch + 1) = at(cw, ch + 1);
}
