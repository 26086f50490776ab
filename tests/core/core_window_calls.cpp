// The window calls of everyday Xlib programs: XCreateWindow and its
// attributes, background pixmaps tiled on clear, size and WM hints, text
// properties, the title, the pointer, cursors, and their bad input.
#include "test_window.h"
#include "../support/back_buffer_pixel.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <climits>
#include <cstdlib>
#include <cstring>

using namespace testing_window;
using layer_test::PixelAt;

namespace {

// Checks the everyday window calls against real Windows windows: each test makes its own windows,
// makes the calls, then compares return values, pixels of the window's buffer, values read back
// through Xlib, or the state that Win32 reports for the window's HWND. The fixture supplies a
// small tile pixmap and a locked read of one pixel. Most tests run a table of good cases first and
// go on to refused input, and in several the later steps start from the pixels, pointer position
// or focus that earlier ones left.
class WindowCalls : public WindowTest {
protected:
    // A 2 x 2 pixmap: blue, black / black, red.
    Pixmap MakeTile() {
        // The colours sit on the diagonal, so a tiling shifted by one pixel in x or y alone reads
        // black. The other two pixels are not drawn, and the tests read them as 0, so they rest on
        // a new pixmap starting black.
        Pixmap tile = XCreatePixmap(display, 1, 2, 2, 24);
        GC gc = XCreateGC(display, tile, 0, nullptr);
        XSetForeground(display, gc, 0x0000FF);
        XFillRectangle(display, tile, gc, 0, 0, 1, 1);
        XSetForeground(display, gc, 0xFF0000);
        XFillRectangle(display, tile, gc, 1, 1, 1, 1);
        XFreeGC(display, gc);
        return tile;
    }

