// Translating a GC into GDI state on a memory DC that keeps what it has
// selected, and the frames of the drawing requests.
#include "gfx/gdi_state.h"
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_route.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// GDI's pen style for the GC's line attributes (without PS_GEOMETRIC, which
// only matters when the pen is made).
uint32_t PenStyle(const GCRecord &gc) {
    uint32_t style =
        (gc.line_style == LineOnOffDash || gc.line_style == LineDoubleDash) ? PS_DASH : PS_SOLID;
    switch (gc.cap_style) {
        case CapRound: style |= PS_ENDCAP_ROUND; break;
        case CapProjecting: style |= PS_ENDCAP_SQUARE; break;
        default: style |= PS_ENDCAP_FLAT; break;  // CapNotLast, CapButt
    }
    switch (gc.join_style) {
        case JoinRound: style |= PS_JOIN_ROUND; break;
        case JoinBevel: style |= PS_JOIN_BEVEL; break;
        default: style |= PS_JOIN_MITER; break;
    }
    return style;
}

HPEN MakePen(const GCRecord &gc, const PenKey &key) {
    const COLORREF colour = PixelToColorref(gc.foreground);
    // A cosmetic CreatePen pen only draws solid, flat, mitred 1-pixel lines;
    // everything else needs a geometric pen to honour caps, joins and dashes.
    if (key.width > 1 || key.style != (PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER)) {
        LOGBRUSH brush{BS_SOLID, colour, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | key.style, DWORD(key.width), &brush, 0, nullptr);
        if (pen) return pen;
        return CreatePen(PS_SOLID, key.width, colour);
    }
    return CreatePen(PS_SOLID, 1, colour);
}

// The pen the GC asks for: the cached one, or a new one that the cache takes,
// or, with the cache full, one that belongs to the wish alone. NULL when GDI
// refuses: the DC then draws with its own pen, as it did before any request.
//
// Every request fills the pen cache and (unless hollow) the brush cache as it
// always did, whether or not it draws with the object, so the caches hold
// what they held before DCs kept their selection; an object that is not used
// and that the full cache would not take is not made at all.
void WishPen(GdiWish &wish, const GCRecord &gc, bool used) {
    const PenKey key{gc.foreground, std::max(gc.line_width, int32_t(1)), PenStyle(gc)};
    HPEN pen = FindCachedPen(key);
    if (!pen) {
        if (!used && ObjectCacheFull()) return;
        pen = MakePen(gc, key);
        if (pen && !StorePen(key, pen)) {
            if (!used) {
                DeleteObject(pen);
                return;
            }
            wish.pen_owned = true;
        }
    }
    if (used) wish.pen = pen;
}

void WishBrush(GdiWish &wish, const GCRecord &gc, bool used) {
    HBRUSH brush = FindCachedBrush(gc.foreground);
    if (!brush) {
        if (!used && ObjectCacheFull()) return;
        brush = CreateSolidBrush(PixelToColorref(gc.foreground));
        if (brush && !StoreBrush(gc.foreground, brush)) {
            if (!used) {
                DeleteObject(brush);
                return;
            }
            wish.brush_owned = true;
        }
    }
    if (used) wish.brush = brush;
}

HGDIOBJ NullBrush() {
    static const HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    return brush;
}

// A mask that no longer has pixels (freed, or never a drawable) clips nothing;
// naming it by its old key would revive the region of a pixmap that is gone.
DcClipKey ClipKeyOf(const GCRecord &gc) {
    DcClipKey key;
    if (gc.clip_mask != None) {
        const DrawableRecord *mask = LookupDrawable(gc.clip_mask);
        if (!mask || !mask->pixels) return key;
        key.kind = DcClipKey::kMask;
        key.mask = uint32_t(gc.clip_mask);
        key.mask_version = mask->draw_count;
    } else if (gc.clip_rects_on) {
        key.kind = DcClipKey::kRectangles;
        key.rectangles = gc.clip_rects_serial;
    } else {
        return key;
    }
    key.x_origin = gc.clip_x_origin;
    key.y_origin = gc.clip_y_origin;
    return key;
}

