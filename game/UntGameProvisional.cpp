/*
 * Defines a set of game-wide variables with their starting values, together with GameRandom, which
 * returns 0 for every range, and two player setters that ignore their argument and change no
 * state.
 */
#include "game/UntGameThread.h"

int32_t GameSoundCameraClick = 0;
int32_t GameSoundFootstep = 0;
int32_t GameSoundPlayerVoice = 0;
int32_t GameDisplayId = -1;
bool GameJaggyGraphics = false;
int32_t GameDifficulty = 1;
bool GameCheatMapReveal = false;
bool GameCheatEndlessEggs = false;
int32_t GameScriptHud = -1;
std::array<int32_t, 25> GameModels{};
int32_t GameMapTexture = 0;
double GamePlayerX = 0;
double GamePlayerBob = 0;
double GamePlayerZ = 0;
double GamePlayerViewAngle = 0;
double GamePlayerBobDirection = 0;
uint32_t GamePlayerBobClock = 0;
bool GamePlayerHandEmpty = false;
uint32_t GamePlayerNextEggTime = 0;
int32_t GameRandom(int32_t range) {
    return range > 0 ? 0 : 0;
}
void GamePlayerSetHealth(int32_t) {}
void GamePlayerSetEggs(int32_t) {}
