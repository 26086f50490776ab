// Small contracts Xlib programs rely on: request serials, images read back
// from rectangles outside the drawable, backgrounds of None, the state of an
// input event, the depths the screen, windows and pixmaps report, and the
// tables a display owns. Registered twice: with PELLMARK_XLIB_COMPAT unset
// and with it "1"; PELLMARK_TEST_EXPECT_COMPAT says which answers to expect.
#include "test_window.h"
#include "../support/back_buffer_pixel.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>

using namespace testing_window;

namespace {

// Whether the run should show the X behaviour. The variable must be exactly "1"; unset or any
// other value, such as "true", counts as off. The tests below branch on this answer: when it is
// on, a bad request has to leave an entry in g_errors and return nothing, and when it is off, most
// of the same calls are expected to pass quietly.
bool ExpectXlib() {
    const char *expect = std::getenv("PELLMARK_TEST_EXPECT_COMPAT");
    return expect && std::strcmp(expect, "1") == 0;
}

// Used in failure messages, so that a state mask reads as bits: 256 comes out as "0x100".
std::string Hex(unsigned long value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Global because an Xlib error handler is a plain function pointer with no argument for user data.
// Tests that count errors clear it first, so that a count covers just the requests made since.
std::vector<XErrorEvent> g_errors;

// Stores a copy, so tests can read the error after the handler has returned. Returning at all
// matters too: the failing call then comes back to the test, whereas Xlib's default handler ends
// the process.
int CollectError(Display *, XErrorEvent *error) {
    g_errors.push_back(*error);
    return 0;
}

class DisplayContract : public WindowTest {
protected:
    // The list is emptied before the handler goes in, so each test starts at zero errors, and
    // errors raised while the base class sets up do not land in it.
    void SetUp() override {
        WindowTest::SetUp();
        g_errors.clear();
        previous_handler_ = XSetErrorHandler(CollectError);
    }
    // The handler is process-wide, so the old one goes back before the base class tears down.
    // Otherwise errors from that stage would still be collected here.
    void TearDown() override {
        XSetErrorHandler(previous_handler_);
        WindowTest::TearDown();
    }

    // Makes a child of window 1, the root, and leaves it unmapped. XSync with True then throws
    // away what is queued, so a test sees just the events it causes itself. That discard covers
    // the whole display: events still wanted from another window must be read before calling this.
    // A failed creation is recorded but does not stop the test, and 0 is returned.
    Window MakeHidden(long mask, int width, int height, unsigned long background = 0xFFFFFF) {
        Window w = XCreateSimpleWindow(display, 1, 0, 0, width, height, 0, 0, background);
        EXPECT_NE(w, 0u);
        XSelectInput(display, w, mask);
        XSync(display, True);
        return w;
    }

    // Works on windows and pixmaps alike. It makes and frees its own GC, so the foreground set
    // here never leaks into a GC the test is using.
    void Fill(Drawable d, unsigned long colour, int x, int y, unsigned width, unsigned height) {
        GC gc = XCreateGC(display, d, 0, nullptr);
        XSetForeground(display, gc, colour);
        XFillRectangle(display, d, gc, x, y, width, height);
        XFreeGC(display, gc);
    }

    XErrorHandler previous_handler_ = nullptr;
};

// ---- request serials -----------------------------------------------------------

TEST_F(DisplayContract, EveryRequestAdvancesTheSerialAndEventsAndErrorsCarryOne) {
    // The two masks are for the second half of the test, which needs an Expose and a
    // PropertyNotify delivered.
    Window w = MakeHidden(ExposureMask | PropertyChangeMask, 16, 16);
    GC gc = XCreateGC(display, w, 0, nullptr);
    // Interned ahead of the table, so the XInternAtom row asks for a name that already exists. A
    // request that creates nothing still has to advance the serial.
    const Atom name = XInternAtom(display, "PELLMARK_SERIAL_TEST", False);
    using Call = std::function<void()>;
    const struct {
        const char *name;
        Call call;
    } requests[] = {
        {"XMapWindow", [&] { XMapWindow(display, w); }},
        {"XUnmapWindow", [&] { XUnmapWindow(display, w); }},
        {"XFillRectangle", [&] { XFillRectangle(display, w, gc, 0, 0, 4, 4); }},
        {"XSetForeground", [&] { XSetForeground(display, gc, 0x123456); }},
        {"XChangeProperty",
         [&] {
             XChangeProperty(display, w, name, XA_STRING, 8, PropModeReplace,
                             reinterpret_cast<const unsigned char *>("ab"), 2);
         }},
        {"XInternAtom", [&] { XInternAtom(display, "PELLMARK_SERIAL_TEST", False); }},
        {"XGetGeometry",
         [&] {
             Window root;
             int x, y;
             unsigned width, height, border, depth;
             XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth);
         }},
        {"XNoOp", [&] { XNoOp(display); }},
        {"XSync", [&] { XSync(display, False); }},
    };
    // The first check asks for growth and not for a step of exactly one, which leaves room for a
    // call that counts as several requests. The second ties the two counters together: if the next
    // serial is 12 after the call, the last processed one must be 11, meaning nothing is left
    // outstanding.
    for (const auto &request : requests) {
        SCOPED_TRACE(std::string("request ") + request.name);
        const unsigned long before = XNextRequest(display);
        request.call();
        const unsigned long after = XNextRequest(display);
        EXPECT_GT(after, before) << "NextRequest before " << before << ", after " << after;
        EXPECT_EQ(XLastKnownRequestProcessed(display) + 1, after) << "a synchronous connection";
    }

    // An event a request causes carries a serial no smaller than the
    // request's, and no larger than the last one processed.
    XSync(display, True);
    // Both serials are read just before their request, so they are the numbers those requests will
    // carry. If the clear is 20 and the property change 21, the Expose must carry 20, and the
    // PropertyNotify at least 21 but no more than the last serial processed.
    const unsigned long clear_serial = XNextRequest(display);
    XClearArea(display, w, 0, 0, 4, 4, True);
    const unsigned long change_serial = XNextRequest(display);
    XChangeProperty(display, w, name, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char *>("c"),
                    1);
    XEvent expose{}, property{};
    // XCheckTypedEvent does not wait, so both events must be there by now. The table above left
    // the window unmapped, and the Expose is expected all the same because XClearArea was called
    // with exposures set to True.
    ASSERT_TRUE(XCheckTypedEvent(display, Expose, &expose));
    ASSERT_TRUE(XCheckTypedEvent(display, PropertyNotify, &property));
    EXPECT_GE(expose.xany.serial, clear_serial);
    EXPECT_LT(expose.xany.serial, change_serial) << "before the next request";
    EXPECT_GE(property.xany.serial, change_serial);
    EXPECT_LE(property.xany.serial, XLastKnownRequestProcessed(display));

    // An error carries the failing request's serial.
    const unsigned long failing = XNextRequest(display);
    // 4242 stands for a window that does not exist. Without the X behaviour no error is reported,
    // yet the serial must still move on, which the last check covers in both modes.
    XMapWindow(display, 4242);
    if (ExpectXlib()) {
        ASSERT_EQ(g_errors.size(), 1u);
        EXPECT_EQ(g_errors[0].serial, failing) << "the serial NextRequest gave before the request";
    } else {
        EXPECT_TRUE(g_errors.empty());
    }
    EXPECT_GT(XNextRequest(display), failing) << "a failed request counts too";
    XFreeGC(display, gc);
}

// ---- XGetImage of rectangles outside the drawable --------------------------------

TEST_F(DisplayContract, GetImageOfARectangleNotWhollyInsideFailsOnlyInTheXBehaviour) {
    constexpr int kWidth = 8, kHeight = 6;
    constexpr unsigned long kInk = 0x00AA33;
    // The default depth is used so that the pixmap, the window and the image made for XGetSubImage
    // all agree; the rectangle is then what decides between success and failure.
    const Pixmap pixmap = XCreatePixmap(display, 1, kWidth, kHeight, XDefaultDepth(display, 0));
    const Window window = MakeHidden(NoEventMask, kWidth, kHeight);
    struct Case {
        const char *name;
        int x, y;
        unsigned width, height;
        bool inside;
    };
    // The flag says whether the rectangle lies wholly within 8 by 6. Past the right edge, 5 + 4 =
    // 9 exceeds 8; past the bottom, 3 + 4 = 7 exceeds 6. The far away case starts so close to
    // INT_MAX that adding its width overflows an int, so a bounds check done in int would go wrong
    // there.
    const Case cases[] = {
        {"the whole drawable", 0, 0, kWidth, kHeight, true},
        {"one pixel in the far corner", kWidth - 1, kHeight - 1, 1, 1, true},
        {"left of it", -1, 0, 4, 4, false},
        {"above it", 0, -2, 4, 4, false},
        {"past the right edge", 5, 0, 4, 4, false},
        {"past the bottom edge", 0, 3, 2, 4, false},
        {"one column too wide", 0, 0, kWidth + 1, kHeight, false},
        {"far away", INT_MAX - 2, 0, 4, 4, false},
    };
    for (Drawable d : {Drawable(pixmap), Drawable(window)}) {
        Fill(d, kInk, 0, 0, kWidth, kHeight);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(d == pixmap ? "pixmap, " : "window, ") + c.name);
            // Cleared for each case, since the failing branch expects exactly two errors from the
            // two calls that follow.
            g_errors.clear();
            XImage *image = XGetImage(display, d, c.x, c.y, c.width, c.height, AllPlanes, ZPixmap);
            // Created without data because the size of a row is known only once Xlib has worked
            // out bytes_per_line from the width and the 32-bit padding. The buffer is then
            // allocated with calloc, as XDestroyImage releases it with free, and it starts zeroed.
            XImage *into = XCreateImage(display, XDefaultVisual(display, 0), XDefaultDepth(display, 0), ZPixmap,
                                        0, nullptr, c.width, c.height, 32, 0);
            ASSERT_NE(into, nullptr);
            into->data = static_cast<char *>(std::calloc(size_t(into->bytes_per_line), c.height));
            XImage *sub = XGetSubImage(display, d, c.x, c.y, c.width, c.height, AllPlanes, ZPixmap, into, 0, 0);
            if (c.inside || !ExpectXlib()) {
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(sub, into);
                // Inside: the ink; outside (the layer's own reading): 0.
                for (unsigned j = 0; j < c.width && j < 16; ++j) {
                    // Widened before adding: in the far away case, INT_MAX - 2 + 3 does not fit an
                    // int. Row 0 alone is compared. For x = -1 column 0 must be 0 and columns 1 to
                    // 3 ink; for x = 5 columns 0 to 2 are ink and column 3, at x = 8, is 0. With y
                    // = -2 the whole row is outside, so all of it is 0.
                    const long long x = (long long)c.x + j;
                    const bool in = x >= 0 && x < kWidth && c.y >= 0 && c.y < kHeight;
                    EXPECT_EQ(XGetPixel(image, int(j), 0), in ? kInk : 0ul) << "column " << j;
                    EXPECT_EQ(XGetPixel(into, int(j), 0), in ? kInk : 0ul) << "sub-image column " << j;
                }
                EXPECT_TRUE(g_errors.empty());
            } else {
                EXPECT_EQ(image, nullptr);
                EXPECT_EQ(sub, nullptr);
                ASSERT_EQ(g_errors.size(), 2u) << "XGetImage and XGetSubImage each report one";
                // XGetSubImage has no protocol request of its own and goes out as GetImage, so
                // both errors must look the same and name the drawable.
                for (const XErrorEvent &e : g_errors) {
                    EXPECT_EQ(int(e.error_code), BadMatch);
                    EXPECT_EQ(int(e.request_code), 73) << "X_GetImage";
                    EXPECT_EQ(e.resourceid, d);
                }
            }
            // The image is NULL in the cases that fail, and XDestroyImage goes through the image's
            // own function table, so it needs a real one. The sub-image is not destroyed
            // separately: it is either NULL or the same pointer as the destination.
            if (image) XDestroyImage(image);
            XDestroyImage(into);
        }
    }
    XFreePixmap(display, pixmap);
}