// Makes `selected` (with `own`, the DC's own object of that kind) be `want`;
// NULL wants the DC's own object back. A SelectObject that fails leaves the
// DC, and so the record, as they were.
void SelectInto(HDC dc, HGDIOBJ &selected, HGDIOBJ &own, HGDIOBJ want) {
    if (selected == want) return;
    HGDIOBJ object = want ? want : own;
    if (!object) return;
    HGDIOBJ previous = SelectObject(dc, object);
    if (!previous) return;
    if (!own) own = previous;  // the first replacement gives the DC's own object
    NoteCachedSelection(selected, -1);
    NoteCachedSelection(want, +1);
    selected = want;
}

// The region of a clip key. Mask regions come from the cache (or go into
// it); rectangle regions never do, and `owned` says the caller deletes it.
// NULL for no clipping, or when GDI refused.
HRGN ClipRegionFor(const GCRecord &gc, const DcClipKey &want, bool &owned) {
    owned = false;
    if (want.kind == DcClipKey::kMask) {
        const ClipRegionKey key{want.mask, want.mask_version, want.x_origin, want.y_origin};
        HRGN region = FindCachedClipRegion(key);
        if (region) return region;
        region = BuildClipRegion(gc);
        if (region) owned = !StoreClipRegion(key, region);
        return region;
    }
    if (want.kind == DcClipKey::kRectangles) {
        HRGN region = BuildClipRegion(gc);
        owned = region != nullptr;
        return region;
    }
    return nullptr;
}

// The region of the key, made only when the DC holds another one. GDI
// selects a copy, so a region the cache does not keep is deleted at once.
void SelectClip(DrawableRecord &record, const GCRecord &gc, const DcClipKey &want) {
    DcSelection &selection = record.selection;
    if (selection.clip == want) return;
    bool owned = false;
    HRGN region = ClipRegionFor(gc, want, owned);
    SelectClipRgn(record.memory_dc, region);  // NULL: no clipping
    if (owned) DeleteObject(region);
    // A region GDI refused to make clips nothing; the record says so, and the
    // next request tries again.
    selection.clip = (want.kind == DcClipKey::kNone || region) ? want : DcClipKey{};
}

// FillRect's brush: the GC's, or, when GDI refused to make it, the DC's own.
HBRUSH FillBrushOf(const DrawableRecord &record, const GdiWish &wish) {
    if (!(wish.uses & kUseFillBrush)) return nullptr;
    if (wish.brush) return static_cast<HBRUSH>(wish.brush);
    if (record.selection.own_brush) return static_cast<HBRUSH>(record.selection.own_brush);
    return static_cast<HBRUSH>(GetCurrentObject(record.memory_dc, OBJ_BRUSH));
}

// GDI coordinates are 32-bit; sums of caller values that leave that range are
// pinned to its ends instead of wrapping around.
int Clamp32(int64_t value) {
    return int(std::min<int64_t>(std::max<int64_t>(value, INT_MIN), INT_MAX));
}

// ExtCreateRegion adds its rectangles one at a time, and on the platform
// each costs the whole region built so far: beyond a few hundred that is the
// square of the count (a 1704 x 1888 mask of 375 rectangle outlines took it
// 56 s). So chunks of this many rectangles are made in one call each, then
// joined two by two, each join linear in the two regions.
constexpr size_t kRegionChunk = 16;

// One chunk's region. The RGNDATA header and the rectangles go in one buffer,
// reused across requests (under the lock).
HRGN RegionFromChunk(const RECT *rectangles, size_t count) {
    static std::vector<char> buffer;
    const size_t bytes = sizeof(RGNDATAHEADER) + count * sizeof(RECT);
    try {
        buffer.resize(bytes);
    } catch (...) {
        return nullptr;
    }
    RGNDATA *data = reinterpret_cast<RGNDATA *>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(count);
    data->rdh.nRgnSize = DWORD(count * sizeof(RECT));
    RECT bounds = rectangles[0];
    for (size_t i = 0; i < count; ++i) {
        const RECT &r = rectangles[i];
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    data->rdh.rcBound = bounds;
    std::memcpy(data->Buffer, rectangles, count * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(bytes), data);
}

void DeleteRegions(std::vector<HRGN> &regions) {
    for (HRGN region : regions)
        if (region) DeleteObject(region);
    regions.clear();
}

// The union of the given rectangles; NULL when GDI or memory refuses.
// Callers hold the global lock.
HRGN RegionFromRectangles(const std::vector<RECT> &rectangles) {
    if (rectangles.empty()) return CreateRectRgn(0, 0, 0, 0);
    static std::vector<HRGN> level;  // reused; empty between calls
    try {
        level.reserve(rectangles.size() / kRegionChunk + 1);
    } catch (...) {
        return nullptr;
    }
    for (size_t i = 0; i < rectangles.size(); i += kRegionChunk) {
        HRGN chunk = RegionFromChunk(&rectangles[i], std::min(kRegionChunk, rectangles.size() - i));
        if (!chunk) {
            DeleteRegions(level);
            return nullptr;
        }
        level.push_back(chunk);
    }
    while (level.size() > 1) {
        size_t kept = 0;
        for (size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 < level.size()) {
                const bool joined = CombineRgn(level[i], level[i], level[i + 1], RGN_OR) != ERROR;
                DeleteObject(level[i + 1]);
                level[i + 1] = nullptr;
                if (!joined) {
                    DeleteRegions(level);
                    return nullptr;
                }
            }
            level[kept++] = level[i];
        }
        level.resize(kept);
    }
    HRGN region = level[0];
    level.clear();
    return region;
}

