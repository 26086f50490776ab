// Windows as real Win32 windows: geometry, title, mapping and painting,
// clearing, resizing, moving, destruction and bad input.
#include "test_window.h"
#include "../support/back_buffer_pixel.h"

#include <climits>
#include <cstring>

using namespace testing_window;

namespace {

// Checks the layer's X11 window calls against real Win32 windows. Each test uses the display that
// WindowTest opens and closes, so ids start over: the root is 1 and the first thing created is 2.
// Results are checked from up to three sides: the drawable record with its back buffer, what Win32
// reports for the HWND, and the events read through XPending and XNextEvent. Tests that need a
// shown window get it from MakeWindow, which drains the events of mapping; the others create an
// unmapped one and work on its buffer alone.
class Windows : public WindowTest {};

using layer_test::PixelAt;

// What the screen shows at a client position, as 0x00RRGGBB.
uint32_t ScreenPixelAt(HWND hwnd, int x, int y) {
    // The DC covers the client area as it is on the screen, so this sees only what was really
    // presented, unlike PixelAt. A COLORREF keeps red in the low byte, hence the reordering: the
    // colour 0x2080C0 comes back from GetPixel as 0x00C08020.
    HDC dc = GetDC(hwnd);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

std::wstring TitleOf(HWND hwnd) {
    // Zeroed, so an empty title or a failed call gives an empty string. Titles beyond 127
    // characters would be cut.
    wchar_t title[128] = {};
    GetWindowTextW(hwnd, title, 128);
    return title;
}

TEST_F(Windows, NewWindowHasTheClientSizeItsBufferAndTheDefaultTitle) {
    // The border width of 1 is passed on purpose to a call whose result must report a border of 0
    // further down.
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 760, 520, 1, 0, 0xFFFFFF);
    ASSERT_EQ(w, 2u) << "the first window after the root";
    HWND hwnd = WindowHandle(w);
    ASSERT_NE(hwnd, nullptr);

    RECT client{}, frame{};
    // The client rectangle starts at 0, 0, while the window rectangle is in screen coordinates and
    // includes caption and borders. The screen position is compared with the attributes below.
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(client.right - client.left, 760);
    EXPECT_EQ(client.bottom - client.top, 520);
    EXPECT_GT(frame.right - frame.left, 760) << "the frame comes on top of the client area";
    EXPECT_GT(frame.bottom - frame.top, 520);
    EXPECT_FALSE(IsWindowVisible(hwnd)) << "a new window is hidden";
    EXPECT_EQ(TitleOf(hwnd), L"Pellmark");

    DrawableRecord *record = Record(w);
    // Both sizes are asserted, not just expected, because the loop below indexes 760 * 520 pixels
    // and would run past a smaller buffer.
    ASSERT_EQ(record->width, 760);
    ASSERT_EQ(record->height, 520);
    // Counting the mismatches gives one failure message at most, rather than one for each of
    // 395,200 pixels.
    size_t off = 0;
    for (size_t i = 0; i < 760u * 520u; ++i)
        if (record->pixels[i] != 0xFFFFFF) ++off;
    EXPECT_EQ(off, 0u) << "every pixel starts as the background 0xFFFFFF";

    XWindowAttributes attributes;
    // The filler makes a field that the call leaves unwritten stand out; with zeroed memory, the
    // fields expected to be 0 would pass without being set.
    std::memset(&attributes, 0x5A, sizeof attributes);
    // Selected before the attributes are read, since both event mask fields must give back exactly
    // this mask.
    XSelectInput(display, w, ExposureMask | KeyPressMask);
    ASSERT_EQ(XGetWindowAttributes(display, w, &attributes), 1);
    // The reported position is that of the outer frame on the screen, while width and height are
    // those of the client area.
    EXPECT_EQ(attributes.x, frame.left);
    EXPECT_EQ(attributes.y, frame.top);
    EXPECT_EQ(attributes.width, 760);
    EXPECT_EQ(attributes.height, 520);
    EXPECT_EQ(attributes.border_width, 0);
    EXPECT_EQ(attributes.depth, 32);
    EXPECT_EQ(static_cast<void *>(attributes.visual), static_cast<void *>(display));
    EXPECT_EQ(attributes.root, 1u);
    EXPECT_EQ(attributes.c_class, InputOutput);
    EXPECT_EQ(attributes.colormap, 1u);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    EXPECT_EQ(attributes.your_event_mask, ExposureMask | KeyPressMask);
    EXPECT_EQ(attributes.all_event_masks, ExposureMask | KeyPressMask);
    EXPECT_EQ(attributes.backing_store, 0);
    EXPECT_EQ(attributes.override_redirect, 0);
}

TEST_F(Windows, StoreNameSetsTheTitleFromUtf8) {
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
    HWND hwnd = WindowHandle(w);
    ASSERT_NE(hwnd, nullptr);
    // The bytes C3 A9 encode U+00E9: the low bits 0x03 shifted left by six, plus 0x29, give 0xE9.
    // The space after \xA9 also ends the hex escape in the literal.
    EXPECT_EQ(XStoreName(display, w, "Caf\xC3\xA9 Pellmark"), 1);
    EXPECT_EQ(TitleOf(hwnd), L"Caf\u00E9 Pellmark") << "the two-byte sequence is one letter";
    EXPECT_EQ(XStoreName(display, w, nullptr), 1);
    EXPECT_EQ(TitleOf(hwnd), L"") << "a NULL name gives an empty title";
    // Bytes that are not UTF-8 must not crash; the title is whatever the
    // conversion makes of them.
    EXPECT_EQ(XStoreName(display, w, "\xFF\xFE\xC3"), 1);
    EXPECT_EQ(XStoreName(display, 999, "x"), 1) << "an invalid id still answers 1";
}

TEST_F(Windows, CreateWithoutADisplayOpensIt) {
    // From here until the reopening, the fixture's pointer names a closed display. It must be set
    // again before the test ends, because TearDown passes it to XCloseDisplay.
    XCloseDisplay(display);
    Window w = XCreateSimpleWindow(nullptr, 1, 0, 0, 64, 48, 0, 0, 0x123456);
    EXPECT_EQ(w, 2u) << "the display was opened first, so the root is 1";
    // The display is already open at this point, opened by the window creation. The geometry query
    // below finds the window still there, so a second open must not start an empty registry.
    display = XOpenDisplay(nullptr);
    EXPECT_NE(XDefaultGC(display, 0), nullptr);
    unsigned int width = 0, height = 0;
    EXPECT_EQ(XGetGeometry(display, w, nullptr, nullptr, nullptr, &width, &height, nullptr, nullptr), 1);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 48u);

