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

// X bevels joins whose lines meet at less than 11 degrees: a turn of more
// than 169 degrees, whose cosine is below this.
const double kSharpestMiterTurnCos = std::cos((180.0 - 11.0) * 3.141592653589793 / 180.0);  // M_PI is not standard C++

Vec Add(Vec a, Vec b, double k) { return Vec{a.x + b.x * k, a.y + b.y * k}; }

struct Segment {
    Vec a, d, n;  // start, unit direction, unit normal (-d.y, d.x)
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

    // The piece of segment sg from s to e; the ends get the cap when asked.
    void Piece(const Segment &sg, double s, double e, bool cap_start, bool cap_end, bool even) {
        if (!Wanted(even)) return;
        PieceSet &set = Set(even);
        const double es = cap_start && cap_ == CapStyle::Projecting ? h_ : 0;
        const double ee = cap_end && cap_ == CapStyle::Projecting ? h_ : 0;
        const Vec p = Add(sg.a, sg.d, s - es), q = Add(sg.a, sg.d, e + ee);
        const Vec quad[4] = {Add(p, sg.n, h_), Add(q, sg.n, h_), Add(q, sg.n, -h_), Add(p, sg.n, -h_)};
        set.AddPolygon(quad, 4);
        if (cap_ == CapStyle::Round) {
            if (cap_start) set.AddDisc(p, h_);
            if (cap_end) set.AddDisc(q, h_);
        }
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
        if (join_ == JoinStyle::Miter && dot >= kSharpestMiterTurnCos) {
            const double k = side / (1 + dot);
            const Vec tip{v.x + (in.n.x + out.n.x) * k, v.y + (in.n.y + out.n.y) * k};
            const Vec quad[4] = {v, p1, tip, p2};
            set.AddPolygon(quad, 4);
            return;
        }
        const Vec tri[3] = {v, p1, p2};
        set.AddPolygon(tri, 3);
    }

    // The stretch [lo, hi] of sg whose stroke (with its caps) can reach the
    // box; false when none.
    bool Reachable(const Segment &sg, double &lo, double &hi) const {
        const double margin = 1.0, band = h_ + margin;
        const double along_extra = (cap_ == CapStyle::Butt ? 0 : h_) + margin;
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
    return Segment{Vec{double(p.x), double(p.y)}, d, Vec{-d.y, d.x}, length};
}

thread_local std::vector<Point> g_points;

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
    for (size_t j = 0; j < segments; ++j) {
        const Segment sg = MakeSegment(v[j], v[j + 1]);
        const bool path_start = j == 0 && !closed, path_end = j + 1 == segments && !closed;
        double lo = 0, hi = 0;
        if (!st.Reachable(sg, lo, hi)) {
        } else if (!dashed) {
            st.Piece(sg, 0, sg.length, path_start, path_end, true);
        } else {
            // A dash begins at the path's start, where one ended exactly at
            // the corner before, and where the last piece ended its dash.
            DashCursor c = dash;
            bool at_start = j == 0 || dash.at_dash_start();
            if (lo > 0) {
                c.Advance(lo);
                at_start = c.at_dash_start();
            }
            for (double s = lo; s < hi;) {
                const double rem = c.remaining();
                const bool ends_dash = s + rem <= sg.length;
                const double e = ends_dash ? s + rem : sg.length;
                const bool cap_s = caps_at_dashes ? at_start : (s == 0 && path_start);
                const bool cap_e = (caps_at_dashes && ends_dash) || (e == sg.length && path_end);
                st.Piece(sg, s, e, cap_s, cap_e, c.even());
                c.Advance(e - s);
                s = e;
                at_start = ends_dash;
            }
        }
        dash.Advance(sg.length);
        // The join at the segment's end (at the first point when closed),
        // with the dash running through it; with LineOnOffDash a dash that
        // ends right at the corner has its caps instead.
        const bool last = j + 1 == segments;
        if (last && !closed) break;
        if (caps_at_dashes && dash.at_dash_start()) continue;
        const Segment out = MakeSegment(v[last ? 0 : j + 1], v[last ? 1 : j + 2]);
        st.Join(Vec{double(v[j + 1].x), double(v[j + 1].y)}, sg, out, dash.even());
    }
    st.Emit(on, off);
}

}  // namespace spans
