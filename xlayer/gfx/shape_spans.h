// X's pixel rules for drawing requests as spans: the geometry half of the one
// drawing pipeline (geometry -> clip -> painter). A request's shape becomes
// runs of pixels of one row, handed to a sink; the clip and the painter never
// see a shape, and the generators never see a pixel. Portable: no
// <windows.h>, no Xlib header; tested on the host under the sanitizers and
// fuzzed.
//
// A pixel's centre is where X puts it: pixel (x, y) is centred on the point
// (x, y) itself, so a thin XDrawArc(0, 0, 10, 10) sets pixels 0 and 10 of row
// 5 and a width-1 line along y = 5 sets row 5. Where a centre lies exactly
// on a boundary, it is inside when the inside lies immediately right of it
// (immediately below it, for a horizontal boundary).
//
// Every generator visits only the rows of `reach` and hands on only pixels
// inside it, so a shape far larger than the target costs what the target's
// rows cost, not what the shape's size would. Scratch space is reused from
// call to call, one set per thread: a sink must not call a generator. Coordinates are the protocol's
// (the caller has already brought them into INT16 range and sizes into
// CARD16), so no arithmetic here needs more than 64 bits.
#pragma once

#include <cstdint>

namespace spans {

// The pixels x0 <= x < x1, y0 <= y < y1.
struct Box {
    int32_t x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Where spans go: pixels left..right-1 of row y, left < right, inside the
// generator's reach. A generator may hand rows in any order; the spans one
// sink gets from one call are disjoint wherever X paints a pixel at most once
// (fills, wide lines, arcs, and thin lines but where two of their lines
// cross). With LineDoubleDash a pixel may go to both sinks where a wide
// stroke overlaps itself at a corner, as X paints it with both.
class SpanSink {
public:
    virtual void Span(int32_t y, int32_t left, int32_t right) = 0;
    // Rows y0 <= y < y1 of one span each, left..right-1: a rectangle in one
    // call, for sinks that do better than a call per row.
    virtual void Rows(int32_t y0, int32_t y1, int32_t left, int32_t right) {
        for (int32_t y = y0; y < y1; ++y) Span(y, left, right);
    }

protected:
    ~SpanSink() = default;
};

struct Point {
    int32_t x, y;
};

enum class CapStyle { NotLast, Butt, Round, Projecting };
enum class JoinStyle { Miter, Round, Bevel };
enum class LineStyle { Solid, OnOffDash, DoubleDash };
enum class FillRule { EvenOdd, Winding };
enum class ArcMode { Chord, PieSlice };

// A GC's line attributes. dashes/ndashes are its dash list (elements 1..255,
// ndashes > 0 whenever style is dashed); dash_offset its phase.
struct Stroke {
    int32_t width = 0;  // 0: X's thin line
    CapStyle cap = CapStyle::Butt;
    JoinStyle join = JoinStyle::Miter;
    LineStyle style = LineStyle::Solid;
    const uint8_t *dashes = nullptr;
    int32_t ndashes = 0;
    int32_t dash_offset = 0;
};

// The arc of the ellipse inscribed in the width x height box at (x, y), from
// angle1 over angle2, both in 64ths of a degree, counter-clockwise positive,
// 0 at three o'clock, as X measures them.
struct Arc {
    int32_t x, y, width, height, angle1, angle2;
};

// One polyline (XDrawLine is two points, XDrawRectangle the closed
// five-point outline): `on` gets its pixels, or those of its even dashes;
// `off`, when not null and the style is LineDoubleDash, those of its odd
// dashes. The dash pattern runs on across the corners and starts at the
// first point with dash_offset. Width 0: each segment's pixel nearest the
// ideal line at each step of its major axis (ties to the smaller minor
// coordinate), shared points once, a closed polyline's first point once, the
// last point left out by CapNotLast; dashes count those steps. Width >= 1:
// the centres inside the union of the segments' rectangles, joins (a mitre
// down to 11 degrees, then a bevel) and caps; dashes are measured along the
// line, with LineOnOffDash each even dash capped at both ends, with
// LineDoubleDash butt where dashes meet. Repeated points are one point; a
// line of one point is its caps (a disc, a square, or nothing).
void StrokePolyline(const Point *points, int32_t count, const Stroke &stroke, const Box &reach,
                    SpanSink &on, SpanSink *off);

// The band half the width either side of the arc's path along its normals,
// with the caps at its ends (none for a whole ellipse); a thin arc as a band
// one pixel wide. Exact for solid circles; otherwise the path is cut into
// chords straying under a tenth of a pixel from it. No extent, nothing.
void StrokeArc(const Arc &arc, const Stroke &stroke, const Box &reach, SpanSink &on,
               SpanSink *off);

// Pixels whose centres lie inside the polygon by the rule (points closed back
// to the first), with the protocol's rule for centres on an edge.
void FillPolygon(const Point *points, int32_t count, FillRule rule, const Box &reach,
                 SpanSink &sink);

// Centres inside the ellipse and in the pie slice or on the arc's side of the
// chord, exactly; a whole ellipse at 360 degrees; nothing when the width, the
// height or the extent is 0.
void FillArc(const Arc &arc, ArcMode mode, const Box &reach, SpanSink &sink);

}  // namespace spans
