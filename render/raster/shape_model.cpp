/*
 * Converts shape parameters into normalised constants and evaluates single pixels from them. The
 * pixel functions rebuild those constants on each call, so they depend on no stored state. A full
 * pixel combines its geometric sample with the gradient colour of its row.
 */
#include "render/raster/shape_geometry.h"

namespace {

int32_t clamp_channel(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

RgbTriple clamp_rgb(const RgbTriple &c) {
    return RgbTriple{clamp_channel(c.r), clamp_channel(c.g), clamp_channel(c.b)};
}

}  // namespace

ShapeModel make_shape_model(const ShapeParams &p) {
    ShapeModel s;
    s.w = p.width;
    s.h = p.height;
    s.r = p.radius;
    s.bw = p.border_width;
    s.dy = p.shadow_offset;
    // The shadow step divides by blur, so it must not be zero.
    s.blur = std::max(p.shadow_blur, 1);
    // NaN compares false and so means no shadow; strengths above 1 would
    // darken the backdrop beyond black.
    s.opacity = p.shadow_opacity > 0 ? std::min(p.shadow_opacity, 1.0) : 0.0;
    s.shadow = s.opacity > 0;
    s.height = p.height;
    // Packing shifts channels without masking them: a green of 256 would spill into red's lowest
    // bit.
    s.top = clamp_rgb(p.top);
    s.bottom = clamp_rgb(p.bottom);
    s.border = clamp_rgb(p.border);
    s.backdrop = clamp_rgb(p.backdrop);
    return s;
}

ShapeSample sample_shape(const ShapeParams &params, int32_t x, int32_t y) {
    return sample_at(make_shape_model(params), x, y);
}

RgbTriple lerp_rgb(const RgbTriple &from, const RgbTriple &to, double t) {
    // Neither t nor the channels are clamped; 10 towards 20 at t = 0.25 gives 12.5, rounded to 13.
    return lerp_rgb_inline(from, to, t);
}

RgbTriple row_colour(const ShapeParams &params, int32_t y) {
    return row_colour_of(make_shape_model(params), y);
}

ShadedPixel model_pixel(const ShapeParams &params, int32_t x, int32_t y) {
    ShapeModel s = make_shape_model(params);
    return shade_sample(s, sample_at(s, x, y), row_colour_of(s, y));
}
