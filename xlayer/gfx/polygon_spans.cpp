// The scan conversion of polygon_spans.h: an edge table sorted by first row,
// and per row an active edge list kept sorted by the pixel where each edge
// crosses the row. Each edge steps its crossing exactly in integers (quotient
// and remainder of its slope), so no row costs a division; the list's order
// changes from row to row only where edges cross, so re-sorting it is about
// one pass, and the edges that enter at a row are merged in.
#include "gfx/polygon_spans.h"

#include <algorithm>
#include <new>

namespace request_bounds {

namespace {

// Coordinates are saturated to this: the callers' are at most 17 bits, and
// with 21 bits every product below fits 64 bits and every crossing 32.
constexpr int32_t kCoordinateLimit = 1 << 20;

struct Edge {
    int32_t pixel;        // the first pixel on or right of the edge at the current row
    int32_t x, remainder; // the crossing is x + remainder / dy, 0 <= remainder < dy
    int32_t step, step_remainder;  // floor(dx / dy) and the rest: one row down
    int32_t dy;
    int32_t top, bottom;  // rows top <= y < bottom
    int32_t winding;      // +1 downwards, -1 upwards

    void SetPixel() { pixel = x + (remainder > 0 ? 1 : 0); }
    void Advance() {
        remainder += step_remainder;
        const int32_t carry = remainder >= dy ? 1 : 0;
        x += step + carry;
        remainder -= carry * dy;
        SetPixel();
    }
};

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Point Saturated(Point p) {
    return Point{std::min(std::max(p.x, -kCoordinateLimit), kCoordinateLimit),
                 std::min(std::max(p.y, -kCoordinateLimit), kCoordinateLimit)};
}

// The edge from a to b (a.y != b.y), entered at row max(top, 0): rows above
// the box cost nothing.
Edge MakeEdge(Point a, Point b) {
    Edge e{};
    e.winding = a.y < b.y ? 1 : -1;
    if (b.y < a.y) std::swap(a, b);
    const int64_t dy = int64_t(b.y) - a.y, dx = int64_t(b.x) - a.x;
    const int64_t start = std::max<int64_t>(a.y, 0);
    const int64_t step = FloorDiv(dx, dy);
    const int64_t numerator = int64_t(a.x) * dy + (start - a.y) * dx;
    const int64_t x = FloorDiv(numerator, dy);
    e.dy = int32_t(dy);
    e.step = int32_t(step);
    e.step_remainder = int32_t(dx - step * dy);
    e.x = int32_t(x);
    e.remainder = int32_t(numerator - x * dy);
    e.top = int32_t(start);
    e.bottom = b.y;
    e.SetPixel();
    return e;
}

// An active edge in the row's order: its crossing pixel (biased to be
// unsigned) above its index in the edge table, so that keys sort by pixel
// and move as one word.
using Key = uint64_t;
constexpr int64_t kPixelBias = int64_t(1) << 30;

Key MakeKey(const Edge &e, size_t index) {
    return (Key(uint64_t(e.pixel + kPixelBias)) << 32) | Key(uint32_t(index));
}
int32_t KeyPixel(Key key) { return int32_t(int64_t(key >> 32) - kPixelBias); }
size_t KeyIndex(Key key) { return size_t(key & 0xFFFFFFFFu); }

// Re-sorts the keys after a step: an insertion sort, whose shifts are the
// crossings of edges between the two rows; when they would be far more than
// the list is long, the library sort takes over.
void SortKeys(std::vector<Key> &keys) {
    const size_t n = keys.size();
    size_t shifts = 0;
    for (size_t i = 1; i < n; ++i) {
        const Key key = keys[i];
        if (key >= keys[i - 1]) continue;
        size_t j = i;
        do {
            keys[j] = keys[j - 1];
            --j;
        } while (j > 0 && key < keys[j - 1]);
        keys[j] = key;
        shifts += i - j;
        if (shifts > 4 * n + 16) {
            std::sort(keys.begin(), keys.end());
            return;
        }
    }
}

void AppendSpan(std::vector<Span> &out, int32_t y, int32_t left, int32_t right, int32_t width) {
    left = std::max(left, 0);
    right = std::min(right, width);
    if (left >= right) return;
    if (!out.empty() && out.back().y == y && out.back().right >= left) {
        out.back().right = std::max(out.back().right, right);
        return;
    }
    out.push_back(Span{y, left, right});
}

// The spans of one row from its active edges sorted by crossing: pixel x is
// inside when the edges crossing at or left of it say so by the rule.
void RowSpans(const std::vector<Key> &keys, const std::vector<Edge> &edges, FillRule rule,
              int32_t y, int32_t width, std::vector<Span> &out) {
    if (rule == FillRule::EvenOdd) {
        for (size_t i = 0; i + 1 < keys.size(); i += 2)
            AppendSpan(out, y, KeyPixel(keys[i]), KeyPixel(keys[i + 1]), width);
        return;
    }
    int32_t count = 0;
    int32_t left = 0;
    for (const Key key : keys) {
        const bool was_inside = count != 0;
        count += edges[KeyIndex(key)].winding;
        if (!was_inside) left = KeyPixel(key);
        if (was_inside && count == 0) AppendSpan(out, y, left, KeyPixel(key), width);
    }
}

}  // namespace

void ScanPolygons(const PointRuns &runs, FillRule rule, int32_t width, int32_t height,
                  std::vector<Span> &out) {
    if (width <= 0 || height <= 0) return;
    // Plain statics (one caller at a time): with thread_local arrays this
    // platform's build ran the scan four times slower.
    static std::vector<Edge> edges;  // by first row
    static std::vector<Key> keys, next, entering;
    edges.clear();
    keys.clear();

    size_t first = 0;
    for (const int32_t length : runs.lengths) {
        const size_t n = size_t(std::max(length, 0));
        if (first + n > runs.points.size()) break;
        // Fewer than 3 points enclose nothing (PolyPolygon fills nothing of
        // a 2-point run).
        for (size_t i = 0; n >= 3 && i < n; ++i) {
            const Point a = Saturated(runs.points[first + i]);
            const Point b = Saturated(runs.points[first + (i + 1) % n]);
            // Horizontal edges cross no row; edges wholly above or below
            // the box cross none of its rows.
            if (a.y == b.y || std::max(a.y, b.y) <= 0 || std::min(a.y, b.y) >= height) continue;
            edges.push_back(MakeEdge(a, b));
        }
        first += n;
    }
    if (edges.size() > 0xFFFFFFFFu) throw std::bad_alloc();  // keys hold 32-bit indices
    std::sort(edges.begin(), edges.end(), [](const Edge &l, const Edge &r) { return l.top < r.top; });

    size_t pending = 0;  // edges[pending..] have not entered yet
    int32_t y = 0;
    while (!keys.empty() || pending < edges.size()) {
        if (keys.empty()) y = std::max(y, edges[pending].top);  // skip empty rows
        if (y >= height) break;
        entering.clear();
        for (; pending < edges.size() && edges[pending].top == y; ++pending)
            entering.push_back(MakeKey(edges[pending], pending));
        if (!entering.empty()) {
            std::sort(entering.begin(), entering.end());
            next.resize(keys.size() + entering.size());
            std::merge(keys.begin(), keys.end(), entering.begin(), entering.end(), next.begin());
            keys.swap(next);
        }
        RowSpans(keys, edges, rule, y, width, out);
        ++y;
        // Step the edges to the next row in the row's order, dropping the
        // finished ones: the keys come out nearly sorted.
        next.clear();
        for (const Key key : keys) {
            Edge &e = edges[KeyIndex(key)];
            if (e.bottom <= y) continue;
            e.Advance();
            next.push_back(MakeKey(e, KeyIndex(key)));
        }
        keys.swap(next);
        SortKeys(keys);
    }
}

}  // namespace request_bounds
