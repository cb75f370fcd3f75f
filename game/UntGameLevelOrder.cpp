// UntGameLevelOrder: which faces of the level model are sent and in what
// order. Per cell of the eye: the faces the cell can see, floors, ceilings,
// x walls and y walls in the model's own order of kinds, so that where two
// touching faces meet at one depth the later one still wins as when the
// whole model is drawn; within a kind by texture, then near to far.
// Depends on UntGameLevelSight, zukModel and OpenGL.
#include "game/UntGameLevelOrder.h"

#include "game/UntGameStates.h"

#include "framework/zukModel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Closer than this the near plane cuts a wall open, so it stops no sight:
// 0.1 along the view is at most 0.1 / cos 34.6 degrees (the corner of a 45
// degree 4:3 view) away.
constexpr double wallNear = 0.125;

// Which winding GL keeps.
enum class kept : uint8_t { both, counterClockwise, clockwise, none };

struct orderKey {
    int32_t model = 0;
    int32_t row = 0;
    int32_t column = 0;
    bool inner = false;
    kept winding = kept::both;
    bool operator==(const orderKey&) const = default;
};

struct levelOrder {
    int32_t model = 0;
    std::vector<levelFace> faces;
    std::vector<int32_t> textures; // distinct
    // Face index of each wall, -1 where none: [row][column].
    std::array<std::array<int32_t, 28>, 28> xIndex{};
    std::array<std::array<int32_t, 28>, 28> yIndex{};
    bool sorted = false;
    orderKey key;
    std::vector<int32_t> sent; // faces, in drawing order
    std::vector<int32_t> polygons;
};

levelOrder order;

kept keptWinding() {
    if (glIsEnabled(GL_CULL_FACE) == GL_FALSE) {
        return kept::both;
    }
    GLint front = GL_CCW;
    GLint culled = GL_BACK;
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetIntegerv(GL_CULL_FACE_MODE, &culled);
    if (culled == GL_FRONT_AND_BACK) {
        return kept::none;
    }
    const bool frontKept = culled == GL_BACK;
    return (front == GL_CCW) == frontKept ? kept::counterClockwise : kept::clockwise;
}

bool isWall(const levelFace& f) {
    return f.kind == levelFaceKind::xWall || f.kind == levelFaceKind::yWall;
}

// Walls as high as anything on the level: nothing shows over them.
int32_t fullHeight() {
    int32_t high = 64;
    for (const levelFace& f : order.faces) {
        if (f.kind != levelFaceKind::ceiling) {
            high = std::max<int32_t>(high, f.height);
        }
    }
    return high;
}

// Whether a wall shows its drawn side to the cell (row, column) and so hides
// what lies behind it.
bool showsDrawnSide(const levelFace& f, int32_t row, int32_t column, kept winding) {
    // The wall's line is z = row - 1 (x walls) or x = column - 1 (y walls).
    const bool cellSmaller =
        f.kind == levelFaceKind::xWall ? row <= f.row - 1 : column <= f.column - 1;
    switch (winding) {
        case kept::both:
            return true;
        case kept::counterClockwise:
            return cellSmaller == f.facesSmaller;
        case kept::clockwise:
            return cellSmaller != f.facesSmaller;
        default:
            return false;
    }
}

// Whether a wall touches the closed square of cell (row, column).
bool touchesCell(const levelFace& f, int32_t row, int32_t column) {
    if (f.kind == levelFaceKind::xWall) {
        return f.row - 1 >= row - 1 && f.row - 1 <= row && f.column - 1 <= column &&
               f.column >= column - 1;
    }
    return f.column - 1 >= column - 1 && f.column - 1 <= column && f.row - 1 <= row &&
           f.row >= row - 1;
}

levelBlockers blockersFor(const orderKey& key) {
    levelBlockers blockers;
    const int32_t high = fullHeight();
    for (const levelFace& f : order.faces) {
        if (!isWall(f) || f.height < high || !showsDrawnSide(f, key.row, key.column, key.winding) ||
            (!key.inner && touchesCell(f, key.row, key.column))) {
            continue;
        }
        auto& grid = f.kind == levelFaceKind::xWall ? blockers.xWall : blockers.yWall;
        grid[f.row][f.column] = true;
    }
    return blockers;
}

