// UntGameScreenshot: saving the frame as a picture, with the camera click
// and the overlay's flash. Depends on UntGameStates and zukAudio.
#include "game/UntGameStates.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"

void GameScreenshot() {
    GameDisplayScreenshot();
    // The main menu and every level load close all effects, so the id may
    // name a sound no longer open.
    int32_t& click = game.sounds.cameraClick;
    if (!AudioIsOpen(click)) {
        click = AudioOpen(gameContent::cameraSound, soundCategoryEffect, false, soundRatingCamera);
    }
    AudioStop(click);
    AudioPlay(click);
    GameEventSend(gameEventFlash);
}
