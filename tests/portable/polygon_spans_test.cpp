// The pipeline's polygon fill (FillPolygon of shape_spans.h, which the
// default behaviour's polygons of many points are filled with) on
// hand-worked shapes, whose pictures are what GDI's polygon fill sets under
// Wine ('#' set, '.' clear), and on random polygons against a plain
// per-pixel model of the same rule. The comparison with GDI itself, on
// thousands of polygons, is tests/gfx/gfx_polygon_spans.cpp.
#include <gtest/gtest.h>

#include "gfx/shape_spans.h"

#include <string>
#include <vector>

namespace {

using spans::FillRule;
using spans::Point;

// Polygons as GDI's PolyPolygon takes them: each closed on its own.
struct PointRuns {
    // The points of all runs back to back. Readers find a run by adding up the lengths before it,
    // so the lengths must sum to the number of points.
    std::vector<Point> points;
    std::vector<int32_t> lengths;
};

// Closing points are not stored; Bridged and ModelInside each add the closing edge themselves.
PointRuns Runs(const std::vector<std::vector<Point>> &polygons) {
    PointRuns runs;
    for (const auto &polygon : polygons) {
        runs.points.insert(runs.points.end(), polygon.begin(), polygon.end());
        runs.lengths.push_back(int32_t(polygon.size()));
    }
    return runs;
}

// The runs as one polygon for FillPolygon: each run closed back to its
// first point, and the first points joined by bridges walked there and
// back (the way back after the last run), whose edges cancel in pairs by
// either rule.
std::vector<Point> Bridged(const PointRuns &runs) {
    // Runs A0 A1 A2 and B0 B1 B2 become A0 A1 A2 A0 B0 B1 B2 B0. The closing edge from the last
    // point to the first, B0 to A0, cancels the bridge from A0 to B0.
    std::vector<Point> points, firsts;
    size_t at = 0;
    for (const int32_t length : runs.lengths) {
        // An empty run has no first point to close to or bridge from, and reading one would take a
        // point of the next run or go past the end.
        if (length <= 0) continue;
        points.insert(points.end(), runs.points.begin() + std::ptrdiff_t(at),
                      runs.points.begin() + std::ptrdiff_t(at + size_t(length)));
        points.push_back(runs.points[at]);
        firsts.push_back(runs.points[at]);
        at += size_t(length);
    }
    // Walks back over the first points, leaving out the last run's, where the path already stands,
    // and the first run's, which the closing edge reaches. With three runs this adds only B0, so
    // the way back is C0, B0, A0.
    for (size_t i = firsts.size(); i-- > 2;) points.push_back(firsts[i - 1]);
    return points;
}

const char *RuleName(FillRule rule) { return rule == FillRule::EvenOdd ? "even-odd" : "winding"; }

// The spans as a picture of the box, one line a row; a span outside the
// box or a pixel handed twice is written into `fault`.
class PictureSink final : public spans::SpanSink {
public:
    // Starts as a clear picture, so pixels that no span reaches stay '.'.
    PictureSink(int32_t width, int32_t height)
        : width_(width), height_(height), rows_(size_t(height), std::string(size_t(width), '.')) {}
    // left is included and right is not, so right may equal the width and a span with left ==
    // right is empty.
    void Span(int32_t y, int32_t left, int32_t right) override {
        // Checked before drawing, as the row and pixel indexes below are not checked again.
        if (y < 0 || y >= height_ || left < 0 || right > width_ || left >= right) {
            fault += "span (" + std::to_string(y) + ", " + std::to_string(left) + ".." + std::to_string(right) +
                     ") outside the box or empty; ";
            return;
        }
        for (int32_t x = left; x < right; ++x) {
            char &pixel = rows_[size_t(y)][size_t(x)];
            // The picture alone could not show this, since a second '#' looks like the first.
            if (pixel == '#') fault += "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") twice; ";
            pixel = '#';
        }
    }
    // Any fault is put in front of the picture, so the comparison with an expected picture fails
    // even when the pixels are right.
    std::string Text() const {
        std::string text;
        for (const std::string &row : rows_) text += row + "\n";
        return fault.empty() ? text : fault + "\n" + text;
    }
    std::string fault;

private:
    int32_t width_, height_;
    std::vector<std::string> rows_;
};

// The box given to FillPolygon is exactly the picture, so spans must arrive already clipped to it.
std::string Scan(const PointRuns &runs, FillRule rule, int32_t width, int32_t height) {
    const std::vector<Point> points = Bridged(runs);
    PictureSink sink(width, height);
    spans::FillPolygon(points.data(), int32_t(points.size()), rule, spans::Box{0, 0, width, height}, sink);
    return sink.Text();
}

