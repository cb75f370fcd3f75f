// zukImageDispatch: opening and saving image lists by the file's extension.
// Depends on the readers of zukImage, zukImageGIF and zukImageJPG, and on the
// writers.
#include "framework/zukImageFormats.h"

#include "framework/zukImageGIF.h"
#include "framework/zukImageJPG.h"
#include "framework/zukUtilities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The extensions reported as supported. ".AVI" is listed though its reader
// reads nothing, and ".LBM" is not though the dispatch names it.
constexpr std::array<std::string_view, 9> supportedExtensions = {
    ".ANI", ".AVI", ".BMP", ".CUR", ".GIF", ".ICO", ".JPG", ".PCX", ".TGA"};

// From the last dot on, upper-cased; "" without a dot.
std::string extensionOf(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    return UtilUpperCase(fileName.substr(dot));
}

} // namespace

void ImageOpen(const std::string& fileName, imageData*& head) {
    if (head == nullptr) {
        ImageFrameAdd(head);
    }
    ImageOpenByExtension(fileName, head, 0, 0);
}

void ImageOpenByExtension(const std::string& fileName, imageData*& head, int32_t first,
                          int32_t last) {
    // The readers fill the head frame; without one there is nothing to fill.
    if (head == nullptr) {
        return;
    }
    const std::string extension = extensionOf(fileName);
    if (extension == ".ANI") {
        ImageOpenANI(fileName, head, first, last);
    } else if (extension == ".AVI") {
        ImageOpenAVI(fileName, head);
    } else if (extension == ".BMP") {
        ImageOpenBMP(fileName, head);
    } else if (extension == ".CUR" || extension == ".ICO") {
        ImageOpenICO(fileName, head, first, last);
    } else if (extension == ".GIF") {
        ImageOpenGIF(fileName, head);
    } else if (extension == ".JPG") {
        ImageOpenJPG(fileName, head);
    } else if (extension == ".PCX") {
        ImageOpenPCX(fileName, head);
    } else if (extension == ".TGA") {
        ImageOpenTGA(fileName, head);
    }
}

void ImageOpenAVI(const std::string&, imageData*&) {}

void ImageSave(const std::string& fileName, imageData* head) {
    ImageSaveByExtension(fileName, head);
}

void ImageSaveByExtension(const std::string& fileName, imageData* head) {
    const std::string extension = extensionOf(fileName);
    if (extension == ".AVI") {
        ImageSaveAVI(fileName, head);
    } else if (extension == ".BMP") {
        ImageSaveBMP(fileName, head);
    } else if (extension == ".CUR" || extension == ".ICO") {
        ImageSaveICO(fileName, head);
    } else if (extension == ".GIF") {
        ImageSaveGIF(fileName, head);
    } else if (extension == ".TGA") {
        ImageSaveTGA(fileName, head);
    }
}

bool ImageExtensionSupported(const std::string& fileName) {
    const std::string extension = extensionOf(fileName);
    return std::find(supportedExtensions.begin(), supportedExtensions.end(), extension) !=
           supportedExtensions.end();
}
