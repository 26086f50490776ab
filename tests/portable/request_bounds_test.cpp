// Bounding drawing requests' numbers: the protocol clamps, culling, clipping
// to the grown target and the pen caps, checked against the geometry they
// must keep (the visible part of a shape stays where it was).
#include <gtest/gtest.h>

#include "gfx/request_bounds.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

namespace rb = request_bounds;

// Pixels run from 0 to 759 and from 0 to 519, so 760 and 520 are the first column and row outside.
// The limits expected in the tests below are these numbers plus a margin.
constexpr rb::Target kTarget{760, 520};

std::string Where(const rb::Point &p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

TEST(RequestBounds, ClampsToTheProtocolRanges) {
    // The value is 64 bits wide so that UINT_MAX and numbers just past a 16-bit range reach the
    // clamps unchanged.
    struct Case {
        int64_t value;
        int32_t coordinate, size;
    };
    // Coordinates stop at the signed 16-bit limits and sizes at the unsigned ones. 32768 therefore
    // becomes 32767 as a coordinate but stays 32768 as a size, and a negative size becomes 0.
    const Case cases[] = {
        {0, 0, 0},
        {-1, -1, 0},
        {32767, 32767, 32767},
        {32768, 32767, 32768},
        {-32769, -32768, 0},
        {65536, 32767, 65535},
        {INT_MAX, 32767, 65535},
        {INT_MIN, -32768, 0},
        {int64_t(UINT_MAX), 32767, 65535},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rb::ClampCoordinate(c.value), c.coordinate) << "coordinate " << c.value;
        // Angles share the coordinate's expected value: they are cut at the signed 16-bit limits,
        // not wrapped round the circle.
        EXPECT_EQ(rb::ClampAngle(c.value), c.coordinate) << "angle " << c.value;
        EXPECT_EQ(rb::ClampSize(c.value), c.size) << "size " << c.value;
    }
    // The GC keeps an unsigned width in an int32: -1 is 4294967295.
    const struct {
        int32_t stored, pen;
    } widths[] = {{0, 1}, {1, 1}, {37, 37}, {65535, 65535}, {65536, 65535}, {-1, 65535}, {INT_MIN, 65535}};
    // The stored bits must be read as unsigned before clamping. Clamped as signed numbers, -1 and
    // INT_MIN would end at the low limit instead of 65535. A stored 0 gives a pen of 1.
    for (const auto &w : widths) EXPECT_EQ(rb::ClampPenWidth(w.stored), w.pen) << "stored width " << w.stored;
}

TEST(RequestBounds, LinesAreClippedToTheGrownTargetAlongTheirOwnPath) {
    // `end_pixel` tells whether the line's second point survived clipping. It is compared only for
    // lines that are drawn.
    struct Case {
        rb::Point from, to;
        int32_t pen;
        bool draw, end_pixel;
    };
    // The last line ends at x = -1, one column outside the target but within the margin, so its
    // end is kept and counts as an end pixel.
    const Case cases[] = {
        {{10, 10}, {100, 20}, 1, true, true},               // inside: unchanged
        {{-32768, 10}, {32767, 10}, 1, true, false},        // across: both ends clipped
        {{347, -32768}, {85, 32767}, 2, true, false},       // the far-apart dashed line
        {{-32768, -32768}, {-100, -100}, 1, false, false},  // wholly above left
        {{800, 600}, {32767, 32767}, 5, false, false},      // wholly below right
        {{230, 32767}, {-1, 7}, 1, true, true},             // from far below to inside
    };
    for (const Case &c : cases) {
        const std::string label = Where(c.from) + "-" + Where(c.to) + " pen " + std::to_string(c.pen);
        const rb::LinePlan plan = rb::PlanLine(kTarget, c.from, c.to, c.pen);
        EXPECT_EQ(plan.draw, c.draw) << label;
        if (!plan.draw) continue;
        EXPECT_EQ(plan.end_pixel, c.end_pixel) << label;
        // The margin grows with the pen. With a pen of 1 it is 3, which allows x from -4 to 763
        // and y from -4 to 523.
        const int32_t m = plan.pen_width + 2;
        for (const rb::Point &p : {plan.from, plan.to}) {
            EXPECT_GE(p.x, -m - 1) << label << " clipped " << Where(p);
            EXPECT_LE(p.x, kTarget.width + m) << label << " clipped " << Where(p);
            EXPECT_GE(p.y, -m - 1) << label << " clipped " << Where(p);
            EXPECT_LE(p.y, kTarget.height + m) << label << " clipped " << Where(p);
            // Still on the original line: the cross product with its
            // direction is within rounding of the line's length.
            const double dx = double(c.to.x) - c.from.x, dy = double(c.to.y) - c.from.y;
            // Divided by the length of the line, this is the distance of the clipped point from
            // it, which may be one pixel at most. The work is done in doubles because products of
            // two 16-bit spans pass the int32 range. The cases need two different ends, or the
            // length would be 0.
            const double cross = (double(p.x) - c.from.x) * dy - (double(p.y) - c.from.y) * dx;
            EXPECT_LE(std::fabs(cross) / std::hypot(dx, dy), 1.0) << label << " clipped " << Where(p);
        }
        // An end that counts as a pixel has to be the requested one exactly, where a clipped end
        // need only lie on the line.
        if (c.end_pixel) {
            EXPECT_EQ(plan.to.x, c.to.x) << label;
            EXPECT_EQ(plan.to.y, c.to.y) << label;
        }
    }
}

