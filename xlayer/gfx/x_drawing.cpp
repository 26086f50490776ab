// The drawing requests through the pipeline: each turns its shapes into
// spans (shape_spans.h), cuts them to the GC's clip and paints them through
// the GC's function, plane mask and fill source, in one frame that holds the
// lock for the whole request. Copies and images follow CopyRuleOf, and by
// X's rules queue GraphicsExpose or NoExpose as the GC asks.
#include "core/protocol_ranges.h"
#include "gfx/drawing_pipeline.h"

#include <algorithm>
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
const std::vector<spans::Point> &AbsolutePoints(const XPoint *points, int npoints, int mode) {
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
// sink for LineDoubleDash's odd dashes.
struct Sinks {
    spans::SpanPainter fill_painter, odd_painter;
    spans::ClipSink on, off;
    explicit Sinks(const PipelineFrame &frame)
        : fill_painter(frame.pixels(), frame.fill()),
          odd_painter(frame.pixels(), frame.odd()),
          on(frame.clip(), frame.reach(), fill_painter),
          off(frame.clip(), frame.reach(), odd_painter) {}
    spans::SpanSink *Off(const spans::Stroke &stroke) {
        return stroke.style == spans::LineStyle::DoubleDash ? &off : nullptr;
    }
};

spans::Arc ArcOf(const XArc &a) {
    return spans::Arc{rb::ClampCoordinate(a.x), rb::ClampCoordinate(a.y), rb::ClampSize(a.width),
                      rb::ClampSize(a.height), rb::ClampAngle(a.angle1), rb::ClampAngle(a.angle2)};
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

template <typename Element, typename Each>
int EachElement(Drawable d, GC gc, const Element *elements, int count, int without_array, Each each) {
    if (!elements) return without_array;
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        const spans::Stroke stroke = frame.stroke();
        for (int i = 0; i < count; ++i) each(frame, sinks, stroke, elements[i]);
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

CopyAreas AreasOf(const DrawableRecord &source, int src_x, int src_y, unsigned width, unsigned height,
                  int dest_x, int dest_y) {
    const int32_t sx = rb::ClampCoordinate(src_x), sy = rb::ClampCoordinate(src_y);
    const int32_t w = rb::ClampSize(width), h = rb::ClampSize(height);
    CopyAreas areas;
    areas.dx = int64_t(rb::ClampCoordinate(dest_x)) - sx;
    areas.dy = int64_t(rb::ClampCoordinate(dest_y)) - sy;
    areas.source_area = spans::Box{sx, sy, sx + w, sy + h};
    const spans::Box inside{std::max(sx, 0), std::max(sy, 0), std::min(sx + w, source.width),
                            std::min(sy + h, source.height)};
    areas.copied = spans::Box{int32_t(inside.x0 + areas.dx), int32_t(inside.y0 + areas.dy),
                              int32_t(inside.x1 + areas.dx), int32_t(inside.y1 + areas.dy)};
    if (inside.empty()) areas.copied = spans::Box{0, 0, 0, 0};
    return areas;
}

// After a copy: a GraphicsExpose for each piece of the destination whose
// source lay outside the source (within the destination and the clip), the
// last with count 0, or one NoExpose; nothing when the GC does not ask.
void QueueCopyExposures(const PipelineFrame &frame, Drawable dest, const CopyAreas &areas, int code) {
    const spans::Box dest_area{int32_t(areas.source_area.x0 + areas.dx), int32_t(areas.source_area.y0 + areas.dy),
                               int32_t(areas.source_area.x1 + areas.dx), int32_t(areas.source_area.y1 + areas.dy)};
    spans::BandRegion lost = spans::BandRegion::FromBox(dest_area)
                                 .Subtract(spans::BandRegion::FromBox(areas.copied))
                                 .Intersect(spans::BandRegion::FromBox(frame.box()));
    if (frame.clip()) lost = lost.Intersect(*frame.clip());
    const std::vector<spans::Box> boxes = lost.Boxes();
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
spans::ConstPixels CopySource(const DrawableRecord &source, const DrawableRecord &target, const CopyAreas &areas,
                              int64_t &origin_x, int64_t &origin_y) {
    origin_x = areas.dx;
    origin_y = areas.dy;
    spans::ConstPixels whole{source.pixels, source.width, source.height, size_t(source.width)};
    if (&source != &target) return whole;
    static std::vector<uint32_t> snapshot;  // reused; touched only under the global lock
    const int32_t x0 = int32_t(areas.copied.x0 - areas.dx), y0 = int32_t(areas.copied.y0 - areas.dy);
    const int32_t w = areas.copied.x1 - areas.copied.x0, h = areas.copied.y1 - areas.copied.y0;
    snapshot.resize(size_t(w) * size_t(h));
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(snapshot.data() + size_t(row) * size_t(w),
                    source.pixels + size_t(y0 + row) * size_t(source.width) + size_t(x0), size_t(w) * 4);
    origin_x = areas.copied.x0;
    origin_y = areas.copied.y0;
    return spans::ConstPixels{snapshot.data(), w, h, size_t(w)};
}

int Copy(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
         int dest_x, int dest_y, unsigned long plane, int code) {
    PipelineFrame frame;
    if (!frame.Begin(dest, gc)) return 0;
    const DrawableRecord *source = LookupDrawable(src);
    if (!source || !source->pixels) return 0;
    const CopyRule rule = CopyRuleOf(frame.gc(), DepthPlanes(frame.target().depth));
    return Guarded(0, [&] {
        const CopyAreas areas = AreasOf(*source, src_x, src_y, width, height, dest_x, dest_y);
        if (!areas.copied.empty()) {
            spans::PaintSource paint;
            paint.source = CopySource(*source, frame.target(), areas, paint.origin_x, paint.origin_y);
            const GCRecord &g = frame.gc();
            if (code == kCopyPlaneCode) {
                paint.kind = spans::PaintSource::Kind::Select;
                paint.select_bits = uint32_t(plane);
                paint.fore = spans::ReduceSolid(g.function, g.foreground, frame.planes());
                paint.back = spans::ReduceSolid(g.function, g.background, frame.planes());
            } else {
                paint.kind = spans::PaintSource::Kind::Pattern;
                paint.op = spans::ReduceSource(rule.function, rule.planes);
                paint.copy = IsPlainCopy(rule, frame);
            }
            spans::SpanPainter painter(frame.pixels(), paint);
            spans::ClipSink(frame.clip(), frame.reach(), painter).Rectangle(areas.copied);
        }
        if (rule.exposures) QueueCopyExposures(frame, dest, areas, code);
        return 1;
    });
}

}  // namespace

namespace pipeline {

int DrawPoints(Drawable d, GC gc, const XPoint *points, int npoints, int mode) {
    if (!points) return 1;
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        for (const spans::Point &p : AbsolutePoints(points, std::max(npoints, 0), mode))
            sinks.on.Span(p.y, p.x, p.x + 1);
        return 1;
    });
}

int DrawLines(Drawable d, GC gc, const XPoint *points, int npoints, int mode) {
    if (!points || npoints < 2) return 0;
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        const spans::Stroke stroke = frame.stroke();
        const std::vector<spans::Point> &at = AbsolutePoints(points, npoints, mode);
        spans::StrokePolyline(at.data(), int32_t(at.size()), stroke, frame.reach(), sinks.on, sinks.Off(stroke));
        return 1;
    });
}

