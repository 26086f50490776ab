// Colour allocation with a fixed process-wide cache, and the switch that turns
// the toolkit's caches off.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

struct ColorCacheEntry {
    Display *display;  // compared by address only
    int32_t screen;
    uint32_t rgb;    // the key: 0x00RRGGBB
    uint32_t pixel;  // what XAllocColor answered
    bool used;
};

constexpr int color_cache_size = 2048;
// Three quarters of the table: the next insertion after this many entries
// empties the table first.
constexpr int color_cache_flush_threshold = 1536;

struct ColorCacheTable {
    ColorCacheEntry entries[color_cache_size];
    int32_t stored;  // entries stored since the table was last emptied
};

// One table for the process, in static storage (a look-up never allocates).
// Only the flush inside alloc_rgb_pixel empties it; nothing frees it.
extern ColorCacheTable ColorCache;

// The pixel of (r, g, b) (low 8 bits of each) on display and screen. Never
// fails: a colour that cannot be allocated gives the screen's black pixel.
uint32_t alloc_rgb_pixel(Display *display, int32_t screen, uint32_t r, uint32_t g, uint32_t b);

// True when PELLMARK_NO_CACHE is exactly "1" or "on". Read on the first call
// (of this or of the font cache) and kept for the life of the process.
bool caches_disabled();

// The allocation call the cache makes on a miss: XAllocColor unless a test puts
// a wrapper around it to watch the calls.
using AllocColorFunction = Status (*)(Display *, Colormap, XColor *);
extern AllocColorFunction color_cache_alloc_color;
