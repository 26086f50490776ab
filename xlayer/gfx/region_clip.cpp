// XSetRegion: a region becomes the GC's clip rectangles, its boxes band by
// band, at clip origin (0, 0), as Xlib sets them.
#include "gfx/gfx_state.h"
#include "gfx/region_record.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <new>
#include <vector>

extern "C" {

int XSetRegion(Display *display, GC gc, Region r) {
    GCEntry record(gc);
    if (!record || !r) return 0;
    std::vector<XRectangle> rectangles;
    try {
        for (const spans::Box &box : r->body.Boxes()) {
            // Rectangles carry 16-bit numbers; no drawable reaches past them.
            const int32_t x0 = std::clamp<int32_t>(box.x0, INT16_MIN, INT16_MAX);
            const int32_t y0 = std::clamp<int32_t>(box.y0, INT16_MIN, INT16_MAX);
            const int32_t x1 = std::clamp<int32_t>(box.x1, INT16_MIN, INT16_MAX);
            const int32_t y1 = std::clamp<int32_t>(box.y1, INT16_MIN, INT16_MAX);
            if (x1 <= x0 || y1 <= y0) continue;
            rectangles.push_back(XRectangle{short(x0), short(y0), (unsigned short)(x1 - x0),
                                            (unsigned short)(y1 - y0)});
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return XSetClipRectangles(display, gc, 0, 0, rectangles.data(), int(rectangles.size()), YXBanded);
}

}  // extern "C"
