// Points, lines, segments, rectangles, arcs, polygons and area copies, each
// as GDI calls on the target's memory DC inside the request frame. GDI leaves
// out right and bottom edges and the last pixel of a line; the coordinates
// below add them back where X draws them.
//
// The raster function applies to everything drawn with the pen or through
// the DC's ROP2, SetPixelV included, so that a line or point drawn twice with
// GXxor restores the target. FillRect and BitBlt ignore it.
//
// Before any GDI call a shape is judged with the target and the GC in hand:
// one that cannot reach the target draws nothing, and one GDI would draw
// slowly goes to the drawing pipeline with the default behaviour's rules
// (gdi_route.h).
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_route.h"
#include "gfx/gdi_state.h"
#include "gfx/request_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

namespace rb = request_bounds;
namespace gr = gdi_route;

constexpr int32_t kFullCircle = 360 * 64;

// X's coordinate sums are 32-bit sums: they wrap, they are not undefined.
int32_t Wrap32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

// The absolute position of point i, unclamped. With CoordModePrevious every
// point after the first is relative to the absolute position of the one
// before it.
POINT NextPoint(const POINT &previous, const XPoint &point, int i, int mode) {
    if (mode == CoordModePrevious && i > 0)
        return POINT{Wrap32(int64_t(previous.x) + point.x), Wrap32(int64_t(previous.y) + point.y)};
    return POINT{point.x, point.y};
}

rb::Point Clamped(int64_t x, int64_t y) {
    return rb::Point{rb::ClampCoordinate(x), rb::ClampCoordinate(y)};
}

// XPoints as absolute GDI points, each clamped to the protocol's range after
// the sums (so relative points walk from the true position). Reused
// scratch, touched only under the global lock; false without memory.
bool ConvertPoints(const XPoint *points, int npoints, int mode, std::vector<POINT> &out) {
    try {
        out.resize(size_t(npoints));
    } catch (...) {
        return false;
    }
    POINT current{0, 0};
    for (int i = 0; i < npoints; ++i) {
        current = NextPoint(current, points[i], i, mode);
        const rb::Point p = Clamped(current.x, current.y);
        out[size_t(i)] = POINT{p.x, p.y};
    }
    return true;
}

std::vector<POINT> &PointScratch() {
    static std::vector<POINT> points;
    return points;
}

// The pixels a request's shape is drawn with.
enum class Way { Nothing, Gdi, Pipeline };

rb::Target TargetOf(const DrawableRecord &target) { return rb::Target{target.width, target.height}; }

// Whether GDI must widen the GC's pen: it draws only a solid, flat-capped,
// mitred 1-pixel pen as a plain line (see the pen's making in gdi_state.cpp).
bool PenIsWidened(const GCRecord &gc) {
    return rb::ClampPenWidth(gc.line_width) > 1 || gc.line_style == LineOnOffDash ||
           gc.line_style == LineDoubleDash || gc.cap_style == CapRound || gc.cap_style == CapProjecting ||
           gc.join_style == JoinRound || gc.join_style == JoinBevel;
}

// A shape drawn with the GC's pen, its box still empty.
gr::Shape PenShape(const GCRecord &gc, gr::Shape::Kind kind) {
    gr::Shape shape;
    shape.kind = kind;
    shape.pen_width = rb::ClampPenWidth(gc.line_width);
    shape.dashed = gc.line_style == LineOnOffDash || gc.line_style == LineDoubleDash;
    shape.widened = PenIsWidened(gc);
    return shape;
}

// The shape through points (closed: back to the first), with its box and
// its path's length as the pen's dashes measure it.
gr::Shape PathShape(const GCRecord &gc, gr::Shape::Kind kind, const POINT *points, size_t count, bool closed) {
    gr::Shape shape = PenShape(gc, kind);
    shape.points = count;
    shape.x0 = shape.x1 = points[0].x;
    shape.y0 = shape.y1 = points[0].y;
    for (size_t i = 0; i < count; ++i) {
        shape.x0 = std::min<int64_t>(shape.x0, points[i].x);
        shape.x1 = std::max<int64_t>(shape.x1, points[i].x);
        shape.y0 = std::min<int64_t>(shape.y0, points[i].y);
        shape.y1 = std::max<int64_t>(shape.y1, points[i].y);
        if (i > 0) {
            shape.path_length += gr::DashedLength(int64_t(points[i].x) - points[i - 1].x,
                                                  int64_t(points[i].y) - points[i - 1].y, shape.pen_width);
        }
    }
    if (closed && count > 2) {
        shape.path_length += gr::DashedLength(int64_t(points[0].x) - points[count - 1].x,
                                              int64_t(points[0].y) - points[count - 1].y, shape.pen_width);
    }
    return shape;
}

