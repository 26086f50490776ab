// X's arcs. Angles are in 64ths of a degree, counter-clockwise from three
// o'clock, and as the protocol defines them for an ellipse: the angle is
// taken on the circle and the circle scaled to the box, so the point at
// angle t is (cx + w/2 cos t, cy - h/2 sin t) and 45 degrees points at the
// box's corner. angle2 is clamped to +-360 degrees; at 360 the ellipse is
// whole.
//
// FillArc is exact: a pixel is in when its centre lies inside the ellipse
// (decided in integers) and in the pie slice (between the rays from the
// centre to the ends) or on the arc's side of the chord, a centre on a
// boundary going to the side right of it (below it when the boundary is
// horizontal). A wide arc is the band half the width either side of the
// path, measured along its normals, with caps at the ends: exact for a solid
// circle (a ring), and for ellipses and dashes built from the path cut into
// chords (enough that a chord strays less than a tenth of a pixel from the
// ellipse), exact to that. A thin arc is drawn as a band one pixel wide.
// Dashes are measured along the path.
#include "gfx/shape_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spans {

namespace {

constexpr int32_t kFullCircle = 360 * 64;

constexpr double kPi = 3.14159265358979323846;

__extension__ typedef __int128 Wide;

// cos and sin of an angle in 64ths of a degree, exact at the right angles so
// that rays along the axes tie exactly on pixel centres.
Vec CosSin(double angle64) {
    const double r = std::fmod(angle64, double(kFullCircle));
    const double q = (r < 0 ? r + kFullCircle : r) / (90 * 64);
    if (q == 0) return Vec{1, 0};
    if (q == 1) return Vec{0, 1};
    if (q == 2) return Vec{-1, 0};
    if (q == 3) return Vec{0, -1};
    const double t = angle64 / 64.0 * kPi / 180.0;
    return Vec{std::cos(t), std::sin(t)};
}

// The arc's start and counter-clockwise extent, in 64ths of a degree.
struct Span64 {
    double start, extent;
    bool full;
};

Span64 Angles(const Arc &arc) {
    int64_t a2 = std::max<int64_t>(-kFullCircle, std::min<int64_t>(kFullCircle, arc.angle2));
    double start = double(arc.angle1);
    if (a2 < 0) start += double(a2), a2 = -a2;
    return Span64{start, double(a2), a2 >= kFullCircle};
}

struct Ellipse {
    int64_t x, y, w, h;  // the box
    double cx, cy, a, b;

    explicit Ellipse(const Arc &arc)
        : x(arc.x), y(arc.y), w(arc.width), h(arc.height), cx(arc.x + arc.width / 2.0),
          cy(arc.y + arc.height / 2.0), a(arc.width / 2.0), b(arc.height / 2.0) {}

    // Whether pixel (px, py)'s centre, the point (px, py), is inside, in
    // integers: (2dx/w)^2 + (2dy/h)^2 <= 1, a centre on the ellipse in when
    // inside lies right of it (or below, at the top).
    bool Inside(int64_t px, int64_t py) const {
        const Wide dx = 2 * px - 2 * x - w, dy = 2 * py - 2 * y - h;
        const Wide s = dx * dx * h * h + dy * dy * w * w, r = Wide(w) * w * h * h;
        return s < r || (s == r && (dx < 0 || (dx == 0 && dy < 0)));
    }

    // Row py's pixels inside, [lo, hi); false when none.
    bool Row(int64_t py, int64_t &lo, int64_t &hi) const {
        const double dy = py - cy;
        if (std::fabs(dy) >= b + 1) return false;
        const double q = 1 - (dy / b) * (dy / b);
        const double half = q > 0 ? a * std::sqrt(q) : 0;
        lo = int64_t(std::ceil(cx - half));
        hi = int64_t(std::ceil(cx + half));
        if (hi < lo) hi = lo;
        while (Inside(lo - 1, py)) --lo;
        while (lo < hi && !Inside(lo, py)) ++lo;
        if (lo == hi) {  // rounding left nothing: the centre column decides
            const int64_t mid = int64_t(std::floor(cx));
            if (!Inside(mid, py)) return false;
            lo = mid, hi = mid + 1;
            while (Inside(lo - 1, py)) --lo;
        }
        while (Inside(hi, py)) ++hi;
        while (hi > lo && !Inside(hi - 1, py)) --hi;
        return lo < hi;
    }

    Vec At(Vec cs) const { return Vec{cx + a * cs.x, cy - b * cs.y}; }
};

}  // namespace

