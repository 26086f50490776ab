// Regions through the public calls, against a per-pixel model: each region
// is also kept as a set of pixels on a grid wider than every shape, and
// every answer (membership, box, equality, rectangle classes) is checked
// against the model's, pixel by pixel. XSetRegion is checked by the pixels a
// clipped fill leaves.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/pixels.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The model's grid: -kMargin .. kSide + kMargin in both directions, wide
// enough for every shape, offset and growth below.
constexpr int kSide = 40, kMargin = 24, kSpan = kSide + 2 * kMargin;

// The expected side of these tests: one byte a pixel over 88 x 88 pixels, stored row by row. Both
// axes are shifted by kMargin, so pixel (-24, -24) is byte 0 and pixel (0, 0) is byte 24 * 88 + 24
// = 2136.
struct Model {
    std::vector<uint8_t> in = std::vector<uint8_t>(size_t(kSpan) * kSpan, 0);
    bool at(int x, int y) const {
        // Reading outside the grid answers false, so rules may look up shifted or neighbouring
        // pixels without checking their range first.
        if (x < -kMargin || y < -kMargin || x >= kSide + kMargin || y >= kSide + kMargin) return false;
        return in[size_t(y + kMargin) * kSpan + size_t(x + kMargin)] != 0;
    }
    // Unlike at, this checks no range: x and y must lie in -24 .. 63. RandomRectangles stays
    // inside, as its furthest pixel is 39 + 14 - 1 = 52.
    void set(int x, int y, bool value) { in[size_t(y + kMargin) * kSpan + size_t(x + kMargin)] = value; }
    // Builds a model by asking rule(x, y) for each pixel of the grid. The rule runs only during
    // this call, so lambdas that capture locals by reference are fine here.
    template <typename Rule>
    static Model Where(Rule rule) {
        Model m;
        for (int y = -kMargin; y < kSide + kMargin; ++y)
            for (int x = -kMargin; x < kSide + kMargin; ++x) m.set(x, y, rule(x, y));
        return m;
    }
};

// A small fixed-seed generator, so every run sees the same shapes.
struct Random {
    uint32_t state;
    // Gives a value in 0 .. n - 1; n must be positive. The state wraps modulo 2^32, and the low 8
    // bits are dropped because the low bits of such a generator repeat after short periods.
    int below(int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % uint32_t(n));
    }
};

// The region is a plain handle that the struct does not free: the test that receives a Shape must
// call XDestroyRegion on it. Copying a Shape would copy the handle, not the region behind it.
struct Shape {
    Region region;
    Model model;
};

// Adds the same rectangles to the region and to the model, which must stay in step. Rectangles may
// overlap: setting a model pixel twice changes nothing, just as a union does.
Shape RandomRectangles(Random &random, int count) {
    Shape shape{XCreateRegion(), Model{}};
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so the four draws have a fixed order
        // and a seed gives the same rectangle with every compiler.
        XRectangle r{short(random.below(kSide)), short(random.below(kSide)),
                     (unsigned short)(1 + random.below(14)), (unsigned short)(1 + random.below(14))};
        EXPECT_EQ(XUnionRectWithRegion(&r, shape.region, shape.region), 1);
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) shape.model.set(x, y, true);
    }
    return shape;
}

