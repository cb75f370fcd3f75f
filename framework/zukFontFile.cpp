// zukFont: reading .FOT files into a font (one texture tile per image chunk, one compiled
// glyph model per character) and re-reading their pixels after a context change.
// Depends on zukDataFile, zukLog and zukModel.
#include <array>

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukFontRecords.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

namespace {

// An image chunk holds 64 x 64 pixels of four bytes, red, green, blue, alpha.
constexpr int32_t imageSide = 64;
constexpr int32_t imagePixels = imageSide * imageSide;
// 64 * 64 * 4 = 16384 bytes, which still fits the 16-bit chunk length it is subtracted from.
constexpr int32_t imageBytes = imagePixels * 4;
// Three bytes of chunk ID and two of length. A chunk's length counts its own head, so this is
// taken off before the fields are.
constexpr uint16_t chunkHeadSize = 5;
constexpr int32_t skipPiece = 1024;
// Must match the size of the widths and glyphModels arrays in fontData, since addGlyphs uses it as
// their bound.
constexpr int32_t maxGlyphSlots = 256;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool readByte(int32_t file, uint8_t& value) { return DataFileReadExact(file, &value, 1); }

bool readWord(int32_t file, uint16_t& value) {
    uint8_t b[2];
    if (!DataFileReadExact(file, b, 2)) return false;
    value = UtilLoad16(b);
    return true;
}

// The three bytes carry no terminator, so the string is built with an explicit length. On a failed
// read id keeps its former value.
bool readChunkId(int32_t file, std::string& id) {
    char b[3];
    if (!DataFileReadExact(file, b, 3)) return false;
    id.assign(b, 3);
    return true;
}

// FontRebuildTexel words its log line by which read failed; the other callers only compare with
// done.
enum class skipResult { done, pieceMissing, tailMissing };

// Chunk lengths too small for their fields wrap the count, as the format's 16-bit sizes do.
skipResult skipBytes(int32_t file, uint16_t count) {
    // The bytes read here are thrown away, so one static buffer serves every call.
    static std::array<uint8_t, skipPiece> scratch;
    int32_t left = count;
    // Whole pieces go first, then the rest: a count of 2500 takes two pieces of 1024 and a tail of
    // 452. A count of 0 reads nothing.
    for (; left >= skipPiece; left -= skipPiece)
        if (!DataFileReadExact(file, scratch.data(), skipPiece)) return skipResult::pieceMissing;
    if (left > 0 && !DataFileReadExact(file, scratch.data(), left)) return skipResult::tailMissing;
    return skipResult::done;
}

bool readPixels(int32_t file, std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> bytes(imageBytes);
    if (!DataFileReadExact(file, bytes.data(), imageBytes)) return false;
    pixels.resize(imagePixels);
    for (int32_t i = 0; i < imagePixels; ++i) {
        const uint8_t* p = &bytes[static_cast<size_t>(i) * 4];
        // File order red, green, blue, alpha becomes 0xAARRGGBB: the bytes 10 20 30 FF (hex) give
        // 0xFF102030. Widening to 32 bits before the shift keeps the alpha byte out of a signed
        // int's top bit.
        pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    return true;
}

// The header chunk's fields.
struct fontHeader {
    std::string name;
    uint8_t first = 0;
    uint8_t last = 0;
    uint8_t height = 0;
};

std::string unexpectedEnd(const std::string& fileName, const std::string& what) {
    return "Unexpected end of font " + quoted(fileName) + " when reading " + what + ".";
}

// Appends bytes to header.name up to a zero byte and returns an empty text on success. The name
// must start out empty, and remaining is lowered by each byte read so that the caller can work out
// what is left of the chunk.
std::string readName(int32_t file, const std::string& fileName, fontHeader& header,
                     uint16_t& remaining) {
    // firstByte only chooses the wording of the failure; the name has no length field and ends at
    // its zero byte.
    for (bool firstByte = true;; firstByte = false) {
        uint8_t c = 0;
        if (!readByte(file, c))
            return unexpectedEnd(fileName, firstByte ? "font name length" : "font name");
        // Counted before the test for zero, because the terminator is part of the chunk too.
        --remaining;
        if (c == 0) return "";
        header.name += static_cast<char>(c);
    }
}

// Reads the versions and the header chunk; the failure text is empty on success.
std::string readHeader(int32_t file, const std::string& fileName, fontHeader& header) {
    // One variable takes both version bytes in turn; reading them moves the file on to the chunk
    // ID.
    uint8_t version = 0;
    if (!readByte(file, version))
        return "Unrecognized major version for font " + quoted(fileName) + ".";
    if (!readByte(file, version))
        return "Unrecognized minor version for font " + quoted(fileName) + ".";
    std::string id;
    if (!readChunkId(file, id)) return unexpectedEnd(fileName, "chunk ID");
    if (id != "FNT")
        return "Unreocgnized chunk ID " + quoted(id) + " in font " + quoted(fileName) + ".";
    uint16_t remaining = 0;
    if (!readWord(file, remaining)) return unexpectedEnd(fileName, "header chunk length");
    // For a three-letter name the length is 5 + 4 + 3 = 12: 7 remain after the head, 3 after the
    // name with its zero, and 0 after the three single-byte fields, so nothing is skipped.
    remaining -= chunkHeadSize;
    std::string failure = readName(file, fileName, header, remaining);
    if (!failure.empty()) return failure;
    if (!readByte(file, header.first)) return unexpectedEnd(fileName, "first character in set");
    if (!readByte(file, header.last)) return unexpectedEnd(fileName, "last character in set");
    if (!readByte(file, header.height)) return unexpectedEnd(fileName, "font height");
    remaining -= 3;
    if (skipBytes(file, remaining) != skipResult::done)
        return "Unexpected end of font " + quoted(fileName) + " when skipping extra header bytes.";
    // Equal values are valid and mean a font of one character; only a reversed range is refused.
    if (header.last < header.first)
        return "No character widths defined in font " + quoted(fileName);
    return "";
}

// One image chunk as read from the file.
struct fontImage {
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> widths;
};

// Reads one image chunk; the failure text is empty on success.
std::string readImage(int32_t file, const std::string& fileName, fontImage& image) {
    std::string id;
    if (!readChunkId(file, id)) return unexpectedEnd(fileName, "image chunk ID");
    if (id != "IMG")
        return "Unrecognized image chunk \"" + id + " in font " + quoted(fileName) + ".";
    uint16_t remaining = 0;
    if (!readWord(file, remaining)) return unexpectedEnd(fileName, "image chunk length");
    // With 96 characters the length is 5 + 16384 + 2 + 96 = 16487. Taking off the head, pixels,
    // range and widths in turn leaves 16482, 98, 96 and 0; anything above 0 is extra data to skip
    // before the next chunk.
    remaining -= chunkHeadSize;
    if (!readPixels(file, image.pixels)) return unexpectedEnd(fileName, "image data");
    remaining -= imageBytes;
    uint8_t first = 0;
    uint8_t last = 0;
    if (!readByte(file, first)) return unexpectedEnd(fileName, "first character in image");
    if (!readByte(file, last)) return unexpectedEnd(fileName, "last character in image");
    remaining -= 2;
    if (last < first)
        return "No characters widths defined for image in font " + quoted(fileName) + ".";
    // The subtraction is done in int, so the full range 0 to 255 gives 256 rather than wrapping to
    // 0. The check above keeps the count at 1 or more.
    const int32_t count = last - first + 1;
    image.widths.resize(count);
    if (!DataFileReadExact(file, image.widths.data(), count))
        return unexpectedEnd(fileName, "number of character widths in image");
    remaining -= count;
    if (skipBytes(file, remaining) != skipResult::done)
        return "Unexpected end of font " + quoted(fileName) +
               " when skipping extra image chunk bytes.";
    return "";
}

int32_t createFontTexture(int32_t displayId, const std::string& fileName) {
    const int32_t textureId = ModelTextureNew(displayId);
    // This is the font's own reference on the texture, taken once however many glyphs and tiles
    // follow.
    ModelTextureAddRef(textureId);
    ModelTextureNameSet(textureId, fileName);
    ModelTextureBppSet(textureId, 32);
    ModelTextureFilterSet(textureId, true);
    ModelTextureTileSizeSet(textureId, imageSide, imageSide);
    return textureId;
}

// A two-triangle quad whose top-left corner is the model's origin; the cell's last column and
// row are spacing and are not drawn.
int32_t buildGlyph(int32_t displayId, const fontData& font, modelTextureRef where, int32_t x,
                   int32_t y, int32_t width) {
    const int32_t glyph = ModelNew(displayId, 2);
    ModelNameSet(glyph, font.fontName);
    ModelColorSet(glyph, font.red, font.green, font.blue, font.alpha);
    // A cell 9 wide at x = 20, y = 16 in a font 16 high gives a quad of 8 by 15, with u = 20/64 =
    // 0.3125, v = 16/64 = 0.25, du = 0.125 and dv = 15/64.
    const auto w = static_cast<float>(width - 1);
    const auto h = static_cast<float>(font.height - 1);
    // Corners run top-left, bottom-left, bottom-right, top-right, with y downwards. The texture
    // coordinates below use the same order, so one index serves both, and the two triangles share
    // the diagonal from 0 to 2.
    const std::array<modelVertex, 4> corners{{{0, 0, -5}, {0, h, -5}, {w, h, -5}, {w, 0, -5}}};
    const float u = static_cast<float>(x) / imageSide;
    const float v = static_cast<float>(y) / imageSide;
    const float du = w / imageSide;
    const float dv = h / imageSide;
    const std::array<modelTexCoord, 4> coords{{{u, v}, {u, v + dv}, {u + du, v + dv}, {u + du, v}}};
    for (int32_t i = 0; i < 4; ++i) {
        ModelVertexSet(glyph, i, corners[i]);
        ModelTexCoordSet(glyph, i, coords[i]);
    }
    const std::array<std::array<int32_t, 3>, 2> triangles{{{0, 1, 2}, {0, 2, 3}}};
    for (int32_t p = 0; p < 2; ++p) {
        modelPolygon polygon;
        ModelPolygonInit(polygon);
        polygon.textures.push_back(where);
        for (int32_t k = 0; k < 3; ++k) {
            polygon.corners[k].vertex = triangles[p][k];
            polygon.corners[k].texCoord = triangles[p][k];
        }
        ModelPolygonSet(glyph, p, polygon);
    }
    // Compiled last, when the vertices, texture coordinates and both polygons are in place.
    ModelCompile(glyph);
    return glyph;
}

// Glyphs are packed from the image's top-left corner, a row of height H at a time. Slots past
// the font's tables are read for alignment but not kept.
void addGlyphs(int32_t displayId, fontData& font, modelTextureRef where,
               const std::vector<uint8_t>& widths, int32_t base) {
    int32_t x = 0;
    int32_t y = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int32_t slot = base + static_cast<int32_t>(i);
        // Both arrays end at slot 255. Skipping the store but still moving x and y keeps the walk
        // over the image the same for every width.
        if (slot < maxGlyphSlots) {
            font.widths[slot] = widths[i];
            font.glyphModels[slot] = buildGlyph(displayId, font, where, x, y, widths[i]);
            ++font.glyphCount;
        }
        x += widths[i];
        // The row breaks when the next cell would reach column 64, even if it would fit exactly.
        // With four widths of 20, three cells start at 0, 20 and 40; for the fourth, 60 + 20 >= 64
        // sends it to x = 0, one font height down.
        if (i + 1 < widths.size() && x + widths[i + 1] >= imageSide) {
            x = 0;
            y += font.height;
        }
    }
}

// Reads the image chunks of an open font; the failure text is empty on success.
std::string readImages(int32_t file, int32_t displayId, int32_t fontId) {
    int32_t textureId = -1;
    bool firstImage = true;
    // Slots run on from image to image in file order: after a first image of 64 characters the
    // second starts at slot 64. The chunk's own first character only serves to count its widths.
    int32_t base = 0;
    while (!DataFileEof(file)) {
        fontData* font = fontRecords::Find(fontId);
        fontImage image;
        std::string failure = readImage(file, font->fileName, image);
        if (!failure.empty()) return failure;
        // The texture is created only after an image has been read whole. A failure in the first
        // chunk thus leaves no texture behind, and any texture made has at least one glyph model
        // through which FontClose can release it.
        if (firstImage) textureId = createFontTexture(displayId, font->fileName);
        firstImage = false;
        // Tiles are added in chunk order, the order in which FontRebuildTexel meets the chunks
        // again.
        const int32_t tile = ModelTextureTileAdd(textureId);
        ModelTextureTileUpload(textureId, tile, image.pixels);
        // Building glyphs adds models, never fonts, so the record stays put.
        addGlyphs(displayId, *font, modelTextureRef{textureId, tile}, image.widths, base);
        base += static_cast<int32_t>(image.widths.size());
    }
    return "";
}

// The log line takes the file name from the font's record, so it must come before FontClose drops
// that record.
void rebuildFailed(int32_t fontId, int32_t file, const std::string& what) {
    DataFileClose(file);
    LogError("FontRebuildTexel -" + what + " when rebuilding font " +
             quoted(fontRecords::Find(fontId)->fileName) + ".  Font deleted.");
    FontClose(fontId);
}

} // namespace

