// The drawing requests through the pipeline: each turns its shapes into
// spans (shape_spans.h), cuts them to the GC's clip and paints them through
// the GC's function, plane mask and fill source, in one frame that holds the
// lock for the whole request. Copies and images follow CopyRuleOf, and by
// X's rules queue GraphicsExpose or NoExpose as the GC asks.
#include "core/protocol_ranges.h"
#include "gfx/drawing_pipeline.h"
#include "gfx/span_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace rb = request_bounds;

// The protocol's request codes, as GraphicsExpose and NoExpose name them.
constexpr int kCopyAreaCode = 62;
constexpr int kCopyPlaneCode = 63;

// X's coordinate sums are 32-bit sums: they wrap, they are not undefined.
int32_t Wrap32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

// Absolute points in the protocol's range (relative ones summed first).
// Reused scratch; touched only under the global lock.
std::vector<spans::Point> &AbsolutePoints(const XPoint *points, int npoints, int mode) {
    static std::vector<spans::Point> out;
    out.resize(size_t(npoints));
    int32_t x = 0, y = 0;
    for (int i = 0; i < npoints; ++i) {
        if (mode == CoordModePrevious && i > 0) {
            x = Wrap32(int64_t(x) + points[i].x);
            y = Wrap32(int64_t(y) + points[i].y);
        } else {
            x = points[i].x;
            y = points[i].y;
        }
        out[size_t(i)] = spans::Point{rb::ClampCoordinate(x), rb::ClampCoordinate(y)};
    }
    return out;
}

// The spans of one shape in the GC's fill source through its clip; the off
// sink for LineDoubleDash's odd dashes; by the default rules, the end point
// of an open line.
struct Sinks {
    spans::SpanPainter fill_painter, odd_painter, end_painter;
    spans::ClipSink clipped_on, off, end;
    spans::SpanSink &on;  // clipped_on, or another route to the fill painter
    bool plain_end_point;
    explicit Sinks(const PipelineFrame &frame) : Sinks(frame, nullptr) {}
    Sinks(const PipelineFrame &frame, spans::SpanSink *route)
        : fill_painter(frame.pixels(), frame.fill()),
          odd_painter(frame.pixels(), frame.odd()),
          end_painter(frame.pixels(), frame.end_point()),
          clipped_on(frame.clip(), frame.reach(), fill_painter),
          off(frame.clip(), frame.reach(), odd_painter),
          end(frame.clip(), frame.reach(), end_painter),
          on(route ? *route : clipped_on),
          plain_end_point(frame.rule_set().plain_end_point) {}
    spans::SpanSink *Off(const spans::Stroke &stroke) {
        return stroke.style == spans::LineStyle::DoubleDash ? &off : nullptr;
    }
    // An open line's pixels by the rules; with a plain end point a 1-pixel
    // pen leaves its last point to it, which every width gets.
    void OpenLine(const spans::Point *points, int32_t count, spans::Stroke stroke, const spans::Box &reach) {
        if (plain_end_point && stroke.width == 0) stroke.cap = spans::CapStyle::NotLast;
        spans::StrokePolyline(points, count, stroke, reach, on, Off(stroke));
        if (!plain_end_point) return;
        const spans::Point &last = points[count - 1];
        if (last.x >= reach.x0 && last.x < reach.x1 && last.y >= reach.y0 && last.y < reach.y1)
            end.Span(last.y, last.x, last.x + 1);
    }
};

// A thin solid line in a solid source with no region to clip to: its
// pixels go straight into the target (PaintThinSolidPolyline).
bool IsThinSolid(const PipelineFrame &frame, const spans::Stroke &stroke) {
    return stroke.width == 0 && stroke.style == spans::LineStyle::Solid && !frame.clip() &&
           frame.fill().kind == spans::PaintSource::Kind::Solid;
}

spans::Arc ArcOf(const XArc &a, const RuleSet &rules) {
    spans::Arc arc{rb::ClampCoordinate(a.x), rb::ClampCoordinate(a.y), rb::ClampSize(a.width),
                   rb::ClampSize(a.height), rb::ClampAngle(a.angle1), rb::ClampAngle(a.angle2)};
    if (arc.angle2 == 0 && rules.empty_arc_is_whole) arc.angle2 = 360 * 64;
    return arc;
}

