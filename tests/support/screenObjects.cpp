// screenObjects: the dump table through the assembler's reader; images read
// from the BMPs of the loose tree, drawn in software as the game draws them
// and compared with the screen.
#include "tests/support/screenObjects.h"

#include "framework/zukUtilities.h"
#include "platform/platformDesktop.h"
#include "tests/support/programHarness.h"
#include "tools/vmcasm/vmcAssembler.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An uncompressed 24- or 32-bit BMP of the loose tree, as 0xAARRGGBB rows
// top down (alpha 255 without an alpha channel).
struct bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

bool readBitmap(std::string name, bitmap& out) {
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::string bytes = readAll(builtContentTree() + name);
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) {
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint32_t offset = UtilLoad32(data + 10);
    const int32_t width = static_cast<int32_t>(UtilLoad32(data + 18));
    const int32_t rawHeight = static_cast<int32_t>(UtilLoad32(data + 22));
    const uint32_t bits = UtilLoad16(data + 28);
    // Bottom-up bitmaps give a positive height, top-down ones a negative.
    const int32_t height = std::abs(rawHeight);
    const size_t step = bits / 8;
    const size_t stride = (size_t(width) * step + 3) / 4 * 4;
    if ((bits != 24 && bits != 32) || width <= 0 ||
        offset + stride * size_t(height) > bytes.size()) {
        return false;
    }
    out = {width, height, {}};
    for (int32_t y = 0; y < height; y++) {
        const uint8_t* row = data + offset + stride * size_t(rawHeight > 0 ? height - 1 - y : y);
        for (int32_t x = 0; x < width; x++) {
            const uint8_t* p = row + size_t(x) * step;
            const uint32_t alpha = bits == 32 ? p[3] : 255u;
            out.pixels.push_back(alpha << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    }
    return true;
}

bool readObjects(const std::string& script, std::vector<vmcObject>& objects) {
    return VmcObjectTableRead(readAll(builtObjectDump(script)), objects);
}

bool findObject(const std::vector<vmcObject>& objects, const std::string& name, vmcObject& object) {
    for (const vmcObject& o : objects) {
        if (UtilUpperCase(o.name) == UtilUpperCase(name)) {
            object = o;
            return true;
        }
    }
    return false;
}

// The script's display object: the size its screen is laid out in.
bool findDisplay(const std::vector<vmcObject>& objects, vmcObject& display) {
    for (const vmcObject& o : objects) {
        if (o.type == "display") {
            display = o;
            return true;
        }
    }
    return false;
}

// Colour channels of the drawn picture stay this close to the model: the
// rasteriser's filter weights are a few bits short of exact.
constexpr int32_t rounding = 4;

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int32_t(a >> shift & 0xFFu) - int32_t(b >> shift & 0xFFu)) > rounding) {
            return false;
        }
    }
    return true;
}

// Image pixels per tile side: the game cuts images into 64 x 64 textures
// that each hold 62 x 62 pixels inside a border copied from their own edge.
constexpr int32_t tileArea = 62;

// Where on one axis the centre of display pixel p samples an image placed at
// origin: a screen drawn at its own size has one unit to a pixel.
double sampleAt(int32_t p, int32_t origin) { return p + 0.5 - origin; }

// The two image pixels a linear filter mixes at u (in image pixels from the
// image's edge) and the weight of the second, clamped to the tile the pixel
// belongs to. False on an edge of the image or a seam between tiles, where
// which quad covers the pixel is the rasteriser's choice.
bool filterTaps(double u, int32_t length, int32_t& first, int32_t& second, double& weight) {
    if (u < 0 || u >= length) {
        return false;
    }
    const int32_t tile = static_cast<int32_t>(u) / tileArea;
    const double inTile = u - tile * tileArea;
    const int32_t tileLength = std::min(tileArea, length - tile * tileArea);
    if (inTile < 0.01 || inTile > tileLength - 0.01) {
        return false;
    }
    const double at = inTile - 0.5;
    const int32_t low = static_cast<int32_t>(std::floor(at));
    weight = at - low;
    first = tile * tileArea + std::clamp(low, 0, tileLength - 1);
    second = tile * tileArea + std::clamp(low + 1, 0, tileLength - 1);
    return true;
}

uint32_t mix(uint32_t a, uint32_t b, double weight) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double channel = (a >> shift & 0xFFu) * (1 - weight) + (b >> shift & 0xFFu) * weight;
        out |= static_cast<uint32_t>(std::lround(channel)) << shift;
    }
    return out;
}

