// zukModelTexture: the texture records of each display: lookups by id and
// name, reference counts, tiles and their uploads. Depends on zukGraphics
// (through the unit's table) and OpenGL.
#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukUtilities.h"

namespace {

// 0xAARRGGBB to the byte order OpenGL reads: R G B (A).
std::vector<uint8_t> TexelBytes(const std::vector<uint32_t>& pixels, size_t count, bool withAlpha) {
    std::vector<uint8_t> bytes;
    // The caller guarantees that pixels holds at least count entries. 0x80112233 becomes 11 22 33,
    // followed by 80 only when withAlpha is set.
    bytes.reserve(count * (withAlpha ? 4 : 3));
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        bytes.push_back(static_cast<uint8_t>(p >> 16));
        bytes.push_back(static_cast<uint8_t>(p >> 8));
        bytes.push_back(static_cast<uint8_t>(p));
        if (withAlpha) {
            bytes.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    return bytes;
}

} // namespace

size_t ModelPixelCount(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Both sides are widened before multiplying, since a product such as 50000 x 50000 does not
    // fit in int32_t.
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// The pointer leads into the display's texture vector and can dangle once a texture or display is
// added or removed. displayIndex is -1 when nullptr is returned.
texture* ModelTextureRecord(int32_t textureId, int32_t& displayIndex) {
    int32_t textureIndex = -1;
    ModelTextureFind(textureId, displayIndex, textureIndex);
    return displayIndex < 0 ? nullptr
                            : &ModelRegistry().displays[displayIndex].textures[textureIndex];
}

texture* ModelTextureRecord(int32_t textureId) {
    int32_t displayIndex = -1;
    return ModelTextureRecord(textureId, displayIndex);
}

// Walks all displays in table order, so no ordering of texture ids is assumed. Both outputs are
// positions that shift when an earlier texture is removed, which is why lasting references use the
// id.
void ModelTextureFind(int32_t textureId, int32_t& displayIndex, int32_t& textureIndex) {
    displayIndex = -1;
    textureIndex = -1;
    const std::vector<modelDisplay>& displays = ModelRegistry().displays;
    for (size_t d = 0; d < displays.size(); ++d) {
        for (size_t t = 0; t < displays[d].textures.size(); ++t) {
            if (displays[d].textures[t].id == textureId) {
                displayIndex = static_cast<int32_t>(d);
                textureIndex = static_cast<int32_t>(t);
                return;
            }
        }
    }
}

// Compares names without regard to case and returns a position in that display's list, not a
// texture id. With equal names the first one wins.
int32_t ModelTextureIndexByName(int32_t displayId, const std::string& name) {
    int32_t index = ModelDisplayIndex(displayId);
    if (index < 0) {
        return -1;
    }
    const std::vector<texture>& textures = ModelRegistry().displays[index].textures;
    std::string wanted = UtilUpperCase(name);
    for (size_t t = 0; t < textures.size(); ++t) {
        if (UtilUpperCase(textures[t].name) == wanted) {
            return static_cast<int32_t>(t);
        }
    }
    return -1;
}

// Gives the size of the whole image; in a tiled texture the tile size is stored separately. An
// unknown id gives 0 x 0.
void ModelTextureSize(int32_t textureId, int32_t& width, int32_t& height) {
    const texture* record = ModelTextureRecord(textureId);
    width = record != nullptr ? record->width : 0;
    height = record != nullptr ? record->height : 0;
}

// Fails with -1, unlike ModelNew, which fails with 0. Adding the record can move the others, so
// earlier texture pointers must be fetched again.
int32_t ModelTextureNew(int32_t displayId) {
    int32_t index = ModelDisplayIndex(displayId);
    if (index < 0) {
        return -1;
    }
    texture record;
    record.id = ModelRegistry().nextTextureId++;
    ModelRegistry().displays[index].textures.push_back(record);
    return record.id;
}

void ModelTextureNameSet(int32_t textureId, const std::string& name) {
    if (texture* record = ModelTextureRecord(textureId)) {
        record->name = name;
    }
}

// Must be set before tiles are uploaded: 32 makes the upload carry alpha, and other values send
// three bytes per texel.
void ModelTextureBppSet(int32_t textureId, uint8_t bitsPerPixel) {
    if (texture* record = ModelTextureRecord(textureId)) {
        record->bitsPerPixel = bitsPerPixel;
    }
}

// Only recorded here; ModelTextureTileUpload passes it to GL, so tiles already uploaded keep their
// filter until their next upload.
void ModelTextureFilterSet(int32_t textureId, bool linear) {
    if (texture* record = ModelTextureRecord(textureId)) {
        record->linear = linear;
    }
}

// Sets how many pixels an upload needs: at 64 x 64, a buffer of fewer than 4096 entries is
// ignored.
void ModelTextureTileSizeSet(int32_t textureId, int32_t width, int32_t height) {
    if (texture* record = ModelTextureRecord(textureId)) {
        record->tileWidth = width;
        record->tileHeight = height;
    }
}

void ModelTextureCallbackSet(int32_t textureId, modelTextureRebuild routine) {
    if (texture* record = ModelTextureRecord(textureId)) {
        record->rebuild = routine;
        record->hasRebuild = true;
    }
}

// Reserves a GL name without giving it an image. The name belongs to the current context, so the
// display is made current first; on failure nothing is appended and -1 is returned, which
// ModelTextureTileUpload ignores.
int32_t ModelTextureTileAdd(int32_t textureId) {
    int32_t displayIndex = -1;
    texture* found = ModelTextureRecord(textureId, displayIndex);
    if (found == nullptr || !ModelDisplayMakeCurrent(displayIndex)) {
        return -1;
    }
    texture& record = *found;
    GLuint name = 0;
    glGenTextures(1, &name);
    record.tiles.push_back(name);
    return static_cast<int32_t>(record.tiles.size()) - 1;
}

// Sends one tile using the size, depth, filter and wrap stored in the record, so those have to be
// set beforehand. The tile number is the one ModelTextureTileAdd returned.
void ModelTextureTileUpload(int32_t textureId, int32_t tile, const std::vector<uint32_t>& pixels) {
    int32_t displayIndex = -1;
    texture* found = ModelTextureRecord(textureId, displayIndex);
    if (found == nullptr) {
        return;
    }
    texture& record = *found;
    size_t count = ModelPixelCount(record.tileWidth, record.tileHeight);
    // A tile without a name (released, or its rebuild failed) would fill GL's
    // default texture, which every such tile and every stale reference shows.
    if (tile < 0 || static_cast<size_t>(tile) >= record.tiles.size() || record.tiles[tile] == 0 ||
        count == 0 || pixels.size() < count || !ModelDisplayMakeCurrent(displayIndex)) {
        return;
    }
    bool withAlpha = record.bitsPerPixel == 32;
    std::vector<uint8_t> bytes = TexelBytes(pixels, count, withAlpha);
    // The flag builds up over all tiles: one texel with alpha below 255 marks the whole texture,
    // and a later opaque tile does not clear it. Textures of other depths are not examined.
    if (withAlpha) {
        record.seeThrough =
            record.seeThrough ||
            std::any_of(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count),
                        [](uint32_t p) { return p >> 24 != 0xFF; });
    }
    GLint filter = record.linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = record.repeat ? GL_REPEAT : GL_CLAMP;
    GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    // Rows of three-byte texels are packed, not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, record.tiles[tile]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL's default minifying filter expects mipmaps. Only level 0 is supplied here, so without
    // this line the texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), record.tileWidth, record.tileHeight,
                 0, format, GL_UNSIGNED_BYTE, bytes.data());
}

