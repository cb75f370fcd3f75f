// UntGameEggs: eggs in flight, their hits on the player, the enemies and the
// walls, and the splats fading. Depends on UntGameBoard, UntGameStates and zukAudio.
#include "game/UntGameBoard.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace gameBoard;

namespace {

// Moves the eggs in flight, tests them against the player, the enemies and the walls, and fades
// the splats left on walls. GameEggsUpdate indexes the live enemies by cell, then goes through the
// slots after the level's entities, where an egg's frame decides its path: 1 to 4 flies, 5 to 8
// fades. A hit on an enemy or the player frees the slot at once, while a wall hit keeps it in use
// until the splat has faded. GameEggHitTest offers the same hit test for a single position.
constexpr uint32_t spinFrameTime = 167;
// Distance covered by one call of Fly, whatever time has passed, so the speed of an egg follows
// the rate of updates.
constexpr double flightStep = 0.09;
// Compared with a squared distance, which saves the root; the radius itself is about 0.245.
constexpr double hitRadiusSquared = 0.06;
constexpr int32_t bossHitDamage = 20;

double Squared(double dx, double dz) { return dx * dx + dz * dz; }

// 0 no wall met, -3 stopped along x, -2 along z (z wins).
int32_t GameEggCollideWalls(double& x, double& z, double oldX, double oldZ) {
    return Collide(x, z, oldX, oldZ, {.aboveFlightOnly = true, .occupants = false});
}

void Free(entity& egg) { egg.inUse = false; }

// The live enemies of each cell, in slot order, so that a hit test looks only
// at the enemies standing in the egg's cell. Hits change health, never a cell.
struct enemyCells {
    // Cells count from 1, so the extra place keeps the last column apart from the next row's
    // numbers.
    static constexpr size_t side = levelBoardSize + 1;
    // The lowest enemy slot in the cell, 0 for none. Slots count from 1, which leaves 0 free to
    // end a chain.
    std::array<int16_t, side * side> first{};
    std::array<int16_t, levelEntityMax + 1> next{};