    // PixelAt reads the buffer directly and not through XGetImage, so the lock is held until the
    // value has been read.
    uint32_t Pixel(Window w, int x, int y) {
        LayerLock lock;
        return PixelAt(w, x, y);
    }
};

TEST_F(WindowCalls, CreateWindowHonoursTheAttributesItsMaskSelects) {
    Pixmap tile = MakeTile();
    // The attribute fields are filled in for each case whatever its mask says, so a field whose
    // bit is missing has to be ignored: "no attributes" passes 0x336699 and ExposureMask, yet
    // expects black and an empty event mask.
    struct Case {
        const char *name;
        unsigned long mask;
        unsigned long pixel;
        Pixmap pixmap;
        long event_mask;
        // at_0_0 also serves for (2, 2), since the 2 x 2 tile repeats there: 2 mod 2 is 0 in both
        // directions.
        uint32_t at_0_0, at_1_1;  // the new buffer
        long selected;
    };
    // With both background bits set the pixel is expected to win, as X rules. The last case sets
    // bits that do not change the pixels, to show that they do not make the call fail either.
    const Case cases[] = {
        {"background pixel", CWBackPixel, 0x336699, None, 0, 0x336699, 0x336699, 0},
        {"no attributes: black", 0, 0x336699, None, ExposureMask, 0, 0, 0},
        {"event mask", CWEventMask | CWBackPixel, 0xFFFFFF, None, KeyPressMask | ExposureMask,
         0xFFFFFF, 0xFFFFFF, KeyPressMask | ExposureMask},
        {"background pixmap tiled", CWBackPixmap, 0, tile, 0, 0x0000FF, 0xFF0000, 0},
        {"pixel wins over pixmap", CWBackPixmap | CWBackPixel, 0x00FF00, tile, 0, 0x00FF00,
         0x00FF00, 0},
        {"the others accepted", CWBorderPixel | CWOverrideRedirect | CWColormap | CWBitGravity |
                                    CWBackingStore | CWSaveUnder | CWDontPropagate | CWBackPixel,
         0x123456, None, 0, 0x123456, 0x123456, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = c.pixel;
        attributes.background_pixmap = c.pixmap;
        attributes.event_mask = c.event_mask;
        attributes.override_redirect = True;
        attributes.colormap = XDefaultColormap(display, 0);
        // The window is not mapped before its pixels are read, so creation itself has to fill the
        // buffer. The border of 2 must not count in the 40 x 30 that the attributes report.
        Window w = XCreateWindow(display, XRootWindow(display, 0), 10, 10, 40, 30, 2,
                                 CopyFromParent, InputOutput, CopyFromParent, c.mask, &attributes);
        ASSERT_NE(w, 0u);
        EXPECT_EQ(Pixel(w, 0, 0), c.at_0_0);
        EXPECT_EQ(Pixel(w, 1, 1), c.at_1_1);
        EXPECT_EQ(Pixel(w, 2, 2), c.at_0_0) << "tiled from the corner";
        XWindowAttributes got{};
        ASSERT_EQ(XGetWindowAttributes(display, w, &got), 1);
        EXPECT_EQ(got.your_event_mask, c.selected);
        EXPECT_EQ(got.width, 40);
        EXPECT_EQ(got.height, 30);
    }
}

TEST_F(WindowCalls, CreateWindowRefusesBadParentsAndSizes) {
    Window parent = XCreateSimpleWindow(display, 1, 0, 0, 50, 50, 0, 0, 0);
    Pixmap pixmap = XCreatePixmap(display, 1, 4, 4, 24);
    XSetWindowAttributes attributes{};
    struct Case {
        const char *name;
        Window parent;
        unsigned width, height;
        XSetWindowAttributes *attributes;
        unsigned long mask;
    };
    // 70000 x 70000 is 4,900,000,000 pixels, which wraps to 605,032,704 in 32 bits, and UINT_MAX
    // squared wraps to 1, so a limit checked in 32-bit arithmetic could let both through. 40000 is
    // above 32767, the largest signed 16-bit value.
    const Case cases[] = {
        {"a pixmap as parent", pixmap, 10, 10, &attributes, 0},
        {"an unknown parent", 777, 10, 10, &attributes, 0},
        {"a child of width 0", parent, 0, 10, &attributes, 0},
        {"a child beyond the protocol's sizes", parent, 40000, 10, &attributes, 0},
        {"width 0", 1, 0, 10, &attributes, 0},
        {"height 0", 1, 10, 0, &attributes, 0},
        {"too many bytes", 1, 70000, 70000, &attributes, 0},
        {"huge", 1, UINT_MAX, UINT_MAX, &attributes, CWBackPixel},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(XCreateWindow(display, c.parent, 0, 0, c.width, c.height, 0, 0, InputOutput,
                                nullptr, c.mask, c.attributes),
                  0u)
            << c.name;
    }
    // A missing structure is accepted here even with a bit set, while XChangeWindowAttributes
    // refuses the same pair in the next test.
    EXPECT_NE(XCreateWindow(display, 1, 0, 0, 10, 10, 0, 0, InputOutput, nullptr, CWBackPixel,
                            nullptr),
              0u)
        << "NULL attributes: the mask has nothing to read";
}

TEST_F(WindowCalls, ClearsTileTheBackgroundPixmapAndAttributeCallsChangeIt) {
    Pixmap tile = MakeTile();
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 20, 20, 0, 0, 0x777777);
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, w, tile), 1);
    XClearWindow(display, w);
    // Coordinates modulo 2 pick the tile's pixel: (4, 6) is its (0, 0), blue; (5, 7) is its (1,
    // 1), red; (5, 6) is its (1, 0), black.
    EXPECT_EQ(Pixel(w, 4, 6), 0x0000FFu);
    EXPECT_EQ(Pixel(w, 5, 7), 0xFF0000u);
    EXPECT_EQ(Pixel(w, 5, 6), 0u);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x00FF00;
    EXPECT_EQ(XChangeWindowAttributes(display, w, CWBackPixel, &attributes), 1);
    XClearArea(display, w, 0, 0, 10, 10, False);
    EXPECT_EQ(Pixel(w, 5, 7), 0x00FF00u) << "the pixel replaced the pixmap";
    EXPECT_EQ(Pixel(w, 11, 11), 0xFF0000u) << "outside the cleared area";

    attributes.background_pixmap = tile;
    EXPECT_EQ(XChangeWindowAttributes(display, w, CWBackPixmap, &attributes), 1);
    // The area spans -3 to 2 each way, so (0, 0)-(3, 3) is left of it in the window and (3, 3) is
    // the first pixel outside. Tiled from the area's corner, (0, 0) would take the tile's (1, 1)
    // and read red.
    XClearArea(display, w, -3, -3, 6, 6, True);  // partly off the buffer
    EXPECT_EQ(Pixel(w, 0, 0), 0x0000FFu) << "tiled from the window's corner, not the area's";
    EXPECT_EQ(Pixel(w, 1, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(w, 3, 3), 0x00FF00u) << "outside the cleared area";
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, w, None), 1);
    XClearWindow(display, w);
    EXPECT_EQ(Pixel(w, 1, 1), 0xFF0000u) << "None leaves the pixels";

    // The id outlives the pixels: setting the freed pixmap succeeds, and the clear falls back to
    // the background pixel 0x00FF00 set earlier, which neither the pixmap nor None has erased.
    Pixmap freed = XCreatePixmap(display, 1, 2, 2, 24);
    XFreePixmap(display, freed);
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, w, freed), 1) << "a freed pixmap is still a pixmap";
    XClearWindow(display, w);
    EXPECT_EQ(Pixel(w, 1, 1), 0x00FF00u) << "with no pixels to tile, the pixel";

    // Bad input.
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, w, w), 0) << "a window is no pixmap";
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, w, 4242), 0) << "unknown pixmap";
    EXPECT_EQ(XSetWindowBackgroundPixmap(display, tile, None), 0) << "a pixmap is no window";
    // The mask decides whether a null structure matters: with CWBackPixel there is a value to read
    // and the call fails, with 0 there is none and it succeeds.
    EXPECT_EQ(XChangeWindowAttributes(display, w, CWBackPixel, nullptr), 0);
    EXPECT_EQ(XChangeWindowAttributes(display, w, 0, nullptr), 1);
    EXPECT_EQ(XChangeWindowAttributes(display, 1, CWBackPixel, &attributes), 0) << "the root";
    // No window, the root, a pixmap's id and an unknown id: the calls below need a window that the
    // program created.
    for (Window id : {Window(0), Window(1), Window(tile), Window(999)}) {
        EXPECT_EQ(XSetWindowBorder(display, id, 0), 0) << id;
        EXPECT_EQ(XMapSubwindows(display, id), 0) << id;
        EXPECT_EQ(XDestroySubwindows(display, id), 0) << id;
        EXPECT_EQ(XSetIconName(display, id, "icon"), 0) << id;
        EXPECT_EQ(XMapRaised(display, id), 0) << id;
    }
    // The same calls succeed on w. It has no children, so the two subwindow calls find nothing to
    // do and still return 1.
    EXPECT_EQ(XSetWindowBorder(display, w, 0), 1);
    EXPECT_EQ(XMapSubwindows(display, w), 1);
    EXPECT_EQ(XDestroySubwindows(display, w), 1);
    EXPECT_EQ(XMapRaised(display, w), 1);
    EXPECT_TRUE(IsWindowVisible(WindowHandle(w)));
}

