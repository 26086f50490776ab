// The X behaviour, chosen once per process by the library linked and
// PELLMARK_XLIB_COMPAT: this executable is built with each library and
// registered once per value, with PELLMARK_TEST_EXPECT_COMPAT saying whether
// that library with that value has it on. On: the event calls present what was drawn, and an exposure
// clears the exposed area to the background first. Off: neither.
#include "test_window.h"
#include "../support/back_buffer_pixel.h"

#include <cstdlib>
#include <cstring>

using namespace testing_window;
using layer_test::PixelAt;

namespace {

// A missing variable, or a value other than exactly "1", means the switch is expected off, so a
// registration that leaves it out is tested against the plain behaviour.
bool ExpectCompat() {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_COMPAT");
    return expect && std::strcmp(expect, "1") == 0;
}

// What the window shows (its Win32 surface) at a client position.
uint32_t ShownPixelAt(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    // A COLORREF keeps red in its low byte, so the channels are swapped into the 0xRRGGBB order of
    // the drawn colours: 0x403020 becomes 0x203040. A failed GetPixel gives CLR_INVALID, which
    // comes out here as white, 0xFFFFFF.
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

class CompatSwitch : public WindowTest {
protected:
    // Draws without flushing, so that a later call or paint decides whether the window shows it.
    void Fill(Window w, unsigned long colour, int x, int y, unsigned width, unsigned height) {
        GC gc = XCreateGC(display, w, 0, nullptr);
        XSetForeground(display, gc, colour);
        XFillRectangle(display, w, gc, x, y, width, height);
        XFreeGC(display, gc);
    }
};

TEST_F(CompatSwitch, EventCallsPresentWhatWasDrawnOnlyWhenOn) {
    using Call = void (*)(Display *);
    struct Case {
        const char *name;
        Call call;
        bool presents;  // with the switch on
    };
    const Case cases[] = {
        {"XPending", [](Display *d) { XPending(d); }, true},
        {"QueuedAfterFlush", [](Display *d) { XEventsQueued(d, QueuedAfterFlush); }, true},
        {"QueuedAlready", [](Display *d) { XEventsQueued(d, QueuedAlready); }, false},
        {"XNextEvent", [](Display *d) {
             // XNextEvent blocks on an empty queue, so one event is put back for it to take.
             XEvent event{};
             event.type = ClientMessage;
             XPutBackEvent(d, &event);
             XNextEvent(d, &event);
         }, true},
        {"XCheckTypedEvent without a match", [](Display *d) {
             XEvent event;
             XCheckTypedEvent(d, MapRequest, &event);
         }, true},
    };
    Window w = MakeWindow(NoEventMask, 200, 100, 40, 40, 0xFFFFFF);
    HWND hwnd = WindowHandle(w);
    // Read after the window exists, so that the only calls counted are the XFlush at the end of
    // each of the five cases.
    const int flushes = display->flush_count;
    unsigned long colour = 0x102030;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        // The first case draws 0x203040 and the fifth 0x607080, with no carry between channels.
        // Each case has its own colour, so what an earlier case left on the screen cannot pass for
        // a fresh present.
        colour += 0x101010;
        Fill(w, colour, 0, 0, 200, 100);
        ASSERT_NE(ShownPixelAt(hwnd, 50, 50), colour) << "drawing alone presents nothing";
        c.call(display);
        const bool expected = ExpectCompat() && c.presents;
        EXPECT_EQ(ShownPixelAt(hwnd, 50, 50) == colour, expected)
            << "shown 0x" << std::hex << ShownPixelAt(hwnd, 50, 50) << ", drawn 0x" << colour;
        XFlush(display);  // the next case starts from a presented window
    }
    EXPECT_EQ(display->flush_count, flushes + int(sizeof cases / sizeof cases[0]))
        << "flush_count counts XFlush calls only";
}

TEST_F(CompatSwitch, AnExposureClearsTheExposedAreaFirstOnlyWhenOn) {
    struct Case {
        const char *name;
        long mask;
        bool clears;  // with the switch on
    };
    const Case cases[] = {
        {"with ExposureMask", ExposureMask, true},
        {"without it nothing would redraw", NoEventMask, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        Window w = MakeWindow(c.mask, 200, 100, 40, 40, 0x00FF00);
        Fill(w, 0xFF0000, 0, 0, 200, 100);
        RECT exposed{10, 20, 60, 50};
        // FALSE asks Windows not to erase the background, so a cleared area has to come from the
        // layer. UpdateWindow then delivers WM_PAINT before it returns, and the pixels can be read
        // at once.
        InvalidateRect(WindowHandle(w), &exposed, FALSE);
        UpdateWindow(WindowHandle(w));
        const bool cleared = ExpectCompat() && c.clears;
        LayerLock lock;
        // A RECT leaves out its right and bottom edges, so the exposed area is x 10 to 59 and y 20
        // to 49.
        EXPECT_EQ(PixelAt(w, 30, 30), cleared ? 0x00FF00u : 0xFF0000u) << "inside the exposed area";
        EXPECT_EQ(PixelAt(w, 100, 80), 0xFF0000u) << "outside it";
    }
}

TEST_F(CompatSwitch, AnExposureTilesTheBackgroundPixmapWhenOn) {
    Pixmap tile = XCreatePixmap(display, 1, 2, 2, 24);
    GC gc = XCreateGC(display, tile, 0, nullptr);
    XSetForeground(display, gc, 0x0000FF);
    // Only the tile's top left pixel is blue. The test expects the other three to read as 0,
    // though they are not drawn.
    XFillRectangle(display, tile, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    Window w = MakeWindow(ExposureMask, 200, 100);
    XSetWindowBackgroundPixmap(display, w, tile);
    Fill(w, 0xFF0000, 0, 0, 200, 100);
    InvalidateRect(WindowHandle(w), nullptr, FALSE);
    UpdateWindow(WindowHandle(w));
    LayerLock lock;
    // The tile repeats every two pixels from the window's corner: (10, 10) falls on tile pixel (0,
    // 0), the blue one, and (11, 10) on (1, 0), which is black.
    EXPECT_EQ(PixelAt(w, 10, 10), ExpectCompat() ? 0x0000FFu : 0xFF0000u);
    EXPECT_EQ(PixelAt(w, 11, 10), ExpectCompat() ? 0x000000u : 0xFF0000u);
}

}  // namespace
