// The GC calls beside the toolkit's subset: reading a GC back, copying one
// into another, its GContext, and the setters of the members drawing keeps
// for XGetGCValues only. Every change goes through XChangeGC, so the one
// mask-based setter in gc.cpp stays the only place a member is written.
#include "gfx/gfx_state.h"

#include <new>

namespace {

// Every member the record keeps, as XGCValues carries it.
XGCValues ValuesOf(const GCRecord &gc) {
    XGCValues values{};
    values.function = gc.function;
    values.plane_mask = gc.plane_mask;
    values.foreground = gc.foreground;
    values.background = gc.background;
    values.line_width = gc.line_width;
    values.line_style = gc.line_style;
    values.cap_style = gc.cap_style;
    values.join_style = gc.join_style;
    values.fill_style = gc.fill_style;
    values.fill_rule = gc.fill_rule;
    values.arc_mode = gc.arc_mode;
    values.tile = gc.tile;
    values.stipple = gc.stipple;
    values.ts_x_origin = gc.ts_x_origin;
    values.ts_y_origin = gc.ts_y_origin;
    values.font = gc.font;
    values.subwindow_mode = gc.subwindow_mode;
    values.graphics_exposures = gc.graphics_exposures;
    values.clip_x_origin = gc.clip_x_origin;
    values.clip_y_origin = gc.clip_y_origin;
    values.clip_mask = gc.clip_mask;
    values.dash_offset = gc.dash_offset;
    values.dashes = gc.dashes;
    return values;
}

constexpr unsigned long kAllGCBits = (1UL << (GCLastBit + 1)) - 1;

}  // namespace

