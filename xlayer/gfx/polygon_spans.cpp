// The scan conversion of polygon_spans.h: an edge table sorted by first row,
// and per row an active edge list kept sorted by the pixel where each edge
// crosses the row. Each edge steps its crossing exactly in integers (quotient
// and remainder of its slope), so no row costs a division.
#include "gfx/polygon_spans.h"

#include <algorithm>

namespace request_bounds {

namespace {

struct Edge {
    int32_t top, bottom;  // rows top <= y < bottom
    int32_t winding;      // +1 downwards, -1 upwards
    // The crossing at row y is x0 + (y - y0) * dx / dy; kept as the first
    // pixel on or right of it, ceil(numerator / dy) = x + (remainder > 0),
    // with x the floor and 0 <= remainder < dy.
    int64_t x, remainder;
    int64_t step, step_remainder;  // floor(dx / dy) and the rest, per row
    int64_t dy;

    int64_t pixel;  // the crossing's pixel at the current row

    void SetPixel() { pixel = x + (remainder > 0 ? 1 : 0); }
    void Advance() {
        x += step;
        remainder += step_remainder;
        if (remainder >= dy) {
            remainder -= dy;
            ++x;
        }
        SetPixel();
    }
};

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The edge from a to b, entered at its first row in the box (first_row).
Edge MakeEdge(Point a, Point b, int32_t first_row) {
    Edge e{};
    e.winding = a.y < b.y ? 1 : -1;
    if (b.y < a.y) std::swap(a, b);
    e.top = a.y;
    e.bottom = b.y;
    e.dy = int64_t(b.y) - a.y;
    const int64_t dx = int64_t(b.x) - a.x;
    e.step = FloorDiv(dx, e.dy);
    e.step_remainder = dx - e.step * e.dy;
    const int64_t start = std::max<int64_t>(first_row, a.y);
    const int64_t numerator = int64_t(a.x) * e.dy + (start - a.y) * dx;
    e.x = FloorDiv(numerator, e.dy);
    e.remainder = numerator - e.x * e.dy;
    e.top = int32_t(start);
    e.SetPixel();
    return e;
}

bool LeftOf(const Edge &l, const Edge &r) { return l.pixel < r.pixel; }

// Sorts the active edges by crossing. From one row to the next their order
// changes only where edges cross, so an insertion sort does it in about one
// pass; when it would shift too much (many crossings, or a batch of edges
// just entered at the back) the library sort takes over.
void SortActive(std::vector<Edge> &active) {
    const size_t n = active.size();
    size_t shifts = 0;
    for (size_t i = 1; i < n; ++i) {
        if (!LeftOf(active[i], active[i - 1])) continue;
        const Edge e = active[i];
        size_t j = i;
        do {
            active[j] = active[j - 1];
            --j;
        } while (j > 0 && LeftOf(e, active[j - 1]));
        active[j] = e;
        shifts += i - j;
        if (shifts > 2 * n + 16) {
            std::sort(active.begin(), active.end(), LeftOf);
            return;
        }
    }
}

void AppendSpan(std::vector<Span> &out, int32_t y, int64_t left, int64_t right, int32_t width) {
    left = std::max<int64_t>(left, 0);
    right = std::min<int64_t>(right, width);
    if (left >= right) return;
    if (!out.empty() && out.back().y == y && out.back().right >= left) {
        out.back().right = std::max(out.back().right, int32_t(right));
        return;
    }
    out.push_back(Span{y, int32_t(left), int32_t(right)});
}

// The spans of one row from its active edges sorted by crossing.
void RowSpans(const std::vector<Edge> &active, FillRule rule, int32_t y, int32_t width,
              std::vector<Span> &out) {
    int32_t count = 0;
    int64_t left = 0;
    for (const Edge &c : active) {
        const bool was_inside = rule == FillRule::EvenOdd ? (count & 1) != 0 : count != 0;
        count += rule == FillRule::EvenOdd ? 1 : c.winding;
        const bool inside = rule == FillRule::EvenOdd ? (count & 1) != 0 : count != 0;
        if (!was_inside && inside) left = c.pixel;
        if (was_inside && !inside) AppendSpan(out, y, left, c.pixel, width);
    }
}

}  // namespace

void ScanPolygons(const PointRuns &runs, FillRule rule, int32_t width, int32_t height,
                  std::vector<Span> &out) {
    if (width <= 0 || height <= 0) return;
    static thread_local std::vector<Edge> edges;
    static thread_local std::vector<Edge> active;
    edges.clear();
    active.clear();

    size_t first = 0;
    for (const int32_t length : runs.lengths) {
        const size_t n = size_t(std::max(length, 0));
        if (n >= 3 && first + n <= runs.points.size()) {
            for (size_t i = 0; i < n; ++i) {
                const Point a = runs.points[first + i], b = runs.points[first + (i + 1) % n];
                // Horizontal edges cross no row; edges wholly above or below
                // the box cross none of its rows.
                if (a.y == b.y) continue;
                if (std::max(a.y, b.y) <= 0 || std::min(a.y, b.y) >= height) continue;
                edges.push_back(MakeEdge(a, b, 0));
            }
        }
        first += n;
    }
    if (edges.empty()) return;
    // Last first: the next edge to enter is at the back.
    std::sort(edges.begin(), edges.end(),
              [](const Edge &l, const Edge &r) { return l.top > r.top; });

    int32_t y = edges.back().top;
    while (y < height && (!active.empty() || !edges.empty())) {
        if (active.empty()) y = std::max(y, edges.back().top);
        if (y >= height) break;
        while (!edges.empty() && edges.back().top == y) {
            active.push_back(edges.back());
            edges.pop_back();
        }
        SortActive(active);
        RowSpans(active, rule, y, width, out);
        ++y;
        // Step the edges to the next row and drop the finished ones.
        size_t kept = 0;
        for (Edge &e : active) {
            if (e.bottom <= y) continue;
            e.Advance();
            active[kept++] = e;
        }
        active.resize(kept);
    }
}

}  // namespace request_bounds
