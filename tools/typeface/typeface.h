// typeface: the DejaVu faces of fonts-dejavu-core rendered through FreeType,
// for artgen's text and fotmake's glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One rendered character: coverage 0..255, row 0 at the top; left and top
// place the bitmap from the pen on the baseline (top grows upward).
struct glyphBitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t advance = 0;
    std::vector<uint8_t> coverage;
};

// The font file of a family ("sans", "bold", "mono"); empty for any other.
std::string TypefaceFile(const std::string& family);

class typeface {
  public:
    // Throws std::runtime_error when FreeType cannot open the file.
    typeface(const std::string& file, int32_t pixelSize);
    ~typeface();
    typeface(const typeface&) = delete;
    typeface& operator=(const typeface&) = delete;

    glyphBitmap glyph(char code) const;
    // Pixels from the baseline up to the tallest and down to the lowest glyph.
    int32_t ascender() const;
    int32_t descender() const;
    // Sum of the advances of the text.
    int32_t measure(const std::string& text) const;

  private:
    struct faceState;
    std::unique_ptr<faceState> state;
};
