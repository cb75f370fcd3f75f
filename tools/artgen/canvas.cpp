// canvas: drawing by coverage (distance fields for rectangles and
// ellipses, 4 x 4 samples for polygons) and straight-alpha compositing.
#include "tools/artgen/canvas.h"

#include "tools/typeface/typeface.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Paints shapes onto a canvas of straight-alpha floats and packs the result into 32-bit values at
// the end. A shape works out how much of a pixel it covers, from 0 to 1, and passes that to
// CanvasBlend, which clips and composites. Rectangles, ellipses and lines do so by giving
// PaintDistance a distance function, while balls, polygons and text find the coverage themselves.
// CanvasFill and the noise write the floats directly. Since drawing builds on what the canvas
// holds, the order of calls decides the picture.
struct colourParts {
    double r, g, b, a;
};

colourParts Split(uint32_t colour) {
    return {((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0,
            (colour >> 24) / 255.0};
}

// Mixes the four bytes separately, alpha included, so a gradient can fade to clear. Because t is
// clamped, callers may pass values outside 0..1. From 0 to 255 at t = 0.5 gives 127.5, rounded to
// 128.
uint32_t Mix(uint32_t from, uint32_t to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double a = (from >> shift) & 255;
        double b = (to >> shift) & 255;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// Covers the pixels of a box with coverage from a distance function
// (negative inside), softened over feather pixels.
void PaintDistance(canvas& picture, double x0, double y0, double x1, double y1, double feather,
                   const std::function<double(double, double)>& distance, uint32_t colour) {
    // An edge is at least one pixel soft, which also keeps the division below away from zero.
    double soft = std::max(feather, 1.0);
    // The box is widened for the soft edge, then cut to the picture; a box wholly outside leaves
    // the loops empty.
    int32_t left = std::max(0, static_cast<int32_t>(std::floor(x0 - soft)));
    int32_t top = std::max(0, static_cast<int32_t>(std::floor(y0 - soft)));
    int32_t right = std::min(picture.width - 1, static_cast<int32_t>(std::ceil(x1 + soft)));
    int32_t bottom = std::min(picture.height - 1, static_cast<int32_t>(std::ceil(y1 + soft)));
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            double d = distance(x + 0.5, y + 0.5);
            // Coverage is one half on the outline, full at soft / 2 inside it and none at soft / 2
            // outside. With soft = 4, a pixel centre 1 inside gets 0.5 + 0.25 = 0.75.
            CanvasBlend(picture, x, y, colour, std::clamp(0.5 - d / soft, 0.0, 1.0));
        }
    }
}

// An estimate that is exact for circles. With radii 20 and 10, a point 2 pixels beyond the end of
// the long axis gives (1.1 - 1) * 10 = 1.
double EllipseDistance(double px, double py, double cx, double cy, double rx, double ry) {
    double nx = (px - cx) / rx;
    double ny = (py - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0) * std::min(rx, ry);
}

// Counts the edges that cross the horizontal ray to the right of the point, plus one for one
// direction and minus one for the other; zero means outside. The modulo joins the last corner to
// the first.
int32_t Winding(const std::vector<point>& corners, double x, double y) {
    int32_t winding = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const point& a = corners[i];
        const point& b = corners[(i + 1) % corners.size()];
        double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        // One end is tested with <= and the other with >, so a corner at exactly this height is
        // not counted twice and level edges are skipped.
        if (a.y <= y && b.y > y && side > 0) ++winding;
        if (a.y > y && b.y <= y && side < 0) --winding;
    }
    return winding;
}

// A value in 0..1 from the seed and a grid corner, the same on every machine.
double Lattice(uint32_t seed, int32_t gx, int32_t gy) {
    // Unsigned arithmetic wraps by definition, so the negative column that CanvasBricks passes
    // gives a fixed result too.
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(gx) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(gy) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// The slope is 0 at both ends, so neighbouring noise cells meet without a crease. Smooth(0.25) is
// 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Scales red, green and blue and leaves alpha alone. There is no bounds check, so x and y must lie
// in the picture.
void Brighten(canvas& picture, int32_t x, int32_t y, double factor) {
    float* p = &picture.pixels[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                static_cast<size_t>(x)) *
                               4];
    for (int i = 0; i < 3; ++i) p[i] = static_cast<float>(std::clamp(p[i] * factor, 0.0, 1.0));
}

} // namespace

