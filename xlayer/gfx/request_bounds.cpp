// The arithmetic of request_bounds.h. Everything past the protocol clamps is
// in doubles: the clamped numbers are at most 17 bits, so products and
// distances are exact enough, and nothing here can overflow.
#include "gfx/request_bounds.h"

#include "gfx/dash_runs.h"

#include <algorithm>
#include <cmath>

namespace request_bounds {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kFullCircle = 360 * 64;
// An arc whose box is this many times the target's larger side is drawn from
// points on it: GDI's own ellipse code takes time with the outline's length.
constexpr int64_t kLargeArcFactor = 4;
// And this many times its area (above kLargeArcFactor squared, so that no
// box a near-square target takes to GDI by its side is refused by its area).
constexpr int64_t kLargeArcAreaFactor = 24;
// And never larger than this: GDI's time grows with the whole outline, which
// a window as wide as Windows allows (65529 x 32, say) would let reach
// hundreds of thousands of pixels.
constexpr int64_t kLargestGdiArc = 8192;
// GDI's default mitre limit: sharper corners are bevelled.
constexpr double kMitreLimitCosine = 0.1;

struct Box {
    double left, top, right, bottom;  // pixel centres, inclusive
};

// The target's pixel centres grown by margin on every side.
Box Grown(Target target, double margin) {
    return Box{-margin, -margin, target.width - 1 + margin, target.height - 1 + margin};
}

// A pen's margin: beyond it, nothing the pen draws (caps included) reaches
// the target.
double Margin(int32_t pen_width) { return double(pen_width) + 2; }

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

// The largest distance from a corner of the target to (x, y).
double FarthestCorner(Target target, double x, double y) {
    const double w = target.width - 1, h = target.height - 1;
    return std::max(std::max(Distance(0, 0, x, y), Distance(w, 0, x, y)),
                    std::max(Distance(0, h, x, y), Distance(w, h, x, y)));
}

double DistanceToSegment(double x, double y, const Point &a, const Point &b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    t = std::min(std::max(t, 0.0), 1.0);
    return Distance(x, y, a.x + t * dx, a.y + t * dy);
}

// No target point is farther from a shape than half the target's diagonal
// plus the shape's distance from the target's centre.
double CentreBound(Target target, double distance_from_centre) {
    return std::hypot(target.width, target.height) / 2 + distance_from_centre;
}

// The same bound for a chain of segments (closed: the last meets the first).
double ChainBound(Target target, const std::vector<Point> &points, bool closed) {
    const double cx = (target.width - 1) / 2.0, cy = (target.height - 1) / 2.0;
    double nearest = Distance(cx, cy, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(cx, cy, points[i - 1], points[i]));
    if (closed && points.size() > 2)
        nearest = std::min(nearest, DistanceToSegment(cx, cy, points.back(), points[0]));
    return CentreBound(target, nearest);
}

// A pen width that sets every pixel of the target that any wider pen sets,
// for a shape no target point is farther than `bound` from, with corners
// needing `join_factor` (see JoinFactor). Never more than the protocol's.
constexpr int32_t kNarrowestCap = 4;  // what CapWidth gives for a bound of 0
int32_t CapWidth(int32_t pen_width, double bound, double join_factor) {
    // A corner that nearly turns back bevels to almost nothing, and exactness
    // there would keep a pen of tens of thousands of pixels, which the
    // platform takes seconds to widen: below 1/16 (turns past about 173
    // degrees) the cap counts such corners as 1/16, and only the pixels right
    // at such a corner may differ from what the wider pen sets.
    join_factor = std::max(join_factor, 1.0 / 16);
    const double cap = 2 * std::ceil(bound / join_factor) + kNarrowestCap;
    return cap < pen_width ? int32_t(cap) : pen_width;
}

// How much of a pen's half-width reaches into the outside of the sharpest
// corner: 1 for round joins and mitres within GDI's limit, the cosine of half
// the turn for bevels. A wider pen can add pixels at a bevelled corner, so
// the cap is divided by this.
double CornerFactor(double x1, double y1, double x2, double y2, Join join) {
    if (join == Join::Round) return 1;
    const double l1 = std::hypot(x1, y1), l2 = std::hypot(x2, y2);
    if (l1 == 0 || l2 == 0) return 1;
    const double turn_cos = std::max(-1.0, std::min(1.0, (x1 * x2 + y1 * y2) / (l1 * l2)));
    const double half = std::sqrt((1 + turn_cos) / 2);
    return (join == Join::Miter && half >= kMitreLimitCosine) ? 1 : half;
}

double JoinFactor(const std::vector<Point> &points, bool closed, Join join) {
    if (join == Join::Round || points.size() < 3) return 1;
    double factor = 1;
    const size_t n = points.size();
    // The direction of the edge that ends at point i (skipping repeats).
    double prev_x = 0, prev_y = 0;
    bool have_prev = false;
    const size_t steps = closed ? n + 1 : n;
    for (size_t k = 1; k <= steps; ++k) {
        const Point &a = points[(k - 1) % n];
        const Point &b = points[k % n];
        double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        dx /= length;
        dy /= length;
        if (have_prev) factor = std::min(factor, CornerFactor(prev_x, prev_y, dx, dy, join));
        prev_x = dx;
        prev_y = dy;
        have_prev = true;
    }
    return factor;
}

// Liang-Barsky: the part t0..t1 of from->to inside box; false when none.
bool ClipSegment(const Box &box, double x1, double y1, double x2, double y2, double &t0, double &t1) {
    t0 = 0;
    t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

Point Round(double x, double y) { return Point{int32_t(std::lround(x)), int32_t(std::lround(y))}; }

Point Along(const Point &a, const Point &b, double t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return Round(a.x + (double(b.x) - a.x) * t, a.y + (double(b.y) - a.y) * t);
}

// Open polyline through points, clipped segment by segment to box: runs of
// connected surviving pieces.
bool ClipPolyline(const Box &box, const std::vector<Point> &points, PointRuns &out) {
    // Every point in the box: every segment survives whole (t0 = 0, t1 = 1
    // exactly), one run of all the points, without a clip per segment.
    const bool all_inside = std::all_of(points.begin(), points.end(), [&](const Point &p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    });
    if (all_inside && points.size() >= 2) {
        out.points.insert(out.points.end(), points.begin(), points.end());
        out.lengths.push_back(int32_t(points.size()));
        return true;
    }
    bool open_run = false;
    bool last_end_survived = false;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point &a = points[i - 1], &b = points[i];
        double t0, t1;
        last_end_survived = false;
        if (!ClipSegment(box, a.x, a.y, b.x, b.y, t0, t1)) {
            open_run = false;
            continue;
        }
        if (!open_run || t0 > 0) {
            out.points.push_back(Along(a, b, t0));
            out.lengths.push_back(1);
        }
        out.points.push_back(Along(a, b, t1));
        ++out.lengths.back();
        open_run = t1 == 1;
        last_end_survived = t1 == 1;
    }
    return last_end_survived;
}

// Sutherland-Hodgman against one side of box. Inside the box, the clipped
// polygon has the crossings of the original (the new edges lie on the box's
// sides), so even-odd filling gives the same pixels there.
template <typename Inside, typename Cross>
void ClipPolygonSide(const std::vector<std::pair<double, double>> &in,
                     std::vector<std::pair<double, double>> &out, Inside inside, Cross cross) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const auto &current = in[i];
        const auto &previous = in[(i + n - 1) % n];
        const bool in_current = inside(current), in_previous = inside(previous);
        if (in_current) {
            if (!in_previous) out.push_back(cross(previous, current));
            out.push_back(current);
        } else if (in_previous) {
            out.push_back(cross(previous, current));
        }
    }
}

