// The caches together stop growing at their bound; past it the least
// recently used object goes, and every colour still draws. A process of its own: the caches are process-wide
// and this test fills them for good.
#include "gfx_fixture.h"

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

using CacheBounds = Drawing;

DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

TEST_F(CacheBounds, BrushesStopAt1024InAllAndLaterColoursStillDraw) {
    const Pixmap p = MakePixmap(4, 4);
    uint32_t colour = 0x000001;
    while (!ObjectCacheFull()) {
        XSetForeground(display, gc, colour++);
        ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 1, 1), 1);
    }
    EXPECT_EQ(CachedObjectCount(), 1024u);

    const DWORD objects = GdiObjects();
    for (int i = 0; i < 200; ++i) {
        XSetForeground(display, gc, colour);
        ASSERT_EQ(XFillRectangle(display, p, gc, 1, 1, 2, 2), 1);
        EXPECT_EQ(PixelAt(p, 2, 2), colour) << "a colour past the bound, " << Hex(colour);
        ++colour;
    }
    EXPECT_EQ(CachedObjectCount(), 1024u) << "a full cache does not grow";
    XSetForeground(display, gc, colour - 1);
    ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 1, 1), 1);
    EXPECT_EQ(PixelAt(p, 0, 0), colour - 1) << "the latest colour, cached";
    // Where the platform counts GDI objects, the per-request brushes are gone again.
    if (objects != 0) {
        EXPECT_LE(GdiObjects(), objects + 2) << "before " << objects;
    }
}

TEST_F(CacheBounds, PensStopAt1024InAll) {
    const Pixmap p = MakePixmap(8, 2);
    uint32_t colour = 0x100000;
    while (!ObjectCacheFull()) {
        XSetForeground(display, gc, colour++);
        ASSERT_EQ(XDrawLine(display, p, gc, 0, 0, 7, 0), 1);
    }
    XSetForeground(display, gc, colour);
    ASSERT_EQ(XDrawLine(display, p, gc, 0, 1, 7, 1), 1);
    EXPECT_EQ(CachedObjectCount(), 1024u);
    EXPECT_EQ(PixelAt(p, 3, 1), colour);
}

TEST_F(CacheBounds, ClipRegionsStopAt1024InAll) {
    const Pixmap mask = MakePixmap(2, 2, 1, 1);
    const Pixmap p = MakePixmap(4, 4);
    XSetClipMask(display, gc, mask);
    XSetForeground(display, gc, 0xFF);
    int origin = 0;
    while (!ObjectCacheFull()) {
        XSetClipOrigin(display, gc, origin++, 0);
        ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 1, 1), 1);
    }
    XSetClipOrigin(display, gc, 1, 1);  // the key (mask, 0, 1, 1) is new
    ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 4, 4), 1);
    EXPECT_EQ(CachedObjectCount(), 1024u);
    EXPECT_EQ(ChangedPixels(p, 0), "(0, 0) (1, 1) (2, 1) (1, 2) (2, 2) ")
        << "the uncached region still clips";
}

}  // namespace
