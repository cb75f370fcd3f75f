// zukImageReader: the data-file handle of one image read and the bitmap rows,
// colour tables and icon masks shared by the BMP, ICO, CUR and ANI readers.
// Depends on zukDataFile.
#include "framework/zukImageReader.h"

#include "framework/zukDataFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits take 72 bits, so 3 words or 12 bytes.
// The product is formed in 64 bits because width times bits may exceed 32.
int64_t rowBytes(int32_t width, uint32_t bits) { return ((int64_t(width) * bits + 31) / 32) * 4; }

// Stretches a channel to 0..255, rounding down: with a mask and maximum of 31, the value 16 gives
// 16 * 255 / 31 = 131 and 31 gives 255. The maximum must not be zero.
uint32_t channelValue(uint32_t word, const dibChannel& channel) {
    const uint32_t value = ((word >> channel.shift) & channel.mask) * 255 / channel.maximum;
    // A mask with gaps between its bits could exceed 255 and spill into the
    // next channel.
    return std::min<uint32_t>(value, 255);
}

// Turns one file row into pixels of the form 0x00RRGGBB, by the depth in frame.bitsPerPixel.
// Depths other than those tested are treated as 32 bits, so callers must rule out unsupported ones
// first.
void rowConvert(const uint8_t* bytes, uint32_t* row, int32_t width, const imageData& frame,
                const dibChannels& channels, bool keepFourthByte) {
    const uint32_t bits = frame.bitsPerPixel;
    if (bits <= 8) {
        const uint32_t mask = (1u << bits) - 1;
        for (int32_t x = 0; x < width; ++x) {
            const uint64_t bit = uint64_t(x) * bits;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts at
            // bit 12, which is byte 1 with a shift of 0, its low half. The depth must divide 8, or
            // a pixel would straddle two bytes.
            const uint32_t shift = 8 - bits - uint32_t(bit % 8);
            row[x] = frame.palette[(bytes[bit / 8] >> shift) & mask];
        }
    } else if (bits == 16) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t word = UtilLoad16(bytes + 2 * x);
            row[x] = (channelValue(word, channels.red) << 16) |
                     (channelValue(word, channels.green) << 8) | channelValue(word, channels.blue);
        }
    } else if (bits == 24) {
        ImageUnpack24(bytes, size_t(width), row);
    } else {
        // The fourth byte lands in the pixel's top byte, the one DibMaskRead adds to, so icons are
        // read with it cleared.
        const uint32_t keep = keepFourthByte ? 0xFFFFFFFF : 0x00FFFFFF;
        for (int32_t x = 0; x < width; ++x) {
            row[x] = UtilLoad32(bytes + 4 * x) & keep;
        }
    }
}

} // namespace

imageFile::imageFile(const std::string& fileName) : handle(DataFileOpen(fileName)) {}

imageFile::~imageFile() {
    // Only a handle above zero was opened and needs closing.
    if (handle > 0) {
        DataFileClose(handle);
    }
}

int32_t imageFile::size() const { return DataFileSize(handle); }

bool imageFile::seek(int64_t position) {
    if (position < 0 || position > INT32_MAX) {
        return false;
    }
    // The bytes read ahead belong to the old position; kept, they would be delivered as if they
    // came from the new one. The delivered count is left alone, since it counts bytes handed out
    // and is not a position.
    aheadStart = aheadEnd = 0;
    return DataFileSeek(handle, int32_t(position));
}

// Hands out what is left of the read-ahead first, then goes to the file, until count is met or the
// file gives no more. A result below count is the only sign of the end.
int64_t imageFile::fetch(uint8_t* out, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        if (aheadStart == aheadEnd) {
            const int64_t wanted = count - done;
            // Long requests skip the read-ahead; short ones refill it.
            if (wanted >= int64_t(ahead.size())) {
                // DataFileRead takes a 32-bit count, so a larger request is served in several
                // pieces; the loop comes back for the next one.
                const auto piece = int32_t(std::min<int64_t>(wanted, INT32_MAX));
                const int32_t got = DataFileRead(handle, out + done, piece);
                done += got;
                if (got < piece) {
                    break;
                }
                continue;
            }
            aheadStart = 0;
            // Near the file's end the buffer may be only partly filled; aheadEnd marks how much of
            // it is valid. Zero leaves it empty and ends the loop.
            aheadEnd = DataFileRead(handle, ahead.data(), int32_t(ahead.size()));
            if (aheadEnd == 0) {
                break;
            }
        }
        const auto n = int32_t(std::min<int64_t>(count - done, aheadEnd - aheadStart));
        std::memcpy(out + done, ahead.data() + aheadStart, size_t(n));
        aheadStart += n;
        done += n;
    }
    delivered += done;
    return done;
}