bool cellSeen(const levelCellSet& seen, int32_t row, int32_t column) {
    return row >= 1 && row <= levelSightSize && column >= 1 && column <= levelSightSize &&
           seen[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Floors and ceilings of seen cells, walls beside one.
bool faceSeen(const levelFace& f, const levelCellSet& seen) {
    switch (f.kind) {
        case levelFaceKind::xWall:
            return cellSeen(seen, f.row - 1, f.column) || cellSeen(seen, f.row, f.column);
        case levelFaceKind::yWall:
            return cellSeen(seen, f.row, f.column - 1) || cellSeen(seen, f.row, f.column);
        default:
            return cellSeen(seen, f.row, f.column);
    }
}

void markWall(std::vector<bool>& sent, const std::array<std::array<int32_t, 28>, 28>& index,
              int32_t row, int32_t column) {
    if (row >= 0 && row < 28 && column >= 0 && column < 28) {
        const int32_t face = index[static_cast<size_t>(row)][static_cast<size_t>(column)];
        if (face >= 0) {
            sent[static_cast<size_t>(face)] = true;
        }
    }
}

// A face left out still meets a seen wall at its ends, where the one drawn
// later wins equal depths: the y walls at an x wall's ends and the walls in
// line with a wall go too.
std::vector<bool> withTouching(const std::vector<bool>& seen) {
    std::vector<bool> sent = seen;
    for (size_t i = 0; i < order.faces.size(); ++i) {
        const levelFace& f = order.faces[i];
        if (!seen[i] || !isWall(f)) {
            continue;
        }
        const int32_t r = f.row;
        const int32_t c = f.column;
        if (f.kind == levelFaceKind::xWall) {
            for (int32_t dr : {-1, 0}) {
                markWall(sent, order.yIndex, r + dr, c);
                markWall(sent, order.yIndex, r + dr, c + 1);
            }
            markWall(sent, order.xIndex, r, c - 1);
            markWall(sent, order.xIndex, r, c + 1);
        } else {
            markWall(sent, order.yIndex, r - 1, c);
            markWall(sent, order.yIndex, r + 1, c);
        }
    }
    return sent;
}

// Near to far from the eye's cell; walls in one line keep the model's order.
std::tuple<double, int32_t> distanceOf(const levelFace& f, const orderKey& key) {
    const double eyeX = key.column - 0.5;
    const double eyeZ = key.row - 0.5;
    switch (f.kind) {
        case levelFaceKind::xWall:
            return {std::abs(f.row - 1 - eyeZ), f.column};
        case levelFaceKind::yWall:
            return {std::abs(f.column - 1 - eyeX), f.row};
        default: {
            const double dx = f.column - 0.5 - eyeX;
            const double dz = f.row - 0.5 - eyeZ;
            return {dx * dx + dz * dz, 0};
        }
    }
}

void sortFor(const orderKey& key) {
    const levelRegion region =
        key.inner ? levelRegion{key.column - 1 + wallNear, key.row - 1 + wallNear,
                                key.column - wallNear, key.row - wallNear}
                  : levelRegion{key.column - 1.0, key.row - 1.0, key.column + 0.0, key.row + 0.0};
    const levelCellSet cells = LevelSightCells(key.row, key.column, region, blockersFor(key));
    std::vector<bool> seen(order.faces.size());
    for (size_t i = 0; i < order.faces.size(); ++i) {
        seen[i] = faceSeen(order.faces[i], cells);
    }
    const std::vector<bool> sent = withTouching(seen);
    std::vector<int32_t> faces;
    for (size_t i = 0; i < order.faces.size(); ++i) {
        if (sent[i]) {
            faces.push_back(static_cast<int32_t>(i));
        }
    }
    std::sort(faces.begin(), faces.end(), [&key](int32_t a, int32_t b) {
        const levelFace& fa = order.faces[static_cast<size_t>(a)];
        const levelFace& fb = order.faces[static_cast<size_t>(b)];
        return std::tuple(fa.kind, fa.textureId, distanceOf(fa, key), a) <
               std::tuple(fb.kind, fb.textureId, distanceOf(fb, key), b);
    });
    order.sent = std::move(faces);
    order.key = key;
    order.sorted = true;
}

// Blending over anything is only safe in the model's own order.
bool allOpaque() {
    return std::all_of(order.textures.begin(), order.textures.end(), ModelTextureOpaque);
}

int32_t cellOf(double v) { return static_cast<int32_t>(std::floor(v)) + 1; }

} // namespace

void LevelOrderFacesSet(int32_t modelId, std::vector<levelFace>&& faces) {
    order = levelOrder();
    order.model = modelId;
    order.faces = std::move(faces);
    for (auto& row : order.xIndex) {
        row.fill(-1);
    }
    for (auto& row : order.yIndex) {
        row.fill(-1);
    }
    for (size_t i = 0; i < order.faces.size(); ++i) {
        const levelFace& f = order.faces[i];
        if (isWall(f)) {
            auto& index = f.kind == levelFaceKind::xWall ? order.xIndex : order.yIndex;
            index[f.row][f.column] = static_cast<int32_t>(i);
        }
        if (std::find(order.textures.begin(), order.textures.end(), f.textureId) ==
            order.textures.end()) {
            order.textures.push_back(f.textureId);
        }
    }
}

void LevelDrawModel(const levelEye& eye) {
    const double x = eye.x;
    const double z = eye.z;
    const int32_t level = game.models.level;
    const int32_t column = std::isfinite(x) ? cellOf(std::clamp(x, -1.0, 100.0)) : 0;
    const int32_t row = std::isfinite(z) ? cellOf(std::clamp(z, -1.0, 100.0)) : 0;
    const bool onBoard =
        row >= 1 && row <= levelSightSize && column >= 1 && column <= levelSightSize;
    if (level < 1 || order.model != level || !onBoard || !allOpaque()) {
        ModelDraw(level);
        return;
    }
    const double inX = x - (column - 1);
    const double inZ = z - (row - 1);
    const orderKey key{.model = level,
                       .row = row,
                       .column = column,
                       .inner = inX >= wallNear && inX <= 1 - wallNear && inZ >= wallNear &&
                                inZ <= 1 - wallNear,
                       .winding = keptWinding()};
    if (!order.sorted || !(order.key == key)) {
        sortFor(key);
    }
    // Most of what the cell sees lies beside or behind the eye; sending it
    // costs vertex work and draws nothing.
    const levelFrustum view(eye);
    order.polygons.clear();
    for (int32_t face : order.sent) {
        const levelFace& f = order.faces[static_cast<size_t>(face)];
        if (view.mayShow(f)) {
            order.polygons.push_back(f.polygon);
            order.polygons.push_back(f.polygon + 1);
        }
    }
    // Every face drawn here is opaque: blending would give the same colours.
    // The level model stays white, so the texel alone is what modulating
    // gives, without a colour to carry to every pixel.
    glDisable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    ModelDrawPolygonList(level, order.polygons);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
}