// ---- backgrounds of None ---------------------------------------------------------

TEST_F(DisplayContract, ClearingAWindowWhoseBackgroundIsNoneLeavesItsPixels) {
    constexpr unsigned long kInk = 0xCC0000, kBackground = 0x00FF00;
    struct Case {
        const char *name;
        std::function<Window()> make;
    };
    const Case cases[] = {
        {"XSetWindowBackgroundPixmap None",
         [&] {
             // Created with a green background that None then replaces. If the old pixel were
             // still in use, the clears below would turn the ink green.
             Window w = MakeHidden(ExposureMask, 10, 10, kBackground);
             XSetWindowBackgroundPixmap(display, w, None);
             return w;
         }},
        {"CWBackPixmap None at creation",
         [&] {
             // Here the window never has a background pixel. The event mask is set through the
             // attributes because this path makes no XSelectInput call, and without it the Expose
             // checked below would not be delivered.
             XSetWindowAttributes attributes{};
             attributes.background_pixmap = None;
             attributes.event_mask = ExposureMask;
             return XCreateWindow(display, 1, 0, 0, 10, 10, 0, CopyFromParent, InputOutput, nullptr,
                                  CWBackPixmap | CWEventMask, &attributes);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        const Window w = c.make();
        ASSERT_NE(w, 0u);
        Fill(w, kInk, 0, 0, 10, 10);
        // Drops whatever creation and filling queued. XClearWindow generates no exposures, so the
        // first Expose found later must be the one from XClearArea, with its exact rectangle.
        XSync(display, True);
        EXPECT_EQ(XClearWindow(display, w), 1);
        EXPECT_EQ(layer_test::PixelAt(w, 3, 3), kInk) << "XClearWindow";
        // The area spans x 1 to 3 and y 2 to 5, so the pixel read next, (2, 3), lies inside it.
        EXPECT_EQ(XClearArea(display, w, 1, 2, 3, 4, True), 1);
        EXPECT_EQ(layer_test::PixelAt(w, 2, 3), kInk) << "XClearArea";
        XEvent expose{};
        ASSERT_TRUE(XCheckTypedEvent(display, Expose, &expose)) << "the exposure is still generated";
        EXPECT_EQ(expose.xexpose.window, w);
        EXPECT_EQ(expose.xexpose.x, 1);
        EXPECT_EQ(expose.xexpose.y, 2);
        EXPECT_EQ(expose.xexpose.width, 3);
        EXPECT_EQ(expose.xexpose.height, 4);
        // A pixel set afterwards is a background again.
        XSetWindowBackground(display, w, kBackground);
        // Setting a background does not repaint the window, so the clear is needed before the new
        // colour can be seen.
        XClearWindow(display, w);
        EXPECT_EQ(layer_test::PixelAt(w, 3, 3), kBackground) << "after XSetWindowBackground";
        XDestroyWindow(display, w);
    }
}

// ---- the state of input events ---------------------------------------------------

TEST_F(DisplayContract, AnInputEventsStateIsTheStateBeforeItOnlyInTheXBehaviour) {
    Window w = MakeWindow(KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
    HWND hwnd = WindowHandle(w);
    ASSERT_NE(hwnd, nullptr);
    struct Case {
        const char *name;
        std::function<void(bool)> send;  // true: press
        int press_type;
        unsigned mask;
    };
    const Case cases[] = {
        {"Shift", [](bool down) { SendKey(VK_SHIFT, down); }, KeyPress, ShiftMask},
        {"Control", [](bool down) { SendKey(VK_CONTROL, down); }, KeyPress, ControlMask},
        {"button 1",
         [&](bool down) {
             // The cursor moves for the press and not for the release, so both happen at one
             // point. The button 3 row does not move it at all and relies on where the button 1
             // row left it, so the order of these two rows matters.
             if (down) {
                 const POINT at = NextClickPoint(hwnd);
                 SetCursorPos(at.x, at.y);
             }
             SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
         },
         ButtonPress, Button1Mask},
        {"button 3", [](bool down) { SendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP); }, ButtonPress,
         Button3Mask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        // Removes what the previous case left behind, so that the two events counted below belong
        // to this one.
        Drain(display, 30);
        c.send(true);
        c.send(false);
        // In the X protocol each release type is one above its press: KeyPress 2 and KeyRelease 3,
        // ButtonPress 4 and ButtonRelease 5.
        const int release_type = c.press_type + 1;
        const std::vector<XEvent> events =
            OfTypes(CollectCount(display, release_type, 1), {c.press_type, release_type});
        ASSERT_EQ(events.size(), 2u) << Describe(events);
        // Key and button events share the same layout up to and including the state field, so
        // xkey.state serves for both kinds. The check below confirms it for buttons.
        const unsigned press_state = events[0].xkey.state, release_state = events[1].xkey.state;
        if (c.press_type == ButtonPress) {
            ASSERT_EQ(events[0].xbutton.state, press_state);
        }
        // X: the press happens with the mask not yet set, the release with it
        // still set. The layer's own: the state after the event.
        const bool press_has = !ExpectXlib(), release_has = ExpectXlib();
        // Just the case's own bit is compared, so another modifier that happens to be on, such as
        // a lock key, does not matter. For Shift, X gives a press without ShiftMask and a release
        // with it; the layer's own behaviour gives the reverse.
        EXPECT_EQ((press_state & c.mask) != 0, press_has) << "press state " << Hex(press_state);
        EXPECT_EQ((release_state & c.mask) != 0, release_has) << "release state " << Hex(release_state);
    }
}

// ---- depths ------------------------------------------------------------------------

unsigned DepthOf(Display *display, Drawable d) {
    Window root;
    int x, y;
    unsigned width, height, border, depth = 0;
    // A failed query also gives 0, the same as the true depth of an InputOnly window. A test
    // expecting 0 therefore has to show separately that the window exists.
    if (!XGetGeometry(display, d, &root, &x, &y, &width, &height, &border, &depth)) return 0;
    return depth;
}

TEST_F(DisplayContract, TheScreenVisualWindowsAndPixmapsAgreeOnTheDefaultDepth) {
    const int depth = XDefaultDepth(display, 0);
    EXPECT_EQ(depth, ExpectXlib() ? 24 : 32) << "the visual's 24 colour bits, or the layer's 32-bit words";
    EXPECT_EQ(XDefaultScreenOfDisplay(display)->root_depth, depth);
    EXPECT_EQ(int(DepthOf(display, 1)), depth) << "the root";

    XVisualInfo wanted{};
    // Looking the visual up by its ID is what makes a count of exactly one the right answer.
    wanted.visualid = XVisualIDFromVisual(XDefaultVisual(display, 0));
    int count = 0;
    XVisualInfo *info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(count, 1);
    // The layer's own reading keeps the visual at its 24 colour bits.
    EXPECT_EQ(info->depth, 24) << "the default visual's depth";
    XFree(info);
    XVisualInfo matched{};
    // With the layer's own reading this asks for 32 although the visual was just reported as 24.
    // Programs that pass the default depth here must find a match in either mode.
    EXPECT_EQ(XMatchVisualInfo(display, 0, depth, TrueColor, &matched), 1);
    int ndepths = 0;
    int *depths = XListDepths(display, 0, &ndepths);
    ASSERT_NE(depths, nullptr);
    EXPECT_NE(std::find(depths, depths + ndepths, depth), depths + ndepths) << "XListDepths lists it";
    XFree(depths);
    int nformats = 0;
    XPixmapFormatValues *formats = XListPixmapFormats(display, &nformats);
    ASSERT_NE(formats, nullptr);
    bool listed = false;
    for (int i = 0; i < nformats; ++i) listed = listed || formats[i].depth == depth;
    EXPECT_TRUE(listed) << "XListPixmapFormats lists it";
    XFree(formats);

    const Window simple = MakeHidden(NoEventMask, 6, 6);
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(display, simple, &attributes), 0);
    EXPECT_EQ(attributes.depth, depth) << "XGetWindowAttributes";
    EXPECT_EQ(int(DepthOf(display, simple)), depth) << "XGetGeometry";
    const Window created = XCreateWindow(display, 1, 0, 0, 6, 6, 0, CopyFromParent, InputOutput,
                                         CopyFromParent, 0, nullptr);
    EXPECT_EQ(int(DepthOf(display, created)), depth) << "CopyFromParent takes the root's";
    const Window child = XCreateWindow(display, created, 1, 1, 3, 3, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, 0, nullptr);
    EXPECT_EQ(int(DepthOf(display, child)), depth) << "CopyFromParent takes the parent's";
    const Window input_only =
        XCreateWindow(display, created, 1, 1, 3, 3, 0, CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
    // Together with the attribute query below, this shows that the depth of 0 belongs to a living
    // window and is not DepthOf reporting a failure.
    ASSERT_NE(input_only, 0u);
    EXPECT_EQ(DepthOf(display, input_only), 0u) << "an InputOnly window has depth 0";
    ASSERT_NE(XGetWindowAttributes(display, input_only, &attributes), 0);
    EXPECT_EQ(attributes.depth, 0);
    EXPECT_EQ(attributes.c_class, InputOnly);
    // Refused in both modes, but only the X behaviour has to report an error. Expecting exactly
    // one there also proves that no earlier request in this test failed, because nothing has
    // cleared the list since set-up.
    EXPECT_EQ(XCreateWindow(display, 1, 0, 0, 6, 6, 0, 16, InputOutput, CopyFromParent, 0, nullptr), 0u)
        << "a depth the visual does not have";
    if (ExpectXlib()) {
        ASSERT_EQ(g_errors.size(), 1u);
        EXPECT_EQ(int(g_errors[0].error_code), BadMatch);
        EXPECT_EQ(int(g_errors[0].request_code), 1) << "X_CreateWindow";
    }
    // Emptied so that the check at the end speaks for the drawing requests that follow.
    g_errors.clear();

    const Pixmap pixmap = XCreatePixmap(display, simple, 4, 4, unsigned(depth));
    ASSERT_NE(pixmap, 0u) << "XCreatePixmap of the default depth";
    EXPECT_EQ(int(DepthOf(display, pixmap)), depth);
    XImage *image = XCreateImage(display, XDefaultVisual(display, 0), unsigned(depth), ZPixmap, 0, nullptr, 2, 2,
                                 32, 0);
    ASSERT_NE(image, nullptr);
    image->data = static_cast<char *>(std::calloc(size_t(image->bytes_per_line), 2));
    // One pixel of the 2 by 2 image is set and the rest stay 0 from calloc. Drawn to the window at
    // (2, 2), the pixel at (1, 1) lands on (3, 3), which is where both readings below look.
    XPutPixel(image, 1, 1, 0x3366CC);
    // Made for the window but used on the pixmap as well, which X allows because the two share a
    // root and a depth.
    GC gc = XCreateGC(display, simple, 0, nullptr);
    EXPECT_EQ(XPutImage(display, simple, gc, image, 0, 0, 2, 2, 2, 2), 1) << "an image of the default depth";
    EXPECT_EQ(XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, 2, 2), 1);
    EXPECT_EQ(layer_test::PixelAt(simple, 3, 3), 0x3366CCu);
    XImage *got = XGetImage(display, simple, 0, 0, 4, 4, AllPlanes, ZPixmap);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->depth, depth) << "XGetImage of a window";
    EXPECT_EQ(XGetPixel(got, 3, 3), 0x3366CCul);
    XDestroyImage(got);
    XDestroyImage(image);
    EXPECT_TRUE(g_errors.empty()) << "no request failed";
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
}

// ---- tables a display owns -----------------------------------------------------------

TEST_F(DisplayContract, ContextsAndCutBuffersEndWithTheDisplay) {
    // The context table hands back the pointer it was given, so the later comparison is of
    // addresses, not of text.
    static char kData[] = "data";
    // Both contexts are made once and reused in the two cycles. The second cycle therefore
    // searches under the same context numbers the first one saved under, and must still find
    // nothing.
    const XContext context = XUniqueContext();
    const XContext named = XStringToContext("pellmark-contract");
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("open and close cycle " + std::to_string(cycle));
        const Window w = MakeHidden(NoEventMask, 4, 4);
        XPointer found = nullptr;
        EXPECT_EQ(XFindContext(display, w, context, &found), XCNOENT) << "a new display starts without contexts";
        EXPECT_EQ(XFindContext(display, w, named, &found), XCNOENT);
        // Starts at -1 so that the 0 checked below proves the call wrote the length even though
        // there was nothing to fetch.
        int bytes = -1;
        char *fetched = XFetchBytes(display, &bytes);
        EXPECT_EQ(fetched, nullptr) << "a new display starts with empty cut buffers";
        EXPECT_EQ(bytes, 0);
        XFree(fetched);

        EXPECT_EQ(XSaveContext(display, w, context, kData), XCSUCCESS);
        EXPECT_EQ(XSaveContext(display, w, named, kData), XCSUCCESS);
        ASSERT_EQ(XFindContext(display, w, context, &found), XCSUCCESS);
        EXPECT_EQ(found, kData);
        // XStoreBytes writes buffer 0. The lengths leave out the terminating zero, which is why
        // the fetched bytes are turned into strings with an explicit length.
        EXPECT_EQ(XStoreBytes(display, "cut", 3), 1);
        EXPECT_EQ(XStoreBuffer(display, "seven", 5, 7), 1);
        fetched = XFetchBytes(display, &bytes);
        ASSERT_NE(fetched, nullptr);
        EXPECT_EQ(std::string(fetched, size_t(bytes)), "cut");
        XFree(fetched);
        // Held as the root's CUT_BUFFER properties, as on an X server.
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *value = nullptr;
        // The length of 16 counts 32-bit units, so up to 64 bytes are returned and the three
        // stored ones come back in a single read.
        ASSERT_EQ(XGetWindowProperty(display, 1, XA_CUT_BUFFER0, 0, 16, False, AnyPropertyType, &type, &format,
                                     &items, &after, &value),
                  Success);
        EXPECT_EQ(type, XA_STRING);
        EXPECT_EQ(format, 8);
        ASSERT_EQ(items, 3ul);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(value), 3), "cut");
        XFree(value);
        // Rotating by one moves buffer n to (n + 1) mod 8, so 7 goes to 0 and 0 goes to 1. Buffers
        // 0 and 7 are the two this test has filled, and the call is still expected to succeed.
        EXPECT_EQ(XRotateBuffers(display, 1), 1);
        fetched = XFetchBuffer(display, &bytes, 0);
        ASSERT_NE(fetched, nullptr) << "buffer 7 rotated into buffer 0";
        EXPECT_EQ(std::string(fetched, size_t(bytes)), "seven");
        XFree(fetched);
        fetched = XFetchBuffer(display, &bytes, 1);
        ASSERT_NE(fetched, nullptr) << "buffer 0 rotated into buffer 1";
        EXPECT_EQ(std::string(fetched, size_t(bytes)), "cut");
        XFree(fetched);

        // Closing ends the contexts and cut buffers that the next cycle checks for. The reopened
        // display replaces the fixture's pointer, so later calls and the tear-down work on an open
        // one.
        XCloseDisplay(display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(XStringToContext("pellmark-contract"), named) << "context names stay, as Xlib's quarks do";
    }
}

}  // namespace

