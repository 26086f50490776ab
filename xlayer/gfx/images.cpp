// Client-side images and their transfers to and from drawables. An image's
// bytes are laid out by Xlib's rules (image_layout); every drawable stores
// 32-bit words, so a transfer turns image rows into rows of words, or back.
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"
#include "gfx/image_layout.h"
#include "gfx/request_bounds.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

namespace il = image_layout;

// ---- where the two behaviours differ -------------------------------------------

struct ImageRules {
    // XPutPixel of a 1-bit pixel sets it for any non-zero value (Xlib keeps bit 0).
    bool nonzero_sets_bit;
    // Pixels read from an image keep at most 24 bits (Xlib keeps the depth's).
    bool keep_24_bits;
    // An XYBitmap is put in the GC's foreground and background (else as 0 and 1).
    bool bitmap_in_gc_colours;
    // Images of the visual's depths go into drawables of any depth, word for
    // word (Xlib: only into a drawable of the image's depth).
    bool any_drawable_depth;
    // XGetImage gives the drawable's depth (else 32, the words' width).
    bool drawable_depth;
    // XGetImage of a rectangle not wholly inside the drawable reads 0 outside
    // it (X: BadMatch and no image).
    bool reads_outside;
    // XPutImage's area is cut to the image (else its part outside is put as 0).
    bool area_cut_to_image;
};

const ImageRules &Rules() {
    static const ImageRules layer_default{true, true, false, true, false, true, false};
    static const ImageRules xlib{false, false, true, false, true, false, true};
    return XlibCompatOn() ? xlib : layer_default;
}

// ---- layouts of records ------------------------------------------------------

il::Layout LayoutOf(const XImage &image) {
    il::Layout layout;
    layout.width = image.width;
    layout.height = image.height;
    layout.xoffset = image.xoffset;
    layout.format = image.format;
    layout.byte_order = image.byte_order;
    layout.bitmap_unit = image.bitmap_unit;
    layout.bitmap_bit_order = image.bitmap_bit_order;
    layout.bitmap_pad = image.bitmap_pad;
    layout.depth = image.depth;
    layout.bytes_per_line = image.bytes_per_line;
    layout.bits_per_pixel = image.bits_per_pixel;
    return layout;
}

bool HasPixels(const XImage *image) { return image && image->data && il::IsValid(LayoutOf(*image)); }

