// The pointer and the logical screen: where a script's screen lies on its
// display, the pointer mapped onto it, and slider thumbs placed by it.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Pointer ----
void ScriptPointerGet(int32_t scriptIndex, int32_t& displayId, int32_t& rawX, int32_t& rawY,
                      int32_t& x, int32_t& y);
// The same in one record: mapped onto the logical screen (x, y) and in raw
// window pixels, which cameras use.
struct pointerPlace {
    int32_t displayId = 0;
    int32_t rawX = 0;
    int32_t rawY = 0;
    int32_t x = 0;
    int32_t y = 0;
};
pointerPlace ScriptPointerPlace(int32_t scriptIndex);
// The mapping the other way: moves the cursor onto the point (x, y) of the
// script's logical screen on the display, as that display now stands.
void ScriptPointerPut(int32_t scriptIndex, int32_t displayId, int32_t x, int32_t y);
void ScriptPointerObjectsMove(int32_t scriptIndex, int32_t displayId, int32_t rawX, int32_t rawY);
void ScriptSliderPlace(objSlider& slider);
void ScriptSliderThumbMove(objSlider& slider, int32_t position);

// ---- Script objects: shared helpers ----
// Where a BestFit logical screen lies on its display: the scale, the size
// it covers (rounded, halves to even) and its top-left corner. The pointer
// mapping and the drawing of the logical screen share it.
struct scriptLetterbox {
    double scale = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
};
// False when the logical screen has no usable scale on the display (a side
// below 1, or one that rounds below 1): such a display object counts as absent.
bool ScriptDisplayLetterbox(int32_t width, int32_t height, int32_t displayWidth,
                            int32_t displayHeight, scriptLetterbox& box);
// Rounds to the nearest integer, halves to even, clamped into int32 (NaN gives 0).
int32_t ScriptRoundToInt(double value);
// A camera's view in window pixels as GL takes a viewport: left and bottom
// from the window's lower left. The camera gives it in the units of the
// script's logical screen, from that screen's lower left, so it follows the
// letterbox or the stretch as every other object does; without a display
// object for the display its units are window pixels. Drawing and hit tests
// share it.
struct scriptViewport {
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
};
scriptViewport ScriptCameraViewport(const script& owner, int32_t displayId,
                                    const objCamera& camera);
