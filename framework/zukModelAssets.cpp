// zukModelAssets: giving back every GL object before a rendering context goes
// and rebuilding textures and display lists in the new contexts. Depends on
// zukFont (font textures are re-read from their .FOT files), zukImage and zukLog.
#include <GL/gl.h>

#include <algorithm>

#include "framework/zukFont.h"
#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"

namespace {

// Deleted or foreign names must never be drawn or deleted again: 0 names no
// picture, and deleting 0 does nothing.
void ForgetTiles(texture& record) { std::fill(record.tiles.begin(), record.tiles.end(), 0); }

// The texture of that id on the display, nullptr once it is gone (a failed
// font rebuild frees its texture while the rebuild walks the list).
texture* Texture(int32_t displayIndex, int32_t textureId) {
    for (texture& item : ModelRegistry().displays[displayIndex].textures) {
        if (item.id == textureId) {
            return &item;
        }
    }
    return nullptr;
}

bool NewTileName(int32_t displayIndex, int32_t textureId, size_t tile) {
    texture* record = Texture(displayIndex, textureId);
    if (record == nullptr || tile >= record->tiles.size()) {
        return false;
    }
    ModelDisplayMakeCurrent(displayIndex);
    GLuint name = 0;
    glGenTextures(1, &name);
    record->tiles[tile] = name;
    return true;
}

void RebuildFont(int32_t displayIndex, int32_t textureId) {
    texture& record = *Texture(displayIndex, textureId);
    size_t tiles = record.tiles.size();
    ForgetTiles(record);
    std::string name = record.name;
    int32_t fontId = 0;
    int32_t file = 0;
    FontRebuildStart(ModelRegistry().displays[displayIndex].displayId, name, fontId, file);
    if (file < 1) {
        LogError("ModelAssetsRecompile - Could not reread font file.");
        return;
    }
    for (size_t tile = 0; tile < tiles && NewTileName(displayIndex, textureId, tile); ++tile) {
        FontRebuildTexel(fontId, file, textureId, static_cast<int32_t>(tile));
    }
    FontRebuildEnd(file);
}

// A rebuilt picture must have the size the tiles were made for.
bool ImageFits(const imageData* image, const texture& record) {
    if (image == nullptr || image->placeholder != 0 || image->width <= 0 || image->height <= 0) {
        return false;
    }
    if (record.tiled) {
        return image->width == record.width && image->height == record.height;
    }
    return image->width == record.tileWidth && image->height == record.tileHeight;
}

// Tiled textures are cut again the way extraction cut them; the others get
// their picture back unchanged, as at creation.
void UploadImage(int32_t displayIndex, int32_t textureId, const imageData& image) {
    texture& record = *Texture(displayIndex, textureId);
    size_t tiles = record.tiles.size();
    int32_t tileWidth = record.tileWidth;
    int32_t tileHeight = record.tileHeight;
    int64_t x = 0;
    int64_t y = 0;
    std::vector<uint32_t> buffer;
    for (size_t tile = 0; tile < tiles && NewTileName(displayIndex, textureId, tile); ++tile) {
        const texture& current = *Texture(displayIndex, textureId);
        if (!current.tiled) {
            if (tile == 0) {
                ModelTextureTileUpload(textureId, 0, image.pixels);
            }
            continue;
        }
        ModelTileCopy(image, static_cast<int32_t>(x), static_cast<int32_t>(y), tileWidth,
                      tileHeight, buffer);
        ModelTextureTileUpload(textureId, static_cast<int32_t>(tile), buffer);
        x += int64_t{tileWidth} - 2;
        if (x >= current.width) {
            x = 0;
            y += int64_t{tileHeight} - 2;
        }
    }
}

void RebuildImage(int32_t displayIndex, int32_t textureId) {
    texture& record = *Texture(displayIndex, textureId);
    ForgetTiles(record);
    std::string name = record.name;
    imageData* image = nullptr;
    ImageFrameAdd(image);
    if (record.hasRebuild) {
        if (record.rebuild != nullptr) {
            record.rebuild(textureId, image);
        }
    } else {
        ImageOpen(name, image);
    }
    const texture* current = Texture(displayIndex, textureId);
    if (current != nullptr && ImageFits(image, *current)) {
        UploadImage(displayIndex, textureId, *image);
    } else if (current != nullptr) {
        LogError("ModelAssetsRecompile - Unable to rebuild image \"" + name + "\" for model.");
    }
    ImageListFree(image);
}

void RecompileModels(int32_t displayIndex) {
    std::vector<int32_t> ids;
    for (const model& item : ModelRegistry().displays[displayIndex].models) {
        if (item.type == 2) {
            ids.push_back(item.id);
        }
    }
    for (int32_t id : ids) {
        if (model* record = ModelRecord(id)) {
            if (record->listAllocated) {
                ModelDisplayMakeCurrent(displayIndex);
                glDeleteLists(record->listName, 1);
            }
            ModelCompile(id);
        }
    }
}

void RecompileDisplay(int32_t displayIndex) {
    std::vector<int32_t> ids;
    for (const texture& item : ModelRegistry().displays[displayIndex].textures) {
        ids.push_back(item.id);
    }
    for (int32_t id : ids) {
        const texture* record = Texture(displayIndex, id);
        if (record == nullptr) {
            continue;
        }
        if (ModelExtension(record->name) == ".FOT") {
            RebuildFont(displayIndex, id);
        } else {
            RebuildImage(displayIndex, id);
        }
    }
    RecompileModels(displayIndex);
}

} // namespace

void ModelAssetsRelease() {
    std::vector<modelDisplay>& displays = ModelRegistry().displays;
    for (size_t d = 0; d < displays.size(); ++d) {
        if (!ModelDisplayMakeCurrent(static_cast<int32_t>(d))) {
            continue;
        }
        for (texture& record : displays[d].textures) {
            if (!record.tiles.empty()) {
                glDeleteTextures(static_cast<GLsizei>(record.tiles.size()), record.tiles.data());
            }
            ForgetTiles(record);
        }
        // A deleted list name may be handed to another model before the
        // recompile, so the model forgets it and gets a fresh one. A model
        // whose compile failed keeps its name too and gives it back here.
        for (model& record : displays[d].models) {
            if (record.listAllocated) {
                glDeleteLists(record.listName, 1);
                record.listAllocated = false;
                record.listName = 0;
                record.compiled = false;
            }
        }
    }
}

void ModelAssetsRecompile() {
    std::vector<int32_t> displayIds;
    for (const modelDisplay& display : ModelRegistry().displays) {
        displayIds.push_back(display.displayId);
    }
    for (int32_t displayId : displayIds) {
        int32_t index = ModelDisplayIndex(displayId);
        if (index < 0) {
            continue;
        }
        if (!ModelDisplayMakeCurrent(index)) {
            LogError("ModelAssetsRecompile - Could not make display " + std::to_string(displayId) +
                     " current.");
            continue;
        }
        RecompileDisplay(index);
    }
}
