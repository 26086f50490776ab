// The shared tools of the geometry generators (shape_spans.h): small pieces
// whose union is one shape, and the dash cursor. Internal to the generators.
#pragma once

#include "gfx/shape_spans.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spans {

struct Vec {
    double x, y;
};

// A half-plane a (x - ox) + b (y - oy) >= 0 of pixel centres, its boundary
// going to the side right of it (below when horizontal): at a row, narrows
// the pixel range [lo, hi) to what it leaves. Taken from a point on its
// boundary, so that a boundary through a shape's centre ties exactly there.
struct HalfPlane {
    double a, b, ox, oy;
    void Row(double cy, int64_t &lo, int64_t &hi) const;
};

// The angles from a centre (y up, counter-clockwise) from d1 round to d2:
// left of d1 and right of d2, both when they span at most half a turn, else
// either. None: every angle.
struct Wedge {
    HalfPlane planes[2];
    int32_t count = 0;
    bool any_of = false;
    static Wedge Between(Vec centre, Vec d1, Vec d2, bool more_than_half);
    Wedge Opposite() const;  // turned half a turn about its centre
    // The pixel ranges of [lo, hi) within it at row centre cy: n of them.
    int32_t Row(double cy, int64_t lo, int64_t hi, int64_t out[2][2]) const;
};

// A shape made of small polygons (each closed, inside by even-odd of its own
// edges), discs and rings (the centres from r_in to r_out of a centre, r_in
// out and r_out in, within a wedge), painted as their union: each pixel whose centre lies in
// any piece is handed once. Rows are swept with an active list, so a row
// costs the pieces crossing it, and pieces outside the reach cost only their
// bounding test.
class PieceSet {
public:
    void Clear();
    void AddPolygon(const Vec *v, int32_t n);
    void AddDisc(Vec centre, double radius);
    void AddRing(Vec centre, double r_in, double r_out, const Wedge &wedge);
    // Stretches of a line's band whose band holds the whole reach: the
    // centres whose distance t = (c - origin) . d along the unit direction d
    // lies in one of the stretches (bounds: count pairs s < e, increasing),
    // each cut as AddPolygon cuts the quad of the band from s to e. A row
    // costs the stretches that cross it, found by halving: a wide dashed line
    // over the reach is thousands of stretches, each crossing few rows' worth
    // of columns.
    void AddStretches(Vec origin, Vec d, const double *bounds, int32_t count);
    // Hands the union's spans, row by row, clipped to reach.
    void Emit(const Box &reach, SpanSink &sink);
    // Pieces added after this are culled against reach; Emit needs the same.
    void SetReach(const Box &reach) { reach_ = reach; }

private:
    struct Piece {
        int32_t first, count;  // vertices; count 0: a disc, -1: ring `first`, -2: stretches `first`
        double cx, cy, r;
        int32_t row0, row1;    // rows row0 <= y < row1 it can reach
    };
    void AddRows(Piece p, double ymin, double ymax, double xmin, double xmax);
    void RowIntervals(const Piece &p, int32_t y);
    void Push(int32_t l, int32_t r);
    bool Outside(const Vec *v, int32_t n);
    bool SlabRows(const Vec *v, int32_t n, double &ymin, double &ymax) const;
    bool SweepRow(int32_t y);
    void EmitRow(int32_t y, SpanSink &sink);

    Box reach_{0, 0, 0, 0};
    bool covered_ = false;  // one piece holds every centre of the reach
    Vec origin_[4];
    std::vector<Vec> vertices_;
    struct Ring {
        double r_in;
        Wedge wedge;
    };
    std::vector<Ring> rings_;
    struct Stretches {
        Vec origin, d;
        size_t first, count;  // count pairs from bounds_[first]
    };
    void StretchRow(const Stretches &st, int32_t y);
    std::vector<Stretches> stretches_;
    std::vector<double> bounds_;
    std::vector<Piece> pieces_;
    std::vector<int32_t> active_;
    std::vector<double> crossings_;
    std::vector<int64_t> row_;  // intervals of one row, left << 32 | right biased
    std::vector<int32_t> cover_;  // the row's interval ends counted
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
