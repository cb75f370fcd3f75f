// canvas: an RGBA picture in floats with straight alpha, and the antialiased
// drawing operations of artgen's recipes. Colours are 0xAARRGGBB and are
// laid over what is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class typeface;

struct canvas {
    int32_t width = 0;
    int32_t height = 0;
    // Four floats a pixel (red, green, blue, alpha, 0..1), row 0 at the top.
    std::vector<float> pixels;
};

struct point {
    double x = 0;
    double y = 0;
};

canvas CanvasNew(int32_t width, int32_t height);
// Lays colour over pixel (x, y) with the given coverage; outside is ignored.
void CanvasBlend(canvas& picture, int32_t x, int32_t y, uint32_t colour, double coverage);
// Replaces every pixel.
void CanvasFill(canvas& picture, uint32_t colour);
void CanvasGradient(canvas& picture, double x, double y, double w, double h, uint32_t from,
                    uint32_t to, bool vertical);
// from at the centre to to at radius r and beyond, over the whole picture.
void CanvasRadial(canvas& picture, double cx, double cy, double r, uint32_t from, uint32_t to);
// A rectangle with rounded corners and an edge softened over feather pixels.
void CanvasRect(canvas& picture, double x, double y, double w, double h, double radius,
                double feather, uint32_t colour);
void CanvasEllipse(canvas& picture, double cx, double cy, double rx, double ry, double feather,
                   uint32_t colour);
// An ellipse lit from the upper left: a highlight, the colour, a darker rim.
void CanvasBall(canvas& picture, double cx, double cy, double rx, double ry, uint32_t colour);
// Filled with the non-zero winding rule.
void CanvasPolygon(canvas& picture, const std::vector<point>& corners, uint32_t colour);
void CanvasLine(canvas& picture, point from, point to, double width, uint32_t colour);
// Smooth value noise on a grid of scale pixels, wrapping at the edges so a
// texture tiles; amount is the largest change of brightness (0..1).
void CanvasNoise(canvas& picture, uint32_t seed, double amount, int32_t scale);
// Bricks of bw x bh with mortar gaps, every other row shifted by half a
// brick, each brick's shade varied by the seed; tiles when the sizes divide
// the picture.
void CanvasBricks(canvas& picture, int32_t bw, int32_t bh, int32_t gap, uint32_t mortar,
                  uint32_t colour, uint32_t seed);
// Text with its top-left (align "left"), top-centre or top-right at (x, y).
void CanvasText(canvas& picture, const typeface& face, double x, double y, uint32_t colour,
                const std::string& text, const std::string& align);
// 0xAARRGGBB values, row 0 first.
std::vector<uint32_t> CanvasValues(const canvas& picture);
