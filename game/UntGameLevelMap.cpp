// UntGameLevelMap: the HUD map: its texture painted from the floor grid into
// Map.gif, its quad and the three indicator models. Depends on zukModel,
// zukImage, zukLog and OpenGL.
#include "game/UntGameDraw.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"
#include "game/gameContentNames.h"

#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Side of the map's tile in texels. The crop, the uploaded buffer and the indicator positions
// share it; the 128-unit quad has its own literals, so a new size here needs new ones there to
// keep two HUD units per texel.
constexpr int32_t mapSize = 64;

struct indicatorDef {
    gameMapIndex index;
    const char* file;
};

constexpr indicatorDef indicators[] = {
    {mapModelEnemy, gameContent::mapEnemy},
    {mapModelItem, gameContent::mapItem},
    {mapModelPlayer, gameContent::mapPlayer},
};

// Runs once, while no map texture exists yet. The callback registered here compares its argument
// with game.mapTexture, so it ignores this texture until the last line has stored the id.
void makeMapTexture() {
    const int32_t id = ModelTextureNew(game.display);
    ModelTextureAddRef(id);
    ModelTextureNameSet(id, "Zorph V Map");
    ModelTextureBppSet(id, 24);
    ModelTextureFilterSet(id, true);
    ModelTextureTileSizeSet(id, mapSize, mapSize);
    ModelTextureTileAdd(id);
    ModelTextureCallbackSet(id, LevelMapCompileTexture);
    game.mapTexture = id;
}

// One number picks both the vertex and the texture coordinate of a corner, so makeMapModel must
// keep the two lists in the same order. The texture id is read here, so the texture has to exist
// first.
modelPolygon mapTriangle(int32_t a, int32_t b, int32_t c) {
    modelPolygon polygon;
    polygon.textures.push_back({game.mapTexture, 0});
    polygon.corners = {modelCorner{a, 0, a}, modelCorner{b, 0, b}, modelCorner{c, 0, c}};
    return polygon;
}

// A 128 x 128 quad: each texel of the map covers 2 x 2 units of the HUD.
void makeMapModel() {
    const int32_t id = ModelNew(game.display, 2);
    ModelNameSet(id, "Map");
    ModelVertexSet(id, 0, {0, 128, -5});
    ModelVertexSet(id, 1, {0, 0, -5});
    ModelVertexSet(id, 2, {128, 128, -5});
    ModelVertexSet(id, 3, {128, 0, -5});
    // Both texture coordinates grow with the quad's x and y, as (x / 128, y / 128), the scale that
    // GameRenderMapIndicator's outer doubling assumes.
    ModelTexCoordSet(id, 0, {0, 1});
    ModelTexCoordSet(id, 1, {0, 0});
    ModelTexCoordSet(id, 2, {1, 1});
    ModelTexCoordSet(id, 3, {1, 0});
    ModelPolygonSet(id, 0, mapTriangle(1, 0, 2));
    ModelPolygonSet(id, 1, mapTriangle(1, 2, 3));
    ModelColorSet(id, 255, 255, 255, 255);
    ModelCompile(id);
    game.models.map[mapModelMap] = id;
}

// Each board cell with a floor at height 0 is a 2 x 2 block of clear white,
// the board centred on the picture.
void paintFloor(imageData& image) {
    const levelData& level = WorldLevel();
    // A board 20 cells wide on a 64-texel picture leaves (64 - 40) / 2 = 12 texels on each side. A
    // board wider than half the picture gives a negative offset.
    const int32_t ox = (image.width - 2 * level.width) / 2;
    const int32_t oy = (image.height - 2 * level.height) / 2;
    for (int32_t r = 1; r <= level.height; ++r) {
        for (int32_t c = 1; c <= level.width; ++c) {
            const multiHeight& cell = level.floor[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Cells without floor and cells with raised floor keep whatever the picture shows
            // there.
            if (cell.surface == 0 || cell.height != 0) {
                continue;
            }
            for (int32_t dy = 0; dy < 2; ++dy) {
                for (int32_t dx = 0; dx < 2; ++dx) {
                    const int32_t x = ox + 2 * (c - 1) + dx;
                    const int32_t y = oy + 2 * (r - 1) + dy;
                    // Drops the texels of a board too large for the picture, which would otherwise
                    // be written outside the pixel list.
                    if (x >= 0 && x < image.width && y >= 0 && y < image.height) {
                        image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                     static_cast<size_t>(x)] = 0x00FFFFFF;
                    }
                }
            }
        }
    }
}

