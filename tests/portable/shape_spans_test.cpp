// The geometry generators against X's pixel rules: small shapes whose pixels
// are worked out by hand, and random shapes against a per-pixel model that
// evaluates the centre rule directly (point in polygon, distance to a
// segment, angle and radius on the ellipse), written apart from the
// generators. As in X, pixel (x, y)'s centre is the point (x, y). Every run also checks the spans' form: inside the reach,
// left < right, and disjoint where a pixel is painted once.
#include <gtest/gtest.h>

#include "gfx/shape_spans.h"
#include "gfx/span_painter.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace spans;

constexpr double kPi = 3.14159265358979323846;

// Pixels of a box, counting how often each was handed; form faults noted.
struct Grid final : SpanSink {
    Box box;
    std::vector<int> count;
    std::string fault;
    explicit Grid(Box b) : box(b), count(size_t((b.x1 - b.x0) * (b.y1 - b.y0))) {}
    void Span(int32_t y, int32_t l, int32_t r) override {
        if (l >= r || y < box.y0 || y >= box.y1 || l < box.x0 || r > box.x1) {
            if (fault.empty()) fault = "span y=" + std::to_string(y) + " " + std::to_string(l) + ".." +
                                       std::to_string(r) + " empty or outside the reach";
            return;
        }
        for (int32_t x = l; x < r; ++x) ++count[size_t((y - box.y0) * (box.x1 - box.x0) + (x - box.x0))];
    }
    int At(int32_t x, int32_t y) const {
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return 0;
        return count[size_t((y - box.y0) * (box.x1 - box.x0) + (x - box.x0))];
    }
    int Pixels() const {
        int n = 0;
        for (int c : count) n += c > 0;
        return n;
    }
    int Twice() const {
        int n = 0;
        for (int c : count) n += c > 1;
        return n;
    }
    // Rows as text: '#' once, '2'.. more, '.' none.
    std::string Picture() const {
        std::string s;
        for (int32_t y = box.y0; y < box.y1; ++y) {
            for (int32_t x = box.x0; x < box.x1; ++x) {
                const int c = At(x, y);
                s += c == 0 ? '.' : c == 1 ? '#' : char('0' + std::min(c, 9));
            }
            s += '\n';
        }
        return s;
    }
};

std::string Rows(std::initializer_list<const char *> rows) {
    std::string s;
    for (const char *r : rows) s += std::string(r) + "\n";
    return s;
}

// ---------------------------------------------------------------- by hand

// The square's left and top edges run through the centres of its first
// column and row (the inside lies right of and below them: in), its right and
// bottom edges through the centres just past it (out).
TEST(ShapeSpans, FilledSquareIsItsArea) {
    const Box reach{0, 0, 40, 40};
    for (int32_t at : {0, 10}) {
        for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
            Grid g(reach);
            const Point square[4] = {{at, at}, {at + 20, at}, {at + 20, at + 20}, {at, at + 20}};
            FillPolygon(square, 4, rule, reach, g);
            const std::string name = "20 x 20 square at " + std::to_string(at) + ", rule " + std::to_string(int(rule));
            EXPECT_EQ(g.Pixels(), 400) << name;
            EXPECT_EQ(g.Twice(), 0) << name;
            EXPECT_EQ(g.At(at, at), 1) << name << ": top-left pixel";
            EXPECT_EQ(g.At(at + 19, at + 19), 1) << name << ": bottom-right pixel";
            EXPECT_EQ(g.At(at + 20, at + 19), 0) << name << ": right edge is out";
            EXPECT_EQ(g.At(at + 19, at + 20), 0) << name << ": bottom edge is out";
        }
    }
}

TEST(ShapeSpans, FillRulesDifferOnAPentagram) {
    const Box reach{0, 0, 21, 21};
    const Point star[5] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    Grid even(reach), wind(reach);
    FillPolygon(star, 5, FillRule::EvenOdd, reach, even);
    FillPolygon(star, 5, FillRule::Winding, reach, wind);
    EXPECT_EQ(even.At(10, 11), 0) << "centre of the star is outside by even-odd\n" << even.Picture();
    EXPECT_EQ(wind.At(10, 11), 1) << "centre of the star is inside by winding\n" << wind.Picture();
    EXPECT_EQ(wind.Twice(), 0);
}

TEST(ShapeSpans, WideLinesExactPixels) {
    const Box reach{0, 0, 10, 8};
    struct Case {
        const char *name;
        Point a, b;
        int32_t width;
        CapStyle cap;
        std::string picture;
    } cases[] = {
        // The rectangle x in [2, 7], y in [1.5, 4.5]: columns 2..6 (7 is on
        // the right end, the inside left of it: out), rows 2..4.
        {"horizontal 3 wide, butt", {2, 3}, {7, 3}, 3, CapStyle::Butt,
         Rows({"..........", "..........", "..#####...", "..#####...", "..#####...", "..........",
               "..........", ".........."})},
        // x in [0.5, 8.5].
        {"horizontal 3 wide, projecting", {2, 3}, {7, 3}, 3, CapStyle::Projecting,
         Rows({"..........", "..........", ".########.", ".########.", ".########.", "..........",
               "..........", ".........."})},
        // y in [2.5, 3.5]: the row of the thin line.
        {"horizontal 1 wide, butt", {2, 3}, {7, 3}, 1, CapStyle::Butt,
         Rows({"..........", "..........", "..........", "..#####...", "..........", "..........",
               "..........", ".........."})},
        // y in [2, 4]: row 2 on the top edge is in, row 4 on the bottom out.
        {"horizontal 2 wide, butt", {2, 3}, {7, 3}, 2, CapStyle::Butt,
         Rows({"..........", "..........", "..#####...", "..#####...", "..........", "..........",
               "..........", ".........."})},
        // x in [2, 4] likewise: column 2 in (inside right of it), 4 out.
        {"vertical 2 wide, butt", {3, 1}, {3, 6}, 2, CapStyle::Butt,
         Rows({"..........", "..##......", "..##......", "..##......", "..##......", "..##......",
               "..........", ".........."})},
        // A point with round caps: the disc of radius 2 about (4, 4), its
        // left and top points in, its right and bottom points out.
        {"a point, 4 wide, round", {4, 4}, {4, 4}, 4, CapStyle::Round,
         Rows({"..........", "..........", "....#.....", "...###....", "..####....", "...###....",
               "..........", ".........."})},
        // Diagonal (1,1) to (6,6): centres with 2 <= x + y < 12 (between the
        // perpendiculars through the ends; on the far one the inside lies
        // left: out) and |y - x| <= 1.5 * sqrt 2.
        {"diagonal 3 wide, butt", {1, 1}, {6, 6}, 3, CapStyle::Butt,
         Rows({"..#.......", ".###......", "#####.....", ".#####....", "..#####...", "...####...",
               "....##....", ".........."})},
    };
    for (const Case &c : cases) {
        Grid g(reach);
        Stroke s;
        s.width = c.width;
        s.cap = c.cap;
        const Point line[2] = {c.a, c.b};
        StrokePolyline(line, 2, s, reach, g, nullptr);
        EXPECT_EQ(g.Picture(), c.picture) << c.name;
        EXPECT_TRUE(g.fault.empty()) << c.name << ": " << g.fault;
    }
}

