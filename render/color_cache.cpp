// The colour cache: open addressing with linear probing over a static table,
// emptied whole instead of evicting single entries.
#include "render/color_cache.h"

#include "render/raster/env_switch.h"

namespace {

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
// Only the flush in store_color empties it; nothing frees it.
ColorCacheTable ColorCache = {};

// -1 not yet read, 0 caches on, 1 caches off.
int32_t cache_switch = -1;

uint32_t color_key(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

uintptr_t color_hash(Display *display, int32_t screen, uint32_t key) {
    uintptr_t address = reinterpret_cast<uintptr_t>(display);
    // Both products wrap at 32 bits; the screen's is sign-extended, the key's not.
    int32_t screen_mix = static_cast<int32_t>(static_cast<uint32_t>(screen) * 40503u);
    uint32_t key_mix = key * 0x9E3779B1u;
    return (address >> 4) ^ static_cast<uintptr_t>(static_cast<intptr_t>(screen_mix)) ^
           static_cast<uintptr_t>(key_mix);
}

int probe_slot(uintptr_t hash, int probe) {
    return static_cast<int>((hash + static_cast<uintptr_t>(probe)) & (color_cache_size - 1));
}

bool find_color(Display *display, int32_t screen, uint32_t key, uintptr_t hash,
                uint32_t *pixel) {
    for (int i = 0; i < color_cache_size; ++i) {
        const ColorCacheEntry &entry = ColorCache.entries[probe_slot(hash, i)];
        if (!entry.used) return false;
        if (entry.display == display && entry.screen == screen && entry.rgb == key) {
            *pixel = entry.pixel;
            return true;
        }
    }
    return false;
}

void store_color(Display *display, int32_t screen, uint32_t key, uintptr_t hash,
                 uint32_t pixel) {
    if (ColorCache.stored > color_cache_flush_threshold) {
        for (ColorCacheEntry &entry : ColorCache.entries) entry.used = false;
        ColorCache.stored = 0;
    }
    for (int i = 0; i < color_cache_size; ++i) {
        ColorCacheEntry &entry = ColorCache.entries[probe_slot(hash, i)];
        if (entry.used) continue;
        entry = ColorCacheEntry{display, screen, key, pixel, true};
        ++ColorCache.stored;
        return;
    }
}

}  // namespace

bool caches_disabled() {
    if (cache_switch < 0) {
        cache_switch = env_switch_is("PELLMARK_NO_CACHE", {"1", "on"}) ? 1 : 0;
    }
    return cache_switch == 1;
}

uint32_t alloc_rgb_pixel(Display *display, int32_t screen, uint32_t r, uint32_t g, uint32_t b) {
    const uint32_t key = color_key(r, g, b);
    const bool cached = !caches_disabled();
    const uintptr_t hash = color_hash(display, screen, key);
    uint32_t pixel = 0;
    if (cached && find_color(display, screen, key, hash, &pixel)) return pixel;

    XColor color = {};
    // x256, not x257: the low byte of each 16-bit channel stays 0.
    color.red = static_cast<unsigned short>((r & 0xFF) << 8);
    color.green = static_cast<unsigned short>((g & 0xFF) << 8);
    color.blue = static_cast<unsigned short>((b & 0xFF) << 8);
    color.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, XDefaultColormap(display, screen), &color))
        return static_cast<uint32_t>(XBlackPixel(display, screen));
    pixel = static_cast<uint32_t>(color.pixel);
    if (cached) store_color(display, screen, key, hash, pixel);
    return pixel;
}