canvas CanvasNew(int32_t width, int32_t height) {
    return {width, height,
            std::vector<float>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f)};
}

void CanvasBlend(canvas& picture, int32_t x, int32_t y, uint32_t colour, double coverage) {
    // Pixels outside are dropped here, which lets CanvasText draw over an edge without clipping.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || coverage <= 0) return;
    colourParts s = Split(colour);
    double sa = s.a * std::min(coverage, 1.0);
    float* p = &picture.pixels[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                static_cast<size_t>(x)) *
                               4];
    // What shows through of the old pixel is weighted by its own alpha. Half-covering white over
    // opaque black gives grey 0.5 with alpha 1; over a clear pixel it gives pure white with alpha
    // 0.5, so no dark edge appears.
    double da = p[3] * (1 - sa);
    double a = sa + da;
    // Clear over clear has no colour to work out and would divide by zero.
    if (a <= 0) return;
    p[0] = static_cast<float>((s.r * sa + p[0] * da) / a);
    p[1] = static_cast<float>((s.g * sa + p[1] * da) / a);
    p[2] = static_cast<float>((s.b * sa + p[2] * da) / a);
    p[3] = static_cast<float>(a);
}

// Alpha is replaced too, so filling with a clear colour erases, whereas blending one changes
// nothing.
void CanvasFill(canvas& picture, uint32_t colour) {
    colourParts s = Split(colour);
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = static_cast<float>(s.r);
        picture.pixels[i + 1] = static_cast<float>(s.g);
        picture.pixels[i + 2] = static_cast<float>(s.b);
        picture.pixels[i + 3] = static_cast<float>(s.a);
    }
}

void CanvasGradient(canvas& picture, double x, double y, double w, double h, uint32_t from,
                    uint32_t to, bool vertical) {
    for (int32_t py = std::max(0, int32_t(y)); py < std::min<double>(picture.height, y + h); ++py) {
        for (int32_t px = std::max(0, int32_t(x)); px < std::min<double>(picture.width, x + w);
             ++px) {
            // Measured at the pixel's centre: with y = 2 and h = 10, row 2 gets 0.05 and row 11
            // gets 0.95.
            double t = vertical ? (py + 0.5 - y) / h : (px + 0.5 - x) / w;
            CanvasBlend(picture, px, py, Mix(from, to, t), 1.0);
        }
    }
}

void CanvasRadial(canvas& picture, double cx, double cy, double r, uint32_t from, uint32_t to) {
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            // Beyond the radius this exceeds 1 and Mix holds it at the second colour.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            CanvasBlend(picture, x, y, Mix(from, to, d), 1.0);
        }
    }
}

void CanvasRect(canvas& picture, double x, double y, double w, double h, double radius,
                double feather, uint32_t colour) {
    // The radius cannot exceed half the shorter side: 40 x 20 with radius 30 uses 10, which makes
    // round ends.
    double r = std::min({radius, w / 2, h / 2});
    double cx = x + w / 2, cy = y + h / 2;
    PaintDistance(
        picture, x, y, x + w, y + h, feather,
        [=](double px, double py) {
            // Taking absolute offsets from the centre folds the four corners into one. qx and qy
            // are measured from the inner rectangle that is left when the radius is taken off each
            // side.
            double qx = std::abs(px - cx) - (w / 2 - r);
            double qy = std::abs(py - cy) - (h / 2 - r);
            double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            // Near a corner the first term is the distance to the corner circle's centre; inside,
            // the second gives the negative distance to the nearest side. For 40 x 20 with radius
            // 0, a point 3 pixels in from the middle of the top edge has qx = -20 and qy = -3, so
            // the result is -3.
            return outside + std::min(std::max(qx, qy), 0.0) - r;
        },
        colour);
}

