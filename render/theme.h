// Colour themes as the toolkit reads them: the theme record, the theme the
// program selected and the slot look-up with the caller's fallback. Which
// themes exist and how one is chosen belongs to the program. Plain data with
// no Xlib, so the theme parser builds and is fuzzed on the host; the pixel of
// a colour is in render/theme_pixel.h.
#pragma once

#include <cstdint>

struct Rgb {
    uint8_t r, g, b;
};

// The colour written as six hexadecimal digits, 0xRRGGBB.
constexpr Rgb rgb(uint32_t rrggbb) {
    return Rgb{static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
               static_cast<uint8_t>(rrggbb)};
}

// Index of a colour in Theme::colors.
enum class ThemeSlot : int {
    background = 0,
    foreground = 1,
    surface = 2,
    accent = 3,
    highlight = 4,
    border = 5,
    muted = 6,
    success = 7,
    warning = 8,
    danger = 9,
    palette0 = 10,
    palette1 = 11,
    palette2 = 12,
    palette3 = 13,
    palette4 = 14,
    palette5 = 15,
    palette6 = 16,
    palette7 = 17,
};
constexpr int theme_slot_count = 18;

struct Theme {
    const char *id;           // the name on the command line and in PELLMARK_THEME
    const char *title;        // carried, not shown
    const char *description;  // printed by the listing
    bool dark;
    Rgb colors[theme_slot_count];
};

// The selected theme: null until the program selects one, never cleared. It
// points into constant data that the program owns, so nothing here frees it.
// Readers consult it at every use rather than copying it.
extern const Theme *active_theme;

// The slot's colour of the active theme, or the caller's fallback when none is
// selected.
inline Rgb theme_rgb(ThemeSlot slot, Rgb fallback) {
    if (!active_theme) return fallback;
    return active_theme->colors[static_cast<int>(slot)];
}
