// Reading a drawable's pixels back through the public Xlib calls.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

// The width x height pixels at (x, y) of drawable, rows top to bottom, as
// XGetImage gives them; empty when it gives nothing.
inline std::vector<uint32_t> ReadPixels(Display *display, Drawable drawable, int x, int y,
                                        unsigned width, unsigned height) {
    std::vector<uint32_t> pixels;
    XImage *image = XGetImage(display, drawable, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(size_t(width) * height);
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column)
            pixels.push_back(uint32_t(XGetPixel(image, int(column), int(row))));
    XDestroyImage(image);
    return pixels;
}

// The pixel at (x, y) of drawable; 0xFFFFFFFF (no 0x00RRGGBB value) when it
// cannot be read.
inline uint32_t PixelAt(Display *display, Drawable drawable, int x, int y) {
    const std::vector<uint32_t> pixel = ReadPixels(display, drawable, x, y, 1, 1);
    return pixel.empty() ? 0xFFFFFFFFu : pixel[0];
}
