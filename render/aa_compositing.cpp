// Anti-aliased rounded shapes on X drawables. The layer has no alpha blending,
// so each shape is rendered in software over an assumed backdrop, uploaded into
// a pixmap, and copied through a one-bit mask of its well-covered pixels.
// Rendered shapes are cached by every parameter, so a repeated shape costs one
// masked XCopyArea.
#include "render/aa_compositing.h"

#include "render/raster/aa_rasterizer.h"
#include "render/raster/fnv1a.h"
#include "render/raster/mask_runs.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

RenderMetricsRecord RenderMetrics;

namespace {

struct ShapeEntry {
    Pixmap pixmap;   // the rendered image, screen depth
    Pixmap mask;     // depth 1; 0 when none could be made
    int32_t width;   // image size: the shape plus margin on every side
    int32_t height;
    int32_t margin;
};

// FNV-1a over the eleven values of the shape: the integers sign-extended, the
// opacity through the standard hash of its value (0.0 and -0.0 both give 0),
// each colour packed as r << 16 | g << 8 | b and sign-extended.
struct ShapeParamsHash {
    size_t operator()(const ShapeParams &p) const {
        Fnv1a64 hash;
        auto fold_colour = [&hash](const RgbTriple &c) {
            hash.fold_sign_extended(
                int32_t(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b)));
        };
        hash.fold_sign_extended(p.width);
        hash.fold_sign_extended(p.height);
        hash.fold_sign_extended(p.radius);
        hash.fold_sign_extended(p.border_width);
        hash.fold_sign_extended(p.shadow_offset);
        hash.fold_sign_extended(p.shadow_blur);
        hash.fold(uint64_t(std::hash<double>{}(p.shadow_opacity)));
        fold_colour(p.top);
        fold_colour(p.bottom);
        fold_colour(p.border);
        fold_colour(p.backdrop);
        return size_t(hash.value());
    }
};

using ShapeCacheMap = std::unordered_map<ShapeParams, ShapeEntry, ShapeParamsHash>;

// Process-wide, created on first use. At exit the map is destroyed without
// freeing its pixmaps (the display is gone by then); the only other places
// that empty it are the flush in draw_aa_rounded_rect and ShapeCacheFor.
ShapeCacheMap &ShapeCache() {
    static ShapeCacheMap cache;
    return cache;
}

// The cache's entries for display. They hold pixmap ids, and ids start again
// when a display is closed and another opened, so entries made on another
// display would copy whatever pixmap now has their id: they are dropped, not
// freed (their display took its pixmaps with it). A display's address is never
// reused, so comparing addresses tells displays apart.
ShapeCacheMap &ShapeCacheFor(Display *display) {
    static Display *cache_display = nullptr;
    ShapeCacheMap &cache = ShapeCache();
    if (display != cache_display) {
        cache.clear();
        cache_display = display;
    }
    return cache;
}

constexpr size_t kShapeCacheFlushAbove = 1024;

void FlushShapeCache(Display *display) {
    ShapeCacheMap &cache = ShapeCache();
    for (auto &entry : cache) {
        XFreePixmap(display, entry.second.pixmap);
        if (entry.second.mask) XFreePixmap(display, entry.second.mask);
    }
    cache.clear();
}

// Uploads the rendered pixels into a new pixmap. False (and nothing left
// behind) when the image record cannot be made.
bool UploadImage(Display *display, Drawable drawable, GC gc, RasterImage &image, int depth,
                 Pixmap &pixmap) {
    pixmap = XCreatePixmap(display, drawable, unsigned(image.width), unsigned(image.height),
                           unsigned(depth));
    XImage *ximage = XCreateImage(display, XDefaultVisual(display, XDefaultScreen(display)),
                                  unsigned(depth), ZPixmap, 0,
                                  reinterpret_cast<char *>(image.pixels.data()),
                                  unsigned(image.width), unsigned(image.height), 32, 0);
    if (!ximage) {
        XFreePixmap(display, pixmap);
        return false;
    }
    ximage->byte_order = LSBFirst;
    XPutImage(display, pixmap, gc, ximage, 0, 0, 0, 0, unsigned(image.width),
              unsigned(image.height));
    ximage->data = nullptr;  // the pixels stay ours: XDestroyImage frees only the record
    XDestroyImage(ximage);
    return true;
}