void CanvasEllipse(canvas& picture, double cx, double cy, double rx, double ry, double feather,
                   uint32_t colour) {
    PaintDistance(
        picture, cx - rx, cy - ry, cx + rx, cy + ry, feather,
        [=](double px, double py) { return EllipseDistance(px, py, cx, cy, rx, ry); }, colour);
}

void CanvasBall(canvas& picture, double cx, double cy, double rx, double ry, uint32_t colour) {
    uint32_t alpha = colour & 0xFF000000u;
    // Mixing towards black and white with this same alpha changes the shade and not the opacity.
    uint32_t dark = Mix(colour, alpha, 0.45);
    uint32_t light = Mix(colour, alpha | 0xFFFFFF, 0.55);
    CanvasEllipse(picture, cx, cy, rx, ry, 1, dark);
    for (int32_t y = std::max(0, int32_t(cy - ry));
         y < std::min<double>(picture.height, cy + ry + 1); ++y) {
        for (int32_t x = std::max(0, int32_t(cx - rx));
             x < std::min<double>(picture.width, cx + rx + 1); ++x) {
            double inside =
                std::clamp(0.5 - EllipseDistance(x + 0.5, y + 0.5, cx, cy, rx, ry), 0.0, 1.0);
            // Distance from a light spot up and left of the centre, in radii.
            double lx = (x + 0.5 - (cx - rx * 0.35)) / rx;
            double ly = (y + 0.5 - (cy - ry * 0.4)) / ry;
            double t = std::sqrt(lx * lx + ly * ly);
            // Light at the spot, the plain colour at 0.5 and dark from 1.4 on. The spot lies about
            // 0.53 radii from the centre, so the lower right rim reaches about 1.53 and is fully
            // dark.
            uint32_t shade =
                t < 0.5 ? Mix(light, colour, t / 0.5) : Mix(colour, dark, (t - 0.5) / 0.9);
            CanvasBlend(picture, x, y, shade, inside);
        }
    }
}

void CanvasPolygon(canvas& picture, const std::vector<point>& corners, uint32_t colour) {
    // Starts inside out so that the first corner sets the four bounds.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const point& p : corners) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    for (int32_t y = std::max(0, int32_t(top)); y <= std::min<double>(picture.height - 1, bottom);
         ++y) {
        for (int32_t x = std::max(0, int32_t(left));
             x <= std::min<double>(picture.width - 1, right); ++x) {
            int32_t hits = 0;
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 in both directions. Eight hits out
            // of 16 give a coverage of 0.5.
            for (int32_t s = 0; s < 16; ++s) {
                hits += Winding(corners, x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4) != 0;
            }
            CanvasBlend(picture, x, y, colour, hits / 16.0);
        }
    }
}

void CanvasLine(canvas& picture, point from, point to, double width, uint32_t colour) {
    double dx = to.x - from.x, dy = to.y - from.y;
    // Keeps the division below valid when both ends coincide; the line then becomes a round dot.
    double length2 = std::max(dx * dx + dy * dy, 1e-9);
    PaintDistance(
        picture, std::min(from.x, to.x) - width, std::min(from.y, to.y) - width,
        std::max(from.x, to.x) + width, std::max(from.y, to.y) + width, 1,
        [=](double px, double py) {
            // The nearest place on the segment, 0 at from and 1 at to. Clamping it there gives the
            // line round ends.
            double t = std::clamp(((px - from.x) * dx + (py - from.y) * dy) / length2, 0.0, 1.0);
            return std::hypot(px - from.x - t * dx, py - from.y - t * dy) - width / 2;
        },
        colour);
}