// Ends each row with a newline exactly as PictureSink::Text does, so pictures can be compared as
// plain strings.
std::string Lines(const std::vector<std::string> &rows) {
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    return text;
}

// A pixel belongs to the shape from the left crossing on and up to, but not including, the right
// one. Row 2 of the triangle (1,1) (10,3) (4,9) is crossed at 1.375 and 5.5, so pixels 2 to 5 are
// set. Row 1 touches only the top vertex, where both edges cross at 1, so it stays clear.
struct Shape {
    const char *label;
    std::vector<std::vector<Point>> polygons;
    std::vector<std::string> even_odd, winding;  // winding empty: the same as even-odd
};

// 16 x 12 pictures of GDI's fills under Wine.
const Shape kShapes[] = {
    {"triangle (1,1) (10,3) (4,9): the vertex rows and the left edges' pixels",
     {{{1, 1}, {10, 3}, {4, 9}}},
     {"................", "................", "..####..........", "..########......",
      "...######.......", "...#####........", "...####.........", "....##..........",
      "....#...........", "................", "................", "................"},
     {}},
    {"square (2,2)-(8,8): horizontal edges, right and bottom edges left out",
     {{{2, 2}, {8, 2}, {8, 8}, {2, 8}}},
     {"................", "................", "..######........", "..######........",
      "..######........", "..######........", "..######........", "..######........",
      "................", "................", "................", "................"},
     {}},
    {"diamond: vertices on the rows, crossings exactly on pixels",
     {{{6, 1}, {11, 6}, {6, 11}, {1, 6}}},
     {"................", "................", ".....##.........", "....####........",
      "...######.......", "..########......", ".##########.....", "..########......",
      "...######.......", "....####........", ".....##.........", "................"},
     {}},
    {"five-pointed star: the middle is out by even-odd, in by winding",
     {{{7, 0}, {11, 11}, {1, 4}, {13, 4}, {3, 11}}},
     {"................", ".......#........", ".......#........", "......###.......",
      ".#####...####...", "...###...###....", "....#.....#.....", ".....#...#......",
      ".....##.##......", "....##...##.....", "....#.....#.....", "................"},
     {"................", ".......#........", ".......#........", "......###.......",
      ".############...", "...#########....", "....#######.....", ".....#####......",
      ".....#####......", "....##...##.....", "....#.....#.....", "................"}},
    {"bow-tie: two triangles meeting where the edges cross",
     {{{1, 1}, {13, 10}, {13, 1}, {1, 10}}},
     {"................", "................", ".##.........#...", ".###.......##...",
      ".####....####...", ".######.#####...", ".######.#####...", ".####....####...",
      ".###.......##...", ".##.........#...", "................", "................"},
     {}},
    {"two overlapping squares of the same direction",
     {{{1, 1}, {9, 1}, {9, 9}, {1, 9}}, {{5, 3}, {14, 3}, {14, 11}, {5, 11}}},
     {"................", ".########.......", ".########.......", ".####....#####..",
      ".####....#####..", ".####....#####..", ".####....#####..", ".####....#####..",
      ".####....#####..", ".....#########..", ".....#########..", "................"},
     {"................", ".########.......", ".########.......", ".#############..",
      ".#############..", ".#############..", ".#############..", ".#############..",
      ".#############..", ".....#########..", ".....#########..", "................"}},
    {"two overlapping squares of opposite directions: the overlap is out by both rules",
     {{{1, 1}, {9, 1}, {9, 9}, {1, 9}}, {{5, 3}, {5, 11}, {14, 11}, {14, 3}}},
     {"................", ".########.......", ".########.......", ".####....#####..",
      ".####....#####..", ".####....#####..", ".####....#####..", ".####....#####..",
      ".####....#####..", ".....#########..", ".....#########..", "................"},
     {}},
    {"a sliver one row high",
     {{{0, 0}, {15, 1}, {0, 2}}},
     {"................", "###############.", "................", "................",
      "................", "................", "................", "................",
      "................", "................", "................", "................"},
     {}},
    {"a thin triangle that misses most rows' pixels",
     {{{0, 0}, {15, 11}, {1, 0}}},
     {"#...............", "..#.............", "...#............", "................",
      "......#.........", ".......#........", "................", "................",
      "...........#....", "................", "................", "................"},
     {}},
    {"a 2-point run adds nothing to the polygon after it",
     {{{1, 1}, {10, 8}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}},
     {"................", "................", "..######........", "..######........",
      "..######........", "..######........", "..######........", "..######........",
      "................", "................", "................", "................"},
     {}},
};