using DPoint = std::pair<double, double>;

// Clips the polygon in `a` (consumed) to box and appends it to out as one run.
void ClipPolygonInPlace(const Box &box, std::vector<DPoint> &a, PointRuns &out) {
    using P = DPoint;
    static std::vector<P> b;
    auto cross_x = [](double x) {
        return [x](const P &p, const P &q) {
            const double t = (x - p.first) / (q.first - p.first);
            return P{x, p.second + (q.second - p.second) * t};
        };
    };
    auto cross_y = [](double y) {
        return [y](const P &p, const P &q) {
            const double t = (y - p.second) / (q.second - p.second);
            return P{p.first + (q.first - p.first) * t, y};
        };
    };
    ClipPolygonSide(a, b, [&](const P &p) { return p.first >= box.left; }, cross_x(box.left));
    ClipPolygonSide(b, a, [&](const P &p) { return p.first <= box.right; }, cross_x(box.right));
    ClipPolygonSide(a, b, [&](const P &p) { return p.second >= box.top; }, cross_y(box.top));
    ClipPolygonSide(b, a, [&](const P &p) { return p.second <= box.bottom; }, cross_y(box.bottom));
    if (a.empty()) return;
    for (const P &p : a) out.points.push_back(Round(p.first, p.second));
    out.lengths.push_back(int32_t(a.size()));
}

