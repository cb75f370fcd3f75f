// levelFragments: one 3D view of the level drawn inside a samples-passed
// query, for the tests and benchmarks that count what reaches the depth test.
#pragma once

#include <cstdint>

// Draws the level view on the display and gives the fragments that passed
// the depth test; the frame stays in the back buffer for reading.
uint32_t LevelViewFragments(int32_t display);
