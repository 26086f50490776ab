// Translating a GC into GDI state for one request, and back.
#include "gfx/gdi_state.h"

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

void SelectPen(GdiState &state, const GCRecord &gc, int32_t pen_width) {
    const int32_t width = pen_width > 0 ? pen_width : std::max(gc.line_width, int32_t(1));
    const PenKey key{gc.foreground, width, PenStyle(gc)};
    state.pen = FindCachedPen(key);
    if (state.pen) {
        state.pen_cached = true;
        return;
    }
    state.pen = MakePen(gc, key);
    if (state.pen) state.pen_cached = StorePen(key, state.pen);
}

void SelectBrush(GdiState &state, const GCRecord &gc, bool hollow) {
    if (hollow) {
        state.brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        state.brush_cached = true;
        return;
    }
    state.brush = FindCachedBrush(gc.foreground);
    if (state.brush) {
        state.brush_cached = true;
        return;
    }
    state.brush = CreateSolidBrush(PixelToColorref(gc.foreground));
    if (state.brush) state.brush_cached = StoreBrush(gc.foreground, state.brush);
}

void SelectClipRegion(GdiState &state, const GCRecord &gc) {
    if (gc.clip_mask != None) {
        // A mask that no longer has pixels (freed, or never a drawable)
        // clips nothing; looking its old key up would revive the region of a
        // pixmap that is gone.
        const DrawableRecord *mask = LookupDrawable(gc.clip_mask);
        if (mask && mask->pixels) {
            const ClipRegionKey key{uint32_t(gc.clip_mask), mask->draw_count, gc.clip_x_origin,
                                    gc.clip_y_origin};
            state.clip_region = FindCachedClipRegion(key);
            if (state.clip_region) {
                state.region_cached = true;
            } else {
                state.clip_region = BuildClipRegion(gc);
                if (state.clip_region) state.region_cached = StoreClipRegion(key, state.clip_region);
            }
        }
    } else {
        state.clip_region = BuildClipRegion(gc);  // rectangles are never cached
    }
    SelectClipRgn(state.dc, state.clip_region);  // GDI selects a copy
}

// GDI coordinates are 32-bit; sums of caller values that leave that range are
// pinned to its ends instead of wrapping around.
int Clamp32(int64_t value) {
    return int(std::min<int64_t>(std::max<int64_t>(value, INT_MIN), INT_MAX));
}

void AddRectangle(HRGN region, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    HRGN rectangle = CreateRectRgn(Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom));
    if (!rectangle) return;
    CombineRgn(region, region, rectangle, RGN_OR);
    DeleteObject(rectangle);
}

// A region made of the given rectangles in one call. The RGNDATA header and
// the rectangles go in one buffer, reused across requests (under the lock).
HRGN RegionFromRectangles(const std::vector<RECT> &rectangles) {
    if (rectangles.empty()) return CreateRectRgn(0, 0, 0, 0);
    static std::vector<char> buffer;
    const size_t bytes = sizeof(RGNDATAHEADER) + rectangles.size() * sizeof(RECT);
    if (bytes > 0x7FFFFFFF) return nullptr;  // ExtCreateRegion takes a DWORD count
    try {
        buffer.resize(bytes);
    } catch (...) {
        return nullptr;
    }
    RGNDATA *data = reinterpret_cast<RGNDATA *>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(rectangles.size());
    data->rdh.nRgnSize = DWORD(rectangles.size() * sizeof(RECT));
    RECT bounds = rectangles[0];
    for (const RECT &r : rectangles) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    data->rdh.rcBound = bounds;
    std::memcpy(data->Buffer, rectangles.data(), rectangles.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(bytes), data);
}

}  // namespace

int RasterOpForFunction(int function) {
    switch (function) {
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
        // One rectangle per run of set pixels, all handed to GDI at once: one
        // CombineRgn per run costs the square of the runs.
        static std::vector<RECT> runs;  // reused; touched only under the global lock
        runs.clear();
        const int64_t ox = gc.clip_x_origin;
        const int64_t oy = gc.clip_y_origin;
        try {
            for (int32_t y = 0; y < mask->height; ++y) {
                const uint32_t *row = mask->pixels + size_t(y) * size_t(mask->width);
                int32_t x = 0;
                while (x < mask->width) {
                    while (x < mask->width && row[x] == 0) ++x;
                    const int32_t run_start = x;
                    while (x < mask->width && row[x] != 0) ++x;
                    if (x > run_start)
                        runs.push_back(RECT{Clamp32(run_start + ox), Clamp32(y + oy), Clamp32(x + ox),
                                            Clamp32(y + oy + 1)});
                }
            }
        } catch (...) {
            return nullptr;
        }
        return RegionFromRectangles(runs);
    }
    if (gc.clip_rects_on) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (!region) return nullptr;
        for (const XRectangle &r : gc.clip_rects) {
            const int64_t left = int64_t(r.x) + gc.clip_x_origin;
            const int64_t top = int64_t(r.y) + gc.clip_y_origin;
            AddRectangle(region, left, top, left + r.width, top + r.height);
        }
        return region;
    }
    return nullptr;
}

void ApplyGC(GdiState &state, DrawableRecord &record, const GCRecord &gc, bool hollow,
             int32_t pen_width) {
    state = GdiState{};
    state.dc = record.memory_dc;

    SelectPen(state, gc, pen_width);
    SelectBrush(state, gc, hollow);
    // A pen or brush GDI refused to make leaves the DC with what it has.
    if (state.pen) state.old_pen = SelectObject(state.dc, state.pen);
    if (state.brush) state.old_brush = SelectObject(state.dc, state.brush);

    SetTextColor(state.dc, PixelToColorref(gc.foreground));
    SetBkColor(state.dc, PixelToColorref(gc.background));
    SetBkMode(state.dc, TRANSPARENT);

    // A freed font is no longer in the table: the DC keeps the font it has.
    const FontRecord *font = LookupFont(gc.font);
    if (font && font->font) state.old_font = SelectObject(state.dc, font->font);

    SelectClipRegion(state, gc);

    // Every drawing request passes here, so a mask drawn into since its
    // region was cached gets a new cache key.
    ++record.draw_count;

    state.old_rop2 = SetROP2(state.dc, RasterOpForFunction(gc.function));
}

void RestoreGdiState(GdiState &state) {
    if (!state.dc) return;
    if (state.old_pen) SelectObject(state.dc, state.old_pen);
    if (state.old_brush) SelectObject(state.dc, state.old_brush);
    if (state.old_font) SelectObject(state.dc, state.old_font);
    SelectClipRgn(state.dc, nullptr);
    if (state.old_rop2) SetROP2(state.dc, state.old_rop2);
    if (state.pen && !state.pen_cached) DeleteObject(state.pen);
    if (state.brush && !state.brush_cached) DeleteObject(state.brush);
    if (state.clip_region && !state.region_cached) DeleteObject(state.clip_region);
    state = GdiState{};
}

GCRecord *ResolveGC(GC gc) {
    if (!gc) return g_display ? g_display->default_gc : nullptr;
    // A GC freed with XFreeGC must not be read: refuse it like a missing one.
    return LookupGC(gc);
}

bool RequestFrame::Resolve(Drawable d, GC gc) {
    target_ = LookupDrawable(d);
    if (!target_ || !target_->memory_dc) return false;
    gc_ = ResolveGC(gc);
    return gc_ != nullptr;
}