void ClipPolygon(const Box &box, const std::vector<Point> &points, PointRuns &out) {
    static std::vector<DPoint> a;
    a.clear();
    for (const Point &p : points) a.emplace_back(p.x, p.y);
    ClipPolygonInPlace(box, a, out);
}

// A polygon for a non-zero (winding) fill: turned counter-clockwise in the
// x-right, y-down plane when its area is negative, so that overlapping pieces
// add up instead of cancelling.
void AddPiece(const Box &box, std::vector<DPoint> &piece, PointRuns &out) {
    double area = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        const DPoint &p = piece[i], &q = piece[(i + 1) % piece.size()];
        area += p.first * q.second - q.first * p.second;
    }
    if (area == 0) return;
    if (area < 0) std::reverse(piece.begin(), piece.end());
    ClipPolygonInPlace(box, piece, out);
}

// Points around v from direction angle `from` over `sweep` radians at radius r,
// a quarter pixel from the circle.
void AddFan(std::vector<DPoint> &piece, const Point &v, double r, double from, double sweep) {
    const double step = std::sqrt(2 / std::max(r, 1.0));
    const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / step)));
    for (int i = 0; i <= steps; ++i) {
        const double t = from + sweep * i / steps;
        piece.emplace_back(v.x + r * std::cos(t), v.y + r * std::sin(t));
    }
}

// The pixels a pen of half-width r sets along the chain of points, as
// polygons for a winding fill clipped to box: one rectangle per segment, the
// joins between them, and the two end caps of an open chain.
void StrokeChain(const std::vector<Point> &points, bool closed, double r, Cap cap, Join join,
                 const Box &box, PointRuns &out) {
    static std::vector<DPoint> piece;
    const size_t n = points.size();
    struct Edge {
        Point a, b;
        double dx, dy;  // unit direction
    };
    static std::vector<Edge> edges;
    edges.clear();
    const size_t count = closed ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
        const Point &a = points[i], &b = points[(i + 1) % n];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        edges.push_back(Edge{a, b, dx / length, dy / length});
    }
    if (edges.empty()) {
        // A chain of one point: only round and projecting caps draw it.
        piece.clear();
        if (cap == Cap::Round) AddFan(piece, points[0], r, 0, 2 * kPi);
        if (cap == Cap::Square) {
            const double x = points[0].x, y = points[0].y;
            piece = {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}};
        }
        if (!piece.empty()) AddPiece(box, piece, out);
        return;
    }
    for (const Edge &e : edges) {
        const double nx = -e.dy * r, ny = e.dx * r;
        piece = {{e.a.x + nx, e.a.y + ny}, {e.b.x + nx, e.b.y + ny}, {e.b.x - nx, e.b.y - ny},
                 {e.a.x - nx, e.a.y - ny}};
        AddPiece(box, piece, out);
    }
    // Joins: on the outside of each turn.
    const size_t joins = closed ? edges.size() : edges.size() - 1;
    for (size_t i = 0; i < joins; ++i) {
        const Edge &in = edges[i], &next = edges[(i + 1) % edges.size()];
        const double z = in.dx * next.dy - in.dy * next.dx;
        if (z == 0 && in.dx * next.dx + in.dy * next.dy > 0) continue;  // straight on
        const double side = z > 0 ? -1 : 1;  // the outer normal's side
        const double n1x = -in.dy * side, n1y = in.dx * side;
        const double n2x = -next.dy * side, n2y = next.dx * side;
        const Point &v = in.b;
        piece.clear();
        piece.emplace_back(v.x, v.y);
        const double half = CornerFactor(in.dx, in.dy, next.dx, next.dy, Join::Bevel);
        if (join == Join::Round) {
            const double from = std::atan2(n1y, n1x);
            double sweep = std::atan2(n2y, n2x) - from;
            while (sweep > kPi) sweep -= 2 * kPi;
            while (sweep < -kPi) sweep += 2 * kPi;
            AddFan(piece, v, r, from, sweep);
        } else {
            piece.emplace_back(v.x + n1x * r, v.y + n1y * r);
            if (join == Join::Miter && half >= kMitreLimitCosine) {
                const double bx = n1x + n2x, by = n1y + n2y;
                const double bl = std::hypot(bx, by);
                if (bl > 0) piece.emplace_back(v.x + bx / bl * r / half, v.y + by / bl * r / half);
            }
            piece.emplace_back(v.x + n2x * r, v.y + n2y * r);
        }
        AddPiece(box, piece, out);
    }
    if (closed || cap == Cap::Flat) return;
    // Caps beyond the two ends.
    const Edge &first = edges.front(), &last = edges.back();
    const struct {
        Point v;
        double dx, dy;  // pointing out of the chain
    } ends[2] = {{first.a, -first.dx, -first.dy}, {last.b, last.dx, last.dy}};
    for (const auto &end : ends) {
        piece.clear();
        const double nx = -end.dy * r, ny = end.dx * r;
        if (cap == Cap::Square) {
            piece = {{end.v.x + nx, end.v.y + ny},
                     {end.v.x + nx + end.dx * r, end.v.y + ny + end.dy * r},
                     {end.v.x - nx + end.dx * r, end.v.y - ny + end.dy * r},
                     {end.v.x - nx, end.v.y - ny}};
        } else {
            AddFan(piece, end.v, r, std::atan2(ny, nx), -kPi);
        }
        AddPiece(box, piece, out);
    }
}


