// The arithmetic of dash_runs.h. Points are at most 17 bits, so lengths and
// positions in doubles are exact enough for every run the layer draws.
#include "gfx/dash_runs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace request_bounds {

// From (0,0) to (30,40) is 40 for a 1-pixel pen and 50 for a wider one.
double DashedLength(Point from, Point to, int32_t pen_width) {
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    if (pen_width <= 1) return std::max(std::fabs(dx), std::fabs(dy));
    return std::hypot(dx, dy);
}

bool HasLongDashedRun(const PointRuns &runs, int32_t pen_width) {
    const double limit = double(kLongDashedRun * DashPeriod(pen_width));
    size_t at = 0;
    for (int32_t length : runs.lengths) {
        // A negative length counts as 0 and the end stops at the stored points, so lengths that
        // disagree with the list cannot cause a read beyond it.
        const size_t end = std::min(runs.points.size(), at + size_t(std::max(length, int32_t(0))));
        double total = 0;
        for (size_t i = at + 1; i < end; ++i) total += DashedLength(runs.points[i - 1], runs.points[i], pen_width);
        // For a 1-pixel pen the limit is 256 * 4 = 1024; a run of exactly 1024 still goes whole.
        if (total > limit) return true;
        at = end;
    }
    return false;
}

// out is cleared before in is read, so the two must be different objects, as in CutDashedRuns.
void CloseRuns(const PointRuns &in, PointRuns &out) {
    out.Clear();
    size_t at = 0;
    for (int32_t length : in.lengths) {
        const size_t end = std::min(in.points.size(), at + size_t(std::max(length, int32_t(0))));
        if (at == end) continue;
        out.points.insert(out.points.end(), in.points.begin() + std::ptrdiff_t(at),
                          in.points.begin() + std::ptrdiff_t(end));
        out.lengths.push_back(int32_t(end - at));
        if (end - at >= 2) {
            out.points.push_back(in.points[at]);
            ++out.lengths.back();
        }
        at = end;
    }
}

// Adds points to an open piece, whose count is the last entry of out.lengths. A 1-pixel pen's
// piece is 32 * 4 = 128 long, so a line from (0,0) to (300,0) is cut at 128 and 256 into three
// pieces.
void CutDashedRuns(const PointRuns &in, int32_t pen_width, PointRuns &out) {
    out.Clear();
    const double piece = double(kDashPeriodsPerPiece * DashPeriod(pen_width));
    size_t at = 0;
    for (int32_t length : in.lengths) {
        const size_t end = std::min(in.points.size(), at + size_t(std::max(length, int32_t(0))));
        if (at == end) continue;
        out.points.push_back(in.points[at]);
        out.lengths.push_back(1);
        // Position along the run, and where the next piece begins; both are
        // measured from the run's start, so rounding at one cut does not
        // carry into the next.
        double position = 0, next_cut = piece;
        for (size_t i = at + 1; i < end; ++i) {
            const Point a = in.points[i - 1], b = in.points[i];
            const double length = DashedLength(a, b, pen_width);
            // next_cut is never behind position here, so a segment of length 0 skips the loop and
            // is never divided by. A cut exactly at the segment's end waits for the next segment,
            // where it falls on the last point and is dropped.
            while (next_cut < position + length) {
                const double t = (next_cut - position) / length;
                const Point cut{int32_t(std::lround(a.x + (double(b.x) - a.x) * t)),
                                int32_t(std::lround(a.y + (double(b.y) - a.y) * t))};
                // Advanced before the test below, or its continue would repeat the same cut for
                // ever.
                next_cut += piece;
                const Point &last = out.points.back();
                if ((cut.x == last.x && cut.y == last.y) || (cut.x == b.x && cut.y == b.y)) continue;
                // The cut goes in twice: it ends the open piece and starts the next.
                out.points.push_back(cut);
                ++out.lengths.back();
                out.points.push_back(cut);
                out.lengths.push_back(1);
            }
            out.points.push_back(b);
            ++out.lengths.back();
            position += length;
        }
        at = end;
    }
}

}  // namespace request_bounds
