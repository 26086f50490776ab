// The union of small pieces of shape_pieces.h: rows swept with an active list
// of the pieces that reach them; per row each piece gives its intervals of
// pixel centres, and the sorted intervals are merged so each pixel goes once.
#include "gfx/shape_pieces.h"

#include <algorithm>
#include <cmath>

namespace spans {

namespace {

// The first pixel whose centre (its integer coordinate) lies at or right of
// x, kept within lo..hi so that far shapes never reach integer conversion out
// of range.
int32_t PixelFrom(double x, int32_t lo, int32_t hi) {
    // ceil(x) > lo exactly when x > lo (lo is whole), and so for hi; within
    // them the conversion is in range and ceil is the truncation, plus one
    // where that fell below x: no library call, a row's every interval
    // end passes here.
    if (!(x > lo)) return lo;
    if (x > hi) return hi;
    const int32_t whole = int32_t(x);
    return double(whole) < x ? whole + 1 : whole;
}

// The pixels [l, r) of a row dy below the centre of the disc of radius
// radius about x = cx; false when none. A centre on the circle is in where the
// inside lies right of it, and at the top point, where it lies below; so the
// row that only touches the circle holds the top point when that is a centre.
bool DiscRow(double cx, double radius, double dy, int32_t lo, int32_t hi, int64_t &l, int64_t &r) {
    const double q = radius * radius - dy * dy;
    if (q > 0) {
        const double half = std::sqrt(q);
        l = PixelFrom(cx - half, lo, hi);
        r = PixelFrom(cx + half, lo, hi);
        return l < r;
    }
    if (!(q == 0 && dy < 0 && cx == std::floor(cx) && cx >= lo && cx < hi)) return false;
    l = int64_t(cx);
    r = l + 1;
    return true;
}

thread_local PieceSet g_scratch[2];

}  // namespace

PieceSet &ScratchPieces(int which) { return g_scratch[which & 1]; }

void HalfPlane::Row(double cy, int64_t &lo, int64_t &hi) const {
    const double rise = b * (cy - oy);
    if (a == 0) {
        if (!(rise > 0 || (rise == 0 && b > 0))) hi = lo;
        return;
    }
    const double t = std::ceil(ox - rise / a);
    const double clamp = 1e12;
    const int64_t p = int64_t(std::max(-clamp, std::min(clamp, t)));
    if (a > 0)
        lo = std::max(lo, p);
    else
        hi = std::min(hi, p);
}

Wedge Wedge::Between(Vec c, Vec d1, Vec d2, bool more_than_half) {
    Wedge w;
    // Left of the ray to d1 and right of the ray to d2, in y-up terms.
    w.planes[0] = HalfPlane{-d1.y, -d1.x, c.x, c.y};
    w.planes[1] = HalfPlane{d2.y, d2.x, c.x, c.y};
    w.count = 2;
    w.any_of = more_than_half;
    return w;
}

Wedge Wedge::Opposite() const {
    Wedge w = *this;
    for (int32_t i = 0; i < count; ++i) w.planes[i].a = -w.planes[i].a, w.planes[i].b = -w.planes[i].b;
    // The negated planes bound the turned wedge but take each boundary's
    // other side: it is the same up to centres exactly on the rays.
    return w;
}

int32_t Wedge::Row(double cy, int64_t lo, int64_t hi, int64_t out[2][2]) const {
    if (count == 0) {
        out[0][0] = lo, out[0][1] = hi;
        return lo < hi ? 1 : 0;
    }
    if (!any_of) {
        for (int32_t i = 0; i < count; ++i) planes[i].Row(cy, lo, hi);
        out[0][0] = lo, out[0][1] = hi;
        return lo < hi ? 1 : 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        int64_t l = lo, h = hi;
        planes[i].Row(cy, l, h);
        if (l < h) out[n][0] = l, out[n][1] = h, ++n;
    }
    return n;
}

void PieceSet::Clear() {
    rings_.clear();
    stretches_.clear();
    bounds_.clear();
    vertices_.clear();
    pieces_.clear();
    covered_ = false;
}

void PieceSet::AddRows(Piece p, double ymin, double ymax, double xmin, double xmax) {
    if (xmax < reach_.x0 - 1.0 || xmin > reach_.x1 + 1.0) return;
    p.row0 = PixelFrom(ymin, reach_.y0, reach_.y1);
    p.row1 = PixelFrom(ymax, reach_.y0, reach_.y1);
    if (p.row0 < p.row1) pieces_.push_back(p);
}

// Whether a piece of at most four vertices lies clear of the reach, or holds
// every centre of it (then covered_ is set). A convex piece (its turns all
// one way, which is enough for four vertices) is tested against the reach
// itself, since a long thin piece at a slant has a bounding box far larger
// than it. An edge shorter than a hundredth of a pixel (the inner ends of a
// band as wide as its curve) has no direction to trust: it is no axis, and a
// piece with one never claims the whole reach.
bool PieceSet::Outside(const Vec *v, int32_t n) {
    constexpr double kShort = 0.01;
    Vec edge[4];
    int32_t m = 0;
    bool has_short = false;
    for (int32_t i = 0; i < n; ++i) {
        const Vec a = v[i], b = v[(i + 1) % n];
        const Vec d{b.x - a.x, b.y - a.y};
        if (std::hypot(d.x, d.y) < kShort) {
            has_short = true;
            continue;
        }
        edge[m] = d;
        origin_[m++] = a;
    }
    if (m < 2) return false;
    double turn = 0;
    for (int32_t i = 0; i < m; ++i) {
        const Vec d = edge[i], e = edge[(i + 1) % m];
        const double t = d.x * e.y - d.y * e.x;
        if (std::fabs(t) <= 1e-12 * std::hypot(d.x, d.y) * std::hypot(e.x, e.y)) continue;
        if (turn != 0 && (t > 0) != (turn > 0)) return false;  // not convex: rows decide
        turn = t;
    }
    if (turn == 0) return false;
    const double far[4][2] = {{reach_.x0 - 1.0, reach_.y0 - 1.0}, {reach_.x1 + 1.0, reach_.y0 - 1.0},
                              {reach_.x1 + 1.0, reach_.y1 + 1.0}, {reach_.x0 - 1.0, reach_.y1 + 1.0}};
    // The centres of the reach's corner pixels.
    const double x0 = reach_.x0, y0 = reach_.y0, x1 = reach_.x1 - 1.0, y1 = reach_.y1 - 1.0;
    const double near[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    bool holds = !has_short;
    for (int32_t i = 0; i < m; ++i) {
        const Vec a = origin_[i], d = edge[i];
        // Outward normal: the piece turns left (turn > 0) or right.
        const double mx = turn > 0 ? d.y : -d.y, my = turn > 0 ? -d.x : d.x;
        const double slack = 1e-6 * std::hypot(mx, my);
        bool apart = true;
        for (const auto &c : far) apart = apart && (c[0] - a.x) * mx + (c[1] - a.y) * my > 0;
        if (apart) return true;
        for (const auto &c : near) holds = holds && (c[0] - a.x) * mx + (c[1] - a.y) * my < -slack;
    }
    if (holds) covered_ = true;
    return holds;
}

// The rows of the part of a polygon (at most six vertices) within the
// reach's columns, a pixel to spare each side: [ymin, ymax] narrowed to them,
// false when no part lies there. A long thin piece at a slant (a dash of a pen
// far wider than the reach, along the pen's normal) crosses the columns in a
// few rows however many it spans, and costs those rows alone.
bool PieceSet::SlabRows(const Vec *v, int32_t n, double &ymin, double &ymax) const {
    Vec poly[8], next[8];
    std::copy(v, v + n, poly);
    const double edges[2] = {reach_.x0 - 1.0, reach_.x1 + 1.0};
    for (int32_t side = 0; side < 2; ++side) {
        // Keep x >= edge on the left, x <= edge on the right.
        const double sign = side == 0 ? 1.0 : -1.0, edge = edges[side];
        int32_t m = 0;
        for (int32_t i = 0; i < n; ++i) {
            const Vec a = poly[i], b = poly[(i + 1) % n];
            const double fa = sign * (a.x - edge), fb = sign * (b.x - edge);
            if (fa >= 0) next[m++] = a;
            if ((fa >= 0) != (fb >= 0)) {
                const double t = fa / (fa - fb);
                next[m++] = Vec{edge, a.y + (b.y - a.y) * t};
            }
        }
        if (m == 0) return false;
        std::copy(next, next + m, poly);
        n = m;
    }
    double lo = poly[0].y, hi = poly[0].y;
    for (int32_t i = 1; i < n; ++i) lo = std::min(lo, poly[i].y), hi = std::max(hi, poly[i].y);
    // A hair either way: the clipped corners are computed, not given.
    ymin = std::max(ymin, lo - 1e-6);
    ymax = std::min(ymax, hi + 1e-6);
    return ymin <= ymax;
}

void PieceSet::AddPolygon(const Vec *v, int32_t n) {
    if (n < 3 || covered_) return;
    double xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
    for (int32_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, v[i].x);
        xmax = std::max(xmax, v[i].x);
        ymin = std::min(ymin, v[i].y);
        ymax = std::max(ymax, v[i].y);
    }
    if (xmax < reach_.x0 - 1.0 || xmin > reach_.x1 + 1.0 || ymax < reach_.y0 - 1.0 || ymin > reach_.y1 + 1.0)
        return;
    if (n <= 4 && Outside(v, n)) return;
    if (n <= 6 && !SlabRows(v, n, ymin, ymax)) return;
    const size_t before = pieces_.size();
    AddRows(Piece{int32_t(vertices_.size()), n, 0, 0, 0, 0, 0}, ymin, ymax, xmin, xmax);
    if (pieces_.size() != before) vertices_.insert(vertices_.end(), v, v + n);
}

void PieceSet::AddDisc(Vec c, double r) {
    if (!(r > 0) || covered_) return;
    // Nearest and farthest points of the reach from the centre.
    const double nx = std::max(reach_.x0 - 1.0, std::min(c.x, reach_.x1 + 1.0));
    const double ny = std::max(reach_.y0 - 1.0, std::min(c.y, reach_.y1 + 1.0));
    if (std::hypot(nx - c.x, ny - c.y) > r) return;
    const double fx = std::max(std::fabs(reach_.x0 - c.x), std::fabs(reach_.x1 - 1.0 - c.x));
    const double fy = std::max(std::fabs(reach_.y0 - c.y), std::fabs(reach_.y1 - 1.0 - c.y));
    if (std::hypot(fx, fy) < r - 1e-6) {
        covered_ = true;
        return;
    }
    AddRows(Piece{0, 0, c.x, c.y, r, 0, 0}, c.y - r, c.y + r, c.x - r, c.x + r);
}

void PieceSet::AddRing(Vec c, double r_in, double r_out, const Wedge &wedge) {
    if (!(r_out > 0) || covered_) return;
    const double nx = std::max(reach_.x0 - 1.0, std::min(c.x, reach_.x1 + 1.0));
    const double ny = std::max(reach_.y0 - 1.0, std::min(c.y, reach_.y1 + 1.0));
    if (std::hypot(nx - c.x, ny - c.y) > r_out) return;
    const size_t before = pieces_.size();
    AddRows(Piece{int32_t(rings_.size()), -1, c.x, c.y, r_out, 0, 0}, c.y - r_out, c.y + r_out, c.x - r_out,
            c.x + r_out);
    if (pieces_.size() != before) rings_.push_back(Ring{r_in, wedge});
}

void PieceSet::AddStretches(Vec origin, Vec d, const double *bounds, int32_t count) {
    if (count <= 0 || covered_ || reach_.empty()) return;
    const size_t before = pieces_.size();
    AddRows(Piece{int32_t(stretches_.size()), -2, 0, 0, 0, 0, 0}, reach_.y0, reach_.y1, reach_.x0, reach_.x1);
    if (pieces_.size() == before) return;
    stretches_.push_back(Stretches{origin, d, bounds_.size(), size_t(count)});
    bounds_.insert(bounds_.end(), bounds, bounds + 2 * count);
}

// The pixels [ceil(x0), ceil(x1)) of a row between two crossings: the left
// one's centre in, the right one's out, as a polygon's row has them.
void PieceSet::StretchRow(const Stretches &st, int32_t y) {
    const double cy = y, *b = bounds_.data() + st.first;
    const size_t n = st.count;
    if (st.d.x == 0) {
        // Lines across a vertical band are rows: a whole row is in or out,
        // the top row of a stretch in and the row past its bottom out.
        for (size_t k = 0; k < n; ++k) {
            const double ys = st.origin.y + b[2 * k] * st.d.y, ye = st.origin.y + b[2 * k + 1] * st.d.y;
            if (cy >= std::min(ys, ye) && cy < std::max(ys, ye)) {
                Push(reach_.x0, reach_.x1);
                return;
            }
        }
        return;
    }
    // t = (x - origin.x) d.x + base along the row; the stretches that meet
    // the row's part of the reach (a pixel to spare each side) are those from
    // the first whose end passes its smaller t, while they begin before the larger.
    const double base = (cy - st.origin.y) * st.d.y;
    const double ta = (reach_.x0 - 1.0 - st.origin.x) * st.d.x + base, tb = (reach_.x1 + 1.0 - st.origin.x) * st.d.x + base;
    const double tmin = std::min(ta, tb), tmax = std::max(ta, tb);
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (b[2 * mid + 1] < tmin) lo = mid + 1;
        else hi = mid;
    }
    const double inverse = 1 / st.d.x;
    const size_t first = row_.size();
    for (size_t k = lo; k < n && b[2 * k] <= tmax; ++k) {
        const double xs = st.origin.x + (b[2 * k] - base) * inverse;
        const double xe = st.origin.x + (b[2 * k + 1] - base) * inverse;
        Push(PixelFrom(std::min(xs, xe), reach_.x0, reach_.x1), PixelFrom(std::max(xs, xe), reach_.x0, reach_.x1));
    }
    // Leftwards along the row the stretches come right to left: turned, they
    // are in order for EmitRow.
    if (st.d.x < 0) std::reverse(row_.begin() + std::ptrdiff_t(first), row_.end());
}