// The tile is 64 x 64 whatever the picture's size: its top-left part, zeros
// where the picture is smaller.
void cropToTile(imageData& image) {
    // Rows change length, so the copy goes through a second buffer: in a picture 100 wide, the
    // first texel of row 1 moves from index 100 to index 64.
    std::vector<uint32_t> tile(static_cast<size_t>(mapSize * mapSize), 0);
    for (int32_t y = 0; y < std::min(image.height, mapSize); ++y) {
        for (int32_t x = 0; x < std::min(image.width, mapSize); ++x) {
            tile[static_cast<size_t>(y * mapSize + x)] =
                image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                             static_cast<size_t>(x)];
        }
    }
    image.pixels = std::move(tile);
    image.width = mapSize;
    image.height = mapSize;
}

// Toward zero; a position far off the board stays far off, never undefined.
int64_t truncated(double value) {
    // A NaN would pass through the clamp unchanged, and converting it to an integer is undefined,
    // so it becomes 0 along with the infinities.
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int64_t>(std::clamp(value, -1e9, 1e9));
}

} // namespace

// Reached both as the texture's callback and directly from LevelMapCompile. The picture comes back
// through the image reference, painted and cropped on success; on failure it may be null or a
// placeholder, so a caller has to check it before use.
void LevelMapCompileTexture(int32_t textureId, imageData*& image) {
    if (textureId != game.mapTexture) {
        return;
    }
    ImageOpen(gameContent::mapPicture, image);
    // The order matters: null is ruled out before any field is read, and the sizes are known to be
    // positive before they are cast to unsigned. The pixel count is checked because painting and
    // cropping index by width and height alone.
    if (image == nullptr || image->placeholder != 0 || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() <
            static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) {
        LogError("LevelMapCompileTexture - Unable to rebuild image \"" +
                 std::string(gameContent::mapPicture) + "\".");
        return;
    }
    // Painting comes before cropping, so the board is centred on the picture's own size and the
    // crop then cuts through the finished drawing.
    paintFloor(*image);
    cropToTile(*image);
}

// Can run again for each level: models and texture are created only while their ids are below 1,
// but the tile is repainted and uploaded every time. The level's floor grid must be loaded before.
void LevelMapCompile() {
    for (const indicatorDef& indicator : indicators) {
        int32_t& id = game.models.map[indicator.index];
        if (id < 1) {
            id = ModelOpen(game.display, indicator.file);
        }
    }
    // Must precede makeMapModel, whose triangles store the texture's id.
    if (game.mapTexture < 1) {
        makeMapTexture();
    }
    imageData* image = nullptr;
    LevelMapCompileTexture(game.mapTexture, image);
    // A missing, placeholder or wrongly sized image leads to an all-zero tile of the right length,
    // so the previous level's map does not linger.
    const bool painted = image != nullptr && image->placeholder == 0 && image->width == mapSize &&
                         image->height == mapSize;
    ModelTextureTileUpload(
        game.mapTexture, 0,
        painted ? image->pixels : std::vector<uint32_t>(static_cast<size_t>(mapSize * mapSize), 0));
    // Freed only after the upload, which reads the image's pixels.
    ImageListFree(image);
    if (game.models.map[mapModelMap] < 1) {
        makeMapModel();
    }
}

// Takes board coordinates and snaps to the corner of the cell's block. With a board 20 wide, x =
// 3.7 truncates to 3 and gives 2 * (6 + 12) = 36 HUD units, which is texel 18, where the fourth
// column begins in a 64-texel picture.
void GameRenderMapIndicator(int32_t modelId, double x, double z) {
    const levelData& level = WorldLevel();
    const double mapX = 2 * (2 * truncated(x) + (mapSize - 2 * level.width) / 2);
    const double mapY = 2 * (2 * truncated(z) + (mapSize - 2 * level.height) / 2);
    glPushMatrix();
    glTranslated(mapX, mapY, 0);
    ModelDraw(modelId);
    glPopMatrix();
}
