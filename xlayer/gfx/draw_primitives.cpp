// Points, lines, segments, rectangles, arcs, polygons and area copies, each
// as GDI calls on the target's memory DC inside the request frame. GDI leaves
// out right and bottom edges and the last pixel of a line; the coordinates
// below add them back where X draws them.
//
// The raster function applies to everything drawn with the pen or through
// the DC's ROP2, SetPixelV included, so that a line or point drawn twice with
// GXxor restores the target. FillRect and BitBlt ignore it.
#include "gfx/gdi_state.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kFullCircle = 360 * 64;

// X's coordinate sums are 32-bit sums: they wrap, they are not undefined.
int32_t Wrap32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

// The absolute position of point i. With CoordModePrevious every point after
// the first is relative to the absolute position of the one before it.
POINT NextPoint(const POINT &previous, const XPoint &point, int i, int mode) {
    if (mode == CoordModePrevious && i > 0)
        return POINT{Wrap32(int64_t(previous.x) + point.x), Wrap32(int64_t(previous.y) + point.y)};
    return POINT{point.x, point.y};
}

// Converts XPoints to absolute GDI points.
bool ConvertPoints(const XPoint *points, int npoints, int mode, std::vector<POINT> &out) {
    try {
        out.resize(size_t(npoints));
    } catch (...) {
        return false;
    }
    POINT current{0, 0};
    for (int i = 0; i < npoints; ++i) out[size_t(i)] = current = NextPoint(current, points[i], i, mode);
    return true;
}

// Scratch for Polyline and Polygon, reused across requests. Touched only
// under the global lock.
std::vector<POINT> &PointScratch() {
    static std::vector<POINT> points;
    return points;
}

// A point, or the end point GDI leaves out of a line, in the foreground.
// SetPixelV runs through the DC's ROP2 like the pen does.
void SetForegroundPixel(const AppliedGC &applied, int x, int y) {
    SetPixelV(applied.dc, x, y, PixelToColorref(applied.gc->foreground));
}

// The drawing of each kind of element, on a DC that holds what it uses; the
// single requests and the array requests share them.
void DrawLine(const AppliedGC &applied, int x1, int y1, int x2, int y2) {
    MoveToEx(applied.dc, x1, y1, nullptr);
    LineTo(applied.dc, x2, y2);
    SetForegroundPixel(applied, x2, y2);
}

void DrawRectangle(const AppliedGC &applied, int x, int y, unsigned width, unsigned height) {
    Rectangle(applied.dc, x, y, Wrap32(int64_t(x) + width + 1), Wrap32(int64_t(y) + height + 1));
}

// FillRect takes the brush itself: nothing is selected for a fill.
void FillRectangle(const AppliedGC &applied, int x, int y, unsigned width, unsigned height) {
    const RECT rect{x, y, Wrap32(int64_t(x) + width), Wrap32(int64_t(y) + height)};
    FillRect(applied.dc, &rect, applied.fill_brush);
}

struct ArcEnds {
    int32_t start_x, start_y;  // the radial point at angle1
    int32_t end_x, end_y;      // the radial point at angle1 + angle2
};

// The two points where an X arc (angles in 1/64 degree, counter-clockwise
// from three o'clock) meets the ellipse inscribed in width x height. When
// they would coincide for a non-empty arc the end moves one pixel right, so
// that GDI does not take it for a full ellipse.
ArcEnds ArcRadials(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle1,
                   int32_t angle2) {
    constexpr double kPi = 3.141592653589793;
    const double half_w = width * 0.5;
    const double half_h = height * 0.5;
    const double cx = x + half_w;
    const double cy = y + half_h;
    const double a1 = angle1 * 0.015625 * kPi / 180;
    const double a2 = Wrap32(int64_t(angle1) + angle2) * 0.015625 * kPi / 180;

    ArcEnds ends;
    ends.start_x = Wrap32(std::llround(cx + std::cos(a1) * half_w));
    ends.start_y = Wrap32(std::llround(cy - std::sin(a1) * half_h));
    ends.end_x = Wrap32(std::llround(cx + std::cos(a2) * half_w));
    ends.end_y = Wrap32(std::llround(cy - std::sin(a2) * half_h));
    if (angle2 != 0 && ends.end_x == ends.start_x && ends.end_y == ends.start_y) ++ends.end_x;
    return ends;
}