TEST_F(WindowCalls, SizeHintsBoundTheWindowThroughWmGetMinMaxInfo) {
    Window w = MakeWindow(StructureNotifyMask, 300, 200);
    HWND hwnd = WindowHandle(w);
    XSizeHints *hints = XAllocSizeHints();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->flags, 0);
    // The size and position differ from the window's 300 x 200 at (40, 40), so a call that applied
    // them would be caught below.
    hints->flags = PMinSize | PMaxSize | PSize | PPosition;
    hints->min_width = 120;
    hints->min_height = 80;
    hints->max_width = 400;
    hints->max_height = 260;
    hints->width = 250;
    hints->height = 150;
    hints->x = 70;
    hints->y = 90;
    XSetWMNormalHints(display, w, hints);

    RECT client{}, frame{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(client.right, 300) << "PSize's width sizes nothing, as window managers ignore it";
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(frame.left, 40) << "PPosition's x moves nothing";
    EXPECT_EQ(frame.top, 40);

    struct Case {
        const char *name;
        int client_width, client_height;
        bool minimum;
    };
    const Case cases[] = {{"minimum", 120, 80, true}, {"maximum", 400, 260, false}};
    // Zeroed first, so a bound that the window procedure leaves unset cannot match the expected
    // frame size.
    MINMAXINFO info{};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    for (const Case &c : cases) {
        // Hints measure the client area, but Windows tracks the outer frame. AdjustWindowRect
        // grows the client rectangle by borders and caption, moving left and top below 0, which is
        // why the size is a difference and not right and bottom alone.
        RECT outer{0, 0, c.client_width, c.client_height};
        AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
        const POINT got = c.minimum ? info.ptMinTrackSize : info.ptMaxTrackSize;
        EXPECT_EQ(got.x, outer.right - outer.left) << c.name << " width as a frame";
        EXPECT_EQ(got.y, outer.bottom - outer.top) << c.name << " height as a frame";
    }

    // The user's drag is held to the bounds: a frame far too small grows.
    SetWindowPos(hwnd, nullptr, 0, 0, 30, 30, SWP_NOMOVE | SWP_NOZORDER);
    // The 30 x 30 above is an outer frame size; the client area that results must still hold the
    // hinted minimum of 120 x 80.
    GetClientRect(hwnd, &client);
    EXPECT_GE(client.right, 120);
    EXPECT_GE(client.bottom, 80);

    // XSetWMNormalHints returns nothing, so the status for good and bad input is checked through
    // this older call.
    EXPECT_EQ(XSetNormalHints(display, w, hints), 1);
    EXPECT_EQ(XSetNormalHints(display, w, nullptr), 0);
    EXPECT_EQ(XSetNormalHints(display, 1, hints), 0) << "the root";
    EXPECT_EQ(XSetNormalHints(display, 9999, hints), 0);
    hints->flags = PSize;
    hints->width = -5;  // not a size: ignored, not a crash
    EXPECT_EQ(XSetNormalHints(display, w, hints), 1);
    XFree(hints);
}

