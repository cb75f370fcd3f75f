// Fuzzes the .FOT reader, text measuring and wrapping on the font it gives, and the rebuild
// reader over the same bytes. No GL context exists, so glyph models stay uncompiled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "tests/support/fontUnits.h"
#include "tests/support/testFolders.h"

namespace {

constexpr int32_t display = 1;

void exerciseText(int32_t fontId) {
    std::string every;
    for (int32_t c = 1; c < 256; ++c) every += char(c);
    FontTextWidth(fontId, every);
    utilArrayString lines;
    FontWrap(fontId, 40, "a bb ccc\r\ndddd  \reeeee\n" + every, lines);
    FontColorSet(fontId, 0x80FF0000);
}

void exerciseRebuild(const std::string& file) {
    int32_t fontId = 0;
    int32_t handle = 0;
    FontRebuildStart(display, file, fontId, handle);
    if (handle < 1) return;
    for (int32_t tile = 0; tile < 8 && FontIdByFile(display, file) != 0; ++tile)
        FontRebuildTexel(fontId, handle, -1, tile);
    FontRebuildEnd(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool ready = [] {
        fontUnitsStart();
        ModelDisplayAdd(display);
        FontDisplayAdd(display);
        return true;
    }();
    (void)ready;
    const std::string file = "input.fot";
    folders.writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    const int32_t fontId = FontOpen(display, file);
    if (fontId != 0) {
        exerciseText(fontId);
        exerciseRebuild(file);
        FontClose(fontId);
    }
    return 0;
}
