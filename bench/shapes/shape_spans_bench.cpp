// The geometry generators on shapes at the protocol's extremes (INT16
// coordinates, CARD16 widths and sizes) drawn into a 760 x 520 reach: each
// should cost what the reach's rows cost, not what the shape's size would.
// Prints milliseconds per call (the median of runs of at least 20 ms) and the
// spans and pixels handed on.
#include "gfx/shape_spans.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace spans;

// Times the span generators without painting: each draws into counting sinks, and a span adds r -
// l pixels, so r is one past the last pixel. main builds the shapes once and wraps each generator
// call in a callback, with Pen assembling the stroke settings. Time repeats the callback with
// zeroed counters and prints one line per case. The first sink takes the main spans; the second is
// passed on only by the dashed cases.
struct Count final : SpanSink {
    long spans = 0, pixels = 0;
    void Span(int32_t, int32_t l, int32_t r) override {
        ++spans;
        pixels += r - l;
    }
};

using Draw = std::function<void(Count &, Count &)>;

// The clock is read after every call, so a slow shape may run once per round while a quick one
// repeats until 20 ms have passed. That reading and the counter reset are part of the reported
// time.
void Time(const char *name, const Draw &draw) {
    std::vector<double> runs;
    Count on, off;
    for (int round = 0; round < 5; ++round) {
        int calls = 0;
        const auto start = std::chrono::steady_clock::now();
        double ms = 0;
        do {
            // Zeroed before each call, so the printed totals describe one call, the last, however
            // many were timed.
            on = Count(), off = Count();
            draw(on, off);
            ++calls;
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        } while (ms < 20);
        runs.push_back(ms / calls);
    }
    std::sort(runs.begin(), runs.end());
    // With five sorted rounds, index 2 is the median.
    std::printf("%-52s %9.3f ms  %7ld spans %7ld px (off %ld)\n", name, runs[2], on.spans, on.pixels, off.pixels);
}

// A non-null dashes must point to two lengths. Only the pointer is stored here, so the array has
// to outlive the stroke.
Stroke Pen(int32_t width, CapStyle cap, JoinStyle join, LineStyle style, const uint8_t *dashes) {
    Stroke s;
    s.width = width;
    s.cap = cap;
    s.join = join;
    s.style = style;
    s.dashes = dashes;
    s.ndashes = dashes ? 2 : 0;
    return s;
}

}  // namespace