TEST(RequestBounds, PenWidthsAreCappedWhereMoreCannotChangeAPixel) {
    // A short line in the middle: no pixel of 760 x 520 is farther than the
    // diagonal from it, so 2^16 - 1 becomes about twice the diagonal; a
    // narrow pen keeps its width.
    const rb::LinePlan wide = rb::PlanLine(kTarget, {300, 200}, {310, 200}, 65535);
    EXPECT_TRUE(wide.draw);
    // The diagonal is about 921 pixels and a pen reaches half its width to each side, so about
    // 1842 is enough; the 8 leaves room for rounding and a margin. The lower bound below keeps the
    // cap from cutting the reach under 460 pixels.
    EXPECT_LT(wide.pen_width, 2 * 921 + 8) << "capped width " << wide.pen_width;
    EXPECT_GE(wide.pen_width, 2 * 460) << "capped width " << wide.pen_width;
    EXPECT_EQ(rb::PlanLine(kTarget, {300, 200}, {310, 200}, 40).pen_width, 40);
}

TEST(RequestBounds, RectangleOutlinesKeepTheirVisibleSides) {
    rb::PointRuns runs;
    // The corners are compared only when the kind is Runs, so the zeros in the other rows are not
    // checked.
    struct Case {
        int32_t x, y, width, height, pen;
        rb::ListKind kind;
        int32_t left, top, right, bottom;  // as GDI's Rectangle takes them
    };
    // An unmoved right side is x + width + 1, as 10 + 100 + 1 = 111: the outline takes in the
    // column at x + width, and GDI's right side is one past it. Moved sides go the pen width plus
    // 2 beyond the target: a pen of 1 gives -3, 763 and 523, a pen of 50 gives -52, 812 and 572.
    // In the third case the top at 554 is already inside that margin and stays.
    const Case cases[] = {
        {10, 20, 100, 50, 1, rb::ListKind::Runs, 10, 20, 111, 71},             // inside: unchanged
        {0, 0, 65535, 65535, 1, rb::ListKind::Runs, 0, 0, 763, 523},           // far sides on the edge
        {-32768, 554, 65535, 65535, 50, rb::ListKind::Runs, -52, 554, 812, 572},  // moved, still unseen
        {-32768, 800, 65535, 65535, 50, rb::ListKind::Nothing, 0, 0, 0, 0},    // wholly below
        {-32768, 100, 65535, 200, 100, rb::ListKind::Stroke, 0, 0, 0, 0},      // wide pen: stroked
        {-32768, -32768, 65535, 65535, 1, rb::ListKind::Runs, -3, -3, 763, 523},  // all four moved
        {900, 10, 10, 10, 1, rb::ListKind::Nothing, 0, 0, 0, 0},               // right of the target
        {300, 200, 10, 10, 65535, rb::ListKind::Cover, 0, 0, 0, 0},            // pen covers it all
    };
    for (const Case &c : cases) {
        const std::string label = "rectangle (" + std::to_string(c.x) + ", " + std::to_string(c.y) + " " +
                                  std::to_string(c.width) + "x" + std::to_string(c.height) + ") pen " +
                                  std::to_string(c.pen);
        const rb::RectanglePlan plan =
            rb::PlanRectangleOutline(kTarget, c.x, c.y, c.width, c.height, c.pen, rb::Join::Miter, runs);
        EXPECT_EQ(int(plan.kind), int(c.kind)) << label;
        if (plan.kind != rb::ListKind::Runs) continue;
        EXPECT_EQ(plan.left, c.left) << label;
        EXPECT_EQ(plan.top, c.top) << label;
        EXPECT_EQ(plan.right, c.right) << label;
        EXPECT_EQ(plan.bottom, c.bottom) << label;
    }
}