TEST(ShapeSpans, ThinLineEndAndClosedOutline) {
    const Box reach{0, 0, 12, 12};
    const Point line[2] = {{1, 1}, {8, 4}};
    Stroke butt, not_last;
    not_last.cap = CapStyle::NotLast;
    Grid a(reach), b(reach);
    StrokePolyline(line, 2, butt, reach, a, nullptr);
    StrokePolyline(line, 2, not_last, reach, b, nullptr);
    EXPECT_EQ(a.At(8, 4), 1) << "CapButt draws the end point";
    EXPECT_EQ(b.At(8, 4), 0) << "CapNotLast leaves it out";
    EXPECT_EQ(a.Pixels(), 8) << "one pixel per step of the major axis\n" << a.Picture();
    EXPECT_EQ(b.Pixels(), 7);
    // 1,1 -> 8,4: y = 1 + 3i/7 rounded.
    EXPECT_EQ(a.Picture(), Rows({"............", ".##.........", "...##.......", ".....##.....",
                                 ".......##...", "............", "............", "............",
                                 "............", "............", "............", "............"}));

    const Point outline[5] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}, {2, 2}};
    Grid o(reach);
    StrokePolyline(outline, 5, butt, reach, o, nullptr);
    EXPECT_EQ(o.Twice(), 0) << "a closed outline hands each pixel once\n" << o.Picture();
    EXPECT_EQ(o.At(2, 2), 1) << "first point";
    EXPECT_EQ(o.Pixels(), 2 * 8 + 2 * 4);
    // Not closed (the last point differs): the shared corners still once.
    const Point open[4] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}};
    Grid p(reach);
    StrokePolyline(open, 4, not_last, reach, p, nullptr);
    EXPECT_EQ(p.Twice(), 0);
    EXPECT_EQ(p.At(9, 2), 1);
    EXPECT_EQ(p.At(2, 7), 0) << "CapNotLast: the polyline's last point only";
}

TEST(ShapeSpans, DashedThinLineRunsWithOffset) {
    const Box reach{0, 0, 20, 3};
    const uint8_t dashes[3] = {3, 1, 2};  // odd length: 3 on 1 off 2 on 3 off 1 on 2 off
    Stroke s;
    s.style = LineStyle::DoubleDash;
    s.dashes = dashes;
    s.ndashes = 3;
    s.dash_offset = 2;  // the first pixel is the last of the first dash
    const Point line[2] = {{0, 1}, {19, 1}};
    Grid on(reach), off(reach);
    StrokePolyline(line, 2, s, reach, on, &off);
    std::string got_on, got_off;
    for (int x = 0; x < 20; ++x) got_on += on.At(x, 1) ? '#' : '.', got_off += off.At(x, 1) ? '#' : '.';
    // Period 12 from position 2: on(1) off(1) on(2) off(3) on(1) off(2) | on(3) off(1) on(2) off(3) ...
    EXPECT_EQ(got_on, "#.##...#..###.##...#");
    EXPECT_EQ(got_off, ".#..###.##...#..###.");
    s.style = LineStyle::OnOffDash;
    Grid on2(reach), off2(reach);
    StrokePolyline(line, 2, s, reach, on2, &off2);
    EXPECT_EQ(on2.Picture(), on.Picture());
    EXPECT_EQ(off2.Pixels(), 0) << "LineOnOffDash never paints odd dashes";

    // The pattern runs on across a corner: 3 on 3 off around (5,0).
    const uint8_t even[2] = {3, 3};
    s.dashes = even;
    s.ndashes = 2;
    s.dash_offset = 0;
    const Point corner[3] = {{0, 0}, {5, 0}, {5, 2}};
    const Box r2{0, 0, 6, 3};
    Grid c(r2);
    StrokePolyline(corner, 3, s, r2, c, nullptr);
    EXPECT_EQ(c.Picture(), Rows({"###...", ".....#", ".....#"}));
}

TEST(ShapeSpans, FilledCircleRowsByCentres) {
    const Box reach{0, 0, 24, 24};
    const Arc circle{2, 2, 20, 20, 0, 360 * 64};  // centre (12, 12), radius 10
    Grid g(reach);
    FillArc(circle, ArcMode::PieSlice, reach, g);
    ASSERT_TRUE(g.fault.empty()) << g.fault;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
            // Twelve centres lie on the circle ((10, 0), (6, 8), (8, 6) and
            // their mirrors): in on its left half, where the inside lies
            // right of them, and at its top, where it lies below.
            const bool on_in = d2 == 100 && (dx < 0 || (dx == 0 && dy < 0));
            const int expected = d2 < 100 || on_in ? 1 : 0;
            ASSERT_EQ(g.At(x, y), expected) << "pixel " << x << "," << y << "\n" << g.Picture();
        }
    }
}

// FillArc(0, 0, 10, 10): centred (5, 5), radius 5. Row 5 runs from the
// centre on its left end (in) to the one before its right end (out).
TEST(ShapeSpans, FilledArcRowThroughItsCentre) {
    const Box reach{-2, -2, 14, 14};
    Grid g(reach);
    FillArc(Arc{0, 0, 10, 10, 0, 360 * 64}, ArcMode::PieSlice, reach, g);
    std::string row5, column5;
    for (int i = -2; i < 14; ++i) row5 += g.At(i, 5) ? '#' : '.', column5 += g.At(5, i) ? '#' : '.';
    EXPECT_EQ(row5, "..##########....") << "row 5: x 0..9\n" << g.Picture();
    EXPECT_EQ(column5, "..##########....") << "column 5: y 0..9 (the top point in, the bottom out)\n"
                                           << g.Picture();
}

// The path of an arc in the box (0, 0) 10 x 10 meets row 5 at x = 0 and
// x = 10: a thin arc sets both, a wide one the band half its width either
// side along the radius. Column 5 is row 5 turned: on the band's outer
// circle its left and top points are in, on the inner one its right and
// bottom points (the inside lies right of them, or below).
TEST(ShapeSpans, StrokedCircleRowThroughItsCentre) {
    const Box reach{-3, -3, 14, 14};
    struct Case {
        int32_t width;
        const char *row5;  // x -3..13
        const char *row0;
    } cases[] = {
        {0, "...#.........#...", "......#####......"},   // |x - 5| in [4.5, 5.5]
        {1, "...#.........#...", "......#####......"},
        {2, "..##........##...", ".....#######....."},   // [4, 6]
        {3, "..###.......###..", "....#########...."},   // [3.5, 6.5]
    };
    for (const Case &c : cases) {
        Grid g(reach);
        Stroke s;
        s.width = c.width;
        StrokeArc(Arc{0, 0, 10, 10, 0, 360 * 64}, s, reach, g, nullptr);
        std::string row5, row0, column5;
        for (int x = -3; x < 14; ++x) row5 += g.At(x, 5) ? '#' : '.', row0 += g.At(x, 0) ? '#' : '.';
        for (int y = -3; y < 14; ++y) column5 += g.At(5, y) ? '#' : '.';
        EXPECT_EQ(row5, c.row5) << "width " << c.width << ", row 5\n" << g.Picture();
        EXPECT_EQ(column5, c.row5) << "width " << c.width << ", column 5\n" << g.Picture();
        EXPECT_EQ(row0, c.row0) << "width " << c.width << ", row 0\n" << g.Picture();
        EXPECT_EQ(g.Twice(), 0) << "width " << c.width;
    }
}

