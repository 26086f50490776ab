// XCreateWindow and the attribute calls. Of the attributes the layer can use
// the background (pixel or tiled pixmap), the event mask, the cursor and
// override-redirect (a frameless popup); the others are accepted, as a
// top-level Win32 window has no use for them.
#include "core/wm_internal.h"

namespace {

// A pixmap id that can be a background: a live drawable that is not a window
// or the root. None and ParentRelative are handled by the caller.
bool IsPixmapId(XID id) {
    const DrawableRecord *record = LookupDrawable(id);
    return record && !record->is_window && !record->is_root;
}

// None and ParentRelative (no parent to take it from) both mean the pixel.
XID BackgroundPixmapOf(Pixmap pixmap) {
    return pixmap == None || pixmap == ParentRelative ? 0 : pixmap;
}

}  // namespace

void ApplyWindowAttributes(DrawableRecord &record, unsigned long valuemask,
                           const XSetWindowAttributes &attributes) {
    if ((valuemask & CWBackPixmap) &&
        (BackgroundPixmapOf(attributes.background_pixmap) == 0 ||
         IsPixmapId(attributes.background_pixmap)))
        UseBackgroundPixmap(record, BackgroundPixmapOf(attributes.background_pixmap));
    if (valuemask & CWBackPixel)
        UseBackgroundPixel(record, static_cast<uint32_t>(attributes.background_pixel));
    if (valuemask & CWEventMask) record.event_mask = static_cast<uint32_t>(attributes.event_mask);
    if ((valuemask & CWCursor) && (attributes.cursor == None || IsLiveCursor(attributes.cursor)))
        record.cursor = attributes.cursor;
}

extern "C" {

Window XCreateWindow(Display *, Window parent, int x, int y, unsigned int width,
                     unsigned int height, unsigned int, int, unsigned int, Visual *,
                     unsigned long valuemask, XSetWindowAttributes *attributes) {
    if (parent != 1) {
        // No child windows: a window inside another would need the parent's
        // clipping and coordinates, which a top-level Win32 window cannot
        // give. A parent that exists is a request the layer cannot match.
        bool exists;
        {
            LayerLock lock;
            exists = LookupWindowRecord(parent) != nullptr;
        }
        ReportRequestError(exists ? BadMatch : BadWindow, __func__, parent);
        return None;
    }
    if (width == 0 || height == 0) {
        ReportRequestError(BadValue, __func__, 0);
        return None;
    }
    LayerLock lock;
    // X leaves a window without CWBackPixel (background None) unpainted;
    // black is the nearest sound start, as every new pixmap starts at 0.
    const unsigned long background =
        attributes && (valuemask & CWBackPixel) ? attributes->background_pixel : 0;
    const Window w = CreateTopLevelWindow(x, y, width, height, background);
    DrawableRecord *record = LookupWindowRecord(w);
    if (!record) return None;
    if (attributes) {
        ApplyWindowAttributes(*record, valuemask, *attributes);
        if (record->background_pixmap)
            FillWithBackground(*record, 0, 0, record->width, record->height);
        if ((valuemask & CWOverrideRedirect) && attributes->override_redirect) SetOverrideRedirect(w, true);
    }
    return w;
}

int XChangeWindowAttributes(Display *, Window w, unsigned long valuemask,
                            XSetWindowAttributes *attributes) {
    WindowRecordEntry record(w);
    if (!record || (!attributes && valuemask != 0)) return 0;
    if (!attributes) return 1;
    const uint32_t old_mask = record->event_mask;
    ApplyWindowAttributes(*record, valuemask, *attributes);
    if (valuemask & CWOverrideRedirect) SetOverrideRedirect(w, attributes->override_redirect != False);
    if (valuemask & CWEventMask) ExposeOnFirstSelect(w, *record, old_mask);
    return 1;
}

int XSetWindowBackgroundPixmap(Display *, Window w, Pixmap background_pixmap) {
    const XID pixmap = BackgroundPixmapOf(background_pixmap);
    {
        WindowRecordEntry entry(w);
        if (!entry) return 0;
        if (pixmap == 0 || IsPixmapId(pixmap)) {
            UseBackgroundPixmap(*entry, pixmap);
            return 1;
        }
    }
    ReportRequestError(BadPixmap, __func__, pixmap);
    return 0;
}

int XSetWindowBorder(Display *, Window w, unsigned long) {
    LayerLock lock;
    return LookupWindowRecord(w) ? 1 : 0;
}

int XMapRaised(Display *display, Window w) {
    const int result = XMapWindow(display, w);
    if (result) XRaiseWindow(display, w);
    return result;
}

int XMapSubwindows(Display *, Window w) {
    LayerLock lock;
    return LookupWindowRecord(w) ? 1 : 0;
}

int XDestroySubwindows(Display *, Window w) {
    LayerLock lock;
    return LookupWindowRecord(w) ? 1 : 0;
}

}  // extern "C"
