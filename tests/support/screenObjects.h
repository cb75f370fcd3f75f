// screenObjects: where the objects of the sample game's screens lie, read
// from the object dumps the build writes beside each assembled script, so
// that tests click by object name, never by coordinates of their own.
#pragma once

#include "tests/support/screenPixels.h"

#include <string>

// The dump of a built script ("mainmenu"), beside its .vmc.
std::string builtObjectDump(const std::string& script);

// The object's rectangle in its display's coordinates (1024 x 768 for every
// screen); objects that hold no size take the size of the image they first
// show (a BMP of the loose content tree), those without an image (labels)
// a size of 0. Names compare without case. False when the dump, the object
// or its image is missing.
bool screenObjectRect(const std::string& script, const std::string& name, screenRect& rect);

// True when the screen shows the object's first image at its place (the
// display's origin at origin) as the game draws it: every opaque pixel, the
// filter's blend of its neighbours included, within a few steps of rounding.
// The square under the mouse pointer is left out when the script has a
// pointer object: the picture that follows the pointer covers it. The window
// is taken to be the size of the script's display. False for objects that
// show no BMP.
//
// A button shows frame 1 at rest, 2 under the pointer and 3 while pressed;
// the sample game names their pictures "<name> <frame>.bmp", which gives
// the pictures of the other frames.
bool screenObjectShown(const std::string& script, const std::string& name, int32_t originX,
                       int32_t originY, int32_t frame = 1);