// Every pixel of the grid, the box, emptiness: the region against the model.
void ExpectSame(Region region, const Model &model, const std::string &what) {
    int wrong = 0;
    // The start values are sentinels: the first pixel that is in replaces all four, and an x0
    // still at INT32_MAX afterwards means the model is empty.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (int y = -kMargin; y < kSide + kMargin; ++y)
        for (int x = -kMargin; x < kSide + kMargin; ++x) {
            const bool expected = model.at(x, y);
            // The right and bottom sides are exclusive, hence the + 1: pixels 3 .. 7 give x0 = 3
            // and x1 = 8, so a width of 5.
            if (expected) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            // The counter goes up only on a mismatch, because && stops early otherwise. The first
            // three pixels are reported one by one, and the rest show only in the total below.
            if ((XPointInRegion(region, x, y) == True) != expected && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") expected " << (expected ? "in" : "out");
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels that differ from the model";
    const bool empty = x0 == INT32_MAX;
    EXPECT_EQ(XEmptyRegion(region) == True, empty) << what;
    // Filled with ones beforehand, so that a call that leaves the box untouched cannot pass for
    // the all-zero box expected of an empty region.
    XRectangle box{1, 1, 1, 1};
    EXPECT_EQ(XClipBox(region, &box), 1) << what;
    if (empty) {
        EXPECT_EQ(box.x | box.y | box.width | box.height, 0) << what << ": the box of an empty region";
        // The sentinels must not reach the size checks below, where x1 - x0 would overflow an int.
        return;
    }
    EXPECT_EQ(box.x, x0) << what;
    EXPECT_EQ(box.y, y0) << what;
    EXPECT_EQ(box.width, x1 - x0) << what;
    EXPECT_EQ(box.height, y1 - y0) << what;
}

// Each operation is paired with the boolean rule that decides one pixel from its membership in a
// and in b. The result is checked once in a separate destination and once written over its own
// first source.
TEST(Regions, CombinationsMatchThePixelModel) {
    using Op = int (*)(Region, Region, Region);
    struct Combination {
        const char *name;
        Op op;
        std::function<bool(bool, bool)> rule;
    } combinations[] = {
        {"XUnionRegion", XUnionRegion, [](bool a, bool b) { return a || b; }},
        {"XIntersectRegion", XIntersectRegion, [](bool a, bool b) { return a && b; }},
        {"XSubtractRegion", XSubtractRegion, [](bool a, bool b) { return a && !b; }},
        {"XXorRegion", XXorRegion, [](bool a, bool b) { return a != b; }},
    };
    Random random{12345};
    for (int round = 0; round < 12; ++round) {
        Shape a = RandomRectangles(random, 1 + random.below(6));
        Shape b = RandomRectangles(random, 1 + random.below(6));
        ExpectSame(a.region, a.model, "rectangles, round " + std::to_string(round));
        for (const Combination &c : combinations) {
            const std::string what = std::string(c.name) + ", round " + std::to_string(round);
            Region out = XCreateRegion();
            ASSERT_EQ(c.op(a.region, b.region, out), 1) << what;
            const Model expected = Model::Where([&](int x, int y) { return c.rule(a.model.at(x, y), b.model.at(x, y)); });
            ExpectSame(out, expected, what);
            // The destination may be a source.
            Region copy = XCreateRegion();
            // A union with the still empty copy serves as the copy operation. A fresh one is
            // needed each time, since the call below overwrites it while a.region must survive for
            // the next combination.
            XUnionRegion(a.region, copy, copy);
            ASSERT_EQ(c.op(copy, b.region, copy), 1) << what << " into its source";
            EXPECT_EQ(XEqualRegion(copy, out), True) << what << " into its source";
            XDestroyRegion(copy);
            XDestroyRegion(out);
        }
        XDestroyRegion(a.region);
        XDestroyRegion(b.region);
    }
}

// Positive amounts shrink and negative ones grow, each axis on its own, so the cases include mixed
// signs such as (3, -2). With (9, 9) a lone rectangle, at most 14 wide, vanishes, as it would lose
// 18 columns.
TEST(Regions, OffsetAndShrinkMoveEverySide) {
    struct Case {
        int dx, dy;
        bool offset;
    } cases[] = {{5, -3, true}, {-20, 9, true}, {1, 1, false}, {2, 0, false}, {0, 3, false},
                 {-2, -1, false}, {3, -2, false}, {-3, 2, false}, {9, 9, false}};
    Random random{777};
    for (int round = 0; round < 4; ++round) {
        Shape shape = RandomRectangles(random, 2 + random.below(5));
        for (const Case &c : cases) {
            const std::string what = std::string(c.offset ? "XOffsetRegion" : "XShrinkRegion") + "(" +
                                     std::to_string(c.dx) + ", " + std::to_string(c.dy) + "), round " +
                                     std::to_string(round);
            Region r = XCreateRegion();
            XUnionRegion(shape.region, r, r);
            Model expected;
            if (c.offset) {
                ASSERT_EQ(XOffsetRegion(r, c.dx, c.dy), 1) << what;
                // The rule looks backwards, from the moved pixel to its source: with dx = 5, pixel
                // 12 is in when pixel 7 of the shape was.
                expected = Model::Where([&](int x, int y) { return shape.model.at(x - c.dx, y - c.dy); });
            } else {
                ASSERT_EQ(XShrinkRegion(r, c.dx, c.dy), 1) << what;
                // Columns first: a pixel stays when every pixel within |dx|
                // columns is in (shrinking) or any is (growing); then rows.
                auto across = [](const Model &m, int d, bool columns) {
                    // Looks at the 2 * |d| + 1 pixels centred on (x, y) along one axis. For a run
                    // of pixels 10 .. 19, d = 2 leaves 12 .. 17 and d = -2 gives 8 .. 21; d = 0
                    // keeps the model as it is.
                    return Model::Where([&](int x, int y) {
                        const int reach = d < 0 ? -d : d;
                        bool all = true, any = false;
                        for (int k = -reach; k <= reach; ++k) {
                            const bool in = columns ? m.at(x + k, y) : m.at(x, y + k);
                            all = all && in;
                            any = any || in;
                        }
                        return d > 0 ? all : d < 0 ? any : m.at(x, y);
                    });
                };
                // The row pass works on the result of the column pass. With mixed signs the order
                // matters: growing rows first could join staggered pieces into a run wide enough
                // to survive the column shrinking.
                expected = across(across(shape.model, c.dx, true), c.dy, false);
            }
            ExpectSame(r, expected, what);
            XDestroyRegion(r);
        }
        XDestroyRegion(shape.region);
    }
}

// A pixel is in a polygon when its centre, the integer point (x, y), is, by
// the rule; a centre on an edge belongs to the side right of it (below it for
// a horizontal edge): an edge counts for the rows from its top, included, to
// its bottom, left out, and at or left of the centre. Doubled coordinates,
// as the crossing may lie half-way.
bool CentreInside(const std::vector<XPoint> &points, int x, int y, int rule) {
    const int64_t cx = 2 * x, cy = 2 * y;
    int crossings = 0, winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const XPoint &p = points[i], &q = points[(i + 1) % points.size()];
        const bool down = q.y > p.y;
        // Ordering the ends by y keeps dy below positive, while down remembers the direction in
        // which the polygon walks the edge.
        const XPoint &top = down ? p : q, &bottom = down ? q : p;
        // Horizontal edges never count. Leaving out the bottom row makes a vertex between two
        // descending edges count once: with edges over rows 0 to 10 and 10 to 20, row 10 belongs
        // to the second alone.
        if (top.y == bottom.y || !(2 * top.y <= cy && cy < 2 * bottom.y)) continue;
        // The edge's x at the centre's row, left of or at the centre?
        const int64_t dy = bottom.y - top.y;
        // The crossing's doubled x, multiplied by dy so that no division rounds it. For the edge
        // (2, 2) to (30, 5) at row 3 this is 2 * 2 * 3 + 2 * 28 = 68, compared with 6 * x: x = 11
        // gives 66 and is left of the edge, x = 12 gives 72 and counts it.
        const int64_t edge2x_times_dy = 2 * int64_t(top.x) * dy + (cy - 2 * top.y) * (bottom.x - top.x);
        // Strictly greater, so an edge exactly through the centre still counts as a crossing.
        if (edge2x_times_dy > cx * dy) continue;
        ++crossings;
        winding += down ? 1 : -1;
    }
    // The rules part where edges wind the same way twice. At (20, 18) in the pentagram below, two
    // upward edges lie to the left: winding is -2, so inside, but two crossings are even, so
    // outside.
    return rule == WindingRule ? winding != 0 : (crossings & 1) != 0;
}

TEST(Regions, PolygonRegionHoldsThePixelsWhoseCentresAreInside) {
    const std::vector<std::vector<XPoint>> polygons = {
        {{2, 2}, {30, 5}, {12, 33}},                                    // a triangle with slanted edges
        {{20, 0}, {26, 36}, {2, 12}, {38, 12}, {14, 36}},               // a pentagram: the rules differ
        {{0, 0}, {10, 10}, {20, 0}, {20, 20}, {0, 20}},                 // edges through pixel centres
        {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {5, 15}, {25, 15}, {25, 25}, {15, 25}, {15, 5}},
        {{-10, 3}, {50, 3}, {50, 4}, {-10, 4}},                         // one row, past the grid's middle
    };
    Random random{99};
    std::vector<std::vector<XPoint>> all = polygons;
    for (int i = 0; i < 6; ++i) {
        std::vector<XPoint> p;
        // Three to eight points in any order, so edges may cross. n is drawn once, in the loop's
        // initialiser, before any point is.
        for (int k = 0, n = 3 + random.below(6); k < n; ++k) p.push_back(XPoint{short(random.below(kSide)), short(random.below(kSide))});
        all.push_back(p);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        for (int rule : {EvenOddRule, WindingRule}) {
            const std::string what = "polygon " + std::to_string(i) + (rule == WindingRule ? ", winding" : ", even-odd");
            Region r = XPolygonRegion(all[i].data(), int(all[i].size()), rule);
            ASSERT_NE(r, nullptr) << what;
            ExpectSame(r, Model::Where([&](int x, int y) { return CentreInside(all[i], x, y, rule); }), what);
            XDestroyRegion(r);
        }
    }
    // Too few points for an area must still give a region, an empty one, and not a null result.
    XPoint two[] = {{0, 0}, {9, 9}};
    Region line = XPolygonRegion(two, 2, EvenOddRule);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(XEmptyRegion(line), True) << "two points have no area";
    XDestroyRegion(line);
}

TEST(Regions, RectanglesAreInOutOrPartAndEqualityIsByPixels) {
    Random random{4242};
    for (int round = 0; round < 6; ++round) {
        Shape shape = RandomRectangles(random, 1 + random.below(5));
        for (int k = 0; k < 60; ++k) {
            // From -5 to 44, so that some rectangles hang over the shapes' area or miss it. The
            // furthest pixel read is 44 + 11 = 55, still on the model's grid.
            const int x = random.below(kSide + 10) - 5, y = random.below(kSide + 10) - 5;
            const unsigned w = unsigned(1 + random.below(12)), h = unsigned(1 + random.below(12));
            int inside = 0;
            for (unsigned v = 0; v < h; ++v)
                for (unsigned u = 0; u < w; ++u) inside += shape.model.at(x + int(u), y + int(v));
            // Width and height are at least 1, so a count of 0 can never also equal w * h and the
            // three classes exclude each other.
            const int expected = inside == 0 ? RectangleOut : inside == int(w * h) ? RectangleIn : RectanglePart;
            EXPECT_EQ(XRectInRegion(shape.region, x, y, w, h), expected)
                << "round " << round << ": " << w << " x " << h << " at (" << x << ", " << y << ")";
        }
        // The same pixels built another way: row by row.
        Region rows = XCreateRegion();
        // Adding single pixels makes a very different sequence of unions from the shape's
        // rectangles, so equality has to hold whatever the way a region was built.
        for (int y = -kMargin; y < kSide + kMargin; ++y)
            for (int x = -kMargin; x < kSide + kMargin; ++x)
                if (shape.model.at(x, y)) {
                    XRectangle pixel{short(x), short(y), 1, 1};
                    XUnionRectWithRegion(&pixel, rows, rows);
                }
        EXPECT_EQ(XEqualRegion(rows, shape.region), True) << "round " << round;
        // The shape holds at least one rectangle, and a finite set of pixels that is not empty
        // never equals itself moved by one column.
        XOffsetRegion(rows, 1, 0);
        EXPECT_EQ(XEqualRegion(rows, shape.region), False) << "round " << round << ", moved";
        XDestroyRegion(rows);
        XDestroyRegion(shape.region);
    }
    Region empty = XCreateRegion(), other = XCreateRegion();
    EXPECT_EQ(XEqualRegion(empty, other), True);
    EXPECT_EQ(XRectInRegion(empty, 0, 0, 5, 5), RectangleOut);
    XRectangle nothing{3, 3, 0, 4};
    // A rectangle without width is refused with 0, and the destination must still be empty
    // afterwards.
    EXPECT_EQ(XUnionRectWithRegion(&nothing, empty, other), 0) << "an empty rectangle";
    EXPECT_EQ(XEmptyRegion(other), True);
    XDestroyRegion(empty);
    XDestroyRegion(other);
}

// Needs an X display, the default one. Black is painted first, then green through the region, then
// red through an empty region, and the pixels left tell what each clip let through.
TEST(Regions, SetRegionClipsDrawingToTheRegion) {
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Pixmap target = XCreatePixmap(display, XRootWindow(display, 0), kSide, kSide, 24);
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc, 0);
    // A new pixmap's contents are undefined, so it is cleared before any clip is set; otherwise
    // the pixels outside the region would have no known value.
    XFillRectangle(display, target, gc, 0, 0, kSide, kSide);

    XPoint star[] = {{20, 0}, {26, 36}, {2, 12}, {38, 12}, {14, 36}};
    Region clip = XPolygonRegion(star, 5, EvenOddRule);
    // Rows 30 to 32 over the full width of the pixmap, joined to the star so that the clip is more
    // than one polygon.
    XRectangle bar{0, 30, 40, 3};
    XUnionRectWithRegion(&bar, clip, clip);
    ASSERT_EQ(XSetRegion(display, gc, clip), 1);
    XSetForeground(display, gc, 0x00FF00);
    XFillRectangle(display, target, gc, 0, 0, kSide, kSide);

    const std::vector<uint32_t> pixels = ReadPixels(display, target, 0, 0, kSide, kSide);
    // Stops the test on a short read, as the loop below indexes all 40 x 40 pixels.
    ASSERT_EQ(pixels.size(), size_t(kSide) * kSide);
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The expected colour comes from the region's own membership answer, so this compares
            // XSetRegion with XPointInRegion and not with a pixel model.
            const uint32_t expected = XPointInRegion(clip, x, y) ? 0x00FF00u : 0u;
            if (pixels[size_t(y) * kSide + size_t(x)] != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected 0x" << std::hex << expected;
        }
    EXPECT_EQ(wrong, 0);

    Region empty = XCreateRegion();
    ASSERT_EQ(XSetRegion(display, gc, empty), 1);
    XSetForeground(display, gc, 0xFF0000);
    XFillRectangle(display, target, gc, 0, 0, kSide, kSide);
    // Pixel (20, 31) lies in the bar and turned green in the earlier fill. It would be red now if
    // an empty region were taken as no clip at all.
    EXPECT_EQ(PixelAt(display, target, 20, 31), 0x00FF00u) << "an empty region clips everything away";
    EXPECT_EQ(XSetRegion(display, gc, nullptr), 0);
    XDestroyRegion(empty);
    XDestroyRegion(clip);
    XFreeGC(display, gc);
    XFreePixmap(display, target);
    XCloseDisplay(display);
}

}  // namespace
