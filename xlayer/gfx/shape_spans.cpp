// StrokePolyline of shape_spans.h: a thin line's pixel rule is not a wide
// line's, so each has its own generator (thin_line_spans.cpp,
// wide_line_spans.cpp).
#include "gfx/shape_pieces.h"

namespace spans {

void StrokePolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                    SpanSink &on, SpanSink *off) {
    if (stroke.width <= 0)
        ThinPolyline(points, count, stroke, reach, on, off);
    else
        WidePolyline(points, count, stroke, reach, on, off);
}

}  // namespace spans
