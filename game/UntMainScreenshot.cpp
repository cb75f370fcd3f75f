// UntMain: the screenshot of the current display, saved as a picture file
// with the next free number. Depends on UntMain, zukImage, zukLog and GL.
#include "game/UntMain.h"

#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"

#include <GL/gl.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// The current viewport, upright, as 0x00RRGGBB pixels.
void readViewport(imageData& frame) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t width = viewport[2];
    const int32_t height = viewport[3];
    frame.width = width;
    frame.height = height;
    frame.bitsPerPixel = 24;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* source = rgba.data() + static_cast<size_t>(r) * static_cast<size_t>(width) * 4;
        uint32_t* target = frame.pixels.data() + static_cast<size_t>(height - 1 - r) * static_cast<size_t>(width);
        for (int32_t c = 0; c < width; ++c, source += 4) {
            target[c] = (uint32_t{source[0]} << 16) | (uint32_t{source[1]} << 8) | source[2];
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
