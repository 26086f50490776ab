// Points, lines, segments, rectangles, arcs, polygons and area copies, each
// as GDI calls on the target's memory DC inside the request frame. GDI leaves
// out right and bottom edges and the last pixel of a line; the coordinates
// below add them back where X draws them.
//
// The raster function applies to everything drawn with the pen or through
// the DC's ROP2, SetPixelV included, so that a line or point drawn twice with
// GXxor restores the target. FillRect and BitBlt ignore it.
#include "gfx/dash_runs.h"
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"
#include "gfx/polygon_spans.h"
#include "gfx/request_bounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <vector>

namespace {

namespace rb = request_bounds;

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

// Converts XPoints to absolute points, each clamped to the protocol's range
// after the sums (so relative points walk from the true position).
bool ConvertPoints(const XPoint *points, int npoints, int mode, std::vector<rb::Point> &out) {
    try {
        out.resize(size_t(npoints));
    } catch (...) {
        return false;
    }
    POINT current{0, 0};
    for (int i = 0; i < npoints; ++i) {
        current = NextPoint(current, points[i], i, mode);
        out[size_t(i)] = Clamped(current.x, current.y);
    }
    return true;
}

// Scratch for the point lists and their clipped runs, reused across
// requests. Touched only under the global lock.
std::vector<rb::Point> &PointScratch() {
    static std::vector<rb::Point> points;
    return points;
}
rb::PointRuns &RunScratch() {
    static rb::PointRuns runs;
    return runs;
}
std::vector<POINT> &GdiPointScratch() {
    static std::vector<POINT> points;
    return points;
}
std::vector<DWORD> &GdiCountScratch() {
    static std::vector<DWORD> counts;
    return counts;
}

rb::Target TargetOf(const AppliedGC &applied) {
    return rb::Target{applied.target->width, applied.target->height};
}

int32_t PenWidthOf(const AppliedGC &applied) { return rb::ClampPenWidth(applied.gc->line_width); }

// The planned pen width when it is not the one the GC's own pen has; 0 when
// the GC's pen serves as it is.
int32_t OverrideWidth(const AppliedGC &applied, int32_t planned) {
    const int32_t own = applied.gc->line_width > 1 ? applied.gc->line_width : 1;
    return planned > 0 && planned != own ? planned : 0;
}

rb::Cap CapOf(const AppliedGC &applied) {
    switch (applied.gc->cap_style) {
        case CapRound: return rb::Cap::Round;
        case CapProjecting: return rb::Cap::Square;
        default: return rb::Cap::Flat;
    }
}

rb::Join JoinOf(const AppliedGC &applied) {
    switch (applied.gc->join_style) {
        case JoinRound: return rb::Join::Round;
        case JoinBevel: return rb::Join::Bevel;
        default: return rb::Join::Miter;
    }
}

// A point, or the end point GDI leaves out of a line, in the foreground.
// SetPixelV runs through the DC's ROP2 like the pen does.
void SetForegroundPixel(const AppliedGC &applied, int x, int y) {
    SetPixelV(applied.dc, x, y, PixelToColorref(applied.gc->foreground));
}

// The runs as GDI points and counts (reused scratch); false without memory.
bool GdiRuns(const rb::PointRuns &runs) {
    std::vector<POINT> &points = GdiPointScratch();
    std::vector<DWORD> &counts = GdiCountScratch();
    try {
        points.resize(runs.points.size());
        counts.resize(runs.lengths.size());
    } catch (...) {
        return false;
    }
    for (size_t i = 0; i < runs.points.size(); ++i) points[i] = POINT{runs.points[i].x, runs.points[i].y};
    for (size_t i = 0; i < runs.lengths.size(); ++i) counts[i] = DWORD(runs.lengths[i]);
    return true;
}

// The width a dashed pen draws with (the planned one, a 0-pixel pen as 1);
// 0 when the GC's lines are solid.
int32_t DashedWidth(const AppliedGC &applied, int32_t planned) {
    const int style = applied.gc->line_style;
    if (style != LineOnOffDash && style != LineDoubleDash) return 0;
    return std::max(planned, int32_t(1));
}

rb::PointRuns &DashPieceScratch() {
    static rb::PointRuns pieces;
    return pieces;
}
rb::PointRuns &ClosedOutlineScratch() {
    static rb::PointRuns closed;
    return closed;
}
rb::PointRuns &LineScratch() {
    static rb::PointRuns line;
    return line;
}

// Polylines with the selected pen. With a dashed pen (dashed_width, 0 for a
// solid one) a long run goes to GDI in pieces cut where a dash begins: its
// dashes take it time with their square (dash_runs.h).
void DrawPolylineRuns(const AppliedGC &applied, const rb::PointRuns &runs, int32_t dashed_width) {
    const rb::PointRuns *drawn = &runs;
    if (dashed_width > 0 && rb::HasLongDashedRun(runs, dashed_width)) {
        rb::PointRuns &pieces = DashPieceScratch();
        try {
            rb::CutDashedRuns(runs, dashed_width, pieces);
        } catch (...) {
            return;
        }
        drawn = &pieces;
    }
    if (!GdiRuns(*drawn)) return;
    const POINT *at = GdiPointScratch().data();
    for (DWORD count : GdiCountScratch()) {
        // A run of one point is a line of no length: its pixel alone.
        if (count >= 2) Polyline(applied.dc, at, int(count));
        at += count;
    }
}

// Polygons with more points than this are filled from spans of our own scan
// conversion: the platform's polygon fill takes time that grows far faster
// than the number of edges crossing each row (a 2,000-point polygon over the
// target takes it half a second), while the spans cost rows times edges.
constexpr size_t kComplexPolygonPoints = 64;

std::vector<rb::Span> &SpanScratch() {
    static std::vector<rb::Span> spans;
    return spans;
}
std::vector<rb::Span> &FreshSpanScratch() {
    static std::vector<rb::Span> fresh;
    return fresh;
}

// Paints spans of the target in the foreground through the raster function
// and the DC's clip, with the drawing pipeline's clip and painter: the GC's
// clip as a band region is the region GDI holds for it (the same rectangles,
// or the same mask runs at the same origin), so the pixels are those GDI
// would set. A software-clipped request's copy holds no clip.
}  // namespace

