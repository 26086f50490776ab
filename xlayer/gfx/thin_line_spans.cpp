// X's thin (width 0) lines: each segment's pixels are those nearest the ideal
// line at each step of its major axis (a tie goes to the smaller minor
// coordinate, so a segment and its reverse set the same pixels), and the
// endpoints are drawn. In a polyline each shared point is drawn once (by the
// segment that ends there), a closed polyline does not draw its first point
// again, and CapNotLast leaves out the last point. Dashes count pixels along
// the major axis, running on across corners. A segment visits only the
// steps whose pixels fall in the reach, whatever its length.
#include "gfx/shape_pieces.h"
#include "gfx/span_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spans {

namespace {

int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Joins consecutive pixels of one row into spans.
class Runs {
public:
    explicit Runs(SpanSink *sink) : sink_(sink) {}
    ~Runs() { Flush(); }
    void Pixel(int32_t x, int32_t y) {
        if (open_ && y == y_) {
            if (x == r_) { ++r_; return; }
            if (x == l_ - 1) { --l_; return; }
        }
        Flush();
        open_ = true, y_ = y, l_ = x, r_ = x + 1;
    }
    void Flush() {
        if (open_ && sink_) sink_->Span(y_, l_, r_);
        open_ = false;
    }

private:
    SpanSink *sink_;
    bool open_ = false;
    int32_t y_ = 0, l_ = 0, r_ = 0;
};

// The step range [lo, hi] of a segment whose major coordinate start + s * i
// stays in [b0, b1).
void MajorRange(int64_t start, int64_t s, int64_t b0, int64_t b1, int64_t &lo, int64_t &hi) {
    if (s > 0) {
        lo = std::max(lo, b0 - start);
        hi = std::min(hi, b1 - 1 - start);
    } else {
        lo = std::max(lo, start - (b1 - 1));
        hi = std::min(hi, start - b0);
    }
}

// Narrows [lo, hi] to about the steps whose minor coordinate start + i * d /
// major lies in [b0, b1) (a step either side kept; each pixel is checked).
void MinorRange(int64_t start, int64_t d, int64_t major, int64_t b0, int64_t b1, int64_t &lo, int64_t &hi) {
    if (d == 0) {
        if (start < b0 || start >= b1) hi = lo - 1;
        return;
    }
    const double a = double(b0 - 1 - start) * double(major) / double(d);
    const double b = double(b1 + 1 - start) * double(major) / double(d);
    const double first = std::floor(std::min(a, b)) - 1, last = std::ceil(std::max(a, b)) + 1;
    if (first > double(lo)) lo = int64_t(std::min(first, double(hi) + 1));
    if (last < double(hi)) hi = int64_t(std::max(last, double(lo) - 1));
}

// The pixel of minor coordinate n0 + ceil((2 i across - major) / (2 major))
// at each step i, kept as that quotient and its remainder so that a step
// costs an add and a compare rather than a division.
class MinorStepper {
public:
    MinorStepper(int64_t i, int64_t across, int64_t major) : step_(2 * across), d_(2 * major) {
        if (major == 0) {
            step_ = 0, d_ = 1, q_ = 0, r_ = 0;
            return;
        }
        if (i <= 1) {
            // Step 0 is the start itself (ceil(-1/2) = 0): no division for
            // the usual segment, which starts inside the reach.
            q_ = 0, r_ = major;
            if (i == 1) Next();
            return;
        }
        const int64_t num = 2 * i * across - major;
        q_ = CeilDiv(num, d_);
        r_ = q_ * d_ - num;  // 0 <= r_ < d_
    }
    int64_t offset() const { return q_; }
    void Next() {
        r_ -= step_;
        if (r_ < 0) r_ += d_, ++q_;
        else if (r_ >= d_) r_ -= d_, --q_;
    }

private:
    int64_t step_, d_, q_ = 0, r_ = 0;
};

// The rule above for any plotter: Pixel(x, y, even) gets each pixel in
// order, even telling the even dashes (and solid lines) from the odd ones.
template <typename Plotter>
void ThinPolylineWith(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                      Plotter &plot) {
    if (count < 1 || reach.empty()) return;
    const bool dashed = stroke.style != LineStyle::Solid && stroke.ndashes > 0 && stroke.dashes;
    DashCursor at_segment(stroke.dashes, dashed ? stroke.ndashes : 0, stroke.dash_offset);
    const bool closed = count >= 3 && points[0].x == points[count - 1].x && points[0].y == points[count - 1].y;
    const int32_t segments = count == 1 ? 1 : count - 1;
    for (int32_t j = 0; j < segments; ++j) {
        const Point p = points[j], q = points[count == 1 ? 0 : j + 1];
        const int64_t dx = int64_t(q.x) - p.x, dy = int64_t(q.y) - p.y;
        const bool x_major = std::llabs(dx) >= std::llabs(dy);
        const int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
        const int64_t along = x_major ? dx : dy, across = x_major ? dy : dx;
        const int64_t s = along < 0 ? -1 : 1;
        const int64_t m0 = x_major ? p.x : p.y, n0 = x_major ? p.y : p.x;
        int64_t lo = j > 0 ? 1 : 0;
        int64_t hi = major - ((j + 1 == segments && (stroke.cap == CapStyle::NotLast || closed)) ? 1 : 0);
        MajorRange(m0, s, x_major ? reach.x0 : reach.y0, x_major ? reach.x1 : reach.y1, lo, hi);
        const int64_t b0 = x_major ? reach.y0 : reach.x0, b1 = x_major ? reach.y1 : reach.x1;
        // Ends both inside the reach's minor range: so is every step between.
        const bool minor_inside = n0 >= b0 && n0 < b1 && n0 + across >= b0 && n0 + across < b1;
        if (major > 0 && !minor_inside) MinorRange(n0, across, major, b0, b1, lo, hi);
        if (lo <= hi) {
            DashCursor dash = at_segment;
            if (dashed) dash.Advance(double(lo));
            MinorStepper minor(lo, across, major);
            for (int64_t i = lo; i <= hi; ++i, minor.Next()) {
                const int64_t n = n0 + minor.offset();
                const bool even = !dashed || dash.even();
                if (dashed) dash.Advance(1);
                if (n < b0 || n >= b1) continue;
                const int32_t m = int32_t(m0 + s * i);
                if (x_major)
                    plot.Pixel(m, int32_t(n), even);
                else
                    plot.Pixel(int32_t(n), m, even);
            }
        }
        if (dashed) at_segment.Advance(double(major));
    }
}

// Pixels to sinks, joined into runs.
struct SinkPlotter {
    Runs on, off;
    void Pixel(int32_t x, int32_t y, bool even) { (even ? on : off).Pixel(x, y); }
};

// Pixels straight into words: the painter's solid rule, per pixel.
struct SolidPlotter {
    uint32_t *data;
    size_t stride;
    SolidOp op;
    void Pixel(int32_t x, int32_t y, bool) {
        uint32_t &word = data[size_t(y) * stride + size_t(x)];
        word = (word & op.and_mask) ^ op.xor_mask;
    }
};

}  // namespace

void ThinPolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                  SpanSink &on, SpanSink *off) {
    SinkPlotter plot{Runs(&on), Runs(stroke.style == LineStyle::DoubleDash ? off : nullptr)};
    ThinPolylineWith(points, count, stroke, reach, plot);
}

void PaintThinSolidPolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                            const Pixels &target, const SolidOp &op) {
    if (op.noop()) return;
    Stroke solid = stroke;
    solid.style = LineStyle::Solid;
    SolidPlotter plot{target.data, target.stride, op};
    ThinPolylineWith(points, count, solid, reach, plot);
}

}  // namespace spans
