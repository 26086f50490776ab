// The per-pixel model pinned by hand: a few pixels of a few shapes, their
// colour and alpha byte worked out on paper from the model's formulas. The
// rasterizer's other tests compare its fast paths with the model, and both
// share the inline geometry; these samples are what hold the shared maths
// itself (the corner distance, the shadow's smooth edge, the border band, the
// gradient and the rounding) to the definition.
#include "render/raster/aa_rasterizer.h"
#include "render/raster/shape_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

ShapeParams shape(int32_t w, int32_t h, int32_t r, int32_t bw, int32_t dy, int32_t blur,
                  double opacity, RgbTriple top, RgbTriple bottom, RgbTriple border,
                  RgbTriple backdrop) {
    ShapeParams p;
    p.width = w;
    p.height = h;
    p.radius = r;
    p.border_width = bw;
    p.shadow_offset = dy;
    p.shadow_blur = blur;
    p.shadow_opacity = opacity;
    p.top = top;
    p.bottom = bottom;
    p.border = border;
    p.backdrop = backdrop;
    return p;
}

// 20 x 11, radius 4, border band 2, no shadow; a gradient whose t = y / 10.
// Box terms: qx = |x + 0.5 - 10| - 6, qy = |y + 0.5 - 5.5| - 1.5.
const ShapeParams kPlate = shape(20, 11, 4, 2, 0, 0, 0.0, {200, 100, 0}, {100, 200, 250},
                                 {0, 0, 100}, {10, 20, 30});
// 10 x 4, radius 1, border band 1, shadow 6 down with a 2-pixel edge at 0.8.
// In the middle columns below the shape: d' = |y - 6 + 0.5 - 2| - 2.
const ShapeParams kBar = shape(10, 4, 1, 1, 6, 2, 0.8, {200, 200, 200}, {200, 200, 200},
                               {0, 0, 0}, {80, 160, 240});
// 12 x 8, radius 3, border band 1, shadow 2 down with a 4-pixel edge at 0.5.
// qx = |x + 0.5 - 6| - 3, qy = |y + 0.5 - 4| - 1 (shadow: y - 2 for y).
const ShapeParams kTile = shape(12, 8, 3, 1, 2, 4, 0.5, {240, 240, 240}, {240, 240, 240},
                                {40, 40, 40}, {100, 100, 100});

struct Sample {
    const char *what;
    const ShapeParams *shape;
    int32_t x, y;    // shape-local
    uint32_t pixel;  // 0x00RRGGBB
    uint8_t alpha;
};

