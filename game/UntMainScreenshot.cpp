// UntMain: the screenshot of the current display, saved as a BMP file with
// the next free number. Depends on UntMain, zukImage, zukLog and GL.
#include "game/UntMain.h"

#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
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

// The current viewport, read by GL straight into the rows of a 24-bit BMP:
// both run bottom up in blue, green, red with rows padded to 4 bytes, so
// the picture is upright with its colours and alpha dropped as stored.
void saveViewport(const std::string& name) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t width = std::max(viewport[2], 0);
    const int32_t height = std::max(viewport[3], 0);
    ImageSaveBMPRows(name, width, height, [width, height](uint8_t* rows) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, rows);
    });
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
    saveViewport(name);
}
