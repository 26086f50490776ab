// Lookups and small contracts where the layer's own behaviour and the X
// behaviour part. This executable is registered twice: with
// PELLMARK_XLIB_COMPAT unset and with it "1", and PELLMARK_TEST_EXPECT_COMPAT
// says which of the two answers each case must give.
#include "test_window.h"
#include "../support/back_buffer_pixel.h"

#include <X11/Xresource.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <sstream>

using namespace testing_window;

namespace {

// True only for the exact value "1"; unset or anything else means the layer's own answers. It
// picks the expected column and switches nothing in the library, so the two variables must agree
// or the cases that differ fail.
bool ExpectXlib() {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_COMPAT");
    return expect && std::strcmp(expect, "1") == 0;
}

std::string Hex(unsigned long value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Keeps the drawing and event helpers the cases share on top of WindowTest, whose display they
// use. Cases about selection masks or pixels use MakeHidden; the ones that tap real keys use
// MakeWindow, because a hidden window cannot take the focus.
class Contract : public WindowTest {
protected:
    // A hidden window: no Win32 paint or structure traffic of its own.
    Window MakeHidden(long mask, int width, int height, unsigned long background = 0xFFFFFF) {
        // Parent 1 is the root. The window is never mapped, so it stays hidden while drawing and
        // queued events still work on it.
        Window w = XCreateSimpleWindow(display, 1, 0, 0, width, height, 0, 0, background);
        EXPECT_NE(w, 0u);
        XSelectInput(display, w, mask);
        // True throws away what is queued, so nothing left over from creating the window can be
        // counted by a case. It empties the queue of the whole display, so call this before
        // producing the events under test.
        XSync(display, True);
        return w;
    }

    // Uses a GC of its own, so the line settings or colour of a GC the case is testing are not
    // disturbed.
    void Fill(Drawable d, unsigned long colour, int x, int y, unsigned width, unsigned height) {
        GC gc = XCreateGC(display, d, 0, nullptr);
        XSetForeground(display, gc, colour);
        XSetFillStyle(display, gc, FillSolid);
        XFillRectangle(display, d, gc, x, y, width, height);
        XFreeGC(display, gc);
    }

    // Takes every queued Expose without waiting, whichever window it is for, and leaves other
    // event types in the queue. Cases also call it just to drain the queue and ignore the result.
    std::vector<XEvent> TakeExposes() {
        std::vector<XEvent> exposes;
        XEvent event;
        while (XCheckTypedEvent(display, Expose, &event)) exposes.push_back(event);
        return exposes;
    }
};

// ---- keysyms of key events -------------------------------------------------

XKeyEvent BuiltKey(int type, unsigned keycode, unsigned state) {
    // Makes a key event that never passes through the queue or the keyboard, so the lookups have
    // only the type, keycode and state given here to go by.
    XEvent event{};
    event.type = type;
    event.xkey.keycode = keycode;
    event.xkey.state = state;
    event.xkey.window = 2;
    return event.xkey;
}

// The layer's reading applies the state and ignores the index, so both indexes give one keysym.
// X's reading of XLookupKeysym ignores the state and lets the index choose the column.
// XLookupString applies the state in both.
TEST_F(Contract, BuiltKeyEventsLookUpByKeycodeAndState) {
    struct Case {
        unsigned keycode;
        unsigned state;
        KeySym layer;              // both indexes, the layer's own reading
        KeySym x_plain, x_shifted; // indexes 0 and 1, X's reading
        const char *text;          // XLookupString of the KeyPress
    };
    // Keycodes are Win32 virtual key codes, so a letter is its capital: 'Q' is 0x51. Shift and
    // Lock together cancel out, giving XK_q. Control leaves the keysym alone and changes only the
    // text: 0x51 & 0x1F is 0x11. F1 has a keysym but no text, and a code without a key gives
    // NoSymbol and no text.
    const Case cases[] = {
        {'Q', 0, XK_q, XK_q, XK_Q, "q"},
        {'Q', ShiftMask, XK_Q, XK_q, XK_Q, "Q"},
        {'Q', LockMask, XK_Q, XK_q, XK_Q, "Q"},
        {'Q', ShiftMask | LockMask, XK_q, XK_q, XK_Q, "q"},
        {'Q', ControlMask, XK_q, XK_q, XK_Q, "\x11"},
        {0xBA /* VK_OEM_1 */, ShiftMask, XK_colon, XK_semicolon, XK_colon, ":"},
        {'5', ShiftMask, XK_5, XK_5, XK_5, "5"},
        {0x1B /* VK_ESCAPE */, 0, XK_Escape, XK_Escape, XK_Escape, "\x1B"},
        {0x0D /* VK_RETURN */, 0, XK_Return, XK_Return, XK_Return, "\r"},
        {0x67 /* VK_NUMPAD7 */, 0, XK_KP_7, XK_KP_7, XK_KP_7, "7"},
        {0x70 /* VK_F1 */, 0, XK_F1, XK_F1, XK_F1, ""},
        {0x07 /* no key */, 0, NoSymbol, NoSymbol, NoSymbol, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("keycode " + Hex(c.keycode) + " state " + Hex(c.state));
        XKeyEvent press = BuiltKey(KeyPress, c.keycode, c.state);
        const KeySym plain = ExpectXlib() ? c.x_plain : c.layer;
        const KeySym shifted = ExpectXlib() ? c.x_shifted : c.layer;
        EXPECT_EQ(XLookupKeysym(&press, 0), plain) << "index 0, expected " << Hex(plain);
        EXPECT_EQ(XLookupKeysym(&press, 1), shifted) << "index 1, expected " << Hex(shifted);
        char buffer[8] = {};
        // A start value that no row expects shows that the call really stores a keysym. Starting
        // from 0 would let the NoSymbol row pass without any store.
        KeySym keysym = 12345;
        const int count = XLookupString(&press, buffer, 7, &keysym, nullptr);
        EXPECT_EQ(keysym, c.layer) << "XLookupString applies the state in both";
        // The text is cut by the returned count, not by a NUL. The test for a positive count keeps
        // a negative one from turning into a huge size_t.
        EXPECT_EQ(std::string(buffer, count > 0 ? size_t(count) : 0), c.text);
        XKeyEvent release = BuiltKey(KeyRelease, c.keycode, c.state);
        // Set again so that the keysym left by the press cannot pass for the release's. A release
        // must still name its key although it gives no text.
        keysym = 12345;
        EXPECT_EQ(XLookupString(&release, buffer, 7, &keysym, nullptr), 0) << "a release types nothing";
        EXPECT_EQ(keysym, c.layer);
    }
    // The keycode is a valid one, so NoSymbol can only come from the type being checked first.
    XEvent expose{};
    expose.type = Expose;
    expose.xkey.keycode = 'Q';
    EXPECT_EQ(XLookupKeysym(&expose.xkey, 0), NoSymbol) << "not a key event";
}

// The same rules as for built events, but after a trip through XSendEvent and the queue, which
// must keep keycode and state intact for the lookups to agree.
TEST_F(Contract, ASentKeyEventLooksUpByKeycodeAndState) {
    Window w = MakeHidden(KeyPressMask, 40, 30);
    XEvent sent{};
    sent.type = KeyPress;
    sent.xkey.window = w;
    sent.xkey.keycode = 'A';
    sent.xkey.state = ShiftMask;
    // With an event mask of 0, X sends the event to the client that created the window, whatever
    // that client selected. The check below does not wait, so the event has to be in the queue
    // when this returns.
    ASSERT_EQ(XSendEvent(display, w, False, 0, &sent), 1);
    XEvent received;
    ASSERT_TRUE(XCheckTypedEvent(display, KeyPress, &received));
    EXPECT_EQ(received.xkey.send_event, True);
    EXPECT_EQ(XLookupKeysym(&received.xkey, 0), ExpectXlib() ? XK_a : XK_A);
    // Both behaviours agree here for different reasons: X takes the shifted column because of the
    // index, the layer because ShiftMask is set.
    EXPECT_EQ(XLookupKeysym(&received.xkey, 1), XK_A);
    char buffer[4] = {};
    KeySym keysym = 0;
    // The full buffer size is passed and only one character comes back, so the check reads
    // buffer[0] and needs no terminator.
    EXPECT_EQ(XLookupString(&received.xkey, buffer, 4, &keysym, nullptr), 1);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(keysym, XK_A);
}

TEST_F(Contract, TheQuitTestHoldsWithCapsLockOnlyInTheXBehaviour) {
    Window w = MakeWindow(KeyPressMask | KeyReleaseMask);
    // Tapped keys go to the window that has the focus. Without it the case would wait for events
    // that went elsewhere, so it stops here.
    ASSERT_EQ(GetForegroundWindow(), WindowHandle(w)) << "the test window must have the focus";
    TapKey(VK_CAPITAL);
    TapKey('Q');
    // Caps Lock is a key too and sends its own KeyPress, so two are awaited: events[0] is Caps
    // Lock and events[1] is the Q looked at below.
    std::vector<XEvent> events = OfTypes(CollectCount(display, KeyPress, 2), {KeyPress});
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    XKeyEvent &q = events[1].xkey;
    ASSERT_EQ(q.keycode, unsigned('Q'));
    // If the lock were not in the state, both behaviours would answer XK_q at index 0 and the
    // comparison below would say nothing about Caps Lock.
    ASSERT_EQ(q.state & LockMask, unsigned(LockMask));
    EXPECT_EQ(XLookupKeysym(&q, 0), ExpectXlib() ? XK_q : XK_Q) << "index 0 with Caps Lock on";
    EXPECT_EQ(XLookupKeysym(&q, 1), XK_Q);
    KeySym keysym = 0;
    char text[4] = {};
    EXPECT_EQ(XLookupString(&q, text, 4, &keysym, nullptr), 1);
    EXPECT_EQ(keysym, XK_Q) << "the typed keysym follows Caps Lock in both";
    EXPECT_EQ(text[0], 'Q');
}

TEST_F(Contract, ATopLevelWindowGetsTheKeysItDidNotSelectOnlyInTheLayersBehaviour) {
    // KeyReleaseMask only: the release shows the key arrived; the press is
    // what the window did not select.
    Window w = MakeWindow(KeyReleaseMask);
    ASSERT_EQ(GetForegroundWindow(), WindowHandle(w)) << "the test window must have the focus";
    TapKey('A');
    // The release comes after the press, so once it is here a missing KeyPress was withheld and is
    // not merely late.
    const std::vector<XEvent> events = CollectCount(display, KeyRelease, 1);
    ASSERT_EQ(OfTypes(events, {KeyRelease}).size(), 1u) << Describe(events);
    EXPECT_EQ(OfTypes(events, {KeyPress}).size(), ExpectXlib() ? 0u : 1u)
        << "a KeyPress without KeyPressMask: " << Describe(events);
}

// ---- XClearArea ------------------------------------------------------------

TEST_F(Contract, ClearAreaSizesOfZeroAndItsExpose) {
    constexpr int kWidth = 40, kHeight = 30;
    constexpr unsigned long kInk = 0xFF0000, kBackground = 0xFFFFFF;
    struct Rect {
        int x, y, width, height;
    };
    // Each row gives the area asked for, then what each behaviour clears and whether it sends an
    // Expose. The layer takes a size of 0 literally and clears nothing; X stretches it to the
    // window's edge.
    struct Case {
        const char *name;
        Rect asked;
        bool exposures;
        bool selects_exposure;
        Rect layer_cleared, x_cleared;  // width 0: nothing cleared
        bool layer_expose, x_expose;    // an Expose of the asked / cleared rectangle
    };
    // In "to the edges" X clears 40 - 10 = 30 by 30 - 5 = 25 pixels. In "past the corner" both
    // clip 20 x 20 at (30, 20) to the 10 x 10 left inside. The layer sends the Expose whenever
    // exposures are asked for, even if unselected or wholly outside; X needs ExposureMask and a
    // cleared area that is not empty.
    const Case cases[] = {
        {"all zero", {0, 0, 0, 0}, true, true, {0, 0, 0, 0}, {0, 0, 40, 30}, true, true},
        {"to the edges", {10, 5, 0, 0}, true, true, {0, 0, 0, 0}, {10, 5, 30, 25}, true, true},
        {"width given, height to the edge", {10, 5, 5, 0}, true, true, {0, 0, 0, 0}, {10, 5, 5, 25}, true, true},
        {"past the corner", {30, 20, 20, 20}, true, true, {30, 20, 10, 10}, {30, 20, 10, 10}, true, true},
        {"not selected", {2, 2, 4, 4}, true, false, {2, 2, 4, 4}, {2, 2, 4, 4}, true, false},
        {"no exposures", {0, 0, 0, 0}, false, true, {0, 0, 0, 0}, {0, 0, 40, 30}, false, false},
        {"outside", {50, 50, 0, 0}, true, true, {0, 0, 0, 0}, {0, 0, 0, 0}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        // A new window for each row, so neither pixels nor a selection carry over from the row
        // before.
        Window w = MakeHidden(c.selects_exposure ? ExposureMask : NoEventMask, kWidth, kHeight, kBackground);
        Fill(w, kInk, 0, 0, kWidth, kHeight);
        // Drains any Expose from making and filling the window, so the ones counted later come
        // from XClearArea alone.
        TakeExposes();
        EXPECT_EQ(XClearArea(display, w, c.asked.x, c.asked.y, unsigned(c.asked.width),
                             unsigned(c.asked.height), c.exposures ? True : False),
                  1);
        const Rect cleared = ExpectXlib() ? c.x_cleared : c.layer_cleared;
        int wrong = 0;
        std::string first_wrong;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Right and bottom edges are exclusive. A width of 0 makes this false for every x,
                // which is how a row says that all the ink must remain.
                const bool in = x >= cleared.x && x < cleared.x + cleared.width && y >= cleared.y &&
                                y < cleared.y + cleared.height;
                const uint32_t expected = in ? kBackground : kInk;
                const uint32_t actual = layer_test::PixelAt(w, x, y);
                // The count goes up for every wrong pixel, but only the first is described: 1200
                // pixels give one readable failure and not hundreds.
                if (actual != expected && wrong++ == 0)
                    first_wrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") expected " +
                                  Hex(expected) + " got " + Hex(actual);
            }
        EXPECT_EQ(wrong, 0) << "first wrong pixel " << first_wrong;
        const std::vector<XEvent> exposes = TakeExposes();
        const bool expose = ExpectXlib() ? c.x_expose : c.layer_expose;
        // Must stop the test on a mismatch, since exposes[0] is read below.
        ASSERT_EQ(exposes.size(), expose ? 1u : 0u);
        if (!expose) continue;
        // The layer's Expose repeats the request unclipped, X's carries the cleared part. For
        // "past the corner" that is 20 x 20 against 10 x 10.
        const Rect carried = ExpectXlib() ? c.x_cleared : c.asked;
        EXPECT_EQ(exposes[0].xexpose.window, w);
        EXPECT_EQ(exposes[0].xexpose.x, carried.x);
        EXPECT_EQ(exposes[0].xexpose.y, carried.y);
        EXPECT_EQ(exposes[0].xexpose.width, carried.width);
        EXPECT_EQ(exposes[0].xexpose.height, carried.height);
        EXPECT_EQ(exposes[0].xexpose.count, 0);
    }
}

// ---- GC defaults, window backgrounds, pixmap ids, the wide-pen switch ------

TEST_F(Contract, ANewGCHasTheBehavioursDefaults) {
    // A value mask of 0 sets nothing, so everything read back is a default.
    GC gc = XCreateGC(display, 1, 0, nullptr);
    ASSERT_NE(gc, nullptr);
    XGCValues values{};
    ASSERT_NE(XGetGCValues(display, gc, GCForeground | GCBackground | GCLineWidth | GCFunction |
                                            GCCapStyle | GCJoinStyle | GCLineStyle, &values), 0);
    EXPECT_EQ(values.foreground, 0ul);
    // X's default background is the pixel value 1, not white. A program that draws with the
    // background of a fresh GC therefore sees a different colour in each behaviour.
    EXPECT_EQ(values.background, ExpectXlib() ? 1ul : 0xFFFFFFul);
    EXPECT_EQ(values.line_width, ExpectXlib() ? 0 : 1);
    EXPECT_EQ(values.function, GXcopy);
    EXPECT_EQ(values.line_style, LineSolid);
    EXPECT_EQ(values.cap_style, CapButt);
    EXPECT_EQ(values.join_style, JoinMiter);
    XFreeGC(display, gc);
    // The screen's default GC is black on white in both, as Xlib makes it.
    ASSERT_NE(XGetGCValues(display, XDefaultGC(display, 0), GCForeground | GCBackground, &values), 0);
    EXPECT_EQ(values.foreground, XBlackPixel(display, 0));
    EXPECT_EQ(values.background, XWhitePixel(display, 0));
}

// Both end points belong to the line, so columns 5 to 30 are 26 pixels and column 31 is the first
// beyond it. The rows above and below show that it is one pixel thick. Nothing fills the pixmap
// first, so the zero checks also count on a new pixmap starting as zeros.
TEST_F(Contract, ALineOfWidthZeroSetsOnePixelPerColumn) {
    const Pixmap p = XCreatePixmap(display, 1, 40, 20, 24);
    GC gc = XCreateGC(display, p, 0, nullptr);
    XSetForeground(display, gc, 0x00FF00);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, p, gc, 5, 10, 30, 10);
    for (int x = 5; x <= 30; ++x) {
        EXPECT_EQ(layer_test::PixelAt(p, x, 10), 0x00FF00u) << "column " << x << " of the line";
        EXPECT_EQ(layer_test::PixelAt(p, x, 9), 0u) << "column " << x << " above the line";
        EXPECT_EQ(layer_test::PixelAt(p, x, 11), 0u) << "column " << x << " below the line";
    }
    EXPECT_EQ(layer_test::PixelAt(p, 31, 10), 0u) << "past the end point";
    XFreeGC(display, gc);
    XFreePixmap(display, p);
}

// A 2 x 2 tile: blue on the diagonal, red off it.
Pixmap MakeTile(Display *display) {
    // Filled red first, then the two diagonal points set over it. A pixel is blue where x + y is
    // even, which lets a case work out any tiled pixel. The caller owns the pixmap and frees it.
    const Pixmap tile = XCreatePixmap(display, 1, 2, 2, 24);
    GC gc = XCreateGC(display, tile, 0, nullptr);
    XSetForeground(display, gc, 0xFF0000);
    XFillRectangle(display, tile, gc, 0, 0, 2, 2);
    XSetForeground(display, gc, 0x0000FF);
    XDrawPoint(display, tile, gc, 0, 0);
    XDrawPoint(display, tile, gc, 1, 1);
    XFreeGC(display, gc);
    return tile;
}

TEST_F(Contract, TheBackgroundPixelReplacesThePixmapAndAFreedPixmapStillTiles) {
    // The first background is a grey found in no later check, so a clear that ignored the new
    // background would show.
    Window w = MakeHidden(NoEventMask, 8, 8, 0x777777);
    Pixmap tile = MakeTile(display);
    ASSERT_EQ(XSetWindowBackgroundPixmap(display, w, tile), 1);
    // Pixmap and pixel are two settings of one background and the later call wins. Both orders are
    // tried: pixel after pixmap here, pixmap after pixel below.
    XSetWindowBackground(display, w, 0x00FF00);
    XClearWindow(display, w);
    EXPECT_EQ(layer_test::PixelAt(w, 0, 0), 0x00FF00u) << "the pixel set after the pixmap";
    EXPECT_EQ(layer_test::PixelAt(w, 1, 0), 0x00FF00u);

    ASSERT_EQ(XSetWindowBackgroundPixmap(display, w, tile), 1);
    // The window must go on tiling from what it was given, since X lets a program free a
    // background pixmap as soon as it is set.
    XFreePixmap(display, tile);
    Pixmap other = XCreatePixmap(display, 1, 2, 2, 24);  // may reuse the freed memory
    // A colour the tile does not have. Were the window still reading the freed pixmap's memory,
    // this could show up in the cleared area.
    Fill(other, 0x123456, 0, 0, 2, 2);
    XClearArea(display, w, 0, 0, 4, 4, False);
    EXPECT_EQ(layer_test::PixelAt(w, 0, 0), 0x0000FFu) << "freed after it was set, still tiled";
    EXPECT_EQ(layer_test::PixelAt(w, 1, 0), 0xFF0000u);
    // Tiling repeats every two pixels, so (3, 3) is the tile's (1, 1), blue.
    EXPECT_EQ(layer_test::PixelAt(w, 3, 3), 0x0000FFu);
    // Only 4 x 4 of the 8 x 8 window was cleared, so this pixel keeps the green of the earlier
    // XClearWindow.
    EXPECT_EQ(layer_test::PixelAt(w, 5, 5), 0x00FF00u) << "outside the cleared area";
    XSetWindowBackground(display, w, 0x0000AA);
    XClearWindow(display, w);
    EXPECT_EQ(layer_test::PixelAt(w, 1, 0), 0x0000AAu) << "the pixel replaces the kept pixmap too";
    XFreePixmap(display, other);
}

TEST_F(Contract, APixmapMadeBeforeTheDisplayOpensNeverTakesTheRootsId) {
    // The fixture's display is closed here and the member assigned again below, so the fixture
    // ends up closing the new one.
    XCloseDisplay(display);
    // An id given out this early could be 1, which callers pass for the root. The geometry check
    // below shows that 1 still means the screen.
    const Pixmap early = XCreatePixmap(nullptr, 1, 16, 16, 24);
    EXPECT_EQ(early, 0u) << "no display: no pixmap";
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    unsigned width = 0, height = 0, border = 0, depth = 0;
    int x = 0, y = 0;
    Window root = 0;
    ASSERT_NE(XGetGeometry(display, 1, &root, &x, &y, &width, &height, &border, &depth), 0);
    EXPECT_EQ(width, unsigned(XDisplayWidth(display, 0))) << "id 1 is the root";
    EXPECT_EQ(height, unsigned(XDisplayHeight(display, 0)));
    EXPECT_EQ(depth, unsigned(XDefaultDepth(display, 0)));
    // The depth agrees with XDefaultDepth in both behaviours, but the number itself differs, which
    // matters to code that compares it with 24.
    EXPECT_EQ(depth, ExpectXlib() ? 24u : 32u);
}

TEST_F(Contract, ButtCappedLinesKeepTheirEndPixelEitherSideOfTheWidePenSwitch) {
    const Pixmap p = XCreatePixmap(display, 1, 300, 240, 24);
    GC gc = XCreateGC(display, p, 0, nullptr);
    XSetForeground(display, gc, 0xFFFFFF);
    // The widths lie close on both sides of the switch, with 80 well past it. The line runs along
    // the middle row of a pixmap 240 high, so even the widest fits.
    const unsigned widths[] = {62, 63, 64, 65, 66, 80};
    for (int call = 0; call < 2; ++call) {
        // Started afresh for each call, so XDrawLine and XDrawLines are each compared with
        // themselves across the widths and not with each other.
        std::string first;
        for (unsigned width : widths) {
            SCOPED_TRACE((call ? "XDrawLines width " : "XDrawLine width ") + std::to_string(width));
            // Wipes the line of the previous width; otherwise an end pixel drawn then would count
            // as drawn now.
            Fill(p, 0, 0, 0, 300, 240);
            XSetLineAttributes(display, gc, width, LineSolid, CapButt, JoinMiter);
            if (call == 0) {
                XDrawLine(display, p, gc, 40, 120, 240, 120);
            } else {
                XPoint points[] = {{40, 120}, {240, 120}};
                XDrawLines(display, p, gc, points, 2, CoordModeOrigin);
            }
            const bool end = layer_test::PixelAt(p, 240, 120) == 0xFFFFFFu;
            // The layer promises the end pixel. For X the case demands only that every width
            // treats it as width 62 did, so a jump at the switch fails either way.
            if (!ExpectXlib()) {
                EXPECT_TRUE(end) << "the end point is drawn whatever the width";
            }
            const std::string seen = end ? "drawn" : "not drawn";
            if (first.empty()) first = seen;
            EXPECT_EQ(seen, first) << "the end pixel at width 62 was " << first;
            EXPECT_EQ(layer_test::PixelAt(p, 239, 120), 0xFFFFFFu) << "the line itself";
            EXPECT_EQ(layer_test::PixelAt(p, 39, 120), 0u) << "a butt cap adds nothing before the start";
        }
    }
    XFreeGC(display, gc);
    XFreePixmap(display, p);
}

// ---- colour names ------------------------------------------------------------

TEST_F(Contract, ColourNamesFollowTheBehavioursDatabase) {
    // Pixels here run from 0 to 0xFFFFFF, so -1 cannot be mistaken for a colour; black, 0, could.
    constexpr long kRefused = -1;
    // The layer allocates fewer names than it parses: "brown" is refused by XAllocNamedColor but
    // parsed as 0xA52A2A. X has one answer for every call. Some names exist in both with different
    // values, such as gray, 0x808080 against 0xBEBEBE.
    const struct {
        const char *name;
        long layer_alloc, layer_parse;  // pixel, or kRefused
        long x;                         // every call, X's database
    } cases[] = {
        {"brown", kRefused, 0xA52A2A, 0xA52A2A},
        {"gray", 0x808080, 0x808080, 0xBEBEBE},
        {"grey", 0x808080, 0x808080, 0xBEBEBE},
        {"green", 0x00FF00, 0x00FF00, 0x00FF00},
        {"maroon", kRefused, 0x800000, 0xB03060},
        {"purple", 0x800080, 0x800080, 0xA020F0},
        {"LightSkyBlue", kRefused, 0x87CEFA, 0x87CEFA},
        {"gray42", kRefused, kRefused, 0x6B6B6B},
        {"Grey 100", kRefused, kRefused, 0xFFFFFF},
        {"Red", kRefused, 0xFF0000, 0xFF0000},
        {"#ff8000", kRefused, 0xFF8000, 0xFF8000},
        {"rgb:0/80/ff", kRefused, 0x0080FF, 0x0080FF},
        {"no such colour", kRefused, kRefused, kRefused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        const long alloc_expected = ExpectXlib() ? c.x : c.layer_alloc;
        const long parse_expected = ExpectXlib() ? c.x : c.layer_parse;
        XColor screen{}, exact{};
        const Status allocated = XAllocNamedColor(display, 1, c.name, &screen, &exact);
        EXPECT_EQ(allocated != 0, alloc_expected != kRefused) << "XAllocNamedColor";
        // Values are compared only when a colour was both expected and returned; a disagreement
        // about success has already been reported above.
        if (allocated && alloc_expected != kRefused) {
            EXPECT_EQ(long(screen.pixel), alloc_expected) << "XAllocNamedColor pixel " << Hex(screen.pixel);
            // XColor channels have 16 bits. Multiplying by 257 repeats the byte: 0x80 becomes
            // 0x8080 and 0xFF becomes 0xFFFF, so full intensity stays full.
            EXPECT_EQ(screen.red, (unsigned short)(((alloc_expected >> 16) & 0xFF) * 257));
        }
        XColor parsed{};
        const Status parse_ok = XParseColor(display, 1, c.name, &parsed);
        EXPECT_EQ(parse_ok != 0, parse_expected != kRefused) << "XParseColor";
        // XLookupColor returns the exact colour first and the screen's second, the reverse of
        // XAllocNamedColor. Swapping them would still compile.
        XColor looked_exact{}, looked_screen{};
        const Status lookup_ok = XLookupColor(display, 1, c.name, &looked_exact, &looked_screen);
        EXPECT_EQ(lookup_ok != 0, parse_expected != kRefused) << "XLookupColor";
        if (lookup_ok && parse_expected != kRefused) {
            EXPECT_EQ(long(looked_screen.pixel), parse_expected) << "XLookupColor pixel " << Hex(looked_screen.pixel);
        }
    }
}

// ---- the resource manager ----------------------------------------------------

TEST_F(Contract, ResourceManagerCallsAProgramMakesAtStartUp) {
    // Nothing here asks ExpectXlib: both behaviours must give the same answers. The steps build on
    // one database, so their order matters.
    XrmInitialize();
    EXPECT_EQ(XResourceManagerString(display), nullptr) << "no server, no server resources";
    EXPECT_EQ(XGetDefault(display, "demo", "background"), nullptr) << "no database yet";

    // The line starting with "!" is a comment. A "*" stands for any number of levels and a "." for
    // none in between, so demo*background answers for demo.panel.background while demo.geometry
    // fits only that name.
    XrmDatabase database = XrmGetStringDatabase(
        "! the program's defaults\n"
        "demo*background: navy\n"
        "demo.geometry: 200x100\n"
        "*font: fixed\n");
    ASSERT_NE(database, nullptr);
    char *type = nullptr;
    XrmValue value{};
    ASSERT_TRUE(XrmGetResource(database, "demo.panel.background", "Demo.Panel.Background", &type, &value));
    EXPECT_STREQ(type, "String");
    EXPECT_STREQ(value.addr, "navy");
    EXPECT_EQ(value.size, 5u) << "the size counts the NUL";
    EXPECT_FALSE(XrmGetResource(database, "demo.panel.foreground", "Demo.Panel.Foreground", &type, &value));
    // A failed lookup also clears the value, so the "navy" found before cannot be taken for an
    // answer.
    EXPECT_EQ(value.addr, nullptr);

    // Takes the address of the database because the call may have to create one, as it does for
    // the NULL below.
    XrmPutStringResource(&database, "demo.panel.background", "white");
    ASSERT_TRUE(XrmGetResource(database, "demo.panel.background", "Demo.Panel.Background", &type, &value));
    EXPECT_STREQ(value.addr, "white") << "the tight entry wins over the loose one";
    XrmDatabase made = nullptr;
    XrmPutStringResource(&made, "other.x", "1");
    ASSERT_NE(made, nullptr) << "putting into NULL makes a database";
    // The first database is merged into the second and used up by it, so made is neither read nor
    // destroyed after this.
    XrmMergeDatabases(made, &database);
    ASSERT_TRUE(XrmGetResource(database, "other.x", "Other.X", &type, &value));
    EXPECT_STREQ(value.addr, "1");

    // XGetDefault reads the display's database, so it finds entries only from here on; the same
    // kind of call returned NULL at the top.
    XrmSetDatabase(display, database);
    EXPECT_EQ(XrmGetDatabase(display), database);
    const char *geometry = XGetDefault(display, "C:/programs/demo", "geometry");
    ASSERT_NE(geometry, nullptr) << "program.option, the directory left out";
    EXPECT_STREQ(geometry, "200x100");
    // "*font" names no program, so it answers for any of them.
    EXPECT_STREQ(XGetDefault(display, "demo", "font"), "fixed");
    EXPECT_EQ(XGetDefault(display, "demo", "missing"), nullptr);
    EXPECT_EQ(XrmGetStringDatabase(nullptr), nullptr);
    XrmDestroyDatabase(nullptr);
    // XCloseDisplay (the fixture's) frees the display's database.
}

// ---- X errors ----------------------------------------------------------------

std::vector<XErrorEvent> g_errors;
// An X error handler is a plain function and can capture nothing, so it reports through these
// globals. The test resets both before each call.
int g_calls_in_handler = 0;

// Copies the event so that it can be checked after the handler has returned. PRIMARY is a
// predefined atom with the value 1, so the counter rises only if the nested call gave the right
// answer.
int CollectError(Display *display, XErrorEvent *error) {
    g_errors.push_back(*error);
    // The handler may call the layer.
    g_calls_in_handler += XInternAtom(display, "PRIMARY", True) == 1 ? 1 : 0;
    return 0;
}

// Each row makes one bad request and names the error it must raise. In the layer's behaviour the
// same calls still run and must come back without a report.
TEST_F(Contract, BadIdsAndValuesReachTheErrorHandlerOnlyInTheXBehaviour) {
    Window w = MakeHidden(NoEventMask, 20, 20);
    // The handle is kept after it is freed, so that rows can pass a GC that no longer exists and
    // expect BadGC.
    GC freed = XCreateGC(display, 1, 0, nullptr);
    XFreeGC(display, freed);
    // A valid GC for the rows with a bad drawable, so that only one argument is wrong and the
    // error code has a single cause.
    GC gc = XCreateGC(display, w, 0, nullptr);
    const Window kBad = 4242;
    using Call = std::function<void()>;
    struct Case {
        const char *name;
        Call call;
        int error_code;
        int request_code;
        unsigned long resource;
    };
    XPoint points[] = {{1, 1}, {5, 5}};
    XRectangle rectangles[] = {{0, 0, 4, 4}};
    // Request codes are the major opcodes of the X protocol, not one for each function:
    // XSelectInput and XSetWindowBackgroundPixmap both change window attributes and share 2. The
    // last column is the bad id, except that BadValue carries the offending value, here the width
    // 0, and BadAtom the atom.
    const Case cases[] = {
        {"XMapWindow", [&] { XMapWindow(display, kBad); }, BadWindow, 8, kBad},
        {"XUnmapWindow", [&] { XUnmapWindow(display, kBad); }, BadWindow, 10, kBad},
        {"XSelectInput", [&] { XSelectInput(display, kBad, 0); }, BadWindow, 2, kBad},
        {"XDestroyWindow", [&] { XDestroyWindow(display, kBad); }, BadWindow, 4, kBad},
        {"XClearArea", [&] { XClearArea(display, kBad, 0, 0, 1, 1, False); }, BadWindow, 61, kBad},
        {"XChangeWindowAttributes on a pixmap",
         [&] {
             XSetWindowAttributes attributes{};
             XChangeWindowAttributes(display, 1, CWBackPixel, &attributes);
         },
         BadWindow, 2, 1},
        {"XGetGeometry", [&] {
             Window root;
             int x, y;
             unsigned width, height, border, depth;
             XGetGeometry(display, kBad, &root, &x, &y, &width, &height, &border, &depth);
         }, BadDrawable, 14, kBad},
        {"XDrawLine", [&] { XDrawLine(display, kBad, gc, 0, 0, 5, 5); }, BadDrawable, 66, kBad},
        {"XDrawLines", [&] { XDrawLines(display, kBad, gc, points, 2, CoordModeOrigin); }, BadDrawable, 65, kBad},
        {"XFillRectangles", [&] { XFillRectangles(display, kBad, gc, rectangles, 1); }, BadDrawable, 70, kBad},
        {"XDrawString", [&] { XDrawString(display, kBad, gc, 2, 10, "x", 1); }, BadDrawable, 74, kBad},
        {"XFillRectangle with a freed GC", [&] { XFillRectangle(display, w, freed, 0, 0, 2, 2); }, BadGC, 70,
         ResourceNumber(freed)},
        {"XSetForeground", [&] { XSetForeground(display, freed, 1); }, BadGC, 56, ResourceNumber(freed)},
        {"XFreeGC", [&] { XFreeGC(display, freed); }, BadGC, 60, ResourceNumber(freed)},
        {"XUnloadFont", [&] { XUnloadFont(display, kBad); }, BadFont, 46, kBad},
        {"XFreePixmap of a window", [&] { XFreePixmap(display, w); }, BadPixmap, 54, w},
        {"XSetWindowBackgroundPixmap", [&] { XSetWindowBackgroundPixmap(display, w, w); }, BadPixmap, 2, w},
        {"XCreatePixmap", [&] { XCreatePixmap(display, 1, 0, 5, 24); }, BadValue, 53, 0},
        {"XCreateSimpleWindow", [&] { XCreateSimpleWindow(display, 1, 0, 0, 0, 5, 0, 0, 0); }, BadValue, 1, 0},
        {"XGetAtomName", [&] { XFree(XGetAtomName(display, 9999)); }, BadAtom, 17, 9999},
        {"XCreateWindow in no window",
         [&] { XCreateWindow(display, kBad, 0, 0, 5, 5, 0, 0, InputOutput, nullptr, 0, nullptr); }, BadWindow, 1,
         kBad},
    };
    XErrorHandler previous = XSetErrorHandler(CollectError);
    // Installing the same handler again is the way to read back which one was active.
    EXPECT_EQ(XSetErrorHandler(CollectError), CollectError) << "the handler is handed back";
    unsigned long last_serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        g_errors.clear();
        g_calls_in_handler = 0;
        c.call();
        if (!ExpectXlib()) {
            EXPECT_TRUE(g_errors.empty()) << "the layer's own behaviour raises no X errors";
            continue;
        }
        // The error has to arrive during the call itself, as nothing syncs in between. Stopping
        // here also protects the access to g_errors[0].
        ASSERT_EQ(g_errors.size(), 1u) << "one error per failed request";
        const XErrorEvent &e = g_errors[0];
        EXPECT_EQ(e.type, 0);
        EXPECT_EQ(e.display, display);
        EXPECT_EQ(int(e.error_code), c.error_code);
        EXPECT_EQ(int(e.request_code), c.request_code);
        EXPECT_EQ(e.resourceid, c.resource) << Hex(e.resourceid);
        EXPECT_EQ(e.minor_code, 0);
        // Compared across rows and starting from 0, so the first serial must be at least 1 and no
        // later one may repeat.
        EXPECT_GT(e.serial, last_serial) << "serials increase";
        last_serial = e.serial;
        // Exactly 1 means that the handler ran once and that its own call into the library worked.
        EXPECT_EQ(g_calls_in_handler, 1);
    }
    g_errors.clear();
    // Measuring text sends no request, so even a null font must not reach the handler.
    XTextWidth(nullptr, "abc", 3);
    XDrawLine(display, w, gc, 0, 0, 3, 3);
    EXPECT_TRUE(g_errors.empty()) << "good requests and client-side calls report nothing";
    // The handler outlives this test, so the previous one goes back for the tests that follow.
    XSetErrorHandler(previous);
    XFreeGC(display, gc);
}

// What the default handler writes to stderr, read back from a file that
// stands in for it during the call.
std::string StderrOf(const std::function<void()> &call) {
    const char *path = "core_xlib_contract_stderr.txt";
    // Flushed before the switch so that text already buffered goes to the real stderr and not into
    // the capture.
    std::fflush(stderr);
    const int saved = _dup(2);
    // Binary mode keeps each "\n" as one byte, which the exact comparisons of the message need.
    const int file = _open(path, _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, 0600);
    // This text matches no expectation, not even the empty one, so a failed capture fails the
    // test.
    if (saved < 0 || file < 0) return "(no file)";
    _dup2(file, 2);
    call();
    // Text still buffered must reach the file before descriptor 2 is pointed back, or it would be
    // missing from the result.
    std::fflush(stderr);
    _dup2(saved, 2);
    _close(saved);
    _close(file);
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Windows does not delete a file that is open, so the stream is closed before the remove.
    in.close();
    std::remove(path);
    return text;
}

TEST_F(Contract, WithoutAHandlerTheErrorIsPrintedAsXlibPrintsItAndTheProgramGoesOn) {
    // A null handler selects the default one. Xlib's own default ends the program; here the three
    // calls below must all return.
    XSetErrorHandler(nullptr);
    const std::string window = StderrOf([&] { XMapWindow(display, 0x1092); });
    const std::string value = StderrOf([&] { XCreatePixmap(display, 1, 0, 0, 24); });
    const std::string atom = StderrOf([&] { XFree(XGetAtomName(display, 0x270F)); });
    if (!ExpectXlib()) {
        EXPECT_EQ(window + value + atom, "") << "nothing printed in the layer's own behaviour";
        return;
    }
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the message. It stops before the serial number, which depends on the
    // requests made so far.
    EXPECT_EQ(window.rfind("X Error of failed request:  BadWindow (invalid Window parameter)\n"
                           "  Major opcode of failed request:  8 (X_MapWindow)\n"
                           "  Resource id in failed request:  0x1092\n"
                           "  Serial number of failed request:  ",
                           0),
              0u)
        << window;
    EXPECT_NE(window.find("  Current serial number in output stream:  "), std::string::npos) << window;
    // A BadValue message has a "Value" line where the others name a resource or atom. Width and
    // height are both 0, so it prints 0x0.
    EXPECT_EQ(value.rfind("X Error of failed request:  BadValue (integer parameter out of range for operation)\n"
                          "  Major opcode of failed request:  53 (X_CreatePixmap)\n"
                          "  Value in failed request:  0x0\n",
                          0),
              0u)
        << value;
    // 0x270F is 9999, the atom used in the error table above, and it is printed in lower-case hex.
    EXPECT_NE(atom.find("  Major opcode of failed request:  17 (X_GetAtomName)\n"
                        "  Atom id in failed request:  0x270f\n"),
              std::string::npos)
        << atom;
    char text[64];
    XGetErrorText(display, BadGC, text, sizeof text);
    EXPECT_STREQ(text, "BadGC (invalid GC parameter)");
}

}  // namespace