// The point at `angle` (64ths of a degree) on the arc's ellipse, rounded.
spans::Point ArcPoint(const spans::Arc &arc, int64_t angle) {
    const double a = double(angle) / 64 * 3.141592653589793 / 180;
    const double half_w = arc.width * 0.5, half_h = arc.height * 0.5;
    return spans::Point{int32_t(std::lround(arc.x + half_w + std::cos(a) * half_w)),
                        int32_t(std::lround(arc.y + half_h - std::sin(a) * half_h))};
}

// The outline GDI's Pie, Chord and Ellipse stroke with the pen after their
// fill: the arc, and the two radii or the chord. The pipeline strokes them
// as separate paths: their corners have no join.
void StrokeFilledArcOutline(const spans::Arc &arc, spans::ArcMode mode, const spans::Stroke &stroke,
                            const spans::Box &reach, spans::SpanSink &sink) {
    spans::StrokeArc(arc, stroke, reach, sink, nullptr);
    if (std::abs(arc.angle2) >= 360 * 64 || arc.angle2 == 0) return;
    const spans::Point start = ArcPoint(arc, arc.angle1), end = ArcPoint(arc, int64_t(arc.angle1) + arc.angle2);
    if (mode == spans::ArcMode::Chord) {
        const spans::Point chord[2] = {end, start};
        spans::StrokePolyline(chord, 2, stroke, reach, sink, nullptr);
        return;
    }
    const spans::Point centre{int32_t(std::lround(arc.x + arc.width * 0.5)), int32_t(std::lround(arc.y + arc.height * 0.5))};
    const spans::Point radii[3] = {end, centre, start};
    spans::StrokePolyline(radii, 3, stroke, reach, sink, nullptr);
}

// A request body that may run out of memory: its failure value then.
template <typename Body>
int Guarded(int failure, Body body) {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// How an array request's elements may share their painting. X paints each
// element in turn; where painting a pixel twice leaves what painting it once
// does (copy, clear, set, or, ...: xor & and is 0 for every source value),
// a pixel painted by an earlier element is left out; where every paint
// toggles bits (xor, invert, equiv), the toggles are gathered and each pixel
// painted once with their parity. Hundreds of pens each covering millions of
// pixels then cost the target's pixels, not theirs times the elements.
enum class Sharing { Separate, Once, Toggle };

bool Idempotent(const spans::SolidOp &op) { return (op.xor_mask & op.and_mask) == 0; }
bool Toggles(const spans::SolidOp &op) { return op.and_mask == ~0u; }

Sharing SharingOf(const spans::PaintSource &source) {
    switch (source.kind) {
        case spans::PaintSource::Kind::Solid:
            if (Toggles(source.fore)) return Sharing::Toggle;
            return Idempotent(source.fore) ? Sharing::Once : Sharing::Separate;
        case spans::PaintSource::Kind::Pattern: {
            const spans::SourceOp &op = source.op;
            if (op.a1 == ~0u && op.a0 == ~0u) return Sharing::Toggle;
            return (op.x1 & op.a1) == 0 && (op.x0 & op.a0) == 0 ? Sharing::Once : Sharing::Separate;
        }
        case spans::PaintSource::Kind::Select:
            if (Toggles(source.fore) && Toggles(source.back)) return Sharing::Toggle;
            return Idempotent(source.fore) && Idempotent(source.back) ? Sharing::Once : Sharing::Separate;
    }
    return Sharing::Separate;
}

// Between the clip and the painter of an array request's elements.
class SharedPainting final : public spans::SpanSink {
public:
    SharedPainting(Sharing sharing, spans::SpanSink &painter, int32_t width, int32_t height)
        : sharing_(sharing), painter_(painter) {
        if (sharing_ == Sharing::Once) Coverage().Reset(width, height);
        if (sharing_ == Sharing::Toggle) Parity().Reset(width, height);
    }
    void Span(int32_t y, int32_t left, int32_t right) override {
        if (sharing_ == Sharing::Separate) {
            painter_.Span(y, left, right);
            return;
        }
        one_.assign(1, request_bounds::Span{y, left, right});
        if (sharing_ == Sharing::Toggle) {
            Parity().Toggle(one_);
            return;
        }
        Coverage().Claim(one_, fresh_);
        for (const request_bounds::Span &s : fresh_) painter_.Span(s.y, s.left, s.right);
    }
    void Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) override {
        if (sharing_ == Sharing::Separate) painter_.Rows(y0, y1, left, right);
        else SpanSink::Rows(y0, y1, left, right);
    }
    // Nothing is left for the elements after: every pixel is painted.
    bool Done() const { return sharing_ == Sharing::Once && Coverage().Full(); }
    // Every pixel of rows top..bottom-1 is painted: an element within them
    // has nothing left to paint, and need not be made into spans.
    bool RowsDone(int64_t top, int64_t bottom) const {
        return sharing_ == Sharing::Once && Coverage().RowsFull(top, bottom);
    }
    // Paints the gathered toggles.
    void Finish() {
        if (sharing_ != Sharing::Toggle) return;
        Parity().Drain(fresh_);
        for (const request_bounds::Span &s : fresh_) painter_.Span(s.y, s.left, s.right);
    }

private:
    // Reused from request to request; touched only under the global lock.
    static request_bounds::SpanCoverage &Coverage() {
        static request_bounds::SpanCoverage coverage;
        return coverage;
    }
    static request_bounds::SpanParity &Parity() {
        static request_bounds::SpanParity parity;
        return parity;
    }
    Sharing sharing_;
    spans::SpanSink &painter_;
    std::vector<request_bounds::Span> one_, fresh_;
};

