// FillPolygon of shape_spans.h: X's centre rule, exactly, in integers. Pixel
// (x, y)'s centre is the point (x, y) itself. An edge from top (xa, ya) to
// bottom (xb, yb) crosses the rows ya <= y < yb (top in, bottom out,
// horizontal edges none); at a row the first pixel at or right of the
// crossing counts the edge, so a centre on an edge belongs to the side right
// of it (below a horizontal one). Edges are swept by first row with an active
// list: rows outside the reach cost nothing, and a row costs the edges
// crossing it.
//
// GDI's polygon fill sets the same pixels (tests/gfx/gfx_polygon_spans.cpp),
// so the default behaviour's polygons of many points are filled here too.
#include "gfx/shape_spans.h"

#include <algorithm>
#include <vector>

namespace spans {

namespace {

// Coordinates beyond the protocol's are saturated to this, so that every
// product below fits 64 bits.
constexpr int32_t kLimit = 1 << 24;

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct Edge {
    int64_t xa, ya, dx, dy;  // from the top end, dy > 0
    int32_t winding;
    // At the current row: the first centre at or right of the crossing is
    // ceil(n / dy) for n = xa dy + (y - ya) dx, kept as n = f dy + r
    // (0 <= r < dy); one row down adds dx = sf dy + sr.
    int64_t f, r, sf, sr;

    void Enter(int64_t y) {
        const int64_t n = xa * dy + (y - ya) * dx;
        f = FloorDiv(n, dy), r = n - f * dy;
        sf = FloorDiv(dx, dy), sr = dx - sf * dy;
    }
    int64_t Pixel() const { return f + (r > 0 ? 1 : 0); }
    void Step() {
        r += sr, f += sf;
        if (r >= dy) r -= dy, ++f;
    }
};

struct Crossing {
    int32_t pixel, winding, edge;
};

// The active edges stay in the order of their last row's crossings, which
// changes only where edges cross: sorting by insertion is about one pass.
void InsertionSort(std::vector<Crossing> &row) {
    for (size_t i = 1; i < row.size(); ++i) {
        const Crossing c = row[i];
        size_t j = i;
        for (; j > 0 && row[j - 1].pixel > c.pixel; --j) row[j] = row[j - 1];
        row[j] = c;
    }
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
        s.edges.push_back(Edge{ax, ay, bx - ax, by - ay, winding, 0, 0, 0, 0});
    }
    if (s.edges.empty()) return;
    std::sort(s.edges.begin(), s.edges.end(), [](const Edge &a, const Edge &b) { return a.ya < b.ya; });
    s.active.clear();
    size_t next = 0;
    int64_t y = std::max<int64_t>(reach.y0, s.edges[0].ya);
    for (; y < reach.y1 && (next < s.edges.size() || !s.active.empty()); ++y) {
        if (s.active.empty() && s.edges[next].ya > y) y = s.edges[next].ya;
        if (y >= reach.y1) break;
        while (next < s.edges.size() && s.edges[next].ya <= y) {
            s.edges[next].Enter(y);
            s.active.push_back(int32_t(next++));
        }
        s.row.clear();
        size_t kept = 0;
        for (int32_t index : s.active) {
            Edge &e = s.edges[size_t(index)];
            if (e.ya + e.dy <= y) continue;
            s.active[kept++] = index;
            s.row.push_back(Crossing{Clamp(e.Pixel(), reach.x0, reach.x1), e.winding, index});
            e.Step();
        }
        InsertionSort(s.row);
        for (size_t i = 0; i < s.row.size(); ++i) s.active[i] = s.row[i].edge;
        s.active.resize(kept);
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