// On failure the bytes that were left have still been consumed and written to the buffer.
bool imageFile::read(void* buffer, int64_t count) {
    return fetch(static_cast<uint8_t*>(buffer), count) == count;
}

int64_t imageFile::readSome(void* buffer, int64_t count) {
    return fetch(static_cast<uint8_t*>(buffer), count);
}

// Shortcut for readers that go byte by byte, such as the PCX run decoder. It bypasses fetch, so it
// has to advance aheadStart and delivered itself.
bool imageFile::readU8(uint8_t& value) {
    if (aheadStart < aheadEnd) {
        value = ahead[size_t(aheadStart++)];
        ++delivered;
        return true;
    }
    return read(&value, 1);
}

bool imageFile::readU16(uint16_t& value) {
    uint8_t bytes[2];
    if (!read(bytes, 2)) {
        return false;
    }
    value = UtilLoad16(bytes);
    return true;
}

bool imageFile::readU32(uint32_t& value) {
    uint8_t bytes[4];
    if (!read(bytes, 4)) {
        return false;
    }
    value = UtilLoad32(bytes);
    return true;
}

bool imageFile::skip(int64_t count) {
    // Skipping reads the bytes rather than seeking, so that they count in delivered and a file
    // that ends too early is noticed. A count of zero or less succeeds without reading.
    uint8_t scratch[4096];
    while (count > 0) {
        const int64_t piece = std::min<int64_t>(count, sizeof scratch);
        if (!read(scratch, piece)) {
            return false;
        }
        count -= piece;
    }
    return true;
}

void ImageReadSingle(const std::string& fileName, imageData& frame,
                     bool (*read)(imageFile&, imageData&)) {
    // A file that does not open leaves the frame as it was; one that opens but cannot be read gets
    // the placeholder. The destructor closes the file on either path.
    imageFile file(fileName);
    if (file.isOpen() && !read(file, frame)) {
        ImagePlaceholderSet(frame);
    }
}