// The one-bit mask of the pixels whose alpha is 5 or more, one rectangle per run
// so that the layer's clip region has as few pieces as the shape allows.
Pixmap BuildMask(Display *display, Drawable drawable, const std::vector<uint8_t> &alpha,
                 int32_t width, int32_t height) {
    thread_local std::vector<MaskRun> runs;  // cleared and refilled per shape
    const Pixmap mask = XCreatePixmap(display, drawable, unsigned(width), unsigned(height), 1);
    GC scratch = XCreateGC(display, mask, 0, nullptr);
    XSetForeground(display, scratch, 0);
    XFillRectangle(display, mask, scratch, 0, 0, unsigned(width), unsigned(height));
    XSetForeground(display, scratch, 1);
    extract_mask_runs(alpha.data(), width, height, runs);
    for (const MaskRun &run : runs)
        XFillRectangle(display, mask, scratch, run.x0, run.y, unsigned(run.x1 - run.x0), 1);
    XFreeGC(display, scratch);
    return mask;
}

}  // namespace

bool draw_aa_rounded_rect(Display *display, Drawable drawable, GC gc, int32_t x1, int32_t y1,
                          int32_t x2, int32_t y2, int32_t radius, const RgbTriple *top,
                          const RgbTriple *bottom, const RgbTriple *border, double factor,
                          const RgbTriple *backdrop) {
    const int64_t w = int64_t(x2) - x1;
    const int64_t h = int64_t(y2) - y1;
    if (w <= 2 || h <= 2 || w > INT32_MAX || h > INT32_MAX) return false;
    if (!top || !bottom || !border) return false;

    const int screen = XDefaultScreen(display);
    const Visual *visual = XDefaultVisual(display, screen);
    const int depth = XDefaultDepth(display, screen);
    if (!visual || visual->c_class != TrueColor || depth < 24) return false;

    ShapeParams params;
    params.width = int32_t(w);
    params.height = int32_t(h);
    params.radius = std::min<int32_t>(radius, int32_t(std::min(w, h) / 2));
    params.border_width = RenderMetrics.border_width;
    params.shadow_offset = RenderMetrics.shadow_offset;
    params.shadow_blur = RenderMetrics.shadow_blur;
    params.shadow_opacity = factor * RenderMetrics.shadow_opacity;
    params.top = *top;
    params.bottom = *bottom;
    params.border = *border;
    params.backdrop = backdrop ? *backdrop : RenderMetrics.backdrop;

    ShapeCacheMap &cache = ShapeCacheFor(display);
    auto found = cache.find(params);
    ShapeEntry entry{};
    if (found != cache.end()) {
        entry = found->second;
    } else {
        RasterImage image;
        std::vector<uint8_t> alpha;
        try {
            image = rasterize_rounded_rect(params, &alpha);
        } catch (const std::bad_alloc &) {
            return false;  // too large to render: the caller draws the plain way
        }
        Pixmap pixmap = None;
        if (!UploadImage(display, drawable, gc, image, depth, pixmap)) return false;
        const Pixmap mask = BuildMask(display, drawable, alpha, image.width, image.height);
        if (cache.size() > kShapeCacheFlushAbove) FlushShapeCache(display);
        entry = ShapeEntry{pixmap, mask, image.width, image.height, image.margin};
        cache.emplace(params, entry);
    }

    const int x = int(int64_t(x1) - entry.margin);
    const int y = int(int64_t(y1) - entry.margin);
    if (entry.mask) {
        XSetClipMask(display, gc, entry.mask);
        XSetClipOrigin(display, gc, x, y);
        XCopyArea(display, entry.pixmap, drawable, gc, 0, 0, unsigned(entry.width),
                  unsigned(entry.height), x, y);
        XSetClipMask(display, gc, None);
        XSetClipOrigin(display, gc, 0, 0);
    } else {
        XCopyArea(display, entry.pixmap, drawable, gc, 0, 0, unsigned(entry.width),
                  unsigned(entry.height), x, y);
    }
    return true;
}
