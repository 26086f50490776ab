// Comparing a frame with its reference, pixel for pixel.
#pragma once

#include "tools/golden/rgb_image.h"

#include <cstdint>

struct FrameDifference {
    int64_t pixels = 0;  // pixels whose colour differs in any channel
    // The smallest rectangle holding them, inclusive; meaningful when pixels > 0.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Both pictures must have the same size (the caller compares sizes first).
FrameDifference compare_frames(const RgbImage &expected, const RgbImage &actual);

// A picture of the same size for the eye: the actual frame faded towards
// grey where it equals the reference, and every differing pixel in full
// magenta (255, 0, 255), so that even a single one stands out.
RgbImage difference_picture(const RgbImage &expected, const RgbImage &actual);
