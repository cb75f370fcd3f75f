// zukImageGIF: reads the first image of a GIF87a / GIF89a file into a frame.
// Depends on zukImage (frames, placeholder, size check), zukImageBytes (the
// file through the data-file unit) and zukLog (version line).
#include "framework/zukImageGIF.h"
#include "framework/zukImageFormats.h"

#include "framework/zukImageBytes.h"
#include "framework/zukLog.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

int32_t unitStarts = 0;

// The file's bytes. Reads are not checked: past the end they give 0, and
// loops test eof() as the data-file end test would.
struct byteSource {
    std::vector<uint8_t> bytes;
    size_t position = 0;

    bool eof() const { return position >= bytes.size(); }
    uint8_t byte() { return position < bytes.size() ? bytes[position++] : 0; }
    uint16_t word() {
        const uint8_t low = byte();
        return uint16_t(low | (byte() << 8));
    }
    void skip(size_t count) {
        position += std::min(count, bytes.size() - std::min(position, bytes.size()));
    }
};

struct colourTable {
    std::array<uint32_t, 256> colours{};
    int32_t count = 0;
};

// A table of 2^((packed and 7) + 1) entries, read only when present.
colourTable colourTableRead(byteSource& source, uint8_t packed, bool present) {
    colourTable table;
    table.count = 2 << (packed & 7);
    if (present) {
        for (int32_t i = 0; i < table.count; ++i) {
            const uint32_t red = source.byte();
            const uint32_t green = source.byte();
            table.colours[size_t(i)] = (red << 16) | (green << 8) | source.byte();
        }
    }
    return table;
}

struct transparency {
    bool on = false;
    uint8_t index = 0;
};

// Skips an extension; a graphic control extension may turn transparency on.
void extensionRead(byteSource& source, transparency& transparent) {
    const uint8_t label = source.byte();
    uint32_t size = source.byte();
    if (label == 0xF9 && size >= 4) {
        const uint8_t packed = source.byte();
        source.skip(2);
        const uint8_t index = source.byte();
        if (packed & 1) {
            transparent.on = true;
            transparent.index = index;
        }
        size -= 4;
        if (size == 0) size = source.byte();
    }
    // A file cut short inside the extension ends here rather than spinning.
    while (size != 0 && !source.eof()) {
        source.skip(size);
        size = source.byte();
    }
}

// Where decoded indexes go: rows in order, or the four interlace passes.
class pixelSink {
  public:
    pixelSink(imageData& frame, const std::array<uint32_t, 256>& colours, bool interlaced)
        : pixels(frame.pixels.data()), colours(colours), width(frame.width), height(frame.height),
          step(interlaced ? 8 : 1), pass(interlaced ? 1 : 4) {}

    // Indexes above 255 have no table entry and leave their pixel 0. A
    // screen of width 0 has no pixel for any index.
    void put(uint32_t index) {
        if (y >= height || width == 0) return;
        if (index < 256) pixels[size_t(y) * size_t(width) + size_t(x)] = colours[index];
        if (++x < width) return;
        x = 0;
        y += step;
        // Small images skip the passes that start below their last row.
        while (y >= height && pass < 4) {
            static constexpr int32_t starts[] = {0, 0, 4, 2, 1};
            static constexpr int32_t steps[] = {0, 8, 8, 4, 2};
            ++pass;
            y = starts[pass];
            step = steps[pass];
        }
    }

  private:
    uint32_t* pixels;
    const std::array<uint32_t, 256>& colours;
    int32_t width;
    int32_t height;
    int32_t x = 0;
    int32_t y = 0;
    int32_t step;
    int32_t pass;
};

// LZW codes packed least significant bit first into sub-blocks.
class codeReader {
  public:
    explicit codeReader(byteSource& source) : source(source) { blockNext(); }

    // A file cut short still gives the codes it holds.
    bool more() const { return !ended; }

    // False when the image data ends inside the code.
    bool read(int32_t width, uint32_t& code) {
        code = 0;
        int32_t got = 0;
        while (got < width) {
            const size_t at = blockStart + size_t(byte);
            if (ended || at >= source.bytes.size()) return false;
            const int32_t take = std::min(8 - bit, width - got);
            const uint32_t bits = (uint32_t(source.bytes[at]) >> bit) & ((1u << take) - 1);
            code |= bits << got;
            got += take;
            bit += take;
            if (bit == 8) {
                bit = 0;
                if (++byte == blockLength) blockNext();
            }
        }
        return true;
    }

  private:
    void blockNext() {
        blockLength = source.byte();
        ended = blockLength == 0;
        blockStart = source.position;
        source.skip(size_t(blockLength));
        byte = 0;
        bit = 0;
    }

    byteSource& source;
    size_t blockStart = 0;
    int32_t blockLength = 0;
    int32_t byte = 0;
    int32_t bit = 0;
    bool ended = false;
};

constexpr int32_t tableSize = 4096;
constexpr int32_t maxCodeWidth = 12;

