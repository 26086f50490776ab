// The demo's colour themes: the fixed catalogue, its listing, and choosing the
// theme at start-up. The record and the selected theme are the toolkit's
// (render/theme.h); this file decides which themes there are.
#pragma once

#include "render/theme.h"

#include <cstdio>

constexpr int theme_catalogue_size = 12;
// Constant data; everything that refers to a theme points into it.
extern const Theme theme_catalogue[theme_catalogue_size];

// The first catalogue record whose id equals name byte for byte, or null.
const Theme *find_theme(const char *name);

// The heading line and one line per theme, in catalogue order.
void print_theme_list(FILE *stream);

// Chooses the theme from the command line or PELLMARK_THEME. out_argv has room
// for argc entries and receives argv[0] and every argument that is not a theme
// option; out_argc counts them. Returns 0 (go on), 1 (the list was printed on
// request) or 2 (an error and the list were printed on standard error). A theme
// selected with 0 becomes active_theme as well.
int parse_theme_args(int argc, char *argv[], int *out_argc, char *out_argv[],
                     const Theme **out_theme);

// parse_theme_args writing to the given streams instead of standard output and
// standard error.
int parse_theme_args_to(int argc, char *argv[], int *out_argc, char *out_argv[],
                        const Theme **out_theme, FILE *out, FILE *err);
