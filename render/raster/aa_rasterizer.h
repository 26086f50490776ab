// Software rendering of one anti-aliased rounded rectangle (vertical gradient
// fill, border band, soft drop shadow) composited over a flat backdrop colour.
//
// Every pixel equals model_pixel() of shape_model.h; the rasterizer gets there
// faster by mirroring the left half of each row, assembling rows with straight
// side edges from precomputed strips, reusing per-geometry row profiles, and
// writing uniform spans with fill_pixels().
#pragma once

#include "render/raster/shape_model.h"
#include "render/raster/shape_params.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator that leaves new elements of trivial types unset: the
// rasterizer writes every pixel, so zero-filling the buffer first would only
// double its memory traffic.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() noexcept = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U> &) noexcept {}
    template <class U>
    void construct(U *p) noexcept {
        ::new (static_cast<void *>(p)) U;
    }
    template <class U, class... Args>
    void construct(U *p, Args &&...args) {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// A vector of pixels like any other; only resize() does not zero new pixels.
using PixelBuffer = std::vector<uint32_t, UninitializedAllocator<uint32_t>>;

// A rendered shape. The image is larger than the shape by margin on every
// side: width = w + 2 * margin, height = h + 2 * margin, and image pixel
// (X, Y) shows shape-local pixel (X - margin, Y - margin).
struct RasterImage {
    // width * height pixels 0x00RRGGBB, rows top to bottom, each row directly
    // after the previous one (an XImage of depth 24, 32 bits per pixel,
    // bytes_per_line = width * 4). Owned by the holder of this record.
    PixelBuffer pixels;
    int32_t width = 0;
    int32_t height = 0;
    // abs(shadow_offset) + shadow_blur + 2 with a shadow (a negative blur
    // counting as 0), else 2.
    int32_t margin = 0;
};

class RowProfileCache;

// Renders params. When alpha is given it is resized to width * height and
// receives, in the order of the pixels, how much of each pixel the shape and
// its shadow cover (0..255). A negative width or height gives an empty image.
// Throws std::bad_alloc when the image cannot be allocated, including sizes
// that 32-bit dimensions cannot describe. Row profiles come from the
// process-wide cache.
RasterImage rasterize_rounded_rect(const ShapeParams &params,
                                   std::vector<uint8_t> *alpha = nullptr);

// The same, with row profiles from and into profiles instead (row_profile.h):
// the pixels are the same whichever cache serves them.
RasterImage rasterize_rounded_rect(const ShapeParams &params, std::vector<uint8_t> *alpha,
                                   RowProfileCache &profiles);