// Appends row y's runs of set mask pixels, placed at the origin. When they
// are the runs of the row above, that row's rectangles grow by one row
// instead, so a mask of shapes costs rectangles per band, not per row.
void AddMaskRow(const DrawableRecord &mask, int32_t y, int64_t ox, int64_t oy,
                std::vector<RECT> &runs, size_t &band_start) {
    const uint32_t *row = mask.pixels + size_t(y) * size_t(mask.width);
    const size_t row_start = runs.size();
    int32_t x = 0;
    while (x < mask.width) {
        while (x < mask.width && row[x] == 0) ++x;
        const int32_t run_start = x;
        while (x < mask.width && row[x] != 0) ++x;
        if (x > run_start)
            runs.push_back(RECT{Clamp32(run_start + ox), Clamp32(y + oy), Clamp32(x + ox), Clamp32(y + oy + 1)});
    }
    const size_t count = runs.size() - row_start;
    bool same = count > 0 && row_start - band_start == count;
    for (size_t k = 0; same && k < count; ++k)
        same = runs[band_start + k].left == runs[row_start + k].left &&
               runs[band_start + k].right == runs[row_start + k].right;
    if (same) {
        for (size_t k = 0; k < count; ++k) runs[band_start + k].bottom = runs[row_start + k].bottom;
        runs.resize(row_start);
    } else {
        band_start = row_start;
    }
}

// Every run of set mask pixels as a rectangle placed at the origin, equal
// rows joined into bands; false without memory.
bool MaskRuns(const DrawableRecord &mask, int64_t ox, int64_t oy, std::vector<RECT> &runs) {
    runs.clear();
    size_t band_start = 0;
    try {
        for (int32_t y = 0; y < mask.height; ++y) AddMaskRow(mask, y, ox, oy, runs, band_start);
    } catch (...) {
        runs.clear();
        return false;
    }
    return true;
}

}  // namespace

int DefaultBehaviourFunction(int function) {
    switch (function) {
        case GXclear:
        case GXnoop:
        case GXxor:
        case GXinvert:
        case GXset: return function;
        default: return GXcopy;
    }
}

int RasterOpForFunction(int function) {
    switch (DefaultBehaviourFunction(function)) {
        case GXclear: return R2_BLACK;
        case GXnoop: return R2_NOP;
        case GXxor: return R2_XORPEN;
        case GXinvert: return R2_NOT;
        case GXset: return R2_WHITE;
        default: return R2_COPYPEN;
    }
}

HRGN BuildClipRegion(const GCRecord &gc) {
    if (gc.clip_mask != None) {
        const DrawableRecord *mask = LookupDrawable(gc.clip_mask);
        if (!mask || !mask->pixels) return nullptr;
        // One rectangle per run of set pixels (or per band of equal rows),
        // all handed to GDI at once: one CombineRgn per run costs the square
        // of the runs.
        static std::vector<RECT> runs;  // reused; touched only under the global lock
        if (!MaskRuns(*mask, gc.clip_x_origin, gc.clip_y_origin, runs)) return nullptr;
        return RegionFromRectangles(runs);
    }
    if (gc.clip_rects_on) {
        static std::vector<RECT> rectangles;  // reused; touched only under the global lock
        rectangles.clear();
        try {
            for (const XRectangle &r : gc.clip_rects) {
                const int64_t left = int64_t(r.x) + gc.clip_x_origin;
                const int64_t top = int64_t(r.y) + gc.clip_y_origin;
                if (r.width == 0 || r.height == 0) continue;
                rectangles.push_back(RECT{Clamp32(left), Clamp32(top), Clamp32(left + r.width),
                                          Clamp32(top + r.height)});
            }
        } catch (...) {
            return nullptr;
        }
        return RegionFromRectangles(rectangles);
    }
    return nullptr;
}