    // A pointer kept from before a close names no open display either: the
    // window must not take the root's id 1 in an empty registry.
    Display *stale = display;
    XCloseDisplay(display);
    Window after = XCreateSimpleWindow(stale, 1, 0, 0, 64, 48, 0, 0, 0);
    EXPECT_EQ(after, 2u) << "the display is opened again first";
    display = XOpenDisplay(nullptr);
    unsigned int depth = 0;
    // Had the new window taken id 1, this would report its width of 64 instead of the screen's.
    ASSERT_EQ(XGetGeometry(display, 1, nullptr, nullptr, nullptr, &width, nullptr, nullptr, &depth), 1);
    EXPECT_EQ(int(width), GetSystemMetrics(SM_CXSCREEN)) << "id 1 is still the root";
}

TEST_F(Windows, SizesABufferCannotHoldAreRefused) {
    struct Case {
        // Besides the zero sizes, 0x80000000 is one more than a signed int holds, 65536 x 65536 is
        // 2^32 pixels, which wraps to 0 in 32 bits, and 0xFFFFFFFF turns into -1 when read as an
        // int.
        unsigned int width, height;
    } cases[] = {{0, 10}, {10, 0}, {0, 0}, {0x80000000u, 1}, {65536, 65536}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const Case &c : cases) {
        EXPECT_EQ(XCreateSimpleWindow(display, 1, 0, 0, c.width, c.height, 0, 0, 0), 0u)
            << "XCreateSimpleWindow(" << c.width << " x " << c.height << ")";
    }
    EXPECT_EQ(XCreatePixmap(display, 1, 4, 4, 32), 2u) << "failed windows take no id";
}