// The rows an element's pixels cannot leave (top..bottom-1): its points'
// rows grown by the pen's reach. A rectangle's sides and right-angled
// joins reach half the width across; a cap's corner reaches half the width
// times the square root of 2 from the end point it caps (a line or an
// arc's end, inside the arc's box). A pixel more either side.
struct RowSpan {
    int64_t top, bottom;
};
RowSpan Grown(int64_t top, int64_t bottom, double reach) {
    const int64_t m = int64_t(std::ceil(reach)) + 1;
    return RowSpan{top - m, bottom + 1 + m};
}
RowSpan RowsOf(const XSegment &s, int32_t width) {
    return Grown(std::min(s.y1, s.y2), std::max(s.y1, s.y2), width * 0.7072);
}
RowSpan RowsOf(const XRectangle &r, int32_t width) { return Grown(r.y, int64_t(r.y) + r.height, width * 0.5); }
RowSpan RowsOf(const XArc &a, int32_t width) { return Grown(a.y, int64_t(a.y) + a.height, width * 0.7072); }

// Whether the elements of a request may share their painting. LineDoubleDash
// paints with two sources; a plain end point is painted between the
// elements' strokes, which only a copy of the same colour paints the same.
Sharing ElementSharing(const PipelineFrame &frame, const spans::Stroke &stroke, int count, bool end_points) {
    if (count < 2 || stroke.style == spans::LineStyle::DoubleDash) return Sharing::Separate;
    const spans::PaintSource &fill = frame.fill();
    const spans::SolidOp &end = frame.end_point().fore;
    const bool paints_as_end = fill.kind == spans::PaintSource::Kind::Solid && fill.fore.and_mask == end.and_mask &&
                               fill.fore.xor_mask == end.xor_mask;
    if (end_points && frame.rule_set().plain_end_point && !paints_as_end) return Sharing::Separate;
    return SharingOf(fill);
}

template <typename Element, typename Each>
int EachElement(Drawable d, GC gc, const Element *elements, int count, int without_array, DrawRules rules,
                bool end_points, Each each, const char *request) {
    if (!elements) return without_array;
    PipelineFrame frame;
    if (!frame.Begin(d, gc, rules, request)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        const spans::Stroke stroke = frame.stroke();
        const Sharing sharing = ElementSharing(frame, stroke, count, end_points);
        SharedPainting shared(sharing, sinks.fill_painter, frame.box().x1, frame.box().y1);
        spans::ClipSink on(frame.clip(), frame.reach(), shared);
        Sinks routed{frame, &on};
        for (int i = 0; i < count && !shared.Done(); ++i) {
            const RowSpan span = RowsOf(elements[i], stroke.width);
            if (shared.RowsDone(span.top, span.bottom)) continue;
            each(frame, routed, stroke, elements[i]);
        }
        shared.Finish();
        return 1;
    });
}

