// Bounding drawing requests' numbers: the protocol clamps, and the culling
// of shapes that cannot reach the target.
#include <gtest/gtest.h>

#include "gfx/request_bounds.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

namespace rb = request_bounds;

// Valid pixels are columns 0..759 and rows 0..519; the extents themselves are already outside, as
// the fill starting at x = 760 shows.
constexpr rb::Target kTarget{760, 520};

// Both ranges saturate instead of wrapping: 65536 as a size gives 65535, not 0. 32768 tells the
// two apart, being cut to 32767 as a coordinate but kept as a size.
TEST(RequestBounds, ClampsToTheProtocolRanges) {
    struct Case {
        // Held in 64 bits so that UINT_MAX stays a large positive number; narrowed to int32_t it
        // would be -1 and clamp to size 0.
        int64_t value;
        int32_t coordinate, size;
    };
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
        EXPECT_EQ(rb::ClampAngle(c.value), c.coordinate) << "angle " << c.value;
        EXPECT_EQ(rb::ClampSize(c.value), c.size) << "size " << c.value;
    }
    // The GC keeps an unsigned width in an int32: -1 is 4294967295.
    const struct {
        // Unlike ClampSize, a negative value here ends at the top of the range, not at 0, and a
        // stored 0 becomes a pen of 1.
        int32_t stored, pen;
    } widths[] = {{0, 1}, {1, 1}, {37, 37}, {65535, 65535}, {65536, 65535}, {-1, 65535}, {INT_MIN, 65535}};
    for (const auto &w : widths) EXPECT_EQ(rb::ClampPenWidth(w.stored), w.pen) << "stored width " << w.stored;
}

TEST(RequestBounds, RectangleFillsAreIntersectedWithTheTarget) {
    struct Case {
        int32_t x, y, width, height;
        bool draw;
        int32_t left, top, right, bottom;
    };
    // Right and bottom are exclusive: 10 + 5 gives 15. The largest request ends at -32768 + 65535
    // = 32767 and is cut to 760 x 520, while the one from -10, 10 wide, ends at 0 and so covers
    // nothing.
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
        const rb::FillPlan plan = rb::PlanRectangleFill(kTarget, c.x, c.y, c.width, c.height);
        EXPECT_EQ(plan.draw, c.draw) << label;
        // The edges of a plan that draws nothing are not checked, so the zeros in those rows are
        // only filler.
        if (!c.draw) continue;
        EXPECT_EQ(plan.left, c.left) << label;
        EXPECT_EQ(plan.top, c.top) << label;
        EXPECT_EQ(plan.right, c.right) << label;
        EXPECT_EQ(plan.bottom, c.bottom) << label;
    }
}

TEST(RequestBounds, ShapesThatCannotReachTheTargetAreCulled) {
    struct Case {
        const char *name;
        int64_t x0, y0, x1, y1;
        int32_t pen;
        bool reach;
    };
    // Half the pen counts on each side: from x = -40 a pen of 80 just gets to 0, and from y =
    // 32767 one of 65535 gets to -0.5.
    const Case cases[] = {
        {"inside", 10, 10, 100, 100, 1, true},
        {"across it", -32768, 10, 32767, 10, 1, true},
        {"left of it, beyond the pen", -100, 10, -4, 10, 1, false},
        {"left of it, within the pen's reach", -100, 10, -40, 10, 80, true},
        {"below it", 0, 523, 760, 900, 1, false},
        {"below it, a pen of 65535", 0, 32767, 760, 32767, 65535, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rb::ShapeMayReach(kTarget, c.x0, c.y0, c.x1, c.y1, c.pen), c.reach) << c.name;
}

TEST(RequestBounds, ArcsThatCannotReachTheTargetAreCulled) {
    struct Case {
        const char *name;
        int32_t x, y, width, height, pen;
        bool outline, reach;
    };
    // A bounding box over the target is not enough. The 65535 circle has its centre near (32767,
    // 32767), and the target sits in the box's empty corner, about 45400 away. The 40760 x 40520
    // ellipse is centred on the target at (380, 260), its outline some 20000 pixels off.
    const Case cases[] = {
        {"small outline", 100, 100, 200, 100, 1, true, true},
        {"65535 circle misses the target", 0, 0, 65535, 65535, 1, true, false},
        {"target inside the circle's hole", -20000, -20000, 40760, 40520, 1, true, false},
        {"but a fill covers it", -20000, -20000, 40760, 40520, 1, false, true},
        {"and a pen as wide as the hole reaches it", -20000, -20000, 40760, 40520, 65535, true, true},
        {"far below", 3360, 32767, 65535, 631, 1, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rb::ArcMayReach(kTarget, c.x, c.y, c.width, c.height, c.pen, c.outline), c.reach) << c.name;
}

TEST(RequestBounds, TextFarOutsideTheTargetIsSkipped) {
    struct Case {
        int32_t x, y;
        int64_t characters;
        bool reach;
    };
    // Near misses may still answer true, as x = 760 does; only clear ones must be skipped. The
    // character count matters to the left: 5 from -400 fall short, 4000 from -32768 do not.
    const Case cases[] = {
        {10, 20, 5, true},   {760, 20, 5, true},     {800, 20, 5, false}, {-100, 20, 5, true},
        {-400, 20, 5, false}, {10, -14, 5, true},    {10, -60, 5, false}, {10, 560, 5, false},
        {10, 530, 5, true},  {-32768, 20, 4000, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rb::TextMayReach(kTarget, c.x, c.y, c.characters, 17, 12, 3), c.reach)
            << "text at (" << c.x << ", " << c.y << "), " << c.characters << " characters";
    }
}

}  // namespace
