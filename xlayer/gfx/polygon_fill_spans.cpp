// FillPolygon of shape_spans.h: X's centre rule, exactly, in integers. An
// edge from top (xa, ya) to bottom (xb, yb) crosses the rows whose centres
// lie in ya <= y + 0.5 < yb (top in, bottom out, horizontal edges none); at
// a row the first pixel whose centre is at or right of the crossing counts
// the edge, so a centre on an edge belongs to the side right of it. Edges are
// swept by first row with an active list: rows outside the reach cost
// nothing, and a row costs the edges crossing it.
//
// This is not GDI's rule of polygon_spans.h, which samples the pixel's
// corner: the two differ by half a pixel in each direction.
#include "gfx/shape_spans.h"

#include <algorithm>
#include <vector>

namespace spans {

namespace {

// Coordinates beyond the protocol's are saturated to this, so that every
// product below fits 64 bits.
constexpr int32_t kLimit = 1 << 24;

struct Edge {
    int64_t xa, ya, dx, dy;  // from the top end, dy > 0
    int32_t winding;
};

struct Crossing {
    int32_t pixel, winding;
    bool operator<(const Crossing &o) const { return pixel < o.pixel; }
};

int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return int32_t(std::min<int64_t>(std::max<int64_t>(v, lo), hi)); }

struct Scratch {
    std::vector<Edge> edges;
    std::vector<int32_t> active;
    std::vector<Crossing> row;
};
thread_local Scratch g_scratch;

}  // namespace

void FillPolygon(const Point *points, int32_t count, FillRule rule, const Box &reach, SpanSink &sink) {
    if (count < 3 || reach.empty()) return;
    Scratch &s = g_scratch;
    s.edges.clear();
    for (int32_t i = 0; i < count; ++i) {
        const Point &p = points[i], &q = points[i + 1 == count ? 0 : i + 1];
        int64_t ax = Clamp(p.x, -kLimit, kLimit), ay = Clamp(p.y, -kLimit, kLimit);
        int64_t bx = Clamp(q.x, -kLimit, kLimit), by = Clamp(q.y, -kLimit, kLimit);
        if (ay == by) continue;
        int32_t winding = 1;
        if (by < ay) {
            std::swap(ax, bx);
            std::swap(ay, by);
            winding = -1;
        }
        // Rows ay .. by-1; none in the reach, or all of it right of the
        // reach (it counts only for pixels right of it): no work.
        if (by <= reach.y0 || ay >= reach.y1 || std::min(ax, bx) >= reach.x1) continue;
        s.edges.push_back(Edge{ax, ay, bx - ax, by - ay, winding});
    }
    if (s.edges.empty()) return;
    std::sort(s.edges.begin(), s.edges.end(), [](const Edge &a, const Edge &b) { return a.ya < b.ya; });
    s.active.clear();
    size_t next = 0;
    int64_t y = std::max<int64_t>(reach.y0, s.edges[0].ya);
    for (; y < reach.y1 && (next < s.edges.size() || !s.active.empty()); ++y) {
        if (s.active.empty() && s.edges[next].ya > y) y = s.edges[next].ya;
        if (y >= reach.y1) break;
        while (next < s.edges.size() && s.edges[next].ya <= y) s.active.push_back(int32_t(next++));
        s.row.clear();
        size_t kept = 0;
        for (int32_t index : s.active) {
            const Edge &e = s.edges[size_t(index)];
            if (e.ya + e.dy <= y) continue;
            s.active[kept++] = index;
            // 2 dy * crossing = 2 xa dy + (2y + 1 - 2 ya) dx; the first
            // centre at or right of it: ceil(crossing - 1/2).
            const int64_t num = 2 * e.xa * e.dy + (2 * (y - e.ya) + 1) * e.dx;
            const int64_t pixel = CeilDiv(num - e.dy, 2 * e.dy);
            s.row.push_back(Crossing{Clamp(pixel, reach.x0, reach.x1), e.winding});
        }
        s.active.resize(kept);
        std::sort(s.row.begin(), s.row.end());
        int32_t winding = 0, left = 0;
        for (size_t i = 0; i < s.row.size();) {
            const int32_t pixel = s.row[i].pixel;
            const bool was = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
            for (; i < s.row.size() && s.row[i].pixel == pixel; ++i) winding += s.row[i].winding;
            const bool is = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
            if (!was && is) left = pixel;
            if (was && !is && left < pixel) sink.Span(int32_t(y), left, pixel);
        }
        // Edges right of the reach were left out: still inside at its edge.
        const bool open = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
        if (open && left < reach.x1) sink.Span(int32_t(y), left, reach.x1);
    }
}

}  // namespace spans