// Nothing when the shape cannot reach the target, else where it is drawn.
Way WayOf(const DrawableRecord &target, const gr::Shape &shape) {
    if (!rb::ShapeMayReach(TargetOf(target), shape.x0, shape.y0, shape.x1, shape.y1, shape.pen_width))
        return Way::Nothing;
    return gr::RouteOf(gr::Request{target.width, target.height, shape, 0}) == gr::Route::Pipeline ? Way::Pipeline
                                                                                                   : Way::Gdi;
}

Way LineWay(const DrawableRecord &target, const GCRecord &gc, const rb::Point &from, const rb::Point &to) {
    const POINT ends[2] = {{from.x, from.y}, {to.x, to.y}};
    return WayOf(target, PathShape(gc, gr::Shape::Kind::Line, ends, 2, false));
}

Way RectangleWay(const DrawableRecord &target, const GCRecord &gc, int32_t x, int32_t y, int32_t width,
                 int32_t height) {
    const POINT corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    return WayOf(target, PathShape(gc, gr::Shape::Kind::Rectangle, corners, 4, true));
}

// About the length of an arc's outline: Ramanujan's perimeter of the
// ellipse by the part of the turn it sweeps, with 2 % to spare, and the
// straight sides of a fill. It only chooses how the arc is drawn.
double ArcOutlineLength(int32_t width, int32_t height, int32_t angle2, bool filled) {
    constexpr double kPi = 3.141592653589793;
    const double a = width * 0.5, b = height * 0.5;
    const double perimeter = kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    const double part = std::min(std::abs(angle2) / double(kFullCircle), 1.0);
    return 1.02 * perimeter * part + (filled ? 2 * std::max(a, b) : 0);
}

Way ArcWay(const DrawableRecord &target, const GCRecord &gc, int32_t x, int32_t y, int32_t width, int32_t height,
           int32_t angle2, bool filled) {
    gr::Shape shape = PenShape(gc, filled ? gr::Shape::Kind::FilledArc : gr::Shape::Kind::Arc);
    if (!rb::ArcMayReach(TargetOf(target), x, y, width, height, shape.pen_width, !filled)) return Way::Nothing;
    shape.x0 = x;
    shape.y0 = y;
    shape.x1 = int64_t(x) + width;
    shape.y1 = int64_t(y) + height;
    shape.path_length = ArcOutlineLength(width, height, angle2, filled);
    return WayOf(target, shape);
}

// The way of the shape of an element, with the target and the GC resolved
// under the lock (the elements of an array request are requests of their
// own); Gdi when either is missing, whose element frame then fails.
template <typename Judge>
Way JudgeElement(Drawable d, GC gc, Judge judge) {
    LayerLock lock;
    const DrawableRecord *target = LookupDrawable(d);
    const GCRecord *record = ResolveGC(gc);
    if (!target || !target->memory_dc || !record) return Way::Gdi;
    return judge(*target, *record);
}

// A point, or the end point GDI leaves out of a line, in the foreground.
// SetPixelV runs through the DC's ROP2 like the pen does.
void SetForegroundPixel(const AppliedGC &applied, int x, int y) {
    SetPixelV(applied.dc, x, y, PixelToColorref(applied.gc->foreground));
}

// One pixel on along a horizontal, vertical or diagonal line: there a plain
// 1-pixel pen's LineTo one step further sets the line's pixels and its end
// pixel, which X draws and LineTo leaves out, in one call instead of two
// (SetPixelV enters the system as LineTo does). {0, 0} for other lines.
POINT EndStep(const AppliedGC &applied, const rb::Point &from, const rb::Point &to) {
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    if (PenIsWidened(*applied.gc) || (dx == 0 && dy == 0) || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)))
        return POINT{0, 0};
    return POINT{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
}

void DrawLine(const AppliedGC &applied, const rb::Point &from, const rb::Point &to) {
    const POINT step = EndStep(applied, from, to);
    MoveToEx(applied.dc, from.x, from.y, nullptr);
    LineTo(applied.dc, to.x + step.x, to.y + step.y);
    if (step.x == 0 && step.y == 0) SetForegroundPixel(applied, to.x, to.y);
}