TEST(PolygonFill, HandWorkedShapesSetGdisPixels) {
    for (const Shape &shape : kShapes)
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
            // Falls back to the even-odd picture when no winding one is given, so those shapes are
            // still run under both rules.
            const auto &rows = rule == FillRule::Winding && !shape.winding.empty() ? shape.winding : shape.even_odd;
            EXPECT_EQ(Scan(Runs(shape.polygons), rule, 16, 12), Lines(rows)) << shape.label << ", " << RuleName(rule);
        }
}

TEST(PolygonFill, PolygonsFarLargerThanTheBoxKeepTheirPixelsInIt) {
    // Below the diagonal x = y of a triangle 80000 pixels across: row y
    // holds pixels 0 .. y - 1 (the diagonal is the right edge).
    const PointRuns triangle = Runs({{{-40000, -40000}, {40000, 40000}, {-40000, 40000}}});
    // Row 3 is three '#' and five '.': the diagonal crosses it at x = 3, and a right edge's own
    // pixel is left out. Row 0 is clear. The sides are 80000 long, so a product of two differences
    // reaches 6,400,000,000, more than 32 bits hold.
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y) rows.push_back(std::string(size_t(y), '#') + std::string(size_t(8 - y), '.'));
    for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding})
        EXPECT_EQ(Scan(triangle, rule, 8, 6), Lines(rows)) << RuleName(rule);

    // A square over 17 bits covers the box.
    const PointRuns square = Runs({{{-70000, -70000}, {70000, -70000}, {70000, 70000}, {-70000, 70000}}});
    // 140000 pixels across is past 2^17 = 131072. Every edge lies outside the box, so each row has
    // to be filled from crossings far to its left and right.
    std::string full;
    for (int y = 0; y < 52; ++y) full += std::string(76, '#') + "\n";
    EXPECT_EQ(Scan(square, FillRule::Winding, 76, 52), full);
}

TEST(PolygonFill, EmptyAndDegeneratePolygonsSetNothing) {
    const std::string empty = Lines(std::vector<std::string>(6, "........"));
    // The squares beside the box each touch it with an edge. The one above ends at y = 0 and the
    // one on the left at x = 0, both left out as bottom and right edges; the others start at 6 and
    // 8, the first row and column past the box.
    const struct {
        const char *label;
        PointRuns runs;
    } cases[] = {
        {"no points", PointRuns{}},
        {"a run of 1 point", Runs({{{3, 3}}})},
        {"a run of 2 points", Runs({{{0, 0}, {7, 5}}})},
        {"3 collinear points", Runs({{{0, 0}, {3, 2}, {6, 4}}})},
        {"a horizontal polygon", Runs({{{0, 3}, {7, 3}, {2, 3}}})},
        {"one point repeated", Runs({{{2, 2}, {2, 2}, {2, 2}, {2, 2}}})},
        {"a square above the box", Runs({{{0, -9}, {8, -9}, {8, 0}, {0, 0}}})},
        {"a square below the box", Runs({{{0, 6}, {8, 6}, {8, 9}, {0, 9}}})},
        {"a square left of the box", Runs({{{-9, 0}, {0, 0}, {0, 6}, {-9, 6}}})},
        {"a square right of the box", Runs({{{8, 0}, {20, 0}, {20, 6}, {8, 6}}})},
        {"a square drawn twice in opposite directions",
         Runs({{{1, 1}, {6, 1}, {6, 5}, {1, 5}}, {{1, 1}, {1, 5}, {6, 5}, {6, 1}}})},
    };
    for (const auto &c : cases)
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding})
            EXPECT_EQ(Scan(c.runs, rule, 8, 6), empty) << c.label << ", " << RuleName(rule);

    // An empty reach takes nothing.
    const std::vector<Point> square = {{0, 0}, {8, 0}, {8, 6}, {0, 6}};
    // Zero width, zero height, and x1 below x0. The square would fill the whole picture, so any
    // mark comes from ignoring the reach.
    for (const spans::Box &reach : {spans::Box{0, 0, 0, 6}, spans::Box{0, 0, 8, 0}, spans::Box{3, 3, 2, 6}}) {
        PictureSink sink(8, 6);
        // Called directly, because Scan always passes the whole picture as the reach.
        spans::FillPolygon(square.data(), 4, FillRule::EvenOdd, reach, sink);
        EXPECT_EQ(sink.Text(), empty) << "reach " << reach.x0 << "," << reach.y0 << "-" << reach.x1 << "," << reach.y1;
    }
}