void PaintSpans(const AppliedGC &applied, const std::vector<rb::Span> &all) {
    const int function = DefaultBehaviourFunction(applied.gc->function);
    if (function == GXnoop || all.empty()) return;
    // Toggles of an array request gather until it gives up the lock.
    if (applied.parity) {
        try {
            applied.parity->Toggle(all);
            return;
        } catch (...) {
            // No memory to gather them: painted now.
        }
    }
    // In an array request, only what its elements have not painted yet.
    const std::vector<rb::Span> *painted = &all;
    if (applied.coverage) {
        try {
            applied.coverage->Claim(all, FreshSpanScratch());
            painted = &FreshSpanScratch();
        } catch (...) {
            applied.coverage->Reset(applied.target->width, applied.target->height);
        }
    }
    const std::vector<rb::Span> &spans = *painted;
    DrawableRecord &target = *applied.target;
    if (spans.empty() || !target.pixels) return;
    const spans::BandRegion *clip = nullptr;
    if (target.selection.clip.kind != DcClipKey::kNone) {
        bool made = false;
        clip = GCClipRegion(*applied.gc, made);
        if (!made) return;  // no memory for the clip: nothing may show
    }
    GdiFlush();  // GDI's own pending drawing lands first
    spans::PaintSource source;
    // The top byte is kept, as GDI keeps it.
    source.fore = spans::ReduceSolid(function, applied.gc->foreground, 0xFFFFFFu);
    spans::SpanPainter painter(spans::Pixels{target.pixels, target.width, target.height, size_t(target.width)},
                               source);
    spans::ClipSink sink(clip, spans::Box{0, 0, target.width, target.height}, painter);
    RECT bounds = RECT{spans[0].left, spans[0].y, spans[0].right, spans.back().y + 1};
    for (const rb::Span &span : spans) {
        sink.Span(span.y, span.left, span.right);
        bounds.left = std::min<LONG>(bounds.left, span.left);
        bounds.right = std::max<LONG>(bounds.right, span.right);
        bounds.top = std::min<LONG>(bounds.top, span.y);
        bounds.bottom = std::max<LONG>(bounds.bottom, span.y + 1);
    }
    // GDI did not see these writes: they join the bounds it keeps for the
    // DC, where a request clipped by the layer reads them.
    SetBoundsRect(applied.dc, &bounds, DCB_ACCUMULATE);
}