// lround rounds halves away from zero; every channel is rounded before the
// next step uses it.
const Sample kSamples[] = {
    // qx = -5.5, qy = 0 - 1.5: d = -1.5 - 4 = -5.5, cv = 1, no band (d <= -2).
    // t = 0.5: F = (200 - 50, 100 + 50, 0 + 125).
    {"plate, inside, middle row", &kPlate, 10, 5, 0x96967D, 255},
    // qy = 3 - 1.5 = 1.5, d = -2.5: inside, no band. t = 0.8: F = (120, 180, 200).
    {"plate, inside, row 8 of the gradient", &kPlate, 10, 8, 0x78B4C8, 255},
    // qx = 9.5 - 6 = 3.5 is the box distance, d = -0.5: cv = 1, b = 1.5 / 2 = 0.75.
    // S = F + (border - F) * 0.75 = (37.5, 37.5, 106.25) -> (38, 38, 106).
    {"plate, border band, edge column", &kPlate, 0, 5, 0x26266A, 255},
    // qx = 2.5, d = -1.5: b = 0.5 / 2 = 0.25: (112.5, 112.5, 118.75) -> (113, 113, 119).
    {"plate, border band, second column", &kPlate, 1, 5, 0x717177, 255},
    // qy = 4 - 1.5 = 2.5, d = -1.5, b = 0.25. t = 0.1: F = (190, 110, 25);
    // S = (142.5, 82.5, 43.75) -> (143, 83, 44).
    {"plate, border band, top rows", &kPlate, 10, 1, 0x8F532C, 255},
    // qx = qy = 2.5 > 0: box = sqrt(12.5) = 3.535534, d = -0.464466,
    // cv = 0.964466, b = 1.535534 / 2 = 0.767767; F = (190, 110, 25),
    // S = (44.124, 25.546, 82.583) -> (44, 26, 83); pixel
    // (S - B) * cv + B = (42.792, 25.787, 81.117) -> (43, 26, 81);
    // alpha 255 * 0.964466 = 245.939 -> 246.
    {"plate, corner, mostly covered", &kPlate, 1, 1, 0x2B1A51, 246},
    // qx = 3.5, qy = 2.5: box = sqrt(18.5) = 4.301163, d = 0.301163,
    // cv = 0.198837, b = 1 (clamped): S = border; pixel
    // (8.012, 16.023, 43.919) -> (8, 16, 44); alpha 50.703 -> 51.
    {"plate, corner, edge", &kPlate, 0, 1, 0x08102C, 51},
    // qx = qy = 3.5: box = 4.949747, d = 0.949747: cv = 0, no shadow: the
    // backdrop with alpha 0.
    {"plate, corner, outside", &kPlate, 0, 0, 0x0A141E, 0},
    // qy = 6 - 1.5 = 4.5, d = 0.5: cv = 0.
    {"plate, above the shape", &kPlate, 10, -1, 0x0A141E, 0},
    // Bottom row: qy = 1.5 - 1 = 0.5, d = -0.5: cv = 1, b = 0.5 / 1 = 0.5: S = 100.
    {"bar, border band, bottom row", &kBar, 5, 3, 0x646464, 255},
    // Shape: qy = 3.5 - 1 = 2.5, d = 1.5, cv = 0. Shadow at y - 6 = -1:
    // qy' = 2.5 - 1 = 1.5, d' = 0.5, u = 0.5 - 0.5 / 2 = 0.25,
    // smoothstep = 0.0625 * 2.5 = 0.15625, s = 0.8 * 0.15625 = 0.125.
    // B = k - k * 0.125 = (70, 140, 210); alpha 255 * 0.125 = 31.875 -> 32.
    {"bar, shadow, outer half of the soft edge", &kBar, 5, 5, 0x468CD2, 32},
    // Shadow at y - 6 = 0: qy' = 1.5 - 1 = 0.5, d' = -0.5, u = 0.75,
    // smoothstep = 0.5625 * 1.5 = 0.84375, s = 0.675: B = (26, 52, 78);
    // alpha 172.125 -> 172.
    {"bar, shadow, inner half of the soft edge", &kBar, 5, 6, 0x1A344E, 172},
    // Shadow at y - 6 = 6: d' = |6.5 - 2| - 2 = 2.5, u = -0.75: no shadow.
    {"bar, below the shadow", &kBar, 5, 12, 0x50A0F0, 0},
    // qx = 2.5, qy = 1.5: box = sqrt(8.5) = 2.915476, d = -0.084524,
    // cv = 0.584524, b = 0.915476: S = 240 - 200 * 0.915476 = 56.905 -> 57.
    // Shadow at y - 2 = -1: qy' = 3.5, box' = sqrt(18.5) = 4.301163,
    // d' = 1.301163, u = 0.5 - d' / 4 = 0.174709, smoothstep = 0.080905,
    // s = 0.040452: B = 100 - 4.045 -> 96. Pixel 96 + (57 - 96) * 0.584524
    // = 73.204 -> 73; alpha (1 - cv) * s + cv = 0.601331, 153.339 -> 153.
    {"tile, corner, partly covered over the shadow", &kTile, 0, 1, 0x494949, 153},
    // Shape: qy = 4.5 - 1 = 3.5, qx = 2.5: d = sqrt(18.5) - 3 > 0.5, cv = 0.
    // Shadow at y - 2 = 6: qy' = 2.5 - 1 = 1.5, box' = sqrt(8.5) = 2.915476,
    // d' = -0.084524, u = 0.521131, smoothstep = 0.531679, s = 0.265839:
    // B = 100 - 26.584 -> 73; alpha 67.789 -> 68.
    {"tile, shadow, corner of the shadow", &kTile, 0, 8, 0x494949, 68},
};

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", v);
    return buf;
}

TEST(ModelSamples, HandWorkedPixelsOfTheModel) {
    for (const Sample &s : kSamples) {
        const ShadedPixel p = model_pixel(*s.shape, s.x, s.y);
        EXPECT_EQ(hex(p.pixel), hex(s.pixel))
            << s.what << " (" << s.x << ", " << s.y << "): pixel";
        EXPECT_EQ(int(p.alpha), int(s.alpha)) << s.what << " (" << s.x << ", " << s.y << "): alpha";
    }
}

TEST(ModelSamples, TheRasterizerGivesTheSameValues) {
    for (const Sample &s : kSamples) {
        std::vector<uint8_t> alpha;
        const RasterImage image = rasterize_rounded_rect(*s.shape, &alpha);
        const size_t i = size_t(s.y + image.margin) * size_t(image.width) + size_t(s.x + image.margin);
        ASSERT_LT(i, image.pixels.size()) << s.what;
        EXPECT_EQ(hex(image.pixels[i]), hex(s.pixel))
            << s.what << " (" << s.x << ", " << s.y << "): image pixel";
        EXPECT_EQ(int(alpha[i]), int(s.alpha))
            << s.what << " (" << s.x << ", " << s.y << "): image alpha";
    }
}

}  // namespace