int32_t FontOpen(int32_t displayId, const std::string& fileName) {
    // This check also guarantees that FontNew below finds the display and returns a real id.
    if (FontDisplayIndex(displayId) < 0) return 0;
    // The lookup ignores case, so two spellings of one name that differ only in case share a font.
    const int32_t shared = FontIdByFile(displayId, fileName);
    if (shared != 0) return shared;
    const int32_t file = DataFileOpen(fileName);
    if (file < 1) {
        LogError("FontOpen - Unable to load font " + quoted(fileName) + ".");
        return 0;
    }
    fontHeader header;
    std::string failure = readHeader(file, fileName, header);
    if (!failure.empty()) {
        DataFileClose(file);
        LogError("FontOpen - " + failure);
        return 0;
    }
    const int32_t fontId = FontNew(displayId);
    fontData* font = fontRecords::Find(fontId);
    // The fields must be set before readImages runs: it names the texture after fileName, and
    // buildGlyph takes the model name and quad height from the record.
    font->fileName = fileName;
    font->fontName = header.name;
    font->first = header.first;
    font->last = header.last;
    font->height = header.height;
    failure = readImages(file, displayId, fontId);
    DataFileClose(file);
    if (!failure.empty()) {
        // Frees the glyphs built from the chunks that were read before the failure, and the
        // texture with them.
        FontClose(fontId);
        LogError("FontOpen - " + failure);
        return 0;
    }
    return fontId;
}