void PieceSet::Push(int32_t l, int32_t r) {
    // Keys relative to the reach are non-negative, so they sort by left pixel.
    if (l < r) row_.push_back((int64_t(l - reach_.x0) << 32) | uint32_t(r - reach_.x0));
}

void PieceSet::RowIntervals(const Piece &p, int32_t y) {
    const double cy = y;
    if (p.count == 0) {
        int64_t l, r;
        if (DiscRow(p.cx, p.r, cy - p.cy, reach_.x0, reach_.x1, l, r)) Push(int32_t(l), int32_t(r));
        return;
    }
    if (p.count == -2) {
        StretchRow(stretches_[size_t(p.first)], y);
        return;
    }
    if (p.count < 0) {
        // The outer disc's row less the inner disc's (whose boundary so
        // goes the other way: its top point is out), each part within the
        // wedge.
        const Ring &ring = rings_[size_t(p.first)];
        const double dy = cy - p.cy;
        int64_t parts[2][2] = {{0, 0}, {0, 0}}, hole[2];
        if (!DiscRow(p.cx, p.r, dy, reach_.x0, reach_.x1, parts[0][0], parts[0][1])) return;
        if (ring.r_in > 0 && DiscRow(p.cx, ring.r_in, dy, reach_.x0, reach_.x1, hole[0], hole[1])) {
            parts[1][1] = parts[0][1];
            parts[0][1] = hole[0];
            parts[1][0] = hole[1];
        }
        for (const auto &part : parts) {
            int64_t out[2][2];
            const int32_t n = ring.wedge.Row(cy, part[0], part[1], out);
            for (int32_t i = 0; i < n; ++i) Push(int32_t(out[i][0]), int32_t(out[i][1]));
        }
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
    if (crossings_.size() == 2) {  // a convex piece: no sort
        if (crossings_[1] < crossings_[0]) std::swap(crossings_[0], crossings_[1]);
    } else {
        std::sort(crossings_.begin(), crossings_.end());
    }
    for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
        const int32_t l = PixelFrom(crossings_[i], reach_.x0, reach_.x1);
        const int32_t r = PixelFrom(crossings_[i + 1], reach_.x0, reach_.x1);
        Push(l, r);
    }
}