bool BoxesMeet(Target target, double left, double top, double right, double bottom) {
    return right >= 0 && bottom >= 0 && left <= target.width - 1 && top <= target.height - 1;
}

}  // namespace


namespace {

bool Inside(Target target, Point p) { return p.x >= 0 && p.y >= 0 && p.x < target.width && p.y < target.height; }

}  // namespace

LinePlan PlanLine(Target target, Point from, Point to, int32_t pen_width) {
    LinePlan plan;
    // The common line: both ends on the target and a pen no cap can narrow
    // (CapWidth never goes below 4), so nothing is clipped or capped and the
    // plan is the line itself, without measuring a distance.
    if (pen_width <= 4 && Inside(target, from) && Inside(target, to)) {
        plan.draw = true;
        plan.from = from;
        plan.to = to;
        plan.end_pixel = true;
        plan.pen_width = pen_width;
        return plan;
    }
    const double bound =
        std::min(std::max(FarthestCorner(target, from.x, from.y), FarthestCorner(target, to.x, to.y)),
                 ChainBound(target, {from, to}, false));
    plan.pen_width = CapWidth(pen_width, bound, 1);
    double t0, t1;
    if (!ClipSegment(Grown(target, Margin(plan.pen_width)), from.x, from.y, to.x, to.y, t0, t1))
        return plan;
    plan.draw = true;
    plan.from = Along(from, to, t0);
    plan.to = Along(from, to, t1);
    plan.end_pixel = t1 == 1;
    return plan;
}

namespace {

ListPlan PlanPoints(Target target, const std::vector<Point> &points, bool closed,
                    int32_t pen_width, double join_factor, Join join, Cap cap, PointRuns &out,
                    bool widened = false) {
    ListPlan plan;
    out.Clear();
    if (points.empty()) return plan;
    // A pen no cap can narrow (CapWidth never goes below 4) needs no
    // distance measured: a few hypot calls per point were most of a
    // 100-point line's time.
    plan.pen_width = pen_width;
    if (pen_width > kNarrowestCap) {
        double bound = 0;
        for (const Point &p : points) bound = std::max(bound, FarthestCorner(target, p.x, p.y));
        bound = std::min(bound, ChainBound(target, points, closed));
        plan.pen_width = CapWidth(pen_width, bound, join_factor);
    }
    // A closed shape whose capped pen reaches every target pixel from every
    // point of its outline covers the whole target.
    if (closed && plan.pen_width < pen_width) {
        plan.kind = ListKind::Cover;
        return plan;
    }
    const bool many = widened && points.size() > kManyWidenedPoints && plan.pen_width >= 2;
    if (!closed && (plan.pen_width > kWidePen || many)) {
        StrokeChain(points, false, plan.pen_width / 2.0, cap, join, Grown(target, 2), out);
        if (!out.lengths.empty()) plan.kind = ListKind::Stroke;
        return plan;
    }
    const Box box = Grown(target, Margin(plan.pen_width));
    if (closed) {
        ClipPolygon(box, points, out);
    } else if (points.size() == 1) {
        // A single point: its own run when it lies in the grown target.
        const Point &p = points[0];
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) {
            out.points.push_back(p);
            out.lengths.push_back(1);
            plan.end_pixel = true;
        }
    } else {
        plan.end_pixel = ClipPolyline(box, points, out);
    }
    if (!out.lengths.empty()) plan.kind = ListKind::Runs;
    return plan;
}

}  // namespace

