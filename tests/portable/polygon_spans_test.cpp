// ScanPolygons on hand-worked shapes, whose pictures are what GDI's polygon
// fill sets under Wine ('#' set, '.' clear), and on random polygons against
// a plain per-pixel model of the same rule. The comparison with GDI itself,
// on thousands of polygons, is tests/gfx/gfx_polygon_spans.cpp.
#include <gtest/gtest.h>

#include "gfx/polygon_spans.h"

#include <string>
#include <vector>

namespace {

namespace rb = request_bounds;
using rb::FillRule;
using rb::Point;

// Flattens the polygons into one point list with one length for each, in order, so the lengths add
// up to the number of points. An empty polygon still adds its length of 0: Runs({{}}) gives no
// points and lengths {0}.
rb::PointRuns Runs(const std::vector<std::vector<Point>> &polygons) {
    rb::PointRuns runs;
    for (const auto &polygon : polygons) {
        runs.points.insert(runs.points.end(), polygon.begin(), polygon.end());
        runs.lengths.push_back(int32_t(polygon.size()));
    }
    return runs;
}

const char *RuleName(FillRule rule) { return rule == FillRule::EvenOdd ? "even-odd" : "winding"; }

// The spans as a picture of the box, one line a row; an order, overlap or
// range fault in them is written into `fault`.
std::string Picture(const std::vector<rb::Span> &spans, int32_t width, int32_t height, std::string &fault) {
    // The casts need a width and height that are not negative, since a negative one would become a
    // huge string size. Picture is reached only through Scan, whose callers pass boxes of at least
    // 1 x 1.
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
    for (size_t i = 0; i < spans.size(); ++i) {
        const rb::Span &s = spans[i];
        // The right end is one past the last pixel, so right == width is in range and left ==
        // right holds no pixel. The continue below also keeps the painting loop inside `rows`.
        if (s.y < 0 || s.y >= height || s.left < 0 || s.right > width || s.left >= s.right) {
            fault += "span " + std::to_string(i) + " outside the box or empty; ";
            continue;
        }
        // Touching counts as a fault because the picture cannot show it: spans 2..5 and 5..8 of
        // one row paint the same pixels as the single span 2..8. The comparison is with the direct
        // predecessor, even if that one was skipped as out of range.
        if (i > 0 && (spans[i - 1].y > s.y || (spans[i - 1].y == s.y && spans[i - 1].right >= s.left)))
            fault += "span " + std::to_string(i) + " out of order, overlapping or touching the one before; ";
        for (int32_t x = s.left; x < s.right; ++x) rows[size_t(s.y)][size_t(x)] = '#';
    }
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    return text;
}

// Starts from an empty list and puts any fault text before the picture. A faulty list therefore
// fails the comparison with an expected picture even where its pixels are right.
std::string Scan(const rb::PointRuns &runs, FillRule rule, int32_t width, int32_t height) {
    std::vector<rb::Span> spans;
    rb::ScanPolygons(runs, rule, width, height, spans);
    std::string fault;
    std::string picture = Picture(spans, width, height, fault);
    return fault.empty() ? picture : fault + "\n" + picture;
}

// Ends each row with a newline, as Picture and ModelPicture do, so that the three texts can be
// compared directly.
std::string Lines(const std::vector<std::string> &rows) {
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    return text;
}

// One set of polygons scanned together, with the picture expected for each rule. The last point of
// a polygon joins its first without being repeated, and the pictures need 12 rows of 16 characters
// to match the box the test scans.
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

// Scans each shape by both rules. A shape without a winding picture is still scanned by winding,
// and must then give the even-odd pixels.
TEST(PolygonSpans, HandWorkedShapesSetGdisPixels) {
    for (const Shape &shape : kShapes)
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
            const auto &rows = rule == FillRule::Winding && !shape.winding.empty() ? shape.winding : shape.even_odd;
            EXPECT_EQ(Scan(Runs(shape.polygons), rule, 16, 12), Lines(rows)) << shape.label << ", " << RuleName(rule);
        }
}

