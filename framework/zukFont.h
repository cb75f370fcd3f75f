// zukFont: per-display bitmap fonts read from .FOT files, drawn one glyph model per character;
// measuring, wrapping, colouring and drawing text, and re-reading a font's pixels after a
// context change. Depends on zukModel (glyph models, font texture), zukDataFile, zukLog and
// zukUtilities (utilArrayString).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct utilArrayString;

// ---- Records -------------------------------------------------------------

// One font. A character c is in range when first <= c <= last; its slot is c - first.
struct fontData {
    int32_t id = 0;
    std::string fileName; // as the opener spelled it
    std::string fontName; // from the file's header chunk
    uint8_t first = 0;
    uint8_t last = 0;
    uint8_t alpha = 255;
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    int32_t glyphCount = 0;                 // slots filled, from slot 0 on
    int32_t height = 0;                     // line height in pixels
    std::array<uint8_t, 256> widths{};      // cell width of each slot; the advance is width - 1
    std::array<int32_t, 256> glyphModels{}; // modelId of each slot, -1 for none
};

struct fontDisplay {
    int32_t displayId = 0;
    std::vector<fontData> fonts; // ascending id order
};

// ---- Unit life -----------------------------------------------------------

// Registers the version line, empties the display table, resets the id counter to 1.
void FontUnitInit();
// Counter protocol: the first call runs FontUnitInit, the matching last FontUnitFinalization
// empties the display table (the fonts' GL objects went with their displays).
void FontUnitInitialization();
void FontUnitFinalization();

// ---- Registry (called by the graphics unit) ------------------------------

// Appends an empty record for the display unless one exists.
void FontDisplayAdd(int32_t displayId);
// Closes every font of the display, then drops its record. Call before ModelDisplayRemove,
// while the rendering context still exists.
void FontDisplayRemove(int32_t displayId);
int32_t FontDisplayIndex(int32_t displayId);

// ---- Fonts ---------------------------------------------------------------

// Reads a .FOT file; the same file on the same display gives the same id. 0 on failure.
int32_t FontOpen(int32_t displayId, const std::string& fileName);
// A blank font (opaque black, no glyphs); -1 when the display has no record.
int32_t FontNew(int32_t displayId);
// Frees the glyph models (and with them the font texture), then drops the record for every
// holder: fonts are shared without counting.
void FontClose(int32_t fontId);
// (display index, font index) of the font, (-1, -1) when absent.
void FontFind(int32_t fontId, int32_t& displayIndex, int32_t& fontIndex);
// First font of the display opened from that file / carrying that name, compared upper-cased;
// 0 when none.
int32_t FontIdByFile(int32_t displayId, const std::string& fileName);
int32_t FontIdByName(int32_t displayId, const std::string& fontName);
int32_t FontHeight(int32_t fontId);
// colour is 0xAARRGGBB; applied at each glyph's draw, so nothing is recompiled.
void FontColorSet(int32_t fontId, uint32_t colour);

// ---- Text ----------------------------------------------------------------

// Sum of the advances of the characters in range; 0 for an absent font.
int32_t FontTextWidth(int32_t fontId, const std::string& text);
// Breaks text into lines narrower than maxWidth at blanks and CR, LF or CR LF. An absent font
// leaves lines untouched.
void FontWrap(int32_t fontId, int32_t maxWidth, const std::string& text, utilArrayString& lines);

// Drawing needs the font's display current (between GraphicsRenderBegin and GraphicsRenderEnd)
// under the 2D projection; (x, y) is the top-left corner of the first glyph.
void FontDraw(int32_t fontId, int32_t x, int32_t y, const std::string& text);
// Stops at the first character that would end beyond maxWidth; maxWidth <= 0 is no limit.
void FontDrawClipped(int32_t fontId, int32_t x, int32_t y, const std::string& text,
                     int32_t maxWidth);
// One FontDraw per line, each FontHeight below the previous.
void FontDrawLines(int32_t fontId, int32_t x, int32_t y, const utilArrayString& lines);

// ---- Rebuilding the font texture (called by ModelAssetsRecompile) --------

// Reopens the file past its header chunk; file is 0 or below on failure. fontId is the
// display's font opened from that file, 0 when none.
void FontRebuildStart(int32_t displayId, const std::string& fileName, int32_t& fontId,
                      int32_t& file);
// Re-reads the next image chunk into the tile. A failure logs, closes the file and closes
// the font, which frees the texture being rebuilt.
void FontRebuildTexel(int32_t fontId, int32_t file, int32_t textureId, int32_t tile);
void FontRebuildEnd(int32_t file);