namespace {

// Whether spans would change nothing: GXnoop, or an array request whose
// elements already painted every pixel. Their scan is then left out.
bool NothingToPaint(const AppliedGC &applied) {
    return RasterOpForFunction(applied.gc->function) == R2_NOP ||
           (applied.coverage && applied.coverage->Full());
}

// A shape whose pen covers the whole target sets every pixel of it once, as
// one thick line across it would (a dashed one too: its first dash is longer
// than the target), so the target is painted whole through the raster
// function and the clip. GDI would widen a pen twice as wide as the target's
// longer side, and on a window as long as Windows allows that takes seconds.
void DrawCover(const AppliedGC &applied) {
    if (NothingToPaint(applied)) return;
    std::vector<rb::Span> &spans = SpanScratch();
    spans.clear();
    try {
        for (int32_t y = 0; y < applied.target->height; ++y) spans.push_back(rb::Span{y, 0, applied.target->width});
    } catch (...) {
        return;
    }
    PaintSpans(applied, spans);
}

// Fills the runs' polygons by the rule: the pixels the platform's own fill
// of them sets.
void FillRunsFromSpans(const AppliedGC &applied, const rb::PointRuns &runs, rb::FillRule rule) {
    if (NothingToPaint(applied) || runs.points.empty()) return;
    if (applied.coverage) {
        // Rows that the elements before it painted whole need no scan.
        const auto rows = std::minmax_element(runs.points.begin(), runs.points.end(),
                                              [](const rb::Point &a, const rb::Point &b) { return a.y < b.y; });
        if (applied.coverage->RowsFull(rows.first->y, int64_t(rows.second->y) + 1)) return;
    }
    std::vector<rb::Span> &spans = SpanScratch();
    spans.clear();
    try {
        rb::ScanPolygons(runs, rule, applied.target->width, applied.target->height, spans);
    } catch (...) {
        return;
    }
    PaintSpans(applied, spans);
}

// A filled polygon: its interior by the even-odd rule, then its outline with
// the pen, as GDI's Polygon draws them. A long dashed outline is drawn as
// polylines back to the first point, in pieces.
void DrawPolygonRuns(const AppliedGC &applied, const rb::PointRuns &runs, int32_t dashed_width) {
    if (dashed_width > 0) {
        rb::PointRuns &closed = ClosedOutlineScratch();
        try {
            rb::CloseRuns(runs, closed);
        } catch (...) {
            return;
        }
        if (rb::HasLongDashedRun(closed, dashed_width)) {
            FillRunsFromSpans(applied, runs, rb::FillRule::EvenOdd);
            DrawPolylineRuns(applied, closed, dashed_width);
            return;
        }
    }
    if (!GdiRuns(runs)) return;
    // Many points: the interior from our spans, and GDI draws only the outline.
    HGDIOBJ brush = nullptr;
    if (runs.points.size() > kComplexPolygonPoints) {
        FillRunsFromSpans(applied, runs, rb::FillRule::EvenOdd);
        brush = SelectObject(applied.dc, GetStockObject(NULL_BRUSH));
    }
    const POINT *at = GdiPointScratch().data();
    for (DWORD count : GdiCountScratch()) {
        if (count >= 2) Polygon(applied.dc, at, int(count));
        at += count;
    }
    if (brush) SelectObject(applied.dc, brush);
}

// Polygons that together are what a wide pen sets: one winding fill with the
// foreground brush and no pen, through the DC's ROP2 and clip.
void DrawStroke(const AppliedGC &applied, const rb::PointRuns &runs) {
    FillRunsFromSpans(applied, runs, rb::FillRule::Winding);
}

// Whether GDI must widen the GC's pen: it draws only a solid, flat-capped,
// mitred 1-pixel pen as a plain line (see the pen's making in gdi_state.cpp).
bool PenIsWidened(const AppliedGC &applied) {
    const GCRecord &gc = *applied.gc;
    return PenWidthOf(applied) > 1 || gc.line_style == LineOnOffDash ||
           gc.line_style == LineDoubleDash || gc.cap_style == CapRound ||
           gc.cap_style == CapProjecting || gc.join_style == JoinRound || gc.join_style == JoinBevel;
}

// Draws with a plain 1-pixel pen in the foreground: for 1-pixel lines of
// many points, whose caps and joins change no more than their end pixels,
// and which the platform takes seconds to widen. Dashes are not kept.
void DrawWithCosmeticPen(const AppliedGC &applied, const std::function<void()> &draw) {
    HPEN pen = CreatePen(PS_SOLID, 1, PixelToColorref(applied.gc->foreground));
    if (!pen) return;
    HGDIOBJ previous = SelectObject(applied.dc, pen);
    draw();
    SelectObject(applied.dc, previous);
    DeleteObject(pen);
}

std::vector<rb::Point> &ChainScratch() {
    static std::vector<rb::Point> chain;
    return chain;
}
rb::PointRuns &OutlineScratch() {
    static rb::PointRuns outline;
    return outline;
}

// A polygon of many points with a pen GDI would widen: the interior from our
// own spans, and the outline as a line through the points and back to the
// first, stroked as polygons (or, 1 pixel wide, with a plain pen).
void DrawComplexPolygon(const AppliedGC &applied, const std::vector<rb::Point> &points,
                        const rb::PointRuns &clipped) {
    FillRunsFromSpans(applied, clipped, rb::FillRule::EvenOdd);
    std::vector<rb::Point> &chain = ChainScratch();
    rb::PointRuns &outline = OutlineScratch();
    rb::ListPlan plan;
    try {
        chain.assign(points.begin(), points.end());
        chain.push_back(points.front());
        plan = rb::PlanPointList(TargetOf(applied), chain, false, PenWidthOf(applied), JoinOf(applied),
                                 CapOf(applied), outline, true);
    } catch (...) {
        return;
    }
    if (plan.kind == rb::ListKind::Stroke) DrawStroke(applied, outline);
    if (plan.kind == rb::ListKind::Runs)
        DrawWithCosmeticPen(applied, [&] { DrawPolylineRuns(applied, outline, 0); });
}

// One pixel on along a horizontal, vertical or diagonal line: there a plain
// 1-pixel pen's LineTo one step further sets the line's pixels and its end
// pixel, which X draws and LineTo leaves out, in one call instead of two
// (SetPixelV enters the system as LineTo does). {0, 0} for other lines.
POINT EndStep(const AppliedGC &applied, const rb::Point &from, const rb::Point &to) {
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    if (PenIsWidened(applied) || (dx == 0 && dy == 0) || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)))
        return POINT{0, 0};
    return POINT{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
}

