// XCopyPlane: one bit plane of a drawable drawn in the GC's foreground (bit
// set) and background (bit clear). The plane becomes an image of those two
// colours and goes through XPutImage, so the GC's clip applies exactly as it
// does for images, and a source that is also the destination is read whole
// before anything is written.
#include "gfx/drawing_pipeline.h"
#include "gfx/gfx_state.h"

#include <cstdlib>

extern "C" {

int XCopyPlane(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
               unsigned int width, unsigned int height, int dest_x, int dest_y,
               unsigned long plane) {
    if (plane == 0 || (plane & (plane - 1)) != 0) return 0;
    if (DrawsByXRules())
        return pipeline::CopyPlane(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y, plane);
    LayerLock lock;
    const DrawableRecord *source = LookupDrawable(src);
    const DrawableRecord *target = LookupDrawable(dest);
    if (!source || !source->pixels || !target || !target->pixels) return 0;
    const GCRecord *colours = gc ? LookupGC(gc) : (g_display ? g_display->default_gc : nullptr);
    if (!colours) return 0;

    // Only the part of the area inside the source has bits to draw; the
    // clipped size is at most the source's, so its bytes fit.
    const AreaInBuffer area =
        ClipAreaToBuffer(src_x, src_y, width, height, source->width, source->height);
    if (area.empty()) return 1;
    const int64_t columns = area.end_column - area.first_column;
    const int64_t rows = area.end_row - area.first_row;
    auto *pixels = static_cast<uint32_t *>(std::malloc(size_t(columns * rows) * 4));
    if (!pixels) return 0;
    for (int64_t row = 0; row < rows; ++row) {
        const uint32_t *in = source->pixels + (src_y + area.first_row + row) * source->width +
                             (src_x + area.first_column);
        uint32_t *out = pixels + row * columns;
        for (int64_t column = 0; column < columns; ++column)
            out[column] = (in[column] & plane) ? colours->foreground : colours->background;
    }
    XImage *image = XCreateImage(display, nullptr, 24, ZPixmap, 0, reinterpret_cast<char *>(pixels),
                                 unsigned(columns), unsigned(rows), 32, 0);
    if (!image) {
        std::free(pixels);
        return 0;
    }
    const int drawn = XPutImage(display, dest, gc, image, 0, 0, int(dest_x + area.first_column),
                                int(dest_y + area.first_row), unsigned(columns), unsigned(rows));
    XDestroyImage(image);  // frees pixels
    return drawn;
}

}  // extern "C"