    static size_t Cell(int32_t column, int32_t row) {
        return static_cast<size_t>(row) * side + static_cast<size_t>(column);
    }
};

void IndexEnemies(enemyCells& cells) {
    const levelData& level = WorldLevel();
    // Going down and putting each slot at the head leaves the chains ascending: enemies 5 and 2 in
    // one cell give first 2, next[2] 5, next[5] 0. Where two are in reach, the lower slot is hit.
    for (int32_t i = std::min(level.entityCount, levelEntityMax); i >= 1; --i) {
        const entity& e = level.entities[static_cast<size_t>(i)];
        if (IsLiveEnemy(e) && OnBoard(e.column, e.row)) {
            const size_t cell = enemyCells::Cell(e.column, e.row);
            cells.next[static_cast<size_t>(i)] = cells.first[cell];
            cells.first[cell] = static_cast<int16_t>(i);
        }
    }
}

// GameEggHitTest over the enemies indexed by cell.
int32_t HitTest(const enemyCells& cells, entityKind eggType, double x, double z) {
    // The result is -1 for the player, a slot number for an enemy, 0 for no hit. A target counts
    // only while it stands in the egg's own cell.
    const int32_t column = CellOf(x);
    const int32_t row = CellOf(z);
    if (!OnBoard(column, row)) {
        return 0;
    }
    if (eggType == entityKind::enemyEgg) {
        const gamePlayer& player = WorldPlayer();
        const bool here = CellOf(player.x) == column && CellOf(player.z) == row;
        return here && Squared(x - player.x, z - player.z) <= hitRadiusSquared ? -1 : 0;
    }
    if (eggType != entityKind::playerEgg) {
        return 0;
    }
    for (int32_t i = cells.first[enemyCells::Cell(column, row)]; i != 0;
         i = cells.next[static_cast<size_t>(i)]) {
        const entity& e = WorldEntity(i);
        // Asked again because an earlier egg of the same update may have defeated an enemy that is
        // still in the index.
        if (IsLiveEnemy(e) && Squared(x - EntityX(e), z - EntityZ(e)) <= hitRadiusSquared) {
            return i;
        }
    }
    return 0;
}

void HitEnemy(entity& enemy) {
    const double x = EntityX(enemy);
    const double z = EntityZ(enemy);
    if (enemy.type == entityKind::smallEnemy) {
        enemy.health = 0;
        // Lies outside the frames 1 to 6 that GameEnemiesUpdate animates.
        enemy.frame = 7;
        GameHudSetEnemies();
        PlaySoundAt(enemy.sound, gameContent::didUvurizoDefeatedSound, soundCategoryPlaced, false,
                    soundRatingEnemyVoice, x, z);
        return;
    }
    // Stops at zero: a boss with 30 health goes to 10, then to 0. The first hit makes it grunt,
    // the second pauses the sounds instead.
    enemy.health = std::max(enemy.health - bossHitDamage, 0);
    GameHudSetEnemies();
    if (enemy.health > 0) {
        PlaySoundAt(enemy.sound, gameContent::scramblerGruntSound, soundCategoryPlaced, false,
                    soundRatingEnemyVoice, x, z);
    } else {
        AudioPauseSounds();
    }
}

void HitPlayer() {
    gamePlayer& player = EditPlayer();
    // The cheat spares the health only; the grunt below still plays.
    if (!game.cheats.noDamage) {
        GamePlayerSetHealth(player.health - DifficultyRules().damage);
    }
    if (player.health <= 0) {
        player.health = 0;
        AudioPauseSounds();
        return;
    }
    if (AudioGetStatus(game.sounds.playerVoice) == soundStatusPlaying) {
        return;
    }
    // A finished grunt is closed before its id is overwritten, since the id is needed to close it.
    if (game.sounds.playerVoice > 0) {
        AudioClose(game.sounds.playerVoice);
    }
    game.sounds.playerVoice = AudioOpen(gameContent::playerGruntSound, soundCategoryEffect, false,
                                        soundRatingPlayerVoice);
    AudioPlay(game.sounds.playerVoice);
}

void Splat(entity& egg, uint8_t frame, uint32_t now) {
    // A frame of 5 to 8 takes the egg out of flight: the next update sends it to Fade.
    egg.frame = frame;
    egg.splatAlpha = 255;
    egg.timestamp = now;
}

// The fade grows with the time since the splat.
void Fade(entity& egg, uint32_t now) {
    // The timestamp stays that of the splat, so the amounts taken off grow. Updates at 1000 and
    // 2000 ms take 8 and then 15, from 255 to 247 to 232; below about 66 ms the amount rounds to
    // 0.
    const double c = std::nearbyint((now - egg.timestamp) * 0.03 / 1000 * 255);
    if (c >= egg.splatAlpha) {
        Free(egg);
        egg.splatAlpha = 0;
    } else {
        egg.splatAlpha = static_cast<uint8_t>(egg.splatAlpha - c);
    }
}

void Fly(const enemyCells& cells, entity& egg, uint32_t now) {
    // Tests the position reached by the previous step, so an egg that hits something does not move
    // again, and one that flies into an enemy now is found at the next update.
    int32_t hit = HitTest(cells, egg.type, egg.x, egg.z);
    const double sine = std::sin(egg.heading);
    const double cosine = std::cos(egg.heading);
    if (hit == 0) {
        // Heading 0 points to smaller z and a quarter turn to larger x, the convention in which
        // Throw computes the angle.
        double x = egg.x + sine * flightStep;
        double z = egg.z - cosine * flightStep;
        hit = GameEggCollideWalls(x, z, egg.x, egg.z);
        egg.x = static_cast<float>(x);
        egg.z = static_cast<float>(z);
        AudioSetPosition(egg.sound, egg.x, 0.5, egg.z);
    }
    egg.timestamp = now;
    if (hit == 0) {
        return;
    }
    PlaySoundAt(egg.sound, gameContent::eggSplatSound, soundCategoryPlaced, false,
                soundRatingEggSplat, egg.x, egg.z);
    if (hit > 0) {
        HitEnemy(EditEntity(hit));
        Free(egg);
    } else if (hit == -1) {
        Free(egg);
        HitPlayer();
    } else if (hit == -2) {
        // The frame tells the direction of flight: 5 toward smaller z, 7 larger z, 6 smaller x, 8
        // larger x.
        Splat(egg, -cosine < 0 ? 5 : 7, now);
    } else {
        Splat(egg, sine < 0 ? 6 : 8, now);
    }
}

} // namespace

void GameEggsUpdate() {
    enemyCells cells;
    IndexEnemies(cells);
    for (int32_t i = EditLevel().entityCount + 1; i <= levelSlotCount; ++i) {
        entity& egg = EditEntity(i);
        if (!egg.inUse) {
            continue;
        }
        const uint32_t now = GameNow();
        if (egg.frame >= 1 && egg.frame <= 4) {
            if (now >= egg.nextFrameTime) {
                // Catches up on frames missed: 400 ms late at frame 2 adds 400 / 167 = 2, and (2 +
                // 2) % 4 + 1 is 1, the same as stepping through 3 and 4 to 1.
                egg.frame = static_cast<uint8_t>(
                    (egg.frame + (now - egg.nextFrameTime) / spinFrameTime) % 4 + 1);
                egg.nextFrameTime = now + spinFrameTime;
            }
            Fly(cells, egg, now);
        } else if (egg.frame >= 5 && egg.frame <= 8) {
            Fade(egg, now);
        }
    }
}

int32_t GameEggHitTest(entityKind eggType, double x, double z) {
    enemyCells cells;
    // The index serves player eggs alone; an enemy egg is compared with the player directly.
    if (eggType == entityKind::playerEgg) {
        IndexEnemies(cells);
    }
    return HitTest(cells, eggType, x, z);
}