void DrawRectangle(const AppliedGC &applied, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Within 17 bits: no overflow.
    Rectangle(applied.dc, x, y, x + width + 1, y + height + 1);
}

// FillRect takes the brush itself: nothing is selected for a fill.
void FillRectangle(const AppliedGC &applied, int x, int y, unsigned width, unsigned height) {
    const rb::FillPlan rect =
        rb::PlanRectangleFill(rb::Target{applied.target->width, applied.target->height}, rb::ClampCoordinate(x),
                              rb::ClampCoordinate(y), rb::ClampSize(width), rb::ClampSize(height));
    if (!rect.draw) return;
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    FillRect(applied.dc, &area, applied.fill_brush);
}

struct ArcEnds {
    int32_t start_x, start_y;  // the radial point at angle1
    int32_t end_x, end_y;      // the radial point at angle1 + angle2
};

// The two points where an X arc (angles in 1/64 degree, counter-clockwise
// from three o'clock) meets the ellipse inscribed in width x height. When
// they would coincide for a non-empty arc the end moves one pixel right, so
// that GDI does not take it for a full ellipse.
ArcEnds ArcRadials(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle1,
                   int32_t angle2) {
    constexpr double kPi = 3.141592653589793;
    const double half_w = width * 0.5;
    const double half_h = height * 0.5;
    const double cx = x + half_w;
    const double cy = y + half_h;
    const double a1 = angle1 * 0.015625 * kPi / 180;
    const double a2 = (int64_t(angle1) + angle2) * 0.015625 * kPi / 180;

    ArcEnds ends;
    ends.start_x = int32_t(std::llround(cx + std::cos(a1) * half_w));
    ends.start_y = int32_t(std::llround(cy - std::sin(a1) * half_h));
    ends.end_x = int32_t(std::llround(cx + std::cos(a2) * half_w));
    ends.end_y = int32_t(std::llround(cy - std::sin(a2) * half_h));
    if (angle2 != 0 && ends.end_x == ends.start_x && ends.end_y == ends.start_y) ++ends.end_x;
    return ends;
}

enum class ArcKind { Outline, Fill };

constexpr uint32_t UsesOf(ArcKind kind) {
    return kind == ArcKind::Outline ? kOutlineUses : kFilledShapeUses;
}

// What an arc selects: an outline needs the brush only when it is a full
// ellipse (Arc has no interior), so a partial arc leaves the DC's brush alone.
uint32_t ArcSelects(ArcKind kind, int angle2) {
    if (kind == ArcKind::Outline && std::abs(request_bounds::ClampAngle(angle2)) < kFullCircle)
        return kLineUses;
    return UsesOf(kind);
}