// The part of the source area (at sx, sy) that lies inside the source, as
// the destination area it is copied to; the rest of the destination area is
// what cannot be copied.
struct CopyAreas {
    spans::Box source_area;  // in the source
    spans::Box copied;       // in the destination
    int64_t dx, dy;          // destination minus source
};

CopyAreas AreasOf(const SourceView &source, int src_x, int src_y, unsigned width, unsigned height,
                  int dest_x, int dest_y) {
    const int32_t sx = rb::ClampCoordinate(src_x), sy = rb::ClampCoordinate(src_y);
    const int32_t w = rb::ClampSize(width), h = rb::ClampSize(height);
    CopyAreas areas;
    areas.dx = int64_t(rb::ClampCoordinate(dest_x)) - sx;
    areas.dy = int64_t(rb::ClampCoordinate(dest_y)) - sy;
    areas.source_area = spans::Box{sx, sy, sx + w, sy + h};
    const spans::Box inside{std::max(sx, source.valid.x0), std::max(sy, source.valid.y0),
                            std::min(sx + w, source.valid.x1), std::min(sy + h, source.valid.y1)};
    areas.copied = spans::Box{int32_t(inside.x0 + areas.dx), int32_t(inside.y0 + areas.dy),
                              int32_t(inside.x1 + areas.dx), int32_t(inside.y1 + areas.dy)};
    if (inside.empty()) areas.copied = spans::Box{0, 0, 0, 0};
    return areas;
}

// The pieces of the destination whose source lay outside the source, within
// the destination and the clip.
std::vector<spans::Box> UncopiedBoxes(const PipelineFrame &frame, const CopyAreas &areas) {
    const spans::Box dest_area{int32_t(areas.source_area.x0 + areas.dx), int32_t(areas.source_area.y0 + areas.dy),
                               int32_t(areas.source_area.x1 + areas.dx), int32_t(areas.source_area.y1 + areas.dy)};
    // The usual copy, whose area lies wholly inside its source, loses
    // nothing: no region need be made to find that out.
    const spans::Box &c = areas.copied;
    if (dest_area.empty() || (c.x0 == dest_area.x0 && c.y0 == dest_area.y0 && c.x1 == dest_area.x1 && c.y1 == dest_area.y1))
        return {};
    spans::BandRegion lost = spans::BandRegion::FromBox(dest_area)
                                 .Subtract(spans::BandRegion::FromBox(areas.copied))
                                 .Intersect(spans::BandRegion::FromBox(frame.box()));
    if (frame.clip()) lost = lost.Intersect(*frame.clip());
    return lost.Boxes();
}

// After a copy: a GraphicsExpose for each uncopied piece, the last with
// count 0, or one NoExpose.
void QueueCopyExposures(Drawable dest, const std::vector<spans::Box> &boxes, int code) {
    if (boxes.empty()) {
        XEvent event{};
        event.xnoexpose.type = NoExpose;
        event.xnoexpose.drawable = dest;
        event.xnoexpose.major_code = code;
        EnqueueEvent(event);
        return;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        XEvent event{};
        XGraphicsExposeEvent &e = event.xgraphicsexpose;
        e.type = GraphicsExpose;
        e.drawable = dest;
        e.x = boxes[i].x0;
        e.y = boxes[i].y0;
        e.width = boxes[i].x1 - boxes[i].x0;
        e.height = boxes[i].y1 - boxes[i].y0;
        e.count = int(boxes.size() - 1 - i);
        e.major_code = code;
        EnqueueEvent(event);
    }
}

// Whether the rule writes the source's words as they are, row by row.
bool IsPlainCopy(const CopyRule &rule, const PipelineFrame &frame) {
    const uint32_t planes = DepthPlanes(frame.target().depth);
    return rule.function == GXcopy && (rule.planes & planes) == planes;
}

