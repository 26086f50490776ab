// Anti-aliased rounded shapes composited onto X drawables through cached
// pixmaps and one-bit masks, and the drawing constants they use.
#pragma once

#include <X11/Xlib.h>

#include "render/raster/shape_params.h"  // RgbTriple, ShapeParams

#include <cstdint>

// Process-wide drawing constants of the anti-aliased way. A plain writable
// variable; nothing in the demo changes it.
struct RenderMetricsRecord {
    bool antialias = false;
    double radius_scale_large = 0.65;
    double radius_scale_small = 0.5;
    int32_t min_text_height = 16;
    int32_t border_width = 1;
    int32_t shadow_offset = 6;
    int32_t shadow_blur = 16;
    double shadow_opacity = 0.45;
    double lighten = 0.07;
    double darken = 0.05;
    RgbTriple backdrop = {13, 17, 23};
};
extern RenderMetricsRecord RenderMetrics;

// Draws the shape (x1, y1)-(x2, y2) anti-aliased onto drawable. backdrop may be
// null (RenderMetrics.backdrop). True when drawn: the GC's clip mask is then None
// and its clip origin (0, 0). False when the caller must draw the plain way;
// the GC is then as it was. Rendered shapes are cached by every parameter (at
// most 1,025; the next new one frees them all first), so a repeated shape
// costs one masked XCopyArea.
bool draw_aa_rounded_rect(Display *display, Drawable drawable, GC gc, int32_t x1, int32_t y1,
                          int32_t x2, int32_t y2, int32_t radius, const RgbTriple *top,
                          const RgbTriple *bottom, const RgbTriple *border, double factor,
                          const RgbTriple *backdrop);
