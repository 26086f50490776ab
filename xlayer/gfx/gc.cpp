// Graphics contexts: creation, change, the setters and freeing.
#include "gfx/drawing_pipeline.h"
#include "gfx/gfx_state.h"

#include <new>

namespace {

uint64_t g_clip_rects_serial = 0;  // touched under the global lock only

// The tile's or stipple's pixels kept in the GC; without memory the GC has
// none, and draws as X's own default would.
void KeepPattern(GCRecord &gc, Pixmap pixmap, std::shared_ptr<const PatternCopy> GCPipelineState::*member) {
    if (pixmap == None && !gc.pipeline) return;
    try {
        PipelineStateOf(gc).*member = CopyPattern(pixmap);
    } catch (...) {
        if (gc.pipeline) (*gc.pipeline).*member = nullptr;
    }
}

// The one way a GC's members change: XCreateGC, XChangeGC and every setter
// come here, so the rule that a clip mask switches the clip rectangles off is
// written once, and so is the new version that tells an array request half-way
// through that the GC it worked out has changed.
void ApplyValues(GCRecord &gc, unsigned long mask, const XGCValues &values) {
    ++gc.version;
    if (mask & GCFunction) gc.function = values.function;
    if (mask & GCForeground) gc.foreground = uint32_t(values.foreground);
    if (mask & GCBackground) gc.background = uint32_t(values.background);
    if (mask & GCLineWidth) gc.line_width = values.line_width;
    if (mask & GCLineStyle) gc.line_style = values.line_style;
    if (mask & GCCapStyle) gc.cap_style = values.cap_style;
    if (mask & GCJoinStyle) gc.join_style = values.join_style;
    if (mask & GCFont) gc.font = values.font;
    if (mask & GCClipMask) {
        gc.clip_mask = values.clip_mask;
        gc.clip_rects_on = false;
    }
    if (mask & GCClipXOrigin) gc.clip_x_origin = values.clip_x_origin;
    if (mask & GCClipYOrigin) gc.clip_y_origin = values.clip_y_origin;
    if (mask & GCArcMode) gc.arc_mode = values.arc_mode;
    if (mask & GCPlaneMask) gc.plane_mask = uint32_t(values.plane_mask);
    if (mask & GCFillStyle) gc.fill_style = values.fill_style;
    if (mask & GCFillRule) gc.fill_rule = values.fill_rule;
    if (mask & GCTile) {
        gc.tile = values.tile;
        KeepPattern(gc, values.tile, &GCPipelineState::tile_copy);
    }
    if (mask & GCStipple) {
        gc.stipple = values.stipple;
        KeepPattern(gc, values.stipple, &GCPipelineState::stipple_copy);
    }
    if (mask & GCTileStipXOrigin) gc.ts_x_origin = values.ts_x_origin;
    if (mask & GCTileStipYOrigin) gc.ts_y_origin = values.ts_y_origin;
    if (mask & GCSubwindowMode) gc.subwindow_mode = values.subwindow_mode;
    if (mask & GCGraphicsExposures) gc.graphics_exposures = values.graphics_exposures;
    if (mask & GCDashOffset) gc.dash_offset = values.dash_offset;
    if (mask & GCDashList) {
        gc.dashes = values.dashes;
        if (gc.pipeline) gc.pipeline->dash_list.clear();  // the one length, on and off
    }
}

// What every setter shares: the masked change on a live GC. Setters answer 1
// whether or not the GC is live; only XChangeGC reports a dead one.
int SetMasked(GC gc, unsigned long mask, const XGCValues &values) {
    GCEntry entry(gc);
    if (entry) ApplyValues(*entry, mask, values);
    return 1;
}

// What a new GC starts with where the two behaviours part, the one place
// they do: the layer's own white background and 1-pixel line, or Xlib's
// foreground 0, background 1 and line width 0 (X's thin line). The other
// members start at Xlib's defaults in both (the record's initial values).
unsigned long GCDefaults(XGCValues &values) {
    values = XGCValues{};
    values.foreground = 0;
    values.background = XlibCompatOn() ? 1 : 0xFFFFFF;
    values.line_width = XlibCompatOn() ? 0 : 1;
    return GCForeground | GCBackground | GCLineWidth;
}

}  // namespace

