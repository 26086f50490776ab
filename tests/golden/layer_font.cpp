/*
 * Opens a display for a single font query, copies the loaded font's metrics into the record, which
 * stays untouched on failure, and releases both again.
 */
#include "tests/golden/layer_font.h"

#include <X11/Xlib.h>

bool layer_font_metrics(const char *xlfd, FontRecord *record) {
    Display *display = XOpenDisplay(nullptr);
    if (!display) return false;
    XFontStruct *font = XLoadQueryFont(display, xlfd);
    if (font) {
        record->xlfd = xlfd;
        record->ascent = font->ascent;
        record->descent = font->descent;
        record->m_width = font->max_bounds.width;
        XFreeFont(display, font);
    }
    XCloseDisplay(display);
    return font != nullptr;
}