// ---- against a per-pixel model ------------------------------------------------

uint64_t NextRandom(uint64_t &state) {
    // The splitmix64 generator. It uses only wrapping 64-bit arithmetic, so a seed gives the same
    // polygons on every platform and a reported seed can be run again.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
int32_t RandomIn(uint64_t &state, int32_t low, int32_t high) {
    // Both ends are included: 1 and 4 give 1 to 4. low must not exceed high, as high = low - 1
    // would divide by zero. The 64-bit arithmetic keeps high - low + 1 from overflowing.
    return int32_t(low + int64_t(NextRandom(state) % uint64_t(int64_t(high) - low + 1)));
}

// Pixel (x, y) by the rule, straight from its definition: the edges that
// cross row y (top <= y < bottom) at or left of x, an edge's crossing being
// its exact x at the row.
bool ModelInside(const PointRuns &runs, FillRule rule, int64_t x, int64_t y) {
    // A signed sum under Winding, a plain number of crossings under EvenOdd.
    int64_t count = 0;
    size_t first = 0;
    for (const int32_t length : runs.lengths) {
        const size_t n = size_t(length);
        // Runs of fewer than 3 points enclose nothing and are skipped, but first still moves past
        // their points below.
        for (size_t i = 0; n >= 3 && i < n; ++i) {
            // The modulo joins the last point to the first, which is the closing edge.
            Point a = runs.points[first + i], b = runs.points[first + (i + 1) % n];
            if (a.y == b.y) continue;
            // Taken before the swap, which loses the edge's direction.
            const int winding = a.y < b.y ? 1 : -1;
            // With a on top, b.y - a.y is positive, so multiplying both sides of the test below by
            // it keeps the direction of the comparison. For the edge (0,0)-(3,2) at row 1 the
            // crossing is 1.5: x = 1 gives 2 >= 3, false, and x = 2 gives 4 >= 3, true.
            if (b.y < a.y) std::swap(a, b);
            // Leaving out the bottom row makes a vertex between two descending edges count once,
            // not twice.
            if (y < a.y || y >= b.y) continue;
            // crossing <= x  <=>  a.x + (y - a.y) (b.x - a.x) / (b.y - a.y) <= x
            if ((x - a.x) * (int64_t(b.y) - a.y) >= (y - a.y) * (int64_t(b.x) - a.x))
                count += rule == FillRule::EvenOdd ? 1 : winding;
        }
        first += n;
    }
    // Inside two overlapping squares of the same direction the count is 2: out by even-odd, in by
    // winding. With opposite directions the winding sum is 0, so both rules leave it out.
    return rule == FillRule::EvenOdd ? (count & 1) != 0 : count != 0;
}

// Tests every edge for every pixel, with no spans or state carried along a row, so it shares no
// method with the fill. The text has the same form as PictureSink::Text.
std::string ModelPicture(const PointRuns &runs, FillRule rule, int32_t width, int32_t height) {
    std::string text;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) text += ModelInside(runs, rule, x, y) ? '#' : '.';
        text += "\n";
    }
    return text;
}

TEST(PolygonFill, RandomPolygonsMatchThePerPixelModel) {
    // The seed is the whole starting state, so each polygon set can be rebuilt from the number in
    // the failure message.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        uint64_t state = seed;
        const int32_t width = RandomIn(state, 1, 40), height = RandomIn(state, 1, 30);
        // Near the box, or over 17 bits; several runs, some of 2 points.
        const int32_t reach = seed % 3 == 0 ? 65535 : 20;
        PointRuns runs;
        const int count = RandomIn(state, 1, 4);
        for (int r = 0; r < count; ++r) {
            const int n = RandomIn(state, 2, 25);
            // A braced list is evaluated left to right, so x is always drawn before y; drawn as
            // function arguments, the order could differ between compilers.
            for (int i = 0; i < n; ++i)
                runs.points.push_back({RandomIn(state, -reach, width + reach), RandomIn(state, -reach, height + reach)});
            runs.lengths.push_back(n);
        }
        // Both rules run on the same points. A run of 2 points goes through Bridged as an edge
        // there and back, which must cancel to match the model that skips it.
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding})
            ASSERT_EQ(Scan(runs, rule, width, height), ModelPicture(runs, rule, width, height))
                << "seed " << seed << ", " << RuleName(rule) << ", box " << width << "x" << height;
    }
}

}  // namespace