void WorkOutWish(GdiWish &wish, const GCRecord &gc, uint32_t uses) {
    wish.uses = uses;
    wish.gc = &gc;
    wish.gc_version = gc.version;
    wish.font_table_version = FontTableVersion();
    WishPen(wish, gc, (uses & kUsePen) != 0);
    if (uses & kUseHollowBrush)
        wish.brush = NullBrush();
    else
        WishBrush(wish, gc, (uses & (kUseBrush | kUseFillBrush)) != 0);
    if (uses & kUseFont) {
        // A freed font is no longer in the table: the DC's own font draws.
        const FontRecord *font = LookupFont(gc.font);
        wish.font = font ? font->font : nullptr;
        wish.text_colour = PixelToColorref(gc.foreground);
        wish.background_colour = PixelToColorref(gc.background);
    }
    if (uses & kUseRop) wish.rop2 = RasterOpForFunction(gc.function);
    if (uses & kUseClip) wish.clip = ClipKeyOf(gc);
}

bool WishStands(const GdiWish &wish, const GCRecord &gc) {
    if (wish.gc != &gc || wish.gc_version != gc.version) return false;
    if ((wish.uses & kUseFont) && wish.font_table_version != FontTableVersion()) return false;
    // The mask may have been made, drawn into or freed since.
    if ((wish.uses & kUseClip) && gc.clip_mask != None && ClipKeyOf(gc) != wish.clip) return false;
    return true;
}

namespace {
// GDI batches per thread, and GdiFlush carries out the calling thread's batch.
thread_local bool t_gdi_unflushed = false;
}  // namespace

void NoteGdiDrawing() { t_gdi_unflushed = true; }

void FlushGdiDrawing() {
    if (!t_gdi_unflushed) return;
    GdiFlush();
    t_gdi_unflushed = false;
}

void SelectWish(DrawableRecord &record, const GdiWish &wish, const GCRecord &gc, uint32_t uses) {
    NoteGdiDrawing();
    HDC dc = record.memory_dc;
    DcSelection &selection = record.selection;
    if (uses & kUsePen) SelectInto(dc, selection.pen, selection.own_pen, wish.pen);
    if (uses & (kUseBrush | kUseHollowBrush))
        SelectInto(dc, selection.brush, selection.own_brush, wish.brush);
    if (uses & kUseFont) {
        SelectInto(dc, selection.font, selection.own_font, wish.font);
        if (selection.text_colour != wish.text_colour) {
            SetTextColor(dc, wish.text_colour);
            selection.text_colour = wish.text_colour;
        }
        if (selection.background_colour != wish.background_colour) {
            SetBkColor(dc, wish.background_colour);
            selection.background_colour = wish.background_colour;
        }
    }
    if (uses & kUseClip) SelectClip(record, gc, wish.clip);
    if ((uses & kUseRop) && selection.rop2 != wish.rop2) {
        SetROP2(dc, wish.rop2);
        selection.rop2 = wish.rop2;
    }
    // Every drawing request passes here, so a mask drawn into since its
    // region was cached gets a new cache key.
    ++record.draw_count;
}

void EndRequest(DrawableRecord &record, const GdiWish &wish) {
    DcSelection &selection = record.selection;
    if (wish.pen_owned && selection.pen == wish.pen)
        SelectInto(record.memory_dc, selection.pen, selection.own_pen, nullptr);
    if (wish.brush_owned && selection.brush == wish.brush)
        SelectInto(record.memory_dc, selection.brush, selection.own_brush, nullptr);
}

void EndWish(GdiWish &wish) {
    if (wish.pen_owned) DeleteObject(wish.pen);
    if (wish.brush_owned) DeleteObject(wish.brush);
    wish = GdiWish{};
}