void ImageUnpack24(const uint8_t* bytes, size_t count, uint32_t* out) {
    // Four pixels from three little-endian words, so that no load reaches
    // past the data; the rest one at a time.
    size_t i = 0;
    // Bytes 01 to 0C load as 0x04030201, 0x08070605 and 0x0C0B0A09, and give the pixels 0x030201,
    // 0x060504, 0x090807 and 0x0C0B0A. The middle two are each pieced together from two
    // neighbouring words.
    for (; i + 4 <= count; i += 4) {
        const uint32_t w0 = UtilLoad32(bytes);
        const uint32_t w1 = UtilLoad32(bytes + 4);
        const uint32_t w2 = UtilLoad32(bytes + 8);
        out[i] = w0 & 0x00FFFFFF;
        out[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
        out[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
        out[i + 3] = w2 >> 8;
        bytes += 12;
    }
    for (; i < count; ++i) {
        out[i] = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16);
        bytes += 3;
    }
}

// The last field read ends at byte 35, so at least 36 bytes must be there. Width and height are
// signed in the file and may come out negative; DibFrameSize passes them to ImageSizeValid.
dibHeader DibHeaderParse(const uint8_t* bytes) {
    dibHeader header;
    header.size = UtilLoad32(bytes);
    header.width = int32_t(UtilLoad32(bytes + 4));
    header.height = int32_t(UtilLoad32(bytes + 8));
    header.bitCount = UtilLoad16(bytes + 14);
    header.compression = UtilLoad32(bytes + 16);
    header.coloursUsed = UtilLoad32(bytes + 32);
    return header;
}

bool DibHeaderRead(imageFile& file, dibHeader& header) {
    uint8_t bytes[dibHeaderBytes];
    if (!file.read(bytes, sizeof bytes)) {
        return false;
    }
    header = DibHeaderParse(bytes);
    return true;
}

int32_t DibColourCount(const dibHeader& header) {
    const uint8_t bits = uint8_t(header.bitCount);
    // A stated count of zero, or one beyond 31 bits, falls back to the full table of the depth: 16
    // entries for 4 bits.
    const int64_t length = header.coloursUsed > 0 && header.coloursUsed <= INT32_MAX
                               ? int64_t(header.coloursUsed)
                               : int64_t(ImageIntPower(2, bits));
    if (length > 256) {
        // Wraps larger counts into 1..256, so that 257 gives 1, 300 gives 44 and 512 gives 256.
        // DibColourTableRead depends on this limit, as its buffer holds 256 entries.
        return int32_t((length - 1) % 256 + 1);
    }
    return int32_t(std::max<int64_t>(length, 0));
}

bool DibColourTableRead(imageFile& file, imageData& frame, int32_t count) {
    uint8_t bytes[256 * 4];
    if (!file.read(bytes, int64_t(count) * 4)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Entries are four bytes each; the fourth is cleared to keep the top byte of palettised
        // pixels at zero. Entries from count onwards keep their earlier values.
        frame.palette[i] = UtilLoad32(bytes + 4 * i) & 0x00FFFFFF;
    }
    return true;
}

bool DibRowsRead(imageFile& file, imageData& frame, const dibChannels& channels,
                 bool keepFourthByte) {
    // Rows of no pixels hold no bytes: a tall picture of width 0 would
    // otherwise cost its height in passes for nothing read.
    if (frame.width == 0) {
        return true;
    }
    // The frame's size, depth and pixels must be set before this, and its palette too for 8 bits
    // or fewer.
    const uint32_t bits = frame.bitsPerPixel;
    const bool palettised = bits <= 8;
    std::vector<uint8_t> bytes(size_t(rowBytes(frame.width, bits)));
    for (int32_t fileRow = 0; fileRow < frame.height; ++fileRow) {
        // A file that ends early is fatal for palettised rows only. At higher depths the missing
        // bytes become zeros and the read still succeeds.
        if (palettised) {
            if (!file.read(bytes.data(), int64_t(bytes.size()))) {
                return false;
            }
        } else {
            // Only what the file no longer holds is cleared.
            const int64_t got = file.readSome(bytes.data(), int64_t(bytes.size()));
            std::fill(bytes.begin() + got, bytes.end(), 0);
        }
        // File rows run from the bottom up: with a height of 3, file row 0 fills picture row 2.
        uint32_t* row =
            frame.pixels.data() + size_t(frame.height - 1 - fileRow) * size_t(frame.width);
        rowConvert(bytes.data(), row, frame.width, frame, channels, keepFourthByte);
    }
    return true;
}

bool DibMaskRead(imageFile& file, imageData& frame, uint32_t maskValue) {
    if (frame.width == 0) {
        return true;
    }
    // Mask rows hold one bit per pixel and follow the same padding and bottom-up order as colour
    // rows: 10 pixels take 4 bytes.
    std::vector<uint8_t> bytes(size_t(rowBytes(frame.width, 1)));
    for (int32_t fileRow = 0; fileRow < frame.height; ++fileRow) {
        if (!file.read(bytes.data(), int64_t(bytes.size()))) {
            return false;
        }
        uint32_t* row =
            frame.pixels.data() + size_t(frame.height - 1 - fileRow) * size_t(frame.width);
        for (int32_t x = 0; x < frame.width; ++x) {
            if ((bytes[size_t(x) / 8] >> (7 - x % 8)) & 1) {
                // Adding works like setting the top byte only because that byte is still zero, as
                // DibIconReadAfterHeader arranges by clearing the fourth byte. A maskValue of 1
                // turns 0x00FFFFFF into 0x01FFFFFF.
                row[x] += maskValue << 24;
            }
        }
    }
    return true;
}

bool DibFrameSize(imageData& frame, int32_t width, int32_t height, uint16_t bitCount) {
    // Checked before anything is stored, so a refused size leaves the frame untouched and never
    // reaches the allocation.
    if (!ImageSizeValid(width, height)) {
        return false;
    }
    frame.width = width;
    frame.height = height;
    frame.bitsPerPixel = uint8_t(bitCount);
    frame.pixels.assign(size_t(width) * size_t(height), 0);
    return true;
}

bool DibIconRead(imageFile& file, imageData& frame, uint32_t maskValue, int64_t& pixelsLeft) {
    dibHeader header;
    return DibHeaderRead(file, header) &&
           DibIconReadAfterHeader(file, frame, header, maskValue, pixelsLeft);
}

bool DibIconReadAfterHeader(imageFile& file, imageData& frame, const dibHeader& header,
                            uint32_t maskValue, int64_t& pixelsLeft) {
    // The height counts the colour rows and the mask rows together.
    const int32_t height = header.height / 2;
    // pixelsLeft is an allowance that the caller can share among several icons. It is tested
    // before DibFrameSize allocates, with the product in 64 bits, and stays charged even if
    // reading the rows fails later.
    if (int64_t(header.width) * height > pixelsLeft ||
        !DibFrameSize(frame, header.width, height, header.bitCount)) {
        return false;
    }
    pixelsLeft -= int64_t(header.width) * height;
    switch (frame.bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8:
            // The colour table lies between the header and the rows, so it has to be consumed here
            // even before its colours are needed; 16 bits and above go straight to the rows.
            if (!DibColourTableRead(file, frame, DibColourCount(header))) {
                return false;
            }
            break;
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    // The order follows the file, colour rows and then mask rows, and the mask needs finished
    // pixels to add to. If the colour rows fail, the mask is not read.
    return DibRowsRead(file, frame, dibChannels{}, false) && DibMaskRead(file, frame, maskValue);
}
