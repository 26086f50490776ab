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
};

inline constexpr Case kCases[] = {
        {"-misc-fixed-medium-r-normal--13-*", "Consolas", -13, 400, false},
        {"fixed", "Consolas", -13, 400, false},
        {nullptr, "Consolas", -13, 400, false},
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