// The source pixels a copy reads: the source itself, or, when it is the
// destination, a snapshot of the area taken before anything is written.
spans::ConstPixels CopySource(const SourceView &source, const DrawableRecord &target, const CopyAreas &areas,
                              int64_t &origin_x, int64_t &origin_y) {
    origin_x = areas.dx;
    origin_y = areas.dy;
    // Read within `valid` only (the copied area lies there).
    spans::ConstPixels whole{source.pixels, source.valid.x1, source.valid.y1, source.stride};
    if (source.buffer != &target) return whole;
    static std::vector<uint32_t> snapshot;  // reused; touched only under the global lock
    const int32_t x0 = int32_t(areas.copied.x0 - areas.dx), y0 = int32_t(areas.copied.y0 - areas.dy);
    const int32_t w = areas.copied.x1 - areas.copied.x0, h = areas.copied.y1 - areas.copied.y0;
    snapshot.resize(size_t(w) * size_t(h));
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(snapshot.data() + size_t(row) * size_t(w),
                    source.pixels + (int64_t(y0 + row) * int64_t(source.stride) + x0), size_t(w) * 4);
    origin_x = areas.copied.x0;
    origin_y = areas.copied.y0;
    return spans::ConstPixels{snapshot.data(), w, h, size_t(w)};
}

// Whether two drawables have one depth for XCopyArea: 24 and 32 are the
// same 32-bit pixels here, and count as one.
bool SameDepths(Drawable a, Drawable b) {
    const DrawableRecord *ra = LookupDrawable(a), *rb = LookupDrawable(b);
    if (!ra || !rb) return false;
    const auto depth_class = [](uint32_t depth) { return depth >= 24 ? 24u : depth; };
    return depth_class(ra->depth) == depth_class(rb->depth);
}

int Copy(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
         int dest_x, int dest_y, unsigned long plane, int code, const char *request) {
    PipelineFrame frame;
    if (!frame.Begin(dest, gc, request)) return 0;
    SourceView source;
    if (!SourceViewOf(src, source)) return 0;
    const CopyRule rule = CopyRuleOf(frame.gc(), DepthPlanes(frame.target().depth));
    if (code == kCopyAreaCode && rule.depths_must_match && !SameDepths(src, dest)) {
        frame.Fail(BadMatch, src);
        return 0;
    }
    return Guarded(0, [&] {
        const CopyAreas areas = AreasOf(source, src_x, src_y, width, height, dest_x, dest_y);
        if (!areas.copied.empty()) {
            spans::PaintSource paint;
            paint.source = CopySource(source, frame.target(), areas, paint.origin_x, paint.origin_y);
            const GCRecord &g = frame.gc();
            if (code == kCopyPlaneCode) {
                paint.kind = spans::PaintSource::Kind::Select;
                paint.select_bits = uint32_t(plane);
                const uint32_t depth = DepthPlanes(frame.target().depth);
                paint.fore = SolidOpFor(g.function, g.foreground, frame.planes(), depth);
                paint.back = SolidOpFor(g.function, g.background, frame.planes(), depth);
            } else {
                paint.kind = spans::PaintSource::Kind::Pattern;
                paint.op = spans::ReduceSource(rule.function, rule.planes);
                paint.copy = IsPlainCopy(rule, frame);
            }
            spans::SpanPainter painter(frame.pixels(), paint);
            spans::ClipSink(frame.clip(), frame.reach(), painter).Rectangle(areas.copied);
        }
        if (rule.exposures || rule.fills_uncopied) {
            const std::vector<spans::Box> lost = UncopiedBoxes(frame, areas);
            // In a window tree the background goes on the window's own part.
            const bool in_tree = InWindowTree(dest);
            if (rule.fills_uncopied && frame.target().is_window)
                for (const spans::Box &b : lost) {
                    if (in_tree) ClearTreeArea(dest, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
                    else FillWithBackground(frame.target(), b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
                }
            if (rule.exposures) QueueCopyExposures(dest, lost, code);
        }
        return 1;
    });
}

}  // namespace

namespace pipeline {

int DrawPoints(Drawable d, GC gc, const XPoint *points, int npoints, int mode, const char *request) {
    if (!points) return 1;
    PipelineFrame frame;
    if (!frame.Begin(d, gc, request)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        for (const spans::Point &p : AbsolutePoints(points, std::max(npoints, 0), mode))
            sinks.on.Span(p.y, p.x, p.x + 1);
        return 1;
    });
}

int DrawLines(Drawable d, GC gc, const XPoint *points, int npoints, int mode, DrawRules rules,
              const char *request) {
    if (!points || npoints < 2) return 0;
    PipelineFrame frame;
    if (!frame.Begin(d, gc, rules, request)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        const std::vector<spans::Point> &at = AbsolutePoints(points, npoints, mode);
        const spans::Stroke stroke = frame.stroke();
        if (!sinks.plain_end_point && IsThinSolid(frame, stroke)) {
            spans::PaintThinSolidPolyline(at.data(), int32_t(at.size()), stroke, frame.reach(), frame.pixels(),
                                          frame.fill().fore);
            return 1;
        }
        sinks.OpenLine(at.data(), int32_t(at.size()), stroke, frame.reach());
        return 1;
    });
}