TEST(ShapeSpans, PieAndChordOfAQuarter) {
    const Box reach{0, 0, 24, 24};
    const Arc quarter{2, 2, 20, 20, 0, 90 * 64};  // upper right quarter
    Grid pie(reach), chord(reach), whole(reach);
    FillArc(quarter, ArcMode::PieSlice, reach, pie);
    FillArc(quarter, ArcMode::Chord, reach, chord);
    FillArc(Arc{2, 2, 20, 20, 0, 360 * 64}, ArcMode::Chord, reach, whole);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int dx = x - 12, dy = 12 - y;
            const bool in = whole.At(x, y) == 1;
            // On the ray to three o'clock the inside lies above: out; on the
            // ray to twelve it lies right: in.
            ASSERT_EQ(pie.At(x, y), in && dx >= 0 && dy > 0 ? 1 : 0) << "pie " << x << "," << y;
            // The chord from (22,12) to (12,2); a centre on it is in, the
            // arc lying right of it.
            ASSERT_EQ(chord.At(x, y), in && dx + dy >= 10 ? 1 : 0) << "chord " << x << "," << y;
        }
    }
    // Angles go counter-clockwise and a negative extent runs back.
    Grid back(reach);
    FillArc(Arc{2, 2, 20, 20, 90 * 64, -90 * 64}, ArcMode::PieSlice, reach, back);
    EXPECT_EQ(back.Picture(), pie.Picture());
}

TEST(ShapeSpans, EllipseAnglesAreTakenOnTheCircle) {
    // A 40 x 10 ellipse: 45 degrees points at the box's corner, so the pie
    // from 0 to 45 is bounded by the line to (40, 0) from the centre (20, 5).
    const Box reach{0, 0, 40, 10};
    Grid g(reach);
    FillArc(Arc{0, 0, 40, 10, 0, 45 * 64}, ArcMode::PieSlice, reach, g);
    EXPECT_EQ(g.At(32, 3), 1) << "below the corner ray, inside\n" << g.Picture();
    EXPECT_EQ(g.At(28, 1), 0) << "above the corner ray (below a ray at 45 degrees on the screen)";
    EXPECT_EQ(g.At(30, 4), 1);
    EXPECT_EQ(g.At(32, 2), 1) << "on the corner ray, the inside right of it";
    EXPECT_EQ(g.At(36, 5), 0) << "on the ray to three o'clock, the inside above it";
}

// ------------------------------------------------------- the per-pixel model

// The centre of pixel (x, y), the point (x, y), nudged right, then a far
// smaller amount down: a centre on a boundary falls to the side right of it,
// or below a horizontal one, which is the protocol's rule.
struct P {
    double x, y;
};
P Centre(int x, int y) { return P{x + 1e-7, y + 1e-11}; }

bool InPolygon(const std::vector<Point> &pts, FillRule rule, P p) {
    int winding = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((a.y <= p.y) == (b.y <= p.y)) continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / double(b.y - a.y);
        if (x > p.x) winding += b.y > a.y ? 1 : -1;
    }
    return rule == FillRule::EvenOdd ? (winding & 1) : winding != 0;
}

struct Seg {
    double ax, ay, dx, dy, len;  // unit direction
};
Seg MakeSeg(Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    return Seg{double(a.x), double(a.y), dx / l, dy / l, l};
}
double Along(const Seg &s, P p) { return (p.x - s.ax) * s.dx + (p.y - s.ay) * s.dy; }
double Across(const Seg &s, P p) { return -(p.x - s.ax) * s.dy + (p.y - s.ay) * s.dx; }

// The dash (true: even) at distance t along the path; *begins: whether t is
// exactly where it begins.
bool EvenAt(const std::vector<uint8_t> &dashes, int offset, double t, bool *begins = nullptr) {
    std::vector<int> list(dashes.begin(), dashes.end());
    if (list.size() % 2) list.insert(list.end(), dashes.begin(), dashes.end());
    int period = 0;
    for (int d : list) period += d;
    double pos = std::fmod(t + offset, double(period));
    for (size_t i = 0;; i = (i + 1) % list.size()) {
        if (begins) *begins = pos == 0;
        if (pos < list[i]) return i % 2 == 0;
        pos -= list[i];
    }
}

// Solid wide polylines, or dashed ones with butt caps (then each pixel of a
// segment goes with the dash at its projection, a join with the dash at its
// corner, and with LineOnOffDash no join where a dash begins at the corner):
// whether p is painted to on (want_even) or off.
bool InWide(const std::vector<Point> &pts, const Stroke &s, const std::vector<uint8_t> &dashes, bool want_even, P p) {
    const double h = s.width / 2.0;
    const bool dashed = s.style != LineStyle::Solid;
    const bool closed = pts.size() >= 3 && pts.front().x == pts.back().x && pts.front().y == pts.back().y;
    double at = 0;
    std::vector<Seg> segs;
    for (size_t i = 0; i + 1 < pts.size(); ++i) segs.push_back(MakeSeg(pts[i], pts[i + 1]));
    for (size_t i = 0; i < segs.size(); ++i) {
        const Seg &g = segs[i];
        const double t = Along(g, p), d = Across(g, p);
        double lo = 0, hi = g.len;
        if (s.cap == CapStyle::Projecting && !closed) {
            if (i == 0) lo = -h;
            if (i + 1 == segs.size()) hi += h;
        }
        if (std::fabs(d) <= h && t >= lo && t <= hi) {
            if (!dashed) return true;
            const double tt = std::min(std::max(t, 0.0), g.len);
            if (EvenAt(dashes, s.dash_offset, at + tt) == want_even) return true;
        }
        at += g.len;
        const bool has_next = i + 1 < segs.size() || closed;
        if (has_next) {
            const Seg &n = i + 1 < segs.size() ? segs[i + 1] : segs[0];
            const P v{g.ax + g.dx * g.len, g.ay + g.dy * g.len};
            bool begins = false;
            const bool even = dashed ? EvenAt(dashes, s.dash_offset, at, &begins) : true;
            if (even != want_even) continue;
            // A dash beginning right at the corner has its caps, no join.
            if (begins && s.style == LineStyle::OnOffDash) continue;
            const double ex = p.x - v.x, ey = p.y - v.y;
            if (s.join == JoinStyle::Round) {
                if (ex * ex + ey * ey <= h * h) return true;
                continue;
            }
            // Past the end of the one, before the start of the other, inside both bands.
            const bool sector = ex * g.dx + ey * g.dy >= 0 && ex * n.dx + ey * n.dy <= 0;
            if (!sector || std::fabs(Across(g, p)) > h || std::fabs(Across(n, p)) > h) continue;
            const double angle = std::acos(std::max(-1.0, std::min(1.0, -(g.dx * n.dx + g.dy * n.dy))));
            if (s.join == JoinStyle::Miter && angle * 180 / kPi >= 11) return true;
            // Bevel: on v's side of the line joining the outer corners.
            const double cross = g.dx * n.dy - g.dy * n.dx;
            const double side = cross > 0 ? -1 : 1;
            const P c1{v.x - g.dy * side * h, v.y + g.dx * side * h}, c2{v.x - n.dy * side * h, v.y + n.dx * side * h};
            const double mx = (c1.x + c2.x) / 2 - v.x, my = (c1.y + c2.y) / 2 - v.y;
            if (mx * mx + my * my > 1e-18 && ex * mx + ey * my <= mx * mx + my * my) return true;
        }
    }
    if (s.cap == CapStyle::Round && !closed && (!dashed || want_even == EvenAt(dashes, s.dash_offset, 0))) {
        const Point a = pts.front();
        if ((p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y) <= h * h) return true;
    }
    if (s.cap == CapStyle::Round && !closed && (!dashed || want_even == EvenAt(dashes, s.dash_offset, at - 1e-9))) {
        const Point b = pts.back();
        if ((p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y) <= h * h) return true;
    }
    return false;
}

