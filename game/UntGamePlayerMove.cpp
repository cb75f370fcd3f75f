// UntGamePlayerMove: the player's collisions, head bob and footsteps.
// Depends on UntGameBoard, UntGameStates and zukAudio.
#include "game/UntGameBoard.h"

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"

namespace {

constexpr double bobAmplitude = 0.03;
// Units of bob per second of walking.
constexpr double bobSpeed = 0.3;

// At the low point of the bob, on the floor the player steps onto.
void Footstep(double x, double z) {
    const int32_t column = gameBoard::CellOf(x);
    const int32_t row = gameBoard::CellOf(z);
    if (!gameBoard::OnBoard(column, row)) {
        return;
    }
    const std::string& name =
        WorldLevel().floor[static_cast<size_t>(row)][static_cast<size_t>(column)].footstepFile;
    if (name.empty()) {
        return;
    }
    if (game.sounds.footstep > 0) {
        AudioClose(game.sounds.footstep);
    }
    game.sounds.footstep =
        AudioOpen("Bin\\Sounds\\" + name, soundCategoryEffect, false, soundRatingFootstep);
    AudioPlay(game.sounds.footstep);
}

} // namespace

void GamePlayerCollide(double& x, double& z, double oldX, double oldZ) {
    gameBoard::Collide(x, z, oldX, oldZ, {.aboveFlightOnly = false, .occupants = true});
}

// The direction is kept at +1 or -1 and flipped explicitly: a 0 would stay
// "rising" when negated and the overshoot loop would never end.
void GamePlayerBob(bool running, double x, double z) {
    gamePlayer& player = EditPlayer();
    if (player.bobClock != 0) {
        double d = (GameNow() - player.bobClock) * bobSpeed / 1000;
        if (running) {
            d *= 2;
        }
        while (d > 0) {
            player.bobClock = 0;
            if (player.bobDirection >= 0) {
                player.bob += d;
                d = 0;
                if (player.bob > bobAmplitude) {
                    player.bobDirection = -1;
                    d = player.bob - bobAmplitude;
                }
            } else {
                player.bob -= d;
                d = 0;
                if (player.bob < -bobAmplitude) {
                    Footstep(x, z);
                    player.bobDirection = 1;
                    d = -player.bob - bobAmplitude;
                }
            }
        }
    }
    if (player.bobClock == 0) {
        player.bobClock = GameNow();
    }
}
