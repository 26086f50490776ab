// Colours: the TrueColor mapping between XColor channels and 0x00RRGGBB pixels.
#include "gfx/gfx_state.h"
#include "gfx/color_string.h"

#include <cstring>

namespace {

// Multiplying by 257 repeats the byte in both halves of the channel, so 0x80 becomes 0x8080 and
// 0xFF the full 0xFFFF; XAllocColor's shift by 8 gets the same byte back.
void SetChannelsFromPixel(XColor &color, uint32_t pixel) {
    color.pixel = pixel;
    color.red = static_cast<unsigned short>(((pixel >> 16) & 0xFF) * 257);
    color.green = static_cast<unsigned short>(((pixel >> 8) & 0xFF) * 257);
    color.blue = static_cast<unsigned short>((pixel & 0xFF) * 257);
}

// Xlib gives back the colour the pixel shows, as the server answers it; the
// toolkit's behaviour keeps the caller's channels.
bool AllocReturnsShownColour() { return XlibCompatOn(); }

}  // namespace

extern "C" {

Status XAllocColor(Display *, Colormap, XColor *color) {
    if (!color) return 0;
    const uint32_t pixel = uint32_t(((color->red >> 8) << 16) | ((color->green >> 8) << 8) | (color->blue >> 8));
    if (AllocReturnsShownColour()) SetChannelsFromPixel(*color, pixel);
    color->pixel = pixel;
    return 1;
}

int XQueryColor(Display *, Colormap, XColor *color) {
    if (!color) return 0;
    SetChannelsFromPixel(*color, uint32_t(color->pixel));
    return 1;
}

Status XAllocNamedColor(Display *display, Colormap colormap, const char *color_name,
                        XColor *screen_def_return, XColor *exact_def_return) {
    ColorRgb16 rgb{};
    const bool found = ReadColorString(color_name, ColorCall::AllocNamed, rgb);
    // The pixel is the TrueColor one for the exact channels; both records
    // read it back, keeping their flags (0 channels for an unknown name).
    XColor exact{};
    exact.red = rgb.red;
    exact.green = rgb.green;
    exact.blue = rgb.blue;
    XAllocColor(display, colormap, &exact);
    for (XColor *out : {screen_def_return, exact_def_return}) {
        if (!out) continue;
        const char flags = out->flags;
        SetChannelsFromPixel(*out, found ? uint32_t(exact.pixel) : 0);
        out->flags = flags;
    }
    return found ? 1 : 0;
}

}  // extern "C"
