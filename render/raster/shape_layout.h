// The rasterizer's plan of an image: not part of the per-pixel model, which
// defines every pixel on its own.
#pragma once

#include "render/raster/shape_geometry.h"

#include <cstdint>

// Where the image lies around the shape and which faster ways apply to it.
// All image columns X are image coordinates (shape column x = X - margin).
struct ShapeLayout {
    int32_t margin;        // m
    int32_t image_width;   // W = w + 2m
    int32_t image_height;  // H = h + 2m
    int32_t half;          // cq = (W + 1) / 2: columns computed before mirroring
    int32_t left_zone;     // cr: columns holding corners, border band and side shadow
    int32_t right_zone;    // ct: first column of the mirrored zone on the right
    bool straight;         // rows first..last are assembled from strips
    int32_t first;         // shape-local straight rows (valid when straight)
    int32_t last;
};

// Throws std::bad_alloc when the image size cannot be represented.
ShapeLayout make_shape_layout(const ShapeParams &params, const ShapeModel &model);

// Whether the middle sample at column cr stands for the whole middle span of
// shape-local row y. Only a partly covered row under a shadow that is not yet
// at full strength and whose side edges cross the span varies along it.
bool middle_span_uniform(const ShapeModel &s, const ShapeLayout &l, int32_t y,
                         const ShapeSample &middle);
