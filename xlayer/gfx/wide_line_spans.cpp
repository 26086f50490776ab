// X's wide lines (width >= 1): a pixel is drawn when its centre lies in the
// stroke, the union of each segment's rectangle (half the width either side),
// the joins at its corners and the caps at its ends, so each pixel goes once
// however the pieces overlap. CapProjecting extends an end by half the width,
// CapRound adds a disc of the width's diameter there; JoinMiter fills out to
// the mitre's tip unless the lines meet at less than 11 degrees (then a
// bevel, as X limits it), JoinRound a disc, JoinBevel the triangle. A
// polyline whose last point is its first is joined there, without caps.
//
// Dashes are measured along the line, running on across corners. With
// LineOnOffDash each even dash is a stroke of its own with the cap style at
// both ends (CapNotLast as CapButt); with LineDoubleDash the whole path is
// drawn, odd dashes to `off`, and where dashes meet the ends are butt. A
// corner's join goes with the dash that runs through it.
//
// A segment is cut into dashes only over the stretch whose stroke can reach
// the box, so a long dashed line costs what its visible part does.
#include "gfx/shape_pieces.h"

#include <algorithm>
#include <cmath>

namespace spans {

namespace {

constexpr double kPi = 3.14159265358979323846;

// X bevels joins whose lines meet at less than 11 degrees: a turn of more
// than 169 degrees, whose cosine is below this.
const double kSharpestMiterTurnCos = std::cos((180.0 - 11.0) * kPi / 180.0);

Vec Add(Vec a, Vec b, double k) { return Vec{a.x + b.x * k, a.y + b.y * k}; }

struct Segment {
    Vec a, b, d, n;  // start, end, unit direction, unit normal (-d.y, d.x)
    double length;
};

class Stroker {
public:
    Stroker(const Stroke &stroke, const Box &reach, bool want_off)
        : h_(stroke.width / 2.0), cap_(stroke.cap == CapStyle::NotLast ? CapStyle::Butt : stroke.cap),
          join_(stroke.join), style_(stroke.style), reach_(reach),
          on_(ScratchPieces(0)), off_(ScratchPieces(1)), want_off_(want_off) {
        on_.Clear();
        off_.Clear();
        on_.SetReach(reach);
        off_.SetReach(reach);
    }

    PieceSet &Set(bool even) { return even ? on_ : off_; }
    bool Wanted(bool even) const { return even || (style_ == LineStyle::DoubleDash && want_off_); }

    // The piece of segment sg from s to e, with caps at the ends asked.
    void Piece(const Segment &sg, double s, double e, bool cap_start, bool cap_end, bool even) {
        if (!Wanted(even)) return;
        // The ends exactly where they are points of the path, so that the
        // seams with the caps and joins there meet exactly.
        const Vec p = s == 0 ? sg.a : Add(sg.a, sg.d, s), q = e == sg.length ? sg.b : Add(sg.a, sg.d, e);
        const Vec quad[4] = {Add(p, sg.n, h_), Add(q, sg.n, h_), Add(q, sg.n, -h_), Add(p, sg.n, -h_)};
        Set(even).AddPolygon(quad, 4);
        if (cap_start) Cap(p, sg.n, Vec{-sg.d.x, -sg.d.y}, even);
        if (cap_end) Cap(q, sg.n, sg.d, even);
    }

    // The cap at p of a line whose normal is n, leaving it along `out`.
    void Cap(Vec p, Vec n, Vec out, bool even) {
        if (!Wanted(even)) return;
        if (cap_ == CapStyle::Round) Set(even).AddDisc(p, h_);
        if (cap_ != CapStyle::Projecting) return;
        // From a hair inside the line, as a join's piece starts: a centre on
        // the seam with the line's end cannot be lost to rounding on both
        // sides of it.
        const Vec q = Add(p, out, h_), p0 = Add(p, out, -1e-6);
        const Vec quad[4] = {Add(p0, n, h_), Add(q, n, h_), Add(q, n, -h_), Add(p0, n, -h_)};
        Set(even).AddPolygon(quad, 4);
    }