// The colour the game draws at display pixel (px, py) for the image placed
// at (left, top), linearly filtered as every frame
// set of the sample game is. False on an edge, and where the filter reaches
// a pixel that is not opaque (what lies behind shows through).
bool drawnColour(const bitmap& image, int32_t left, int32_t top, int32_t px, int32_t py,
                 uint32_t& colour) {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
    double wx = 0;
    double wy = 0;
    if (!filterTaps(sampleAt(px, left), image.width, x0, x1, wx) ||
        !filterTaps(sampleAt(py, top), image.height, y0, y1, wy)) {
        return false;
    }
    const auto at = [&](int32_t x, int32_t y) { return image.pixels[size_t(y * image.width + x)]; };
    const uint32_t taps[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
    for (uint32_t tap : taps) {
        if (tap >> 24 != 255) {
            return false;
        }
    }
    colour = mix(mix(taps[0], taps[1], wx), mix(taps[2], taps[3], wx), wy) & 0xFFFFFFu;
    return true;
}

// The square the script's pointer picture may cover, in display pixels: it
// hangs from the pointer's place, and the projection stretches it by a pixel
// towards the right and the bottom.
screenRect pointerSquare(const std::vector<vmcObject>& objects, int32_t originX, int32_t originY) {
    int32_t x = 0;
    int32_t y = 0;
    bitmap picture;
    for (const vmcObject& o : objects) {
        if (o.type == "pointer" && readBitmap(o.image, picture) &&
            PlatformDesktopGetPointer(x, y)) {
            return {x - originX - 2, y - originY - 2, picture.width + 4, picture.height + 4};
        }
    }
    return {};
}

// The picture of another frame of a button: "Start 1.bmp" becomes
// "Start 2.bmp"; empty when the first picture is named otherwise.
std::string frameImage(const std::string& first, int32_t frame) {
    const std::string ending = " 1.bmp";
    if (frame == 1) {
        return first;
    }
    if (first.size() < ending.size() ||
        first.compare(first.size() - ending.size(), ending.size(), ending) != 0) {
        return "";
    }
    return first.substr(0, first.size() - ending.size()) + " " + std::to_string(frame) + ".bmp";
}

bool inside(const screenRect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.left + rect.width && y >= rect.top &&
           y < rect.top + rect.height;
}

} // namespace

std::string builtObjectDump(const std::string& script) {
    return std::string(ZUK_BUILD_FOLDER) + "/content-build/scripts/" + script + ".objects";
}

bool screenObjectRect(const std::string& script, const std::string& name, screenRect& rect) {
    std::vector<vmcObject> objects;
    vmcObject o;
    bitmap image;
    if (!readObjects(script, objects) || !findObject(objects, name, o)) {
        return false;
    }
    rect = {o.left, o.top, o.width, o.height};
    if (o.width > 0 || o.image.empty()) {
        return true;
    }
    if (!readBitmap(o.image, image)) {
        return false;
    }
    rect.width = image.width;
    rect.height = image.height;
    return true;
}

bool screenObjectShown(const std::string& script, const std::string& name, int32_t originX,
                       int32_t originY, int32_t frame) {
    std::vector<vmcObject> objects;
    vmcObject o;
    vmcObject display;
    bitmap image;
    if (!readObjects(script, objects) || !findObject(objects, name, o) ||
        !findDisplay(objects, display) || !readBitmap(frameImage(o.image, frame), image)) {
        return false;
    }
    // The picture's pixels on the screen.
    const int32_t left = std::max(0, o.left);
    const int32_t top = std::max(0, o.top);
    const screenRect around{left, top, std::min(display.width, o.left + image.width) - left,
                            std::min(display.height, o.top + image.height) - top};
    std::vector<uint32_t> shown;
    if (!screenRegion({originX + around.left, originY + around.top, around.width, around.height},
                      shown)) {
        return false;
    }
    const screenRect pointer = pointerSquare(objects, originX, originY);
    int32_t compared = 0;
    for (int32_t y = around.top; y < around.top + around.height; y++) {
        for (int32_t x = around.left; x < around.left + around.width; x++) {
            uint32_t colour = 0;
            if (inside(pointer, x, y) || !drawnColour(image, o.left, o.top, x, y, colour)) {
                continue;
            }
            if (!near(colour, shown[size_t((y - around.top) * around.width + x - around.left)])) {
                return false;
            }
            compared++;
        }
    }
    return compared > 0;
}
