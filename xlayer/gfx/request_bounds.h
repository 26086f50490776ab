// Bounding a drawing request's numbers before any GDI call. First the ranges
// the X protocol carries (coordinates and angles INT16, sizes and line widths
// CARD16, core/protocol_ranges.h), saturated so that a far-away shape stays
// far away; then shapes that cannot touch the target draw nothing. Which of
// the rest GDI draws is gdi_route.h's. Portable: no <windows.h>, tested on
// the host under the sanitizers.
#pragma once

#include "core/protocol_ranges.h"

#include <cstdint>

namespace request_bounds {

struct Point {
    int32_t x, y;
};

struct Target {
    int32_t width, height;
};

// False when nothing a pen of pen_width draws along a path whose points lie
// in the box x0..x1, y0..y1 (pixel centres, inclusive; caps included) can
// reach the target.
bool ShapeMayReach(Target target, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t pen_width);

// The same for the arc of the ellipse inscribed in the width x height box
// at (x, y) (protocol range): also false when the target lies wholly
// outside the ellipse grown by the pen, or, for an outline, wholly inside
// it shrunk by the pen.
bool ArcMayReach(Target target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pen_width,
                 bool outline);

// A fill intersected with the target, as FillRect takes it (right and
// bottom exclusive); draw is false when they do not meet.
struct FillPlan {
    bool draw = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
FillPlan PlanRectangleFill(Target target, int32_t x, int32_t y, int32_t width, int32_t height);

// False when text at baseline (x, y) cannot reach the target: x beyond its
// right edge or far left of it (more than max_advance per character), y more
// than the font's height above or below it.
bool TextMayReach(Target target, int32_t x, int32_t y, int64_t characters, int32_t max_advance,
                  int32_t ascent, int32_t descent);

}  // namespace request_bounds
