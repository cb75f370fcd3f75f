#include "game/UntGameThread.h"

int32_t GameSoundCameraClick = 0;
int32_t GameSoundFootstep = 0;
int32_t GameSoundPlayerVoice = 0;
