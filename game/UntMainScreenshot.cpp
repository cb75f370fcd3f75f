// UntMain: the screenshot of the current display, saved as a picture file
// with the next free number. Depends on UntMain, zukImage, zukLog and GL.
#include "game/UntMain.h"

#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The screenshot folder, made when missing; empty when it cannot be.
std::string screenshotFolder() {
    std::string folder;
    UtilGetPicturesFolder(folder);
    if (folder.empty()) {
        UtilGetUserDataFolder(folder);
    }
    const std::string directory = folder + "Zorph V";
    if (!PlatformFilesFolderExists(directory) && !PlatformFilesCreateFolder(directory)) {
        LogError("mainForm.MainDisplayScreenshot - Unable to create directory \"" + directory +
                 "\" for screenshots.");
        return {};
    }
    return directory + "\\";
}

// The first free name: any entry of that name, even a dangling link, keeps
// its number, so nothing is truncated or written through a link.
std::string freeName(const std::string& folder) {
    for (int64_t n = 1; n <= std::numeric_limits<int32_t>::max(); ++n) {
        const std::string name = folder + "screenshot" + std::to_string(n) + ".bmp";
        if (!PlatformFilesEntryExists(name)) {
            return name;
        }
    }
    return {};
}

// The R, G, B, A bytes GL packs into a pixel, as 0x00RRGGBB.
uint32_t rgbOf(uint32_t packed) {
    uint8_t bytes[4];
    std::memcpy(bytes, &packed, sizeof bytes);
    return (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2];
}

// The current viewport, upright, as 0x00RRGGBB pixels. GL reads into the
// frame's own pixels, bottom row first; each pair of rows then swaps as it
// is converted, so no second picture-sized buffer is made.
void readViewport(imageData& frame) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t width = std::max(viewport[2], 0);
    const int32_t height = std::max(viewport[3], 0);
    frame.width = width;
    frame.height = height;
    frame.bitsPerPixel = 24;
    frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    for (int32_t top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        uint32_t* upper =
            frame.pixels.data() + static_cast<size_t>(top) * static_cast<size_t>(width);
        uint32_t* lower =
            frame.pixels.data() + static_cast<size_t>(bottom) * static_cast<size_t>(width);
        for (int32_t c = 0; c < width; ++c) {
            const uint32_t upperRgb = rgbOf(upper[c]);
            upper[c] = rgbOf(lower[c]);
            lower[c] = upperRgb;
        }
    }
}

} // namespace

void TmainForm::MainThreadDisplayScreenshot() {
    const std::string folder = screenshotFolder();
    if (folder.empty()) {
        return;
    }
    const std::string name = freeName(folder);
    if (name.empty()) {
        return;
    }
    imageData* head = nullptr;
    readViewport(*ImageFrameAdd(head));
    ImageSave(name, head);
    ImageListFree(head);
}
