// Graphics contexts: creation, change, the setters and freeing.
#include "gfx/gfx_state.h"

#include <algorithm>
#include <new>

std::vector<std::unique_ptr<GCRecord>> &GCList() {
    // Owned here; emptied only by XFreeGC (one record) and ReleaseGCList
    // (XCloseDisplay). At exit the list frees memory only.
    static std::vector<std::unique_ptr<GCRecord>> list;
    return list;
}

bool IsLiveGC(GC gc) {
    if (!gc) return false;
    const auto &list = GCList();
    return std::any_of(list.begin(), list.end(),
                       [gc](const std::unique_ptr<GCRecord> &record) { return record.get() == gc; });
}

void ReleaseGCList() { GCList().clear(); }

namespace {

void ApplyValues(GCRecord &gc, unsigned long mask, const XGCValues &values) {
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
}

}  // namespace

extern "C" {

GC XCreateGC(Display *, Drawable, unsigned long valuemask, XGCValues *values) {
    LayerLock lock;
    std::unique_ptr<GCRecord> record(new (std::nothrow) GCRecord());
    if (!record) return nullptr;
    if (values && valuemask) ApplyValues(*record, valuemask, *values);
    GC gc = record.get();
    try {
        GCList().push_back(std::move(record));
    } catch (const std::bad_alloc &) {
        return nullptr;  // out of memory: no GC rather than an exception
    }
    return gc;
}

int XChangeGC(Display *, GC gc, unsigned long valuemask, XGCValues *values) {
    if (!gc || !values) return 0;
    LayerLock lock;
    if (!IsLiveGC(gc)) return 0;
    ApplyValues(*gc, valuemask, *values);
    return 1;
}

int XFreeGC(Display *, GC gc) {
    LayerLock lock;
    auto &list = GCList();
    auto it = std::find_if(list.begin(), list.end(),
                           [gc](const std::unique_ptr<GCRecord> &record) { return record.get() == gc; });
    if (gc == nullptr || it == list.end()) return 0;
    if (g_display && g_display->default_gc == gc) g_display->default_gc = nullptr;
    list.erase(it);
    return 1;
}

int XSetForeground(Display *, GC gc, unsigned long foreground) {
    LayerLock lock;
    if (IsLiveGC(gc)) gc->foreground = uint32_t(foreground);
    return 1;
}

int XSetBackground(Display *, GC gc, unsigned long background) {
    LayerLock lock;
    if (IsLiveGC(gc)) gc->background = uint32_t(background);
    return 1;
}

int XSetFont(Display *, GC gc, Font font) {
    LayerLock lock;
    if (IsLiveGC(gc)) gc->font = font;
    return 1;
}

int XSetLineAttributes(Display *, GC gc, unsigned int line_width, int line_style, int cap_style,
                       int join_style) {
    LayerLock lock;
    if (IsLiveGC(gc)) {
        gc->line_width = int32_t(line_width);
        gc->line_style = line_style;
        gc->cap_style = cap_style;
        gc->join_style = join_style;
    }
    return 1;
}

int XSetFunction(Display *, GC gc, int function) {
    LayerLock lock;
    if (IsLiveGC(gc)) gc->function = function;
    return 1;
}

int XSetClipMask(Display *, GC gc, Pixmap pixmap) {
    LayerLock lock;
    if (IsLiveGC(gc)) {
        gc->clip_mask = pixmap;
        gc->clip_rects_on = false;
    }
    return 1;
}

int XSetClipOrigin(Display *, GC gc, int clip_x_origin, int clip_y_origin) {
    LayerLock lock;
    if (IsLiveGC(gc)) {
        gc->clip_x_origin = clip_x_origin;
        gc->clip_y_origin = clip_y_origin;
    }
    return 1;
}

int XSetClipRectangles(Display *, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle *rectangles, int n, int) {
    LayerLock lock;
    if (!IsLiveGC(gc)) return 1;
    // A negative count or a missing array is read as no rectangles, which
    // clips everything away: the caller asked for clipping, so drawing
    // everywhere would be the wrong failure.
    if (n < 0 || !rectangles) n = 0;
    try {
        gc->clip_rects.assign(rectangles, rectangles + n);
    } catch (const std::bad_alloc &) {
        gc->clip_rects.clear();  // out of memory: clip everything, as with no rectangles
    }
    gc->clip_mask = None;
    gc->clip_x_origin = clip_x_origin;
    gc->clip_y_origin = clip_y_origin;
    gc->clip_rects_on = true;
    return 1;
}

}  // extern "C"
