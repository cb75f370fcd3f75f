// UntGameLevelOrder: drawing the level model near to far, only what the
// player's place can see. Internal to the game unit.
#pragma once

#include "game/UntGameLevelFrustum.h"
#include "game/UntGameLevelSight.h"

#include <cstdint>
#include <vector>

// Given by LevelCompile with the model they describe; while they describe
// another model, LevelDrawModel draws the level model whole.
void LevelOrderFacesSet(int32_t modelId, std::vector<levelFace>&& faces);

// Draws the "Level" model for the eye: its opaque faces that the eye's cell
// can see and that lie in the view, grouped by texture and near to far,
// with blending off; the whole model as compiled when a face can show
// through or the eye is off the board. Needs depth testing on and the
// camera set for the eye.
void LevelDrawModel(const levelEye& eye);
