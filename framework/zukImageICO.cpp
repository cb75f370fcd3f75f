// zukImageICO: the icon and cursor reader (a directory of bitmap images, each
// with its transparency mask). Depends on zukImageReader.
#include "framework/zukImageReader.h"

#include <vector>

namespace {

constexpr uint32_t pngSignature = 0x474E5089;
constexpr uint32_t icoMaskValue = 255;
constexpr int64_t entryBytes = 16;
constexpr int64_t entryOffsetAt = 12;

bool readOffsets(imageFile& file, std::vector<uint32_t>& offsets) {
    uint8_t directory[6];
    if (!file.read(directory, sizeof directory)) {
        return false;
    }
    offsets.resize(UtilLoad16(directory + 4));
    for (uint32_t& offset : offsets) {
        uint8_t entry[entryBytes];
        if (!file.read(entry, sizeof entry)) {
            return false;
        }
        offset = UtilLoad32(entry + entryOffsetAt);
    }
    return true;
}

// The images of one file in order; images before first are decoded into a
// scratch list of their own and dropped.
class iconWalk {
  public:
    iconWalk(imageFile& file, imageData*& head) : file(file), head(head), tail(head) {}
    ~iconWalk() { ImageListFree(scratch); }

    void run(int32_t first, int32_t last) {
        std::vector<uint32_t> offsets;
        if (!readOffsets(file, offsets)) {
            ImagePlaceholderSet(*head);
            return;
        }
        const auto count = int32_t(offsets.size());
        first = first < 1 ? 1 : first;
        if (count < first) {
            ImagePlaceholderSet(*head);
            return;
        }
        last = last < 1 || last > count ? count : last;
        for (int32_t position = 1; position <= last; ++position) {
            imageData* frame = frameFor(position, first);
            if (!readImage(*frame, offsets, position)) {
                // A damaged image before first still spoils the head.
                ImagePlaceholderSet(frame == scratch ? *head : *frame);
                return;
            }
        }
    }

  private:
    imageData* frameFor(int32_t position, int32_t first) {
        if (position < first) {
            return scratch != nullptr ? scratch : ImageFrameNew(scratch);
        }
        if (position == first) {
            return head;
        }
        // Appending from the last frame keeps a long directory linear.
        tail = ImageFrameNew(tail);
        return tail;
    }

    bool readImage(imageData& frame, const std::vector<uint32_t>& offsets, int32_t position) {
        file.seek(offsets[size_t(position) - 1]);
        uint8_t bytes[dibHeaderBytes];
        if (!file.read(bytes, sizeof bytes)) {
            return false;
        }
        // Compressed images are not decoded; the walk goes on past them.
        if (UtilLoad32(bytes) == pngSignature) {
            ImagePlaceholderSet(frame);
            return position >= int32_t(offsets.size()) || file.seek(offsets[size_t(position)]);
        }
        return DibIconReadAfterHeader(file, frame, DibHeaderParse(bytes), icoMaskValue, pixelsLeft);
    }

    imageFile& file;
    imageData*& head;
    imageData* tail;
    imageData* scratch = nullptr;
    int64_t pixelsLeft = ImageAreaLimit();
};

} // namespace

void ImageOpenICO(const std::string& fileName, imageData*& head, int32_t first, int32_t last) {
    imageFile file(fileName);
    if (!file.isOpen()) {
        return;
    }
    iconWalk(file, head).run(first, last);
}
