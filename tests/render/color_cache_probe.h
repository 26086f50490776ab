// Watching the colour cache's calls into the layer: a wrapper around the real
// XAllocColor that counts the calls, remembers the last request and can be
// told to fail.
#pragma once

#include "render/color_cache.h"

#include <cstdint>

struct AllocColorProbe {
    static inline int calls = 0;
    static inline bool fail = false;
    static inline XColor last_request = {};

    static Status alloc(Display *display, Colormap colormap, XColor *color) {
        ++calls;
        last_request = *color;
        if (fail) return 0;
        return XAllocColor(display, colormap, color);
    }
    static void install() {
        color_cache_alloc_color = alloc;
        calls = 0;
        fail = false;
    }
};

// Any address will do as a display: the cache keys on it and the layer's
// colour calls ignore it.
inline Display *fake_display(uintptr_t n) { return reinterpret_cast<Display *>(n * 0x10000); }
