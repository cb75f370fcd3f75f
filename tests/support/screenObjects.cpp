// screenObjects: the dump table through the assembler's reader; image sizes
// from the BMP header (width and height at bytes 18 and 22).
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

bool imageSize(std::string name, int32_t& width, int32_t& height) {
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::string bytes = readAll(builtContentTree() + name);
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) {
        return false;
    }
    const auto* header = reinterpret_cast<const uint8_t*>(bytes.data());
    width = static_cast<int32_t>(UtilLoad32(header + 18));
    // Bottom-up bitmaps give a positive height, top-down ones a negative.
    height = std::abs(static_cast<int32_t>(UtilLoad32(header + 22)));
    return true;
}

} // namespace

std::string builtObjectDump(const std::string& script) {
    return std::string(ZUK_BUILD_FOLDER) + "/content-build/scripts/" + script + ".objects";
}

bool screenObjectRect(const std::string& script, const std::string& name, screenRect& rect) {
    std::vector<vmcObject> objects;
    if (!VmcObjectTableRead(readAll(builtObjectDump(script)), objects)) {
        return false;
    }
    for (const vmcObject& o : objects) {
        if (UtilUpperCase(o.name) != UtilUpperCase(name)) {
            continue;
        }
        rect = {o.left, o.top, o.width, o.height};
        return o.width > 0 || imageSize(o.image, rect.width, rect.height);
    }
    return false;
}
