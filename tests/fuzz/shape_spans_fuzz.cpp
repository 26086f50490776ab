// libFuzzer target: every geometry generator with any shape, stroke and dash
// list within the protocol's ranges (INT16 coordinates, CARD16 sizes and
// widths, dash elements 1..255) and any reach of up to 64 x 64 pixels placed
// anywhere. Each span must lie in the reach with left < right, and where X
// paints a pixel once (fills, wide lines, arcs) no pixel may come twice
// from one sink.
#include "gfx/shape_spans.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace spans;

struct Check final : SpanSink {
    Box reach;
    bool once;
    const char *what;
    std::vector<uint8_t> seen;
    Check(Box r, bool o, const char *w)
        : reach(r), once(o), what(w), seen(size_t((r.x1 - r.x0) * (r.y1 - r.y0))) {}
    void Span(int32_t y, int32_t l, int32_t r) override {
        if (l >= r || y < reach.y0 || y >= reach.y1 || l < reach.x0 || r > reach.x1) {
            std::fprintf(stderr, "%s: span y=%d %d..%d outside reach %d,%d..%d,%d or empty\n", what, y, l, r,
                         reach.x0, reach.y0, reach.x1, reach.y1);
            std::abort();
        }
        for (int32_t x = l; x < r; ++x) {
            uint8_t &s = seen[size_t((y - reach.y0) * (reach.x1 - reach.x0) + (x - reach.x0))];
            if (once && s) {
                std::fprintf(stderr, "%s: pixel %d,%d handed twice\n", what, x, y);
                std::abort();
            }
            s = 1;
        }
    }
};

int32_t Coord(FuzzedDataProvider &in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-40, 100)
                            : in.ConsumeIntegralInRange<int32_t>(-32768, 32767);
}
int32_t Size(FuzzedDataProvider &in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 80) : in.ConsumeIntegralInRange<int32_t>(0, 65535);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    Box reach;
    reach.x0 = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-10, 40) : Coord(in);
    reach.y0 = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-10, 40) : Coord(in);
    reach.x1 = reach.x0 + in.ConsumeIntegralInRange<int32_t>(1, 64);
    reach.y1 = reach.y0 + in.ConsumeIntegralInRange<int32_t>(1, 64);
    std::vector<uint8_t> dashes(in.ConsumeIntegralInRange<size_t>(1, 6));
    for (uint8_t &d : dashes) d = in.ConsumeIntegralInRange<uint8_t>(1, 255);
    Stroke stroke;
    stroke.width = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 12) : Size(in);
    stroke.cap = CapStyle(in.ConsumeIntegralInRange<int>(0, 3));
    stroke.join = JoinStyle(in.ConsumeIntegralInRange<int>(0, 2));
    stroke.style = LineStyle(in.ConsumeIntegralInRange<int>(0, 2));
    stroke.dashes = dashes.data();
    stroke.ndashes = int32_t(dashes.size());
    stroke.dash_offset = in.ConsumeIntegralInRange<int32_t>(0, 65535);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: {  // a polyline, then the same points as a polygon
        std::vector<Point> points(in.ConsumeIntegralInRange<size_t>(1, 12));
        for (Point &p : points) p = Point{Coord(in), Coord(in)};
        if (in.ConsumeBool()) points.push_back(points.front());
        Check on(reach, stroke.width > 0, "polyline on"), off(reach, stroke.width > 0, "polyline off");
        StrokePolyline(points.data(), int32_t(points.size()), stroke, reach, on, &off);
        Check fill(reach, true, "polygon");
        FillPolygon(points.data(), int32_t(points.size()), in.ConsumeBool() ? FillRule::Winding : FillRule::EvenOdd,
                    reach, fill);
        break;
    }
    default: {
        const Arc arc{Coord(in), Coord(in), Size(in), Size(in), in.ConsumeIntegral<int16_t>(),
                      in.ConsumeIntegral<int16_t>()};
        Check on(reach, true, "arc on"), off(reach, true, "arc off");
        StrokeArc(arc, stroke, reach, on, &off);
        Check fill(reach, true, "filled arc");
        FillArc(arc, in.ConsumeBool() ? ArcMode::Chord : ArcMode::PieSlice, reach, fill);
        break;
    }
    }
    return 0;
}
