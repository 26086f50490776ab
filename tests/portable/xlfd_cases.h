// X font names and the GDI font each must become: shared by the name
// mapping's own test and by the layer's font test, which checks the fonts
// that XLoadQueryFont really makes from the same names.
#pragma once

namespace xlfd_cases {

struct Case {
    const char *name;
    const char *face;
    int height;
    int weight;
    bool italic;
    int cell_width = 0, cell_height = 0;  // a core font alias's cell
};

inline constexpr Case kCases[] = {
        {"-misc-fixed-medium-r-normal--13-*", "Consolas", -13, 400, false},
        // The core aliases ask for their cell: a positive height is ascent + descent.
        {"fixed", "Consolas", 13, 400, false, 6, 13},
        {nullptr, "Consolas", 13, 400, false, 6, 13},
        {"5x7", "Consolas", 7, 400, false, 5, 7},
        {"9x15", "Consolas", 15, 400, false, 9, 15},
        {"9X15Bold", "Consolas", 15, 700, false, 9, 15},
        {"6x13bold", "Consolas", 13, 700, false, 6, 13},
        {"12x24", "Consolas", 24, 400, false, 12, 24},
        {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1", "Consolas", 13, 400, false, 7, 13},
        {"-misc-fixed-bold-r-normal--15-140-75-75-c-90-iso10646-1", "Consolas", 15, 700, false, 9, 15},
        {"-Misc-Fixed-Medium-R-SemiCondensed--12-110-75-75-C-60-ISO8859-1", "Consolas", 12, 400, false, 6, 12},
        {"-misc-fixed-medium-r-normal--2000-120-75-75-c-3-iso8859-1", "Consolas", 1024, 400, false, 1, 1024},
        // Not aliases: the choice by keywords stands.
        {"9x15x", "Tahoma", -13, 400, false},
        {"fixedbold", "Consolas", -13, 700, false},
        {"-misc-fixed-medium-r-normal--13-120-75-75-c-*-iso8859-1", "Consolas", -13, 400, false},
        {"-misc-fixed-medium-r-normal--13-120-75-75-c-0-iso10646-1", "Consolas", -13, 400, false},
        {"-adobe-courier-medium-r-normal--13-120-75-75-m-70-iso8859-1", "Consolas", -13, 400, false},
        {"helvetica", "Tahoma", -13, 400, false},
        {"-adobe-courier-bold-o-normal--18-180-75-75-m-110-iso8859-1", "Consolas", -18, 700, false},
        {"-adobe-helvetica-medium-i-normal--*-120-75-75-p-67-iso8859-1", "Tahoma", -13, 400, true},
        // Pixel sizes that are not positive fall back to 13.
        {"-misc-fixed-medium-r-normal--0-*", "Consolas", -13, 400, false},
        {"-misc-fixed-medium-r-normal--*-*", "Consolas", -13, 400, false},
        {"-misc-fixed-medium-r-normal---*", "Consolas", -13, 400, false},
        {"-misc-fixed-medium-r-normal--x7-*", "Consolas", -13, 400, false},
        {"-misc-fixed-medium-r-normal--22", "Consolas", -22, 400, false},  // 8 fields, the last one
        {"-misc-fixed-medium-r-normal-", "Consolas", -13, 400, false},     // 7 fields: no size
        // Pixel sizes above 1024 load as 1024.
        {"-misc-fixed-medium-r-normal--1024-*", "Consolas", -1024, 400, false},
        {"-misc-fixed-medium-r-normal--1025-*", "Consolas", -1024, 400, false},
        {"-misc-fixed-medium-r-normal--65535-*", "Consolas", -1024, 400, false},
        {"-misc-fixed-medium-r-normal--99999999999999-*", "Consolas", -1024, 400, false},
        // Keywords anywhere, in any case.
        {"DejaVu Sans MONO", "Consolas", -13, 400, false},
        {"Courier New", "Consolas", -13, 400, false},
        {"-b&h-lucida-BOLD-r-normal--17-*", "Tahoma", -17, 700, false},
        {"Sans Italic", "Tahoma", -13, 400, true},
        {"-foo-bar-medium-OBLIQUE-normal--10-*", "Tahoma", -10, 400, true},
        {"-misc-fixed-medium-I-normal--13-*", "Consolas", -13, 400, true},
        {"", "Tahoma", -13, 400, false},
        {"-------", "Tahoma", -13, 400, false},
        {"--------", "Tahoma", -13, 400, false},
};

}  // namespace xlfd_cases
