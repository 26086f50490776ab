// Rounded rectangles: the plain Xlib way (rectangles, quarter arcs, segments),
// with the anti-aliased way tried first when it is allowed.
#include "render/rounded_shapes.h"

#include "render/aa_compositing.h"
#include "render/raster/env_switch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int quarter_turn = 90 * 64;  // arc angles are in 64ths of a degree
constexpr int32_t max_text_height = 40;

short as_short(int64_t v) {
    return static_cast<short>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}
unsigned short as_ushort(int64_t v) {
    return static_cast<unsigned short>(std::clamp<int64_t>(v, 0, UINT16_MAX));
}
unsigned int as_extent(int64_t v) {
    return static_cast<unsigned int>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

// The rounded form needs room for two corners along each side.
bool rounded_fits(int32_t r, int64_t w, int64_t h) {
    return r > 0 && 2 * static_cast<int64_t>(r) < std::min(w, h);
}

// The four quarter circles of diameter 2r in the corners, each spanning 90
// degrees: top left, top right, bottom right, bottom left.
void corner_arcs(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, XArc arcs[4]) {
    const int64_t d = 2 * static_cast<int64_t>(r);
    const int64_t xs[4] = {x1, x2 - d, x2 - d, x1};
    const int64_t ys[4] = {y1, y1, y2 - d, y2 - d};
    const int angles[4] = {quarter_turn, 0, 3 * quarter_turn, 2 * quarter_turn};
    for (int i = 0; i < 4; ++i) {
        arcs[i] = XArc{as_short(xs[i]), as_short(ys[i]), as_ushort(d), as_ushort(d),
                       static_cast<short>(angles[i]), static_cast<short>(quarter_turn)};
    }
}

// PELLMARK_ROUNDED is read on every call so that it can be changed while the
// program runs.
bool plain_shapes_requested() {
    return env_switch_is("PELLMARK_ROUNDED", {"0", "off"});
}

int32_t lighten_channel(int32_t v) {
    return static_cast<int32_t>(std::lround((255 - v) * RenderMetrics.lighten + v));
}
int32_t darken_channel(int32_t v) {
    return static_cast<int32_t>(std::lround(-v * RenderMetrics.darken + v));
}

// The anti-aliased radius follows the text height, not the style's radius.
int32_t antialiased_radius(const Style &style, int64_t w, int64_t h) {
    int32_t t = style.font ? style.font->ascent + style.font->descent : 0;
    t = std::max(t, RenderMetrics.min_text_height);
    t = std::min(t, max_text_height);
    const double scale = (h >= 90 || w >= 300) ? RenderMetrics.radius_scale_large
                                               : RenderMetrics.radius_scale_small;
    int64_t r = std::lround(t * scale);
    r = std::min(r, std::min(w, h) / 2);
    return static_cast<int32_t>(std::max<int64_t>(r, 0));
}

// True when the shape was drawn the anti-aliased way; false when the caller
// draws it the plain way.
bool try_antialiased(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                     int32_t y1, int32_t x2, int32_t y2, double factor) {
    if (!RenderMetrics.antialias) return false;
    if (plain_shapes_requested()) return false;
    if (!style.rgb_valid) return false;
    const RgbTriple &fill = style.fill_rgb;
    const RgbTriple top{lighten_channel(fill.r), lighten_channel(fill.g), lighten_channel(fill.b)};
    const RgbTriple bottom{darken_channel(fill.r), darken_channel(fill.g), darken_channel(fill.b)};
    const int64_t w = static_cast<int64_t>(x2) - x1;
    const int64_t h = static_cast<int64_t>(y2) - y1;
    const int32_t radius = antialiased_radius(style, w, h);
    return draw_aa_rounded_rect(display, drawable, gc, x1, y1, x2, y2, radius, &top, &bottom,
                                &style.stroke_rgb, factor, nullptr);
}

void fill_plain(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                int32_t y1, int32_t x2, int32_t y2) {
    const int64_t w = static_cast<int64_t>(x2) - x1;
    const int64_t h = static_cast<int64_t>(y2) - y1;
    const int32_t r = style.radius;
    XSetForeground(display, gc, style.fill_pixel);
    if (rounded_fits(r, w, h)) {
        XRectangle bands[2] = {
            {as_short(x1 + static_cast<int64_t>(r)), as_short(y1), as_ushort(w - 2 * int64_t{r}),
             as_ushort(h)},
            {as_short(x1), as_short(y1 + static_cast<int64_t>(r)), as_ushort(w),
             as_ushort(h - 2 * int64_t{r})},
        };
        XFillRectangles(display, drawable, gc, bands, 2);
        XArc arcs[4];
        corner_arcs(x1, y1, x2, y2, r, arcs);
        XFillArcs(display, drawable, gc, arcs, 4);
    } else {
        XFillRectangle(display, drawable, gc, x1, y1, as_extent(w), as_extent(h));
    }
}

void outline_plain(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                   int32_t y1, int32_t x2, int32_t y2) {
    const int64_t w = static_cast<int64_t>(x2) - x1;
    const int64_t h = static_cast<int64_t>(y2) - y1;
    const int32_t r = style.radius;
    XSetForeground(display, gc, style.stroke_pixel);
    XGCValues values = {};
    values.line_width = style.line_width;
    XChangeGC(display, gc, GCLineWidth, &values);
    if (rounded_fits(r, w, h)) {
        const int64_t r64 = r;
        XSegment sides[4] = {
            {as_short(x1 + r64), as_short(y1), as_short(x2 - r64), as_short(y1)},  // top
            {as_short(x2), as_short(y1 + r64), as_short(x2), as_short(y2 - r64)},  // right
            {as_short(x1), as_short(y1 + r64), as_short(x1), as_short(y2 - r64)},  // left
            {as_short(x1 + r64), as_short(y2), as_short(x2 - r64), as_short(y2)},  // bottom
        };
        XDrawSegments(display, drawable, gc, sides, 4);
        XArc arcs[4];
        corner_arcs(x1, y1, x2, y2, r, arcs);
        XDrawArcs(display, drawable, gc, arcs, 4);
    } else {
        XDrawRectangle(display, drawable, gc, x1, y1, as_extent(w), as_extent(h));
    }
}

}  // namespace

void fill_rounded_rect(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2) {
    if (try_antialiased(display, drawable, gc, style, x1, y1, x2, y2, 0.5)) return;
    fill_plain(display, drawable, gc, style, x1, y1, x2, y2);
}

void draw_rounded_rect(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2) {
    // The anti-aliased shape's border band takes the outline's place.
    if (try_antialiased(display, drawable, gc, style, x1, y1, x2, y2, 1.0)) return;
    fill_rounded_rect(display, drawable, gc, style, x1, y1, x2, y2);
    outline_plain(display, drawable, gc, style, x1, y1, x2, y2);
}
