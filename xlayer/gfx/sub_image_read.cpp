// XGetSubImage: XGetImage's pixels written into an existing image at
// (dest_x, dest_y), pixel by pixel through the image's own XPutPixel.
#include "core/display_state.h"

extern "C" XImage *XGetSubImage(Display *display, Drawable d, int x, int y, unsigned int width,
                                unsigned int height, unsigned long plane_mask, int format,
                                XImage *dest_image, int dest_x, int dest_y) {
    if (!dest_image) return nullptr;
    XImage *source = XGetImage(display, d, x, y, width, height, plane_mask, format);
    if (!source) return nullptr;
    // Only the part that lands inside the destination; counted wide, as the
    // caller's offsets and sizes may be anything.
    for (long long row = 0; row < source->height; ++row) {
        const long long to_y = dest_y + row;
        if (to_y < 0 || to_y >= dest_image->height) continue;
        for (long long column = 0; column < source->width; ++column) {
            const long long to_x = dest_x + column;
            if (to_x < 0 || to_x >= dest_image->width) continue;
            XPutPixel(dest_image, int(to_x), int(to_y), XGetPixel(source, int(column), int(row)));
        }
    }
    XDestroyImage(source);
    return dest_image;
}
