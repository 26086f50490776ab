// How a GC becomes GDI state on a drawable's memory DC, the bounded caches of
// the pens, brushes and clip regions made for it, and the frames that drawing
// requests run.
//
// A memory DC keeps what the last request selected (pen, brush, font, raster
// operation, text colours, clip region); its DrawableRecord::selection says
// what that is. A request works out what its GC asks for (a GdiWish), for the
// parts of the DC state it draws with only, and changes on the DC just what
// differs from the selection. Everything that could make a selection lie is
// handled where it happens: a DC made or deleted resets its record, a font is
// deselected from every DC before it is deleted, an object made for one
// request is deselected before it is deleted, and the clip key names a mask by
// its id and draw_count, so drawing into a mask, resizing or freeing it gives
// a different key.
#pragma once

#include "gfx/gfx_state.h"
#include "gfx/band_region.h"

#include <cstddef>
#include <cstdint>

// GDI takes 0x00BBGGRR where a pixel is 0x00RRGGBB. Every pixel handed to GDI
// goes through here, so GDI's writes into a 32-bit DIB read back as the same
// pixel value.
inline COLORREF PixelToColorref(uint32_t pixel) {
    return COLORREF(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

// The raster function the default behaviour draws with: the functions GDI
// can express without the destination's help keep their code (GXclear,
// GXnoop, GXxor, GXinvert, GXset); the rest draw as GXcopy.
int DefaultBehaviourFunction(int function);

// That function as a GDI ROP2.
int RasterOpForFunction(int function);

// The parts of the DC state a request draws with. FillRect and BitBlt ignore
// the raster operation; Arc and the lines ignore the brush; only text reads the
// font and the text colours. Text takes the raster operation too, as it always
// had it applied.
enum GdiUse : uint32_t {
    kUsePen = 1u << 0,          // lines, outlines, the edges of filled shapes
    kUseBrush = 1u << 1,        // the interiors of Ellipse, Pie, Chord, Polygon
    kUseHollowBrush = 1u << 2,  // Rectangle and Ellipse outlines: the stock null brush
    kUseFillBrush = 1u << 3,    // the GC's brush as FillRect's argument, not selected
    kUseFont = 1u << 4,         // font, text and background colour
    kUseRop = 1u << 5,          // what the pen, brush interiors and SetPixelV go through
    kUseClip = 1u << 6,         // every request
};

constexpr uint32_t kPointUses = kUseRop | kUseClip;
constexpr uint32_t kLineUses = kUsePen | kUseRop | kUseClip;
constexpr uint32_t kOutlineUses = kUsePen | kUseHollowBrush | kUseRop | kUseClip;
constexpr uint32_t kFilledShapeUses = kUsePen | kUseBrush | kUseRop | kUseClip;
constexpr uint32_t kFillRectUses = kUseFillBrush | kUseClip;
constexpr uint32_t kTextUses = kUseFont | kUseRop | kUseClip;

// What one GC asks of a DC for a set of uses, worked out once (the cached or
// new pen and brush, the font, the clip key) and selected into a DC as often
// as needed. Only the members of the uses it was worked out for mean anything.
struct GdiWish {
    uint32_t uses = 0;
    HGDIOBJ pen = nullptr;    // NULL: the DC's own (GDI refused to make one)
    HGDIOBJ brush = nullptr;  // solid, or the stock null brush for kUseHollowBrush
    HGDIOBJ font = nullptr;   // NULL: the DC's own (the GC names no loaded font)
    COLORREF text_colour = 0;
    COLORREF background_colour = 0;
    int rop2 = R2_COPYPEN;
    DcClipKey clip;
    // Made for this wish alone because its cache is full: deselected after
    // every request, deleted when the wish ends.
    bool pen_owned = false;
    bool brush_owned = false;
    // What it was worked out from, for array requests to check between elements.
    const GCRecord *gc = nullptr;
    uint32_t gc_version = 0;
    uint64_t font_table_version = 0;
};

// Works out what gc asks for the uses; wish must be empty (new or ended).
// Callers hold the global lock.
void WorkOutWish(GdiWish &wish, const GCRecord &gc, uint32_t uses);

// True while gc is the GC the wish was worked out from and nothing it was
// worked out from has changed since: the GC's settings, the font table, the
// pixels of its clip mask.
bool WishStands(const GdiWish &wish, const GCRecord &gc);

// Makes the record's memory DC hold the wish for `uses` (a subset of what it
// was worked out for): changes what differs from the record's selection and
// builds the clip region only when the key differs. Counts the record as drawn
// into. gc is the GC the wish was worked out from.
void SelectWish(DrawableRecord &record, const GdiWish &wish, const GCRecord &gc, uint32_t uses);

// Whether this thread may have GDI drawing that Windows batched and has not
// carried out yet: every GDI drawing request on a memory DC passes SelectWish,
// which notes it. Code that writes a DIB's words itself calls
// FlushGdiDrawing first, which calls GdiFlush only then: the call enters the
// system (about 50 ns under Wine, as long as a short line takes to draw).
void NoteGdiDrawing();
void FlushGdiDrawing();

// After a request: deselects the objects the wish owns from the record's DC,
// so that no DC holds them once they are deleted.
void EndRequest(DrawableRecord &record, const GdiWish &wish);

// Deletes the objects the wish owns and empties it. They must be selected
// nowhere (EndRequest after every request).
void EndWish(GdiWish &wish);

// Puts the DC's own font back wherever font is selected (every drawable's
// memory DC), so that it can be deleted. The measuring DC is its owner's
// business (font_table.cpp).
void DeselectFontEverywhere(HGDIOBJ font);

// A new region from the GC's clip mask or clip rectangles, or NULL for no
// clipping. The caller owns the region.
HRGN BuildClipRegion(const GCRecord &gc);

// ---- the caches (gdi_caches.cpp) --------------------------------------------

// All cached pens, brushes and clip regions together: well below Windows'
// default quota of 10,000 GDI objects per process, and more than a redraw
// uses. Past it the least recently used object no DC has selected goes.
constexpr size_t kCachedObjectLimit = 1024;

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

// Lookups return NULL on a miss (and make a hit the most recently used). The
// Store functions take the object into the cache and return true, or return
// false (object left to the caller) when every cached object is selected in
// some DC. Callers hold the global lock. A DC may keep a cached pen or brush
// selected between requests: whoever selects or deselects one, or deletes a
// DC with one selected, tells NoteCachedSelection (+1, -1), so that it is
// never deleted while selected.
HPEN FindCachedPen(const PenKey &key);
bool StorePen(const PenKey &key, HPEN pen);
HBRUSH FindCachedBrush(uint32_t foreground);
bool StoreBrush(uint32_t foreground, HBRUSH brush);
HRGN FindCachedClipRegion(const ClipRegionKey &key);
bool StoreClipRegion(const ClipRegionKey &key, HRGN region);
void NoteCachedSelection(HGDIOBJ object, int change);

size_t PenCacheSize();
size_t BrushCacheSize();
size_t ClipRegionCacheSize();
size_t CachedObjectCount();
// At the bound: a new object would evict one.
bool ObjectCacheFull();

// Deletes every cached object. XCloseDisplay calls this, after every DC is
// gone: mask ids and draw counts start again when the display is reopened (a
// region made for the old display could clip a different mask of the new
// one), and a closed display holds no GDI object. A DC holds a copy of its
// clip region, never a cached one.
void ReleaseObjectCaches();

// ---- the request frames (gdi_state.cpp) ---------------------------------------

// The GC a request uses: gc itself when GCList still owns it, the display's
// default GC for NULL, otherwise (freed GC, no display, default GC freed) none.
GCRecord *ResolveGC(GC gc);

// What a request's GDI calls work with once its GC is selected.
struct AppliedGC {
    HDC dc = nullptr;
    DrawableRecord *target = nullptr;
    const GCRecord *gc = nullptr;
    HBRUSH fill_brush = nullptr;  // for kUseFillBrush: the brush FillRect takes
};

// A request whose clip is not ordinary for GDI (gdi_route.h) draws
// unclipped into a copy of the target, and the drawing pipeline's clip (the
// GC's clip as a band region, the region GDI would hold for it) and painter
// let the copy's pixels through into the target: what GDI's clipping would
// have left.
class ClipAfterGdi {
public:
    ClipAfterGdi() = default;
    ClipAfterGdi(const ClipAfterGdi &) = delete;
    ClipAfterGdi &operator=(const ClipAfterGdi &) = delete;
    // Takes the request over when the GC's clip is not ordinary: selects the
    // wish into the copy and points applied at it. False (and nothing done)
    // otherwise, or when the copy or the region cannot be made.
    bool Begin(DrawableRecord &target, const GCRecord &gc, const GdiWish &wish, uint32_t select,
               AppliedGC &applied);
    // Ends the request on the copy and lets its pixels through the clip into
    // the target. The copy stays for the next element of an array request,
    // which then copies nothing in.
    void End();
    bool active() const { return target_ != nullptr; }

private:
    DrawableRecord *target_ = nullptr;  // while a request runs on the copy
    DrawableRecord *copy_ = nullptr;
    const spans::BandRegion *region_ = nullptr;
    // The target the last element left the copy equal to, in the box of
    // the clip it had.
    const DrawableRecord *kept_target_ = nullptr;
    uint32_t kept_count_ = 0;
    uint64_t kept_generation_ = 0;
    spans::Box kept_box_{};
};

// Frees the copy such requests draw into (at XCloseDisplay).
void ReleaseClipCopy();

// One drawing request: holds the global lock for its whole life; on the way
// out it deselects and deletes what it made for itself alone, also when the
// request gives up half-way.
//
//     RequestFrame frame;
//     if (!frame.Begin(d, gc, kLineUses)) return 0;
//     ...GDI calls on frame.dc()...
//     return 1;
class RequestFrame {
public:
    // request: the entry point's name, for the X error of a bad drawable or GC.
    explicit RequestFrame(const char *request = __builtin_FUNCTION()) : request_(request) {}
    ~RequestFrame();
    RequestFrame(const RequestFrame &) = delete;
    RequestFrame &operator=(const RequestFrame &) = delete;

    // Finds the target (a valid id with a memory DC) and the GC to use.
    bool Resolve(Drawable d, GC gc);
    // Selects what the request uses of the resolved GC on the resolved target;
    // `select`, a subset of `uses`, narrows what is selected for a request that
    // turns out not to need all of it (a partial arc has no interior).
    void Apply(uint32_t uses) { Apply(*target_, *gc_, uses, uses); }
    void Apply(uint32_t uses, uint32_t select) { Apply(*target_, *gc_, uses, select); }
    // The same for some GC on some drawable: for requests that resolve their own.
    void Apply(DrawableRecord &target, const GCRecord &gc, uint32_t uses) {
        Apply(target, gc, uses, uses);
    }
    void Apply(DrawableRecord &target, const GCRecord &gc, uint32_t uses, uint32_t select);
    bool Begin(Drawable d, GC gc, uint32_t uses) { return Begin(d, gc, uses, uses); }
    bool Begin(Drawable d, GC gc, uint32_t uses, uint32_t select) {
        if (!Resolve(d, gc)) return false;
        Apply(uses, select);
        return true;
    }

    const AppliedGC &applied() const { return applied_; }
    HDC dc() const { return applied_.dc; }
    DrawableRecord &target() const { return *target_; }
    const GCRecord &gc() const { return *gc_; }

private:
    PendingError error_;  // reported once the lock is released
    LayerLock lock_;      // taken before anything else, released last but for the error
    const char *request_;
    DrawableRecord *target_ = nullptr;
    GCRecord *gc_ = nullptr;
    GdiWish wish_;
    AppliedGC applied_;
    ClipAfterGdi clip_after_;
};

// A request over an array (XFillRectangles, XDrawSegments, ...): every element
// is a request of its own that takes and releases the lock, as before, but the
// GC is worked out once and only checked again between elements; it is worked
// out afresh when another thread changed it, or the font table or its clip
// mask, in between. Elements whose target or GC is gone are skipped.
//
//     ArrayRequest request(d, gc, kFillRectUses);
//     for (...) request.Element([&](const AppliedGC &applied) { ... });
class ArrayRequest {
public:
    ArrayRequest(Drawable d, GC gc, uint32_t uses, const char *request = __builtin_FUNCTION())
        : request_(request), drawable_(d), gc_(gc), uses_(uses) {}
    ~ArrayRequest();
    ArrayRequest(const ArrayRequest &) = delete;
    ArrayRequest &operator=(const ArrayRequest &) = delete;

    // Runs draw for one element under the lock; `select` may narrow what is
    // selected for this element, as RequestFrame::Apply's does.
    template <typename Draw>
    void Element(Draw draw) { Element(uses_, draw); }
    template <typename Draw>
    void Element(uint32_t select, Draw draw) {
        LayerLock lock;
        AppliedGC applied;
        if (!Prepare(select, applied)) return;
        draw(static_cast<const AppliedGC &>(applied));
        Finish(*applied.target);
    }

private:
    bool Prepare(uint32_t select, AppliedGC &applied);
    void Finish(DrawableRecord &target);

    PendingError error_;  // a bad drawable or GC, reported as the request ends
    const char *request_;
    Drawable drawable_;
    GC gc_;
    uint32_t uses_;
    GdiWish wish_;
    ClipAfterGdi clip_after_;
};