bool InFilledArc(const Arc &a, ArcMode mode, P p) {
    if (a.width <= 0 || a.height <= 0) return false;
    const double cx = a.x + a.width / 2.0, cy = a.y + a.height / 2.0;
    const double u = (p.x - cx) / (a.width / 2.0), v = (cy - p.y) / (a.height / 2.0);
    if (u * u + v * v > 1) return false;
    double start = a.angle1 / 64.0, extent = std::max(-360.0, std::min(360.0, a.angle2 / 64.0));
    if (extent < 0) start += extent, extent = -extent;
    if (extent >= 360) return true;
    if (extent == 0) return false;
    const double deg = kPi / 180;
    if (mode == ArcMode::PieSlice) {
        double t = std::atan2(v, u) / deg - start;
        t = std::fmod(t, 360.0);
        if (t < 0) t += 360;
        return t <= extent;
    }
    // The side of the chord (in circle terms) where the arc's middle is.
    const double x1 = std::cos(start * deg), y1 = std::sin(start * deg);
    const double x2 = std::cos((start + extent) * deg), y2 = std::sin((start + extent) * deg);
    const double xm = std::cos((start + extent / 2) * deg), ym = std::sin((start + extent / 2) * deg);
    const double side = (x2 - x1) * (v - y1) - (y2 - y1) * (u - x1);
    const double mid = (x2 - x1) * (ym - y1) - (y2 - y1) * (xm - x1);
    return side * mid >= 0;
}

// The reference's pixel set and the generator's must agree; a centre this
// close to a boundary may round either way and is not counted. It is looked
// for in eight directions: a centre on the boundaries of several pieces (the
// centre of a circle that two round caps pass through) can be inside along
// both axes and outside only along a diagonal.
constexpr double kNear = 1e-6;

template <class Inside>
std::string Compare(const Grid &g, Inside inside, bool once) {
    if (!g.fault.empty()) return g.fault;
    for (int y = g.box.y0; y < g.box.y1; ++y) {
        for (int x = g.box.x0; x < g.box.x1; ++x) {
            const P c = Centre(x, y);
            const bool want = inside(c);
            const int got = g.At(x, y);
            if (once && got > 1) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " handed twice";
            if ((got > 0) == want) continue;
            bool stable = true;
            for (P d : {P{kNear, 0}, P{-kNear, 0}, P{0, kNear}, P{0, -kNear}, P{kNear, kNear}, P{-kNear, kNear},
                        P{kNear, -kNear}, P{-kNear, -kNear}})
                stable = stable && inside(P{c.x + d.x, c.y + d.y}) == want;
            if (stable)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": expected " +
                       (want ? "in" : "out") + ", got " + std::to_string(got);
        }
    }
    return "";
}