// The union of the row's intervals: merged as they come when in order, sorted
// and merged when they are few, else counted into a row of the reach's width
// (cheaper than sorting many).
void PieceSet::EmitRow(int32_t y, SpanSink &sink) {
    const int64_t width = int64_t(reach_.x1) - reach_.x0;
    // Stretches hand their intervals in order: those need neither.
    const bool sorted = std::is_sorted(row_.begin(), row_.end());
    if (!sorted && int64_t(row_.size()) * 16 > width) {
        cover_.assign(size_t(width) + 1, 0);
        for (int64_t key : row_) {
            ++cover_[size_t(key >> 32)];
            --cover_[size_t(uint32_t(key))];
        }
        int32_t depth = 0, left = 0;
        for (int64_t x = 0; x <= width; ++x) {
            const int32_t before = depth;
            depth += cover_[size_t(x)];
            if (before == 0 && depth > 0) left = int32_t(x);
            if (before > 0 && depth == 0) sink.Span(y, reach_.x0 + left, reach_.x0 + int32_t(x));
        }
        return;
    }
    if (!sorted) std::sort(row_.begin(), row_.end());
    int32_t l = 0, r = 0;
    bool open = false;
    for (int64_t key : row_) {
        const int32_t kl = int32_t(key >> 32) + reach_.x0, kr = int32_t(uint32_t(key)) + reach_.x0;
        if (open && kl <= r) {
            r = std::max(r, kr);
            continue;
        }
        if (open) sink.Span(y, l, r);
        l = kl, r = kr, open = true;
    }
    if (open) sink.Span(y, l, r);
}