// ---- opens and closes ------------------------------------------------------------

// A thread or a library that opens its own connection and closes it again
// leaves the program's windows alone with the X behaviour: the one display
// ends with the last close. The layer's own behaviour ends it at the first.
TEST_F(DisplayContract, ADisplayOpenedTwiceEndsWithTheLastCloseOnlyInTheXBehaviour) {
    const Window w = MakeHidden(NoEventMask, 8, 8);
    // Both opens return the same pointer, so a close cannot say which open it belongs to; only the
    // number of closes can matter.
    Display *second = XOpenDisplay(nullptr);
    ASSERT_EQ(second, display) << "every open gives the one display";
    XCloseDisplay(second);
    XWindowAttributes attributes{};
    if (ExpectXlib()) {
        // Two opens and one close leave one open outstanding, so the window must still answer. The
        // second close brings that to zero, and the query after the reopen shows that the new
        // display did not inherit the window.
        EXPECT_EQ(XGetWindowAttributes(display, w, &attributes), 1) << "the first open still holds the window";
        EXPECT_EQ(attributes.width, 8);
        XCloseDisplay(display);
        display = XOpenDisplay(nullptr);
        EXPECT_EQ(XGetWindowAttributes(display, w, &attributes), 0) << "the last close ended the window";
    } else {
        EXPECT_EQ(XGetWindowAttributes(display, w, &attributes), 0) << "the first close ended the display";
        // As in the other branch, the fixture is left holding a newly opened display.
        display = XOpenDisplay(nullptr);
    }
}
