// Scaling a picture down for the gallery.
#pragma once

#include "tools/golden/rgb_image.h"

#include <cstdint>

// image scaled to width x height (each at least 1 and at most the source's)
// with a box filter: every thumbnail pixel is the area-weighted mean of the
// source pixels under it, rounded to nearest. An empty image when the sizes
// are not valid.
RgbImage box_downscale(const RgbImage &image, int32_t width, int32_t height);