// Checks clipping of shapes whose corners lie far outside the box. At pixel (y, y) the crossing of
// the diagonal lies exactly on the pixel and counts as left of it, so both it and the left edge
// are counted: 2 is even, and their windings cancel. At pixel (y - 1, y) only the left edge
// counts, so that pixel is set.
TEST(PolygonSpans, PolygonsFarLargerThanTheBoxCostNothingOutsideIt) {
    // Below the diagonal x = y of a triangle 80000 pixels across: row y
    // holds pixels 0 .. y - 1 (the diagonal is the right edge).
    const rb::PointRuns triangle = Runs({{{-40000, -40000}, {40000, 40000}, {-40000, 40000}}});
    std::vector<std::string> rows;
    // Row 0 is empty, and row 3 is three set pixels followed by five clear ones.
    for (int y = 0; y < 6; ++y) rows.push_back(std::string(size_t(y), '#') + std::string(size_t(8 - y), '.'));
    for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding})
        EXPECT_EQ(Scan(triangle, rule, 8, 6), Lines(rows)) << RuleName(rule);

    // A square over 17 bits covers the box, one span a row.
    std::vector<rb::Span> spans;
    // For each pixel of the box only the left edge at -70000 lies at or left of it. The count is
    // therefore not zero throughout, and a row is one span from 0 to 760.
    rb::ScanPolygons(Runs({{{-70000, -70000}, {70000, -70000}, {70000, 70000}, {-70000, 70000}}}),
                     FillRule::Winding, 760, 520, spans);
    // Has to stop the test on a mismatch, because the loop below indexes 520 spans without looking
    // at the size again.
    ASSERT_EQ(spans.size(), 520u);
    for (int32_t y = 0; y < 520; ++y) {
        EXPECT_EQ(spans[size_t(y)].y, y);
        EXPECT_EQ(spans[size_t(y)].left, 0) << "row " << y;
        EXPECT_EQ(spans[size_t(y)].right, 760) << "row " << y;
    }
}

TEST(PolygonSpans, EmptyAndDegenerateRunsSetNothing) {
    const std::string empty = Lines(std::vector<std::string>(6, "........"));
    // The four squares outside share an edge with the 8 x 6 box, which tests the half-open limits.
    // The one above has its bottom at y = 0, a row it does not own; the one on the right begins at
    // x = 8, one past the last pixel. In the doubled square each inside pixel has two edges to its
    // left, even in number and of opposite winding.
    const struct {
        const char *label;
        rb::PointRuns runs;
    } cases[] = {
        {"no runs", rb::PointRuns{}},
        {"a run of 0 points", Runs({{}})},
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

    // An empty box takes nothing; a length beyond the points ends the runs.
    const rb::PointRuns square = Runs({{{0, 0}, {8, 0}, {8, 6}, {0, 6}}});
    // These boxes go straight to ScanPolygons, not through Scan, because Picture would turn the
    // width of -1 into a huge string size. The square would fill an 8 x 6 box, so the empty result
    // comes from the box alone.
    for (const auto &box : {std::pair<int32_t, int32_t>{0, 6}, {8, 0}, {-1, 6}}) {
        std::vector<rb::Span> spans;
        rb::ScanPolygons(square, FillRule::EvenOdd, box.first, box.second, spans);
        EXPECT_TRUE(spans.empty()) << "box " << box.first << "x" << box.second;
    }
    // The lengths become {4, 5} over only 4 points. The square, which comes first, must still be
    // drawn in full, and the run of 5 must add nothing.
    rb::PointRuns short_runs = square;
    short_runs.lengths.push_back(5);
    EXPECT_EQ(Scan(short_runs, FillRule::EvenOdd, 8, 6), Lines(std::vector<std::string>(6, "########")));
}

TEST(PolygonSpans, AppendsAfterWhatTheListHolds) {
    // A span on row -1 cannot come from the scan of this box, so finding it first shows that the
    // list was neither cleared nor reordered.
    std::vector<rb::Span> spans{{-1, 7, 9}};
    rb::ScanPolygons(Runs({{{2, 2}, {8, 2}, {8, 4}, {2, 4}}}), FillRule::EvenOdd, 16, 12, spans);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].y, -1);
    for (size_t i = 1; i < 3; ++i) {
        // The square holds rows 2 and 3, its bottom edge at 4 being left out, so the spans at
        // index 1 and 2 are rows 2 and 3.
        EXPECT_EQ(spans[i].y, int32_t(i + 1));
        EXPECT_EQ(spans[i].left, 2);
        EXPECT_EQ(spans[i].right, 8);
    }
}

// ---- against a per-pixel model ------------------------------------------------