void FillArc(const Arc &arc, ArcMode mode, const Box &reach, SpanSink &sink) {
    if (arc.width <= 0 || arc.height <= 0 || reach.empty()) return;
    const Span64 ang = Angles(arc);
    if (ang.extent == 0) return;
    const Ellipse e(arc);
    const Vec c1 = CosSin(ang.start), c2 = CosSin(ang.start + ang.extent);
    // Directions from the centre to the ends, in y-up terms.
    const Vec d1{e.a * c1.x, e.b * c1.y}, d2{e.a * c2.x, e.b * c2.y};
    Wedge wedge;  // a whole ellipse: every angle
    if (!ang.full && mode == ArcMode::PieSlice) {
        wedge = Wedge::Between(Vec{e.cx, e.cy}, d1, d2, ang.extent > 180 * 64);
    } else if (!ang.full) {
        // The side of the chord where the arc's middle is.
        const Vec p1 = e.At(c1), p2 = e.At(c2), pm = e.At(CosSin(ang.start + ang.extent / 2));
        Vec n{-(p2.y - p1.y), p2.x - p1.x};
        if (n.x * (pm.x - p1.x) + n.y * (pm.y - p1.y) < 0) n = Vec{-n.x, -n.y};
        wedge.planes[0] = HalfPlane{n.x, n.y, p1.x, p1.y};
        wedge.count = 1;
    }
    const int64_t top = std::max<int64_t>(reach.y0, int64_t(std::floor(e.cy - e.b)) - 1);
    const int64_t bottom = std::min<int64_t>(reach.y1, int64_t(std::ceil(e.cy + e.b)) + 1);
    for (int64_t y = top; y < bottom; ++y) {
        int64_t lo, hi;
        if (!e.Row(y, lo, hi)) continue;
        lo = std::max<int64_t>(lo, reach.x0);
        hi = std::min<int64_t>(hi, reach.x1);
        if (lo >= hi) continue;
        int64_t out[2][2];
        const int32_t n = wedge.Row(double(y), lo, hi, out);
        if (n == 2 && out[1][0] < out[0][0]) std::swap(out[0], out[1]);
        if (n == 2 && out[1][0] <= out[0][1]) {  // the two overlap or touch: one span
            sink.Span(int32_t(y), int32_t(out[0][0]), int32_t(std::max(out[0][1], out[1][1])));
            continue;
        }
        for (int32_t i = 0; i < n; ++i) sink.Span(int32_t(y), int32_t(out[i][0]), int32_t(out[i][1]));
    }
}

