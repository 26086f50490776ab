// Platform objects the layer holds: a destroyed window holds none (by default
// its pixels stay and read back; with the X behaviour its id names nothing),
// and the cached pens, brushes and regions stay under their bound and go at
// XCloseDisplay. Registered once per behaviour: the switch is read once per
// process.
#include "test_window.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <string>

namespace {

// The GDI objects the process holds. Wine answers 0 to GetGuiResources; there
// the figure is what is left of its handle table (65,536 slots) when as many
// new objects as it still takes have been made: each object held takes one.
DWORD GdiObjects() {
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return count;
    constexpr DWORD kSlots = 65536;
    static HBRUSH probes[kSlots];
    DWORD made = 0;
    while (made < kSlots && (probes[made] = CreateSolidBrush(0)) != nullptr) ++made;
    for (DWORD i = 0; i < made; ++i) DeleteObject(probes[i]);
    return kSlots - made;
}

unsigned long PixelAt(Display *display, Drawable d, int x, int y) {
    XImage *image = XGetImage(display, d, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

class PlatformObjects : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        gc = XCreateGC(display, 1, 0, nullptr);
    }
    void TearDown() override {
        if (display) {
            XFreeGC(display, gc);
            XCloseDisplay(display);
        }
    }
    // Makes, draws into and destroys a window.
    Window Cycle(unsigned long colour) {
        const Window w = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
        XSetForeground(display, gc, colour);
        XFillRectangle(display, w, gc, 4, 4, 20, 10);
        XDestroyWindow(display, w);
        return w;
    }

    Display *display = nullptr;
    GC gc = nullptr;
};

TEST_F(PlatformObjects, DestroyedWindowsHoldNoGdiObjects) {
    for (int i = 0; i < 10; ++i) Cycle(0x102030);
    XSync(display, True);
    const DWORD before = GdiObjects();
    Window last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = Cycle(0x102030);
        if (i % 64 == 0) XSync(display, True);
        ASSERT_NE(last, 0u) << "XCreateSimpleWindow failed at cycle " << i;
    }
    XSync(display, True);
    const DWORD after = GdiObjects();
    EXPECT_LT(after, before + 64) << "GDI objects before 10,000 create/destroy cycles " << before
                                  << ", after " << after;
    const Window next = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
    EXPECT_GT(next, last) << "a new window after 10,000 cycles (ids are never reused)";
}

// A mapped window is activated and takes the focus; its FocusOut comes after
// it is destroyed, and must not bring its parked pixels back as a back buffer.
TEST_F(PlatformObjects, DestroyedWindowsThatHadTheFocusHoldNoGdiObjects) {
    const auto cycle = [&] {
        const Window w = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
        XSelectInput(display, w, FocusChangeMask | StructureNotifyMask);
        XMapWindow(display, w);
        XSetForeground(display, gc, 0x102030);
        XFillRectangle(display, w, gc, 4, 4, 20, 10);
        XDestroyWindow(display, w);
        XSync(display, True);
        return w;
    };
    for (int i = 0; i < 4; ++i) cycle();
    const DWORD before = GdiObjects();
    for (int i = 0; i < 200; ++i) ASSERT_NE(cycle(), 0u) << "XCreateSimpleWindow failed at cycle " << i;
    const DWORD after = GdiObjects();
    EXPECT_LT(after, before + 64) << "GDI objects before 200 map/destroy cycles " << before << ", after " << after;
}

