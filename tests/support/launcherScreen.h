// launcherScreen: a started Vornhal on the 1024 x 768 test screen: where its
// launcher stands (centred), the Play click that starts a game, and the
// render window the game then shows.
#pragma once

#include <cstdint>

constexpr int32_t launcherScreenLeft = (1024 - 259) / 2;
constexpr int32_t launcherScreenTop = (768 - 308) / 2;

// Waits until the launcher's window shows, then clicks Play; false when it
// never shows or the click fails.
bool launcherClickPlay();
// The game's render window of that size once it shows; 0 when none does
// within the hang guard.
unsigned long gameWindowShown(int32_t width, int32_t height);