void StrokeArc(const Arc &arc, const Stroke &stroke, const Box &reach, SpanSink &on, SpanSink *off) {
    if (arc.width < 0 || arc.height < 0 || reach.empty()) return;
    const Span64 ang = Angles(arc);
    if (ang.extent == 0) return;
    const Ellipse e(arc);
    const double h = stroke.width > 0 ? stroke.width / 2.0 : 0.5;
    const CapStyle cap = stroke.width > 0 && stroke.cap != CapStyle::NotLast ? stroke.cap : CapStyle::Butt;
    const bool dashed = stroke.style != LineStyle::Solid && stroke.ndashes > 0 && stroke.dashes;
    const bool caps_at_dashes = dashed && stroke.style == LineStyle::OnOffDash;
    const bool want_off = off != nullptr && stroke.style == LineStyle::DoubleDash;
    // Chords straying at most R (1 - cos(pi / n)) ~ 5 R / n^2 from the path.
    const double radius = std::max(e.a, e.b);
    const double whole = std::min(4096.0, std::max(16.0, std::ceil(8 * std::sqrt(radius + 1))));
    const int32_t n = std::max(2, int32_t(std::ceil(whole * ang.extent / kFullCircle)));
    PieceSet &on_set = ScratchPieces(0), &off_set = ScratchPieces(1);
    on_set.Clear();
    off_set.Clear();
    on_set.SetReach(reach);
    off_set.SetReach(reach);
    // A degenerate ellipse is a line: its normal is the line's.
    auto normal = [&](Vec cs) {
        if (e.a == 0) return Vec{1, 0};
        if (e.b == 0) return Vec{0, 1};
        const Vec v{e.b * cs.x, -e.a * cs.y};
        const double l = std::hypot(v.x, v.y);
        return Vec{v.x / l, v.y / l};
    };
    auto add = [&](Vec p, Vec np, Vec q, Vec nq, bool even) {
        if (!(even || want_off)) return;
        const Vec quad[4] = {{p.x + h * np.x, p.y + h * np.y}, {q.x + h * nq.x, q.y + h * nq.y},
                             {q.x - h * nq.x, q.y - h * nq.y}, {p.x - h * np.x, p.y - h * np.y}};
        (even ? on_set : off_set).AddPolygon(quad, 4);
    };
    // A cap at p, the path leaving it in direction t (unit, outwards).
    auto add_cap = [&](Vec p, Vec np, Vec t, bool even) {
        if (!(even || want_off)) return;
        PieceSet &set = even ? on_set : off_set;
        if (cap == CapStyle::Round) set.AddDisc(p, h);
        if (cap == CapStyle::Projecting) {
            const Vec q{p.x + h * t.x, p.y + h * t.y};
            const Vec quad[4] = {{p.x + h * np.x, p.y + h * np.y}, {q.x + h * np.x, q.y + h * np.y},
                                 {q.x - h * np.x, q.y - h * np.y}, {p.x - h * np.x, p.y - h * np.y}};
            set.AddPolygon(quad, 4);
        }
    };
    auto tangent = [&](Vec cs, double sign) {  // along increasing angle, times sign
        Vec t{-e.a * cs.y, -e.b * cs.x};
        if (e.a == 0) t = Vec{0, cs.x >= 0 ? -1.0 : 1.0};
        if (e.b == 0) t = Vec{cs.y >= 0 ? -1.0 : 1.0, 0};
        const double l = std::hypot(t.x, t.y);
        return l > 0 ? Vec{sign * t.x / l, sign * t.y / l} : Vec{0, 0};
    };
    DashCursor dash(stroke.dashes, dashed ? stroke.ndashes : 0, stroke.dash_offset);
    if (arc.width == arc.height && arc.width > 0 && !dashed) {
        // A circle's normals meet at its centre: its band is a ring within
        // the wedge of the ends, and where the band is wider than the
        // circle, the normals' far ends make a disc in the opposite wedge.
        const Vec c{e.cx, e.cy}, s1 = CosSin(ang.start), s2 = CosSin(ang.start + ang.extent);
        Wedge wedge;
        if (!ang.full) wedge = Wedge::Between(c, s1, s2, ang.extent > 180 * 64);
        on_set.AddRing(c, std::max(0.0, e.a - h), e.a + h, wedge);
        if (h > e.a) on_set.AddRing(c, 0, h - e.a, wedge.Opposite());
        if (!ang.full) {
            add_cap(e.At(s1), normal(s1), tangent(s1, -1), true);
            add_cap(e.At(s2), normal(s2), tangent(s2, 1), true);
        }
        on_set.Emit(reach, on);
        return;
    }
    const double pad = h + (cap == CapStyle::Butt ? 0 : h) + 2;
    Vec cs_prev = CosSin(ang.start);
    Vec p = e.At(cs_prev), np = normal(cs_prev);
    // The path's ends have caps; a whole ellipse's only when its dashes do.
    const bool end_caps = !ang.full || caps_at_dashes;
    if (end_caps) add_cap(p, np, tangent(cs_prev, -1), dash.even());
    bool at_start = true;
    for (int32_t i = 1; i <= n; ++i) {
        const Vec cs = CosSin(ang.start + ang.extent * i / n);
        const Vec q = e.At(cs), nq = normal(cs);
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        const bool near = std::max(p.x, q.x) + pad >= reach.x0 && std::min(p.x, q.x) - pad <= reach.x1 &&
                          std::max(p.y, q.y) + pad >= reach.y0 && std::min(p.y, q.y) - pad <= reach.y1;
        if (!dashed) {
            if (near) add(p, np, q, nq, true);
        } else if (!near) {
            dash.Advance(length);
            at_start = dash.at_dash_start();
        } else {
            double s = 0;
            Vec a = p, na = np;
            while (s < length) {
                const double rem = dash.remaining();
                const bool ends = s + rem <= length;
                const double t = ends ? (s + rem) / length : 1;
                const Vec b{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
                Vec nb{np.x + (nq.x - np.x) * t, np.y + (nq.y - np.y) * t};
                const double l = std::hypot(nb.x, nb.y);
                if (l > 0) nb = Vec{nb.x / l, nb.y / l};
                const bool even = dash.even();
                add(a, na, b, nb, even);
                const Vec dir{(q.x - p.x) / length, (q.y - p.y) / length};
                if (caps_at_dashes && at_start && (s > 0 || i > 1)) add_cap(a, na, Vec{-dir.x, -dir.y}, even);
                if (caps_at_dashes && ends && !(i == n && t == 1))
                    add_cap(b, nb, dir, even);
                dash.Advance(ends ? rem : length - s);
                s = ends ? s + rem : length;
                at_start = ends;
                a = b, na = nb;
            }
        }
        p = q, np = nq, cs_prev = cs;
    }
    // The dash that reaches the end: the one before, if one begins right there.
    if (end_caps) add_cap(p, np, tangent(cs_prev, 1), dash.at_dash_start() ? !dash.even() : dash.even());
    on_set.Emit(reach, on);
    if (want_off) off_set.Emit(reach, *off);
}

}  // namespace spans
