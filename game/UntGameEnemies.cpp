// UntGameEnemies: the enemies' walk through the maze, their animation and
// their throws, the HUD's enemy count and the bosses' defeat. Depends on
// UntGameBoard, UntGameStates and zukAudio.
#include "game/UntGameBoard.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"

#include <cmath>
#include <numbers>

using namespace gameBoard;

namespace {

// Walks the enemies through the maze, animates them and has them throw eggs at the player.
// GameEnemiesUpdate sorts the live enemies by frame: 1 to 4 goes to Walk, 5 and 6 to Attack, which
// throws on reaching 6 and then returns to walking. Walk turns updates into calls of
// GameEnemyStep, and these move the enemy toward the target cell that ChooseTarget picked. The
// current, previous and target cells together with subX and subZ hold the state of the walk.
constexpr uint32_t walkFrameTime = 167;
constexpr uint32_t attackFrameTime = 250;
constexpr double fanStep = 10 * std::numbers::pi / 180;
// Positions within a cell run from 0 to 63. A new target is chosen only here, at the middle.
constexpr uint8_t centre = 32;

// Picks at random among the open neighbours, leaving out the cell the enemy came from, and turns
// back only at a dead end. On a fresh level the previous cell is the enemy's own, so no neighbour
// is left out.
void ChooseTarget(entity& e) {
    struct candidate {
        edgeSide side;
        int32_t column;
        int32_t row;
    };
    std::array<candidate, 4> candidates{};
    int32_t count = 0;
    for (edgeSide side :
         {edgeSide::smallerZ, edgeSide::largerZ, edgeSide::smallerX, edgeSide::largerX}) {
        int32_t column = 0;
        int32_t row = 0;
        Neighbour(e.column, e.row, side, column, row);
        const bool previous = column == e.previousColumn && row == e.previousRow;
        if (!previous && !EdgeClosed(e.column, e.row, side, {})) {
            candidates[static_cast<size_t>(count++)] = {side, column, row};
        }
    }
    if (count == 0) {
        e.targetColumn = e.previousColumn;
        e.targetRow = e.previousRow;
    } else {
        const candidate& pick = candidates[static_cast<size_t>(GameRandomInt(count))];
        e.targetColumn = static_cast<uint8_t>(pick.column);
        e.targetRow = static_cast<uint8_t>(pick.row);
    }
    // Has to follow the choice, since a dead end reads the old previous cell as its target.
    e.previousColumn = e.column;
    e.previousRow = e.row;
}

// One step along an axis from the cell toward the target; at the cell's
// edge the next cell is entered only when nobody stands in it, else the
// enemy turns back.
void StepAlong(entity& e, uint8_t& sub, uint8_t& cell, bool forward, int32_t nextColumn,
               int32_t nextRow) {
    // From centre to centre takes 64 steps. Forward these are 31 to position 63, one across into
    // position 0 and 32 more to the next centre.
    const uint8_t edge = forward ? 63 : 0;
    if (sub != edge) {
        sub = static_cast<uint8_t>(forward ? sub + 1 : sub - 1);
        return;
    }
    if (GameCellOccupant(nextColumn, nextRow) == 0) {
        cell = static_cast<uint8_t>(forward ? cell + 1 : cell - 1);
        sub = forward ? 0 : 63;
    } else {
        // With target and previous cell equal, GameEnemyStep walks the enemy back to the centre,
        // where it chooses again.
        e.targetColumn = e.previousColumn;
        e.targetRow = e.previousRow;
        sub = forward ? 62 : 1;
    }
}

void TowardCentre(uint8_t& sub) {
    if (sub < centre) {
        ++sub;
    } else if (sub > centre) {
        --sub;
    }
}

void Taunt(entity& e, const char* file, int32_t odds, double x, double z) {
    // With odds of 4, one draw in the four possible ones speaks. A taunt still playing is never
    // cut off.
    if (AudioGetStatus(e.sound) == soundStatusPlaying || GameRandomInt(odds) != 1) {
        return;
    }
    const int32_t n = GameRandomInt(gameContent::tauntCount) + 1;
    PlaySoundAt(e.sound, gameContent::Taunt(file, n), soundCategoryPlaced, false, soundRatingTaunt,
                x, z);
}

void Throw(entity& enemy) {
    const gamePlayer& player = WorldPlayer();
    const uint32_t now = GameNow();
    const double ex = EntityX(enemy);
    const double ez = EntityZ(enemy);
    // Swapped arguments and the reversed z give heading 0 toward smaller z, as Fly expects.
    double a = std::atan2(player.x - ex, ez - player.z);
    int32_t eggs = 1;
    if (enemy.type == entityKind::boss) {
        Taunt(enemy, gameContent::scramblerTaunt, 4, ex, ez);
        // A boss throws 1 or 3 eggs, at difficulty 3 also 5. The start moves back 10 degrees for 3
        // and 20 for 5, so that the middle egg flies straight at the player.
        eggs = 2 * GameRandomInt(GamePlay.difficulty == 3 ? 3 : 2) + 1;
        a -= eggs > 1 ? fanStep : 0;
        a -= eggs > 3 ? fanStep : 0;
    } else {
        Taunt(enemy, gameContent::macchickenTaunt, 3, ex, ez);
    }
    for (int32_t k = 0; k < eggs; ++k) {
        const int32_t slot = FreeEggSlot();
        // The rest of the fan is dropped when the slots run out. If not even one egg was thrown,
        // nextAttackTime stays as it was and the enemy may soon try again.
        if (slot == 0) {
            return;
        }
        entity& egg = EditEntity(slot);
        egg.type = entityKind::enemyEgg;
        egg.inUse = true;
        egg.frame = 1;
        egg.nextFrameTime = now + walkFrameTime;
        egg.x = static_cast<float>(ex);
        egg.z = static_cast<float>(ez);
        egg.heading = static_cast<float>(a);
        egg.timestamp = now;
        enemy.nextAttackTime = now + DifficultyRules().throwDelay;
        a += fanStep;
        PlaySoundAt(egg.sound, gameContent::eggWhistleSound, soundCategoryPlaced, true,
                    soundRatingEggFlight, ex, ez);
    }
}

void GameEnemyStep(int32_t index) {
    if (game.cheats.enemyHalt) {
        return;
    }
    entity& e = EditEntity(index);
    // The order of the tests matters: arrival comes first, then the way back to the centre, and
    // only then a walk along the one axis in which previous and target cells differ.
    if (e.column == e.targetColumn && e.row == e.targetRow && e.subX == centre &&
        e.subZ == centre) {
        ChooseTarget(e);
    } else if (e.previousColumn == e.targetColumn && e.previousRow == e.targetRow) {
        TowardCentre(e.subX);
        TowardCentre(e.subZ);
    } else if (e.previousColumn == e.targetColumn) {
        const bool forward = e.previousRow < e.targetRow;
        StepAlong(e, e.subZ, e.row, forward, e.column, forward ? e.row + 1 : e.row - 1);
    } else {
        const bool forward = e.previousColumn < e.targetColumn;
        StepAlong(e, e.subX, e.column, forward, forward ? e.column + 1 : e.column - 1, e.row);
    }
}

void Walk(int32_t index, entity& e) {
    const difficultyRules& rules = DifficultyRules();
    const float cost = e.type == entityKind::boss ? rules.bossStepCost : rules.smallStepCost;
    // Counts updates, not time. At a cost of 1.5 the first update makes no step, the second and
    // third one each, leaving 0. The cost must be above zero, or the loop would not end.
    e.stepAccumulator += 1;
    while (e.stepAccumulator >= cost) {
        GameEnemyStep(index);
        e.stepAccumulator -= cost;
    }
    const uint32_t now = GameNow();
    if (now >= e.nextFrameTime) {
        e.frame = static_cast<uint8_t>((e.frame + (now - e.nextFrameTime) / walkFrameTime) % 4 + 1);
        e.nextFrameTime = now + walkFrameTime;
    }
    // The line of sight is worked out only once the throw is due. Frame 5 hands the enemy to
    // Attack, and it stands still until the frame is back at 1.
    if (now >= e.nextAttackTime && GameEnemySeesPlayer(index) && !game.cheats.noAttack) {
        e.frame = 5;
        e.nextFrameTime = now + attackFrameTime;
    }
}

void Attack(entity& e) {
    const uint32_t now = GameNow();
    if (now < e.nextFrameTime) {
        return;
    }
    // Frame 5 lasts 250 ms, the throw comes on entering 6, and after another 250 ms the count
    // reaches 7 and walking resumes.
    ++e.frame;
    if (e.frame == 6) {
        Throw(e);
    }
    if (e.frame < 7) {
        e.nextFrameTime = now + attackFrameTime;
    } else {
        e.frame = 1;
        e.nextFrameTime = now + walkFrameTime;
    }
}

} // namespace

void GameEnemiesUpdate() {
    for (int32_t i = 1; i <= EditLevel().entityCount; ++i) {
        entity& e = EditEntity(i);
        if (!IsLiveEnemy(e)) {
            continue;
        }
        if (e.frame >= 1 && e.frame <= 4) {
            Walk(i, e);
        } else if (e.frame == 5 || e.frame == 6) {
            Attack(e);
        }
    }
}

void GameHudSetEnemies() {
    // Without a HUD script there is no receiver, so the event is left out.
    if (game.scripts.hud > 0) {
        GameEventSend(gameEventSetEnemies);
    }
}

void GameBossDefeatsPlay() {
    for (int32_t i = 1; i <= levelEntityMax; ++i) {
        entity& e = EditEntity(i);
        // Goes by type and not by health, so a boss already at zero still gets its sound.
        if (e.type == entityKind::boss) {
            PlaySoundAt(e.sound, gameContent::scramblerDefeatedSound, soundCategoryPlaced, false,
                        soundRatingEnemyVoice, EntityX(e), EntityZ(e));
        }
    }
}
