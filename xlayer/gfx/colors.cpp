// Colours: the TrueColor mapping between XColor channels and 0x00RRGGBB pixels.
#include "gfx/gfx_state.h"

#include <cstring>

namespace {

// One table row: a lower-case name and its colour as 0x00RRGGBB, the form SetChannelsFromPixel
// splits.
struct NamedColor {
    const char *name;
    uint32_t pixel;
};

// Constant data: needs no construction, so it is safe from any thread.
const NamedColor ColorNameTable[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF},   {"red", 0xFF0000},     {"green", 0x00FF00},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},    {"magenta", 0xFF00FF},
    {"gray", 0x808080},  {"grey", 0x808080},    {"orange", 0xFFA500},  {"purple", 0x800080},
};

// Multiplying by 257 repeats the byte in both halves of the channel, so 0x80 becomes 0x8080 and
// 0xFF the full 0xFFFF; XAllocColor's shift by 8 gets the same byte back.
void SetChannelsFromPixel(XColor &color, uint32_t pixel) {
    color.pixel = pixel;
    color.red = static_cast<unsigned short>(((pixel >> 16) & 0xFF) * 257);
    color.green = static_cast<unsigned short>(((pixel >> 8) & 0xFF) * 257);
    color.blue = static_cast<unsigned short>((pixel & 0xFF) * 257);
}

}  // namespace

extern "C" {

Status XAllocColor(Display *, Colormap, XColor *color) {
    if (!color) return 0;
    // Only the high byte of each channel counts: red 0x12FF gives 0x12, with no rounding up.
    color->pixel = (unsigned long)(((color->red >> 8) << 16) | ((color->green >> 8) << 8) |
                                   (color->blue >> 8));
    return 1;
}

int XQueryColor(Display *, Colormap, XColor *color) {
    if (!color) return 0;
    SetChannelsFromPixel(*color, uint32_t(color->pixel));
    return 1;
}

Status XAllocNamedColor(Display *, Colormap, const char *color_name, XColor *screen_def_return,
                        XColor *exact_def_return) {
    const char *name = color_name ? color_name : "";
    const NamedColor *found = nullptr;
    for (const NamedColor &entry : ColorNameTable) {
        // The match is exact, case included: "red" is found, "Red" is not.
        if (std::strcmp(entry.name, name) == 0) {
            found = &entry;
            break;
        }
    }
    // Both results get the same colour, and either pointer may be null. An unknown name still
    // writes black, pixel 0, before the 0 return.
    for (XColor *out : {screen_def_return, exact_def_return}) {
        if (!out) continue;
        const char flags = out->flags;
        SetChannelsFromPixel(*out, found ? found->pixel : 0);
        out->flags = flags;
    }
    return found ? 1 : 0;
}

}  // extern "C"
