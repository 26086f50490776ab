// Bounding a drawing request's numbers before any GDI call. First the ranges
// the X protocol carries (coordinates and angles INT16, sizes and line widths
// CARD16), saturated so that a far-away shape stays far away; then the work
// is bounded by the target: shapes that cannot touch it draw nothing, lines
// and outlines far larger than it are clipped to it grown by the pen, and pen
// widths beyond what can change a pixel of it are capped. Portable: no
// <windows.h>, tested on the host under the sanitizers. The planners reuse
// scratch arrays of their own: one caller at a time (the layer calls them
// under its global lock).
#pragma once

#include "core/protocol_ranges.h"

#include <cstdint>
#include <vector>

namespace request_bounds {

struct Point {
    int32_t x, y;
};

// The target's size and how the pen meets corners: only these decide which
// pixels a capped pen still sets.
struct Target {
    int32_t width, height;
};
enum class Join { Miter, Round, Bevel };
enum class Cap { Flat, Square, Round };

// ---- lines -------------------------------------------------------------------

struct LinePlan {
    bool draw = false;       // false: nothing of it can reach the target
    Point from{}, to{};      // clipped to the target grown by the pen's margin
    bool end_pixel = false;  // the end point survived the clip: X sets it
    int32_t pen_width = 1;
};
// (x1, y1)-(x2, y2) already in protocol range; pen_width from ClampPenWidth.
LinePlan PlanLine(Target target, Point from, Point to, int32_t pen_width);

// ---- point lists (XDrawLines, XFillPolygon) ------------------------------------

// Runs of points for GDI: each run one polyline (or, for a fill, one polygon).
struct PointRuns {
    std::vector<Point> points;
    std::vector<int32_t> lengths;
    void Clear() {
        points.clear();
        lengths.clear();
    }
};

// Stroke: polygons in the runs that together are what a wide pen sets on the
// target: fill them by the winding rule with no pen.
enum class ListKind { Nothing, Cover, Runs, Stroke };
struct ListPlan {
    ListKind kind = ListKind::Nothing;
    int32_t pen_width = 1;
    bool end_pixel = false;  // open lists: the last point survived the clip
};

// A pen GDI must widen (widened: any but a solid, flat, mitred 1-pixel pen)
// takes it time that grows faster than the points of the line: an open line
// of more points than this with such a pen, 2 pixels wide or more, is planned
// as a stroke.
constexpr size_t kManyWidenedPoints = 64;
// Pens wider than this are stroked as polygons: GDI's widening takes time
// with the area of the whole widened shape, not of its visible part.
constexpr int32_t kWidePen = 64;

// An open polyline (closed = false) or a polygon's outline and fill (closed =
// true) through points already in protocol range. Writes the clipped runs
// into out (reused by the caller; may throw std::bad_alloc).
ListPlan PlanPointList(Target target, const std::vector<Point> &points, bool closed,
                       int32_t pen_width, Join join, Cap cap, PointRuns &out, bool widened = false);

// ---- rectangles ------------------------------------------------------------------

// Edges as GDI's Rectangle takes them (right and bottom exclusive), or the
// cover line when the pen covers the target.
struct RectanglePlan {
    ListKind kind = ListKind::Nothing;  // Runs: draw the rectangle below
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t pen_width = 1;
};
// A wide pen's outline comes as kind Stroke with its polygons in out.
RectanglePlan PlanRectangleOutline(Target target, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t pen_width, Join join, PointRuns &out);
// A fill intersected with the target; kind Nothing when they do not meet.
RectanglePlan PlanRectangleFill(Target target, int32_t x, int32_t y, int32_t width,
                                int32_t height);

// ---- arcs ----------------------------------------------------------------------

enum class ArcKind { Outline, Chord, Pie, Ellipse };
enum class ArcAction { Nothing, Cover, Gdi, Runs, Stroke };
struct ArcPlan {
    ArcAction action = ArcAction::Nothing;
    int32_t pen_width = 1;
};
// Gdi: draw with the GDI arc call on the (protocol-range) box; Runs: draw the
// runs written to out (polylines for an outline, polygons for a fill);
// Stroke: a pen too wide for GDI's own widening to be quick, as polygons in
// out that together are the pixels the pen (and a fill) sets on the target:
// fill them by the winding rule with no pen. dashed_width is the width of a
// dashed pen (0 for a solid one): GDI's dashes take time with their square,
// so an outline longer than kLongDashedArc of their periods (dash_runs.h) is
// drawn from points too, whose runs the caller can cut.
ArcPlan PlanArc(Target target, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t angle1, int32_t angle2, ArcKind kind, int32_t pen_width, Join join,
                Cap cap, PointRuns &out, int32_t dashed_width = 0);

// ---- text ------------------------------------------------------------------------

// False when text at baseline (x, y) cannot reach the target: x beyond its
// right edge or far left of it (more than max_advance per character), y more
// than the font's height above or below it.
bool TextMayReach(Target target, int32_t x, int32_t y, int64_t characters, int32_t max_advance,
                  int32_t ascent, int32_t descent);

}  // namespace request_bounds
