// The pixel of a theme colour on a display.
#pragma once

#include <X11/Xlib.h>

#include "render/theme.h"

#include <cstdint>

// The pixel of colour on display and screen, through the colour cache
// (alloc_rgb_pixel): never fails, black when the colour cannot be allocated.
uint32_t pixel_of(Display *display, int32_t screen, Rgb colour);
