// zukImageANI: the animated cursor reader, a RIFF walk whose ICON chunks each
// hold a complete icon file. Depends on zukImageReader.
#include "framework/zukImageReader.h"

#include <cstring>

namespace {

// ANI masks mark transparent pixels with 1, not 255 as ICO does.
constexpr uint32_t aniMaskValue = 1;

using chunkId = char[4];

bool readId(imageFile& file, chunkId& id) {
    if (!file.read(id, 4)) {
        return false;
    }
    for (char& c : id) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return true;
}

bool isId(const chunkId& id, const char* name) { return std::memcmp(id, name, 4) == 0; }

class aniWalk {
  public:
    aniWalk(imageFile& file, imageData*& head) : file(file), head(head), tail(head) {}

    void run() {
        chunkId id;
        uint32_t riffSize = 0;
        if (!readId(file, id) || !isId(id, "RIFF") || !file.readU32(riffSize)) {
            ImagePlaceholderSet(*head);
            return;
        }
        while (readId(file, id)) {
            // Form and list types carry no size of their own.
            if (isId(id, "ACON") || isId(id, "FRAM") || isId(id, "INFO")) {
                continue;
            }
            uint32_t rawSize = 0;
            if (!file.readU32(rawSize)) {
                return;
            }
            // RIFF pads odd chunks to an even length.
            const int64_t size = int64_t(int32_t(rawSize)) + (rawSize & 1);
            if (isId(id, "LIST")) {
                continue;
            }
            if (isId(id, "ICON")) {
                if (!readIconChunk(size)) {
                    return;
                }
            } else if (size > 0 && !file.skip(size)) {
                return;
            }
        }
    }

  private:
    // False ends the walk; the frame being filled is then the placeholder.
    bool readIconChunk(int64_t size) {
        const int64_t start = file.consumed();
        imageData* frame = chunks++ == 0 ? head : append();
        uint8_t directory[6];
        bool ok = file.read(directory, sizeof directory);
        const uint16_t count = ok ? UtilLoad16(directory + 4) : 0;
        ok = ok && file.skip(16 * int64_t(count));
        for (uint16_t image = 0; ok && image < count; ++image) {
            if (image > 0) {
                frame = append();
            }
            ok = DibIconRead(file, *frame, aniMaskValue, pixelsLeft);
        }
        const int64_t used = file.consumed() - start;
        ok = ok && (used >= size || file.skip(size - used));
        if (!ok) {
            ImagePlaceholderSet(*frame);
        }
        return ok;
    }

    // Appending from the last frame keeps a long file linear.
    imageData* append() {
        tail = ImageFrameNew(tail);
        return tail;
    }

    imageFile& file;
    imageData*& head;
    imageData* tail;
    int32_t chunks = 0;
    int64_t pixelsLeft = ImageAreaLimit();
};

} // namespace

void ImageOpenANI(const std::string& fileName, imageData*& head, int32_t, int32_t) {
    imageFile file(fileName);
    if (!file.isOpen()) {
        return;
    }
    aniWalk(file, head).run();
}