TEST_F(Windows, InvalidIdsGiveTheFailureValues) {
    // The pixmap takes id 2, so 999 is an id that was never given out. The pixmap also serves
    // below as a valid record without a window.
    const Pixmap pixmap = XCreatePixmap(display, 1, 8, 6, 8);
    ASSERT_EQ(pixmap, 2u);
    XWindowAttributes attributes{};
    for (Window bad : {Window(0), Window(999)}) {
        SCOPED_TRACE("id " + std::to_string(bad));
        // The failure values are not uniform: some calls answer 0, while XStoreName, XSelectInput,
        // XSetWMProtocols, XMoveWindow, XRaiseWindow and XSetWindowBackground answer 1 even here.
        // A result of 1 from those does not show that the window exists.
        EXPECT_EQ(XDestroyWindow(display, bad), 0);
        EXPECT_EQ(XMapWindow(display, bad), 0);
        EXPECT_EQ(XUnmapWindow(display, bad), 0);
        EXPECT_EQ(XStoreName(display, bad, "x"), 1);
        EXPECT_EQ(XSelectInput(display, bad, ExposureMask), 1);
        Atom atom = 5;
        EXPECT_EQ(XSetWMProtocols(display, bad, &atom, 1), 1);
        EXPECT_EQ(XGetWindowAttributes(display, bad, &attributes), 0);
        EXPECT_EQ(XClearWindow(display, bad), 0);
        EXPECT_EQ(XClearArea(display, bad, 0, 0, 5, 5, True), 0);
        EXPECT_EQ(XResizeWindow(display, bad, 10, 10), 0);
        EXPECT_EQ(XMoveWindow(display, bad, 10, 10), 1);
        EXPECT_EQ(XMoveResizeWindow(display, bad, 10, 10, 20, 20), 0);
        EXPECT_EQ(XRaiseWindow(display, bad), 1);
        EXPECT_EQ(XSetWindowBackground(display, bad, 0), 1);
        int x = 77;
        EXPECT_EQ(XGetGeometry(display, bad, nullptr, &x, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(x, 77) << "nothing is written for an invalid id";
    }
    // Ids that name records without a Win32 window.
    for (Window no_window : {Window(1), pixmap}) {
        SCOPED_TRACE("id " + std::to_string(no_window));
        // The lookup succeeds for these ids, so the 0 has to come from the missing HWND rather
        // than from an unknown id.
        EXPECT_EQ(XMapWindow(display, no_window), 0);
        EXPECT_EQ(XUnmapWindow(display, no_window), 0);
        EXPECT_EQ(XResizeWindow(display, no_window, 10, 10), 0);
    }
    EXPECT_EQ(XPending(display), 0) << "no event came from any of this";
    EXPECT_EQ(XGetWindowAttributes(display, 1, nullptr), 0) << "a NULL attributes pointer";
}

TEST_F(Windows, GeometryOfAPixmapAndTheRoot) {
    const Pixmap pixmap = XCreatePixmap(display, 1, 33, 17, 8);
    Window root = 0;
    // The starting values of x, y and border differ from the 0 expected of each, so the test
    // notices if the call does not write them.
    int x = -1, y = -1;
    unsigned int width = 0, height = 0, border = 9, depth = 0;
    ASSERT_EQ(XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth), 1);
    EXPECT_EQ(root, 1u);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 33u);
    EXPECT_EQ(height, 17u);
    EXPECT_EQ(border, 0u);
    EXPECT_EQ(depth, 8u);
    ASSERT_EQ(XGetGeometry(display, 1, nullptr, nullptr, nullptr, &width, &height, nullptr, &depth), 1)
        << "the root, with NULL outputs";
    EXPECT_EQ(int(width), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(depth, 32u);
    XWindowAttributes attributes{};
    ASSERT_EQ(XGetWindowAttributes(display, pixmap, &attributes), 1);
    EXPECT_EQ(attributes.x, 0) << "a record without a window has no frame position";
    EXPECT_EQ(attributes.width, 33);
    EXPECT_EQ(attributes.depth, 8);
}

TEST_F(Windows, MappingPaintsAndExposesOnlyWithExposureMask) {
    for (bool exposure : {true, false}) {
        SCOPED_TRACE(exposure ? "with ExposureMask" : "without ExposureMask");
        // Each round has its own colour at the same screen position, so pixels left over from the
        // first window cannot satisfy the second check. The two are also each other's red and blue
        // swapped.
        const uint32_t background = exposure ? 0x2080C0 : 0xC08020;
        Window w = XCreateSimpleWindow(display, 1, 60, 60, 200, 120, 0, 0, background);
        ASSERT_NE(w, 0u);
        XSelectInput(display, w, exposure ? ExposureMask : StructureNotifyMask);
        EXPECT_EQ(XMapWindow(display, w), 1);
        HWND hwnd = WindowHandle(w);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, w, &attributes);
        EXPECT_EQ(attributes.map_state, IsViewable);

        // With the mask, this returns at the first Expose. Without it, the full 300 ms pass, which
        // gives a stray Expose time to arrive and lets XPending pump the paint that the screen
        // check below relies on.
        std::vector<XEvent> events =
            CollectUntil(display, [](const std::vector<XEvent> &e) { return CountOf(e, Expose) > 0; }, 300);
        std::vector<XEvent> exposes = OfTypes(events, {Expose});
        if (exposure) {
            // Windows may paint a newly shown window more than once, so only the first Expose is
            // held to the whole client area.
            ASSERT_GE(exposes.size(), 1u) << Describe(events);
            EXPECT_EQ(exposes[0].xexpose.window, w);
            EXPECT_EQ(exposes[0].xexpose.x, 0);
            EXPECT_EQ(exposes[0].xexpose.y, 0);
            EXPECT_EQ(exposes[0].xexpose.width, 200);
            EXPECT_EQ(exposes[0].xexpose.height, 120);
            EXPECT_EQ(exposes[0].xexpose.count, 0);
        } else {
            EXPECT_EQ(exposes.size(), 0u) << Describe(events);
        }
        EXPECT_EQ(ScreenPixelAt(hwnd, 100, 60), background) << "the back buffer is on the screen";

        EXPECT_EQ(XUnmapWindow(display, w), 1);
        EXPECT_FALSE(IsWindowVisible(hwnd));
        XGetWindowAttributes(display, w, &attributes);
        EXPECT_EQ(attributes.map_state, IsUnmapped);
        XDestroyWindow(display, w);
    }
}