int main() {
    const Box reach{0, 0, 760, 520};
    static const uint8_t one_one[2] = {1, 1};
    const Point diagonal[2] = {{-32768, -32768}, {32767, 32767}};
    const Point triangle[3] = {{-32768, -32768}, {32767, -32000}, {0, 32767}};
    const Point zigzag[3] = {{-32768, 0}, {32767, 260}, {-32768, 519}};
    std::vector<Point> many;
    // Neighbours are usually (37, 53) apart, with long jumps at the wraps: i = 20 gives (740, 20),
    // i = 21 gives (17, 73). The points repeat after 9880, the least common multiple of 760 and
    // 520.
    for (int i = 0; i < 20000; ++i) many.push_back(Point{(i * 37) % 760, (i * 53) % 520});
    // Angles are in 64ths of a degree. The centre is near (0, 0) and the radius about 32767, so a
    // narrow outline stays far outside the reach.
    const Arc circle{-32768, -32768, 65535, 65535, 0, 360 * 64};
    // The quarter from top to left of a circle centred near (2767, 32667); its outline enters the
    // reach at about (0, 17) and leaves through the top near x = 207.
    const Arc through{-30000, -100, 65535, 65535, 90 * 64, 90 * 64};
    const Arc flat{-32768, 200, 65535, 3, 0, 360 * 64};
    // Runs from 10 to 310 degrees about a centre near (0, 0). The pie's edge at 310 degrees cuts
    // across the reach, while the chord passes far beyond it, leaving the reach wholly inside.
    const Arc slice{-32768, -32768, 65535, 65535, 10 * 64, 300 * 64};

    Time("FillPolygon, INT16 triangle", [&](Count &a, Count &) { FillPolygon(triangle, 3, FillRule::Winding, reach, a); });
    Time("FillPolygon, 20000 points inside", [&](Count &a, Count &) {
        FillPolygon(many.data(), int32_t(many.size()), FillRule::EvenOdd, reach, a);
    });
    Time("thin line, INT16 diagonal", [&](Count &a, Count &) {
        StrokePolyline(diagonal, 2, Pen(0, CapStyle::Butt, JoinStyle::Miter, LineStyle::Solid, nullptr), reach, a, nullptr);
    });
    Time("thin line, INT16 diagonal, double dash 1 1", [&](Count &a, Count &b) {
        StrokePolyline(diagonal, 2, Pen(0, CapStyle::Butt, JoinStyle::Miter, LineStyle::DoubleDash, one_one), reach, a, &b);
    });
    Time("thin polyline, 20000 points inside", [&](Count &a, Count &) {
        StrokePolyline(many.data(), int32_t(many.size()), Pen(0, CapStyle::Butt, JoinStyle::Miter, LineStyle::Solid, nullptr),
                       reach, a, nullptr);
    });
    Time("width 3 polyline, 20000 points inside", [&](Count &a, Count &) {
        StrokePolyline(many.data(), int32_t(many.size()), Pen(3, CapStyle::Butt, JoinStyle::Miter, LineStyle::Solid, nullptr),
                       reach, a, nullptr);
    });
    for (CapStyle cap : {CapStyle::Butt, CapStyle::Round, CapStyle::Projecting}) {
        // Indexed by the enumerator's integer value, so the labels must follow the enum's
        // numbering; slot 0 is a blank that no cap here should select.
        const char *names[] = {"", "width 65535 INT16 diagonal, butt", "width 65535 INT16 diagonal, round",
                               "width 65535 INT16 diagonal, projecting"};
        Time(names[int(cap)], [&](Count &a, Count &) {
            StrokePolyline(diagonal, 2, Pen(65535, cap, JoinStyle::Miter, LineStyle::Solid, nullptr), reach, a, nullptr);
        });
    }
    for (JoinStyle join : {JoinStyle::Miter, JoinStyle::Round, JoinStyle::Bevel}) {
        const char *names[] = {"width 65535 zigzag, mitre", "width 65535 zigzag, round", "width 65535 zigzag, bevel"};
        Time(names[int(join)], [&](Count &a, Count &) {
            StrokePolyline(zigzag, 3, Pen(65535, CapStyle::Round, join, LineStyle::Solid, nullptr), reach, a, nullptr);
        });
    }
    // The diagonal is about 92,681 long, so dashes of 1 and 1 cut it into roughly that many
    // pieces, nearly all far from the reach.
    for (LineStyle style : {LineStyle::OnOffDash, LineStyle::DoubleDash}) {
        for (CapStyle cap : {CapStyle::Butt, CapStyle::Round}) {
            char name[80];
            std::snprintf(name, sizeof name, "width 65535 diagonal, %s 1 1, %s",
                          style == LineStyle::OnOffDash ? "on-off" : "double", cap == CapStyle::Butt ? "butt" : "round");
            // The name buffer is local to the iteration, which suffices because Time prints it
            // before returning.
            Time(name, [&](Count &a, Count &b) {
                StrokePolyline(diagonal, 2, Pen(65535, cap, JoinStyle::Miter, style, one_one), reach, a, &b);
            });
        }
    }
    for (int32_t width : {0, 100, 65535}) {
        char name[80];
        std::snprintf(name, sizeof name, "StrokeArc 65535 circle, width %d", width);
        Time(name, [&](Count &a, Count &) {
            StrokeArc(circle, Pen(width, CapStyle::Round, JoinStyle::Miter, LineStyle::Solid, nullptr), reach, a, nullptr);
        });
        std::snprintf(name, sizeof name, "StrokeArc 65535 through the reach, width %d, dashed", width);
        Time(name, [&](Count &a, Count &b) {
            StrokeArc(through, Pen(width, CapStyle::Butt, JoinStyle::Miter, LineStyle::DoubleDash, one_one), reach, a, &b);
        });
        std::snprintf(name, sizeof name, "StrokeArc 65535 x 3, width %d", width);
        Time(name, [&](Count &a, Count &) {
            StrokeArc(flat, Pen(width, CapStyle::Round, JoinStyle::Miter, LineStyle::Solid, nullptr), reach, a, nullptr);
        });
    }
    Time("FillArc 65535 pie slice", [&](Count &a, Count &) { FillArc(slice, ArcMode::PieSlice, reach, a); });
    Time("FillArc 65535 chord", [&](Count &a, Count &) { FillArc(slice, ArcMode::Chord, reach, a); });
    return 0;
}
