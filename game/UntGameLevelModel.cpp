// UntGameLevelModel: turns the level grids into the one compiled "Level"
// model, keeps the entities of the chosen difficulty, prepares them and
// resets the player. Depends on zukModel, zukAudio, UntGameTick and UntGameStates.
#include "game/UntGameLevelOrder.h"
#include "game/UntGameStates.h"
#include "game/UntGameTick.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "framework/zukModel.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The mesh is gathered here, each list sized once from the grids' counts, and
// handed to the model whole; vertices, texture coordinates and triangles are
// numbered on across quads.
struct quadBuilder {
    // Vertices and texture coordinates grow together, four per quad, so one index serves both
    // lists.
    std::vector<modelVertex> vertices;
    std::vector<modelTexCoord> texCoords;
    std::vector<modelPolygon> polygons;
    // One entry per quad in the order added, while polygons gets two, so face n owns triangles 2n
    // and 2n + 1.
    std::vector<levelFace> faces;
    std::set<int32_t> textures; // every texture a quad names
};

struct quadCorner {
    modelVertex position;
    modelTexCoord texCoord;
};

// Two triangles over the quad's corners P0..P3, each given as three corner
// numbers.
using quadTriangles = std::array<std::array<int32_t, 3>, 2>;

// The same two triangles wound in opposite directions, which decides the side the quad faces. With
// the floor's corner layout, facingFirst has its normal pointing up by the right-hand rule and
// facingSecond has it pointing down.
constexpr quadTriangles facingFirst = {{{0, 1, 2}, {2, 1, 3}}};
constexpr quadTriangles facingSecond = {{{1, 0, 2}, {1, 2, 3}}};

// The face's kind, cell and height; the rest is filled in here.
void addQuad(quadBuilder& builder, levelFace face, uint8_t surface,
             const std::array<quadCorner, 4>& corners, const quadTriangles& triangles) {
    // Copies the id as it stands now, so openSurfaceTextures must have run before the first quad
    // is added.
    const int32_t textureId = WorldLevel().surfaces[surface].textureId;
    builder.textures.insert(textureId);
    face.textureId = textureId;
    // Taken before the quad's triangles are appended, so it is the number of the first of the two.
    face.polygon = static_cast<int32_t>(builder.polygons.size());
    builder.faces.push_back(face);
    // Shifts the corner numbers 0 to 3 to this quad's own vertices. For the third quad it is 8,
    // and facingFirst becomes 8, 9, 10 and 10, 9, 11.
    const auto first = static_cast<int32_t>(builder.vertices.size());
    for (const quadCorner& corner : corners) {
        builder.vertices.push_back(corner.position);
        builder.texCoords.push_back(corner.texCoord);
    }
    for (const auto& triangle : triangles) {
        modelPolygon& polygon = builder.polygons.emplace_back();
        polygon.textures.push_back({textureId, 0});
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = first + triangle[k];
            polygon.corners[k] = {index, 0, index};
        }
    }
}

// Row and column are narrowed to a byte, so levelBoardSize + 1, the largest index the wall loops
// pass, has to fit in one.
levelFace faceAt(levelFaceKind kind, int32_t r, int32_t c, uint8_t height = 0,
                 bool facesSmaller = false) {
    return {.kind = kind,
            .row = static_cast<uint8_t>(r),
            .column = static_cast<uint8_t>(c),
            .height = height,
            .facesSmaller = facesSmaller};
}

// Quads the grids give: one per cell with a surface.
size_t quadCount() {
    // The total only sizes the builder's lists in advance; a count that differed from the quads
    // added would cost memory or a reallocation, not correctness. Index 0 of each row is skipped
    // because columns are numbered from 1.
    size_t count = 0;
    for (const auto& row : WorldLevel().floor) {
        count += static_cast<size_t>(std::count_if(
            row.begin() + 1, row.end(), [](const multiHeight& m) { return m.surface != 0; }));
    }
    for (const auto& row : WorldLevel().ceiling) {
        count += static_cast<size_t>(
            std::count_if(row.begin() + 1, row.end(), [](uint8_t s) { return s != 0; }));
    }
    for (const auto& row : WorldLevel().xWalls) {
        count += static_cast<size_t>(std::count_if(
            row.begin() + 1, row.end(), [](const multiHeight& m) { return m.surface != 0; }));
    }
    for (const auto& row : WorldLevel().yWalls) {
        count += static_cast<size_t>(std::count_if(
            row.begin() + 1, row.end(), [](const multiHeight& m) { return m.surface != 0; }));
    }
    return count;
}