    // The join at v from segment in to segment out.
    void Join(Vec v, const Segment &in, const Segment &out, bool even) {
        if (!Wanted(even)) return;
        PieceSet &set = Set(even);
        if (join_ == JoinStyle::Round) {
            set.AddDisc(v, h_);
            return;
        }
        const double cross = in.d.x * out.d.y - in.d.y * out.d.x;
        const double dot = in.n.x * out.n.x + in.n.y * out.n.y;  // cos of the turn
        if (cross == 0 && dot > 0) return;  // straight on: the rectangles meet
        const double side = cross > 0 ? -h_ : h_;
        const Vec p1 = Add(v, in.n, side), p2 = Add(v, out.n, side);
        // The piece starts a hair inside both rectangles rather than at v,
        // so the seams along their ends lie inside it: a centre exactly on a
        // seam cannot be lost to rounding on both sides of it. (A hair: the
        // rectangles' dashes there may differ from the corner's.)
        Vec inward{out.d.x - in.d.x, out.d.y - in.d.y};
        const double l = std::hypot(inward.x, inward.y);
        const Vec vin = l > 0 ? Add(v, inward, 1e-6 / l) : v;
        if (join_ == JoinStyle::Miter && dot >= kSharpestMiterTurnCos) {
            const double k = side / (1 + dot);
            const Vec tip{v.x + (in.n.x + out.n.x) * k, v.y + (in.n.y + out.n.y) * k};
            const Vec quad[4] = {vin, p1, tip, p2};
            set.AddPolygon(quad, 4);
            return;
        }
        const Vec tri[3] = {vin, p1, p2};
        set.AddPolygon(tri, 3);
    }

