// The shared tools of the geometry generators (shape_spans.h): small pieces
// whose union is one shape, and the dash cursor. Internal to the generators.
#pragma once

#include "gfx/shape_spans.h"

#include <cstdint>
#include <vector>

namespace spans {

struct Vec {
    double x, y;
};

// A shape made of small polygons (each closed, inside by even-odd of its own
// edges) and discs, painted as their union: each pixel whose centre lies in
// any piece is handed once. Rows are swept with an active list, so a row
// costs the pieces crossing it, and pieces outside the reach cost only their
// bounding test.
class PieceSet {
public:
    void Clear();
    void AddPolygon(const Vec *v, int32_t n);
    void AddDisc(Vec centre, double radius);
    // Hands the union's spans, row by row, clipped to reach.
    void Emit(const Box &reach, SpanSink &sink);
    // Pieces added after this are culled against reach; Emit needs the same.
    void SetReach(const Box &reach) { reach_ = reach; }

private:
    struct Piece {
        int32_t first, count;  // vertices; count 0: a disc
        double cx, cy, r;
        int32_t row0, row1;    // rows row0 <= y < row1 it can reach
    };
    void AddRows(Piece p, double ymin, double ymax, double xmin, double xmax);
    void RowIntervals(const Piece &p, int32_t y);
    void Push(int32_t l, int32_t r);

    Box reach_{0, 0, 0, 0};
    std::vector<Vec> vertices_;
    std::vector<Piece> pieces_;
    std::vector<int32_t> active_;
    std::vector<double> crossings_;
    std::vector<int64_t> row_;  // intervals of one row, left << 32 | right biased
};

// The position within a dash list (elements 1..255; an odd-length list runs
// as if concatenated with itself, so even dashes stay even): which dash, and
// how much of it is left.
class DashCursor {
public:
    DashCursor(const uint8_t *dashes, int32_t n, int64_t offset);
    bool even() const { return (index_ & 1) == 0; }
    double remaining() const { return remaining_; }
    // Moves on by d >= 0; whole periods cost nothing.
    void Advance(double d);
    // Whether the position is exactly where the current dash begins.
    bool at_dash_start() const { return n_ > 0 && remaining_ == dashes_[index_ % n_]; }

private:
    void Next();
    const uint8_t *dashes_;
    int32_t n_, length_;  // length_: entries of the effective list (n or 2n)
    int64_t period_;
    int32_t index_ = 0;
    double remaining_ = 0;
};

// Scratch piece sets reused from call to call (one per sink), one per thread.
PieceSet &ScratchPieces(int which);

void ThinPolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                  SpanSink &on, SpanSink *off);
void WidePolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                  SpanSink &on, SpanSink *off);

}  // namespace spans
