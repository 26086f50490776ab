// Colour allocation with a fixed process-wide cache, and the switch that turns
// the toolkit's caches off.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

// The pixel of (r, g, b) (low 8 bits of each) on display and screen. Never
// fails: a colour that cannot be allocated gives the screen's black pixel.
// Each new colour costs one XAllocColor; up to 1,537 colours are remembered,
// and the next new one empties the cache first.
uint32_t alloc_rgb_pixel(Display *display, int32_t screen, uint32_t r, uint32_t g, uint32_t b);

// True when PELLMARK_NO_CACHE is exactly "1" or "on". Read on the first call
// (of this or of the font cache) and kept for the life of the process.
bool caches_disabled();
