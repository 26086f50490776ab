// XDrawText and XDrawText16: runs of text, each moved by its delta and drawn
// in its own font when it names one. As with the protocol's PolyText, a run's
// font becomes the GC's font.
#include "core/display_state.h"

namespace {

// The pen advance of a run in the GC's current font; 0 when it has none.
template <typename Measure>
int RunWidth(Display *display, GC gc, Measure measure) {
    XFontStruct *font = XQueryFont(display, XGContextFromGC(gc));
    if (!font) return 0;
    const int width = measure(font);
    XFreeFontInfo(nullptr, font, 1);
    return width;
}

}  // namespace

extern "C" {

int XDrawText(Display *display, Drawable d, GC gc, int x, int y, XTextItem *items, int nitems) {
    if (!items || nitems < 0) return 0;
    // The pen position is kept wide: many runs of large deltas must not overflow.
    long long pen = x;
    for (int i = 0; i < nitems; ++i) {
        const XTextItem &item = items[i];
        if (item.font != None) XSetFont(display, gc, item.font);
        pen += item.delta;
        if (!item.chars || item.nchars <= 0) continue;
        const int at = pen < -0x7FFFFFFFLL ? -0x7FFFFFFF : pen > 0x7FFFFFFFLL ? 0x7FFFFFFF : int(pen);
        XDrawString(display, d, gc, at, y, item.chars, item.nchars);
        pen += RunWidth(display, gc, [&](XFontStruct *f) { return XTextWidth(f, item.chars, item.nchars); });
    }
    return 1;
}

int XDrawText16(Display *display, Drawable d, GC gc, int x, int y, XTextItem16 *items, int nitems) {
    if (!items || nitems < 0) return 0;
    long long pen = x;
    for (int i = 0; i < nitems; ++i) {
        const XTextItem16 &item = items[i];
        if (item.font != None) XSetFont(display, gc, item.font);
        pen += item.delta;
        if (!item.chars || item.nchars <= 0) continue;
        const int at = pen < -0x7FFFFFFFLL ? -0x7FFFFFFF : pen > 0x7FFFFFFFLL ? 0x7FFFFFFF : int(pen);
        XDrawString16(display, d, gc, at, y, item.chars, item.nchars);
        pen += RunWidth(display, gc, [&](XFontStruct *f) { return XTextWidth16(f, item.chars, item.nchars); });
    }
    return 1;
}

}  // extern "C"