uint64_t NextRandom(uint64_t &state) {
    // The state moves on by a fixed step, wrapping modulo 2^64 as unsigned arithmetic does, and
    // the mixing below works on the copy `z`. The same seed therefore gives the same sequence on
    // each run.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Both ends are included. The number of values is worked out in 64 bits, so that even the full
// int32 range does not overflow. `low` must not exceed `high`: with high = low - 1 the divisor
// would be 0.
int32_t RandomIn(uint64_t &state, int32_t low, int32_t high) {
    return int32_t(low + int64_t(NextRandom(state) % uint64_t(int64_t(high) - low + 1)));
}

// Pixel (x, y) by the rule, straight from its definition: the edges that
// cross row y (top <= y < bottom) at or left of x, an edge's crossing being
// its exact x at the row.
bool ModelInside(const rb::PointRuns &runs, FillRule rule, int64_t x, int64_t y) {
    int64_t count = 0;
    size_t first = 0;
    for (const int32_t length : runs.lengths) {
        const size_t n = size_t(length);
        // A run of fewer than 3 points adds no edges, but `first` still moves past its points
        // below, so the next run reads its own.
        for (size_t i = 0; n >= 3 && i < n; ++i) {
            // The remainder joins the last point to the first: in a run of 4, the edge at i = 3
            // goes from point 3 to point 0.
            rb::Point a = runs.points[first + i], b = runs.points[first + (i + 1) % n];
            if (a.y == b.y) continue;
            // The direction has to be taken before the swap, which turns each edge to run
            // downwards and so loses it.
            const int winding = a.y < b.y ? 1 : -1;
            if (b.y < a.y) std::swap(a, b);
            // Leaving out the bottom row counts a vertex between two edges once: at (11, 6) of the
            // diamond only the lower edge takes row 6. Past this line b.y - a.y is positive, so
            // multiplying by it keeps the inequality's direction. In row 2 of the triangle (1,1)
            // (10,3) (4,9) the crossings are at 1.375 and 5.5, which leaves pixels 2 to 5 inside.
            if (y < a.y || y >= b.y) continue;
            // crossing <= x  <=>  a.x + (y - a.y) (b.x - a.x) / (b.y - a.y) <= x
            if ((x - a.x) * (int64_t(b.y) - a.y) >= (y - a.y) * (int64_t(b.x) - a.x))
                count += rule == FillRule::EvenOdd ? 1 : winding;
        }
        first += n;
    }
    // A winding sum may be negative, so it is compared with zero and not tested for being
    // positive. A sum of 2, as in the middle of the star, is in by winding and out by even-odd.
    return rule == FillRule::EvenOdd ? (count & 1) != 0 : count != 0;
}

std::string ModelPicture(const rb::PointRuns &runs, FillRule rule, int32_t width, int32_t height) {
    std::string text;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) text += ModelInside(runs, rule, x, y) ? '#' : '.';
        text += "\n";
    }
    return text;
}

TEST(PolygonSpans, RandomPolygonsMatchThePerPixelModel) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // Each seed starts its own sequence, so a failing one can be run again without those
        // before it. One seed in three uses the far reach, where the products in ModelInside pass
        // 32 bits.
        uint64_t state = seed;
        const int32_t width = RandomIn(state, 1, 40), height = RandomIn(state, 1, 30);
        // Near the box, or over 17 bits; several runs, some of 2 points.
        const int32_t reach = seed % 3 == 0 ? 65535 : 20;
        rb::PointRuns runs;
        const int count = RandomIn(state, 1, 4);
        for (int r = 0; r < count; ++r) {
            const int n = RandomIn(state, 2, 25);
            // The braces below fix the order of the two draws, x before y, so a seed means the
            // same polygon whichever compiler builds the test.
            for (int i = 0; i < n; ++i)
                runs.points.push_back({RandomIn(state, -reach, width + reach), RandomIn(state, -reach, height + reach)});
            runs.lengths.push_back(n);
        }
        // Both rules see the same runs. The assertion ends the test at the first mismatch, and the
        // seed and box in its message are enough to rebuild the case.
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::Winding})
            ASSERT_EQ(Scan(runs, rule, width, height), ModelPicture(runs, rule, width, height))
                << "seed " << seed << ", " << RuleName(rule) << ", box " << width << "x" << height;
    }
}

}  // namespace