std::string Describe(const std::vector<Point> &pts) {
    std::string s;
    for (const Point &p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}
std::string Describe(const std::vector<uint8_t> &dashes) {
    std::string s;
    for (uint8_t d : dashes) s += " " + std::to_string(d);
    return "[" + s + " ]";
}

TEST(ShapeSpansModel, RandomPolygons) {
    std::mt19937 rng(1234);
    const Box reach{-3, -2, 27, 25};
    for (int i = 0; i < 3000; ++i) {
        std::vector<Point> pts(size_t(3 + rng() % 7));
        for (Point &p : pts) p = Point{int32_t(rng() % 40) - 8, int32_t(rng() % 40) - 8};
        const FillRule rule = rng() % 2 ? FillRule::Winding : FillRule::EvenOdd;
        Grid g(reach);
        FillPolygon(pts.data(), int32_t(pts.size()), rule, reach, g);
        const std::string diff = Compare(g, [&](P p) { return InPolygon(pts, rule, p); }, true);
        ASSERT_EQ(diff, "") << "case " << i << " rule " << int(rule) << " " << Describe(pts);
    }
}

// Thin polylines: per pixel, how many segments set it, each segment the
// pixels whose centre is within half a pixel of the ideal line across its
// major axis (a half going to the smaller coordinate), less the first point
// of every segment after the first, the last point under CapNotLast or when
// the polyline closes. Solid, and dashed by the step along the major axis.
TEST(ShapeSpansModel, RandomThinLines) {
    std::mt19937 rng(17);
    const Box reach{-3, -2, 29, 27};
    for (int i = 0; i < 2000; ++i) {
        std::vector<Point> pts(size_t(1 + rng() % 5));
        for (Point &p : pts) p = Point{int32_t(rng() % 44) - 8, int32_t(rng() % 44) - 8};
        if (rng() % 4 == 0 && pts.size() >= 3) pts.back() = pts.front();
        Stroke s;
        s.cap = rng() % 3 == 0 ? CapStyle::NotLast : CapStyle::Butt;
        std::vector<uint8_t> dashes{uint8_t(1 + rng() % 5), uint8_t(1 + rng() % 5), uint8_t(1 + rng() % 5)};
        if (rng() % 2) {
            s.style = LineStyle::DoubleDash;
            s.dashes = dashes.data();
            s.ndashes = int32_t(1 + rng() % 3);
            dashes.resize(size_t(s.ndashes));
            s.dash_offset = int32_t(rng() % 30);
        }
        Grid on(reach), off(reach);
        StrokePolyline(pts.data(), int32_t(pts.size()), s, reach, on, &off);
        ASSERT_TRUE(on.fault.empty() && off.fault.empty()) << on.fault << off.fault;
        const bool closed = pts.size() >= 3 && pts.front().x == pts.back().x && pts.front().y == pts.back().y;
        const size_t segments = pts.size() == 1 ? 1 : pts.size() - 1;
        std::vector<int> want_on(on.count.size()), want_off(on.count.size());
        int base = 0;
        for (size_t j = 0; j < segments; ++j) {
            const Point a = pts[j], b = pts[pts.size() == 1 ? 0 : j + 1];
            const int dx = b.x - a.x, dy = b.y - a.y, major = std::max(std::abs(dx), std::abs(dy));
            const bool x_major = std::abs(dx) >= std::abs(dy);
            for (int x = reach.x0; x < reach.x1; ++x) {
                for (int y = reach.y0; y < reach.y1; ++y) {
                    const int m = x_major ? x : y, n = x_major ? y : x;
                    const int m0 = x_major ? a.x : a.y, n0 = x_major ? a.y : a.x;
                    const int along = x_major ? dx : dy, across = x_major ? dy : dx;
                    const int step = along >= 0 ? m - m0 : m0 - m;
                    if (step < 0 || step > major) continue;
                    const double ideal = major ? n0 + double(across) * step / major : n0;
                    if (!(n - 0.5 < ideal && ideal <= n + 0.5)) continue;
                    if (j > 0 && step == 0) continue;
                    if (j + 1 == segments && step == major && (closed || s.cap == CapStyle::NotLast)) continue;
                    const bool even = s.style == LineStyle::Solid || EvenAt(dashes, s.dash_offset, base + step);
                    const size_t k = size_t((y - reach.y0) * (reach.x1 - reach.x0) + (x - reach.x0));
                    ++(even ? want_on : want_off)[k];
                }
            }
            base += major;
        }
        for (size_t k = 0; k < want_on.size(); ++k) {
            const int x = reach.x0 + int(k) % (reach.x1 - reach.x0), y = reach.y0 + int(k) / (reach.x1 - reach.x0);
            ASSERT_TRUE(on.count[k] == want_on[k] && off.count[k] == want_off[k])
                << "case " << i << " " << Describe(pts) << " cap " << int(s.cap) << " style " << int(s.style)
                << " pixel " << x << "," << y << ": on " << on.count[k] << " (want " << want_on[k] << "), off "
                << off.count[k] << " (want " << want_off[k] << ")\n" << on.Picture();
        }
    }
}

TEST(ShapeSpansModel, RandomWideLines) {
    std::mt19937 rng(99);
    const Box reach{-2, -3, 30, 28};
    const CapStyle caps[] = {CapStyle::Butt, CapStyle::NotLast, CapStyle::Projecting, CapStyle::Round};
    const JoinStyle joins[] = {JoinStyle::Miter, JoinStyle::Round, JoinStyle::Bevel};
    for (int i = 0; i < 2500; ++i) {
        // One case in four far larger than the reach, so that pieces are
        // culled against it and may hold all of it.
        const bool large = i % 4 == 3;
        const int32_t spread = large ? 700 : 36, shift = large ? 340 : 4;
        std::vector<Point> pts(size_t(2 + rng() % 4));
        for (Point &p : pts) p = Point{int32_t(rng() % spread) - shift, int32_t(rng() % spread) - shift};
        for (size_t k = 1; k < pts.size(); ++k)
            if (pts[k].x == pts[k - 1].x && pts[k].y == pts[k - 1].y) ++pts[k].x;
        const bool distinct_ends = pts.back().x != pts.front().x || pts.back().y != pts.front().y;
        if (rng() % 5 == 0 && distinct_ends) pts.push_back(pts.front());  // closed
        Stroke s;
        s.width = int32_t(1 + rng() % (large ? 300 : 9));
        s.cap = caps[rng() % 4];
        s.join = joins[rng() % 3];
        std::vector<uint8_t> dashes;
        if (rng() % 3 == 0) {
            s.style = rng() % 2 ? LineStyle::DoubleDash : LineStyle::OnOffDash;
            if (s.cap != CapStyle::NotLast) s.cap = CapStyle::Butt;
            dashes.resize(size_t(1 + rng() % 3));
            for (uint8_t &d : dashes) d = uint8_t(1 + rng() % 9);
            s.dashes = dashes.data();
            s.ndashes = int32_t(dashes.size());
            s.dash_offset = int32_t(rng() % 20);
        }
        Stroke model = s;
        if (model.cap == CapStyle::NotLast) model.cap = CapStyle::Butt;
        Grid on(reach), off(reach);
        StrokePolyline(pts.data(), int32_t(pts.size()), s, reach, on, &off);
        std::string diff = Compare(on, [&](P p) { return InWide(pts, model, dashes, true, p); }, true);
        if (diff.empty() && s.style == LineStyle::DoubleDash)
            diff = Compare(off, [&](P p) { return InWide(pts, model, dashes, false, p); }, true);
        if (diff.empty() && s.style != LineStyle::DoubleDash && off.Pixels() != 0) diff = "off painted";
        ASSERT_EQ(diff, "") << "case " << i << " width " << s.width << " cap " << int(s.cap) << " join "
                            << int(s.join) << " style " << int(s.style) << " offset " << s.dash_offset << " dashes "
                            << Describe(dashes) << " " << Describe(pts) << "\n" << on.Picture();
    }
}

// Dashed pens far wider than the reach, where each dash crosses the whole
// reach as a stretch between two lines across the segment: one segment to
// three, any join, dash lists down to single pixels.
TEST(ShapeSpansModel, DashedPensWiderThanTheReach) {
    std::mt19937 rng(31);
    const Box reach{-5, -4, 19, 16};
    const JoinStyle joins[] = {JoinStyle::Miter, JoinStyle::Round, JoinStyle::Bevel};
    for (int i = 0; i < 1500; ++i) {
        std::vector<Point> pts(size_t(2 + rng() % 2));
        for (Point &p : pts) p = Point{int32_t(rng() % 4001) - 2000, int32_t(rng() % 4001) - 2000};
        if (i % 4 == 0) pts[1] = Point{pts[0].x + int32_t(rng() % 3) - 1, pts[0].y + 500};  // steep or vertical
        if (i % 4 == 1) pts[1] = Point{pts[0].x + 700, pts[0].y};                          // horizontal
        for (size_t k = 1; k < pts.size(); ++k)
            if (pts[k].x == pts[k - 1].x && pts[k].y == pts[k - 1].y) ++pts[k].x;
        Stroke s;
        s.width = int32_t(200 + rng() % 65336);
        s.cap = rng() % 2 ? CapStyle::Butt : CapStyle::NotLast;
        s.join = joins[rng() % 3];
        s.style = rng() % 2 ? LineStyle::DoubleDash : LineStyle::OnOffDash;
        std::vector<uint8_t> dashes(size_t(1 + rng() % 3));
        for (uint8_t &d : dashes) d = uint8_t(rng() % 3 == 0 ? 1 : 1 + rng() % 9);
        s.dashes = dashes.data();
        s.ndashes = int32_t(dashes.size());
        s.dash_offset = int32_t(rng() % 20);
        Stroke model = s;
        model.cap = CapStyle::Butt;
        Grid on(reach), off(reach);
        StrokePolyline(pts.data(), int32_t(pts.size()), s, reach, on, &off);
        std::string diff = Compare(on, [&](P p) { return InWide(pts, model, dashes, true, p); }, true);
        if (diff.empty() && s.style == LineStyle::DoubleDash)
            diff = Compare(off, [&](P p) { return InWide(pts, model, dashes, false, p); }, true);
        if (diff.empty() && s.style != LineStyle::DoubleDash && off.Pixels() != 0) diff = "off painted";
        ASSERT_EQ(diff, "") << "case " << i << " width " << s.width << " join " << int(s.join) << " style "
                            << int(s.style) << " offset " << s.dash_offset << " dashes " << Describe(dashes) << " "
                            << Describe(pts) << "\n" << on.Picture();
    }
}

// With LineOnOffDash each even dash of a wide line is a line of its own with
// the cap style at both ends; with LineDoubleDash only the path's ends have
// caps. One segment, so that no join is involved.
// One dashed wide segment with the cap style: each dash's stretch along it,
// with LineOnOffDash capped at both ends, with LineDoubleDash only at the
// path's ends.
struct DashedSegmentModel {
    struct Stretch {
        double s, e;
        bool even;
    };
    Seg g;
    Stroke s;
    double h;
    std::vector<Stretch> stretches;

    DashedSegmentModel(Point a, Point b, const Stroke &stroke, const std::vector<uint8_t> &dashes)
        : g(MakeSeg(a, b)), s(stroke), h(stroke.width / 2.0) {
        for (double t = 0; t < g.len;) {
            const bool even = EvenAt(dashes, s.dash_offset, t);
            double e = t;
            while (e < g.len && EvenAt(dashes, s.dash_offset, e) == even) e = std::floor(e + 1e-9) + 1;
            e = std::min(e, g.len);
            stretches.push_back(Stretch{t, e, even});
            t = e;
        }
    }

    bool In(P p, bool want_even) const {
        const double t = Along(g, p), d = Across(g, p);
        if (std::fabs(d) > h) return false;
        for (const Stretch &st : stretches) {
            if (st.even != want_even) continue;
            const bool cap_s = s.style == LineStyle::OnOffDash || st.s == 0;
            const bool cap_e = s.style == LineStyle::OnOffDash || st.e == g.len;
            const double lo = st.s - (cap_s && s.cap == CapStyle::Projecting ? h : 0);
            const double hi = st.e + (cap_e && s.cap == CapStyle::Projecting ? h : 0);
            if (t >= lo && t <= hi) return true;
            if (s.cap == CapStyle::Round) {
                const double ds = std::hypot(t - st.s, d), de = std::hypot(t - st.e, d);
                if ((cap_s && ds <= h) || (cap_e && de <= h)) return true;
            }
        }
        return false;
    }
};

// Checks one dashed capped segment against the model in the reach.
std::string CompareDashedSegment(Point a, Point b, const Stroke &s, const std::vector<uint8_t> &dashes,
                                 const Box &reach) {
    const DashedSegmentModel model(a, b, s, dashes);
    Grid on(reach), off(reach);
    const Point line[2] = {a, b};
    StrokePolyline(line, 2, s, reach, on, &off);
    std::string diff = Compare(on, [&](P p) { return model.In(p, true); }, true);
    if (diff.empty() && s.style == LineStyle::DoubleDash) diff = Compare(off, [&](P p) { return model.In(p, false); }, true);
    if (!diff.empty()) diff += "\n" + on.Picture();
    return diff;
}

TEST(ShapeSpansModel, RandomDashedSegmentsWithCaps) {
    std::mt19937 rng(21);
    const Box reach{-2, -3, 30, 28};
    for (int i = 0; i < 1500; ++i) {
        Point a{int32_t(rng() % 36) - 4, int32_t(rng() % 36) - 4}, b{int32_t(rng() % 36) - 4, int32_t(rng() % 36) - 4};
        if (a.x == b.x && a.y == b.y) ++b.x;
        Stroke s;
        s.width = int32_t(1 + rng() % 9);
        s.cap = rng() % 2 ? CapStyle::Round : CapStyle::Projecting;
        s.style = rng() % 2 ? LineStyle::OnOffDash : LineStyle::DoubleDash;
        std::vector<uint8_t> dashes(size_t(1 + rng() % 3));
        for (uint8_t &d : dashes) d = uint8_t(1 + rng() % 9);
        s.dashes = dashes.data();
        s.ndashes = int32_t(dashes.size());
        s.dash_offset = int32_t(rng() % 20);
        ASSERT_EQ(CompareDashedSegment(a, b, s, dashes, reach), "")
            << "case " << i << " width " << s.width << " cap " << int(s.cap) << " style " << int(s.style)
            << " offset " << s.dash_offset << " dashes " << Describe(dashes) << " "
            << Describe(std::vector<Point>{a, b});
    }
}

// Capped dashes of pens far wider than a narrow reach: the caps of most
// dashes hold whole rows of it, and the dashes cross it at a slant in a few
// rows each, or along it. Far ends, so that the band never holds the reach.
TEST(ShapeSpansModel, CappedDashesOfPensWiderThanANarrowReach) {
    std::mt19937 rng(41);
    const Box reaches[] = {{-3, -40, 5, 80}, {-40, -2, 80, 6}};
    for (int i = 0; i < 240; ++i) {
        const Box &reach = reaches[i % 2];
        Point a{int32_t(rng() % 401) - 200, int32_t(rng() % 401) - 200};
        Point b{a.x + int32_t(rng() % 301) - 150, a.y + int32_t(rng() % 301) - 150};
        if (i % 6 == 2) b.x = a.x;  // along the reach or across it
        if (i % 6 == 3) b.y = a.y;
        if (a.x == b.x && a.y == b.y) ++b.x;
        Stroke s;
        s.width = int32_t(60 + rng() % 400);
        s.cap = rng() % 2 ? CapStyle::Round : CapStyle::Projecting;
        s.style = rng() % 2 ? LineStyle::OnOffDash : LineStyle::DoubleDash;
        std::vector<uint8_t> dashes(size_t(1 + rng() % 3));
        for (uint8_t &d : dashes) d = uint8_t(1 + rng() % 6);
        s.dashes = dashes.data();
        s.ndashes = int32_t(dashes.size());
        s.dash_offset = int32_t(rng() % 20);
        ASSERT_EQ(CompareDashedSegment(a, b, s, dashes, reach), "")
            << "case " << i << " width " << s.width << " cap " << int(s.cap) << " style " << int(s.style)
            << " offset " << s.dash_offset << " dashes " << Describe(dashes) << " "
            << Describe(std::vector<Point>{a, b});
    }
}

// Dashed rectangle outlines of pens wider than a narrow reach, a corner or a
// side over it: butt dashes, any join, the dashes running on round the corners.
TEST(ShapeSpansModel, DashedRectanglesOfPensWiderThanANarrowReach) {
    std::mt19937 rng(43);
    const Box reach{-3, -30, 6, 60};
    const JoinStyle joins[] = {JoinStyle::Miter, JoinStyle::Round, JoinStyle::Bevel};
    for (int i = 0; i < 300; ++i) {
        const int32_t x0 = int32_t(rng() % 201) - 150, y0 = int32_t(rng() % 201) - 150;
        const int32_t x1 = x0 + 1 + int32_t(rng() % 300), y1 = y0 + 1 + int32_t(rng() % 300);
        const std::vector<Point> pts{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        Stroke s;
        s.width = int32_t(40 + rng() % 500);
        s.join = joins[rng() % 3];
        s.style = rng() % 2 ? LineStyle::DoubleDash : LineStyle::OnOffDash;
        std::vector<uint8_t> dashes(size_t(1 + rng() % 3));
        for (uint8_t &d : dashes) d = uint8_t(1 + rng() % 7);
        s.dashes = dashes.data();
        s.ndashes = int32_t(dashes.size());
        s.dash_offset = int32_t(rng() % 20);
        Grid on(reach), off(reach);
        StrokePolyline(pts.data(), int32_t(pts.size()), s, reach, on, &off);
        std::string diff = Compare(on, [&](P p) { return InWide(pts, s, dashes, true, p); }, true);
        if (diff.empty() && s.style == LineStyle::DoubleDash)
            diff = Compare(off, [&](P p) { return InWide(pts, s, dashes, false, p); }, true);
        ASSERT_EQ(diff, "") << "case " << i << " width " << s.width << " join " << int(s.join) << " style "
                            << int(s.style) << " offset " << s.dash_offset << " dashes " << Describe(dashes) << " "
                            << Describe(pts) << "\n" << on.Picture();
    }
}

TEST(ShapeSpansModel, RandomFilledArcs) {
    std::mt19937 rng(7);
    const Box reach{-2, -2, 30, 30};
    for (int i = 0; i < 3000; ++i) {
        Arc a{int32_t(rng() % 20) - 4, int32_t(rng() % 20) - 4, int32_t(rng() % 30), int32_t(rng() % 30),
              int32_t(rng() % (720 * 64)) - 360 * 64, int32_t(rng() % (900 * 64)) - 450 * 64};
        if (rng() % 4 == 0) a.angle1 = int32_t(rng() % 8) * 45 * 64;
        if (rng() % 4 == 0) a.angle2 = int32_t(rng() % 9) * 45 * 64 - 180 * 64;
        const ArcMode mode = rng() % 2 ? ArcMode::Chord : ArcMode::PieSlice;
        Grid g(reach);
        FillArc(a, mode, reach, g);
        const std::string diff = Compare(g, [&](P p) { return InFilledArc(a, mode, p); }, true);
        ASSERT_EQ(diff, "") << "case " << i << " arc " << a.x << "," << a.y << " " << a.width << "x" << a.height
                            << " " << a.angle1 << " " << a.angle2 << " mode " << int(mode) << "\n" << g.Picture();
    }
}

// A solid circular arc is exact: centres within half the width of the
// circle along its radii, at angles within the arc (and, where the band is
// wider than the circle, the radii's far ends past the centre), with round
// caps discs at the ends; a thin arc is a band one pixel wide.
bool InCircularArc(const Arc &a, const Stroke &s, P p) {
    const double r = a.width / 2.0, h = s.width > 0 ? s.width / 2.0 : 0.5;
    const double cx = a.x + r, cy = a.y + r, u = p.x - cx, v = cy - p.y, dist = std::hypot(u, v);
    double start = a.angle1 / 64.0, extent = std::max(-360.0, std::min(360.0, a.angle2 / 64.0));
    if (extent < 0) start += extent, extent = -extent;
    if (extent == 0) return false;  // no arc, no caps
    auto within = [&](double angle) {
        double t = std::fmod(angle - start, 360.0);
        if (t < 0) t += 360;
        return extent >= 360 || t <= extent;
    };
    const double angle = std::atan2(v, u) * 180 / kPi;
    if (dist >= r - h && dist <= r + h && within(angle)) return true;
    if (dist <= h - r && within(angle + 180)) return true;
    if (s.cap == CapStyle::Round && s.width > 0 && extent < 360) {
        for (double t : {start, start + extent}) {
            const double ex = cx + r * std::cos(t * kPi / 180), ey = cy - r * std::sin(t * kPi / 180);
            if (std::hypot(p.x - ex, p.y - ey) <= h) return true;
        }
    }
    return false;
}

TEST(ShapeSpansModel, RandomCircularArcs) {
    std::mt19937 rng(5);
    const Box reach{0, 0, 40, 40};
    for (int i = 0; i < 1500; ++i) {
        // One case in four a circle far larger than the reach, its right-most
        // point in it.
        const bool large = i % 4 == 3;
        const int32_t d = large ? int32_t(200 + rng() % 400) : int32_t(1 + rng() % 34);
        const Arc a{large ? 10 - d + int32_t(rng() % 20) : int32_t(rng() % 10),
                    large ? 10 - d / 2 + int32_t(rng() % 20) : int32_t(rng() % 10), d, d,
                    int32_t(rng() % 720) * 32 - 360 * 64, int32_t(rng() % 900) * 32 - 450 * 32};
        Stroke s;
        s.width = large ? int32_t(rng() % 60) : int32_t(rng() % 24);
        s.cap = rng() % 2 ? CapStyle::Round : CapStyle::Butt;
        Grid g(reach);
        StrokeArc(a, s, reach, g, nullptr);
        const std::string diff = Compare(g, [&](P p) { return InCircularArc(a, s, p); }, true);
        ASSERT_EQ(diff, "") << "case " << i << " arc " << a.x << "," << a.y << " " << d << " " << a.angle1 << " "
                            << a.angle2 << " width " << s.width << " cap " << int(s.cap) << "\n" << g.Picture();
    }
}

// A wide elliptical arc, solid or dashed, is drawn from chords: centres
// clearly nearer the arc's path than half the width (their nearest point
// clearly inside the arc) are painted to one of the sinks, and those clearly
// farther are painted to none. The width stays under the tightest radius of
// curvature, so the band along the normals is the band by distance.
TEST(ShapeSpansModel, RandomEllipticalArcsByDistance) {
    std::mt19937 rng(11);
    const Box reach{0, 0, 48, 40};
    for (int i = 0; i < 120; ++i) {
        const int32_t w = int32_t(10 + rng() % 36), ht = int32_t(10 + rng() % 28);
        const Arc a{int32_t(rng() % 6), int32_t(rng() % 6), w, ht, int32_t(rng() % 360) * 64,
                    int32_t(30 + rng() % 300) * 64};
        const double ra = w / 2.0, rb = ht / 2.0, tight = std::min(ra, rb) * std::min(ra, rb) / std::max(ra, rb);
        Stroke s;
        s.width = int32_t(rng() % std::max(1, int32_t(2 * tight) - 1));
        const uint8_t dashes[2] = {uint8_t(1 + rng() % 5), uint8_t(1 + rng() % 5)};
        if (rng() % 2) {
            s.style = LineStyle::DoubleDash;
            s.dashes = dashes;
            s.ndashes = 2;
        }
        Grid on(reach), off(reach);
        StrokeArc(a, s, reach, on, &off);
        ASSERT_TRUE(on.fault.empty() && off.fault.empty()) << "case " << i << on.fault << off.fault;
        const double h = s.width > 0 ? s.width / 2.0 : 0.5, cx = a.x + ra, cy = a.y + rb;
        const double start = a.angle1 / 64.0, extent = a.angle2 / 64.0;
        std::vector<P> path;
        std::vector<double> at;
        for (int k = 0; k <= 1000; ++k) {
            const double t = (start + extent * k / 1000) * kPi / 180;
            path.push_back(P{cx + ra * std::cos(t), cy - rb * std::sin(t)});
            at.push_back(double(k) / 1000);
        }
        for (int y = 0; y < reach.y1; ++y) {
            for (int x = 0; x < reach.x1; ++x) {
                const P c{double(x), double(y)};
                double best = 1e9, where = 0;
                for (size_t k = 0; k < path.size(); ++k) {
                    const double d2 = std::hypot(c.x - path[k].x, c.y - path[k].y);
                    if (d2 < best) best = d2, where = at[k];
                }
                const double slack = 1.5 / (std::min(ra, rb) * extent * kPi / 180);
                const int got = on.At(x, y) + off.At(x, y);
                const std::string what = "case " + std::to_string(i) + " arc " + std::to_string(a.x) + "," +
                                         std::to_string(a.y) + " " + std::to_string(w) + "x" + std::to_string(ht) +
                                         " " + std::to_string(a.angle1) + " " + std::to_string(a.angle2) +
                                         " width " + std::to_string(s.width) + " pixel " + std::to_string(x) +
                                         "," + std::to_string(y);
                if (best < h - 0.3 && where > slack && where < 1 - slack) {
                    ASSERT_EQ(got, 1) << what << "\n" << on.Picture();
                }
                if (best > h + 0.3) {
                    ASSERT_EQ(got, 0) << what << "\n" << on.Picture();
                }
            }
        }
    }
}

// Drawn into a part of its box, a shape gives that part of what it gives
// drawn whole: the generators clip by construction, not by luck.
TEST(ShapeSpansModel, ReachCutsWithoutChangingPixels) {
    std::mt19937 rng(3);
    const Box whole{0, 0, 40, 40};
    for (int i = 0; i < 500; ++i) {
        const Box part{int32_t(rng() % 20), int32_t(rng() % 20), int32_t(20 + rng() % 21), int32_t(20 + rng() % 21)};
        std::vector<Point> pts(size_t(2 + rng() % 5));
        for (Point &p : pts) p = Point{int32_t(rng() % 60) - 10, int32_t(rng() % 60) - 10};
        const uint8_t dashes[2] = {uint8_t(1 + rng() % 6), uint8_t(1 + rng() % 6)};
        Stroke s;
        s.width = int32_t(rng() % 6);
        s.cap = CapStyle(rng() % 4);
        s.join = JoinStyle(rng() % 3);
        s.style = LineStyle(rng() % 3);
        s.dashes = dashes;
        s.ndashes = 2;
        s.dash_offset = int32_t(rng() % 9);
        const Arc arc{int32_t(rng() % 30) - 5, int32_t(rng() % 30) - 5, int32_t(rng() % 40), int32_t(rng() % 40),
                      int32_t(rng() % 23040), int32_t(rng() % 46080) - 23040};
        const std::function<void(const Box &, Grid &, Grid &)> draws[] = {
            [&](const Box &r, Grid &g, Grid &) { FillPolygon(pts.data(), int32_t(pts.size()), FillRule::Winding, r, g); },
            [&](const Box &r, Grid &g, Grid &o) { StrokePolyline(pts.data(), int32_t(pts.size()), s, r, g, &o); },
            [&](const Box &r, Grid &g, Grid &o) { StrokeArc(arc, s, r, g, &o); },
            [&](const Box &r, Grid &g, Grid &) { FillArc(arc, ArcMode(rng() % 2 * 0 + i % 2), r, g); },
        };
        for (size_t k = 0; k < 4; ++k) {
            Grid full(whole), full_off(whole), cut(part), cut_off(part);
            draws[k](whole, full, full_off);
            draws[k](part, cut, cut_off);
            ASSERT_TRUE(cut.fault.empty() && cut_off.fault.empty()) << "case " << i << " draw " << k << cut.fault;
            for (int y = part.y0; y < part.y1; ++y)
                for (int x = part.x0; x < part.x1; ++x) {
                    ASSERT_EQ(cut.At(x, y), full.At(x, y)) << "case " << i << " draw " << k << " pixel " << x << "," << y;
                    ASSERT_EQ(cut_off.At(x, y), full_off.At(x, y)) << "case " << i << " draw " << k << " off pixel " << x << "," << y;
                }
        }
    }
}

// Arcs and outlines of dashed pens far wider than the reach, with caps at
// every dash: a narrow strip or a corner of the reach gets what the whole
// reach has there, so a piece is never dropped from rows or columns where it
// sets pixels, and a row one piece holds whole is handed whole.
TEST(ShapeSpansModel, PensWiderThanTheReachCutWithoutChangingPixels) {
    std::mt19937 rng(47);
    const Box whole{0, 0, 48, 48};
    for (int i = 0; i < 160; ++i) {
        const int32_t x = int32_t(rng() % 40), y = int32_t(rng() % 40);
        const Box parts[] = {{x, 0, x + 3, 48}, {0, y, 48, y + 2}, {x / 2, y / 2, x / 2 + 9, y / 2 + 7}};
        const uint8_t dashes[2] = {uint8_t(1 + rng() % 6), uint8_t(1 + rng() % 6)};
        Stroke s;
        s.width = int32_t(100 + rng() % 2000);
        s.cap = CapStyle(1 + rng() % 3);
        s.join = JoinStyle(rng() % 3);
        s.style = rng() % 2 ? LineStyle::OnOffDash : LineStyle::DoubleDash;
        s.dashes = dashes;
        s.ndashes = 2;
        s.dash_offset = int32_t(rng() % 9);
        const Arc arc{int32_t(rng() % 400) - 300, int32_t(rng() % 400) - 300, int32_t(1 + rng() % 600),
                      int32_t(1 + rng() % 600), int32_t(rng() % 23040), int32_t(rng() % 46080) - 23040};
        const int32_t x0 = int32_t(rng() % 300) - 200, y0 = int32_t(rng() % 300) - 200;
        const Point outline[5] = {{x0, y0}, {x0 + 250, y0}, {x0 + 250, y0 + 230}, {x0, y0 + 230}, {x0, y0}};
        const std::function<void(const Box &, Grid &, Grid &)> draws[] = {
            [&](const Box &r, Grid &g, Grid &o) { StrokeArc(arc, s, r, g, &o); },
            [&](const Box &r, Grid &g, Grid &o) { StrokePolyline(outline, 5, s, r, g, &o); },
        };
        for (size_t k = 0; k < 2; ++k) {
            Grid full(whole), full_off(whole);
            draws[k](whole, full, full_off);
            for (const Box &part : parts) {
                Grid cut(part), cut_off(part);
                draws[k](part, cut, cut_off);
                ASSERT_TRUE(cut.fault.empty() && cut_off.fault.empty()) << "case " << i << " draw " << k << cut.fault;
                for (int py = part.y0; py < part.y1; ++py)
                    for (int px = part.x0; px < part.x1; ++px) {
                        ASSERT_EQ(cut.At(px, py), full.At(px, py))
                            << "case " << i << " draw " << k << " width " << s.width << " part " << part.x0 << ","
                            << part.y0 << " pixel " << px << "," << py;
                        ASSERT_EQ(cut_off.At(px, py), full_off.At(px, py))
                            << "case " << i << " draw " << k << " width " << s.width << " part " << part.x0 << ","
                            << part.y0 << " off pixel " << px << "," << py;
                    }
            }
        }
    }
}

// The solid thin-line routine writes what the general path paints: the
// generator's spans through the clip and the painter. xor shows a pixel
// painted twice; the reach is cut inside the target as a clip box cuts it.
TEST(ShapeSpansModel, SolidThinLinesWriteThePaintersPixels) {
    std::mt19937 rng(5);
    constexpr int32_t kSide = 40;
    const SolidOp ops[] = {{0u, 0x00ABCDEFu}, {~0u, 0x00FF00FFu}, {0x00F0F0F0u, 0x0000000Fu}};
    for (int i = 0; i < 3000; ++i) {
        std::vector<Point> pts(size_t(1 + rng() % 6));
        const bool far = i % 5 == 4;
        for (Point &p : pts)
            p = far ? Point{int32_t(rng() % 60001) - 30000, int32_t(rng() % 60001) - 30000}
                    : Point{int32_t(rng() % 60) - 10, int32_t(rng() % 60) - 10};
        if (rng() % 4 == 0 && pts.size() >= 3) pts.back() = pts.front();
        Stroke s;
        s.cap = rng() % 3 == 0 ? CapStyle::NotLast : CapStyle::Butt;
        const Box reach{int32_t(rng() % 5), int32_t(rng() % 5), kSide - int32_t(rng() % 5), kSide - int32_t(rng() % 5)};
        const SolidOp op = ops[i % 3];
        std::vector<uint32_t> general(size_t(kSide * kSide)), routine;
        for (size_t k = 0; k < general.size(); ++k) general[k] = uint32_t(k * 2654435761u);
        routine = general;
        const Pixels general_pixels{general.data(), kSide, kSide, size_t(kSide)};
        PaintSource source;
        source.fore = op;
        SpanPainter painter(general_pixels, source);
        ClipSink clip(nullptr, reach, painter);
        StrokePolyline(pts.data(), int32_t(pts.size()), s, reach, clip, nullptr);
        PaintThinSolidPolyline(pts.data(), int32_t(pts.size()), s, reach,
                               Pixels{routine.data(), kSide, kSide, size_t(kSide)}, op);
        for (size_t k = 0; k < general.size(); ++k)
            ASSERT_EQ(routine[k], general[k]) << "case " << i << " " << Describe(pts) << " cap " << int(s.cap)
                                              << " reach " << reach.x0 << "," << reach.y0 << ".." << reach.x1 << ","
                                              << reach.y1 << " pixel " << k % kSide << "," << k / kSide;
    }
}

}  // namespace
