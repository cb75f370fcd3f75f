// UntGameDraw: the game's drawing: the sprite quads, the level's 3D view, the
// HUD with its map. It reads the world and never changes it. Internal to the
// game unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct imageData;

constexpr int32_t gameSpriteModelCount = 20;
constexpr int32_t gameMapModelCount = 4;

// Model ids (0 none): the sprites, the level and the HUD map.
struct gameModels {
    std::array<int32_t, gameSpriteModelCount> sprites{};
    int32_t level = 0;
    std::array<int32_t, gameMapModelCount> map{};
};

// Positions in game.models.sprites, in their load order.
enum gameSpriteIndex : int32_t {
    spriteCarton = 0,
    spriteChicken1 = 1, // .. 7
    spriteEgg1 = 8,     // .. 3
    spriteHealth = 11,
    spriteNestEgg = 12,
    spriteScrambler1 = 13, // .. 6
    spriteSplatter = 19,
};

// Positions in game.models.map: the map quad and its three indicators.
enum gameMapIndex : int32_t {
    mapModelMap = 0,
    mapModelEnemy = 1,
    mapModelItem = 2,
    mapModelPlayer = 3,
};

// Builds the 20 sprite quads (once, at start-up); frees them again.
void GameSpritesLoad();
void GameSpritesFree();
// One textured quad in the plane z = 0; 0 when its model or texture fails.
int32_t GameSpriteCreate(const std::string& fileName, double left, double right, double top,
                         double bottom);
// Makes the HUD map's models and texture once and repaints its picture.
void LevelMapCompile();
// The map texture's rebuild routine: paints the floor into Map.gif, handing
// back exactly 64 x 64 pixels. Other textures are left alone.
void LevelMapCompileTexture(int32_t textureId, imageData*& image);
// The 3D view, into the frame begun on the game's display.
void GameRenderLevel();
// The HUD script and the map over it.
void GameRenderHud();
void GameRenderMapIndicator(int32_t modelId, double x, double z);