bool Inside(const XImage &image, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

const uint8_t *Bytes(const XImage &image) { return reinterpret_cast<const uint8_t *>(image.data); }
uint8_t *Bytes(XImage &image) { return reinterpret_cast<uint8_t *>(image.data); }

uint32_t ReadMask(int32_t depth) {
    const uint32_t mask = il::DepthMask(depth);
    return Rules().keep_24_bits ? mask & 0xFFFFFFu : mask;
}

// The depths the one visual has (and bitmaps): 24 and 32 both name it.
bool HasVisual(uint32_t depth) { return depth == 1 || depth == 24 || depth == 32; }
bool SameDepth(uint32_t a, uint32_t b) { return a == b || (HasVisual(a) && HasVisual(b) && a != 1 && b != 1); }

// ---- the image calls behind the record's function pointers ---------------------

int DestroyImageRecord(XImage *image) {
    std::free(image->data);  // NULL when the caller kept the memory
    std::free(image);
    return 1;
}

unsigned long GetImagePixel(XImage *image, int x, int y) {
    if (!HasPixels(image) || !Inside(*image, x, y)) return 0;
    return il::GetPixel(LayoutOf(*image), Bytes(*image), x, y) & ReadMask(image->depth);
}

int PutImagePixel(XImage *image, int x, int y, unsigned long pixel) {
    if (!HasPixels(image) || !Inside(*image, x, y)) return 0;
    uint32_t value = uint32_t(pixel);  // all its bits: the layout keeps what fits
    if (image->depth == 1 && Rules().nonzero_sets_bit) value = value != 0;
    il::PutPixel(LayoutOf(*image), Bytes(*image), x, y, value);
    return 1;
}

XImage *SubImageOf(XImage *image, int x, int y, unsigned int width, unsigned int height);
int AddToPixels(XImage *image, long value);

void SetImageFunctions(XImage &image) {
    image.f.create_image = XCreateImage;
    image.f.destroy_image = DestroyImageRecord;
    image.f.get_pixel = GetImagePixel;
    image.f.put_pixel = PutImagePixel;
    image.f.sub_image = SubImageOf;
    image.f.add_pixel = AddToPixels;
}

// A new record for a layout IsValid accepted, with the visual's masks and
// the image functions; NULL without memory.
XImage *NewImageRecord(const il::Layout &layout, char *data) {
    auto *image = static_cast<XImage *>(std::calloc(1, sizeof(XImage)));
    if (!image) return nullptr;
    image->width = layout.width;
    image->height = layout.height;
    image->xoffset = layout.xoffset;
    image->format = layout.format;
    image->data = data;
    image->byte_order = layout.byte_order;
    image->bitmap_unit = layout.bitmap_unit;
    image->bitmap_bit_order = layout.bitmap_bit_order;
    image->bitmap_pad = layout.bitmap_pad;
    image->depth = layout.depth;
    image->bytes_per_line = layout.bytes_per_line;
    image->bits_per_pixel = layout.bits_per_pixel;
    image->red_mask = 0xFF0000;
    image->green_mask = 0x00FF00;
    image->blue_mask = 0x0000FF;
    SetImageFunctions(*image);
    return image;
}

// A record with zeroed data of the layout's size; NULL without memory.
XImage *NewImageWithData(const il::Layout &layout) {
    const int64_t bytes = il::DataSize(layout);
    // calloc(0) may answer NULL; an empty image still needs a data pointer.
    auto *data = static_cast<char *>(std::calloc(bytes > 0 ? size_t(bytes) : 1, 1));
    if (!data) return nullptr;
    XImage *image = NewImageRecord(layout, data);
    if (!image) std::free(data);
    return image;
}

// A row of words, one per pixel of the widest row a call visits.
struct WordRow {
    explicit WordRow(int64_t count) : words(static_cast<uint32_t *>(std::malloc(size_t(std::max<int64_t>(count, 1)) * 4))) {}
    ~WordRow() { std::free(words); }
    WordRow(const WordRow &) = delete;
    WordRow &operator=(const WordRow &) = delete;
    uint32_t *words;
};

XImage *SubImageOf(XImage *image, int x, int y, unsigned int width, unsigned int height) {
    if (!HasPixels(image) || width > INT_MAX || height > INT_MAX) return nullptr;
    il::Layout layout = LayoutOf(*image);
    layout.width = int32_t(width);
    layout.height = int32_t(height);
    layout.xoffset = 0;
    layout.bytes_per_line = 0;
    const int64_t line = il::MinBytesPerLine(layout);
    if (line > INT_MAX) return nullptr;
    layout.bytes_per_line = int32_t(line);
    if (!il::IsValid(layout)) return nullptr;
    XImage *sub = NewImageWithData(layout);
    if (!sub) return nullptr;
    sub->red_mask = image->red_mask;
    sub->green_mask = image->green_mask;
    sub->blue_mask = image->blue_mask;

    // The part of the area inside the source; the rest stays 0.
    const AreaInBuffer area = ClipAreaToBuffer(x, y, width, height, image->width, image->height);
    if (area.empty()) return sub;
    const int64_t columns = area.end_column - area.first_column;
    WordRow row(columns);
    if (!row.words) {
        DestroyImageRecord(sub);
        return nullptr;
    }
    const il::Layout from = LayoutOf(*image);
    for (int64_t i = area.first_row; i < area.end_row; ++i) {
        il::DecodeRow(from, Bytes(*image), int32_t(x + area.first_column), int32_t(y + i), int32_t(columns), row.words);
        il::EncodeRow(layout, Bytes(*sub), int32_t(area.first_column), int32_t(i), int32_t(columns), row.words);
    }
    return sub;
}

int AddToPixels(XImage *image, long value) {
    if (!HasPixels(image) || value == 0) return 0;
    const il::Layout layout = LayoutOf(*image);
    // A 1-bit pixel plus an odd value is the pixel flipped, plus an even one
    // the pixel itself. Rows are flipped through a mask of a row's pixel
    // bits (the pad keeps its bits), a byte at a time, instead of decoding up
    // to 2^31 bytes a pixel at a time.
    if (layout.depth == 1) {
        if (!(value & 1)) return 0;
        const size_t line = size_t(layout.bytes_per_line);
        auto *mask = static_cast<uint8_t *>(std::calloc(line > 0 ? line : 1, 1));
        if (!mask) return 0;
        il::Layout one_row = layout;
        one_row.height = 1;
        for (int32_t x = 0; x < layout.width; ++x) il::PutPixel(one_row, mask, x, 0, 1);
        uint8_t *bytes = Bytes(*image);
        for (int64_t y = 0; y < layout.height; ++y) {
            uint8_t *row = bytes + size_t(y) * line;
            for (size_t i = 0; i < line; ++i) row[i] ^= mask[i];
        }
        std::free(mask);
        return 0;
    }
    WordRow row(layout.width);
    if (!row.words) return 0;
    for (int32_t y = 0; y < layout.height; ++y) {
        il::DecodeRow(layout, Bytes(*image), 0, y, layout.width, row.words);
        for (int32_t x = 0; x < layout.width; ++x) row.words[x] += uint32_t(value);
        il::EncodeRow(layout, Bytes(*image), 0, y, layout.width, row.words);
    }
    return 0;
}

// ---- XPutImage's source: image rows as rows of words ---------------------------

struct ImageSource {
    const XImage &image;
    il::Layout layout;
    uint32_t mask;          // the bits a value keeps
    bool in_colours;        // 1 bits in foreground, 0 bits in background
    uint32_t foreground, background;
};

// Whether the image may go into a drawable of this depth.
bool PutAccepts(const il::Layout &layout, uint32_t drawable_depth) {
    if (layout.format == il::kXYBitmap || SameDepth(uint32_t(layout.depth), drawable_depth)) return true;
    return Rules().any_drawable_depth && HasVisual(uint32_t(layout.depth));
}

// Writes the source values of `count` columns from (x, y) into out: 0 where
// the position lies outside the image. The image's own part is decoded a row
// at a time; the common layout is copied word by word.
void SourceRow(const ImageSource &source, int64_t x, int64_t y, int64_t count, uint32_t *out) {
    const XImage &image = source.image;
    int64_t first = 0, end = 0;  // the columns of out that lie inside the image
    if (y >= 0 && y < image.height) {
        first = std::min<int64_t>(count, std::max<int64_t>(0, -x));
        end = std::max<int64_t>(first, std::min<int64_t>(count, image.width - x));
    }
    std::fill(out, out + first, 0u);
    il::DecodeRow(source.layout, Bytes(image), int32_t(x + first), int32_t(y), int32_t(end - first), out + first,
                  source.mask);
    std::fill(out + end, out + count, 0u);
    if (source.in_colours)
        for (int64_t j = 0; j < count; ++j) out[j] = out[j] ? source.foreground : source.background;
}


// The unclipped path: straight into the target's memory, no GDI call, the GC
// not applied. Only the part of the area that lies inside the target is
// visited, so a huge width or height costs nothing.
void PutDirect(DrawableRecord &target, const ImageSource &source, int64_t src_x, int64_t src_y,
               int64_t dest_x, int64_t dest_y, int64_t width, int64_t height) {
    const AreaInBuffer area = ClipAreaToBuffer(dest_x, dest_y, width, height, target.width, target.height);
    if (area.empty()) return;
    for (int64_t i = area.first_row; i < area.end_row; ++i) {
        uint32_t *row = target.pixels + size_t(dest_y + i) * size_t(target.width);
        SourceRow(source, src_x + area.first_column, src_y + i, area.end_column - area.first_column,
                  row + dest_x + area.first_column);
    }
}

// The part of the area inside the target, decoded a row at a time, through
// the GC's clip (and, by X's rules, its function and plane mask): an area far
// larger than the target costs no more than the target.
int PutThroughPipeline(Drawable d, GC gc, const DrawableRecord &target, const ImageSource &source,
                       int64_t src_x, int64_t src_y, int32_t x, int32_t y, int32_t w, int32_t h) {
    const AreaInBuffer area = ClipAreaToBuffer(x, y, w, h, target.width, target.height);
    if (area.empty()) return 1;
    const int32_t columns = int32_t(area.end_column - area.first_column);
    const int32_t rows = int32_t(area.end_row - area.first_row);
    const auto fill_row = [&](int32_t i, uint32_t *out) {
        SourceRow(source, src_x + area.first_column, src_y + area.first_row + i, columns, out);
    };
    return pipeline::PutPixels(d, gc, fill_row, columns, rows, int32_t(x + area.first_column),
                               int32_t(y + area.first_row), "XPutImage");
}

// ---- XGetImage's result: rows of words as image rows ---------------------------

// The bits of word that mask selects, packed: the highest selected bit
// becomes the highest bit of the answer.
uint32_t PackedBits(uint32_t word, uint32_t mask) {
    uint32_t packed = 0;
    for (int bit = 31; bit >= 0; --bit)
        if (mask & (1u << bit)) packed = (packed << 1) | ((word >> bit) & 1u);
    return packed;
}

int32_t BitCount(uint32_t mask) {
    int32_t count = 0;
    for (; mask; mask &= mask - 1) ++count;
    return count;
}

// The layout XGetImage gives for a drawable of this depth; a depth of 0 when
// no plane is asked for.
il::Layout GotLayout(uint32_t drawable_depth, uint32_t planes, int format, int32_t width, int32_t height) {
    const int32_t depth = format == XYPixmap ? BitCount(planes) : int32_t(drawable_depth);
    return il::CreatedLayout(depth, format, 0, width, height, 32, 0);
}

// Xlib cuts XPutImage's area to the image before it sends it, moving the
// destination with the cut; false when nothing of the image is left. Wide
// numbers: the caller's may be any ints.
bool CutToImage(const XImage &image, int64_t &src_x, int64_t &src_y, int64_t &dest_x, int64_t &dest_y,
                int64_t &width, int64_t &height) {
    if (src_x < 0) width += src_x, dest_x -= src_x, src_x = 0;
    if (src_y < 0) height += src_y, dest_y -= src_y, src_y = 0;
    width = std::min<int64_t>(width, int64_t(image.width) - src_x);
    height = std::min<int64_t>(height, int64_t(image.height) - src_y);
    return width > 0 && height > 0;
}

// XPutImage's work; `any_depth` lets the image into a drawable of any depth.
int PutImage(Drawable d, GC gc, XImage *image, int src_x, int src_y, int dest_x, int dest_y,
             unsigned int width, unsigned int height, bool any_depth) {
    LayerLock lock;
    DrawableRecord *target = LookupDrawable(d);
    if (!target || (!target->pixels && !InWindowTree(d)) || !HasPixels(image)) return 0;
    // Here a missing GC means no clipping. A GC that was freed is refused.
    const GCRecord *clip = nullptr;
    if (gc) {
        clip = ResolveGC(gc);
        if (!clip) return 0;
    } else if (g_display) {
        clip = g_display->default_gc;
    }
    const il::Layout layout = LayoutOf(*image);
    if (!any_depth && !PutAccepts(layout, target->depth)) return 0;  // X's BadMatch
    const bool in_colours = layout.format == XYBitmap && Rules().bitmap_in_gc_colours;
    const GCRecord defaults;
    const GCRecord &colours = clip ? *clip : defaults;
    const ImageSource source{*image, layout, ReadMask(image->depth), in_colours, colours.foreground,
                             colours.background};

    // The destination in the protocol's ranges; the source offsets stay as
    // given, since the client cuts its own image.
    int64_t sx = src_x, sy = src_y, dx = dest_x, dy = dest_y, sw = width, sh = height;
    if (Rules().area_cut_to_image && !CutToImage(*image, sx, sy, dx, dy, sw, sh)) return 1;
    src_x = int(sx), src_y = int(sy);  // unchanged, or cut into the image
    const int32_t x = request_bounds::ClampCoordinate(dx), y = request_bounds::ClampCoordinate(dy);
    const int32_t w = request_bounds::ClampSize(sw), h = request_bounds::ClampSize(sh);
    // By X's rules the function and plane mask apply even without a clip.
    if (DrawsThroughPipeline(d)) return PutThroughPipeline(d, gc, *target, source, src_x, src_y, x, y, w, h);
    if (!clip || (clip->clip_mask == None && !clip->clip_rects_on)) {
        PutDirect(*target, source, src_x, src_y, x, y, w, h);
        // Counted as drawn into, so a region cached for it as a mask is not reused.
        ++target->draw_count;
        return 1;
    }

    // Through the GC's clip.
    return PutThroughPipeline(d, gc, *target, source, src_x, src_y, x, y, w, h);
}

}  // namespace