ListPlan PlanPointList(Target target, const std::vector<Point> &points, bool closed,
                       int32_t pen_width, Join join, Cap cap, PointRuns &out, bool widened) {
    const double join_factor = pen_width > kNarrowestCap ? JoinFactor(points, closed, join) : 1;
    return PlanPoints(target, points, closed, pen_width, join_factor, join, cap, out, widened);
}

RectanglePlan PlanRectangleOutline(Target target, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t pen_width, Join join, PointRuns &out) {
    out.Clear();
    RectanglePlan plan;
    const int64_t right = int64_t(x) + width, bottom = int64_t(y) + height;
    double bound = 0;
    for (double cx : {double(x), double(right)})
        for (double cy : {double(y), double(bottom)}) bound = std::max(bound, FarthestCorner(target, cx, cy));
    const Point corners[4] = {{x, y}, {int32_t(right), y}, {int32_t(right), int32_t(bottom)}, {x, int32_t(bottom)}};
    bound = std::min(bound, ChainBound(target, {corners[0], corners[1], corners[2], corners[3]}, true));
    // Right-angled corners: a bevel reaches cos 45 degrees of the half-width out.
    plan.pen_width = CapWidth(pen_width, bound, join == Join::Bevel ? std::sqrt(0.5) : 1);
    if (plan.pen_width < pen_width) {
        plan.kind = ListKind::Cover;
        return plan;
    }
    const double m = Margin(plan.pen_width);
    if (!BoxesMeet(target, x - m, y - m, right + m, bottom + m)) return plan;
    if (plan.pen_width > kWidePen) {
        StrokeChain({corners[0], corners[1], corners[2], corners[3]}, true, plan.pen_width / 2.0, Cap::Flat,
                    join, Grown(target, 2), out);
        if (!out.lengths.empty()) plan.kind = ListKind::Stroke;
        return plan;
    }
    // A side beyond the grown target moves onto its edge: still more than
    // the pen's reach outside, and the visible sides keep their pixels.
    const int64_t margin = int64_t(m);
    plan.left = int32_t(std::max<int64_t>(x, -margin));
    plan.top = int32_t(std::max<int64_t>(y, -margin));
    plan.right = int32_t(std::min<int64_t>(right, target.width - 1 + margin)) + 1;
    plan.bottom = int32_t(std::min<int64_t>(bottom, target.height - 1 + margin)) + 1;
    plan.kind = ListKind::Runs;
    return plan;
}

RectanglePlan PlanRectangleFill(Target target, int32_t x, int32_t y, int32_t width, int32_t height) {
    RectanglePlan plan;
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, target.width);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, target.height);
    if (left >= right || top >= bottom) return plan;
    plan.kind = ListKind::Runs;
    plan.left = int32_t(left);
    plan.top = int32_t(top);
    plan.right = int32_t(right);
    plan.bottom = int32_t(bottom);
    return plan;
}