void DrawArc(const AppliedGC &applied, const XArc &a, ArcKind kind) {
    HDC dc = applied.dc;
    const int32_t right = a.x + a.width + 1;  // within 17 bits: no overflow
    const int32_t bottom = a.y + a.height + 1;
    if (std::abs(int32_t(a.angle2)) >= kFullCircle) {
        Ellipse(dc, a.x, a.y, right, bottom);
        return;
    }
    ArcEnds ends = ArcRadials(a.x, a.y, a.width, a.height, a.angle1, a.angle2);
    // GDI always runs counter-clockwise from the first point to the second:
    // a clockwise X arc is the counter-clockwise arc from its end to its start.
    if (a.angle2 < 0) {
        std::swap(ends.start_x, ends.end_x);
        std::swap(ends.start_y, ends.end_y);
    }
    if (kind == ArcKind::Outline)
        Arc(dc, a.x, a.y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
    else if (applied.gc->arc_mode == ArcChord)
        Chord(dc, a.x, a.y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
    else
        Pie(dc, a.x, a.y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
}

// A point is drawn only inside the target: SetPixelV does nothing elsewhere,
// and a far-away point needs no GDI call at all.
void DrawPoint(const AppliedGC &applied, int64_t x, int64_t y) {
    const rb::Point p = Clamped(x, y);
    if (p.x < 0 || p.y < 0 || p.x >= applied.target->width || p.y >= applied.target->height) return;
    SetForegroundPixel(applied, p.x, p.y);
}

// A single request: one frame around one element. judge(target, gc) says
// where its shape goes; pipe draws it through the pipeline, draw with GDI.
// request: the entry point's name, for its X error.
template <typename Judge, typename Pipe, typename Draw>
int DrawOne(Drawable d, GC gc, uint32_t uses, uint32_t select, Judge judge, Pipe pipe, Draw draw,
            const char *request = __builtin_FUNCTION()) {
    RequestFrame frame(request);
    if (!frame.Resolve(d, gc)) return 0;
    switch (judge(frame.target(), frame.gc())) {
        case Way::Nothing: return 1;
        case Way::Pipeline: return pipe();
        case Way::Gdi: break;
    }
    frame.Apply(uses, select);
    draw(frame.applied());
    return 1;
}

template <typename Draw>
int DrawPlain(Drawable d, GC gc, uint32_t uses, Draw draw, const char *request = __builtin_FUNCTION()) {
    RequestFrame frame(request);
    if (!frame.Begin(d, gc, uses)) return 0;
    draw(frame.applied());
    return 1;
}

// XDrawLines and XFillPolygon: one frame, all points converted into the
// reused scratch array, then one GDI call.
int DrawPointList(Drawable d, GC gc, const XPoint *points, int npoints, int mode, int fewest, bool closed,
                  const char *request = __builtin_FUNCTION()) {
    if (!points || npoints < fewest) return 0;
    RequestFrame frame(request);
    if (!frame.Resolve(d, gc)) return 0;
    std::vector<POINT> &at = PointScratch();
    if (!ConvertPoints(points, npoints, mode, at)) return 0;
    const gr::Shape shape = PathShape(frame.gc(), closed ? gr::Shape::Kind::Polygon : gr::Shape::Kind::Polyline,
                                      at.data(), at.size(), closed);
    switch (WayOf(frame.target(), shape)) {
        case Way::Nothing: return 1;
        case Way::Pipeline:
            return closed ? pipeline::FillPolygon(d, gc, points, npoints, mode, DrawRules::Default, request)
                          : pipeline::DrawLines(d, gc, points, npoints, mode, DrawRules::Default, request);
        case Way::Gdi: break;
    }
    frame.Apply(closed ? kFilledShapeUses : kLineUses);
    const AppliedGC &applied = frame.applied();
    // The DC's fill mode stays GDI's default, alternate (even-odd).
    if (closed) {
        Polygon(applied.dc, at.data(), npoints);
        return 1;
    }
    // Only the last point of the whole line is missing; Polyline draws the
    // joints.
    Polyline(applied.dc, at.data(), npoints);
    SetForegroundPixel(applied, at.back().x, at.back().y);
    return 1;
}

// The requests over arrays run one request per element, each holding the
// lock on its own, with the GC worked out once (ArrayRequest); they answer 1,
// and without an array they answer `without_array`. Each element's shape is
// judged on its own; consecutive elements for the pipeline go to it as one
// request (pipe(first, count)), in their turn among the others.
template <typename Element, typename Judge, typename Pipe, typename Draw>
int ForEachElement(Drawable d, GC gc, uint32_t uses, const Element *elements, int count, int without_array,
                   Judge judge, Pipe pipe, Draw draw, const char *name = __builtin_FUNCTION()) {
    if (!elements) return without_array;
    ArrayRequest request(d, gc, uses, name);
    // A run for the pipeline is one request holding the lock, whose
    // elements share their painting; while another thread waits for the
    // lock it goes one element at a time, so that the other runs between
    // them as between any two elements.
    int first = 0, piped = 0;
    const auto flush = [&] {
        while (piped > 0) {
            const int taken = LockWaiters().load() > 0 ? 1 : piped;
            pipe(elements + first, taken);
            first += taken;
            piped -= taken;
        }
    };
    for (int i = 0; i < count; ++i) {
        const Way way = JudgeElement(d, gc, [&](const DrawableRecord &target, const GCRecord &g) {
            return judge(target, g, elements[i]);
        });
        if (way == Way::Pipeline) {
            if (piped == 0) first = i;
            ++piped;
            continue;
        }
        flush();
        if (way == Way::Gdi) draw(request, elements[i]);
    }
    flush();
    return 1;
}

// A single shape's numbers in the protocol's ranges, for the pipeline's
// requests, which take arrays of them.
XPoint PointOf(int x, int y) { return XPoint{short(rb::ClampCoordinate(x)), short(rb::ClampCoordinate(y))}; }
XRectangle RectangleOf(int x, int y, unsigned width, unsigned height) {
    return XRectangle{short(rb::ClampCoordinate(x)), short(rb::ClampCoordinate(y)),
                      static_cast<unsigned short>(rb::ClampSize(width)),
                      static_cast<unsigned short>(rb::ClampSize(height))};
}
XArc ArcOf(int x, int y, unsigned width, unsigned height, int angle1, int angle2) {
    return XArc{short(rb::ClampCoordinate(x)), short(rb::ClampCoordinate(y)),
                static_cast<unsigned short>(rb::ClampSize(width)), static_cast<unsigned short>(rb::ClampSize(height)),
                short(rb::ClampAngle(angle1)), short(rb::ClampAngle(angle2))};
}

Way SegmentWay(const DrawableRecord &target, const GCRecord &gc, const XSegment &s) {
    return LineWay(target, gc, rb::Point{s.x1, s.y1}, rb::Point{s.x2, s.y2});
}
Way OutlineWay(const DrawableRecord &target, const GCRecord &gc, const XRectangle &r) {
    return RectangleWay(target, gc, r.x, r.y, r.width, r.height);
}
Way ArcOutlineWay(const DrawableRecord &target, const GCRecord &gc, const XArc &a) {
    return ArcWay(target, gc, a.x, a.y, a.width, a.height, a.angle2, false);
}
Way ArcFillWay(const DrawableRecord &target, const GCRecord &gc, const XArc &a) {
    return ArcWay(target, gc, a.x, a.y, a.width, a.height, a.angle2, true);
}

}  // namespace

extern "C" {

int XDrawPoint(Display *, Drawable d, GC gc, int x, int y) {
    if (DrawsThroughPipeline(d)) {
        const XPoint point = PointOf(x, y);
        return pipeline::DrawPoints(d, gc, &point, 1, CoordModeOrigin);
    }
    return DrawPlain(d, gc, kPointUses, [&](const AppliedGC &applied) { DrawPoint(applied, x, y); });
}

int XDrawPoints(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawPoints(d, gc, points, npoints, mode);
    if (!points) return 1;
    ArrayRequest request(d, gc, kPointUses);
    POINT current{0, 0};
    for (int i = 0; i < npoints; ++i) {
        current = NextPoint(current, points[i], i, mode);
        request.Element([&](const AppliedGC &applied) { DrawPoint(applied, current.x, current.y); });
    }
    return 1;
}

int XDrawLine(Display *, Drawable d, GC gc, int x1, int y1, int x2, int y2) {
    const XPoint line[2] = {PointOf(x1, y1), PointOf(x2, y2)};
    if (DrawsThroughPipeline(d)) return pipeline::DrawLines(d, gc, line, 2, CoordModeOrigin);
    const rb::Point from = Clamped(x1, y1), to = Clamped(x2, y2);
    return DrawOne(
        d, gc, kLineUses, kLineUses,
        [&](const DrawableRecord &target, const GCRecord &g) { return LineWay(target, g, from, to); },
        [&] { return pipeline::DrawLines(d, gc, line, 2, CoordModeOrigin, DrawRules::Default, "XDrawLine"); },
        [&](const AppliedGC &applied) { DrawLine(applied, from, to); });
}

int XDrawLines(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawLines(d, gc, points, npoints, mode);
    return DrawPointList(d, gc, points, npoints, mode, 2, false);
}

int XDrawSegments(Display *, Drawable d, GC gc, XSegment *segments, int nsegments) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawSegments(d, gc, segments, nsegments);
    return ForEachElement(
        d, gc, kLineUses, segments, nsegments, 0, SegmentWay,
        [&](const XSegment *first, int count) {
            pipeline::DrawSegments(d, gc, first, count, DrawRules::Default, "XDrawSegments");
        },
        [](ArrayRequest &request, const XSegment &s) {
            request.Element([&](const AppliedGC &applied) {
                DrawLine(applied, rb::Point{s.x1, s.y1}, rb::Point{s.x2, s.y2});
            });
        });
}

int XDrawRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height) {
    const XRectangle r = RectangleOf(x, y, width, height);
    if (DrawsThroughPipeline(d)) return pipeline::DrawRectangles(d, gc, &r, 1);
    return DrawOne(
        d, gc, kOutlineUses, kOutlineUses,
        [&](const DrawableRecord &target, const GCRecord &g) { return OutlineWay(target, g, r); },
        [&] { return pipeline::DrawRectangles(d, gc, &r, 1, DrawRules::Default, "XDrawRectangle"); },
        [&](const AppliedGC &applied) { DrawRectangle(applied, r.x, r.y, r.width, r.height); });
}

int XDrawRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawRectangles(d, gc, rectangles, nrectangles);
    return ForEachElement(
        d, gc, kOutlineUses, rectangles, nrectangles, 1, OutlineWay,
        [&](const XRectangle *first, int count) {
            pipeline::DrawRectangles(d, gc, first, count, DrawRules::Default, "XDrawRectangles");
        },
        [](ArrayRequest &request, const XRectangle &r) {
            request.Element([&](const AppliedGC &applied) { DrawRectangle(applied, r.x, r.y, r.width, r.height); });
        });
}

int XFillRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height) {
    if (DrawsThroughPipeline(d)) {
        const XRectangle r = RectangleOf(x, y, width, height);
        return pipeline::FillRectangles(d, gc, &r, 1);
    }
    return DrawPlain(d, gc, kFillRectUses,
                     [&](const AppliedGC &applied) { FillRectangle(applied, x, y, width, height); });
}

int XFillRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    if (DrawsThroughPipeline(d)) return pipeline::FillRectangles(d, gc, rectangles, nrectangles);
    if (!rectangles) return 1;
    ArrayRequest request(d, gc, kFillRectUses);
    for (int i = 0; i < nrectangles; ++i) {
        const XRectangle &r = rectangles[i];
        request.Element([&](const AppliedGC &applied) { FillRectangle(applied, r.x, r.y, r.width, r.height); });
    }
    return 1;
}

int XDrawArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height, int angle1,
             int angle2) {
    const XArc a = ArcOf(x, y, width, height, angle1, angle2);
    if (DrawsThroughPipeline(d)) return pipeline::DrawArcs(d, gc, &a, 1);
    return DrawOne(
        d, gc, UsesOf(ArcKind::Outline), ArcSelects(ArcKind::Outline, a.angle2),
        [&](const DrawableRecord &target, const GCRecord &g) { return ArcOutlineWay(target, g, a); },
        [&] { return pipeline::DrawArcs(d, gc, &a, 1, DrawRules::Default, "XDrawArc"); },
        [&](const AppliedGC &applied) { DrawArc(applied, a, ArcKind::Outline); });
}

int XDrawArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawArcs(d, gc, arcs, narcs);
    return ForEachElement(
        d, gc, UsesOf(ArcKind::Outline), arcs, narcs, 0, ArcOutlineWay,
        [&](const XArc *first, int count) { pipeline::DrawArcs(d, gc, first, count, DrawRules::Default, "XDrawArcs"); },
        [](ArrayRequest &request, const XArc &a) {
            request.Element(ArcSelects(ArcKind::Outline, a.angle2),
                            [&](const AppliedGC &applied) { DrawArc(applied, a, ArcKind::Outline); });
        });
}

int XFillArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height, int angle1,
             int angle2) {
    const XArc a = ArcOf(x, y, width, height, angle1, angle2);
    if (DrawsThroughPipeline(d)) return pipeline::FillArcs(d, gc, &a, 1);
    return DrawOne(
        d, gc, UsesOf(ArcKind::Fill), UsesOf(ArcKind::Fill),
        [&](const DrawableRecord &target, const GCRecord &g) { return ArcFillWay(target, g, a); },
        [&] { return pipeline::FillArcs(d, gc, &a, 1, DrawRules::Default, "XFillArc"); },
        [&](const AppliedGC &applied) { DrawArc(applied, a, ArcKind::Fill); });
}

int XFillArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    if (DrawsThroughPipeline(d)) return pipeline::FillArcs(d, gc, arcs, narcs);
    return ForEachElement(
        d, gc, UsesOf(ArcKind::Fill), arcs, narcs, 0, ArcFillWay,
        [&](const XArc *first, int count) { pipeline::FillArcs(d, gc, first, count, DrawRules::Default, "XFillArcs"); },
        [](ArrayRequest &request, const XArc &a) {
            request.Element([&](const AppliedGC &applied) { DrawArc(applied, a, ArcKind::Fill); });
        });
}

int XFillPolygon(Display *, Drawable d, GC gc, XPoint *points, int npoints, int, int mode) {
    if (DrawsThroughPipeline(d)) return pipeline::FillPolygon(d, gc, points, npoints, mode);
    return DrawPointList(d, gc, points, npoints, mode, 3, true);
}

int XCopyArea(Display *, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y) {
    // Through the one clip and painter in both behaviours (CopyRuleOf).
    return pipeline::CopyArea(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y);
}

}  // extern "C"
