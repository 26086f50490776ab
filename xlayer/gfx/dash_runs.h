// Cutting long dashed lines into calls GDI draws quickly. The platform's
// dashed pens take time that grows with the square of the dashes one call
// draws (a dashed 1-pixel line 65,529 pixels long takes it most of a second,
// a rectangle of that length five), and they start their pattern afresh with
// every call. So a long run is cut where a dash begins, and each piece goes
// to GDI on its own: the pattern runs on unchanged across the cut.
//
// GDI's dash (PS_DASH on a geometric pen) is 3 pen widths on and 1 off, a
// 0-pixel pen counting as 1. A 1-pixel pen measures it in steps along the
// line's longer axis; a wider pen by the length of the line. Within one
// polyline the pattern runs on across the corners. Portable: no
// <windows.h>, tested on the host under the sanitizers.
#pragma once

#include "gfx/request_bounds.h"

#include <cstdint>

namespace request_bounds {

// A run whose dashes (whole periods of on and off) number more than this goes
// to GDI in pieces of kDashPeriodsPerPiece; shorter runs go whole, so that
// lines on ordinary targets keep every pixel GDI gives them.
constexpr int64_t kLongDashedRun = 256;
constexpr int64_t kDashPeriodsPerPiece = 32;
// GDI's own arcs cannot be cut: a dashed outline longer than this many
// periods (4,096 pixels of a 1-pixel pen, a few milliseconds of GDI's time)
// is drawn from points on it instead (request_bounds.h).
constexpr int64_t kLongDashedArc = 1024;

// GDI's dash period for a pen of this width, in the units DashedLength uses.
constexpr int64_t DashPeriod(int32_t pen_width) { return 4 * int64_t(pen_width > 1 ? pen_width : 1); }
// The length of a segment as the pen's dashes measure it.
double DashedLength(Point from, Point to, int32_t pen_width);

// Whether any run of runs (each a polyline) is longer than kLongDashedRun
// periods of the pen's dash.
bool HasLongDashedRun(const PointRuns &runs, int32_t pen_width);

// Writes into out the runs of in, each closed: a run of two points or more
// ends at its first point again, as GDI's polygon outline does. May throw
// std::bad_alloc.
void CloseRuns(const PointRuns &in, PointRuns &out);

// Writes into out the runs of in, each long one cut where a dash begins into
// pieces of at most kDashPeriodsPerPiece periods (a diagonal cut point is
// rounded to the nearest pixel, which moves the pattern after it by less
// than a pixel). A cut never falls on a corner, which keeps its join. May
// throw std::bad_alloc.
void CutDashedRuns(const PointRuns &in, int32_t pen_width, PointRuns &out);

}  // namespace request_bounds
