// Client-side images and their transfers to and from drawables. Every
// drawable stores 0x00RRGGBB words, so transfers copy words: no visual or
// byte-order conversion.
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"
#include "gfx/request_bounds.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool IsOneBit(const XImage &image) { return image.bits_per_pixel == 1; }

bool Inside(const XImage &image, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// Byte offset of the pixel's byte (1 bit per pixel) or word. Computed wide:
// the checks in XCreateImage keep it inside int for images it made, but a
// caller may have edited the record.
int64_t PixelOffset(const XImage &image, int64_t x, int64_t y) {
    const int64_t row = y * int64_t(image.bytes_per_line);
    return IsOneBit(image) ? row + (x >> 3) : row + x * 4;
}

uint32_t ReadWord(const char *at) {
    uint32_t word;
    std::memcpy(&word, at, 4);  // little-endian, possibly unaligned
    return word;
}

// The value an image contributes at (x, y): 0 outside it, the bit as 0 or 1,
// or the word without its top byte.
uint32_t SourceValue(const XImage &image, int64_t x, int64_t y) {
    if (!Inside(image, x, y)) return 0;
    const char *at = image.data + PixelOffset(image, x, y);
    if (IsOneBit(image)) return (static_cast<unsigned char>(*at) >> (x & 7)) & 1u;
    return ReadWord(at) & 0xFFFFFFu;
}

XImage *NewImageRecord() { return static_cast<XImage *>(std::calloc(1, sizeof(XImage))); }

// Everything an image record says about its layout: the layer's one pixel
// format (little-endian 0x00RRGGBB words, or LSB-first bits for depth 1).
void FillImageHeader(XImage &image, int width, int height, int depth, int format,
                     int bits_per_pixel, int bytes_per_line, int bitmap_pad) {
    image.width = width;
    image.height = height;
    image.format = format;
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = bitmap_pad;
    image.depth = depth;
    image.bytes_per_line = bytes_per_line;
    image.bits_per_pixel = bits_per_pixel;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
}

// The unclipped path: straight into the target's memory, no GDI call, the GC
// not applied. Only the part of the area that lies inside the target is
// visited, so a huge width or height costs nothing.
void PutDirect(DrawableRecord &target, const XImage &image, int64_t src_x, int64_t src_y,
               int64_t dest_x, int64_t dest_y, int64_t width, int64_t height) {
    const AreaInBuffer area = ClipAreaToBuffer(dest_x, dest_y, width, height, target.width, target.height);
    for (int64_t i = area.first_row; i < area.end_row; ++i) {
        uint32_t *row = target.pixels + size_t(dest_y + i) * size_t(target.width);
        for (int64_t j = area.first_column; j < area.end_column; ++j)
            row[dest_x + j] = SourceValue(image, src_x + j, src_y + i);
    }
}

// The part of the area inside the target read into 32-bit rows as above,
// then through the GC's clip (and, by X's rules, its function and plane mask).
int PutThroughPipeline(Drawable d, GC gc, const XImage &image, int64_t src_x, int64_t src_y, int32_t x, int32_t y,
                int32_t w, int32_t h) {
    const DrawableRecord *target = LookupDrawable(d);
    if (!target) return 0;
    const AreaInBuffer area = ClipAreaToBuffer(x, y, w, h, target->width, target->height);
    if (area.empty()) return 1;
    const int32_t columns = int32_t(area.end_column - area.first_column);
    const int32_t rows = int32_t(area.end_row - area.first_row);
    static std::vector<uint32_t> pixels;  // reused; touched only under the global lock
    try {
        pixels.resize(size_t(columns) * size_t(rows));
    } catch (...) {
        return 0;
    }
    for (int32_t i = 0; i < rows; ++i) {
        uint32_t *row = pixels.data() + size_t(i) * size_t(columns);
        for (int32_t j = 0; j < columns; ++j)
            row[j] = SourceValue(image, src_x + area.first_column + j, src_y + area.first_row + i);
    }
    return pipeline::PutPixels(d, gc, pixels.data(), columns, rows, int32_t(x + area.first_column),
                             int32_t(y + area.first_row));
}

}  // namespace

