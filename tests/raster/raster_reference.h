// The reference the rasterizer's fast paths are held against: every image
// pixel straight from sample_shape (coverage, border, shadow), coloured by the
// model's colour steps written out here independently of the library.
#pragma once

#include "render/raster/aa_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct ReferenceImage {
    int32_t width = 0, height = 0, margin = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> alpha;
};

// The margin as the model defines it (blur and offset of test shapes >= 0
// where it matters).
int32_t reference_margin(const ShapeParams &p);

// Pixel and alpha of shape-local (x, y) from sample_shape and the colour steps.
void reference_pixel(const ShapeParams &p, int32_t x, int32_t y, uint32_t &pixel, uint8_t &alpha);

ReferenceImage render_reference(const ShapeParams &p);

// Compares size, every pixel and (when alpha is given) every alpha byte;
// names the first differing (X, Y) with the expected and actual values.
::testing::AssertionResult matches_reference(const ReferenceImage &expected,
                                             const RasterImage &actual,
                                             const std::vector<uint8_t> *alpha);

// Column X equals column W - 1 - X in every row, in pixel and alpha.
::testing::AssertionResult mirror_symmetric(const RasterImage &image,
                                            const std::vector<uint8_t> &alpha);

std::string describe(const ShapeParams &p);