// The drawing of each kind of element, on a DC that holds what it uses; the
// single requests and the array requests share them. Each brings the
// caller's numbers into the protocol's ranges and bounds the work by the
// target before any GDI call (request_bounds.h).
void DrawLine(const AppliedGC &applied, int x1, int y1, int x2, int y2) {
    const rb::LinePlan line =
        rb::PlanLine(TargetOf(applied), Clamped(x1, y1), Clamped(x2, y2), PenWidthOf(applied));
    if (!line.draw) return;
    if (line.pen_width > rb::kWidePen) {
        // GDI widens such a pen in time with the area of the whole widened
        // line: it is stroked as polygons, as a line of points is.
        std::vector<rb::Point> &chain = ChainScratch();
        rb::PointRuns &runs = RunScratch();
        rb::ListPlan plan;
        try {
            chain.assign({line.from, line.to});
            plan = rb::PlanPointList(TargetOf(applied), chain, false, line.pen_width, JoinOf(applied),
                                     CapOf(applied), runs);
        } catch (...) {
            return;
        }
        if (plan.kind == rb::ListKind::Stroke) DrawStroke(applied, runs);
        // The end point, as a line GDI strokes gets it below: a pen one pixel
        // wider must not lose it.
        if (line.end_pixel) SetForegroundPixel(applied, line.to.x, line.to.y);
        return;
    }
    const int32_t dashed = DashedWidth(applied, line.pen_width);
    const bool long_dashes = dashed > 0 && rb::DashedLength(line.from, line.to, dashed) >
                                               double(rb::kLongDashedRun * rb::DashPeriod(dashed));
    const POINT step = line.end_pixel && dashed == 0 ? EndStep(applied, line.from, line.to) : POINT{0, 0};
    rb::PointRuns &run = LineScratch();
    if (long_dashes) {
        try {
            run.points = {line.from, line.to};
            run.lengths = {2};
        } catch (...) {
            return;
        }
    }
    DrawWithOwnObjects(applied, OverrideWidth(applied, line.pen_width), false, [&] {
        if (long_dashes) {
            DrawPolylineRuns(applied, run, dashed);
            return;
        }
        MoveToEx(applied.dc, line.from.x, line.from.y, nullptr);
        LineTo(applied.dc, line.to.x + step.x, line.to.y + step.y);
    });
    if (line.end_pixel && step.x == 0 && step.y == 0) SetForegroundPixel(applied, line.to.x, line.to.y);
}