namespace {

struct Ellipse {
    double cx, cy, a, b;  // centre and semi-axes (horizontal, vertical)
};

// (x, y) inside the ellipse with the semi-axes grown by `grow` (negative:
// shrunk)? Scaled so the grown ellipse is the unit circle.
double EllipseValue(const Ellipse &e, double grow, double x, double y) {
    const double dx = (x - e.cx) / (e.a + grow), dy = (y - e.cy) / (e.b + grow);
    return dx * dx + dy * dy;
}

bool TargetInsideInner(Target target, const Ellipse &e, double margin) {
    if (e.a - margin <= 0 || e.b - margin <= 0) return false;
    const double w = target.width - 1, h = target.height - 1;
    for (double x : {0.0, w})
        for (double y : {0.0, h})
            if (EllipseValue(e, -margin, x, y) >= 1) return false;
    return true;  // the inner ellipse is convex: the corners decide
}

bool TargetOutsideOuter(Target target, const Ellipse &e, double margin) {
    // Scaling both axes keeps the target a rectangle: its point nearest the
    // centre is the clamped centre.
    const double x = std::min(std::max(e.cx, 0.0), double(target.width - 1));
    const double y = std::min(std::max(e.cy, 0.0), double(target.height - 1));
    return EllipseValue(e, margin, x, y) > 1;
}

// Points on the arc, close enough that the chords between them stay within
// a quarter pixel of it, from angle1 over angle2 (radians),
// counter-clockwise for positive angle2 as X measures it (y grows down).
void ArcPoints(const Ellipse &e, double start, double sweep, std::vector<Point> &out) {
    // Chords whose middle lies at most a quarter pixel inside the curve: the
    // angle step t with R t^2 / 8 <= 1/4 on the larger radius R.
    const double step_limit = std::sqrt(2 / std::max(std::max(e.a, e.b), 1.0));
    const double steps_wanted = std::ceil(std::fabs(sweep) / step_limit);
    const size_t steps = size_t(std::max(2.0, steps_wanted));
    const double step = sweep / double(steps);
    const double cos_step = std::cos(step), sin_step = std::sin(step);
    double c = std::cos(start), s = std::sin(start);
    for (size_t i = 0; i <= steps; ++i) {
        if (i % 256 == 0) {  // the rotation drifts: start again from the exact angle
            c = std::cos(start + step * double(i));
            s = std::sin(start + step * double(i));
        }
        const Point p = Round(e.cx + c * e.a, e.cy - s * e.b);
        if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
        const double next_c = c * cos_step - s * sin_step;
        s = s * cos_step + c * sin_step;
        c = next_c;
    }
}

// The sharpest corner of a pie (arc, radius to the centre, radius back) or a
// chord (arc, straight back to its start), from the arc's own tangents.
double ArcCornerFactor(const Ellipse &e, double start, double sweep, bool pie, Join join) {
    const double end = start + sweep;
    const double sign = sweep < 0 ? -1 : 1;
    // Screen direction of travel along the arc at parameter t (y grows down).
    auto tangent = [&](double t, double &dx, double &dy) {
        dx = -e.a * std::sin(t) * sign;
        dy = -e.b * std::cos(t) * sign;
    };
    const double sx = e.a * std::cos(start), sy = -e.b * std::sin(start);  // from the centre
    const double ex = e.a * std::cos(end), ey = -e.b * std::sin(end);
    double t1x, t1y, t2x, t2y;
    tangent(start, t1x, t1y);
    tangent(end, t2x, t2y);
    if (pie) {
        return std::min(std::min(CornerFactor(t2x, t2y, -ex, -ey, join), CornerFactor(-ex, -ey, sx, sy, join)),
                        CornerFactor(sx, sy, t1x, t1y, join));
    }
    return std::min(CornerFactor(t2x, t2y, sx - ex, sy - ey, join), CornerFactor(sx - ex, sy - ey, t1x, t1y, join));
}

// About the length of the arc's outline: Ramanujan's perimeter of the
// ellipse by the part of the turn it sweeps, with 2 % to spare, and its
// straight sides. It only chooses how the arc is drawn.
double OutlineLength(const Ellipse &e, double sweep, ArcKind kind) {
    const double a = e.a, b = e.b;
    const double perimeter = kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    const double part = std::min(std::fabs(sweep) / (2 * kPi), 1.0);
    const double sides = kind == ArcKind::Pie || kind == ArcKind::Chord ? 2 * std::max(a, b) : 0;
    return 1.02 * perimeter * part + sides;
}

}  // namespace

