// The arithmetic of request_bounds.h. Past the protocol clamps everything is
// in 64-bit integers or doubles: the clamped numbers are at most 17 bits, so
// nothing here can overflow.
#include "gfx/request_bounds.h"

#include <algorithm>

namespace request_bounds {

namespace {

// A pen's margin: beyond it, nothing the pen draws (caps included) reaches
// the target.
double Margin(int32_t pen_width) { return double(std::max(pen_width, int32_t(1))) + 2; }

struct Ellipse {
    double cx, cy, a, b;  // centre and semi-axes (horizontal, vertical)
};

// (x, y) inside the ellipse with the semi-axes grown by `grow` (negative:
// shrunk)? Scaled so the grown ellipse is the unit circle.
double EllipseValue(const Ellipse &e, double grow, double x, double y) {
    const double dx = (x - e.cx) / (e.a + grow), dy = (y - e.cy) / (e.b + grow);
    return dx * dx + dy * dy;
}

bool TargetInsideInner(Target target, const Ellipse &e, double margin) {
    if (e.a - margin <= 0 || e.b - margin <= 0) return false;
    const double w = target.width - 1, h = target.height - 1;
    for (double x : {0.0, w})
        for (double y : {0.0, h})
            if (EllipseValue(e, -margin, x, y) >= 1) return false;
    return true;  // the inner ellipse is convex: the corners decide
}

bool TargetOutsideOuter(Target target, const Ellipse &e, double margin) {
    // Scaling both axes keeps the target a rectangle: its point nearest the
    // centre is the clamped centre.
    const double x = std::min(std::max(e.cx, 0.0), double(target.width - 1));
    const double y = std::min(std::max(e.cy, 0.0), double(target.height - 1));
    return EllipseValue(e, margin, x, y) > 1;
}

}  // namespace

bool ShapeMayReach(Target target, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t pen_width) {
    const double m = Margin(pen_width);
    return double(x1) + m >= 0 && double(y1) + m >= 0 && double(x0) - m <= target.width - 1 &&
           double(y0) - m <= target.height - 1;
}

bool ArcMayReach(Target target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pen_width,
                 bool outline) {
    if (!ShapeMayReach(target, x, y, int64_t(x) + width, int64_t(y) + height, pen_width)) return false;
    const Ellipse e{x + width * 0.5, y + height * 0.5, width * 0.5, height * 0.5};
    const double m = Margin(pen_width);
    if (TargetOutsideOuter(target, e, m)) return false;
    return !(outline && TargetInsideInner(target, e, m));
}

FillPlan PlanRectangleFill(Target target, int32_t x, int32_t y, int32_t width, int32_t height) {
    FillPlan plan;
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, target.width);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, target.height);
    if (left >= right || top >= bottom) return plan;
    plan.draw = true;
    plan.left = int32_t(left);
    plan.top = int32_t(top);
    plan.right = int32_t(right);
    plan.bottom = int32_t(bottom);
    return plan;
}

bool TextMayReach(Target target, int32_t x, int32_t y, int64_t characters, int32_t max_advance,
                  int32_t ascent, int32_t descent) {
    const int64_t advance = std::max<int64_t>(max_advance, 0) + 1;
    const int64_t height = std::max<int64_t>(int64_t(ascent) + descent, 0) + 1;
    if (x > int64_t(target.width) + advance) return false;
    if (int64_t(x) + (characters + 1) * advance < -advance) return false;
    if (y - height > int64_t(target.height) + height) return false;
    if (y + height < -height) return false;
    return true;
}

}  // namespace request_bounds