TEST_F(Windows, PaintShowsTheBufferWithoutExposeWhenNotSelected) {
    Window w = MakeWindow(StructureNotifyMask, 160, 100, 40, 40, 0x000000);
    HWND hwnd = WindowHandle(w);
    // Draw straight into the buffer; only a repaint can make it visible.
    XSetWindowBackground(display, w, 0x40A060);
    XClearWindow(display, w);
    // Invalidating marks the client area as needing paint, and UpdateWindow then sends WM_PAINT
    // directly and returns after it is handled. The screen can therefore be read on the next line
    // without pumping messages.
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(ScreenPixelAt(hwnd, 10, 10), 0x40A060u);
    // The condition never accepts, so the whole 100 ms are spent waiting; that is what makes the
    // absence of an Expose meaningful.
    std::vector<XEvent> events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 100);
    EXPECT_EQ(CountOf(events, Expose), 0u) << Describe(events);

    // With the mask, the Expose is the paint rectangle.
    XSelectInput(display, w, ExposureMask);
    // Right and bottom are exclusive, so the rectangle from (10, 20) to (50, 60) arrives as a
    // width and height of 40.
    RECT part{10, 20, 50, 60};
    InvalidateRect(hwnd, &part, FALSE);
    UpdateWindow(hwnd);
    events = CollectCount(display, Expose, 1);
    std::vector<XEvent> exposes = OfTypes(events, {Expose});
    ASSERT_EQ(exposes.size(), 1u) << Describe(events);
    EXPECT_EQ(exposes[0].xexpose.x, 10);
    EXPECT_EQ(exposes[0].xexpose.y, 20);
    EXPECT_EQ(exposes[0].xexpose.width, 40);
    EXPECT_EQ(exposes[0].xexpose.height, 40);
}

