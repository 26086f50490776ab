/*
 * Allocates a theme colour by handing over its three channels separately.
 */
#include "render/theme_pixel.h"

#include "render/color_cache.h"

uint32_t pixel_of(Display *display, int32_t screen, Rgb colour) {
    return alloc_rgb_pixel(display, screen, colour.r, colour.g, colour.b);
}
