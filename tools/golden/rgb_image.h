// An 8-bit RGB picture in memory: the form every golden-frame tool works on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    // Three bytes (red, green, blue) per pixel, rows top to bottom, no padding.
    std::vector<uint8_t> pixels;
};

// Byte offset of pixel (x, y); the caller keeps x and y inside the image.
inline size_t pixel_offset(const RgbImage &image, int32_t x, int32_t y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
}
