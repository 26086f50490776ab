// The shape cache across a closed and reopened display. Pixmap ids start
// again after a reopen, so a shape cached before the close must be rendered
// anew, not copied from whatever pixmap took its old id. Its own process: the
// cache is process-wide.
#include <gtest/gtest.h>

#include "../support/pixels.h"
#include "render/aa_compositing.h"

namespace {

const RgbTriple kTop{190, 200, 210}, kBottom{190, 200, 210}, kBorder{190, 200, 210};

// Draws the shape onto a fresh pixmap of display and returns its centre pixel.
uint32_t DrawShapeCentre(Display *display) {
    const Pixmap target = XCreatePixmap(display, 1, 120, 120, 24);
    GC gc = XCreateGC(display, 1, 0, nullptr);
    EXPECT_TRUE(draw_aa_rounded_rect(display, target, gc, 20, 20, 100, 100, 8, &kTop, &kBottom,
                                     &kBorder, 0.0, nullptr));
    const uint32_t centre = PixelAt(display, target, 60, 60);
    XFreeGC(display, gc);
    return centre;
}

TEST(ShapeCacheReopen, AShapeCachedBeforeACloseIsRenderedAgainAfterIt) {
    RenderMetrics.shadow_opacity = 0.0;
    Display *first = XOpenDisplay(nullptr);
    const uint32_t expected = DrawShapeCentre(first);
    ASSERT_EQ(expected, 0xBEC8D2u) << "the shape's own colour at its centre";
    XCloseDisplay(first);

    // After the reopen, pixmaps that take the cached shape's old ids, all green.
    Display *second = XOpenDisplay(nullptr);
    GC fill = XCreateGC(second, 1, 0, nullptr);
    XSetForeground(second, fill, 0x00FF00);
    for (int i = 0; i < 4; ++i) {
        const Pixmap decoy = XCreatePixmap(second, 1, 200, 200, 24);
        XFillRectangle(second, decoy, fill, 0, 0, 200, 200);
    }
    EXPECT_EQ(DrawShapeCentre(second), expected)
        << "the cache served the closed display's pixmap id, now another pixmap";
    XCloseDisplay(second);
}

}  // namespace