TEST_F(WindowCalls, WmHintsAndClassHintsAreAcceptedAndIconicMapsMinimised) {
    // Left unmapped, because the initial state takes effect when the window is mapped.
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
    XWMHints *wm = XAllocWMHints();
    XClassHint *klass = XAllocClassHint();
    ASSERT_NE(wm, nullptr);
    ASSERT_NE(klass, nullptr);
    EXPECT_EQ(klass->res_name, nullptr);
    wm->flags = StateHint | InputHint;
    wm->initial_state = IconicState;
    wm->input = True;
    EXPECT_EQ(XSetWMHints(display, w, wm), 1);
    // XClassHint takes writable char pointers, so the names are local arrays. They belong to the
    // test; XFree of the structure does not release them.
    char name[] = "demo", class_name[] = "Demo";
    klass->res_name = name;
    klass->res_class = class_name;
    EXPECT_EQ(XSetClassHint(display, w, klass), 1);
    XMapWindow(display, w);
    EXPECT_TRUE(IsIconic(WindowHandle(w)));

    Window normal = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
    wm->initial_state = NormalState;
    EXPECT_EQ(XSetWMHints(display, normal, wm), 1);
    XMapWindow(display, normal);
    EXPECT_FALSE(IsIconic(WindowHandle(normal)));

    EXPECT_EQ(XSetWMHints(display, w, nullptr), 0);
    EXPECT_EQ(XSetWMHints(display, 5555, wm), 0);
    EXPECT_EQ(XSetClassHint(display, w, nullptr), 0);
    EXPECT_EQ(XSetClassHint(display, 1, klass), 0);
    XFree(wm);
    XFree(klass);
}

