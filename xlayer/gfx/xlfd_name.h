// How an X font name becomes the parameters of a GDI font, which names the
// layer lists, and which it has a font for. The mapping enumerates no fonts:
// it reads a few keywords and the pixel-size field of the name and picks one
// of two faces; only the X behaviour's question whether a name matches asks
// the platform about its faces, through the function it is given. Pure string
// work with no Win32, so the host build tests it under the sanitizers.
#pragma once

#include <string>
#include <vector>

struct XlfdFontChoice {
    const char *face;           // "Consolas" (fixed width) or "Tahoma"
    int height;                 // GDI height: negative asks for that character height in pixels
    int weight;                 // 400 (normal) or 700 (bold)
    bool italic;
    bool fixed_width;           // the "Consolas" case: both bounds widths are the width of "M"
    unsigned pitch_and_family;  // FIXED_PITCH | FF_MODERN (0x31) or VARIABLE_PITCH | FF_SWISS (0x22)
    // A core font alias: the character cell it names (advance x ascent +
    // descent), both 0 otherwise. The height is then the positive GDI height
    // cell_height, which asks for that ascent + descent.
    int cell_width = 0, cell_height = 0;
};

// NULL reads as "fixed". Any string maps to some font: a name that does not
// parse gives a 13-pixel one, and a pixel size above 1024 gives 1024.
// The core aliases name a cell: "fixed" (6 x 13), the WxH names of
// kCellAliases with or without "bold" after them, and XLFD names of the
// fixed family that give both a positive pixel size and a positive average
// width (tenths of a pixel, rounded), such as
// "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1" (7 x 13); they
// give the fixed-width face with that cell. Names of the family without an
// average width ("-misc-fixed-medium-r-normal--13-*") keep the choice above.
XlfdFontChoice MapXlfdName(const char *name);

struct CellAlias {
    const char *name;
    int width, height;
};
// The WxH names, each also with "bold" appended (6x13bold).
inline constexpr CellAlias kCellAliases[] = {
    {"5x7", 5, 7},   {"5x8", 5, 8},   {"6x9", 6, 9},   {"6x10", 6, 10},  {"6x12", 6, 12},
    {"6x13", 6, 13}, {"7x13", 7, 13}, {"7x14", 7, 14}, {"8x13", 8, 13},  {"8x16", 8, 16},
    {"9x15", 9, 15}, {"9x18", 9, 18}, {"10x20", 10, 20}, {"12x24", 12, 24},
};

// The names XListFonts lists, in its order: "fixed", "variable", each WxH
// alias with its bold form and its misc-fixed XLFD names (medium and bold),
// and XLFD names of the misc-fixed, adobe-courier and adobe-helvetica
// families, medium and bold, at the usual pixel sizes.
std::vector<std::string> ListedFontNames();

// Whether name fits pattern: '*' any run, '?' any one character, other
// characters equal in any case.
bool FitsFontPattern(const char *pattern, const char *name);

// Whether a font name names a font the layer has, as an X server's OpenFont
// finds one (any case): NULL (read as "fixed"), "fixed", "variable",
// "cursor", a WxH alias or its bold form; an XLFD name or pattern (it begins
// with "-") whose family field is a wildcard, one of the X core families
// (fixed, courier, helvetica, times, lucida, lucidabright, lucidatypewriter,
// new century schoolbook, charter, utopia, clean, terminal) or a face the
// platform has; another name with '*' or '?' that fits a name ListedFontNames
// gives; or a face the platform has. has_face answers the last question for
// a family or face name (lower case).
bool FontNameMatches(const char *name, bool (*has_face)(const std::string &face));
