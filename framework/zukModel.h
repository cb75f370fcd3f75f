// zukModel: the per-display registry of models and textures, their building,
// compiling and drawing with fixed-function OpenGL 1.1, the image and MS3D
// loaders, and the rebuilding of every GL object after a context change.
// Depends on zukLog, zukUtilities, zukDataFile, zukImage, zukGraphics, zukFont.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct imageData;

// ---- Records -------------------------------------------------------------

struct modelVertex {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct modelTexCoord {
    float u = 0;
    float v = 0;
};

struct modelCorner {
    int32_t vertex = 0;
    int32_t normal = 0; // stored, never read by drawing
    int32_t texCoord = 0;
};

struct modelTextureRef {
    int32_t textureId = 0;
    int32_t tile = 0;
};

// One triangle. Drawing uses only the first texture reference; freeing the
// model releases every distinct texture named by any reference.
struct modelPolygon {
    std::vector<modelTextureRef> textures;
    std::array<modelCorner, 3> corners{};
};

struct model {
    int32_t id = 0;
    uint8_t type = 1; // 1 drawn immediately, 2 compiled into a display list
    std::string name;
    float x = 0;
    float y = 0;
    float z = 0;
    float rotation = 0; // degrees about z
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint8_t alpha = 255;
    std::vector<modelVertex> vertices;
    std::vector<modelTexCoord> texCoords;
    std::vector<modelPolygon> polygons;
    bool compiled = false;
    uint32_t listName = 0;
    bool listAllocated = false;
};

// Paints the texture's picture at a rebuild into the image list it is given
// (one empty frame).
using modelTextureRebuild = void (*)(int32_t textureId, imageData*& image);

struct texture {
    int32_t id = 0;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t bitsPerPixel = 0; // 32 uploads RGBA, anything else RGB
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    bool linear = false;
    bool repeat = false;
    std::vector<uint32_t> tiles; // GL names, rows from the top, left to right
    int32_t refCount = 0;
    bool hasRebuild = false;
    modelTextureRebuild rebuild = nullptr;
    bool tiled = false;      // cut into bordered 64x64 tiles at extraction
    bool seeThrough = false; // some upload kept an alpha below 255
};

struct modelDisplay {
    int32_t displayId = 0;
    std::vector<model> models;     // ascending id order
    std::vector<texture> textures; // creation order
};

// ---- Unit life -----------------------------------------------------------

// Registers the version line, empties the display table, resets both id
// counters to 1.
void ModelUnitInit();
// Counter protocol: the first call runs ModelUnitInit, the matching last
// ModelUnitFinalization empties the table (GL objects went with their displays).
void ModelUnitInitialization();
void ModelUnitFinalization();

// ---- Registry (called by the graphics unit) ------------------------------

void ModelDisplayAdd(int32_t displayId);
// Frees every model, removes every remaining texture, drops the record. Call
// after FontDisplayRemove and before the rendering context goes.
void ModelDisplayRemove(int32_t displayId);
int32_t ModelDisplayIndex(int32_t displayId);

// ---- Creating and freeing ------------------------------------------------

// 0 for a type other than 1 or 2 (logged) or a display without a record.
int32_t ModelNew(int32_t displayId, int32_t type);
void ModelFree(int32_t modelId);
// Records the triangles into the model's display list (type 2 only); makes
// the model's display current and leaves it current.
void ModelCompile(int32_t modelId);
// (display index, model index) of the model, (-1, -1) when absent.
void ModelFind(int32_t modelId, int32_t& displayIndex, int32_t& modelIndex);

// ---- Building ------------------------------------------------------------

void ModelVertexSet(int32_t modelId, int32_t index, const modelVertex& vertex);
void ModelTexCoordSet(int32_t modelId, int32_t index, const modelTexCoord& texCoord);
// Ignored unless all three corners name existing vertices.
void ModelPolygonSet(int32_t modelId, int32_t index, const modelPolygon& polygon);
// Appends a whole mesh at once, each list grown once: the vertices and
// texture coordinates, then each polygon whose corners name existing vertices.
void ModelMeshAppend(int32_t modelId, std::vector<modelVertex>&& vertices,
                     std::vector<modelTexCoord>&& texCoords, std::vector<modelPolygon>&& polygons);
void ModelNameSet(int32_t modelId, const std::string& name);
void ModelPositionSet(int32_t modelId, float x, float y, float z);
void ModelColorSet(int32_t modelId, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
void ModelMove(int32_t modelId, float dx, float dy, float dz);
void ModelRotate(int32_t modelId, float degrees);
// Changes the stored coordinates only; a compiled model shows it after its
// next ModelCompile.
void ModelTexCoordsShift(int32_t modelId, float du, float dv);

void ModelPolygonInit(modelPolygon& polygon);
void ModelCornerClear(modelCorner& corner);
void ModelVertexClear(modelVertex& vertex);
void ModelTexCoordClear(modelTexCoord& texCoord);

// ---- Reading -------------------------------------------------------------

int32_t ModelDisplayGet(int32_t modelId);
int32_t ModelPolygonCount(int32_t modelId);
void ModelPolygonGet(int32_t modelId, int32_t index, modelPolygon& polygon);
void ModelVertexGet(int32_t modelId, int32_t index, modelVertex& vertex);
float ModelWidth(int32_t modelId);
float ModelHeight(int32_t modelId);

// ---- Drawing -------------------------------------------------------------

// Draws into the current context; the caller made the model's display current
// and set up the projection.
void ModelDraw(int32_t modelId);
// Draws only the polygons of those indices, in that order, placed and
// coloured as ModelDraw does and never from the display list; indices that
// name no polygon are skipped.
void ModelDrawPolygonList(int32_t modelId, const std::vector<int32_t>& polygons);

// ---- Colour arithmetic ---------------------------------------------------

// Colours are 0x00RRGGBB; value runs from low (fromColour) to high (toColour)
// and extrapolates beyond, each channel wrapping to 8 bits.
uint32_t ModelColorBlend(uint32_t fromColour, uint32_t toColour, int32_t low, int32_t high,
                         int32_t value);

// ---- Loaders -------------------------------------------------------------

// Dispatch by the upper-cased extension: ".MS3D" or an image extension.
int32_t ModelOpen(int32_t displayId, const std::string& fileName);
int32_t ModelOpenEx(int32_t displayId, const std::string& fileName, bool linear);
// A flat picture of textured quads at z = -5, one unit per pixel.
int32_t ModelOpenImage(int32_t displayId, const std::string& fileName, bool linear);
// An untextured mesh; -1 on any failure, with nothing left behind.
int32_t ModelOpenMS3D(int32_t displayId, const std::string& fileName);

// ---- Textures ------------------------------------------------------------

// Shares a texture of the same name on the display (one more reference);
// otherwise reads the image and extracts it. -1 on failure.
int32_t ModelTextureOpen(int32_t displayId, const std::string& fileName, bool tiled, bool linear,
                         bool repeat);
// A new texture (refCount 1) from the frame; -1 for a placeholder or empty frame.
int32_t ModelTextureExtract(int32_t displayId, imageData& image, bool tiled, bool linear,
                            bool repeat);
// An empty texture (refCount 0) for textures built piece by piece.
int32_t ModelTextureNew(int32_t displayId);

void ModelTextureNameSet(int32_t textureId, const std::string& name);
void ModelTextureBppSet(int32_t textureId, uint8_t bitsPerPixel);
void ModelTextureFilterSet(int32_t textureId, bool linear);
void ModelTextureTileSizeSet(int32_t textureId, int32_t width, int32_t height);
void ModelTextureCallbackSet(int32_t textureId, modelTextureRebuild routine);

// Index of a new tile with a fresh GL name; -1 when the texture is absent or
// its display cannot be made current.
int32_t ModelTextureTileAdd(int32_t textureId);
// Uploads tileWidth x tileHeight pixels (0xAARRGGBB, top row first); does
// nothing when fewer pixels are given or the tile has no GL name.
void ModelTextureTileUpload(int32_t textureId, int32_t tile, const std::vector<uint32_t>& pixels);
void ModelTextureAddRef(int32_t textureId);
// Removes the texture when the count falls below 1.
void ModelTextureRelease(int32_t textureId);

// Deletes the tiles' GL names when the display can be made current, then drops
// the record (later textures move down).
void ModelTextureRemove(int32_t displayIndex, int32_t textureIndex);

void ModelTextureFind(int32_t textureId, int32_t& displayIndex, int32_t& textureIndex);
int32_t ModelTextureIndexByName(int32_t displayId, const std::string& name);
void ModelTextureSize(int32_t textureId, int32_t& width, int32_t& height);
// False once a tile was uploaded with an alpha below 255, which blending
// shows; true for an absent texture (GL's default texture samples opaque).
bool ModelTextureOpaque(int32_t textureId);

// Fills a tileWidth x tileHeight buffer: at most (tileWidth - 2) x
// (tileHeight - 2) pixels from (x, y) at (1, 1), ringed by copies of the
// nearest pixel, the rest 0.
void ModelTileCopy(const imageData& image, int32_t x, int32_t y, int32_t tileWidth,
                   int32_t tileHeight, std::vector<uint32_t>& pixels);

// ---- Rebuilding after a context change -----------------------------------

// Deletes every GL texture and display list on every display that can be made
// current. The records stay; tile names become 0 and models forget their list,
// so nothing stale is drawn or deleted until ModelAssetsRecompile.
void ModelAssetsRelease();
// Rebuilds every texture (fonts, rebuild routines, image files) and recompiles
// every display list in the current contexts.
void ModelAssetsRecompile();
