// How a GC becomes GDI state on a drawable's memory DC for one drawing
// request, the bounded caches of the pens, brushes and clip regions made for
// it, and the frame that every drawing request runs.
#pragma once

#include "gfx/gfx_state.h"

#include <cstddef>
#include <cstdint>

// GDI takes 0x00BBGGRR where a pixel is 0x00RRGGBB. Every pixel handed to GDI
// goes through here, so GDI's writes into a 32-bit DIB read back as the same
// pixel value.
inline COLORREF PixelToColorref(uint32_t pixel) {
    return COLORREF(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

// The X raster function as a GDI ROP2. Only the functions GDI can express
// without the destination's help map to their own code; the rest draw as
// GXcopy.
int RasterOpForFunction(int function);

// The GDI state one request selected, and what it replaced.
struct GdiState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HRGN clip_region = nullptr;
    bool pen_cached = false;     // cached or stock: RestoreGdiState must not delete it
    bool brush_cached = false;
    bool region_cached = false;
    HGDIOBJ old_pen = nullptr;
    HGDIOBJ old_brush = nullptr;
    HGDIOBJ old_font = nullptr;  // NULL when no font was selected
    int old_rop2 = 0;
    HDC dc = nullptr;
};

// Selects pen, brush (the stock null brush when hollow), text colours, font,
// clip region and raster operation for gc on the record's memory DC, and
// counts the record as drawn into. A positive pen_width replaces the GC's
// line width (the request's bounded one). Callers hold the global lock.
void ApplyGC(GdiState &state, DrawableRecord &record, const GCRecord &gc, bool hollow,
             int32_t pen_width = 0);

// Undoes ApplyGC and deletes the objects that belong to this request alone.
// Does nothing for a state that was never applied.
void RestoreGdiState(GdiState &state);

// A new region from the GC's clip mask or clip rectangles, or NULL for no
// clipping. The caller owns the region.
HRGN BuildClipRegion(const GCRecord &gc);

// ---- the caches (gdi_caches.cpp) --------------------------------------------

constexpr size_t kPenCacheLimit = 4096;
constexpr size_t kBrushCacheLimit = 4096;
constexpr size_t kClipRegionCacheLimit = 1024;

struct PenKey {
    uint32_t foreground;
    int32_t width;   // at least 1
    uint32_t style;  // PS_* style, cap and join bits, without PS_GEOMETRIC
};

struct ClipRegionKey {
    uint32_t clip_mask;
    uint32_t mask_draw_count;  // a mask drawn into since gets a new key
    int32_t clip_x_origin;
    int32_t clip_y_origin;
};

// Lookups return NULL on a miss. The Store functions take the object into the
// cache and return true, or return false (object left to the caller) when the
// cache is full. Callers hold the global lock.
HPEN FindCachedPen(const PenKey &key);
bool StorePen(const PenKey &key, HPEN pen);
HBRUSH FindCachedBrush(uint32_t foreground);
bool StoreBrush(uint32_t foreground, HBRUSH brush);
HRGN FindCachedClipRegion(const ClipRegionKey &key);
bool StoreClipRegion(const ClipRegionKey &key, HRGN region);

size_t PenCacheSize();
size_t BrushCacheSize();
size_t ClipRegionCacheSize();

// Deletes every cached clip region. Mask ids and draw counts start again when
// the display is reopened, so a region made for the old display could
// otherwise clip a different mask of the new one. XCloseDisplay calls this.
void ReleaseClipRegionCache();

// ---- the request frame (gdi_state.cpp) --------------------------------------

// The GC a request uses: gc itself when GCList still owns it, the display's
// default GC for NULL, otherwise (freed GC, no display, default GC freed) none.
GCRecord *ResolveGC(GC gc);

// One drawing request: holds the global lock for its whole life and restores
// the GDI state it applied on the way out, also when the request gives up
// half-way.
//
//     RequestFrame frame;
//     if (!frame.Begin(d, gc, hollow)) return 0;
//     ...GDI calls on frame.dc()...
//     return 1;
class RequestFrame {
public:
    RequestFrame() = default;
    ~RequestFrame() { RestoreGdiState(state_); }
    RequestFrame(const RequestFrame &) = delete;
    RequestFrame &operator=(const RequestFrame &) = delete;

    // Finds the target (a valid id with a memory DC) and the GC to use.
    bool Resolve(Drawable d, GC gc);
    // Applies the resolved GC to the resolved target.
    void Apply(bool hollow, int32_t pen_width = 0) {
        ApplyGC(state_, *target_, *gc_, hollow, pen_width);
    }
    // Applies some GC to some drawable: for requests that resolve their own.
    void Apply(DrawableRecord &target, const GCRecord &gc, bool hollow) {
        ApplyGC(state_, target, gc, hollow);
    }
    bool Begin(Drawable d, GC gc, bool hollow) {
        if (!Resolve(d, gc)) return false;
        Apply(hollow);
        return true;
    }

    HDC dc() const { return state_.dc; }
    DrawableRecord &target() const { return *target_; }
    const GCRecord &gc() const { return *gc_; }

private:
    LayerLock lock_;  // first member: taken before anything else, released last
    DrawableRecord *target_ = nullptr;
    GCRecord *gc_ = nullptr;
    GdiState state_;
};