int DrawSegments(Drawable d, GC gc, const XSegment *segments, int nsegments, DrawRules rules, const char *request) {
    return EachElement(d, gc, segments, nsegments, 0, rules, true,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XSegment &s) {
                           const spans::Point line[2] = {{s.x1, s.y1}, {s.x2, s.y2}};
                           sinks.OpenLine(line, 2, stroke, frame.reach());
                       }, request);
}

int DrawRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles, DrawRules rules,
                   const char *request) {
    return EachElement(d, gc, rectangles, nrectangles, 1, rules, false,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XRectangle &r) {
                           const int32_t x0 = r.x, y0 = r.y, x1 = x0 + r.width, y1 = y0 + r.height;
                           const spans::Point outline[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
                           spans::StrokePolyline(outline, 5, stroke, frame.reach(), sinks.on, sinks.Off(stroke));
                       }, request);
}

int FillRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles, const char *request) {
    return EachElement(d, gc, rectangles, nrectangles, 1, DrawRules::X, false,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &, const XRectangle &r) {
                           const spans::Box &reach = frame.reach();
                           const int32_t x0 = std::max<int32_t>(r.x, reach.x0), x1 = std::min<int32_t>(r.x + r.width, reach.x1);
                           const int32_t y0 = std::max<int32_t>(r.y, reach.y0), y1 = std::min<int32_t>(r.y + r.height, reach.y1);
                           if (x0 < x1 && y0 < y1) sinks.on.Rows(y0, y1, x0, x1);
                       }, request);
}

int FillPolygon(Drawable d, GC gc, const XPoint *points, int npoints, int mode, DrawRules rules,
                const char *request) {
    if (!points || npoints < 3) return 0;
    PipelineFrame frame;
    if (!frame.Begin(d, gc, rules, request)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        std::vector<spans::Point> &at = AbsolutePoints(points, npoints, mode);
        const RuleSet &rules = frame.rule_set();
        const spans::FillRule rule = rules.gc_fill_rule && frame.gc().fill_rule == WindingRule
                                         ? spans::FillRule::Winding
                                         : spans::FillRule::EvenOdd;
        spans::FillPolygon(at.data(), int32_t(at.size()), rule, frame.reach(), sinks.on);
        if (!rules.fills_stroke_outline) return 1;
        // GDI's Polygon strokes the outline back to the first point after
        // the fill, both through the function.
        const spans::Stroke stroke = frame.stroke();
        at.push_back(at.front());
        spans::StrokePolyline(at.data(), int32_t(at.size()), stroke, frame.reach(), sinks.on, nullptr);
        return 1;
    });
}

int DrawArcs(Drawable d, GC gc, const XArc *arcs, int narcs, DrawRules rules, const char *request) {
    return EachElement(d, gc, arcs, narcs, 0, rules, false,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XArc &a) {
                           spans::StrokeArc(ArcOf(a, frame.rule_set()), stroke, frame.reach(), sinks.on, sinks.Off(stroke));
                       }, request);
}

int FillArcs(Drawable d, GC gc, const XArc *arcs, int narcs, DrawRules rules, const char *request) {
    return EachElement(d, gc, arcs, narcs, 0, rules, false,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XArc &a) {
                           const spans::ArcMode mode = frame.gc().arc_mode == ArcChord ? spans::ArcMode::Chord
                                                                                      : spans::ArcMode::PieSlice;
                           const spans::Arc arc = ArcOf(a, frame.rule_set());
                           spans::FillArc(arc, mode, frame.reach(), sinks.on);
                           if (frame.rule_set().fills_stroke_outline)
                               StrokeFilledArcOutline(arc, mode, stroke, frame.reach(), sinks.on);
                       }, request);
}