// The string table as prefix chains: code c stands for the string of
// prefix[c] followed by suffix[c].
class lzwDecoder {
  public:
    lzwDecoder(int32_t minimum, pixelSink& sink)
        : sink(sink), clearCode(1u << minimum), minimum(minimum) {
        for (uint32_t c = 0; c < clearCode; ++c) {
            suffix[c] = uint16_t(c);
            first[c] = uint16_t(c);
            length[c] = 1;
        }
        clear();
    }

    void run(codeReader& reader) {
        uint32_t code = 0;
        while (reader.more() && reader.read(width, code)) {
            if (!handle(code)) return;
        }
    }

  private:
    void clear() {
        last = clearCode + 1;
        width = minimum + 1;
        firstCode = true;
    }

    // False when the image data ends.
    bool handle(uint32_t code) {
        if (code == clearCode) {
            clear();
            return true;
        }
        if (code == clearCode + 1) return false;
        if (firstCode) {
            if (code > last) return false;
            output(code);
            firstCode = false;
        } else if (code <= last) {
            output(code);
            add(first[code]);
        } else if (code == last + 1) {
            add(first[previous]);
            output(last);
        } else {
            // A code that is neither defined nor the next one: corrupt data.
            return false;
        }
        previous = code;
        return true;
    }

    void add(uint16_t index) {
        if (last >= tableSize - 1) return;
        ++last;
        prefix[last] = uint16_t(previous);
        suffix[last] = index;
        first[last] = first[previous];
        length[last] = uint16_t(length[previous] + 1);
        if (last == (1u << width) - 1 && width < maxCodeWidth) ++width;
    }

    void output(uint32_t code) {
        uint32_t n = length[code];
        for (uint32_t c = code, i = n; i > 0; c = prefix[c]) stack[--i] = suffix[c];
        for (uint32_t i = 0; i < n; ++i) sink.put(stack[i]);
    }

    pixelSink& sink;
    const uint32_t clearCode;
    const int32_t minimum;
    uint32_t last = 0;
    uint32_t previous = 0;
    int32_t width = 0;
    bool firstCode = true;
    std::array<uint16_t, tableSize> prefix{};
    std::array<uint16_t, tableSize> suffix{};
    std::array<uint16_t, tableSize> first{};
    std::array<uint16_t, tableSize> length{};
    std::array<uint16_t, tableSize> stack{};
};

void imageRead(byteSource& source, imageData& frame, const colourTable& global,
               const transparency& transparent) {
    source.skip(8);
    const uint8_t packed = source.byte();
    const bool interlaced = packed & 0x40;
    const colourTable active = (packed & 0x80) ? colourTableRead(source, packed, true) : global;

    std::copy_n(active.colours.begin(), active.count, frame.palette.begin());
    frame.bitsPerPixel = uint8_t(transparent.on ? 32 : ImageIntLog(2, active.count));
    std::array<uint32_t, 256> colours = active.colours;
    if (transparent.on) {
        for (size_t i = 0; i < colours.size(); ++i) {
            if (i != transparent.index) colours[i] |= 0xFF000000;
        }
    }

    // Above 11 the clear and end codes would not fit the 4096-code table.
    const uint8_t minimum = source.byte();
    if (minimum > 11) return;
    pixelSink sink(frame, colours, interlaced);
    codeReader reader(source);
    lzwDecoder decoder(minimum, sink);
    decoder.run(reader);
}

void gifRead(byteSource& source, imageData& frame) {
    const std::string signature(reinterpret_cast<const char*>(source.bytes.data()),
                                std::min<size_t>(6, source.bytes.size()));
    if (signature != "GIF87a" && signature != "GIF89a") {
        ImagePlaceholderSet(frame);
        return;
    }
    source.skip(6);
    const int32_t width = source.word();
    const int32_t height = source.word();
    const uint8_t packed = source.byte();
    source.skip(2);
    const colourTable global = colourTableRead(source, packed, packed & 0x80);
    if (!ImageSizeValid(width, height)) {
        ImagePlaceholderSet(frame);
        return;
    }
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(size_t(width) * size_t(height), 0);

    transparency transparent;
    uint8_t type = source.byte();
    while (type != ';' && !source.eof()) {
        if (type == ',') {
            imageRead(source, frame, global, transparent);
            return;
        }
        if (type != '!') {
            ImagePlaceholderSet(frame);
            return;
        }
        extensionRead(source, transparent);
        type = source.byte();
    }
}

} // namespace

void ImageGIFUnitInitialization() {
    if (unitStarts++ == 0) LogVersion("zukImageGIF - Version Alpha.0");
}

void ImageGIFUnitFinalization() {
    if (unitStarts > 0) --unitStarts;
}

void ImageOpenGIF(const std::string& fileName, imageData*& head) {
    byteSource source;
    if (head == nullptr || !ImageBytesLoad(fileName, source.bytes)) return;
    gifRead(source, *head);
}
