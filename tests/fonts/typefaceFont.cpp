// Makes a .FOT font from a real typeface with the font maker's renderer.
#include "tests/fonts/typefaceFont.h"

#include "tools/fotmake/fotmake.h"
#include "tools/typeface/typeface.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Renders a typeface into a font spec and records each character's advance, so tests can compare
// measured text with the typeface's own figures.
std::string typefacePath() { return TypefaceFile("sans"); }

typefaceFont typefaceFontBuild(const std::string& path, int32_t pixelSize) {
    typefaceFont result;
    try {
        const typeface face(path, pixelSize);
        result.spec = FotmakeSpec(face, "DejaVu Sans");
        for (int32_t c = result.spec.first; c <= result.spec.last; ++c) {
            result.advance[size_t(c)] = face.glyph(char(c)).advance;
        }
    } catch (const std::runtime_error& fault) {
        // Turns the exception into a test failure; the caller still gets whatever was filled in so
        // far.
        ADD_FAILURE() << fault.what();
    }
    return result;
}
