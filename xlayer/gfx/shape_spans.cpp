// First cut of the geometry generators: every entry exists so the pipeline
// links; each shape is filled in by its own file as it becomes right.
#include "gfx/shape_spans.h"

namespace spans {

void StrokePolyline(const Point *, int32_t, const Stroke &, const Box &, SpanSink &, SpanSink *) {}

void StrokeArc(const Arc &, const Stroke &, const Box &, SpanSink &, SpanSink *) {}

void FillPolygon(const Point *, int32_t, FillRule, const Box &, SpanSink &) {}

void FillArc(const Arc &, ArcMode, const Box &, SpanSink &) {}

}  // namespace spans