// An unknown texture counts as opaque.
bool ModelTextureOpaque(int32_t textureId) {
    const texture* record = ModelTextureRecord(textureId);
    return record == nullptr || !record->seeThrough;
}

void ModelTextureAddRef(int32_t textureId) {
    if (texture* record = ModelTextureRecord(textureId)) {
        ++record->refCount;
    }
}

// Gives back one reference: a count of 2 drops to 1 and the texture stays, a count of 1 drops to 0
// and it is removed. After that, positions of later textures on the display shift down by one.
void ModelTextureRelease(int32_t textureId) {
    int32_t displayIndex = -1;
    int32_t textureIndex = -1;
    ModelTextureFind(textureId, displayIndex, textureIndex);
    if (displayIndex < 0) {
        return;
    }
    texture& record = ModelRegistry().displays[displayIndex].textures[textureIndex];
    if (--record.refCount < 1) {
        ModelTextureRemove(displayIndex, textureIndex);
    }
}

// Removes the texture regardless of its reference count; ModelTextureRelease is the counted way.
// Positions outside the table are ignored.
void ModelTextureRemove(int32_t displayIndex, int32_t textureIndex) {
    std::vector<modelDisplay>& displays = ModelRegistry().displays;
    if (displayIndex < 0 || static_cast<size_t>(displayIndex) >= displays.size()) {
        return;
    }
    std::vector<texture>& textures = displays[displayIndex].textures;
    if (textureIndex < 0 || static_cast<size_t>(textureIndex) >= textures.size()) {
        return;
    }
    const std::vector<uint32_t>& tiles = textures[textureIndex].tiles;
    // tiles refers into the record, so the GL names must be deleted before the erase below. GL
    // skips names that are 0.
    if (!tiles.empty() && ModelDisplayMakeCurrent(displayIndex)) {
        glDeleteTextures(static_cast<GLsizei>(tiles.size()), tiles.data());
    }
    textures.erase(textures.begin() + textureIndex);
}
