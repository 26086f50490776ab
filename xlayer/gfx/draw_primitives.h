// Geometry of the drawing requests that the tests check on its own.
#pragma once

#include <cstdint>

struct ArcEnds {
    int32_t start_x, start_y;  // the radial point at angle1
    int32_t end_x, end_y;      // the radial point at angle1 + angle2
};

// The two points where an X arc (angles in 1/64 degree, counter-clockwise
// from three o'clock) meets the ellipse inscribed in width x height. When
// they would coincide for a non-empty arc the end moves one pixel right, so
// that GDI does not take it for a full ellipse.
ArcEnds ArcRadials(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle1,
                   int32_t angle2);