void FontRebuildStart(int32_t displayId, const std::string& fileName, int32_t& fontId,
                      int32_t& file) {
    fontId = 0;
    file = DataFileOpen(fileName);
    if (file < 1) {
        LogError("FontRebuildStart - Unable to load font " + quoted(fileName) + ".");
        return;
    }
    uint8_t version = 0;
    std::string id;
    uint16_t length = 0;
    // The reads run left to right and each moves the file on, so their order is the header's
    // layout. The whole rest of the chunk is skipped unread, leaving the file at the first image
    // chunk.
    if (!readByte(file, version) || !readByte(file, version) || !readChunkId(file, id) ||
        id != "FNT" || !readWord(file, length) ||
        skipBytes(file, static_cast<uint16_t>(length - chunkHeadSize)) != skipResult::done) {
        DataFileClose(file);
        // Tells the caller that there is no open file; fontId is still 0 from the top.
        file = 0;
        return;
    }
    fontId = FontIdByFile(displayId, fileName);
}

void FontRebuildTexel(int32_t fontId, int32_t file, int32_t textureId, int32_t tile) {
    // Stops calls for id 0, and those that follow a failure, before they touch a file that
    // rebuildFailed has already closed.
    if (fontRecords::Find(fontId) == nullptr) return;
    std::string id;
    if (!readChunkId(file, id)) return rebuildFailed(fontId, file, "Could not read chunk ID");
    if (id != "IMG") return rebuildFailed(fontId, file, "Invalid chunk ID encountered");
    uint16_t remaining = 0;
    if (!readWord(file, remaining)) return rebuildFailed(fontId, file, "Could not read chunk size");
    remaining -= chunkHeadSize;
    std::vector<uint32_t> pixels;
    if (!readPixels(file, pixels)) return rebuildFailed(fontId, file, "Could not read pixel data");
    // What remains is the character range, the widths and any extra bytes. They are skipped
    // because the glyph models keep their geometry; only the pixels are needed again.
    remaining -= imageBytes;
    const skipResult skipped = skipBytes(file, remaining);
    if (skipped == skipResult::pieceMissing)
        return rebuildFailed(fontId, file, "Could not read to end of image data");
    if (skipped == skipResult::tailMissing)
        return rebuildFailed(fontId, file, "Could not read to end of chunk");
    // Uploaded only after the chunk has been read to its end, so the file already stands at the
    // next chunk for the next tile.
    ModelTextureTileUpload(textureId, tile, pixels);
}

void FontRebuildEnd(int32_t file) { DataFileClose(file); }