    // The stretch [lo, hi] of sg whose stroke can reach the box, widened by
    // `extra` for caps; false when none.
    bool Reachable(const Segment &sg, double extra, double &lo, double &hi) const {
        const double margin = 1.0, band = h_ + margin;
        const double along_extra = extra + margin;
        // The box in the segment's frame, clipped to the band |across| <= band.
        Vec poly[8], next[8];
        int32_t n = 4;
        const double bx[4] = {double(reach_.x0), double(reach_.x1), double(reach_.x1), double(reach_.x0)};
        const double by[4] = {double(reach_.y0), double(reach_.y0), double(reach_.y1), double(reach_.y1)};
        for (int32_t i = 0; i < 4; ++i) {
            const double rx = bx[i] - sg.a.x, ry = by[i] - sg.a.y;
            poly[i] = Vec{rx * sg.d.x + ry * sg.d.y, rx * sg.n.x + ry * sg.n.y};
        }
        for (double sign : {1.0, -1.0}) {
            int32_t m = 0;
            for (int32_t i = 0; i < n; ++i) {
                const Vec a = poly[i], b = poly[(i + 1) % n];
                const double fa = band - sign * a.y, fb = band - sign * b.y;
                if (fa >= 0) next[m++] = a;
                if ((fa >= 0) != (fb >= 0)) {
                    const double t = fa / (fa - fb);
                    next[m++] = Vec{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                }
            }
            n = m;
            std::copy(next, next + m, poly);
            if (n == 0) return false;
        }
        double mn = poly[0].x, mx = poly[0].x;
        for (int32_t i = 1; i < n; ++i) mn = std::min(mn, poly[i].x), mx = std::max(mx, poly[i].x);
        lo = std::max(0.0, mn - along_extra);
        hi = std::min(sg.length, mx + along_extra);
        return lo < hi || (lo == hi && sg.length == 0);
    }

    // Whether the band along sg holds every centre of the reach with a pixel
    // to spare: then, within the reach, a dash of it is the stretch between
    // two lines across it, and its long sides never show.
    bool BandCovers(const Segment &sg) const {
        const double xs[2] = {reach_.x0 - 1.0, reach_.x1 + 1.0}, ys[2] = {reach_.y0 - 1.0, reach_.y1 + 1.0};
        for (double x : xs)
            for (double y : ys)
                if (!(std::fabs((x - sg.a.x) * sg.n.x + (y - sg.a.y) * sg.n.y) < h_ - 1.0)) return false;
        return true;
    }

    void Emit(SpanSink &on, SpanSink *off) {
        on_.Emit(reach_, on);
        if (off && style_ == LineStyle::DoubleDash) off_.Emit(reach_, *off);
    }

    double h_;
    CapStyle cap_;
    JoinStyle join_;
    LineStyle style_;
    Box reach_;
    PieceSet &on_, &off_;
    bool want_off_;
};

Segment MakeSegment(Point p, Point q) {
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, length = std::hypot(dx, dy);
    const Vec d{dx / length, dy / length};
    return Segment{Vec{double(p.x), double(p.y)}, Vec{double(q.x), double(q.y)}, d, Vec{-d.y, d.x}, length};
}

thread_local std::vector<Point> g_points;
// A segment's even and odd dashes as stretches, reused.
thread_local std::vector<double> g_bounds[2];

}  // namespace

void WidePolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                  SpanSink &on, SpanSink *off) {
    if (count < 1 || reach.empty() || stroke.width <= 0) return;
    // Repeated points make no segment.
    std::vector<Point> &v = g_points;
    v.clear();
    for (int32_t i = 0; i < count; ++i)
        if (v.empty() || v.back().x != points[i].x || v.back().y != points[i].y) v.push_back(points[i]);
    const bool dashed = stroke.style != LineStyle::Solid && stroke.ndashes > 0 && stroke.dashes;
    DashCursor dash(stroke.dashes, dashed ? stroke.ndashes : 0, stroke.dash_offset);
    Stroker st(stroke, reach, off != nullptr);
    if (v.size() == 1) {
        // A line of no length: only its caps, a disc or a square.
        const Vec c{double(v[0].x), double(v[0].y)};
        const double h = st.h_;
        if (!st.Wanted(dash.even())) return;
        if (st.cap_ == CapStyle::Round) st.Set(dash.even()).AddDisc(c, h);
        if (st.cap_ == CapStyle::Projecting) {
            const Vec square[4] = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
            st.Set(dash.even()).AddPolygon(square, 4);
        }
        st.Emit(on, off);
        return;
    }
    const bool closed = v.size() >= 3 && v.front().x == v.back().x && v.front().y == v.back().y;
    const size_t segments = v.size() - 1;
    const bool caps_at_dashes = dashed && stroke.style == LineStyle::OnOffDash;
    // Dashes' own caps reach past them; the path's caps are added apart.
    const double extra = caps_at_dashes && st.cap_ != CapStyle::Butt ? st.h_ : 0;
    for (size_t j = 0; j < segments; ++j) {
        const Segment sg = MakeSegment(v[j], v[j + 1]);
        const bool path_start = j == 0 && !closed, path_end = j + 1 == segments && !closed;
        if (path_start) st.Cap(sg.a, sg.n, Vec{-sg.d.x, -sg.d.y}, dash.even());
        double lo = 0, hi = 0;
        if (!st.Reachable(sg, extra, lo, hi)) {
        } else if (!dashed) {
            st.Piece(sg, 0, sg.length, false, false, true);
        } else {
            // A dash begins at the path's start, where one ended exactly at
            // the corner before, and where the last piece ended its dash.
            DashCursor c = dash;
            bool at_start = j == 0 || dash.at_dash_start();
            if (lo > 0) {
                c.Advance(lo);
                at_start = c.at_dash_start();
            }
            // A pen wider than the reach with butt dash ends: the dashes go
            // as stretches across the band, not one quad each.
            const bool stretches = (!caps_at_dashes || st.cap_ == CapStyle::Butt) && st.BandCovers(sg);
            std::vector<double> &even_bounds = g_bounds[0], &odd_bounds = g_bounds[1];
            even_bounds.clear();
            odd_bounds.clear();
            for (double s = lo; s < hi;) {
                const double rem = c.remaining();
                const bool ends_dash = s + rem <= sg.length;
                const double e = ends_dash ? s + rem : sg.length;
                const bool cap_s = caps_at_dashes && at_start && !(s == 0 && path_start);
                const bool cap_e = caps_at_dashes && ends_dash && !(e == sg.length && path_end);
                if (!stretches)
                    st.Piece(sg, s, e, cap_s, cap_e, c.even());
                else if (st.Wanted(c.even()) && s < e)
                    (c.even() ? even_bounds : odd_bounds).insert((c.even() ? even_bounds : odd_bounds).end(), {s, e});
                c.Advance(ends_dash ? rem : e - s);  // a dash's end moves on even when rem is lost in s
                s = e;
                at_start = ends_dash;
            }
            if (stretches) {
                st.on_.AddStretches(sg.a, sg.d, even_bounds.data(), int32_t(even_bounds.size() / 2));
                st.off_.AddStretches(sg.a, sg.d, odd_bounds.data(), int32_t(odd_bounds.size() / 2));
            }
        }
        dash.Advance(sg.length);
        // The join at the segment's end (at the first point when closed),
        // with the dash running through it; with LineOnOffDash a dash that
        // ends right at the corner has its caps instead.
        const bool last = j + 1 == segments;
        if (path_end) {
            // The dash that reaches the end: the one before, if one begins right there.
            const bool even = dashed && dash.at_dash_start() ? !dash.even() : dash.even();
            st.Cap(sg.b, sg.n, sg.d, even);
        }
        if (last && !closed) break;
        if (caps_at_dashes && dash.at_dash_start()) continue;
        const Segment out = MakeSegment(v[last ? 0 : j + 1], v[last ? 1 : j + 2]);
        st.Join(Vec{double(v[j + 1].x), double(v[j + 1].y)}, sg, out, dash.even());
    }
    st.Emit(on, off);
}

}  // namespace spans
