// Cursors from pixmaps and glyphs, and the best cursor, tile and stipple
// sizes. The platform's cursors are the system's shapes (XCreateFontCursor),
// so a drawn shape is shown as the arrow; every size is usable.
#include "core/display_state.h"

#include <X11/cursorfont.h>

namespace {

Status AnswerRequestedSize(unsigned int width, unsigned int height, unsigned int *width_return,
                           unsigned int *height_return) {
    if (!width_return || !height_return) return 0;
    *width_return = width;
    *height_return = height;
    return 1;
}

}  // namespace

extern "C" {

Cursor XCreatePixmapCursor(Display *display, Pixmap, Pixmap, XColor *, XColor *, unsigned int,
                           unsigned int) {
    return XCreateFontCursor(display, XC_left_ptr);
}

Cursor XCreateGlyphCursor(Display *display, Font, Font, unsigned int, unsigned int, XColor *,
                          XColor *) {
    return XCreateFontCursor(display, XC_left_ptr);
}

int XRecolorCursor(Display *, Cursor, XColor *, XColor *) { return 1; }

Status XQueryBestSize(Display *, int, Drawable, unsigned int width, unsigned int height,
                      unsigned int *width_return, unsigned int *height_return) {
    return AnswerRequestedSize(width, height, width_return, height_return);
}

Status XQueryBestCursor(Display *, Drawable, unsigned int width, unsigned int height,
                        unsigned int *width_return, unsigned int *height_return) {
    return AnswerRequestedSize(width, height, width_return, height_return);
}

Status XQueryBestTile(Display *, Drawable, unsigned int width, unsigned int height,
                      unsigned int *width_return, unsigned int *height_return) {
    return AnswerRequestedSize(width, height, width_return, height_return);
}

Status XQueryBestStipple(Display *, Drawable, unsigned int width, unsigned int height,
                         unsigned int *width_return, unsigned int *height_return) {
    return AnswerRequestedSize(width, height, width_return, height_return);
}

}  // extern "C"
