// XParseColor, XLookupColor and the names of XAllocNamedColor: colour strings
// (color_string.cpp) turned into XColor records. Like the other colour calls
// they touch nothing shared, so they take no lock and do not consult the
// display or the colormap.
#include "gfx/gfx_state.h"

#include "gfx/color_string.h"

namespace {

// Sets the three channels and the flags; the pixel is the caller's business.
void SetExactChannels(XColor &color, const ColorRgb16 &rgb) {
    color.red = rgb.red;
    color.green = rgb.green;
    color.blue = rgb.blue;
    color.flags = DoRed | DoGreen | DoBlue;
}

}  // namespace

bool ReadColorString(const char *color_string, ColorCall call, ColorRgb16 &rgb) {
    if (XlibCompatOn()) return ParseColorString(color_string, rgb, ColorNames::X11);
    if (call == ColorCall::AllocNamed) return LookupAllocatableColorName(color_string, rgb);
    return ParseColorString(color_string, rgb, ColorNames::Layer);
}

extern "C" {

Status XParseColor(Display *, Colormap, const char *color_string, XColor *exact_def_return) {
    ColorRgb16 rgb;
    if (!exact_def_return || !ReadColorString(color_string, ColorCall::Parse, rgb)) return 0;
    SetExactChannels(*exact_def_return, rgb);
    return 1;
}

Status XLookupColor(Display *display, Colormap colormap, const char *color_name,
                    XColor *exact_def_return, XColor *screen_def_return) {
    ColorRgb16 rgb;
    if (!exact_def_return || !screen_def_return ||
        !ReadColorString(color_name, ColorCall::Parse, rgb))
        return 0;
    // The closest colour of the TrueColor visual is the pixel XAllocColor
    // gives for the exact value, read back as XQueryColor reads any pixel.
    XColor screen{};
    SetExactChannels(screen, rgb);
    XAllocColor(display, colormap, &screen);
    XQueryColor(display, colormap, &screen);
    SetExactChannels(*exact_def_return, rgb);
    *screen_def_return = screen;
    return 1;
}

}  // extern "C"
