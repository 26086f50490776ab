// The toolkit's drawing style and drawing context, shared by the widget, the
// rounded shapes and the demo.
#pragma once

#include <X11/Xlib.h>

#include "render/aa_compositing.h"  // RgbTriple

#include <cstdint>
#include <string>
#include <vector>

// A named drawing style; a value type, copied freely.
struct Style {
    uint32_t fill_pixel = 0;    // shapes are filled with it
    uint32_t border_pixel = 0;  // carried; no drawing operation reads it
    uint32_t stroke_pixel = 0;  // outlines
    uint32_t text_pixel = 0;    // text
    RgbTriple fill_rgb{0, 0, 0};  // the colours of the four pixels
    RgbTriple border_rgb{0, 0, 0};
    RgbTriple stroke_rgb{0, 0, 0};
    RgbTriple text_rgb{0, 0, 0};
    bool rgb_valid = false;  // the four RGB fields hold the style's colours
    int32_t radius = 0;      // corner radius of rounded shapes
    int32_t line_width = 1;  // width of outlines
    // Owned by the font cache and never freed; copies of a style share it.
    XFontStruct *font = nullptr;
    std::string name;
};

// What every drawing call of the widget works with. Owned by the program; the
// widget only points at it.
struct UiContext {
    std::vector<Style> styles;  // in the order they were added
    Display *display = nullptr;
    Window window = 0;
    int32_t screen = 0;  // with display, the key of colour allocation
    GC gc = nullptr;
    int32_t current = 0;  // index of the current style in styles
};