TEST_F(Windows, ClearAreaClipsThePixelsButExposesTheRequest) {
    // The window is never mapped, so no Win32 painting mixes with the events, and the buffer is
    // examined directly.
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 50, 40, 0, 0, 0x111111);
    ASSERT_NE(w, 0u);
    XSetWindowBackground(display, w, 0x2222EE);
    EXPECT_EQ(PixelAt(w, 0, 0), 0x111111u) << "a new background repaints nothing";

    // The request covers -10 up to but not including 10 on both axes, so only columns and rows 0
    // to 9 lie in the buffer. The loop reads 12 x 12 pixels to see both sides of that edge.
    ASSERT_EQ(XClearArea(display, w, -10, -10, 20, 20, True), 1);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const uint32_t expected = (x < 10 && y < 10) ? 0x2222EE : 0x111111;
            ASSERT_EQ(PixelAt(w, x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
    ASSERT_EQ(XPending(display), 1) << "the Expose, without any Win32 message";
    XEvent event;
    XNextEvent(display, &event);
    EXPECT_EQ(event.type, Expose);
    EXPECT_EQ(event.xexpose.window, w);
    EXPECT_EQ(event.xexpose.x, -10);
    EXPECT_EQ(event.xexpose.y, -10);
    EXPECT_EQ(event.xexpose.width, 20);
    EXPECT_EQ(event.xexpose.height, 20);
    EXPECT_EQ(event.xexpose.count, 0);

    // Requests that clear nothing; none may write outside the buffer.
    struct Case {
        // The other cases start exactly at the right edge (50) or bottom edge (40), end before the
        // left edge (-30 + 20 = -10), or stay far above the top. INT_MAX - 5 + 100 does not fit an
        // int, and 0xFFFFFFFB would be -5 if read as one.
        int x, y;
        unsigned int width, height;
    } nothing[] = {{5, 5, 0, 10},          {5, 5, 10, 0},          {50, 0, 10, 10},
                   {0, 40, 10, 10},        {-30, 0, 20, 10},       {INT_MAX - 5, 0, 100, 10},
                   {0, INT_MIN, 10, 100},  {5, 5, 0xFFFFFFFBu, 4}, {5, 5, 0x80000000u, 0x80000000u}};
    // This colour is nowhere in the buffer yet, so a single pixel showing it proves that one of
    // the requests cleared something.
    XSetWindowBackground(display, w, 0x333333);
    for (const Case &c : nothing) {
        EXPECT_EQ(XClearArea(display, w, c.x, c.y, c.width, c.height, False), 1);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_NE(PixelAt(w, x, y), 0x333333u) << "XClearArea(" << c.x << ", " << c.y << ", "
                                                       << c.width << ", " << c.height << ") cleared ("
                                                       << x << ", " << y << ")";
    }
    EXPECT_EQ(XPending(display), 0) << "no Expose without exposures";

    // A rectangle reaching past the right and bottom edges.
    XClearArea(display, w, 45, 35, 100, 100, False);
    // Clipped to the 50 x 40 buffer, the request leaves columns 45 to 49 and rows 35 to 39. The
    // next two checks read the pixels just left of and just above that block, which keep the
    // creation colour.
    EXPECT_EQ(PixelAt(w, 49, 39), 0x333333u);
    EXPECT_EQ(PixelAt(w, 44, 39), 0x111111u);
    EXPECT_EQ(PixelAt(w, 49, 34), 0x111111u);

    // Numbers beyond the protocol's ranges saturate: this clears the whole
    // buffer, and the Expose carries the saturated rectangle.
    XSetWindowBackground(display, w, 0x444444);
    ASSERT_EQ(XClearArea(display, w, -40000, -40000, 0x7FFFFFFFu, 0x7FFFFFFFu, True), 1);
    EXPECT_EQ(PixelAt(w, 0, 0), 0x444444u);
    EXPECT_EQ(PixelAt(w, 49, 39), 0x444444u);
    ASSERT_EQ(XPending(display), 1);
    XNextEvent(display, &event);
    // The origin -40000 is held at -32768 and the size 0x7FFFFFFF at 65535. The resulting
    // rectangle ends at 32767, so it still covers the whole buffer.
    EXPECT_EQ(event.xexpose.x, -32768);
    EXPECT_EQ(event.xexpose.y, -32768);
    EXPECT_EQ(event.xexpose.width, 65535);
    EXPECT_EQ(event.xexpose.height, 65535);

    // Switched away from 0x444444, which now fills the buffer, so that the effect of XClearWindow
    // can be seen.
    XSetWindowBackground(display, w, 0x333333);
    EXPECT_EQ(XClearWindow(display, w), 1);
    EXPECT_EQ(PixelAt(w, 0, 0), 0x333333u);
    EXPECT_EQ(PixelAt(w, 20, 20), 0x333333u);
    EXPECT_EQ(XPending(display), 0) << "XClearWindow queues nothing";
}

TEST_F(Windows, DestroyedWindowKeepsItsRecordAndId) {
    Window w = MakeWindow(ExposureMask | StructureNotifyMask, 190, 70);
    HWND hwnd = WindowHandle(w);
    EXPECT_EQ(XDestroyWindow(display, w), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    // With StructureNotifyMask (issue 11): the mapped window is unmapped
    // first, then destroyed; nothing else.
    std::vector<XEvent> events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 50);
    // MakeWindow has already drained the events of mapping, so both of these come from the
    // destruction, and their order is part of the check.
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    EXPECT_EQ(events[0].type, UnmapNotify) << Describe(events);
    EXPECT_EQ(events[1].type, DestroyNotify) << Describe(events);
    EXPECT_EQ(events[1].xdestroywindow.window, w);
    // From here the id behaves like the root or a pixmap: calls that need an HWND answer 0, while
    // geometry, attributes and clearing still work from the record.
    EXPECT_EQ(XMapWindow(display, w), 0);
    EXPECT_EQ(XUnmapWindow(display, w), 0);
    EXPECT_EQ(XResizeWindow(display, w, 20, 20), 0);
    unsigned int width = 0, height = 0;
    EXPECT_EQ(XGetGeometry(display, w, nullptr, nullptr, nullptr, &width, &height, nullptr, nullptr), 1);
    EXPECT_EQ(width, 190u);
    EXPECT_EQ(height, 70u);
    XWindowAttributes attributes{};
    ASSERT_EQ(XGetWindowAttributes(display, w, &attributes), 1);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    EXPECT_EQ(XClearArea(display, w, 0, 0, 5, 5, False), 1) << "the buffer is still drawable";
    EXPECT_EQ(XFlush(display), 0) << "and never presented again";
    EXPECT_EQ(XDestroyWindow(display, w), 1) << "a second destroy of a valid id";
    EXPECT_EQ(XCreatePixmap(display, 1, 2, 2, 32), w + 1) << "the id is not reused";
}

TEST_F(Windows, ResizeFollowsWithBufferAndOneConfigureNotify) {
    Window w = MakeWindow(StructureNotifyMask, 400, 200, 40, 40, 0x0000FF);
    HWND hwnd = WindowHandle(w);
    // Marks the pixel at (5, 5), index 5 * 400 + 5 = 2005. At a width of 200 the same pixel sits
    // at 5 * 200 + 5 = 1005, so a resize must move the kept pixels row by row, not as one block.
    Record(w)->pixels[5 * 400 + 5] = 0x123456;

    ASSERT_EQ(XResizeWindow(display, w, 200, 100), 1);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    EXPECT_EQ(Record(w)->width, 200);
    EXPECT_EQ(Record(w)->height, 100);
    std::vector<XEvent> events = CollectCount(display, ConfigureNotify, 1, 300);
    std::vector<XEvent> configures = OfTypes(events, {ConfigureNotify});
    ASSERT_EQ(configures.size(), 1u) << Describe(events);
    EXPECT_EQ(configures[0].xconfigure.window, w);
    EXPECT_EQ(configures[0].xconfigure.event, w);
    EXPECT_EQ(configures[0].xconfigure.width, 200);
    EXPECT_EQ(configures[0].xconfigure.height, 100);

    ASSERT_EQ(XResizeWindow(display, w, 400, 200), 1);
    // The mark has been through both the shrink and the growth. The point (350, 150) lay outside
    // 200 x 100, so its old content was lost and is filled anew.
    EXPECT_EQ(PixelAt(w, 5, 5), 0x123456u) << "the top-left overlap is kept";
    EXPECT_EQ(PixelAt(w, 350, 150), 0x0000FFu) << "the new part is background";
    // Discards the ConfigureNotify of the growth, so the count below concerns only the resize to
    // the same size.
    Drain(display);

    ASSERT_EQ(XResizeWindow(display, w, 400, 200), 1) << "to the size it has";
    events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 100);
    EXPECT_EQ(CountOf(events, ConfigureNotify), 0u) << Describe(events);

    // Sizes a buffer cannot take leave window and buffer as they are.
    for (unsigned int bad : {0u, 0x80000000u}) {
        EXPECT_EQ(XResizeWindow(display, w, bad, 10), 0) << "width " << bad;
        EXPECT_EQ(XResizeWindow(display, w, 10, bad), 0) << "height " << bad;
    }
    // The refused calls paired a bad size with 10, so a client width still at 400 shows that the
    // valid half was not applied either.
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(Record(w)->width, 400);

    // Windows keeps a minimum width for a framed window; whatever client size
    // it grants, the buffer ends at the size asked for.
    ASSERT_EQ(XResizeWindow(display, w, 20, 60), 1);
    EXPECT_EQ(Record(w)->width, 20);
    EXPECT_EQ(Record(w)->height, 60);
}

