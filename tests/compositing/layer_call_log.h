// The calls the compositing makes into the layer, logged by link-time
// wrapping: the test target links with -Wl,--wrap=NAME for each call below,
// so every call of NAME, from the toolkit or from the test, goes through
// __wrap_NAME in layer_call_log.cpp, which logs it and passes it on to the
// layer (__real_NAME).
#pragma once

#include <X11/Xlib.h>

#include <vector>

struct LayerCallLog {
    static inline std::vector<Pixmap> created;  // what XCreatePixmap answered
    static inline std::vector<Pixmap> freed;    // what XFreePixmap was given
    static inline int put_images = 0;           // XPutImage
    static inline int fill_rectangles = 0;      // XFillRectangle
    static inline int copies = 0;               // XCopyArea

    static void reset() {
        created.clear();
        freed.clear();
        put_images = fill_rectangles = copies = 0;
    }
};
