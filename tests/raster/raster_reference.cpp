/*
 * Renders a shape one pixel at a time and checks rasterizer images against the result.
 * render_reference sizes the image with reference_margin, then has reference_pixel fill each
 * position, shifted by the margin into shape-local coordinates. The coverage, border and shadow
 * factors come from sample_shape; the colouring is done here. Both checks return gtest assertion
 * results that stop at the first difference and name its position.
 */
#include "raster_reference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int32_t round_half_away(double v) { return static_cast<int32_t>(std::lround(v)); }

// Each channel is rounded here, so later steps start from whole numbers: 200 towards 100 at t =
// 0.25 gives 175.
RgbTriple mix(const RgbTriple &from, const RgbTriple &to, double t) {
    return RgbTriple{round_half_away((to.r - from.r) * t + from.r),
                     round_half_away((to.g - from.g) * t + from.g),
                     round_half_away((to.b - from.b) * t + from.b)};
}

std::string hex_pixel(uint32_t v) {
    char buf[16];
    // Six digits is a minimum, so a set top byte shows up as extra digits.
    std::snprintf(buf, sizeof buf, "%06x", v);
    return buf;
}

}  // namespace

int32_t reference_margin(const ShapeParams &p) {
    // The offset's absolute value counts because the margin is the same on all sides. Offset 6 and
    // blur 2 give 10; without a shadow both are ignored.
    return p.shadow_opacity > 0 ? std::abs(p.shadow_offset) + p.shadow_blur + 2 : 2;
}

void reference_pixel(const ShapeParams &p, int32_t x, int32_t y, uint32_t &pixel, uint8_t &alpha) {
    const ShapeSample s = sample_shape(p, x, y);
    double t = 0;
    // Height 1 would divide by zero, so t stays 0 and the top colour is used. Rows outside the
    // shape are clamped: at height 11, y = -1 gives 0 and y = 5 gives 0.5.
    if (p.height >= 2) t = std::fmin(1.0, std::fmax(0.0, double(y) / double(p.height - 1)));
    const RgbTriple f = mix(p.top, p.bottom, t);
    const RgbTriple shape = s.border < 0 ? f : mix(f, p.border, s.border);
    RgbTriple back = p.backdrop;
    // The shadow darkens the backdrop towards black and is rounded before the coverage blend: 80
    // at 0.125 becomes 70.
    if (s.shadow > 0) {
        back = RgbTriple{round_half_away(-back.r * s.shadow + back.r),
                         round_half_away(-back.g * s.shadow + back.g),
                         round_half_away(-back.b * s.shadow + back.b)};
    }
    RgbTriple c;
    if (s.coverage >= 1)
        c = shape;
    else if (s.coverage <= 0)
        c = back;
    else
        c = RgbTriple{round_half_away((shape.r - back.r) * s.coverage + back.r),
                      round_half_away((shape.g - back.g) * s.coverage + back.g),
                      round_half_away((shape.b - back.b) * s.coverage + back.b)};
    pixel = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
    if (s.coverage <= 0 && s.shadow <= 0) {
        alpha = 0;
    } else {
        // The shadow adds alpha only where the shape leaves the pixel uncovered: coverage 0.584524
        // over shadow 0.040452 gives 0.601331, stored as 153.
        double a = (1 - s.coverage) * s.shadow + s.coverage;
        alpha = a >= 1 ? 255 : (a <= 0 ? 0 : uint8_t(round_half_away(255 * a)));
    }
}

ReferenceImage render_reference(const ShapeParams &p) {
    ReferenceImage r;
    r.margin = reference_margin(p);
    r.width = p.width + 2 * r.margin;
    r.height = p.height + 2 * r.margin;
    const size_t n = size_t(r.width) * size_t(r.height);
    r.pixels.resize(n);
    r.alpha.resize(n);
    for (int32_t Y = 0; Y < r.height; ++Y)
        for (int32_t X = 0; X < r.width; ++X) {
            size_t i = size_t(Y) * size_t(r.width) + size_t(X);
            reference_pixel(p, X - r.margin, Y - r.margin, r.pixels[i], r.alpha[i]);
        }
    return r;
}

::testing::AssertionResult matches_reference(const ReferenceImage &e, const RasterImage &a,
                                             const std::vector<uint8_t> *alpha) {
    // The sizes must agree before the loop, which uses the expected image's width to index both
    // buffers.
    if (a.width != e.width || a.height != e.height || a.margin != e.margin)
        return ::testing::AssertionFailure()
               << "image " << a.width << "x" << a.height << " margin " << a.margin << ", expected "
               << e.width << "x" << e.height << " margin " << e.margin;
    if (a.pixels.size() != e.pixels.size())
        return ::testing::AssertionFailure() << "pixel buffer holds " << a.pixels.size()
                                             << " values, expected " << e.pixels.size();
    // A null alpha skips every alpha check and leaves only the pixels compared.
    if (alpha && alpha->size() != e.alpha.size())
        return ::testing::AssertionFailure()
               << "alpha holds " << alpha->size() << " bytes, expected " << e.alpha.size();
    for (int32_t Y = 0; Y < e.height; ++Y)
        for (int32_t X = 0; X < e.width; ++X) {
            size_t i = size_t(Y) * size_t(e.width) + size_t(X);
            if (a.pixels[i] != e.pixels[i] || (alpha && (*alpha)[i] != e.alpha[i])) {
                auto f = ::testing::AssertionFailure();
                f << "first difference at (X " << X << ", Y " << Y << ") = shape (" << X - e.margin
                  << ", " << Y - e.margin << "): expected pixel " << hex_pixel(e.pixels[i])
                  << " alpha " << int(e.alpha[i]) << ", actual pixel " << hex_pixel(a.pixels[i]);
                if (alpha) f << " alpha " << int((*alpha)[i]);
                return f;
            }
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult mirror_symmetric(const RasterImage &image,
                                            const std::vector<uint8_t> &alpha) {
    const int32_t W = image.width;
    // Half the columns are enough: width 5 compares 0 with 4 and 1 with 3, and the middle column
    // is its own mirror. alpha must hold one byte for each pixel.
    for (int32_t Y = 0; Y < image.height; ++Y)
        for (int32_t X = 0; X < W / 2; ++X) {
            size_t i = size_t(Y) * size_t(W) + size_t(X);
            size_t j = size_t(Y) * size_t(W) + size_t(W - 1 - X);
            if (image.pixels[i] != image.pixels[j] || alpha[i] != alpha[j])
                return ::testing::AssertionFailure()
                       << "row " << Y << ": column " << X << " has " << hex_pixel(image.pixels[i])
                       << "/" << int(alpha[i]) << " but column " << W - 1 - X << " has "
                       << hex_pixel(image.pixels[j]) << "/" << int(alpha[j]);
        }
    return ::testing::AssertionSuccess();
}

std::string describe(const ShapeParams &p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%dx%d radius %d border %d shadow dy %d blur %d opacity %g",
                  p.width, p.height, p.radius, p.border_width, p.shadow_offset, p.shadow_blur,
                  p.shadow_opacity);
    return buf;
}
