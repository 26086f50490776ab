// What an Xlib Region points to: the band region of its pixels. Shared by the
// region calls (regions.cpp) and XSetRegion (region_clip.cpp).
#pragma once

#include "gfx/band_region.h"

struct _XRegion {
    spans::BandRegion body;
};