ArcPlan PlanArc(Target target, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t angle1, int32_t angle2, ArcKind kind, int32_t pen_width, Join join,
                Cap cap, PointRuns &out, int32_t dashed_width) {
    ArcPlan plan;
    out.Clear();
    const bool full = kind == ArcKind::Ellipse || std::abs(angle2) >= kFullCircle;
    const bool outline = kind == ArcKind::Outline;
    const Ellipse e{x + width * 0.5, y + height * 0.5, width * 0.5, height * 0.5};

    // The pen cap. Every target point q is within max(|q - c| - b, a - |q - c|)
    // of a full ellipse (the ray from c through q meets it between b and a);
    // a part of it is no farther than the farthest corner of its box.
    double bound;
    if (full) {
        const double nx = std::min(std::max(e.cx, 0.0), double(target.width - 1));
        const double ny = std::min(std::max(e.cy, 0.0), double(target.height - 1));
        const double dmin = Distance(nx, ny, e.cx, e.cy);
        const double dmax = FarthestCorner(target, e.cx, e.cy);
        bound = std::max(std::max(dmax - std::min(e.a, e.b), std::max(e.a, e.b) - dmin), 0.0);
    } else {
        bound = std::max(std::max(FarthestCorner(target, x, y), FarthestCorner(target, x + width, y)),
                         std::max(FarthestCorner(target, x, y + height),
                                  FarthestCorner(target, x + width, y + height)));
    }
    // A pie or chord has corners where its straight sides meet the arc; an
    // open arc and a full ellipse have none.
    const double start = angle1 / 64.0 * kPi / 180;
    const double sweep = full ? 2 * kPi : angle2 / 64.0 * kPi / 180;
    const double join_factor =
        (full || outline) ? 1 : ArcCornerFactor(e, start, sweep, kind == ArcKind::Pie, join);
    plan.pen_width = CapWidth(pen_width, bound, join_factor);
    if (full && plan.pen_width < pen_width) {
        plan.action = ArcAction::Cover;
        return plan;
    }
    const double m = Margin(plan.pen_width);
    if (!BoxesMeet(target, x - m, y - m, x + width + m, y + height + m)) return plan;
    if (TargetOutsideOuter(target, e, m)) return plan;
    if (outline && TargetInsideInner(target, e, m)) return plan;

    // GDI's own arc when its box is not far larger than the target: by the
    // larger side, and by area, so that a long thin target (108 x 65510,
    // say) does not hand GDI a whole 65535-pixel ellipse for the few pixels
    // it shows.
    const int64_t larger = std::max(target.width, target.height);
    const int64_t area = int64_t(target.width) * target.height;
    const bool wide = plan.pen_width > kWidePen;
    const bool long_dashes =
        dashed_width > 0 &&
        OutlineLength(e, sweep, kind) > double(kLongDashedArc * DashPeriod(dashed_width));
    if (std::max(width, height) <= std::min(kLargeArcFactor * larger, kLargestGdiArc) &&
        int64_t(width) * height <= kLargeArcAreaFactor * area && !wide && !long_dashes) {
        plan.action = ArcAction::Gdi;
        return plan;
    }

    // Far larger than the target, or a wide pen: the visible part from
    // points on the arc. A full outline's points end where they start, so
    // it is clipped as a line (the pieces the clip leaves stay open); a fill
    // is clipped as a polygon.
    static std::vector<Point> points;
    points.clear();
    if (kind == ArcKind::Pie && !full) points.push_back(Round(e.cx, e.cy));
    ArcPoints(e, start, sweep, points);
    if (wide) {
        const Box box = Grown(target, 2);
        if (!outline) {
            static std::vector<DPoint> inside;
            inside.clear();
            for (const Point &p : points) inside.emplace_back(p.x, p.y);
            AddPiece(box, inside, out);
        }
        StrokeChain(points, !outline || full, plan.pen_width / 2.0, cap, join, box, out);
        plan.action = out.lengths.empty() ? ArcAction::Nothing : ArcAction::Stroke;
        return plan;
    }
    const ListPlan list =
        PlanPoints(target, points, !outline, pen_width, join_factor, join, cap, out);
    plan.pen_width = list.pen_width;
    if (list.kind == ListKind::Cover) plan.action = ArcAction::Cover;
    if (list.kind == ListKind::Runs) plan.action = ArcAction::Runs;
    return plan;
}

bool TextMayReach(Target target, int32_t x, int32_t y, int64_t characters, int32_t max_advance,
                  int32_t ascent, int32_t descent) {
    const int64_t advance = std::max<int64_t>(max_advance, 0) + 1;
    const int64_t height = std::max<int64_t>(int64_t(ascent) + descent, 0) + 1;
    if (x > int64_t(target.width) + advance) return false;
    if (int64_t(x) + (characters + 1) * advance < -advance) return false;
    if (y - height > int64_t(target.height) + height) return false;
    if (y + height < -height) return false;
    return true;
}

}  // namespace request_bounds
