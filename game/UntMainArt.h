// UntMainArt: the launcher's artwork, made at build time by tools/launcherart
// from content/launcher/launcher.txt: the background, the three pictures of
// each button, and the polygons of the outline in background pixels.
#pragma once

#include <cstdint>

constexpr int32_t launcherArtBackgroundWidth = 274;
constexpr int32_t launcherArtBackgroundHeight = 308;
constexpr int32_t launcherArtWideWidth = 133;
constexpr int32_t launcherArtMediumWidth = 97;
constexpr int32_t launcherArtNarrowWidth = 63;
constexpr int32_t launcherArtButtonHeight = 27;

// 0xAARRGGBB pixels, row 0 on top.
extern const uint32_t
    launcherArtBackground[launcherArtBackgroundWidth * launcherArtBackgroundHeight];
// Pictures 0 (not available), 1 (normal) and 2 (lit) of each button.
extern const uint32_t launcherArtPlay[3][launcherArtWideWidth * launcherArtButtonHeight];
extern const uint32_t launcherArtInstall[3][launcherArtWideWidth * launcherArtButtonHeight];
extern const uint32_t launcherArtManual[3][launcherArtMediumWidth * launcherArtButtonHeight];
extern const uint32_t launcherArtUninstall[3][launcherArtMediumWidth * launcherArtButtonHeight];
extern const uint32_t launcherArtExit[3][launcherArtNarrowWidth * launcherArtButtonHeight];

// A polygon: count points as x, y pairs.
struct launcherArtShape {
    int32_t count;
    const int32_t* xy;
};

// The outline: the base, nine polygons added to it, then eight cut from it.
constexpr int32_t launcherArtUnionCount = 9;
constexpr int32_t launcherArtCutCount = 8;
extern const launcherArtShape launcherArtBase;
extern const launcherArtShape launcherArtUnions[launcherArtUnionCount];
extern const launcherArtShape launcherArtCuts[launcherArtCutCount];