void DrawRectangle(const AppliedGC &applied, int x, int y, unsigned width, unsigned height) {
    rb::PointRuns &runs = RunScratch();
    rb::RectanglePlan rect;
    try {
        rect = rb::PlanRectangleOutline(TargetOf(applied), rb::ClampCoordinate(x), rb::ClampCoordinate(y),
                                        rb::ClampSize(width), rb::ClampSize(height), PenWidthOf(applied),
                                        JoinOf(applied), runs);
    } catch (...) {
        return;  // no memory for the points
    }
    if (rect.kind == rb::ListKind::Stroke) {
        DrawStroke(applied, runs);
    } else if (rect.kind == rb::ListKind::Cover) {
        DrawCover(applied);
    } else if (rect.kind == rb::ListKind::Runs) {
        // A long dashed outline goes in pieces, as a polyline round the
        // pixels GDI's Rectangle strokes, from the middle of the top edge
        // (so that every corner keeps its join) clockwise.
        const int32_t dashed = DashedWidth(applied, rect.pen_width);
        const int32_t right = rect.right - 1, bottom = rect.bottom - 1;
        const int32_t middle = rect.left + (right - rect.left) / 2;
        rb::PointRuns &outline = LineScratch();
        outline.Clear();
        if (dashed > 0) {
            try {
                outline.points = {{middle, rect.top}, {right, rect.top},    {right, bottom},
                                  {rect.left, bottom}, {rect.left, rect.top}, {middle, rect.top}};
                outline.lengths = {6};
            } catch (...) {
                return;
            }
        }
        const bool long_dashes = dashed > 0 && rb::HasLongDashedRun(outline, dashed);
        DrawWithOwnObjects(applied, OverrideWidth(applied, rect.pen_width), false, [&] {
            if (long_dashes)
                DrawPolylineRuns(applied, outline, dashed);
            else
                Rectangle(applied.dc, rect.left, rect.top, rect.right, rect.bottom);
        });
    }
}

