// zukModelDraw: compiling models into display lists and drawing them with
// fixed-function OpenGL 1.1. Depends on zukUtilities (-nocompile), zukLog and
// zukGraphics (making the display current, GL error texts).
#include <GL/gl.h>

#include "framework/zukGraphics.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukUtilities.h"

namespace {

// GL name that a polygon's first texture reference asks for; 0 (no picture)
// when the texture is gone or the tile does not exist, so that a stale
// reference never shows the texture bound before it.
uint32_t TileName(const modelTextureRef& ref, const modelDisplay& display) {
    for (const texture& item : display.textures) {
        if (item.id == ref.textureId) {
            bool valid = ref.tile >= 0 && static_cast<size_t>(ref.tile) < item.tiles.size();
            return valid ? item.tiles[ref.tile] : 0;
        }
    }
    return 0;
}

bool TexCoordsValid(const model& record, const modelPolygon& polygon) {
    for (const modelCorner& corner : polygon.corners) {
        if (corner.texCoord < 0 ||
            static_cast<size_t>(corner.texCoord) >= record.texCoords.size()) {
            return false;
        }
    }
    return true;
}

void DrawTriangle(const model& record, const modelPolygon& polygon, bool textured) {
    glBegin(GL_TRIANGLES);
    for (const modelCorner& corner : polygon.corners) {
        if (textured) {
            const modelTexCoord& t = record.texCoords[corner.texCoord];
            glTexCoord2f(t.u, t.v);
        }
        const modelVertex& v = record.vertices[corner.vertex];
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

// Binds only when the tile changes and toggles texturing only when the
// textured flag changes between consecutive polygons.
class polygonPainter {
  public:
    polygonPainter(const model& record, const modelDisplay& display)
        : record(record), display(display) {}

    void paint(const modelPolygon& polygon) {
        bool textured = !polygon.textures.empty();
        if (textured && !TexCoordsValid(record, polygon)) {
            return;
        }
        if (textured) {
            uint32_t name = TileName(polygon.textures.front(), display);
            if (!anyBound || bound != name) {
                glBindTexture(GL_TEXTURE_2D, name);
                bound = name;
                anyBound = true;
            }
        }
        if (!texturingSet || texturing != textured) {
            if (textured) {
                glEnable(GL_TEXTURE_2D);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
            texturing = textured;
            texturingSet = true;
        }
        DrawTriangle(record, polygon, textured);
    }

  private:
    const model& record;
    const modelDisplay& display;
    // Nothing is known of the GL state before the first polygon. Plain
    // flags, not std::optional: g++ 12 takes the optional's unset payload
    // for a read of uninitialised memory.
    bool anyBound = false;
    uint32_t bound = 0;
    bool texturingSet = false;
    bool texturing = false;
};

// The model's place and colour around what draw (record, display) puts
// down; nothing for an absent model.
template <typename Draw>
void DrawPlaced(int32_t modelId, Draw draw) {
    int32_t displayIndex = -1;
    const model* record = ModelRecord(modelId, displayIndex);
    if (record == nullptr) {
        return;
    }
    glPushMatrix();
    glTranslatef(record->x, record->y, record->z);
    glRotatef(record->rotation, 0, 0, 1);
    glColor4ub(record->red, record->green, record->blue, record->alpha);
    draw(*record, ModelRegistry().displays[displayIndex]);
    glPopMatrix();
}

} // namespace

void ModelDrawPolygons(const model& record, const modelDisplay& display) {
    polygonPainter painter(record, display);
    for (const modelPolygon& polygon : record.polygons) {
        painter.paint(polygon);
    }
}

void ModelCompile(int32_t modelId) {
    if (UtilParamPresent("-nocompile")) {
        return;
    }
    int32_t displayIndex = -1;
    model* found = ModelRecord(modelId, displayIndex);
    if (found == nullptr || found->type != 2 || !ModelDisplayMakeCurrent(displayIndex)) {
        return;
    }
    model& record = *found;
    const modelDisplay& display = ModelRegistry().displays[displayIndex];
    if (!record.listAllocated) {
        record.listName = glGenLists(1);
        record.listAllocated = true;
    }
    record.compiled = false;
    glGetError();
    glNewList(record.listName, GL_COMPILE);
    GLenum code = glGetError();
    if (code == GL_NO_ERROR) {
        ModelDrawPolygons(record, display);
        // Errors raised while recording do not count against the list.
        glGetError();
        glEndList();
        code = glGetError();
    }
    if (code == GL_NO_ERROR) {
        record.compiled = true;
        return;
    }
    std::string text;
    GraphicsErrorText(code, text);
    LogError("ModelCompile - Unable to compile model \"" + record.name +
             "\".  Rendering uncompiled instead.  " + text);
    record.type = 1;
}

void ModelDraw(int32_t modelId) {
    DrawPlaced(modelId, [](const model& record, const modelDisplay& display) {
        if (record.type == 2 && record.compiled) {
            glCallList(record.listName);
        } else {
            ModelDrawPolygons(record, display);
        }
    });
}

void ModelDrawPolygonList(int32_t modelId, const std::vector<int32_t>& polygons) {
    DrawPlaced(modelId, [&polygons](const model& record, const modelDisplay& display) {
        polygonPainter painter(record, display);
        for (int32_t index : polygons) {
            if (index >= 0 && static_cast<size_t>(index) < record.polygons.size()) {
                painter.paint(record.polygons[static_cast<size_t>(index)]);
            }
        }
    });
}