TEST_F(Windows, MoveRaiseAndMoveResize) {
    Window first = MakeWindow(NoEventMask, 120, 90, 10, 10);
    // A second window is needed so that raising the first has something to bring it in front of.
    Window second = MakeWindow(NoEventMask, 120, 90, 300, 10);
    HWND hwnd = WindowHandle(first);

    EXPECT_EQ(XMoveWindow(display, first, 100, 120), 1);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 120);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, first, &attributes);
    EXPECT_EQ(attributes.x, 100);
    EXPECT_EQ(attributes.y, 120);
    EXPECT_EQ(XPending(display), 0) << "a move produces no event";

    // Position and size refer to different rectangles: 50, 60 places the outer frame, while 300 x
    // 200 is the client area inside it.
    EXPECT_EQ(XMoveResizeWindow(display, first, 50, 60, 300, 200), 1);
    GetWindowRect(hwnd, &frame);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(frame.left, 50);
    EXPECT_EQ(frame.top, 60);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(Record(first)->width, 300);

    // Puts the other window in front first; otherwise the check could pass without XRaiseWindow
    // doing anything. Raising must also make the window the foreground one, not merely move it up.
    SetForegroundWindow(WindowHandle(second));
    EXPECT_EQ(XRaiseWindow(display, first), 1);
    EXPECT_EQ(GetForegroundWindow(), hwnd);
}