int DrawSegments(Drawable d, GC gc, const XSegment *segments, int nsegments) {
    return EachElement(d, gc, segments, nsegments, 0,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XSegment &s) {
                           const spans::Point line[2] = {{s.x1, s.y1}, {s.x2, s.y2}};
                           spans::StrokePolyline(line, 2, stroke, frame.reach(), sinks.on, sinks.Off(stroke));
                       });
}

int DrawRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles) {
    return EachElement(d, gc, rectangles, nrectangles, 1,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XRectangle &r) {
                           const int32_t x0 = r.x, y0 = r.y, x1 = x0 + r.width, y1 = y0 + r.height;
                           const spans::Point outline[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
                           spans::StrokePolyline(outline, 5, stroke, frame.reach(), sinks.on, sinks.Off(stroke));
                       });
}

int FillRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles) {
    return EachElement(d, gc, rectangles, nrectangles, 1,
                       [](PipelineFrame &, Sinks &sinks, const spans::Stroke &, const XRectangle &r) {
                           sinks.on.Rectangle(spans::Box{r.x, r.y, r.x + r.width, r.y + r.height});
                       });
}

int FillPolygon(Drawable d, GC gc, const XPoint *points, int npoints, int mode) {
    if (!points || npoints < 3) return 0;
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    return Guarded(0, [&] {
        Sinks sinks(frame);
        const std::vector<spans::Point> &at = AbsolutePoints(points, npoints, mode);
        const spans::FillRule rule = frame.gc().fill_rule == WindingRule ? spans::FillRule::Winding
                                                                         : spans::FillRule::EvenOdd;
        spans::FillPolygon(at.data(), int32_t(at.size()), rule, frame.reach(), sinks.on);
        return 1;
    });
}

