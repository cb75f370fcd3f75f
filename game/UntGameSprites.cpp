// UntGameSprites: the 20 textured quads that stand for pick-ups, enemy and
// egg frames and the egg splat. Depends on zukModel.
#include "game/UntGameDraw.h"
#include "game/UntGameStates.h"
#include "game/gameContentNames.h"

#include "framework/zukModel.h"

namespace {

// Edges of a quad around the sprite's origin, in units where -0.5 to 0.5 spans the full cell
// height. A carton from -0.5 to 0 therefore fills the lower half.
struct spriteDef {
    const char* name;
    double left;
    double right;
    double bottom;
    double top;
};

// GameSpritesLoad walks the file names and spriteDefs with one index, so both must have the same
// length and the same order.
static_assert(gameContent::sprites.size() == gameSpriteModelCount);

// In the order of the model table and of its files: pick-ups stand on the
// floor, enemies fill the cell height, eggs and the splat are centred.
constexpr spriteDef spriteDefs[gameSpriteModelCount] = {
    {"Carton", -0.25, 0.25, -0.5, 0},     {"Chicken1", -0.5, 0.5, -0.5, 0.5},
    {"Chicken2", -0.5, 0.5, -0.5, 0.5},   {"Chicken3", -0.5, 0.5, -0.5, 0.5},
    {"Chicken4", -0.5, 0.5, -0.5, 0.5},   {"Chicken5", -0.5, 0.5, -0.5, 0.5},
    {"Chicken6", -0.5, 0.5, -0.5, 0.5},   {"Chicken7", -0.5, 0.5, -0.5, 0.5},
    {"Egg1", -0.25, 0.25, -0.25, 0.25},   {"Egg2", -0.25, 0.25, -0.25, 0.25},
    {"Egg3", -0.25, 0.25, -0.25, 0.25},   {"Health", -0.25, 0.25, -0.5, 0},
    {"NestEgg", -0.25, 0.25, -0.5, 0},    {"Scrambler1", -0.5, 0.5, -0.5, 0.5},
    {"Scrambler2", -0.5, 0.5, -0.5, 0.5}, {"Scrambler3", -0.5, 0.5, -0.5, 0.5},
    {"Scrambler4", -0.5, 0.5, -0.5, 0.5}, {"Scrambler5", -0.5, 0.5, -0.5, 0.5},
    {"Scrambler6", -0.5, 0.5, -0.5, 0.5}, {"Splatter", -0.25, 0.25, -0.25, 0.25},
};

// Each number serves as both vertex and texture coordinate, which works because GameSpriteCreate
// numbers the two alike.
modelPolygon quadTriangle(int32_t textureId, int32_t a, int32_t b, int32_t c) {
    modelPolygon polygon;
    polygon.textures.push_back({textureId, 0});
    polygon.corners = {modelCorner{a, 0, a}, modelCorner{b, 0, b}, modelCorner{c, 0, c}};
    return polygon;
}

} // namespace

// Slots are overwritten without freeing what they held, so GameSpritesFree has to run before a
// second load.
void GameSpritesLoad() {
    for (int32_t i = 0; i < gameSpriteModelCount; ++i) {
        const spriteDef& def = spriteDefs[i];
        // Top goes before bottom here, the reverse of their order in spriteDef. Swapped, the
        // picture would stand on its head.
        const int32_t id = GameSpriteCreate(gameContent::sprites[size_t(i)], def.left, def.right,
                                            def.top, def.bottom);
        ModelNameSet(id, def.name);
        game.models.sprites[static_cast<size_t>(i)] = id;
    }
}

// Returns the new model's id, or 0 when the model or its texture can't be made.
int32_t GameSpriteCreate(const std::string& fileName, double left, double right, double top,
                         double bottom) {
    const int32_t id = ModelNew(game.display, 2);
    if (id < 1) {
        return 0;
    }
    const float l = static_cast<float>(left);
    const float r = static_cast<float>(right);
    const float t = static_cast<float>(top);
    const float b = static_cast<float>(bottom);
    // Corners are numbered bottom left, top left, bottom right, top right. The triangles below
    // rely on this order.
    ModelVertexSet(id, 0, {l, b, 0});
    ModelVertexSet(id, 1, {l, t, 0});
    ModelVertexSet(id, 2, {r, b, 0});
    ModelVertexSet(id, 3, {r, t, 0});
    // The picture's top row is at 0 and its bottom at 1, so the lower corners get 1.
    ModelTexCoordSet(id, 0, {0, 1});
    ModelTexCoordSet(id, 1, {0, 0});
    ModelTexCoordSet(id, 2, {1, 1});
    ModelTexCoordSet(id, 3, {1, 0});
    const int32_t textureId =
        ModelTextureOpen(game.display, fileName, false, !game.jaggyGraphics, false);
    if (textureId < 1) {
        // Nobody else knows the id yet, so the half-built model is freed here before giving up.
        ModelFree(id);
        return 0;
    }
    // The triangles share the diagonal from top left to bottom right and both run anticlockwise
    // seen from positive z. Changing the order in one would turn it to face the other way.
    ModelPolygonSet(id, 0, quadTriangle(textureId, 1, 0, 2));
    ModelPolygonSet(id, 1, quadTriangle(textureId, 1, 2, 3));
    ModelCompile(id);
    return id;
}

void GameSpritesFree() {
    for (int32_t i = 0; i < gameSpriteModelCount; ++i) {
        // A reference, so the -1 below lands in the table and the slot no longer holds the id of a
        // freed model.
        int32_t& id = game.models.sprites[static_cast<size_t>(i)];
        ModelFree(id);
        id = -1;
    }
}