// Row y's intervals of the active pieces into row_, the pieces past their
// last row dropped; true, with row_ left unfinished, as soon as one piece
// holds the whole row. A pen far wider than the reach puts thousands of
// pieces over every row (a dash's caps each hold most of it), and the piece
// that held the row before is tried first: such a row costs a piece or two,
// not all of them. Pieces not looked at stay for the rows that need them.
bool PieceSet::SweepRow(int32_t y) {
    row_.clear();
    const int64_t whole = int64_t(uint32_t(reach_.x1 - reach_.x0));
    for (size_t i = 0; i < active_.size();) {
        const Piece &p = pieces_[size_t(active_[i])];
        if (p.row1 <= y) {
            active_[i] = active_.back();
            active_.pop_back();
            continue;
        }
        const size_t before = row_.size();
        RowIntervals(p, y);
        for (size_t k = before; k < row_.size(); ++k) {
            if (row_[k] != whole) continue;
            std::swap(active_[0], active_[i]);
            return true;
        }
        ++i;
    }
    return false;
}

void PieceSet::Emit(const Box &reach, SpanSink &sink) {
    if (reach_.x0 != reach.x0 || reach_.x1 != reach.x1 || reach_.y0 != reach.y0 ||
        reach_.y1 != reach.y1 || reach.empty() || (pieces_.empty() && !covered_))
        return;  // pieces are culled against the reach they were added under
    if (covered_) {
        for (int32_t y = reach.y0; y < reach.y1; ++y) sink.Span(y, reach.x0, reach.x1);
        return;
    }
    std::sort(pieces_.begin(), pieces_.end(),
              [](const Piece &a, const Piece &b) { return a.row0 < b.row0; });
    active_.clear();
    size_t next = 0;
    int32_t y = pieces_[0].row0;
    while (next < pieces_.size() || !active_.empty()) {
        if (active_.empty() && pieces_[next].row0 > y) y = pieces_[next].row0;
        while (next < pieces_.size() && pieces_[next].row0 <= y) active_.push_back(int32_t(next++));
        if (SweepRow(y))
            sink.Span(y, reach_.x0, reach_.x1);
        else
            EmitRow(y, sink);
        ++y;
    }
}

}  // namespace spans
