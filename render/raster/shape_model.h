// The per-pixel model of an anti-aliased rounded rectangle: the definition
// that every faster way of rendering the shape must reproduce exactly.
//
// Coordinates are shape-local: the shape covers columns 0..w-1 and rows
// 0..h-1; pixels outside it carry the shadow and the backdrop.
#pragma once

#include "render/raster/shape_params.h"

#include <cstdint>

// The model's value at one pixel.
struct ShapeSample {
    double coverage;        // 0..1: how much of the pixel the shape covers
    double shadow;          // 0..shadow_opacity: shadow strength at the pixel
    double border;          // 0..1 towards the border colour, or -1 for none
    int32_t palette_index;  // row profiles only: shadow palette entry, or -1
};

// One pixel as the model colours it.
struct ShadedPixel {
    uint32_t pixel;  // 0x00RRGGBB
    uint8_t alpha;   // how much of the pixel the shape and its shadow cover
};

// The model for shape-local pixel (x, y); palette_index is -1. Colour channels
// outside 0..255 are clamped, and a shadow opacity above 1 acts as 1 (a shadow
// cannot be darker than black), NaN as no shadow.
ShapeSample sample_shape(const ShapeParams &params, int32_t x, int32_t y);

// Per channel lround((to - from) * t + from), in double precision.
RgbTriple lerp_rgb(const RgbTriple &from, const RgbTriple &to, double t);

// The gradient colour F of shape-local row y (top above the shape, bottom
// below it).
RgbTriple row_colour(const ShapeParams &params, int32_t y);

// The complete model (geometry, gradient, border, shadow, backdrop) for
// shape-local pixel (x, y).
ShadedPixel model_pixel(const ShapeParams &params, int32_t x, int32_t y);
