// Shared innards of the model and the rasterizer: the normalised shape
// constants and the inline per-pixel steps. Both sides use these same
// functions, so a fast path and the model round every intermediate value
// identically; the model's own tests pin these steps to hand-worked values.
#pragma once

#include "render/raster/shape_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The shape's constants in the form the per-pixel steps use them.
struct ShapeModel {
    double w, h, r;
    double bw;            // border band width; <= 0 means no band
    double dy;            // downward shadow offset
    double blur;          // shadow soft-edge width, at least 1
    double opacity;       // 0..1; 0 means no shadow
    bool shadow;          // opacity > 0
    int32_t height;       // h as an integer, for the row colour
    RgbTriple top, bottom, border, backdrop;  // clamped to 0..255
};

ShapeModel make_shape_model(const ShapeParams &params);

inline uint32_t pack_rgb(const RgbTriple &c) {
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.b);
}

// std::lround (halves away from zero) without the library call, which costs
// more than the rest of a colour step. Below 2^52 the fraction v - trunc(v)
// is exact, so the comparison with 0.5 decides exactly as lround does.
inline int64_t round_half_away(double v) {
    if (!(std::fabs(v) < 4503599627370496.0)) return std::llround(v);
    int64_t i = static_cast<int64_t>(v);
    double frac = v - static_cast<double>(i);
    if (frac >= 0.5) return i + 1;
    if (frac <= -0.5) return i - 1;
    return i;
}

inline int32_t round_channel(double v) { return static_cast<int32_t>(round_half_away(v)); }

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Signed distance from the pixel centre (px, py) to the rounded box edge
// (negative inside).
inline double box_distance(const ShapeModel &s, double px, double py) {
    double qx = std::fabs(px - 0.5 * s.w) - (0.5 * s.w - s.r);
    double qy = std::fabs(py - 0.5 * s.h) - (0.5 * s.h - s.r);
    double box = (qx > 0 && qy > 0) ? std::sqrt(qx * qx + qy * qy) : std::max(qx, qy);
    return box - s.r;
}

// The row term qy of the box distance (qx takes the same form per column).
inline double box_q(double p, double extent, double r) {
    return std::fabs(p - 0.5 * extent) - (0.5 * extent - r);
}

inline double smoothstep01(double u) {
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    return u * u * (3 - 2 * u);
}

// The shadow strength at pixel (x, y) of a shape with a shadow, for a pixel
// the shape does not fully cover: the box moved dy pixels down, with a soft
// edge blur pixels wide.
inline double shadow_at(const ShapeModel &s, int32_t x, int32_t y) {
    double ds = box_distance(s, static_cast<double>(x) + 0.5, (static_cast<double>(y) - s.dy) + 0.5);
    return s.opacity * smoothstep01(0.5 - ds / s.blur);
}

// Coverage and border factor of pixel (x, y), with the shadow still 0.
inline ShapeSample shape_part(const ShapeModel &s, int32_t x, int32_t y) {
    double d = box_distance(s, static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5);
    ShapeSample out;
    out.coverage = clamp01(0.5 - d);
    out.border = (s.bw <= 0 || d <= -s.bw) ? -1.0 : clamp01((d + s.bw) / s.bw);
    out.shadow = 0.0;
    out.palette_index = -1;
    return out;
}

inline ShapeSample sample_at(const ShapeModel &s, int32_t x, int32_t y) {
    ShapeSample out = shape_part(s, x, y);
    if (out.coverage < 1 && s.shadow) out.shadow = shadow_at(s, x, y);
    return out;
}

// sample_at, given shadow_at(s, x, y) computed beforehand.
inline ShapeSample sample_with_shadow(const ShapeModel &s, int32_t x, int32_t y, double shadow) {
    ShapeSample out = shape_part(s, x, y);
    if (out.coverage < 1 && s.shadow) out.shadow = shadow;
    return out;
}

inline RgbTriple lerp_rgb_inline(const RgbTriple &from, const RgbTriple &to, double t) {
    return RgbTriple{round_channel((to.r - from.r) * t + from.r),
                     round_channel((to.g - from.g) * t + from.g),
                     round_channel((to.b - from.b) * t + from.b)};
}

inline RgbTriple row_colour_of(const ShapeModel &s, int32_t y) {
    double t = s.height < 2 ? 0.0
                            : clamp01(static_cast<double>(y) / static_cast<double>(s.height - 1));
    return lerp_rgb_inline(s.top, s.bottom, t);
}

// The backdrop darkened towards black by shadow strength sh.
inline RgbTriple shadowed_backdrop(const ShapeModel &s, double sh) {
    if (!(sh > 0)) return s.backdrop;
    const RgbTriple &k = s.backdrop;
    return RgbTriple{round_channel(-k.r * sh + k.r), round_channel(-k.g * sh + k.g),
                     round_channel(-k.b * sh + k.b)};
}

// The alpha byte of a pixel with coverage cv and shadow sh.
inline uint8_t alpha_byte(double cv, double sh) {
    if (cv <= 0 && sh <= 0) return 0;
    double a = (1 - cv) * sh + cv;
    if (a >= 1) return 255;
    if (a <= 0) return 0;
    return static_cast<uint8_t>(round_half_away(255 * a));
}

// Colours a pixel that the shape does not cover at all: the backdrop under
// shadow strength sh.
inline ShadedPixel shade_uncovered(const ShapeModel &s, double sh) {
    return ShadedPixel{pack_rgb(shadowed_backdrop(s, sh)), alpha_byte(0.0, sh)};
}

// Colours one sample of a row whose gradient colour is f.
inline ShadedPixel shade_sample(const ShapeModel &s, const ShapeSample &smp, const RgbTriple &f) {
    ShadedPixel out;
    out.alpha = alpha_byte(smp.coverage, smp.shadow);
    if (smp.coverage >= 1) {
        out.pixel = pack_rgb(smp.border < 0 ? f : lerp_rgb_inline(f, s.border, smp.border));
        return out;
    }
    RgbTriple b = shadowed_backdrop(s, smp.shadow);
    if (smp.coverage <= 0) {
        out.pixel = pack_rgb(b);
        return out;
    }
    RgbTriple sc = smp.border < 0 ? f : lerp_rgb_inline(f, s.border, smp.border);
    double cv = smp.coverage;
    out.pixel = pack_rgb(RgbTriple{round_channel((sc.r - b.r) * cv + b.r),
                                   round_channel((sc.g - b.g) * cv + b.g),
                                   round_channel((sc.b - b.b) * cv + b.b)});
    return out;
}
