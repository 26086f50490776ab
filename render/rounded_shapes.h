// Rectangles with rounded corners, drawn in a Style: the anti-aliased way of
// aa_compositing.h when RenderMetrics.antialias allows it, else the plain way.
#pragma once

#include <X11/Xlib.h>

#include "render/ui_context.h"

#include <cstdint>

// Fills (x1, y1)-(x2, y2) with the style's fill_pixel and outlines it with its
// stroke_pixel and line_width. Leaves the GC's foreground at the last pixel set
// and its line width at the style's.
void draw_rounded_rect(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2);

// Fills (x1, y1)-(x2, y2) with the style's fill_pixel.
void fill_rounded_rect(Display *display, Drawable drawable, GC gc, const Style &style, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2);