TEST_F(Windows, ProtocolListKeepsItsFirstAtom) {
    Window w = MakeWindow(NoEventMask, 100, 80);
    HWND hwnd = WindowHandle(w);
    const Atom take_focus = XInternAtom(display, "WM_TAKE_FOCUS", False);
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // SendMessageW returns after the window procedure has handled WM_CLOSE, so the wait is only
    // for reading the ClientMessage it queued. If none comes, -1 makes the comparison fail instead
    // of indexing an empty vector.
    auto close_atom = [&]() -> long {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        std::vector<XEvent> events = CollectCount(display, ClientMessage, 1);
        std::vector<XEvent> messages = OfTypes(events, {ClientMessage});
        return messages.empty() ? -1 : messages[0].xclient.data.l[0];
    };
    // Without any registration, the close message carries WM_DELETE_WINDOW.
    EXPECT_EQ(close_atom(), long(delete_window)) << "nothing registered";
    // WM_TAKE_FOCUS goes first because WM_DELETE_WINDOW is also the default; in the other order, a
    // kept atom and an ignored list would look the same.
    Atom list[] = {take_focus, delete_window};
    EXPECT_EQ(XSetWMProtocols(display, w, list, 2), 1);
    EXPECT_EQ(close_atom(), long(take_focus)) << "only the first of two is kept";
    // The pointer is valid and names the other atom, so reading it despite the count, or falling
    // back to the default, would show as WM_DELETE_WINDOW.
    EXPECT_EQ(XSetWMProtocols(display, w, &delete_window, 0), 1);
    EXPECT_EQ(close_atom(), long(take_focus)) << "count 0 keeps the previous atom";
    EXPECT_EQ(XSetWMProtocols(display, w, nullptr, 3), 1);
    EXPECT_EQ(close_atom(), long(take_focus)) << "a NULL list keeps the previous atom";
    // The default window procedure answers WM_CLOSE by destroying the window, so the layer has to
    // keep the message from reaching it and leave the decision to the program.
    EXPECT_TRUE(IsWindow(hwnd)) << "closing never destroys the window";
}

}  // namespace
