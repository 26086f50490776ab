// How an X font name becomes the parameters of a GDI font. The layer never
// enumerates fonts: it reads a few keywords and the pixel-size field of the
// name and picks one of two faces. Pure string work with no Win32, so the
// host build tests it under the sanitizers.
#pragma once

struct XlfdFontChoice {
    const char *face;           // "Consolas" (fixed width) or "Tahoma"
    int height;                 // GDI height: negative asks for that character height in pixels
    int weight;                 // 400 (normal) or 700 (bold)
    bool italic;
    bool fixed_width;           // the "Consolas" case: both bounds widths are the width of "M"
    unsigned pitch_and_family;  // FIXED_PITCH | FF_MODERN (0x31) or VARIABLE_PITCH | FF_SWISS (0x22)
};

// NULL reads as "fixed". Any string maps to some font: a name that does not
// parse gives a 13-pixel one, and a pixel size above 1024 gives 1024.
XlfdFontChoice MapXlfdName(const char *name);