extern "C" {

XImage *XCreateImage(Display *, Visual *, unsigned int depth, int format, int offset, char *data,
                     unsigned int width, unsigned int height, int bitmap_pad, int bytes_per_line) {
    if (width > INT_MAX || height > INT_MAX || bytes_per_line < 0) return nullptr;
    const int bits_per_pixel = depth <= 1 ? 1 : 32;
    int64_t line = bytes_per_line;
    if (line == 0) line = bits_per_pixel == 1 ? (int64_t(width) + 7) / 8 : int64_t(width) * 4;
    // The image's byte count, and so every offset into it, must fit an int.
    if (line > INT_MAX || line * int64_t(height) > INT_MAX) return nullptr;

    XImage *image = NewImageRecord();
    if (!image) return nullptr;
    FillImageHeader(*image, int(width), int(height), int(depth), format, bits_per_pixel, int(line),
                    bitmap_pad != 0 ? bitmap_pad : 32);
    image->xoffset = offset;
    image->data = data;
    return image;
}

int XDestroyImage(XImage *image) {
    if (!image) return 0;
    std::free(image->data);  // NULL when the caller kept the memory
    std::free(image);
    return 1;
}

unsigned long XGetPixel(XImage *image, int x, int y) {
    if (!image || !image->data || !Inside(*image, x, y)) return 0;
    return SourceValue(*image, x, y);
}

int XPutPixel(XImage *image, int x, int y, unsigned long pixel) {
    if (!image || !image->data || !Inside(*image, x, y)) return 0;
    char *at = image->data + PixelOffset(*image, x, y);
    if (IsOneBit(*image)) {
        const unsigned char bit = static_cast<unsigned char>(1u << (x & 7));
        *at = char(pixel ? (static_cast<unsigned char>(*at) | bit) : (static_cast<unsigned char>(*at) & ~bit));
    } else {
        const uint32_t word = uint32_t(pixel);  // all 32 bits, unmasked
        std::memcpy(at, &word, 4);
    }
    return 1;
}

int XPutImage(Display *, Drawable d, GC gc, XImage *image, int src_x, int src_y, int dest_x,
              int dest_y, unsigned int width, unsigned int height) {
    LayerLock lock;
    DrawableRecord *target = LookupDrawable(d);
    if (!target || !target->pixels || !image || !image->data) return 0;
    // Here a missing GC means no clipping. A GC that was freed is refused.
    const GCRecord *clip = nullptr;
    if (gc) {
        clip = ResolveGC(gc);
        if (!clip) return 0;
    } else if (g_display) {
        clip = g_display->default_gc;
    }

    // The destination in the protocol's ranges; the source offsets stay as
    // given, since the client cuts its own image.
    const int32_t x = request_bounds::ClampCoordinate(dest_x), y = request_bounds::ClampCoordinate(dest_y);
    const int32_t w = request_bounds::ClampSize(width), h = request_bounds::ClampSize(height);
    // By X's rules the function and plane mask apply even without a clip.
    if (DrawsByXRules()) return PutThroughPipeline(d, gc, *image, src_x, src_y, x, y, w, h);
    if (!clip || (clip->clip_mask == None && !clip->clip_rects_on)) {
        PutDirect(*target, *image, src_x, src_y, x, y, w, h);
        // Counted as drawn into, so a region cached for it as a mask is not reused.
        ++target->draw_count;
        return 1;
    }

    // Through the GC's clip: the part of the area inside the target alone is
    // read, so an area far larger than the target costs no more than it.
    return PutThroughPipeline(d, gc, *image, src_x, src_y, x, y, w, h);
}

XImage *XGetImage(Display *, Drawable d, int x, int y, unsigned int width, unsigned int height,
                  unsigned long, int format) {
    DrawableEntry source(d);
    if (!source || !source->pixels) return nullptr;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (uint64_t(width) * 4 > INT_MAX || bytes > INT_MAX) return nullptr;

    XImage *image = NewImageRecord();
    if (!image) return nullptr;
    // malloc(0) may answer NULL; an empty image still needs a data pointer.
    image->data = static_cast<char *>(std::malloc(bytes ? size_t(bytes) : 1));
    if (!image->data) {
        std::free(image);
        return nullptr;
    }
    FillImageHeader(*image, int(width), int(height), 32, format, 32, int(width * 4), 32);

    std::memset(image->data, 0, size_t(bytes));
    // Copy the rows and columns that lie inside the drawable; the rest stays 0.
    const AreaInBuffer area = ClipAreaToBuffer(x, y, width, height, source->width, source->height);
    if (!area.empty()) {
        auto *out = reinterpret_cast<uint32_t *>(image->data);
        for (int64_t i = area.first_row; i < area.end_row; ++i) {
            const uint32_t *from =
                source->pixels + size_t(y + i) * size_t(source->width) + size_t(x + area.first_column);
            std::memcpy(out + size_t(i) * width + size_t(area.first_column), from,
                        size_t(area.end_column - area.first_column) * 4);
        }
    }
    return image;
}

}  // extern "C"