enum class ArcKind { Outline, Fill };

constexpr uint32_t UsesOf(ArcKind kind) {
    return kind == ArcKind::Outline ? kOutlineUses : kFilledShapeUses;
}

// What an arc selects: an outline needs the brush only when it is a full
// ellipse (Arc has no interior), so a partial arc leaves the DC's brush alone.
uint32_t ArcSelects(ArcKind kind, int angle2) {
    if (kind == ArcKind::Outline && std::llabs(angle2) < kFullCircle) return kLineUses;
    return UsesOf(kind);
}

void DrawArc(const AppliedGC &applied, int x, int y, unsigned width, unsigned height, int angle1,
             int angle2, ArcKind kind) {
    HDC dc = applied.dc;
    const int32_t right = Wrap32(int64_t(x) + width + 1);
    const int32_t bottom = Wrap32(int64_t(y) + height + 1);

    if (std::llabs(angle2) >= kFullCircle) {
        Ellipse(dc, x, y, right, bottom);
        return;
    }
    ArcEnds ends = ArcRadials(x, y, int32_t(width), int32_t(height), angle1, angle2);
    // GDI always runs counter-clockwise from the first point to the second:
    // a clockwise X arc is the counter-clockwise arc from its end to its start.
    if (angle2 < 0) {
        std::swap(ends.start_x, ends.end_x);
        std::swap(ends.start_y, ends.end_y);
    }
    if (kind == ArcKind::Outline)
        Arc(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
    else if (applied.gc->arc_mode == ArcChord)
        Chord(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
    else
        Pie(dc, x, y, right, bottom, ends.start_x, ends.start_y, ends.end_x, ends.end_y);
}

// A single request: one frame around one element.
template <typename Draw>
int DrawOne(Drawable d, GC gc, uint32_t uses, uint32_t select, Draw draw) {
    RequestFrame frame;
    if (!frame.Begin(d, gc, uses, select)) return 0;
    draw(frame.applied());
    return 1;
}

template <typename Draw>
int DrawOne(Drawable d, GC gc, uint32_t uses, Draw draw) {
    return DrawOne(d, gc, uses, uses, draw);
}

// XDrawLines and XFillPolygon: one frame, all points converted into the
// reused scratch array, then one GDI call through them.
template <typename DrawPoints>
int DrawPointList(Drawable d, GC gc, const XPoint *points, int npoints, int mode, int fewest,
                  uint32_t uses, DrawPoints draw) {
    if (!points || npoints < fewest) return 0;
    RequestFrame frame;
    if (!frame.Resolve(d, gc)) return 0;
    std::vector<POINT> &scratch = PointScratch();
    if (!ConvertPoints(points, npoints, mode, scratch)) return 0;
    frame.Apply(uses);
    draw(frame.applied(), scratch);
    return 1;
}

// The requests over arrays run one request per element, each holding the
// lock on its own, with the GC worked out once (ArrayRequest); they answer 1,
// and without an array they answer `without_array`. draw_one gets the
// element's request and the element.
template <typename Element, typename DrawOne>
int ForEachElement(Drawable d, GC gc, uint32_t uses, const Element *elements, int count,
                   int without_array, DrawOne draw_one) {
    if (!elements) return without_array;
    ArrayRequest request(d, gc, uses);
    for (int i = 0; i < count; ++i) draw_one(request, elements[i]);
    return 1;
}

}  // namespace

extern "C" {

int XDrawPoint(Display *, Drawable d, GC gc, int x, int y) {
    return DrawOne(d, gc, kPointUses,
                   [&](const AppliedGC &applied) { SetForegroundPixel(applied, x, y); });
}

int XDrawPoints(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    POINT current{0, 0};
    int i = 0;
    return ForEachElement(d, gc, kPointUses, points, npoints, 1,
                          [&](ArrayRequest &request, const XPoint &point) {
                              current = NextPoint(current, point, i++, mode);
                              request.Element([&](const AppliedGC &applied) {
                                  SetForegroundPixel(applied, current.x, current.y);
                              });
                          });
}

int XDrawLine(Display *, Drawable d, GC gc, int x1, int y1, int x2, int y2) {
    return DrawOne(d, gc, kLineUses,
                   [&](const AppliedGC &applied) { DrawLine(applied, x1, y1, x2, y2); });
}

int XDrawLines(Display *, Drawable d, GC gc, XPoint *points, int npoints, int mode) {
    return DrawPointList(d, gc, points, npoints, mode, 2, kLineUses,
                         [](const AppliedGC &applied, const std::vector<POINT> &line) {
                             Polyline(applied.dc, line.data(), int(line.size()));
                             // Only the last point of the whole line is missing;
                             // Polyline draws the joints.
                             SetForegroundPixel(applied, line.back().x, line.back().y);
                         });
}

int XDrawSegments(Display *, Drawable d, GC gc, XSegment *segments, int nsegments) {
    return ForEachElement(d, gc, kLineUses, segments, nsegments, 0,
                          [](ArrayRequest &request, const XSegment &s) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawLine(applied, s.x1, s.y1, s.x2, s.y2);
                              });
                          });
}

int XDrawRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    return DrawOne(d, gc, kOutlineUses, [&](const AppliedGC &applied) {
        DrawRectangle(applied, x, y, width, height);
    });
}

int XDrawRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    return ForEachElement(d, gc, kOutlineUses, rectangles, nrectangles, 1,
                          [](ArrayRequest &request, const XRectangle &r) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawRectangle(applied, r.x, r.y, r.width, r.height);
                              });
                          });
}

int XFillRectangle(Display *, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    return DrawOne(d, gc, kFillRectUses, [&](const AppliedGC &applied) {
        FillRectangle(applied, x, y, width, height);
    });
}

int XFillRectangles(Display *, Drawable d, GC gc, XRectangle *rectangles, int nrectangles) {
    return ForEachElement(d, gc, kFillRectUses, rectangles, nrectangles, 1,
                          [](ArrayRequest &request, const XRectangle &r) {
                              request.Element([&](const AppliedGC &applied) {
                                  FillRectangle(applied, r.x, r.y, r.width, r.height);
                              });
                          });
}

int XDrawArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    return DrawOne(d, gc, UsesOf(ArcKind::Outline), ArcSelects(ArcKind::Outline, angle2),
                   [&](const AppliedGC &applied) {
        DrawArc(applied, x, y, width, height, angle1, angle2, ArcKind::Outline);
    });
}

int XDrawArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    return ForEachElement(d, gc, UsesOf(ArcKind::Outline), arcs, narcs, 0,
                          [](ArrayRequest &request, const XArc &a) {
                              request.Element(ArcSelects(ArcKind::Outline, a.angle2),
                                              [&](const AppliedGC &applied) {
                                                  DrawArc(applied, a.x, a.y, a.width, a.height,
                                                          a.angle1, a.angle2, ArcKind::Outline);
                                              });
                          });
}

int XFillArc(Display *, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    return DrawOne(d, gc, UsesOf(ArcKind::Fill), [&](const AppliedGC &applied) {
        DrawArc(applied, x, y, width, height, angle1, angle2, ArcKind::Fill);
    });
}

int XFillArcs(Display *, Drawable d, GC gc, XArc *arcs, int narcs) {
    return ForEachElement(d, gc, UsesOf(ArcKind::Fill), arcs, narcs, 0,
                          [](ArrayRequest &request, const XArc &a) {
                              request.Element([&](const AppliedGC &applied) {
                                  DrawArc(applied, a.x, a.y, a.width, a.height, a.angle1,
                                          a.angle2, ArcKind::Fill);
                              });
                          });
}

int XFillPolygon(Display *, Drawable d, GC gc, XPoint *points, int npoints, int, int mode) {
    return DrawPointList(d, gc, points, npoints, mode, 3, kFilledShapeUses,
                         [](const AppliedGC &applied, const std::vector<POINT> &outline) {
                             // The DC's fill mode stays GDI's default, alternate (even-odd).
                             Polygon(applied.dc, outline.data(), int(outline.size()));
                         });
}

int XCopyArea(Display *, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y) {
    RequestFrame frame;
    if (!frame.Resolve(dest, gc)) return 0;
    const DrawableRecord *source = LookupDrawable(src);
    if (!source || !source->memory_dc) return 0;
    // Applying the GC places its clip region on the destination; BitBlt with
    // SRCCOPY ignores the raster function.
    frame.Apply(kCopyUses);
    BitBlt(frame.dc(), dest_x, dest_y, int32_t(width), int32_t(height), source->memory_dc, src_x,
           src_y, SRCCOPY);
    return 1;
}

}  // extern "C"
