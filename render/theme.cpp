// The selected theme and the pixel of a theme colour.
#include "render/theme.h"

#include "render/color_cache.h"

const Theme *active_theme = nullptr;

uint32_t pixel_of(Display *display, int32_t screen, Rgb colour) {
    return alloc_rgb_pixel(display, screen, colour.r, colour.g, colour.b);
}