TEST_F(WindowCalls, TextPropertiesRoundTripAndNameTheWindow) {
    struct Case {
        const char *name;
        std::vector<const char *> strings;
        // The bytes with one NUL between neighbours and the last NUL left out: "a", "bc" gives 1 +
        // 1 + 2 = 4, and "", "x", "" gives two NULs and one letter, 3.
        unsigned long nitems;
    };
    const Case cases[] = {
        {"one", {"hello"}, 5},
        {"two", {"a", "bc"}, 4},
        {"empty strings", {"", "x", ""}, 3},
        {"none", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        std::vector<char *> list;
        for (const char *s : c.strings) list.push_back(const_cast<char *>(s));
        XTextProperty property{};
        // An empty vector may hand over a null pointer with count 0, and that has to succeed; a
        // null list with count 1 is refused further down.
        ASSERT_EQ(XStringListToTextProperty(list.data(), int(list.size()), &property), 1);
        EXPECT_EQ(property.encoding, XA_STRING);
        EXPECT_EQ(property.format, 8);
        EXPECT_EQ(property.nitems, c.nitems);
        // This reads one byte past nitems, so the value must hold nitems + 1 bytes. For the empty
        // list it is the first byte.
        EXPECT_EQ(property.value[property.nitems], 0) << "a NUL after the last";
        char **back = nullptr;
        int count = -1;
        ASSERT_EQ(XTextPropertyToStringList(&property, &back, &count), 1);
        // The count has to come back as 3 for "", "x", "", so the empty strings at both ends
        // survive the trip.
        if (!c.strings.empty()) {
            ASSERT_EQ(count, int(c.strings.size()));
            for (int i = 0; i < count; ++i) EXPECT_STREQ(back[i], c.strings[size_t(i)]) << i;
        } else {
            EXPECT_EQ(count, 0);
        }
        XFreeStringList(back);
        XFree(property.value);
    }

    // Bad input leaves the result alone.
    XTextProperty untouched{};
    char *null_in_list[] = {nullptr};
    EXPECT_EQ(XStringListToTextProperty(nullptr, 1, &untouched), 0);
    EXPECT_EQ(XStringListToTextProperty(null_in_list, 1, &untouched), 0);
    EXPECT_EQ(XStringListToTextProperty(null_in_list, -1, &untouched), 0);
    EXPECT_EQ(XStringListToTextProperty(null_in_list, 0, nullptr), 0);
    EXPECT_EQ(untouched.value, nullptr);
    unsigned char bytes[] = "abc";
    // Each property is wrong in one field alone: format 16, encoding XA_ATOM, or a null value with
    // 3 items claimed.
    XTextProperty wide{bytes, XA_STRING, 16, 3};
    XTextProperty other{bytes, XA_ATOM, 8, 3};
    XTextProperty no_value{nullptr, XA_STRING, 8, 3};
    char **list = nullptr;
    int count = 0;
    EXPECT_EQ(XTextPropertyToStringList(&wide, &list, &count), 0) << "format 16";
    EXPECT_EQ(XTextPropertyToStringList(&other, &list, &count), 0) << "not XA_STRING";
    EXPECT_EQ(XTextPropertyToStringList(&no_value, &list, &count), 0) << "NULL value";
    EXPECT_EQ(XTextPropertyToStringList(nullptr, &list, &count), 0);
    EXPECT_EQ(XTextPropertyToStringList(&other, nullptr, &count), 0);
    XFreeStringList(nullptr);

    // The title: through a property (XA_STRING is Latin-1), XSetStandardProperties,
    // XSetWMProperties, and back through XFetchName in UTF-8.
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 100, 80, 0, 0, 0);
    // E9 is one byte in Latin-1 and U+00E9 in Unicode, whose UTF-8 form is C3 A9, so four bytes in
    // give five out.
    unsigned char latin1[] = "Caf\xE9";
    XTextProperty title{latin1, XA_STRING, 8, 4};
    XSetWMName(display, w, &title);
    char *fetched = nullptr;
    ASSERT_EQ(XFetchName(display, w, &fetched), 1);
    EXPECT_STREQ(fetched, "Caf\xC3\xA9");
    XFree(fetched);
    EXPECT_EQ(XSetStandardProperties(display, w, "Standard", "icon", None, nullptr, 0, nullptr), 1);
    ASSERT_EQ(XFetchName(display, w, &fetched), 1);
    EXPECT_STREQ(fetched, "Standard");
    XFree(fetched);
    unsigned char utf8[] = "\xE2\x82\xAC";
    // 300 is an encoding other than XA_STRING. The three bytes E2 82 AC are one UTF-8 character
    // and have to come through unchanged.
    XTextProperty euro{utf8, 300, 8, 3};
    XSetWMProperties(display, w, &euro, &euro, nullptr, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(XFetchName(display, w, &fetched), 1);
    EXPECT_STREQ(fetched, "\xE2\x82\xAC") << "another encoding is UTF-8";
    XFree(fetched);

    XDestroyWindow(display, w);
    // A junk pointer that is not null shows that the failing call itself stores null.
    fetched = reinterpret_cast<char *>(1);
    EXPECT_EQ(XFetchName(display, w, &fetched), 0) << "destroyed";
    EXPECT_EQ(fetched, nullptr);
    EXPECT_EQ(XFetchName(display, 1, nullptr), 0);
    EXPECT_EQ(XSetStandardProperties(display, w, "x", nullptr, None, nullptr, 0, nullptr), 0);
    XSetWMName(display, 8888, &title);  // nothing, no crash
    XSetWMName(display, w, nullptr);
}

TEST_F(WindowCalls, PointerCallsMeetAtTheWindowsClientOrigin) {
    Window w = MakeWindow(NoEventMask, 200, 150, 100, 120);
    HWND hwnd = WindowHandle(w);
    // The client area's corner on the screen. Root coordinates are screen coordinates here, so
    // this offset links them to w's own in the checks below.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);

    struct Case {
        const char *name;
        Window dest;
        int x, y;
        int win_x, win_y;
    };
    // The order matters: the relative case starts at (5, 7), where the root case left the pointer,
    // and moves by (10, -2) to (15, 5).
    const Case cases[] = {
        {"into the window", w, 30, 40, 30, 40},
        {"by the root", 1, origin.x + 5, origin.y + 7, 5, 7},
        {"relative", None, 10, -2, 15, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        EXPECT_EQ(XWarpPointer(display, None, c.dest, 0, 0, 0, 0, c.x, c.y), 1);
        // child and mask start at 99, so the zeros expected of them have to be written.
        Window root = 0, child = 99;
        int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
        unsigned int mask = 99;
        ASSERT_EQ(XQueryPointer(display, w, &root, &child, &root_x, &root_y, &win_x, &win_y, &mask),
                  True);
        EXPECT_EQ(root, 1u);
        EXPECT_EQ(child, 0u);
        EXPECT_EQ(win_x, c.win_x);
        EXPECT_EQ(win_y, c.win_y);
        EXPECT_EQ(root_x, origin.x + c.win_x);
        EXPECT_EQ(mask & (Button1Mask | ShiftMask), 0u);
        ASSERT_EQ(XQueryPointer(display, 1, nullptr, &child, nullptr, nullptr, nullptr, nullptr,
                                nullptr),
                  True);
        EXPECT_EQ(child, w) << "the window under the pointer, seen from the root";
    }
    // Only while the pointer is inside src_w's rectangle (here at (15, 5)).
    EXPECT_EQ(XWarpPointer(display, w, w, 100, 100, 10, 10, 50, 50), 1);
    // The warp above returns 1 although it moves nothing: the pointer at (15, 5) is not in the 10
    // x 10 rectangle at (100, 100).
    int win_x = 0, win_y = 0;
    Window root, child;
    int rx, ry;
    unsigned mask;
    XQueryPointer(display, w, &root, &child, &rx, &ry, &win_x, &win_y, &mask);
    EXPECT_EQ(win_x, 15) << "outside the source rectangle: not moved";
    // Zero width and height mean the rest of w from (0, 0), so (15, 5) now lies inside the source
    // and the pointer moves.
    EXPECT_EQ(XWarpPointer(display, w, w, 0, 0, 0, 0, 50, 50), 1);
    XQueryPointer(display, w, &root, &child, &rx, &ry, &win_x, &win_y, &mask);
    EXPECT_EQ(win_x, 50) << "a source size of 0 reaches to the edge";

    int x = 0, y = 0;
    Window under = 0;
    ASSERT_EQ(XTranslateCoordinates(display, w, 1, 3, 4, &x, &y, &under), True);
    EXPECT_EQ(x, origin.x + 3);
    EXPECT_EQ(y, origin.y + 4);
    EXPECT_EQ(under, w);
    // The way back subtracts the origin. w has no children, so under is set to 0 after having held
    // w.
    ASSERT_EQ(XTranslateCoordinates(display, 1, w, origin.x, origin.y + 9, &x, &y, &under), True);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 9);
    EXPECT_EQ(under, 0u);
    EXPECT_EQ(XTranslateCoordinates(display, w, w, INT_MAX, INT_MIN, nullptr, nullptr, nullptr), True);

    Pixmap pixmap = XCreatePixmap(display, 1, 2, 2, 24);
    for (Window bad : {Window(pixmap), Window(4444), Window(0)}) {
        EXPECT_EQ(XTranslateCoordinates(display, bad, w, 0, 0, &x, &y, &under), False) << bad;
        EXPECT_EQ(XTranslateCoordinates(display, w, bad, 0, 0, &x, &y, &under), False) << bad;
        EXPECT_EQ(XQueryPointer(display, bad, &root, &child, &rx, &ry, &x, &y, &mask), False) << bad;
        EXPECT_EQ(XGrabPointer(display, bad, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                               CurrentTime),
                  GrabNotViewable)
            << bad;
        EXPECT_EQ(XGrabKeyboard(display, bad, False, GrabModeAsync, GrabModeAsync, CurrentTime),
                  GrabNotViewable)
            << bad;
    }
    EXPECT_EQ(XWarpPointer(display, pixmap, None, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(XWarpPointer(display, None, 4444, 0, 0, 0, 0, 1, 1), 0);
    // A relative warp, where adding INT_MAX to the current position in plain int arithmetic would
    // overflow.
    EXPECT_EQ(XWarpPointer(display, None, None, 0, 0, 0, 0, INT_MAX, INT_MIN), 1) << "clamped";

    EXPECT_EQ(XGrabPointer(display, w, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              GrabSuccess);
    // The pointer grab is carried by Win32 mouse capture, so it shows as w's HWND here and has to
    // be gone after the ungrab.
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_EQ(XUngrabPointer(display, CurrentTime), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(XGrabKeyboard(display, w, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    EXPECT_EQ(XUngrabKeyboard(display, CurrentTime), 1);

    EXPECT_EQ(XSetInputFocus(display, w, RevertToParent, CurrentTime), 1);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, w);
    EXPECT_EQ(revert, RevertToParent);
    EXPECT_EQ(XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime), 1);
    // Refused, so the RevertToNone of this call must not replace the stored RevertToPointerRoot
    // that is read next.
    EXPECT_EQ(XSetInputFocus(display, pixmap, RevertToNone, CurrentTime), 0);
    XGetInputFocus(display, nullptr, &revert);
    EXPECT_EQ(revert, RevertToPointerRoot) << "the last accepted revert_to";
    EXPECT_EQ(XGetInputFocus(display, nullptr, nullptr), 1);
    Window hidden = XCreateSimpleWindow(display, 1, 0, 0, 10, 10, 0, 0, 0);
    EXPECT_EQ(XSetInputFocus(display, hidden, RevertToNone, CurrentTime), 0) << "not mapped";

    // The volume runs from -100 to 100, so 101 and -101 are the first values outside.
    EXPECT_EQ(XBell(display, 0), 1);
    EXPECT_EQ(XBell(display, 101), 0);
    EXPECT_EQ(XBell(display, -101), 0);
}

TEST_F(WindowCalls, FontCursorsShowTheNearestSystemCursor) {
    Window w = MakeWindow(NoEventMask, 200, 150, 100, 120);
    HWND hwnd = WindowHandle(w);
    struct Case {
        const char *name;
        unsigned int shape;
        LPCWSTR system_cursor;
    };
    const Case cases[] = {
        {"xterm", XC_xterm, IDC_IBEAM},      {"crosshair", XC_crosshair, IDC_CROSS},
        {"hand2", XC_hand2, IDC_HAND},       {"watch", XC_watch, IDC_WAIT},
        {"fleur", XC_fleur, IDC_SIZEALL},    {"left_ptr", XC_left_ptr, IDC_ARROW},
        {"gumby", XC_gumby, IDC_ARROW},      {"sb_h_double_arrow", XC_sb_h_double_arrow, IDC_SIZEWE},
    };
    // A window's cursor shows while the pointer is over it, so the pointer has to be in w first.
    XWarpPointer(display, None, w, 0, 0, 0, 0, 50, 50);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        Cursor cursor = XCreateFontCursor(display, c.shape);
        ASSERT_NE(cursor, 0u);
        EXPECT_EQ(XDefineCursor(display, w, cursor), 1);
        // LoadCursorW without an instance returns the shared system cursor, so equal handles mean
        // the same cursor.
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.system_cursor)) << "shown at once";
        // And again whenever Windows asks, as the pointer moves.
        SetCursor(nullptr);
        // The cursor was just cleared, so the handle seen afterwards must come from the answer to
        // this message. HTCLIENT says that the pointer is in the client area.
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.system_cursor)) << "on WM_SETCURSOR";
        // The cursor is freed while w still uses it; after that its id is refused both for a
        // second free and for a new define.
        EXPECT_EQ(XFreeCursor(display, cursor), 1);
        EXPECT_EQ(XFreeCursor(display, cursor), 0) << "freed twice";
        EXPECT_EQ(XDefineCursor(display, w, cursor), 0) << "a freed cursor";
    }
    EXPECT_EQ(XUndefineCursor(display, w), 1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // Shapes are the even numbers below 154 (XC_num_glyphs), as the odd glyphs are their masks: 1
    // and 153 are odd, 154 is the first past the end.
    for (unsigned int shape : {1u, 153u, 154u, 1000u, UINT_MAX})
        EXPECT_EQ(XCreateFontCursor(display, shape), 0u) << "shape " << shape;
    Cursor cursor = XCreateFontCursor(display, XC_cross);
    for (Window bad : {Window(0), Window(1), Window(3333)}) {
        EXPECT_EQ(XDefineCursor(display, bad, cursor), 0) << bad;
        EXPECT_EQ(XUndefineCursor(display, bad), 0) << bad;
    }
    EXPECT_EQ(XDefineCursor(display, w, 12345), 0) << "not a cursor";
    EXPECT_EQ(XFreeCursor(display, 0), 0);
    XSetWindowAttributes attributes{};
    attributes.cursor = cursor;
    EXPECT_EQ(XChangeWindowAttributes(display, w, CWCursor, &attributes), 1);
    EXPECT_EQ(XDefineCursor(display, w, None), 1);
}

}  // namespace