// A fill has no extra column or row, unlike an outline: 10 + 5 gives a right side of 15.
TEST(RequestBounds, RectangleFillsAreIntersectedWithTheTarget) {
    struct Case {
        int32_t x, y, width, height;
        bool draw;
        int32_t left, top, right, bottom;
    };
    // The third and fourth rectangles touch the target without sharing a pixel: one starts at
    // column 760, the other ends at 0. A width of 0 fills nothing, whatever the height.
    const Case cases[] = {
        {10, 20, 5, 6, true, 10, 20, 15, 26},
        {-32768, -32768, 65535, 65535, true, 0, 0, 760, 520},
        {760, 0, 10, 10, false, 0, 0, 0, 0},
        {-10, -10, 10, 10, false, 0, 0, 0, 0},
        {5, 5, 0, 10, false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const std::string label = "fill (" + std::to_string(c.x) + ", " + std::to_string(c.y) + " " +
                                  std::to_string(c.width) + "x" + std::to_string(c.height) + ")";
        const rb::RectanglePlan plan = rb::PlanRectangleFill(kTarget, c.x, c.y, c.width, c.height);
        // For a fill, Runs is the kind that means something is drawn; any other kind counts as
        // nothing here.
        EXPECT_EQ(plan.kind == rb::ListKind::Runs, c.draw) << label;
        if (!c.draw) continue;
        EXPECT_EQ(plan.left, c.left) << label;
        EXPECT_EQ(plan.top, c.top) << label;
        EXPECT_EQ(plan.right, c.right) << label;
        EXPECT_EQ(plan.bottom, c.bottom) << label;
    }
}

TEST(RequestBounds, ArcsAreCulledDrawnByGdiOrFromPointsNearTheTarget) {
    rb::PointRuns runs;
    // A whole turn in 64ths of a degree, 360 * 64, which makes the 5760 used below a quarter turn.
    constexpr int32_t kFull = 23040;
    struct Case {
        const char *name;
        int32_t x, y, width, height, angle1, angle2;
        rb::ArcKind kind;
        int32_t pen;
        rb::ArcAction action;
    };
    // The circle at (-15620, -31740) has its centre at (380, -15740) and radius 16000, so its
    // lowest point is (380, 260), in the middle of the target. Its first quarter turn runs from
    // the right side to the top, far above, and gives Nothing. The box at (-20000, -20000) is
    // centred on the target with radii over 20000, so its outline passes far outside while its
    // fill covers every pixel.
    const Case cases[] = {
        {"small outline", 100, 100, 200, 100, 0, kFull, rb::ArcKind::Outline, 1, rb::ArcAction::Gdi},
        {"65535 circle misses the target", 0, 0, 65535, 65535, 0, kFull, rb::ArcKind::Outline, 1,
         rb::ArcAction::Nothing},
        {"target inside the circle's hole", -20000, -20000, 40760, 40520, 0, kFull, rb::ArcKind::Outline, 1,
         rb::ArcAction::Nothing},
        {"but a fill covers it", -20000, -20000, 40760, 40520, 0, kFull, rb::ArcKind::Ellipse, 1,
         rb::ArcAction::Runs},
        {"huge pen, small ellipse", 100, 100, 20, 20, 0, kFull, rb::ArcKind::Outline, 65535,
         rb::ArcAction::Cover},
        {"32767 pen on a 32767 fill", 0, 0, 32767, 32767, 0, kFull, rb::ArcKind::Ellipse, 32767,
         rb::ArcAction::Cover},
        {"huge box through the target", -15620, -31740, 32000, 32000, 0, kFull, rb::ArcKind::Outline, 1,
         rb::ArcAction::Runs},
        {"huge box, the arc's part elsewhere", -15620, -31740, 32000, 32000, 0, 5760, rb::ArcKind::Outline,
         1, rb::ArcAction::Nothing},
        {"far below", 3360, 32767, 65535, 631, 32767, 5760, rb::ArcKind::Pie, 1, rb::ArcAction::Nothing},
        {"wide pen far away", 5178, 30909, 728, 165, 32767, -2152, rb::ArcKind::Outline, 65535,
         rb::ArcAction::Stroke},
    };
    for (const Case &c : cases) {
        const rb::ArcPlan plan = rb::PlanArc(kTarget, c.x, c.y, c.width, c.height, c.angle1, c.angle2,
                                             c.kind, c.pen, rb::Join::Miter, rb::Cap::Flat, runs);
        EXPECT_EQ(int(plan.action), int(c.action)) << c.name;
        // Points are looked at only for the two actions that hand them over, Runs and Stroke.
        if (plan.action != rb::ArcAction::Runs && plan.action != rb::ArcAction::Stroke) continue;
        // Whatever goes to GDI lies near the target, whatever the box.
        const int32_t m = plan.pen_width + 3;
        for (const rb::Point &p : runs.points) {
            ASSERT_TRUE(p.x >= -m && p.x <= kTarget.width + m && p.y >= -m && p.y <= kTarget.height + m)
                << c.name << ": point " << Where(p);
        }
    }
}

TEST(RequestBounds, PointsOfALargeArcLieOnItsEllipse) {
    // A circle of radius 20000 centred left of the target: the points given
    // for the visible part are within a pixel of the circle.
    rb::PointRuns runs;
    // The circle's rightmost point is (500, 260), so its right side crosses the target although
    // the centre lies far outside.
    const int32_t cx = -19500, cy = 260, r = 20000;
    const rb::ArcPlan plan = rb::PlanArc(kTarget, cx - r, cy - r, 2 * r, 2 * r, 0, 23040, rb::ArcKind::Outline,
                                         1, rb::Join::Miter, rb::Cap::Flat, runs);
    ASSERT_EQ(int(plan.action), int(rb::ArcAction::Runs));
    // Without this an empty list would pass, since the loop below would check nothing.
    ASSERT_FALSE(runs.points.empty());
    for (size_t i = 0; i < runs.points.size(); ++i) {
        const rb::Point &p = runs.points[i];
        const double distance = std::hypot(double(p.x) - cx, double(p.y) - cy);
        // Rounding both coordinates to whole pixels moves a point by at most about 0.71, which the
        // tolerance of one pixel takes in.
        EXPECT_NEAR(distance, r, 1.0) << "point " << i << " " << Where(p);
    }
}

TEST(RequestBounds, PolygonsAreClippedKeepingTheirInsideAndWidePolylinesAreStroked) {
    rb::PointRuns runs;
    // A triangle far larger than the target whose inside covers it.
    const std::vector<rb::Point> huge = {{-32768, -32768}, {32767, -32768}, {0, 32767}};
    const rb::ListPlan fill = rb::PlanPointList(kTarget, huge, true, 1, rb::Join::Miter, rb::Cap::Flat, runs);
    ASSERT_EQ(int(fill.kind), int(rb::ListKind::Runs));
    // The clipped triangle has to stay a single polygon, since separate pieces of its outline
    // would no longer enclose the target.
    ASSERT_EQ(runs.lengths.size(), 1u);
    for (const rb::Point &p : runs.points)
        EXPECT_TRUE(p.x >= -4 && p.x <= 764 && p.y >= -4 && p.y <= 524) << "polygon point " << Where(p);

    // A 40-point star with a 2^27 pen (clamped to 65535) covers the target.
    std::vector<rb::Point> star;
    // The 40 points make one turn around (380, 260), with radii of 200 and 80 by turns. Half of
    // the 65535 pen is far more than the target's diagonal, so the plan is Cover whatever the
    // star's shape.
    for (int i = 0; i < 40; ++i) {
        const double a = 3.141592653589793 * i / 20;
        const double radius = i % 2 ? 80 : 200;
        star.push_back({int32_t(std::lround(380 + radius * std::cos(a))), int32_t(std::lround(260 + radius * std::sin(a)))});
    }
    EXPECT_EQ(int(rb::PlanPointList(kTarget, star, true, 65535, rb::Join::Miter, rb::Cap::Flat, runs).kind),
              int(rb::ListKind::Cover));

    // An open zig-zag with a wide pen comes back as polygons near the target.
    const std::vector<rb::Point> zigzag = {{-30000, 100}, {380, 300}, {30000, 400}};
    // The points are now the edges of the stroke itself, with the pen's width already in them. The
    // limits checked below are therefore 3 pixels around the target, not 3 plus something for the
    // pen of 300.
    const rb::ListPlan wide = rb::PlanPointList(kTarget, zigzag, false, 300, rb::Join::Round, rb::Cap::Round, runs);
    ASSERT_EQ(int(wide.kind), int(rb::ListKind::Stroke));
    for (const rb::Point &p : runs.points)
        EXPECT_TRUE(p.x >= -3 && p.x <= 763 && p.y >= -3 && p.y <= 523) << "stroke point " << Where(p);
}

// The answer is only that text may reach: a start at column 760, the first one outside, still
// gives true, while 800 gives false.
TEST(RequestBounds, TextFarOutsideTheTargetIsSkipped) {
    struct Case {
        int32_t x, y;
        int64_t characters;
        bool reach;
    };
    // The reach to the right grows with the number of characters: 5 of them do not get back from
    // -400, but 4000 do from -32768, which takes a little over 8 pixels each. The count is 64 bits
    // wide.
    const Case cases[] = {
        {10, 20, 5, true},   {760, 20, 5, true},     {800, 20, 5, false}, {-100, 20, 5, true},
        {-400, 20, 5, false}, {10, -14, 5, true},    {10, -60, 5, false}, {10, 560, 5, false},
        {10, 530, 5, true},  {-32768, 20, 4000, true},
    };
    for (const Case &c : cases) {
        // The last three arguments stay the same throughout, so the cases differ only in position
        // and length.
        EXPECT_EQ(rb::TextMayReach(kTarget, c.x, c.y, c.characters, 17, 12, 3), c.reach)
            << "text at (" << c.x << ", " << c.y << "), " << c.characters << " characters";
    }
}

}  // namespace