// Heights count in 64ths of a cell, measured from the bottom at -0.5: 0 gives -0.5, 32 gives 0 and
// 64 gives 0.5, the level of the ceiling.
float heightY(uint8_t height) { return static_cast<float>(height) / 64.0f - 0.5f; }

// Adds an upward-facing quad per floored cell. It takes the level for editing because it also
// fills in each such cell's footstep file.
void addFloor(quadBuilder& builder) {
    levelData& level = EditLevel();
    for (int32_t r = 1; r <= levelBoardSize; ++r) {
        for (int32_t c = 1; c <= levelBoardSize; ++c) {
            multiHeight& cell = level.floor[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (cell.surface == 0) {
                continue;
            }
            const float x0 = static_cast<float>(c - 1);
            const float x1 = static_cast<float>(c);
            const float z0 = static_cast<float>(r - 1);
            const float z1 = static_cast<float>(r);
            const float y = heightY(cell.height);
            addQuad(builder, faceAt(levelFaceKind::floor, r, c, cell.height), cell.surface,
                    {{{{x0, y, z0}, {0, 0}},
                      {{x0, y, z1}, {0, 1}},
                      {{x1, y, z0}, {1, 0}},
                      {{x1, y, z1}, {1, 1}}}},
                    facingFirst);
            // Copied from the surface so that the cell carries its own footstep file; cells
            // without floor are skipped above and keep theirs unchanged.
            cell.footstepFile = level.surfaces[cell.surface].footstepFile;
        }
    }
}

void addCeiling(quadBuilder& builder) {
    for (int32_t r = 1; r <= levelBoardSize; ++r) {
        for (int32_t c = 1; c <= levelBoardSize; ++c) {
            const uint8_t surface =
                WorldLevel().ceiling[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (surface == 0) {
                continue;
            }
            const float x0 = static_cast<float>(c - 1);
            const float x1 = static_cast<float>(c);
            const float z0 = static_cast<float>(r - 1);
            const float z1 = static_cast<float>(r);
            // Ceilings have no height of their own and lie at 0.5. The winding is the reverse of
            // the floor's, so they face down into the cell, and v runs against z instead of with
            // it.
            addQuad(builder, faceAt(levelFaceKind::ceiling, r, c), surface,
                    {{{{x0, 0.5f, z0}, {0, 1}},
                      {{x0, 0.5f, z1}, {0, 0}},
                      {{x1, 0.5f, z0}, {1, 1}},
                      {{x1, 0.5f, z1}, {1, 0}}}},
                    facingSecond);
        }
    }
}

// How strongly a wall is drawn toward a neighbouring cell: not at all toward
// a cell off the board or without floor, most toward a floor at height 0.
int32_t facingMeasure(int32_t r, int32_t c) {
    // Has to come before the lookup: walls on the board's edge ask about row or column 0, or one
    // past levelBoardSize.
    if (r < 1 || r > levelBoardSize || c < 1 || c > levelBoardSize) {
        return 0;
    }
    const multiHeight& cell = WorldLevel().floor[static_cast<size_t>(r)][static_cast<size_t>(c)];
    if (cell.surface == 0) {
        return 0;
    }
    // Height 0 counts as 64, so a wall between a floor at 0 and one at 32 compares 64 with 32 and
    // faces the one at 0.
    return cell.height == 0 ? 64 : cell.height;
}

// The wall faces its smaller-coordinate neighbour unless the other one
// measures more.
bool facesSmallerSide(int32_t smallerR, int32_t smallerC, int32_t largerR, int32_t largerC) {
    // A tie goes to the smaller side, which includes a wall with no floor on either side, where 0
    // is compared with 0.
    return facingMeasure(smallerR, smallerC) >= facingMeasure(largerR, largerC);
}

// P0 and P1 stand at (x0, z0), P2 and P3 at (x1, z1); P1 and P3 at the top.
std::array<quadCorner, 4> wallCorners(float x0, float z0, float x1, float z1, uint8_t height) {
    const float top = heightY(height);
    // Cuts the texture instead of squeezing it: a wall of height 32 ends at v = 0.5 and shows half
    // the picture at the same scale as a wall of height 64, which reaches v = 0.
    const float v = 1.0f - static_cast<float>(height) / 64.0f;
    return {{{{x0, -0.5f, z0}, {0, 1}},
             {{x0, top, z0}, {0, v}},
             {{x1, -0.5f, z1}, {1, 1}},
             {{x1, top, z1}, {1, v}}}};
}

void addXWalls(quadBuilder& builder) {
    for (int32_t r = 1; r <= levelBoardSize; ++r) {
        for (int32_t c = 1; c <= levelBoardSize + 1; ++c) {
            const multiHeight& wall =
                WorldLevel().xWalls[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (wall.surface == 0) {
                continue;
            }
            const float z = static_cast<float>(r - 1);
            // The wall stands on the line between rows r - 1 and r, so those two cells compete for
            // its front.
            const bool smaller = facesSmallerSide(r - 1, c, r, c);
            // With these corners facingFirst has its normal toward smaller z, hence its use for
            // the smaller side.
            addQuad(
                builder, faceAt(levelFaceKind::xWall, r, c, wall.height, smaller), wall.surface,
                wallCorners(static_cast<float>(c - 1), z, static_cast<float>(c), z, wall.height),
                smaller ? facingFirst : facingSecond);
        }
    }
}

void addYWalls(quadBuilder& builder) {
    for (int32_t r = 1; r <= levelBoardSize + 1; ++r) {
        for (int32_t c = 1; c <= levelBoardSize; ++c) {
            const multiHeight& wall =
                WorldLevel().yWalls[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (wall.surface == 0) {
                continue;
            }
            const float x = static_cast<float>(c - 1);
            // Here the neighbours are columns c - 1 and c, as the wall runs along z at x = c - 1.
            const bool smaller = facesSmallerSide(r, c - 1, r, c);
            // The choice is the reverse of the one in addXWalls: with corners running along z,
            // facingFirst has its normal toward larger x. Using the same order in both would turn
            // these walls away from the side chosen.
            addQuad(
                builder, faceAt(levelFaceKind::yWall, r, c, wall.height, smaller), wall.surface,
                wallCorners(x, static_cast<float>(r - 1), x, static_cast<float>(r), wall.height),
                smaller ? facingSecond : facingFirst);
        }
    }
}

void openSurfaceTextures() {
    for (int32_t s = 1; s <= levelSurfaceCount; ++s) {
        levelSurface& surface = EditLevel().surfaces[static_cast<size_t>(s)];
        // A surface without a file is not opened, and releaseSurfaceTextures skips it by the same
        // test, so opens and releases stay balanced.
        if (!surface.textureFile.empty()) {
            surface.textureId = ModelTextureOpen(game.display, surface.textureFile, false,
                                                 !game.jaggyGraphics, true);
        }
    }
}

// Each open took a reference; the model gives back one per distinct texture
// it names when it is freed, so keep exactly that many.
void releaseSurfaceTextures(const std::set<int32_t>& used) {
    std::set<int32_t> kept;
    for (int32_t s = 1; s <= levelSurfaceCount; ++s) {
        const levelSurface& surface = WorldLevel().surfaces[static_cast<size_t>(s)];
        if (surface.textureFile.empty() || surface.textureId < 1) {
            continue;
        }
        // If surfaces 1, 2 and 5 share a texture that some quad uses, the first keeps its
        // reference and the other two are released; if no quad uses it, all three are. The
        // insertion happens only for used textures, since the first test ends the condition.
        if (used.count(surface.textureId) == 0 || !kept.insert(surface.textureId).second) {
            ModelTextureRelease(surface.textureId);
        }
    }
}

void buildLevelModel() {
    // A reference, so the new model's id lands directly in game.models.level.
    int32_t& level = game.models.level;
    if (level > 0) {
        ModelFree(level);
    }
    level = ModelNew(game.display, 2);
    ModelNameSet(level, "Level");
    // The textures are opened before any quad is built, because quads store the ids, and surplus
    // references are released after the last quad, when the set of used textures is complete.
    openSurfaceTextures();
    quadBuilder builder;
    const size_t quads = quadCount();
    // Each quad brings four corners, two triangles and one face.
    builder.vertices.reserve(4 * quads);
    builder.texCoords.reserve(4 * quads);
    builder.polygons.reserve(2 * quads);
    builder.faces.reserve(quads);
    addFloor(builder);
    addCeiling(builder);
    addXWalls(builder);
    addYWalls(builder);
    releaseSurfaceTextures(builder.textures);
    ModelMeshAppend(level, std::move(builder.vertices), std::move(builder.texCoords),
                    std::move(builder.polygons));
    ModelCompile(level);
    // The faces name polygons by their position in the builder, so they belong to exactly the mesh
    // appended above and must be replaced whenever it is rebuilt.
    LevelOrderFacesSet(level, std::move(builder.faces));
}

// An unknown difficulty yields a space, so an entity is then kept only if its difficulty text
// contains one.
char difficultyLetter() {
    switch (GamePlay.difficulty) {
        case 1:
            return 'E';
        case 2:
            return 'M';
        case 3:
            return 'H';
        default:
            return ' ';
    }
}

// The simulation walks the board's cells only, so an entity placed off the
// board goes with those of other difficulties.
bool belongs(const entity& e, char letter) {
    const bool onBoard =
        e.column >= 1 && e.column <= levelBoardSize && e.row >= 1 && e.row <= levelBoardSize;
    return onBoard && e.difficulty.find(letter) != std::string::npos;
}

// Compacts the list in place and keeps its order. Dropped entities are lost from the level data,
// so playing it at another difficulty needs the level loaded again.
void filterEntities() {
    levelData& level = EditLevel();
    const char letter = difficultyLetter();
    int32_t i = 1;
    while (i <= level.entityCount) {
        if (belongs(level.entities[static_cast<size_t>(i)], letter)) {
            ++i;
            continue;
        }
        // Closes the gap: dropping entity 2 of 5 moves 3, 4 and 5 down to 2, 3 and 4. The index i
        // stays put, since its slot now holds an entity not yet tested.
        for (int32_t k = i; k < level.entityCount; ++k) {
            level.entities[static_cast<size_t>(k)] = level.entities[static_cast<size_t>(k + 1)];
        }
        // Clears the old last slot, which still holds a copy of the entity moved down, or the
        // dropped entity itself if that was last.
        level.entities[static_cast<size_t>(level.entityCount)] = entity();
        --level.entityCount;
    }
}

void prepareEnemy(entity& e, int32_t health) {
    e.frame = static_cast<uint8_t>(1 + GameRandomInt(4));
    e.nextFrameTime = 167;
    e.health = health;
    // Stamps the enemy with the present game time, so its timing starts at this preparation and
    // not at a time left in the loaded data.
    e.timestamp = GameNow();
    e.stepAccumulator = 0;
}

void preparePickup(entity& e) {
    e.pickup = pickupState::present;
    e.sound = AudioOpen(gameContent::pickUpSound, soundCategoryEffect, false, soundRatingPickUp);
}

void prepareEntity(entity& e) {
    gamePlayer& player = EditPlayer();
    // Cells are numbered from 1 and column 1 spans x from 0 to 1, so subtracting a half gives the
    // cell's centre.
    const double cellX = e.column - 0.5;
    const double cellZ = e.row - 0.5;
    switch (e.type) {
        case entityKind::playerStart:
            // If several starts survive the filter, the last one wins; with none, the player keeps
            // the previous position, as resetPlayer does not touch it.
            player.x = cellX;
            player.z = cellZ;
            break;
        case entityKind::nestEgg:
            preparePickup(e);
            // The nest egg alone gets a second sound, fixed at the centre of its cell here; the
            // pick-up sound is given no position.
            e.respawnSound =
                AudioOpen(gameContent::respawnSound, soundCategoryPlaced, false, soundRatingPickUp);
            AudioSetPosition(e.respawnSound, cellX, 0.5, cellZ);
            break;
        case entityKind::eggCarton:
        case entityKind::healthPack:
            preparePickup(e);
            break;
        case entityKind::smallEnemy:
            prepareEnemy(e, 1);
            break;
        case entityKind::boss:
            prepareEnemy(e, 100);
            break;
        default:
            break;
    }
}

// Leaves x and z alone because prepareEntity has already placed the player by the time this runs.
void resetPlayer() {
    gamePlayer& player = EditPlayer();
    player.bob = 0;
    player.viewAngle = 0;
    player.bobDirection = 1;
    player.bobClock = 0;
    GamePlayerSetHealth(100);
    GamePlayerSetEggs(game.cheats.endlessEggs ? 12 : 3);
    player.handEmpty = false;
    player.nextEggTime = 0;
}

} // namespace

// Expects the level's grids and entities to be loaded. The map and the model need only the grids;
// the entities are filtered before they are prepared, so that numbers are final and no sound is
// opened for one that is then dropped.
void LevelCompile() {
    LevelMapCompile();
    buildLevelModel();
    filterEntities();
    // Entities are numbered from 1, and the count is the one left by the filter.
    for (int32_t i = 1; i <= EditLevel().entityCount; ++i) {
        prepareEntity(EditEntity(i));
    }
    resetPlayer();
}