extern "C" {

Status XGetGCValues(Display *, GC gc, unsigned long valuemask, XGCValues *values_return) {
    if (!values_return || (valuemask & (GCClipMask | GCDashList))) return 0;
    GCEntry entry(gc);
    if (!entry) return 0;
    const XGCValues all = ValuesOf(*entry);
    // Only the selected members are written, as Xlib does: the others keep
    // what the caller had in them.
    XGCValues out = *values_return;
    if (valuemask & GCFunction) out.function = all.function;
    if (valuemask & GCPlaneMask) out.plane_mask = all.plane_mask;
    if (valuemask & GCForeground) out.foreground = all.foreground;
    if (valuemask & GCBackground) out.background = all.background;
    if (valuemask & GCLineWidth) out.line_width = all.line_width;
    if (valuemask & GCLineStyle) out.line_style = all.line_style;
    if (valuemask & GCCapStyle) out.cap_style = all.cap_style;
    if (valuemask & GCJoinStyle) out.join_style = all.join_style;
    if (valuemask & GCFillStyle) out.fill_style = all.fill_style;
    if (valuemask & GCFillRule) out.fill_rule = all.fill_rule;
    if (valuemask & GCTile) out.tile = all.tile;
    if (valuemask & GCStipple) out.stipple = all.stipple;
    if (valuemask & GCTileStipXOrigin) out.ts_x_origin = all.ts_x_origin;
    if (valuemask & GCTileStipYOrigin) out.ts_y_origin = all.ts_y_origin;
    if (valuemask & GCFont) out.font = all.font;
    if (valuemask & GCSubwindowMode) out.subwindow_mode = all.subwindow_mode;
    if (valuemask & GCGraphicsExposures) out.graphics_exposures = all.graphics_exposures;
    if (valuemask & GCClipXOrigin) out.clip_x_origin = all.clip_x_origin;
    if (valuemask & GCClipYOrigin) out.clip_y_origin = all.clip_y_origin;
    if (valuemask & GCDashOffset) out.dash_offset = all.dash_offset;
    if (valuemask & GCArcMode) out.arc_mode = all.arc_mode;
    *values_return = out;
    return 1;
}

int XCopyGC(Display *display, GC src, unsigned long valuemask, GC dest) {
    LayerLock lock;
    GCRecord *from = LookupGC(src);
    GCRecord *to = LookupGC(dest);
    if (!from || !to) return 0;
    if (from == to) return 1;
    XGCValues values = ValuesOf(*from);
    XChangeGC(display, dest, valuemask & kAllGCBits & ~GCClipMask, &values);
    // What the source GC holds, even of a pixmap freed since it was set.
    if (from->pipeline && (valuemask & (GCTile | GCStipple | GCDashList))) {
        try {
            GCPipelineState &state = PipelineStateOf(*to);
            if (valuemask & GCTile) state.tile_copy = from->pipeline->tile_copy;
            if (valuemask & GCStipple) state.stipple_copy = from->pipeline->stipple_copy;
            if (valuemask & GCDashList) state.dash_list = from->pipeline->dash_list;
        } catch (const std::bad_alloc &) {
            // Out of memory: what XChangeGC made of the values stays.
        }
    }
    // The clip is a mask or a list of rectangles; GCClipMask copies whichever
    // the source has.
    if (valuemask & GCClipMask) {
        try {
            to->clip_rects = from->clip_rects;
            to->clip_rects_on = from->clip_rects_on;
        } catch (const std::bad_alloc &) {
            to->clip_rects.clear();  // out of memory: clip everything away
            to->clip_rects_on = true;
        }
        to->clip_mask = from->clip_mask;
        NoteNewClipRectangles(*to);  // no DC may take the copied clip for the old one
    }
    return 1;
}

GContext XGContextFromGC(GC gc) {
    LayerLock lock;
    return GCContextOf(gc);
}

int XSetState(Display *display, GC gc, unsigned long foreground, unsigned long background,
              int function, unsigned long plane_mask) {
    XGCValues values{};
    values.foreground = foreground;
    values.background = background;
    values.function = function;
    values.plane_mask = plane_mask;
    return XChangeGC(display, gc, GCForeground | GCBackground | GCFunction | GCPlaneMask, &values);
}

int XSetArcMode(Display *display, GC gc, int arc_mode) {
    XGCValues values{};
    values.arc_mode = arc_mode;
    return XChangeGC(display, gc, GCArcMode, &values);
}

int XSetPlaneMask(Display *display, GC gc, unsigned long plane_mask) {
    XGCValues values{};
    values.plane_mask = plane_mask;
    return XChangeGC(display, gc, GCPlaneMask, &values);
}

int XSetGraphicsExposures(Display *display, GC gc, Bool graphics_exposures) {
    XGCValues values{};
    values.graphics_exposures = graphics_exposures;
    return XChangeGC(display, gc, GCGraphicsExposures, &values);
}

int XSetFillStyle(Display *display, GC gc, int fill_style) {
    XGCValues values{};
    values.fill_style = fill_style;
    return XChangeGC(display, gc, GCFillStyle, &values);
}

int XSetFillRule(Display *display, GC gc, int fill_rule) {
    XGCValues values{};
    values.fill_rule = fill_rule;
    return XChangeGC(display, gc, GCFillRule, &values);
}

int XSetTile(Display *display, GC gc, Pixmap tile) {
    XGCValues values{};
    values.tile = tile;
    return XChangeGC(display, gc, GCTile, &values);
}

int XSetStipple(Display *display, GC gc, Pixmap stipple) {
    XGCValues values{};
    values.stipple = stipple;
    return XChangeGC(display, gc, GCStipple, &values);
}

int XSetTSOrigin(Display *display, GC gc, int ts_x_origin, int ts_y_origin) {
    XGCValues values{};
    values.ts_x_origin = ts_x_origin;
    values.ts_y_origin = ts_y_origin;
    return XChangeGC(display, gc, GCTileStipXOrigin | GCTileStipYOrigin, &values);
}

// The whole list is kept (an odd one twice over, as X repeats it);
// XGCValues carries its first element. A list with a 0 element is refused,
// as the protocol refuses it.
int XSetDashes(Display *display, GC gc, int dash_offset, const char *dash_list, int n) {
    if (!dash_list || n < 1) return 0;
    for (int i = 0; i < n; ++i)
        if (dash_list[i] == 0) return 0;
    XGCValues values{};
    values.dash_offset = dash_offset;
    values.dashes = dash_list[0];
    if (!XChangeGC(display, gc, GCDashOffset | GCDashList, &values)) return 0;
    GCEntry entry(gc);
    if (!entry) return 0;
    try {
        std::vector<uint8_t> &list = PipelineStateOf(*entry).dash_list;
        const auto *bytes = reinterpret_cast<const uint8_t *>(dash_list);
        list.assign(bytes, bytes + n);
        if (n % 2) list.insert(list.end(), bytes, bytes + n);
    } catch (const std::bad_alloc &) {
        if (entry->pipeline) entry->pipeline->dash_list.clear();  // out of memory: the first length on and off
    }
    ++entry->version;
    return 1;
}

int XSetSubwindowMode(Display *display, GC gc, int subwindow_mode) {
    XGCValues values{};
    values.subwindow_mode = subwindow_mode;
    return XChangeGC(display, gc, GCSubwindowMode, &values);
}

}  // extern "C"
