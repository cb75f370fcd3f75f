// screenObjects: the dump table through the assembler's reader; images read
// from the BMPs of the loose tree and compared with the screen.
#include "tests/support/screenObjects.h"

#include "framework/zukUtilities.h"
#include "tests/support/programHarness.h"
#include "tools/vmcasm/vmcAssembler.h"

#include <algorithm>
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
    if ((bits != 24 && bits != 32) || width <= 0 || offset + stride * size_t(height) > bytes.size()) {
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

bool findObject(const std::string& script, const std::string& name, vmcObject& object) {
    std::vector<vmcObject> objects;
    if (!VmcObjectTableRead(readAll(builtObjectDump(script)), objects)) {
        return false;
    }
    for (const vmcObject& o : objects) {
        if (UtilUpperCase(o.name) == UtilUpperCase(name)) {
            object = o;
            return true;
        }
    }
    return false;
}

// How far from its place an image may be drawn: filtering and the pixel
// centres of the projection shift it by a pixel or so.
constexpr int32_t slack = 2;

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int32_t(a >> shift & 0xFFu) - int32_t(b >> shift & 0xFFu)) > 64) {
            return false;
        }
    }
    return true;
}

// The image against the shown region (stride wide) from (dx, dy): at most
// 3 % of its opaque pixels differ, so smoothing or a pointer over it do not
// count, while another image (other text on the same button) does.
bool matches(const bitmap& image, const std::vector<uint32_t>& shown, int32_t stride, int32_t dx, int32_t dy) {
    size_t opaque = 0;
    size_t differing = 0;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            const uint32_t pixel = image.pixels[size_t(y * image.width + x)];
            if (pixel >> 24 == 255) {
                opaque++;
                differing += near(pixel, shown[size_t((y + dy) * stride + x + dx)]) ? 0 : 1;
            }
        }
    }
    return opaque > 0 && differing * 100 <= opaque * 3;
}

} // namespace

std::string builtObjectDump(const std::string& script) {
    return std::string(ZUK_BUILD_FOLDER) + "/content-build/scripts/" + script + ".objects";
}

bool screenObjectRect(const std::string& script, const std::string& name, screenRect& rect) {
    vmcObject o;
    bitmap image;
    if (!findObject(script, name, o)) {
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

bool screenObjectShown(const std::string& script, const std::string& name, int32_t originX, int32_t originY) {
    vmcObject o;
    bitmap image;
    std::vector<uint32_t> shown;
    if (!findObject(script, name, o) || !readBitmap(o.image, image) ||
        !screenRegion({originX + o.left - slack, originY + o.top - slack, image.width + 2 * slack,
                       image.height + 2 * slack},
                      shown)) {
        return false;
    }
    for (int32_t dy = 0; dy <= 2 * slack; dy++) {
        for (int32_t dx = 0; dx <= 2 * slack; dx++) {
            if (matches(image, shown, image.width + 2 * slack, dx, dy)) {
                return true;
            }
        }
    }
    return false;
}