TEST_F(PlatformObjects, WhatADestroyedWindowLeavesBehind) {
    const Window w = Cycle(0x00C0FF);
    unsigned width = 0, height = 0, border, depth;
    int x, y;
    Window root;
    const Status geometry = XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth);
    if (XlibCompatOn()) {
        // Gone, as on an X server: every request on the id fails.
        EXPECT_EQ(geometry, 0) << "XGetGeometry of a destroyed window";
        EXPECT_EQ(PixelAt(display, w, 5, 5), ~0ul) << "XGetImage of a destroyed window";
        EXPECT_EQ(XClearWindow(display, w), 0) << "XClearWindow of a destroyed window";
        XWindowAttributes attributes;
        EXPECT_EQ(XGetWindowAttributes(display, w, &attributes), 0)
            << "XGetWindowAttributes of a destroyed window";
        EXPECT_EQ(XDestroyWindow(display, w), 0) << "a second XDestroyWindow";
    } else {
        // The record and its pixels stay; drawing still works and reads back.
        EXPECT_EQ(geometry, 1) << "XGetGeometry of a destroyed window";
        EXPECT_EQ(width, 64u);
        EXPECT_EQ(height, 48u);
        EXPECT_EQ(PixelAt(display, w, 5, 5), 0x00C0FFul) << "drawn before XDestroyWindow";
        EXPECT_EQ(PixelAt(display, w, 40, 40), 0xFFFFFFul) << "the background";
        XSetForeground(display, gc, 0x123456);
        XFillRectangle(display, w, gc, 30, 30, 4, 4);
        EXPECT_EQ(PixelAt(display, w, 31, 31), 0x123456ul) << "drawn after XDestroyWindow";
        EXPECT_EQ(XDestroyWindow(display, w), 1) << "a second XDestroyWindow";
    }
    const Window next = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
    EXPECT_GT(next, w) << "the destroyed window's id is not handed out again";
}

// A destroyed window whose pixels change at every step keeps them all too
// (they are kept as they are, not as runs).
TEST_F(PlatformObjects, ADestroyedWindowKeepsPixelsWithoutRuns) {
    if (XlibCompatOn()) GTEST_SKIP() << "a destroyed window keeps no pixels with the X behaviour";
    const Window w = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
    auto colour_at = [](int x, int y) { return (unsigned long)((x * 7 + y * 131) * 2654435761u & 0xFFFFFF); };
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            XSetForeground(display, gc, colour_at(x, y));
            XDrawPoint(display, w, gc, x, y);
        }
    XDestroyWindow(display, w);
    for (int y = 0; y < 48; y += 5)
        for (int x = 0; x < 64; x += 3)
            ASSERT_EQ(PixelAt(display, w, x, y), colour_at(x, y)) << "pixel (" << x << ", " << y << ")";
}

// Lines in 6,000 colours: the pens and brushes cached for them stay under
// the bound of all cached objects, and XCloseDisplay gives every one back.
TEST_F(PlatformObjects, CachedObjectsStayUnderTheirBoundAndGoAtXCloseDisplay) {
    XCloseDisplay(display);
    const DWORD start = GdiObjects();
    display = XOpenDisplay(nullptr);
    gc = XCreateGC(display, 1, 0, nullptr);
    const Window w = XCreateSimpleWindow(display, 1, 10, 10, 64, 48, 0, 0, 0xFFFFFF);
    const DWORD opened = GdiObjects();
    DWORD most = opened;
    for (unsigned long colour = 1; colour <= 6000; ++colour) {
        XSetForeground(display, gc, colour * 2741);
        XDrawLine(display, w, gc, 0, int(colour % 40), 60, int(colour % 40));
        XFillRectangle(display, w, gc, 2, 2, 3, 3);
        if (colour % 500 == 0) {
            const DWORD now = GdiObjects();
            if (now > most) most = now;
        }
    }
    EXPECT_LE(most - opened, 1024u + 8u)
        << "GDI objects after XOpenDisplay " << opened << ", at most while drawing " << most;
    XFreeGC(display, gc);
    XCloseDisplay(display);
    const DWORD closed = GdiObjects();
    EXPECT_LE(closed, start + 2) << "GDI objects before XOpenDisplay " << start
                                 << ", after XCloseDisplay " << closed;
    display = XOpenDisplay(nullptr);
    gc = XCreateGC(display, 1, 0, nullptr);
}

}  // namespace
