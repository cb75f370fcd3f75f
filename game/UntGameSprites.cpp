// UntGameSprites: the sprite models of the level view.
// Depends on UntGameThread and zukModel.
#include "game/UntGameThread.h"

void GameSpritesLoad() {}
void GameSpritesFree() {}
