// Which default-behaviour drawing requests GDI draws as the layer maps them,
// and which the drawing pipeline draws instead with the default behaviour's
// rules (drawing_pipeline.h): the one place that says so. Portable: no
// <windows.h>, tested on the host under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdi_route {

// A shape as GDI would get it: its kind, the box of its points (an arc's
// box), the GC's pen, and for outlines and polylines the length of the path
// the pen runs along (as a dashed pen measures it) and the number of points.
// Unshaped: a request judged by its clip alone (text, points, fills).
struct Shape {
    enum class Kind { Unshaped, Line, Polyline, Rectangle, Arc, FilledArc, Polygon };
    Kind kind = Kind::Unshaped;
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t pen_width = 1;  // at least 1
    bool dashed = false;
    // Any pen but a solid, flat-capped, mitred 1-pixel one: GDI widens it.
    bool widened = false;
    double path_length = 0;
    size_t points = 0;
};

struct Request {
    int32_t target_width = 0, target_height = 0;
    Shape shape;
    // The rectangles of the GC's clip region (0: no clip).
    size_t clip_rectangles = 0;
};

// Gdi: the request is ordinary for GDI, which draws it as the layer maps it.
// Pipeline: its shape is not; the pipeline draws it with the default
// behaviour's rules. ClipAfterGdi: its shape is ordinary but its clip is
// not; GDI draws the shape unclipped into a copy of the target, and the
// pipeline's clip lets the copy's pixels through (gdi_state.h). The bounds,
// each with the cost on Wine's GDI it avoids, head gdi_route.cpp.
enum class Route { Gdi, Pipeline, ClipAfterGdi };
Route RouteOf(const Request &request);

// GDI's dash period for a pen of this width (3 widths on, 1 off; a 0-pixel
// pen counts as 1), in pixels along the path.
constexpr int64_t DashPeriod(int32_t pen_width) { return 4 * int64_t(pen_width > 1 ? pen_width : 1); }

// The length of a segment as GDI's dashes measure it: steps along the longer
// axis for a 1-pixel pen, the distance for a wider one.
double DashedLength(int64_t dx, int64_t dy, int32_t pen_width);

}  // namespace gdi_route