// FillRect takes the brush itself: nothing is selected for a fill.
void FillRectangle(const AppliedGC &applied, int x, int y, unsigned width, unsigned height) {
    const rb::RectanglePlan rect =
        rb::PlanRectangleFill(TargetOf(applied), rb::ClampCoordinate(x), rb::ClampCoordinate(y),
                              rb::ClampSize(width), rb::ClampSize(height));
    if (rect.kind != rb::ListKind::Runs) return;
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

void DrawArc(const AppliedGC &applied, int x_in, int y_in, unsigned width_in, unsigned height_in,
             int angle1_in, int angle2_in, ArcKind kind) {
    const int32_t x = rb::ClampCoordinate(x_in), y = rb::ClampCoordinate(y_in);
    const int32_t width = rb::ClampSize(width_in), height = rb::ClampSize(height_in);
    const int32_t angle1 = rb::ClampAngle(angle1_in), angle2 = rb::ClampAngle(angle2_in);
    const bool full = std::abs(angle2) >= kFullCircle;
    const bool hollow = kind == ArcKind::Outline;
    rb::ArcKind shape = rb::ArcKind::Outline;
    if (!hollow) shape = full ? rb::ArcKind::Ellipse
                              : (applied.gc->arc_mode == ArcChord ? rb::ArcKind::Chord : rb::ArcKind::Pie);
    rb::PointRuns &runs = RunScratch();
    rb::ArcPlan plan;
    try {
        plan = rb::PlanArc(TargetOf(applied), x, y, width, height, angle1, angle2, shape,
                           PenWidthOf(applied), JoinOf(applied), CapOf(applied), runs,
                           DashedWidth(applied, PenWidthOf(applied)));
    } catch (...) {
        return;  // no memory for the points
    }
    switch (plan.action) {
        case rb::ArcAction::Nothing: return;
        case rb::ArcAction::Cover: DrawCover(applied); return;
        case rb::ArcAction::Runs:
            DrawWithOwnObjects(applied, OverrideWidth(applied, plan.pen_width), false, [&] {
                const int32_t dashed = DashedWidth(applied, plan.pen_width);
                if (hollow) DrawPolylineRuns(applied, runs, dashed);
                else DrawPolygonRuns(applied, runs, dashed);
            });
            return;
        case rb::ArcAction::Stroke: DrawStroke(applied, runs); return;
        case rb::ArcAction::Gdi: break;
    }
    DrawWithOwnObjects(applied, OverrideWidth(applied, plan.pen_width), false, [&] {
        HDC dc = applied.dc;
        const int32_t right = x + width + 1;  // within 17 bits: no overflow
        const int32_t bottom = y + height + 1;
        if (full) {
            Ellipse(dc, x, y, right, bottom);
            return;
        }
        ArcEnds ends = ArcRadials(x, y, width, height, angle1, angle2);
        // GDI always runs counter-clockwise from the first point to the second:
        // a clockwise X arc is the counter-clockwise arc from its end to its start.
        if (angle2 < 0) {
            std::swap(ends.start_x, ends.end_x);
            std::swap(ends.start_y, ends.end_y);
        }
        if (hollow)
            Arc(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
        else if (applied.gc->arc_mode == ArcChord)
            Chord(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
        else
            Pie(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
    });
}

// A point is drawn only inside the target: SetPixelV does nothing elsewhere,
// and a far-away point needs no GDI call at all.
void DrawPoint(const AppliedGC &applied, int64_t x, int64_t y) {
    const rb::Point p = Clamped(x, y);
    if (p.x < 0 || p.y < 0 || p.x >= applied.target->width || p.y >= applied.target->height) return;
    SetForegroundPixel(applied, p.x, p.y);
}

// A single request: one frame around one element.
// request: the entry point's name, for its X error.
template <typename Draw>
int DrawOne(Drawable d, GC gc, uint32_t uses, uint32_t select, Draw draw,
            const char *request = __builtin_FUNCTION()) {
    RequestFrame frame(request);
    if (!frame.Begin(d, gc, uses, select)) return 0;
    draw(frame.applied());
    return 1;
}

template <typename Draw>
int DrawOne(Drawable d, GC gc, uint32_t uses, Draw draw, const char *request = __builtin_FUNCTION()) {
    return DrawOne(d, gc, uses, uses, draw, request);
}

// XDrawLines and XFillPolygon: one frame, all points converted into the
// reused scratch array and clipped into runs, then one GDI call per run.
int DrawPointList(Drawable d, GC gc, const XPoint *points, int npoints, int mode, int fewest,
                  bool closed, const char *request = __builtin_FUNCTION()) {
    if (!points || npoints < fewest) return 0;
    RequestFrame frame(request);
    if (!frame.Resolve(d, gc)) return 0;
    std::vector<rb::Point> &scratch = PointScratch();
    if (!ConvertPoints(points, npoints, mode, scratch)) return 0;
    frame.Apply(closed ? kFilledShapeUses : kLineUses);
    const AppliedGC &applied = frame.applied();
    rb::PointRuns &runs = RunScratch();
    rb::ListPlan plan;
    const bool widened = PenIsWidened(applied);
    try {
        plan = rb::PlanPointList(TargetOf(applied), scratch, closed, PenWidthOf(applied),
                                 JoinOf(applied), CapOf(applied), runs, widened);
    } catch (...) {
        return 0;
    }
    // A polygon whose pen is too wide for GDI's widening to be quick goes the
    // same way: GDI widens the whole outline, however little of it shows.
    const bool wide_outline = closed && plan.pen_width > rb::kWidePen;
    if (plan.kind == rb::ListKind::Runs && widened &&
        (runs.points.size() > rb::kManyWidenedPoints || wide_outline)) {
        if (closed) {
            DrawComplexPolygon(applied, scratch, runs);
        } else {
            // A 1-pixel line (wider ones were planned as strokes).
            DrawWithCosmeticPen(applied, [&] { DrawPolylineRuns(applied, runs, 0); });
            if (plan.end_pixel) SetForegroundPixel(applied, scratch.back().x, scratch.back().y);
        }
        return 1;
    }
    if (plan.kind == rb::ListKind::Cover) {
        DrawCover(applied);
        return 1;
    }
    if (plan.kind == rb::ListKind::Stroke) {
        DrawStroke(applied, runs);
        // The last point, as the lines GDI strokes below get it (SetPixelV
        // does nothing outside the target).
        if (!closed) SetForegroundPixel(applied, scratch.back().x, scratch.back().y);
        return 1;
    }
    if (plan.kind == rb::ListKind::Nothing) return 1;
    DrawWithOwnObjects(applied, OverrideWidth(applied, plan.pen_width), false, [&] {
        // The DC's fill mode stays GDI's default, alternate (even-odd).
        const int32_t dashed = DashedWidth(applied, plan.pen_width);
        if (closed) DrawPolygonRuns(applied, runs, dashed);
        else DrawPolylineRuns(applied, runs, dashed);
    });
    // Only the last point of the whole line is missing; Polyline draws the
    // joints.
    if (!closed && plan.end_pixel) SetForegroundPixel(applied, scratch.back().x, scratch.back().y);
    return 1;
}

// The requests over arrays run one request per element, each holding the
// lock on its own, with the GC worked out once (ArrayRequest); they answer 1,
// and without an array they answer `without_array`. draw_one gets the
// element's request and the element.
template <typename Element, typename DrawOne>
int ForEachElement(Drawable d, GC gc, uint32_t uses, const Element *elements, int count,
                   int without_array, DrawOne draw_one, const char *name = __builtin_FUNCTION()) {
    if (!elements) return without_array;
    ArrayRequest request(d, gc, uses, name);
    for (int i = 0; i < count; ++i) draw_one(request, elements[i]);
    return 1;
}

// A single shape's numbers in the protocol's ranges, for the X-rule requests
// that take arrays of them.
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

}  // namespace

extern "C" {

int XDrawPoint(Display *, Drawable d, GC gc, int x, int y) {
    if (DrawsThroughPipeline(d)) {
        const XPoint point = PointOf(x, y);
        return pipeline::DrawPoints(d, gc, &point, 1, CoordModeOrigin);
    }
    return DrawOne(d, gc, kPointUses, [&](const AppliedGC &applied) { DrawPoint(applied, x, y); });
}

int XDrawPoints(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawPoints(d, gc, points, npoints, mode);
    POINT current{0, 0};
    int i = 0;
    return ForEachElement(d, gc, kPointUses, points, npoints, 1,
                          [&](ArrayRequest &request, const XPoint &point) {
                              current = NextPoint(current, point, i++, mode);
                              request.Element([&](const AppliedGC &applied) {
                                  DrawPoint(applied, current.x, current.y);
                              });
                          });
}

int XDrawLine(Display *, Drawable d, GC gc, int x1, int y1, int x2, int y2) {
    if (DrawsThroughPipeline(d)) {
        const XPoint line[2] = {PointOf(x1, y1), PointOf(x2, y2)};
        return pipeline::DrawLines(d, gc, line, 2, CoordModeOrigin);
    }
    return DrawOne(d, gc, kLineUses,
                   [&](const AppliedGC &applied) { DrawLine(applied, x1, y1, x2, y2); });
}

int XDrawLines(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawLines(d, gc, points, npoints, mode);
    return DrawPointList(d, gc, points, npoints, mode, 2, false);
}

int XDrawSegments(Display *, Drawable d, GC gc, XSegment *segments, int nsegments) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawSegments(d, gc, segments, nsegments);
    return ForEachElement(d, gc, kLineUses, segments, nsegments, 0,
                          [](ArrayRequest &request, const XSegment &s) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawLine(applied, s.x1, s.y1, s.x2, s.y2);
                              });
                          });
}

int XDrawRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    if (DrawsThroughPipeline(d)) {
        const XRectangle r = RectangleOf(x, y, width, height);
        return pipeline::DrawRectangles(d, gc, &r, 1);
    }
    return DrawOne(d, gc, kOutlineUses, [&](const AppliedGC &applied) {
        DrawRectangle(applied, x, y, width, height);
    });
}

int XDrawRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawRectangles(d, gc, rectangles, nrectangles);
    return ForEachElement(d, gc, kOutlineUses, rectangles, nrectangles, 1,
                          [](ArrayRequest &request, const XRectangle &r) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawRectangle(applied, r.x, r.y, r.width, r.height);
                              });
                          });
}

int XFillRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    if (DrawsThroughPipeline(d)) {
        const XRectangle r = RectangleOf(x, y, width, height);
        return pipeline::FillRectangles(d, gc, &r, 1);
    }
    return DrawOne(d, gc, kFillRectUses, [&](const AppliedGC &applied) {
        FillRectangle(applied, x, y, width, height);
    });
}

int XFillRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    if (DrawsThroughPipeline(d)) return pipeline::FillRectangles(d, gc, rectangles, nrectangles);
    return ForEachElement(d, gc, kFillRectUses, rectangles, nrectangles, 1,
                          [](ArrayRequest &request, const XRectangle &r) {
                              request.Element([&](const AppliedGC &applied) {
                                  FillRectangle(applied, r.x, r.y, r.width, r.height);
                              });
                          });
}

int XDrawArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    if (DrawsThroughPipeline(d)) {
        const XArc a = ArcOf(x, y, width, height, angle1, angle2);
        return pipeline::DrawArcs(d, gc, &a, 1);
    }
    return DrawOne(d, gc, UsesOf(ArcKind::Outline), ArcSelects(ArcKind::Outline, angle2),
                   [&](const AppliedGC &applied) {
        DrawArc(applied, x, y, width, height, angle1, angle2, ArcKind::Outline);
    });
}

int XDrawArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    if (DrawsThroughPipeline(d)) return pipeline::DrawArcs(d, gc, arcs, narcs);
    return ForEachElement(d, gc, UsesOf(ArcKind::Outline), arcs, narcs, 0,
                          [](ArrayRequest &request, const XArc &a) {
                              request.Element(ArcSelects(ArcKind::Outline, a.angle2),
                                              [&](const AppliedGC &applied) {
                                                  DrawArc(applied, a.x, a.y, a.width, a.height,
                                                          a.angle1, a.angle2, ArcKind::Outline);
                                              });
                          });
}

int XFillArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    if (DrawsThroughPipeline(d)) {
        const XArc a = ArcOf(x, y, width, height, angle1, angle2);
        return pipeline::FillArcs(d, gc, &a, 1);
    }
    return DrawOne(d, gc, UsesOf(ArcKind::Fill), [&](const AppliedGC &applied) {
        DrawArc(applied, x, y, width, height, angle1, angle2, ArcKind::Fill);
    });
}

int XFillArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    if (DrawsThroughPipeline(d)) return pipeline::FillArcs(d, gc, arcs, narcs);
    return ForEachElement(d, gc, UsesOf(ArcKind::Fill), arcs, narcs, 0,
                          [](ArrayRequest &request, const XArc &a) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawArc(applied, a.x, a.y, a.width, a.height, a.angle1,
                                          a.angle2, ArcKind::Fill);
                              });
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
