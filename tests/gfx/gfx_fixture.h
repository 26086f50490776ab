// A display of its own per test, small pixmaps to draw into, and pixel reads
// straight from their back buffers.
#pragma once

// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "gfx/gdi_state.h"
#include "../support/back_buffer_pixel.h"

#include <sstream>
#include <string>
#include <vector>

namespace gfx_test {

inline std::string Hex(uint32_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        gc = XCreateGC(display, 1, 0, nullptr);
    }
    void TearDown() override { XCloseDisplay(display); }

    // A pixmap whose every pixel is `fill`.
    Pixmap MakePixmap(int width, int height, uint32_t fill = 0, unsigned depth = 24) {
        const Pixmap pixmap = XCreatePixmap(display, 1, unsigned(width), unsigned(height), depth);
        EXPECT_NE(pixmap, 0u);
        if (fill) FillBackBuffer(*LookupDrawable(pixmap), fill);
        return pixmap;
    }

    static std::vector<uint32_t> Pixels(XID id) {
        const DrawableRecord *record = LookupDrawable(id);
        return std::vector<uint32_t>(record->pixels,
                                     record->pixels + size_t(record->width) * size_t(record->height));
    }

    static uint32_t PixelAt(XID id, int x, int y) { return layer_test::PixelAt(id, x, y); }

    // The pixels that differ from `fill`, as "(x, y)" for failure messages.
    static std::string ChangedPixels(XID id, uint32_t fill) {
        const DrawableRecord *record = LookupDrawable(id);
        std::string text;
        for (int y = 0; y < record->height; ++y)
            for (int x = 0; x < record->width; ++x)
                if (PixelAt(id, x, y) != fill)
                    text += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        return text.empty() ? "none" : text;
    }

    static int CountPixels(XID id, uint32_t value, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += PixelAt(id, x, y) == value;
        return count;
    }

    Display *display = nullptr;
    GC gc = nullptr;
};

}  // namespace gfx_test
