// XCreateWindow and the attribute calls. A top-level window uses the
// background (pixel, tiled pixmap or None), the event mask, the cursor and
// override-redirect (a frameless popup) and accepts the others, as a Win32
// window has no use for them; a subwindow (a window with a parent other than
// the root) uses them all: None and ParentRelative backgrounds, the border,
// both gravities and the do-not-propagate mask.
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

// A depth XCreateWindow accepts: CopyFromParent (the parent's, which a new
// record already has) or a depth of the one visual (24 colour bits in 32-bit
// words), taken as asked. Any other is X's BadMatch.
bool IsWindowDepth(int depth) { return depth == CopyFromParent || depth == 24 || depth == 32; }

// An InputOnly window has no pixels, and X gives it depth 0.
void SetCreatedDepth(DrawableRecord &record, int depth) {
    if (record.input_only) record.depth = 0;
    else if (depth != CopyFromParent) record.depth = uint32_t(depth);
}

}  // namespace

void ApplyWindowAttributes(DrawableRecord &record, unsigned long valuemask,
                           const XSetWindowAttributes &attributes) {
    if ((valuemask & CWBackPixmap) &&
        (BackgroundPixmapOf(attributes.background_pixmap) == 0 ||
         IsPixmapId(attributes.background_pixmap))) {
        UseBackgroundPixmap(record, BackgroundPixmapOf(attributes.background_pixmap));
        record.background_none = attributes.background_pixmap == None;
        record.parent_relative = record.is_subwindow && attributes.background_pixmap == ParentRelative;
    }
    if (valuemask & CWBackPixel) {
        UseBackgroundPixel(record, static_cast<uint32_t>(attributes.background_pixel));
        record.background_none = record.parent_relative = 0;
    }
    if (record.is_subwindow) {
        if (valuemask & CWBorderPixmap) {
            const bool pixmap = IsPixmapId(attributes.border_pixmap);
            record.border_pixmap = pixmap ? attributes.border_pixmap : 0;  // CopyFromParent: the pixel
        }
        if (valuemask & CWBorderPixel) {
            record.border_pixel = static_cast<uint32_t>(attributes.border_pixel);
            record.border_pixmap = 0;
        }
        if (valuemask & CWBitGravity) record.bit_gravity = attributes.bit_gravity;
        if (valuemask & CWDontPropagate) record.do_not_propagate = static_cast<uint32_t>(attributes.do_not_propagate_mask);
        if (valuemask & CWOverrideRedirect) record.override_redirect = attributes.override_redirect != False;
    }
    if (valuemask & CWEventMask) record.event_mask = static_cast<uint32_t>(attributes.event_mask);
    if ((valuemask & CWCursor) && (attributes.cursor == None || IsLiveCursor(attributes.cursor)))
        record.cursor = attributes.cursor;
}

extern "C" {

Window XCreateWindow(Display *, Window parent, int x, int y, unsigned int width,
                     unsigned int height, unsigned int border_width, int depth, unsigned int window_class,
                     Visual *, unsigned long valuemask, XSetWindowAttributes *attributes) {
    PendingError error;  // reported once the lock is released
    if (width == 0 || height == 0) {
        error.Note(BadValue, __func__, 0);
        return None;
    }
    if (window_class != InputOnly && !IsWindowDepth(depth)) {
        error.Note(BadMatch, __func__, parent);
        return None;
    }
    if (parent != 1) {
        LayerLock lock;
        const bool override_redirect =
            attributes && (valuemask & CWOverrideRedirect) && attributes->override_redirect;
        const Window w = CreateSubwindow(parent, x, y, width, height, border_width, window_class == InputOnly,
                                         override_redirect);
        DrawableRecord *record = w ? PeekDrawable(w) : nullptr;
        if (!record) {
            if (!LookupWindow(parent)) error.Note(BadWindow, __func__, parent);
            return None;
        }
        SetCreatedDepth(*record, depth);
        // X's default background is None: the window starts with the pixels under it.
        record->background_none = 1;
        if (attributes) ApplyWindowAttributes(*record, valuemask, *attributes);
        if (attributes && (valuemask & CWWinGravity))
            WindowTree().Find(w)->win_gravity = attributes->win_gravity;
        return w;
    }
    LayerLock lock;
    // X leaves a window without a background (None) unpainted; black is the
    // nearest sound start, as every new pixmap starts at 0.
    const unsigned long background =
        attributes && (valuemask & CWBackPixel) ? attributes->background_pixel : 0;
    const Window w = CreateTopLevelWindow(x, y, width, height, background);
    DrawableRecord *record = LookupWindowRecord(w);
    if (!record) return None;
    SetCreatedDepth(*record, depth);
    record->background_none = !(attributes && (valuemask & CWBackPixel));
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
    if (record->is_subwindow && (valuemask & CWWinGravity))
        if (window_tree::Node *node = WindowTree().Find(w)) node->win_gravity = attributes->win_gravity;
    if (record->is_subwindow && (valuemask & (CWBorderPixel | CWBorderPixmap))) PaintTreeBorder(w);
    if ((valuemask & CWOverrideRedirect) && !record->is_subwindow)
        SetOverrideRedirect(w, attributes->override_redirect != False);
    if (valuemask & CWEventMask) ExposeOnFirstSelect(w, *record, old_mask);
    return 1;
}

int XSetWindowBackgroundPixmap(Display *, Window w, Pixmap background_pixmap) {
    const XID pixmap = BackgroundPixmapOf(background_pixmap);
    WindowRecordEntry entry(w);
    if (!entry) return 0;
    if (pixmap != 0 && !IsPixmapId(pixmap)) {
        entry.Fail(BadPixmap, pixmap);
        return 0;
    }
    UseBackgroundPixmap(*entry, pixmap);
    entry->background_none = background_pixmap == None;
    entry->parent_relative = entry->is_subwindow && background_pixmap == ParentRelative;
    return 1;
}

int XSetWindowBorder(Display *, Window w, unsigned long border_pixel) {
    WindowRecordEntry record(w);
    if (!record) return 0;
    if (record->is_subwindow) {
        record->border_pixel = static_cast<uint32_t>(border_pixel);
        record->border_pixmap = 0;
        PaintTreeBorder(w);
    }
    return 1;
}

int XMapRaised(Display *display, Window w) {
    bool subwindow = false;
    {
        LayerLock lock;
        const DrawableRecord *record = LookupWindow(w);
        subwindow = record && record->is_subwindow;
    }
    // A subwindow is raised first, as X does, so its mapping exposes it once
    // on top; a top-level window is raised once shown.
    if (subwindow) XRaiseWindow(display, w);
    const int result = XMapWindow(display, w);
    if (result && !subwindow) XRaiseWindow(display, w);
    return result;
}

}  // extern "C"