void DeselectFontEverywhere(HGDIOBJ font) {
    if (!font) return;
    for (const DrawableSlot &slot : DrawableRegistry()) {
        DrawableRecord *record = slot.record();
        if (!record || !record->memory_dc || record->selection.font != font) continue;
        SelectInto(record->memory_dc, record->selection.font, record->selection.own_font, nullptr);
    }
}

namespace {

// The one copy requests clipped after GDI draw into, kept from request to
// request (a fresh buffer of the target's size costs more than the copy) and
// made again when a target of another size needs it. Owned here; freed by
// ReleaseClipCopy, from ReleaseGraphicsTables when the display closes.
DrawableRecord &ClipCopyRecord() {
    static DrawableRecord copy;
    return copy;
}

// Counts the times a request filled the copy from its target, so that an
// array request can tell whether the copy still holds what it left there.
uint64_t &ClipCopyGeneration() {
    static uint64_t generation = 0;
    return generation;
}

DrawableRecord *ClipCopy(int32_t width, int32_t height) {
    DrawableRecord &copy = ClipCopyRecord();
    if (copy.pixels && copy.width == width && copy.height == height) return &copy;
    ReleaseBackBuffer(copy);
    copy = DrawableRecord{};
    ++ClipCopyGeneration();
    return CreateBackBuffer(copy, width, height) ? &copy : nullptr;
}

spans::Box Meet(const spans::Box &a, const spans::Box &b) {
    return spans::Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

void ReleaseClipCopy() {
    ReleaseBackBuffer(ClipCopyRecord());
    ClipCopyRecord() = DrawableRecord{};
}

bool ClipAfterGdi::Begin(DrawableRecord &target, const GCRecord &gc, const GdiWish &wish, uint32_t select,
                         AppliedGC &applied) {
    if (!(select & kUseClip) || wish.clip.kind == DcClipKey::kNone || !target.pixels) return false;
    bool made = false;
    const spans::BandRegion *region = GCClipRegion(gc, made);
    if (!made || !region) return false;
    // A band region's intervals are the rectangles GDI's region of it has.
    const gdi_route::Request request{target.width, target.height, {}, region->xs().size() / 2};
    if (gdi_route::RouteOf(request) != gdi_route::Route::ClipAfterGdi) return false;
    DrawableRecord *copy = ClipCopy(target.width, target.height);
    if (!copy) return false;
    const spans::Box box = Meet(region->box(), spans::Box{0, 0, target.width, target.height});
    // The copy already holds the target inside this box when this object's
    // last element left it so: nothing drew into the target and no other
    // request used the copy since.
    const bool current = kept_target_ == &target && kept_count_ == target.draw_count &&
                         kept_generation_ == ClipCopyGeneration() && kept_box_.x0 <= box.x0 &&
                         kept_box_.y0 <= box.y0 && kept_box_.x1 >= box.x1 && kept_box_.y1 >= box.y1;
    if (!current) {
        // Only the clip's box: nothing outside it is ever let through.
        GdiFlush();  // the target's pending GDI drawing lands before it is copied
        for (int32_t y = box.y0; box.x0 < box.x1 && y < box.y1; ++y) {
            const size_t at = size_t(y) * size_t(target.width) + size_t(box.x0);
            std::memcpy(copy->pixels + at, target.pixels + at, size_t(box.x1 - box.x0) * 4);
        }
        kept_generation_ = ++ClipCopyGeneration();
        kept_box_ = box;
    }
    target_ = &target;
    copy_ = copy;
    region_ = region;
    SelectWish(*copy, wish, gc, select & ~uint32_t(kUseClip));
    // GDI keeps the bounds of what the request draws, so that only that part
    // of the copy is let through.
    SetBoundsRect(copy->memory_dc, nullptr, DCB_ENABLE | DCB_RESET);
    ++target.draw_count;  // drawn into, as every request's target is
    applied = AppliedGC{copy->memory_dc, copy, &gc, FillBrushOf(*copy, wish)};
    return true;
}

void ClipAfterGdi::End() {
    if (!target_) return;
    // The copy lives on between requests, outside the registry that fonts
    // are deselected from before they are deleted: it keeps none of ours.
    DcSelection &selection = copy_->selection;
    SelectInto(copy_->memory_dc, selection.pen, selection.own_pen, nullptr);
    SelectInto(copy_->memory_dc, selection.brush, selection.own_brush, nullptr);
    SelectInto(copy_->memory_dc, selection.font, selection.own_font, nullptr);
    GdiFlush();
    // What the request drew: all of the target when GDI cannot say.
    const spans::Box whole{0, 0, target_->width, target_->height};
    RECT drawn{0, 0, target_->width, target_->height};
    const UINT bounds = GetBoundsRect(copy_->memory_dc, &drawn, DCB_RESET);
    spans::Box area = bounds == 0 ? whole : Meet(spans::Box{drawn.left, drawn.top, drawn.right, drawn.bottom}, whole);
    if (bounds == DCB_RESET) area = spans::Box{0, 0, 0, 0};  // empty: nothing drawn (DCB_SET otherwise)
    // Inside the clip the target now equals the copy; outside it the copy
    // may differ, but nothing there is ever let through.
    if (!area.empty()) {
        spans::PaintSource source;
        source.kind = spans::PaintSource::Kind::Pattern;
        source.op = spans::ReduceSource(GXcopy, ~0u);
        source.copy = true;
        source.source = spans::ConstPixels{copy_->pixels, copy_->width, copy_->height, size_t(copy_->width)};
        spans::SpanPainter painter(spans::Pixels{target_->pixels, target_->width, target_->height,
                                                 size_t(target_->width)},
                                   source);
        spans::ClipSink(region_, whole, painter).Rectangle(area);
    }
    kept_target_ = target_;
    kept_count_ = target_->draw_count;
    copy_ = nullptr;
    target_ = nullptr;
    region_ = nullptr;
}

GCRecord *ResolveGC(GC gc) {
    if (!gc) return g_display ? g_display->default_gc : nullptr;
    // A GC freed with XFreeGC must not be read: refuse it like a missing one.
    return LookupGC(gc);
}

bool RequestFrame::Resolve(Drawable d, GC gc) {
    target_ = LookupDrawable(d);
    if (!target_) error_.Note(BadDrawable, request_, d);
    if (!target_ || !target_->memory_dc) return false;
    gc_ = ResolveGC(gc);
    if (!gc_) error_.Note(BadGC, request_, ResourceNumber(gc));
    return gc_ != nullptr;
}

RequestFrame::~RequestFrame() {
    if (clip_after_.active()) clip_after_.End();
    else if (applied_.target) EndRequest(*applied_.target, wish_);
    EndWish(wish_);
}

void RequestFrame::Apply(DrawableRecord &target, const GCRecord &gc, uint32_t uses,
                         uint32_t select) {
    if (clip_after_.active()) {
        clip_after_.End();
        EndWish(wish_);
    } else if (applied_.target) {
        EndRequest(*applied_.target, wish_);
        EndWish(wish_);
    }
    WorkOutWish(wish_, gc, uses);
    if (clip_after_.Begin(target, gc, wish_, select, applied_)) return;
    SelectWish(target, wish_, gc, select);
    applied_ = AppliedGC{target.memory_dc, &target, &gc, FillBrushOf(target, wish_)};
}

ArrayRequest::~ArrayRequest() {
    // What the wish owns is selected nowhere (every element ends with
    // EndRequest) and belongs to no table: deleting it needs no lock.
    EndWish(wish_);
}

bool ArrayRequest::Prepare(uint32_t select, AppliedGC &applied) {
    DrawableRecord *target = LookupDrawable(drawable_);
    if (!target) error_.Note(BadDrawable, request_, drawable_);
    if (!target || !target->memory_dc) return false;
    const GCRecord *gc = ResolveGC(gc_);
    if (!gc) error_.Note(BadGC, request_, ResourceNumber(gc_));
    if (!gc) return false;
    if (!wish_.gc || !WishStands(wish_, *gc)) {
        EndWish(wish_);
        WorkOutWish(wish_, *gc, uses_);
    }
    if (!clip_after_.Begin(*target, *gc, wish_, select, applied)) {
        SelectWish(*target, wish_, *gc, select);
        applied = AppliedGC{target->memory_dc, target, gc, FillBrushOf(*target, wish_)};
    }
    return true;
}

void ArrayRequest::Finish(DrawableRecord &target) {
    if (clip_after_.active()) clip_after_.End();
    else EndRequest(target, wish_);
}
