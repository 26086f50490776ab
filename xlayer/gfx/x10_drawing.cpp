// X10's vertex drawing, kept by Xlib for old programs: a vertex list is cut
// into runs at VertexDontDraw and each run drawn by XDrawLines (filled by
// XFillPolygon), so the GC and every drawing rule apply as there.
#include "gfx/gfx_state.h"

#include <X11/X10.h>

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The vertices as absolute points, each run of connected ones a list.
bool Runs(const Vertex *vlist, int vcount, std::vector<std::vector<XPoint>> &runs) {
    try {
        int64_t x = 0, y = 0;
        int start = 0;
        for (int i = 0; i < vcount; ++i) {
            const Vertex &v = vlist[i];
            const bool relative = (v.flags & VertexRelative) && i > 0;
            x = relative ? x + v.x : v.x;
            y = relative ? y + v.y : v.y;
            // Points stay in XPoint's range, as the protocol carries them.
            const XPoint point{short(x < SHRT_MIN ? SHRT_MIN : x > SHRT_MAX ? SHRT_MAX : x),
                               short(y < SHRT_MIN ? SHRT_MIN : y > SHRT_MAX ? SHRT_MAX : y)};
            if (runs.empty() || (v.flags & VertexDontDraw)) {
                runs.emplace_back();
                start = i;
            }
            runs.back().push_back(point);
            if ((v.flags & VertexEndClosed) && (vlist[start].flags & VertexStartClosed))
                runs.back().push_back(runs.back().front());
        }
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

}  // namespace

extern "C" {

Status XDraw(Display *display, Drawable d, GC gc, Vertex *vlist, int vcount) {
    if (!vlist || vcount < 1) return 0;
    std::vector<std::vector<XPoint>> runs;
    if (!Runs(vlist, vcount, runs)) return 0;
    for (std::vector<XPoint> &run : runs)
        if (run.size() > 1) XDrawLines(display, d, gc, run.data(), int(run.size()), CoordModeOrigin);
    return 1;
}

Status XDrawFilled(Display *display, Drawable d, GC gc, Vertex *vlist, int vcount) {
    if (!vlist || vcount < 1) return 0;
    std::vector<std::vector<XPoint>> runs;
    if (!Runs(vlist, vcount, runs)) return 0;
    std::vector<XPoint> polygon;
    try {
        for (const std::vector<XPoint> &run : runs) polygon.insert(polygon.end(), run.begin(), run.end());
    } catch (const std::bad_alloc &) {
        return 0;
    }
    if (polygon.size() > 2) XFillPolygon(display, d, gc, polygon.data(), int(polygon.size()), Complex, CoordModeOrigin);
    return 1;
}

}  // extern "C"
