/*
 * Stands between the code under test and Xlib: each __wrap_ function notes a call in LayerCallLog
 * and passes it on unchanged to its __real_ counterpart. The names follow the linker's --wrap
 * option, which redirects calls of the plain name here. The log is static and keeps growing, so a
 * test resets it just before the draw it measures.
 */
#include "layer_call_log.h"

extern "C" {

// Declared only: under --wrap the linker binds these names to the genuine Xlib functions. C
// linkage keeps the names unmangled, without which they would not match.
Pixmap __real_XCreatePixmap(Display *display, Drawable d, unsigned int width, unsigned int height,
                            unsigned int depth);
int __real_XFreePixmap(Display *display, Pixmap pixmap);
int __real_XPutImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
                     int dest_x, int dest_y, unsigned int width, unsigned int height);
int __real_XFillRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                          unsigned int height);
int __real_XCopyArea(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
                     unsigned int width, unsigned int height, int dest_x, int dest_y);

Pixmap __wrap_XCreatePixmap(Display *display, Drawable d, unsigned int width, unsigned int height,
                            unsigned int depth) {
    // The real call goes first, because the id to record exists only once it returns.
    const Pixmap pixmap = __real_XCreatePixmap(display, d, width, height, depth);
    LayerCallLog::created.push_back(pixmap);
    return pixmap;
}

int __wrap_XFreePixmap(Display *display, Pixmap pixmap) {
    LayerCallLog::freed.push_back(pixmap);
    return __real_XFreePixmap(display, pixmap);
}

int __wrap_XPutImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
                     int dest_x, int dest_y, unsigned int width, unsigned int height) {
    ++LayerCallLog::put_images;
    return __real_XPutImage(display, d, gc, image, src_x, src_y, dest_x, dest_y, width, height);
}

int __wrap_XFillRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                          unsigned int height) {
    ++LayerCallLog::fill_rectangles;
    return __real_XFillRectangle(display, d, gc, x, y, width, height);
}

int __wrap_XCopyArea(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
                     unsigned int width, unsigned int height, int dest_x, int dest_y) {
    ++LayerCallLog::copies;
    return __real_XCopyArea(display, src, dest, gc, src_x, src_y, width, height, dest_x, dest_y);
}

}  // extern "C"
