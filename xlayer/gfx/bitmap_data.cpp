// XCreatePixmapFromBitmapData: the bits of a bitmap, read as
// XCreateBitmapFromData reads them, turned into two colours in a pixmap of
// the asked depth.
#include "gfx/gfx_state.h"

extern "C" {

Pixmap XCreatePixmapFromBitmapData(Display *display, Drawable d, char *data, unsigned int width,
                                   unsigned int height, unsigned long foreground,
                                   unsigned long background, unsigned int depth) {
    LayerLock lock;
    const Pixmap pixmap = XCreateBitmapFromData(display, d, data, width, height);
    if (pixmap == None) return None;
    DrawableRecord *record = LookupDrawable(pixmap);
    if (!record) return None;
    record->depth = depth;
    if (!record->pixels) return pixmap;
    // XCreateBitmapFromData succeeded, so width x height words exist.
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        record->pixels[i] = record->pixels[i] ? uint32_t(foreground) : uint32_t(background);
    return pixmap;
}

}  // extern "C"