int CopyArea(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
             int dest_x, int dest_y, const char *request) {
    return Copy(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y, 0, kCopyAreaCode, request);
}

int CopyPlane(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
              int dest_x, int dest_y, unsigned long plane, const char *request) {
    return Copy(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y, plane, kCopyPlaneCode, request);
}

int PutPixels(Drawable d, GC gc, const RowFill &fill_row, int32_t width, int32_t height, int32_t dest_x,
              int32_t dest_y, const char *request) {
    PipelineFrame frame;
    if (!frame.Begin(d, gc, request)) return 0;
    if (width <= 0 || height <= 0) return 1;
    const CopyRule rule = CopyRuleOf(frame.gc(), DepthPlanes(frame.target().depth));
    const spans::Box area{dest_x, dest_y, dest_x + width, dest_y + height};
    const spans::Box &reach = frame.reach();
    const spans::Pixels &target = frame.pixels();
    // A plain copy with nothing to clip writes the rows where they land: one
    // pass over the pixels instead of two.
    if (IsPlainCopy(rule, frame) && !frame.clip() && area.x0 >= reach.x0 && area.y0 >= reach.y0 &&
        area.x1 <= reach.x1 && area.y1 <= reach.y1) {
        for (int32_t i = 0; i < height; ++i)
            fill_row(i, target.data + size_t(dest_y + i) * target.stride + size_t(dest_x));
        return 1;
    }
    static std::vector<uint32_t> rows;  // reused; touched only under the global lock
    try {
        rows.resize(size_t(width) * size_t(height));
    } catch (...) {
        return 0;
    }
    for (int32_t i = 0; i < height; ++i) fill_row(i, rows.data() + size_t(i) * size_t(width));
    spans::PaintSource paint;
    paint.kind = spans::PaintSource::Kind::Pattern;
    paint.op = spans::ReduceSource(rule.function, rule.planes);
    paint.copy = IsPlainCopy(rule, frame);
    paint.source = spans::ConstPixels{rows.data(), width, height, size_t(width)};
    paint.origin_x = dest_x;
    paint.origin_y = dest_y;
    spans::SpanPainter painter(frame.pixels(), paint);
    spans::ClipSink(frame.clip(), frame.reach(), painter).Rectangle(area);
    return 1;
}

int PaintText(Drawable d, GC gc, const std::vector<TextRun> &runs, bool image, const spans::Box &background,
              const char *request) {
    PipelineFrame frame;
    if (!frame.Begin(d, gc, request)) return 0;
    const GCRecord &g = frame.gc();
    // Image text is copied and solid whatever the GC's function and fill style.
    spans::PaintSource glyphs = frame.fill();
    if (image) {
        spans::PaintSource box;
        box.fore = SolidOpFor(GXcopy, g.background, frame.planes(), DepthPlanes(frame.target().depth));
        spans::SpanPainter painter(frame.pixels(), box);
        spans::ClipSink(frame.clip(), frame.reach(), painter).Rectangle(background);
        glyphs = spans::PaintSource();
        glyphs.fore = SolidOpFor(GXcopy, g.foreground, frame.planes(), DepthPlanes(frame.target().depth));
    }
    spans::SpanPainter painter(frame.pixels(), glyphs);
    spans::ClipSink sink(frame.clip(), frame.reach(), painter);
    if (frame.clip()) {
        for (const TextRun &run : runs) sink.Span(run.y, run.left, run.right);
        return 1;
    }
    // Only the box to cut to: the painter is called straight, not through
    // the clip sink, a glyph's runs being many and short.
    const spans::Box &reach = frame.reach();
    for (const TextRun &run : runs) {
        const int32_t left = std::max(run.left, reach.x0), right = std::min(run.right, reach.x1);
        if (run.y >= reach.y0 && run.y < reach.y1 && left < right) painter.Span(run.y, left, right);
    }
    return 1;
}

}  // namespace pipeline
