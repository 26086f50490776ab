// The bounds of what GDI draws quickly, each with what Wine's GDI was seen
// to cost past it, on a 760 x 520 32-bit DIB (Wine 8.0 on this project's
// machines; figures per call):
//
// - Pens wider than kWidePen: GDI widens the whole outline, however little of
//   it shows, and fills it. A 100-point polyline took 0.8 ms with a 64-pixel
//   pen, 1.8 ms at 512 and 5.7 ms at 2,048; a pen of 65,535 on a window as
//   tall as Windows allows takes seconds.
// - Polylines of more than kManyWidenedPoints points with a pen GDI widens:
//   its joins cost time with the points (a 100-point polyline, 0.8 to 2 ms).
// - Polygons of more than kComplexPolygonPoints points: GDI's polygon fill
//   grows far faster than the edges crossing a row (64 random points over
//   the target 0.24 ms, 256 points 2.5 ms, 1,000 points 37 ms, 2,000 points
//   237 ms), while the same closed outline alone took 0.6 ms at 2,000.
// - Dashed paths longer than kLongDashedPeriods periods of GDI's dash (an arc
//   than kLongDashedArcPeriods): a 1-pixel dashed pen's time grows with the
//   square of its dashes (1,024 pixels 0.12 ms, 4,096 1.0 ms, 16,384 16 ms,
//   65,000 249 ms), and GDI's arcs cannot be cut into shorter calls.
// - Arcs whose box is more than kLargeArcFactor times the target's larger
//   side, kLargeArcAreaFactor times its area, or larger than kLargestGdiArc:
//   GDI's ellipse code walks the whole outline (a centred 8,192 box 0.23 ms,
//   32,767 0.84 ms, and a window 65,529 x 32 lets a box reach hundreds of
//   thousands of outline pixels for the few it shows).
// - Clips of more than kClipRectangles rectangles: GDI clips every segment,
//   dash and step of an arc against each rectangle it meets (100 lines
//   through 1,024 rectangles 0.36 ms, 4,096 1.8 ms, 10,000 2.9 ms; a noisy
//   mask's region of tens of thousands makes one request take seconds).
#include "gfx/gdi_route.h"

#include <algorithm>
#include <cmath>

namespace gdi_route {

namespace {

constexpr int32_t kWidePen = 64;
constexpr size_t kManyWidenedPoints = 64;
constexpr size_t kComplexPolygonPoints = 64;
constexpr int64_t kLongDashedPeriods = 256;
constexpr int64_t kLongDashedArcPeriods = 1024;
constexpr int64_t kLargeArcFactor = 4;
// Above kLargeArcFactor squared, so that no box a near-square target takes
// to GDI by its side is refused by its area.
constexpr int64_t kLargeArcAreaFactor = 24;
constexpr int64_t kLargestGdiArc = 8192;
constexpr size_t kClipRectangles = 1024;

bool LongDashes(const Shape &shape, int64_t periods) {
    return shape.dashed && shape.path_length > double(periods * DashPeriod(shape.pen_width));
}

bool ArcFarLargerThanTarget(const Request &request) {
    const Shape &s = request.shape;
    const int64_t width = s.x1 - s.x0, height = s.y1 - s.y0;
    const int64_t larger = std::max(request.target_width, request.target_height);
    const int64_t area = int64_t(request.target_width) * request.target_height;
    return std::max(width, height) > std::min(kLargeArcFactor * larger, kLargestGdiArc) ||
           width * height > kLargeArcAreaFactor * area;
}

bool ShapeOrdinary(const Request &request) {
    const Shape &s = request.shape;
    switch (s.kind) {
        case Shape::Kind::Unshaped: return true;
        case Shape::Kind::Line:
        case Shape::Kind::Rectangle: return s.pen_width <= kWidePen && !LongDashes(s, kLongDashedPeriods);
        case Shape::Kind::Polyline:
            return s.pen_width <= kWidePen && !LongDashes(s, kLongDashedPeriods) &&
                   !(s.widened && s.points > kManyWidenedPoints);
        case Shape::Kind::Polygon:
            return s.pen_width <= kWidePen && !LongDashes(s, kLongDashedPeriods) &&
                   s.points <= kComplexPolygonPoints;
        case Shape::Kind::Arc:
        case Shape::Kind::FilledArc:
            return s.pen_width <= kWidePen && !LongDashes(s, kLongDashedArcPeriods) &&
                   !ArcFarLargerThanTarget(request);
    }
    return true;
}

}  // namespace

double DashedLength(int64_t dx, int64_t dy, int32_t pen_width) {
    if (pen_width <= 1) return double(std::max(std::llabs(dx), std::llabs(dy)));
    return std::hypot(double(dx), double(dy));
}

Route RouteOf(const Request &request) {
    if (!ShapeOrdinary(request)) return Route::Pipeline;
    if (request.clip_rectangles > kClipRectangles) return Route::ClipAfterGdi;
    return Route::Gdi;
}

}  // namespace gdi_route