void CanvasNoise(canvas& picture, uint32_t seed, double amount, int32_t scale) {
    // The number of whole cells across, at least 1 so that the modulo below works when the scale
    // exceeds the picture.
    int32_t cellsX = std::max(1, picture.width / scale);
    int32_t cellsY = std::max(1, picture.height / scale);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            double fx = double(x) / scale, fy = double(y) / scale;
            int32_t gx = int32_t(fx), gy = int32_t(fy);
            double tx = Smooth(fx - gx), ty = Smooth(fy - gy);
            // Wrapping the corner index makes the far edge meet the near one: at width 256 and
            // scale 32 there are 8 cells, and corner 8 reads corner 0.
            auto at = [&](int32_t ix, int32_t iy) {
                return Lattice(seed, ix % cellsX, iy % cellsY);
            };
            double top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * tx;
            double bottom = at(gx, gy + 1) + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * tx;
            double value = top + (bottom - top) * ty;
            // A noise value of 0.5 leaves the pixel as it is. With amount 0.2 the factor runs from
            // 0.8 to 1.2.
            Brighten(picture, x, y, 1.0 + (value - 0.5) * 2 * amount);
        }
    }
}

void CanvasBricks(canvas& picture, int32_t bw, int32_t bh, int32_t gap, uint32_t mortar,
                  uint32_t colour, uint32_t seed) {
    CanvasFill(picture, mortar);
    for (int32_t row = 0; row * bh < picture.height; ++row) {
        int32_t shift = (row % 2) * bw / 2;
        // Column -1 fills the left end of shifted rows. At width 256 and bw 64, the last shifted
        // brick starts at 224 and its copy at -32, over column -1, so the cut brick has one shade
        // on both sides.
        for (int32_t column = -1; column * bw < picture.width; ++column) {
            // Runs from 0.85 to 1.15, but Mix stops at 1, so a brick is the given colour or up to
            // 15 percent darker.
            double shade = 0.85 + Lattice(seed, column, row) * 0.3;
            uint32_t brick = Mix(colour & 0xFF000000u, colour, shade);
            // Half the gap goes on either side of a brick; an odd gap of 3 gives 1.5, which the
            // soft edges absorb.
            double x = column * bw + shift + gap / 2.0;
            double y = row * bh + gap / 2.0;
            CanvasRect(picture, x, y, bw - gap, bh - gap, 1, 1, brick);
            // Bricks cut by the right edge continue at the left, so the texture repeats.
            CanvasRect(picture, x - picture.width, y, bw - gap, bh - gap, 1, 1, brick);
        }
    }
}

void CanvasText(canvas& picture, const typeface& face, double x, double y, uint32_t colour,
                const std::string& text, const std::string& align) {
    int32_t width = face.measure(text);
    double pen = x - (align == "centre" ? width / 2.0 : align == "right" ? width : 0.0);
    // y is the top of the text, so the baseline lies an ascender's height below it.
    int32_t baseline = static_cast<int32_t>(std::lround(y)) + face.ascender();
    for (char c : text) {
        glyphBitmap glyph = face.glyph(c);
        // The rounding is done on a copy and the pen keeps its fraction, so a half pixel from
        // centring is not lost.
        int32_t left = static_cast<int32_t>(std::lround(pen)) + glyph.left;
        for (int32_t gy = 0; gy < glyph.height; ++gy) {
            for (int32_t gx = 0; gx < glyph.width; ++gx) {
                double coverage =
                    glyph.coverage[static_cast<size_t>(gy * glyph.width + gx)] / 255.0;
                // glyph.top is how far the bitmap rises above the baseline, so subtracting it
                // gives the glyph's first row.
                CanvasBlend(picture, left + gx, baseline - glyph.top + gy, colour, coverage);
            }
        }
        pen += glyph.advance;
    }
}

// Colour is kept even where alpha is 0. Pixels that were never painted come out as 0, which
// BleedColours reads as having no colour yet.
std::vector<uint32_t> CanvasValues(const canvas& picture) {
    std::vector<uint32_t> values(static_cast<size_t>(picture.width) *
                                 static_cast<size_t>(picture.height));
    for (size_t i = 0; i < values.size(); ++i) {
        const float* p = &picture.pixels[i * 4];
        // Clamps first so that rounding cannot pass 255 and spill into the next byte.
        auto byte = [](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        values[i] = byte(p[3]) << 24 | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
    }
    return values;
}
