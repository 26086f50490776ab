// Which default-behaviour requests GDI draws: each bound of the one
// predicate on both sides of it, on a 760 x 520 target.
#include <gtest/gtest.h>

#include "gfx/gdi_route.h"

#include <string>

namespace {

namespace gr = gdi_route;
using Kind = gr::Shape::Kind;
using Route = gr::Route;

// Fills in a request with no dashes asked for. path_length is width plus height rather than a
// distance, 1200 for the box (0,0)-(700,500), and points is a line's 2. Dashed and Points replace
// whichever of these a case turns on.
gr::Shape Shape(Kind kind, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t pen = 1) {
    gr::Shape shape;
    shape.kind = kind;
    shape.x0 = x0, shape.y0 = y0, shape.x1 = x1, shape.y1 = y1;
    shape.pen_width = pen;
    shape.path_length = double(x1 - x0 + y1 - y0);
    shape.points = 2;
    return shape;
}

// Works on its own copy, so the shape passed in is unchanged. The length is given outright because
// the bound counts periods: 1024 at a 1-pixel pen is 1024 / 4 = 256 periods.
gr::Shape Dashed(gr::Shape shape, double length) {
    shape.dashed = true;
    shape.widened = true;
    shape.path_length = length;
    return shape;
}

// Sets both values together because the polyline bound depends on both: 65 points pass with a
// plain pen but not with a widened one.
gr::Shape Points(gr::Shape shape, size_t points, bool widened) {
    shape.points = points;
    shape.widened = widened;
    return shape;
}

TEST(GdiRoute, EachBoundSendsWhatLiesPastItToThePipeline) {
    struct Case {
        const char *label;
        gr::Shape shape;
        size_t clip_rectangles;
        Route route;
    };
    // The limits that scale come from the 760 x 520 target: an arc box may be 4 x 760 = 3040 wide,
    // so 3041 is refused. With a 3-pixel pen the period is 12, so 3084 / 12 gives 257 periods. The
    // last case breaks both the pen and the clip bound and expects Pipeline, so the shape's
    // refusal wins over ClipAfterGdi.
    const Case cases[] = {
        {"line, pen 64", Shape(Kind::Line, 0, 0, 700, 500, 64), 0, Route::Gdi},
        {"line, pen 65", Shape(Kind::Line, 0, 0, 700, 500, 65), 0, Route::Pipeline},
        {"rectangle, pen 65535", Shape(Kind::Rectangle, 10, 10, 20, 20, 65535), 0, Route::Pipeline},
        {"arc, pen 65", Shape(Kind::Arc, 10, 10, 200, 200, 65), 0, Route::Pipeline},
        {"dashed line of 256 periods", Dashed(Shape(Kind::Line, 0, 10, 1024, 10), 1024), 0, Route::Gdi},
        {"dashed line of 257 periods", Dashed(Shape(Kind::Line, 0, 10, 1028, 10), 1028), 0, Route::Pipeline},
        {"3-pixel dashed line of 257 periods", Dashed(Shape(Kind::Line, 0, 10, 3084, 10, 3), 3084), 0,
         Route::Pipeline},
        {"dashed rectangle of 300 periods", Dashed(Shape(Kind::Rectangle, 0, 0, 600, 0), 1200), 0,
         Route::Pipeline},
        {"dashed arc of 1024 periods", Dashed(Shape(Kind::Arc, 0, 0, 700, 500), 4096), 0, Route::Gdi},
        {"dashed arc of 1025 periods", Dashed(Shape(Kind::Arc, 0, 0, 700, 500), 4100), 0, Route::Pipeline},
        {"polyline of 65 points, plain pen", Points(Shape(Kind::Polyline, 0, 0, 700, 500), 65, false), 0,
         Route::Gdi},
        {"polyline of 65 points, widened pen", Points(Shape(Kind::Polyline, 0, 0, 700, 500, 2), 65, true), 0,
         Route::Pipeline},
        {"polyline of 64 points, widened pen", Points(Shape(Kind::Polyline, 0, 0, 700, 500, 2), 64, true), 0,
         Route::Gdi},
        {"polygon of 64 points", Points(Shape(Kind::Polygon, 0, 0, 700, 500), 64, false), 0, Route::Gdi},
        {"polygon of 65 points", Points(Shape(Kind::Polygon, 0, 0, 700, 500), 65, false), 0, Route::Pipeline},
        {"arc 4 x the larger side", Shape(Kind::Arc, 0, 0, 3040, 100), 0, Route::Gdi},
        {"arc past 4 x the larger side", Shape(Kind::Arc, 0, 0, 3041, 100), 0, Route::Pipeline},
        {"filled arc past 24 x the area", Shape(Kind::FilledArc, 0, 0, 3000, 3200), 0, Route::Pipeline},
        {"line far longer than the target", Shape(Kind::Line, -32768, 10, 32767, 10), 0, Route::Gdi},
        {"clip of 1024 rectangles", Shape(Kind::Unshaped, 0, 0, 0, 0), 1024, Route::Gdi},
        {"clip of 1025 rectangles", Shape(Kind::Unshaped, 0, 0, 0, 0), 1025, Route::ClipAfterGdi},
        {"wide pen through a noisy clip", Shape(Kind::Line, 0, 0, 700, 500, 100), 5000, Route::Pipeline},
    };
    // Routes are compared as int so that a mismatch prints as two numbers.
    for (const Case &c : cases) {
        const gr::Request request{760, 520, c.shape, c.clip_rectangles};
        EXPECT_EQ(int(gr::RouteOf(request)), int(c.route)) << c.label;
    }
}

TEST(GdiRoute, LargeArcsAreJudgedByTheTargetsSize) {
    // A 2000 x 100 target takes a 3,000 box by its larger side but refuses
    // it by the area; an 8,193 box is refused on any target.
    EXPECT_EQ(int(gr::RouteOf({2000, 100, Shape(Kind::Arc, 0, 0, 3000, 3000), 0})), int(Route::Pipeline));
    // The area bound is 24 x 2000 x 100 = 4,800,000: this box's 4,000,000 fits, the 9,000,000
    // above does not.
    EXPECT_EQ(int(gr::RouteOf({2000, 100, Shape(Kind::Arc, 0, 0, 2000, 2000), 0})), int(Route::Gdi));
    // Here the target's own bounds are 16,000 a side and 384,000,000 in area, so only the fixed
    // limit of 8192 can decide.
    EXPECT_EQ(int(gr::RouteOf({4000, 4000, Shape(Kind::Arc, 0, 0, 8192, 8192), 0})), int(Route::Gdi));
    // Only 819,300 in area, so the side alone refuses it.
    EXPECT_EQ(int(gr::RouteOf({4000, 4000, Shape(Kind::Arc, 0, 0, 8193, 100), 0})), int(Route::Pipeline));
}

TEST(GdiRoute, DashesAreMeasuredAsGdiMeasuresThem) {
    // The larger of the two absolute differences, so the sign of -40 must not matter.
    EXPECT_EQ(gr::DashedLength(30, -40, 1), 40.0) << "1-pixel pen: steps along the longer axis";
    EXPECT_EQ(gr::DashedLength(30, -40, 0), 40.0) << "0-pixel pen as 1";
    EXPECT_EQ(gr::DashedLength(30, -40, 2), 50.0) << "wider pens: the distance";
    // Four times the pen width, with width 0 counted as 1.
    EXPECT_EQ(gr::DashPeriod(0), 4);
    EXPECT_EQ(gr::DashPeriod(5), 20);
}

}  // namespace
