// contentReadBack: each kind of file opened as the game opens it, with the
// shape the game relies on checked on top.
#include "tools/contentcheck/contentcheck.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukMat.h"

namespace {

// Opens a content file by the reader its extension calls for and turns what goes wrong into
// messages. ContentReadBack picks the check, and each check appends to the one list of faults.
// Sides are tested by clearing the lowest set bit: 64 & 63 is 0, but 48 & 47 leaves 32.
bool PowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

void CheckImage(const std::string& name, std::vector<std::string>& faults) {
    imageData* image = nullptr;
    ImageOpen(name, image);
    // An image that did not load comes first in the chain, so its size and depth are not judged
    // and it gets one message only.
    if (image == nullptr || image->width == 0 || image->placeholder) {
        faults.push_back("does not read as an image");
    } else if (name.starts_with("Bin\\Textures\\") &&
               (image->bitsPerPixel != 24 || !PowerOfTwo(image->width) ||
                !PowerOfTwo(image->height))) {
        faults.push_back("a texture is 24-bit with sides of powers of two");
    } else if (name.starts_with("Bin\\Sprites\\") &&
               (image->bitsPerPixel != 32 || !PowerOfTwo(image->width) ||
                !PowerOfTwo(image->height))) {
        faults.push_back("a sprite is 32-bit with sides of powers of two");
    }
    // Every branch ends here; an early return above would skip the release.
    ImageListFree(image);
}

void CheckMat(const std::string& name, std::vector<std::string>& faults) {
    matData mat;
    MatOpen(name, mat);
    if (!MatValid(mat)) faults.push_back("does not read as a mat");
}

uint32_t Little(const std::string& bytes, size_t at, int count) {
    // Builds the value from the last byte down: 0x22 0x56 becomes 0x5622, which is 22050. The
    // unsigned cast keeps bytes above 127 from turning negative.
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

// The reader takes the first chunk as the format: it must be "fmt ".
void CheckWavShape(const std::string& name, std::vector<std::string>& faults) {
    // 36 bytes reach just past the bits-per-sample field of a WAV whose format chunk comes first.
    // A shorter file fails the exact read and gets the same message.
    std::string head(36, '\0');
    int32_t file = DataFileOpen(name);
    bool read = DataFileReadExact(file, head.data(), 36);
    DataFileClose(file);
    if (!read || head.compare(12, 4, "fmt ") != 0 || Little(head, 22, 2) != 1 ||
        Little(head, 24, 4) != 22050 || Little(head, 34, 2) != 16) {
        faults.push_back("a WAV is 16-bit mono 22050 Hz with its format chunk first");
    }
}

void CheckSound(const std::string& name, std::vector<std::string>& faults) {
    if (name.ends_with(".wav")) CheckWavShape(name, faults);
    int32_t sound = AudioOpen(name, soundCategoryEffect, false, soundRatingMusic);
    if (sound < 1) faults.push_back("does not open as a sound");
    AudioClose(sound);
}

} // namespace

std::vector<std::string> ContentReadBack(const std::string& name) {
    std::vector<std::string> faults;
    // A missing file returns at once, so the readers add no further messages about it.
    if (!DataFileExists(name)) return {"is not found"};
    if (name.ends_with(".bmp") || name.ends_with(".gif")) CheckImage(name, faults);
    if (name.ends_with(".mat")) CheckMat(name, faults);
    if (name.ends_with(".wav") || name.ends_with(".ogg")) CheckSound(name, faults);
    return faults;
}