int DrawArcs(Drawable d, GC gc, const XArc *arcs, int narcs) {
    return EachElement(d, gc, arcs, narcs, 0,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &stroke, const XArc &a) {
                           spans::StrokeArc(ArcOf(a), stroke, frame.reach(), sinks.on, sinks.Off(stroke));
                       });
}

int FillArcs(Drawable d, GC gc, const XArc *arcs, int narcs) {
    return EachElement(d, gc, arcs, narcs, 0,
                       [](PipelineFrame &frame, Sinks &sinks, const spans::Stroke &, const XArc &a) {
                           const spans::ArcMode mode = frame.gc().arc_mode == ArcChord ? spans::ArcMode::Chord
                                                                                      : spans::ArcMode::PieSlice;
                           spans::FillArc(ArcOf(a), mode, frame.reach(), sinks.on);
                       });
}

int CopyArea(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
             int dest_x, int dest_y) {
    return Copy(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y, 0, kCopyAreaCode);
}

int CopyPlane(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width, unsigned height,
              int dest_x, int dest_y, unsigned long plane) {
    return Copy(src, dest, gc, src_x, src_y, width, height, dest_x, dest_y, plane, kCopyPlaneCode);
}

int PutPixels(Drawable d, GC gc, const uint32_t *rows, int32_t width, int32_t height, int32_t dest_x,
              int32_t dest_y) {
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    if (width <= 0 || height <= 0) return 1;
    const CopyRule rule = CopyRuleOf(frame.gc(), DepthPlanes(frame.target().depth));
    spans::PaintSource paint;
    paint.kind = spans::PaintSource::Kind::Pattern;
    paint.op = spans::ReduceSource(rule.function, rule.planes);
    paint.copy = IsPlainCopy(rule, frame);
    paint.source = spans::ConstPixels{rows, width, height, size_t(width)};
    paint.origin_x = dest_x;
    paint.origin_y = dest_y;
    spans::SpanPainter painter(frame.pixels(), paint);
    spans::ClipSink(frame.clip(), frame.reach(), painter)
        .Rectangle(spans::Box{dest_x, dest_y, dest_x + width, dest_y + height});
    return 1;
}

int PaintText(Drawable d, GC gc, const Coverage &coverage, bool image, const spans::Box &background) {
    PipelineFrame frame;
    if (!frame.Begin(d, gc)) return 0;
    const GCRecord &g = frame.gc();
    // Image text is copied and solid whatever the GC's function and fill style.
    spans::PaintSource glyphs = frame.fill();
    if (image) {
        spans::PaintSource box;
        box.fore = spans::ReduceSolid(GXcopy, g.background, frame.planes());
        spans::SpanPainter painter(frame.pixels(), box);
        spans::ClipSink(frame.clip(), frame.reach(), painter).Rectangle(background);
        glyphs = spans::PaintSource();
        glyphs.fore = spans::ReduceSolid(GXcopy, g.foreground, frame.planes());
    }
    spans::SpanPainter painter(frame.pixels(), glyphs);
    spans::ClipSink sink(frame.clip(), frame.reach(), painter);
    for (int32_t row = 0; row < coverage.height; ++row) {
        const uint32_t *p = coverage.pixels + size_t(row) * coverage.stride;
        int32_t x = 0;
        while (x < coverage.width) {
            while (x < coverage.width && p[x] == 0) ++x;
            const int32_t start = x;
            while (x < coverage.width && p[x] != 0) ++x;
            if (x > start) sink.Span(coverage.y + row, coverage.x + start, coverage.x + x);
        }
    }
    return 1;
}

}  // namespace pipeline
