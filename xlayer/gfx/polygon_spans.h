// Scan conversion of filled polygons into spans: exactly the pixels GDI's own
// polygon fill sets, so that the layer can hand GDI one region (built in
// linear time) instead of GDI's polygon fill, whose time grows much faster
// than the number of edges crossing a row. Portable: no <windows.h>, tested
// on the host under the sanitizers and against GDI under Wine.
#pragma once

#include "gfx/request_bounds.h"

#include <cstdint>
#include <vector>

namespace request_bounds {

// Runs of points: each run one closed polygon.
struct PointRuns {
    std::vector<Point> points;
    std::vector<int32_t> lengths;
    void Clear() {
        points.clear();
        lengths.clear();
    }
};

enum class FillRule { EvenOdd, Winding };

struct Span {
    int32_t y, left, right;  // pixels left..right-1 of row y
};

// Appends to out the pixels inside the box 0 <= x < width, 0 <= y < height
// that GDI's polygon fill of runs (each run one closed polygon) sets: rows
// ascending, spans of a row left to right, never overlapping or touching.
// GDI's rule: pixel (x, y) is set when the point (x, y) is inside by the fill
// rule, counting the edges that cross row y at or left of x; an edge from y0
// to y1 (y0 < y1) crosses rows y0 <= y < y1 (top row in, bottom row out) at
// its exact x there, so a pixel exactly on an edge belongs to the edge's
// right side; horizontal edges cross no row. Runs of fewer than 3 points
// enclose nothing; a length beyond the points ends the runs. Coordinates
// are at most 17 bits (beyond +-2^20 they are saturated, so nothing
// overflows). Time O(E log E + rows in the box * edges crossing a row), no
// cost for rows outside the box. Reuses scratch arrays of its own: one
// caller at a time. May throw std::bad_alloc.
void ScanPolygons(const PointRuns &runs, FillRule rule, int32_t width, int32_t height,
                  std::vector<Span> &out);

}  // namespace request_bounds
