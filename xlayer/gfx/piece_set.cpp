// The union of small pieces of shape_pieces.h: rows swept with an active list
// of the pieces that reach them; per row each piece gives its intervals of
// pixel centres, and the sorted intervals are merged so each pixel goes once.
#include "gfx/shape_pieces.h"

#include <algorithm>
#include <cmath>

namespace spans {

namespace {

// The first pixel whose centre lies at or right of x, kept within lo..hi so
// that far shapes never reach integer conversion out of range.
int32_t PixelFrom(double x, int32_t lo, int32_t hi) {
    const double p = std::ceil(x - 0.5);
    if (!(p > lo)) return lo;
    if (p > hi) return hi;
    return int32_t(p);
}

thread_local PieceSet g_scratch[2];

}  // namespace

PieceSet &ScratchPieces(int which) { return g_scratch[which & 1]; }

void PieceSet::Clear() {
    vertices_.clear();
    pieces_.clear();
}

void PieceSet::AddRows(Piece p, double ymin, double ymax, double xmin, double xmax) {
    if (xmax < reach_.x0 - 1.0 || xmin > reach_.x1 + 1.0) return;
    p.row0 = PixelFrom(ymin, reach_.y0, reach_.y1);
    p.row1 = PixelFrom(ymax, reach_.y0, reach_.y1);
    if (p.row0 < p.row1) pieces_.push_back(p);
}

void PieceSet::AddPolygon(const Vec *v, int32_t n) {
    if (n < 3) return;
    double xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
    for (int32_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, v[i].x);
        xmax = std::max(xmax, v[i].x);
        ymin = std::min(ymin, v[i].y);
        ymax = std::max(ymax, v[i].y);
    }
    const size_t before = pieces_.size();
    AddRows(Piece{int32_t(vertices_.size()), n, 0, 0, 0, 0, 0}, ymin, ymax, xmin, xmax);
    if (pieces_.size() != before) vertices_.insert(vertices_.end(), v, v + n);
}

void PieceSet::AddDisc(Vec c, double r) {
    if (!(r > 0)) return;
    AddRows(Piece{0, 0, c.x, c.y, r, 0, 0}, c.y - r, c.y + r, c.x - r, c.x + r);
}

void PieceSet::Push(int32_t l, int32_t r) {
    // Keys relative to the reach are non-negative, so they sort by left pixel.
    if (l < r) row_.push_back((int64_t(l - reach_.x0) << 32) | uint32_t(r - reach_.x0));
}

void PieceSet::RowIntervals(const Piece &p, int32_t y) {
    const double cy = y + 0.5;
    if (p.count == 0) {
        const double dy = cy - p.cy, q = p.r * p.r - dy * dy;
        if (!(q > 0)) return;
        const double half = std::sqrt(q);
        const int32_t l = PixelFrom(p.cx - half, reach_.x0, reach_.x1);
        const int32_t r = PixelFrom(p.cx + half, reach_.x0, reach_.x1);
        Push(l, r);
        return;
    }
    crossings_.clear();
    const Vec *v = vertices_.data() + p.first;
    for (int32_t i = 0; i < p.count; ++i) {
        Vec a = v[i], b = v[i + 1 == p.count ? 0 : i + 1];
        if (a.y == b.y) continue;
        if (b.y < a.y) std::swap(a, b);
        if (cy < a.y || cy >= b.y) continue;  // top row in, bottom row out
        crossings_.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings_.begin(), crossings_.end());
    for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
        const int32_t l = PixelFrom(crossings_[i], reach_.x0, reach_.x1);
        const int32_t r = PixelFrom(crossings_[i + 1], reach_.x0, reach_.x1);
        Push(l, r);
    }
}

void PieceSet::Emit(const Box &reach, SpanSink &sink) {
    if (reach_.x0 != reach.x0 || reach_.x1 != reach.x1 || reach_.y0 != reach.y0 ||
        reach_.y1 != reach.y1 || pieces_.empty())
        return;  // pieces are culled against the reach they were added under
    std::sort(pieces_.begin(), pieces_.end(),
              [](const Piece &a, const Piece &b) { return a.row0 < b.row0; });
    active_.clear();
    size_t next = 0;
    int32_t y = pieces_[0].row0;
    while (next < pieces_.size() || !active_.empty()) {
        if (active_.empty() && pieces_[next].row0 > y) y = pieces_[next].row0;
        while (next < pieces_.size() && pieces_[next].row0 <= y) active_.push_back(int32_t(next++));
        row_.clear();
        size_t kept = 0;
        for (int32_t index : active_) {
            const Piece &p = pieces_[size_t(index)];
            if (p.row1 <= y) continue;
            active_[kept++] = index;
            RowIntervals(p, y);
        }
        active_.resize(kept);
        std::sort(row_.begin(), row_.end());
        int32_t l = 0, r = 0;
        bool open = false;
        for (int64_t key : row_) {
            const int32_t kl = int32_t(key >> 32) + reach.x0, kr = int32_t(uint32_t(key)) + reach.x0;
            if (open && kl <= r) {
                r = std::max(r, kr);
                continue;
            }
            if (open) sink.Span(y, l, r);
            l = kl, r = kr, open = true;
        }
        if (open) sink.Span(y, l, r);
        ++y;
    }
}

}  // namespace spans
