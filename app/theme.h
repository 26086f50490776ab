// The demo's colour themes: the fixed catalogue, the theme chosen at start-up
// and the slot look-up that every colour consumer goes through.
#pragma once

#include <cstdint>
#include <cstdio>

struct Rgb {
    uint8_t r, g, b;
};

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

constexpr int theme_catalogue_size = 12;
// Constant data; everything that refers to a theme points into it.
extern const Theme theme_catalogue[theme_catalogue_size];

// The selected theme: null until parse_theme_args selects one, never cleared.
// Readers consult it at every use rather than copying it. An inline variable so
// that the widget can read it without linking the demo's selection code.
inline const Theme *active_theme = nullptr;

// The slot's colour of the active theme, or the caller's fallback when none is
// selected.
inline Rgb theme_rgb(ThemeSlot slot, Rgb fallback) {
    if (!active_theme) return fallback;
    return active_theme->colors[static_cast<int>(slot)];
}

// The first catalogue record whose id equals name byte for byte, or null.
const Theme *find_theme(const char *name);

// The heading line and one line per theme, in catalogue order.
void print_theme_list(FILE *stream);

// Chooses the theme from the command line or PELLMARK_THEME. out_argv has room
// for argc entries and receives argv[0] and every argument that is not a theme
// option; out_argc counts them. Returns 0 (go on), 1 (the list was printed on
// request) or 2 (an error and the list were printed on standard error).
int parse_theme_args(int argc, char *argv[], int *out_argc, char *out_argv[],
                     const Theme **out_theme);

// parse_theme_args writing to the given streams instead of standard output and
// standard error.
int parse_theme_args_to(int argc, char *argv[], int *out_argc, char *out_argv[],
                        const Theme **out_theme, FILE *out, FILE *err);