extern "C" {

XImage *XCreateImage(Display *, Visual *, unsigned int depth, int format, int offset, char *data,
                     unsigned int width, unsigned int height, int bitmap_pad, int bytes_per_line) {
    if (width > INT_MAX || height > INT_MAX || depth > 32) return nullptr;
    const il::Layout layout = il::CreatedLayout(int32_t(depth), format, offset, int32_t(width), int32_t(height),
                                                bitmap_pad != 0 ? bitmap_pad : 32, bytes_per_line);
    if (!il::IsValid(layout)) return nullptr;
    return NewImageRecord(layout, data);
}

Status XInitImage(XImage *image) {
    if (!image) return 0;
    il::Layout layout = LayoutOf(*image);
    if (layout.bytes_per_line == 0) {
        const int64_t line = il::MinBytesPerLine(layout);
        if (line < 0 || line > INT_MAX) return 0;
        layout.bytes_per_line = int32_t(line);
    }
    if (!il::IsValid(layout)) return 0;
    image->bytes_per_line = layout.bytes_per_line;
    SetImageFunctions(*image);
    return 1;
}

// The image calls go through the record's functions, as Xlib's macros do; a
// record whose function is NULL gets the layer's own.
int XDestroyImage(XImage *image) {
    if (!image) return 0;
    return image->f.destroy_image ? image->f.destroy_image(image) : DestroyImageRecord(image);
}

unsigned long XGetPixel(XImage *image, int x, int y) {
    if (!image) return 0;
    return image->f.get_pixel ? image->f.get_pixel(image, x, y) : GetImagePixel(image, x, y);
}

int XPutPixel(XImage *image, int x, int y, unsigned long pixel) {
    if (!image) return 0;
    return image->f.put_pixel ? image->f.put_pixel(image, x, y, pixel) : PutImagePixel(image, x, y, pixel);
}

XImage *XSubImage(XImage *image, int x, int y, unsigned int width, unsigned int height) {
    if (!image) return nullptr;
    return image->f.sub_image ? image->f.sub_image(image, x, y, width, height)
                              : SubImageOf(image, x, y, width, height);
}

int XAddPixel(XImage *image, long value) {
    if (!image) return 0;
    return image->f.add_pixel ? image->f.add_pixel(image, value) : AddToPixels(image, value);
}

int XPutImage(Display *, Drawable d, GC gc, XImage *image, int src_x, int src_y, int dest_x,
              int dest_y, unsigned int width, unsigned int height) {
    return PutImage(d, gc, image, src_x, src_y, dest_x, dest_y, width, height, false);
}

XImage *XGetImage(Display *, Drawable d, int x, int y, unsigned int width, unsigned int height,
                  unsigned long plane_mask, int format) {
    DrawableEntry source(d);
    // A window of the tree reads its part of its top-level window's buffer,
    // its children's pixels included.
    SourceView view;
    if (!source || !SourceViewOf(d, view) || (format != XYPixmap && format != ZPixmap)) return nullptr;
    if (width > INT_MAX || height > INT_MAX) return nullptr;
    // Inside the window's visible part in its buffer: a top-level window is
    // its own screen area, a subwindow's part outside it is off the screen.
    const spans::Box &valid = view.valid;
    if (!Rules().reads_outside && (x < valid.x0 || y < valid.y0 || int64_t(x) + width > valid.x1 ||
                                   int64_t(y) + height > valid.y1)) {
        source.Fail(BadMatch, d);
        return nullptr;
    }
    const uint32_t depth =
        Rules().drawable_depth && source->depth >= 1 && source->depth <= 32 ? source->depth : 32;
    const uint32_t planes = uint32_t(plane_mask) & il::DepthMask(int32_t(depth));
    const il::Layout layout = GotLayout(depth, planes, format, int32_t(width), int32_t(height));
    if (!il::IsValid(layout)) return nullptr;  // no plane asked for, or too many bytes
    XImage *image = NewImageWithData(layout);
    if (!image) return nullptr;

    // Copy the rows and columns that lie inside the drawable; the rest stays 0.
    const AreaInBuffer area{std::max<int64_t>(0, int64_t(valid.x0) - x),
                            std::min<int64_t>(width, int64_t(valid.x1) - x),
                            std::max<int64_t>(0, int64_t(valid.y0) - y),
                            std::min<int64_t>(height, int64_t(valid.y1) - y)};
    if (area.empty()) return image;
    const int64_t columns = area.end_column - area.first_column;
    const bool as_is = format == ZPixmap && planes == 0xFFFFFFFFu;
    WordRow row(as_is ? 0 : columns);
    if (!row.words) {
        DestroyImageRecord(image);
        return nullptr;
    }
    for (int64_t i = area.first_row; i < area.end_row; ++i) {
        const uint32_t *from = view.pixels + ((y + i) * int64_t(view.stride) + x + area.first_column);
        if (!as_is) {
            for (int64_t j = 0; j < columns; ++j)
                row.words[j] = format == ZPixmap ? from[j] & planes : PackedBits(from[j], planes);
        }
        il::EncodeRow(layout, Bytes(*image), int32_t(area.first_column), int32_t(i), int32_t(columns),
                      as_is ? from : row.words);
    }
    return image;
}

}  // extern "C"

int PutWordImage(Display *, Drawable d, GC gc, XImage *image, int src_x, int src_y, int dest_x,
                 int dest_y, unsigned int width, unsigned int height) {
    return PutImage(d, gc, image, src_x, src_y, dest_x, dest_y, width, height, true);
}