GCPipelineState &PipelineStateOf(const GCRecord &gc) {
    if (!gc.pipeline) gc.pipeline.reset(new GCPipelineState());
    return *gc.pipeline;
}

std::shared_ptr<const PatternCopy> CopyPattern(Pixmap pixmap) {
    const DrawableRecord *record = pixmap != None ? LookupDrawable(pixmap) : nullptr;
    if (!record || !record->pixels || record->width <= 0 || record->height <= 0) return nullptr;
    try {
        auto copy = std::make_shared<PatternCopy>();
        copy->pixels.assign(record->pixels, record->pixels + size_t(record->width) * size_t(record->height));
        copy->width = record->width;
        copy->height = record->height;
        copy->id = pixmap;
        copy->draw_count = record->draw_count;
        return copy;
    } catch (...) {
        return nullptr;  // no memory: drawn as if the GC had none
    }
}

void NoteNewClipRectangles(GCRecord &gc) {
    ++gc.version;
    gc.clip_rects_serial = ++g_clip_rects_serial;
}

extern "C" {

GC XCreateGC(Display *, Drawable, unsigned long valuemask, XGCValues *values) {
    LayerLock lock;
    GC gc = NewGCRecord();  // out of memory or of addresses: NULL, no exception
    if (!gc) return nullptr;
    XGCValues defaults;
    ApplyValues(*gc, GCDefaults(defaults), defaults);
    if (values && valuemask) ApplyValues(*gc, valuemask, *values);
    return gc;
}

int XChangeGC(Display *, GC gc, unsigned long valuemask, XGCValues *values) {
    if (!gc || !values) return 0;
    GCEntry entry(gc);
    if (!entry) return 0;
    ApplyValues(*entry, valuemask, *values);
    return 1;
}

int XFreeGC(Display *, GC gc) {
    GCEntry entry(gc);
    if (!entry) return 0;
    if (g_display && g_display->default_gc == gc) g_display->default_gc = nullptr;
    FreeGCRecord(gc);
    return 1;
}

int XSetForeground(Display *, GC gc, unsigned long foreground) {
    XGCValues values{};
    values.foreground = foreground;
    return SetMasked(gc, GCForeground, values);
}

int XSetBackground(Display *, GC gc, unsigned long background) {
    XGCValues values{};
    values.background = background;
    return SetMasked(gc, GCBackground, values);
}

int XSetFont(Display *, GC gc, Font font) {
    XGCValues values{};
    values.font = font;
    return SetMasked(gc, GCFont, values);
}

int XSetLineAttributes(Display *, GC gc, unsigned int line_width, int line_style, int cap_style,
                       int join_style) {
    XGCValues values{};
    values.line_width = int(line_width);
    values.line_style = line_style;
    values.cap_style = cap_style;
    values.join_style = join_style;
    return SetMasked(gc, GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle, values);
}

int XSetFunction(Display *, GC gc, int function) {
    XGCValues values{};
    values.function = function;
    return SetMasked(gc, GCFunction, values);
}

int XSetClipMask(Display *, GC gc, Pixmap pixmap) {
    XGCValues values{};
    values.clip_mask = pixmap;
    return SetMasked(gc, GCClipMask, values);
}

int XSetClipOrigin(Display *, GC gc, int clip_x_origin, int clip_y_origin) {
    XGCValues values{};
    values.clip_x_origin = clip_x_origin;
    values.clip_y_origin = clip_y_origin;
    return SetMasked(gc, GCClipXOrigin | GCClipYOrigin, values);
}

int XSetClipRectangles(Display *, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle *rectangles, int n, int) {
    GCEntry entry(gc);
    if (!entry) return 1;
    // A negative count or a missing array is read as no rectangles, which
    // clips everything away: the caller asked for clipping, so drawing
    // everywhere would be the wrong failure.
    if (n < 0 || !rectangles) n = 0;
    try {
        entry->clip_rects.assign(rectangles, rectangles + n);
    } catch (const std::bad_alloc &) {
        entry->clip_rects.clear();  // out of memory: clip everything, as with no rectangles
    }
    entry->clip_mask = None;
    entry->clip_x_origin = clip_x_origin;
    entry->clip_y_origin = clip_y_origin;
    entry->clip_rects_on = true;
    // New rectangles are a new clip key, even when a DC holds the region of
    // this GC's old ones.
    NoteNewClipRectangles(*entry);
    return 1;
}

}  // extern "C"
