// Keyboard and pointer grabs delivering real input to the grab window, focus
// and crossing events of top-level windows, and XCheckTypedWindowEvent.
#include "test_window.h"

#include <X11/keysym.h>

using namespace testing_window;

namespace {

// These tests use the real keyboard focus and cursor, which the whole desktop shares. They
// therefore put the focus or the pointer in a known place and drain the queue before the step they
// measure.
class GrabsFocus : public WindowTest {
protected:
    // Collects for the KeyRelease, which comes after the press, so that a second, unwanted
    // KeyPress would also be in the list and fail the callers' check for exactly one.
    std::vector<XEvent> KeyPresses(WORD key) {
        TapKey(key);
        return OfTypes(CollectCount(display, KeyRelease, 1), {KeyPress});
    }
};

// The grab alone decides which window a key event names: the Windows focus stays on one window
// while the grab moves from the root to another window and then to none.
TEST_F(GrabsFocus, KeyboardGrabSendsEveryKeyToTheGrabWindow) {
    // Never mapped, so it isn't viewable and can't hold a grab.
    Window unmapped = XCreateSimpleWindow(display, 1, 0, 0, 50, 50, 0, 0, 0);
    EXPECT_EQ(XGrabKeyboard(display, unmapped, False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabNotViewable);

    Window grabbed = MakeWindow(KeyPressMask, 200, 120, 300, 40);
    Window focused = MakeWindow(KeyPressMask, 200, 120, 40, 40);
    // The cases mean something only if the focus is on a window other than the grab window.
    ASSERT_EQ(GetForegroundWindow(), WindowHandle(focused));
    struct Case {
        const char *name;
        Window grab;  // None: no grab
        Window expected;
    };
    // Window 1 is the root. The case without a grab runs last, so keys reaching the focused window
    // again also show that XUngrabKeyboard ended the earlier grabs.
    const Case cases[] = {
        {"root", 1, 1}, {"another window", grabbed, grabbed}, {"no grab", None, focused}};
    for (const Case &c : cases) {
        if (c.grab != None) {
            ASSERT_EQ(XGrabKeyboard(display, c.grab, False, GrabModeAsync, GrabModeAsync, CurrentTime),
                      GrabSuccess)
                << c.name;
        }
        // The focus goes back to the other window: the grab still holds.
        SetForegroundWindow(WindowHandle(focused));
        SetFocus(WindowHandle(focused));
        Drain(display, 30);
        std::vector<XEvent> presses = KeyPresses('Q');
        ASSERT_EQ(presses.size(), 1u) << c.name;
        EXPECT_EQ(presses[0].xkey.window, c.expected) << c.name;
        KeySym keysym = 0;
        char text[4] = {};
        // At most 3 bytes go into the zeroed 4-byte buffer, so a closing zero is left.
        XLookupString(&presses[0].xkey, text, 3, &keysym, nullptr);
        EXPECT_EQ(keysym, KeySym(XK_q)) << c.name << ": the key is still looked up";
        if (c.grab == 1) {
            // The root's origin is the screen's origin, so for an event on the root the window and
            // root positions are the same.
            EXPECT_EQ(presses[0].xkey.x, presses[0].xkey.x_root) << "root coordinates";
        }
        XUngrabKeyboard(display, CurrentTime);
    }
    // A grab window that stops being viewable ends its grab.
    ASSERT_EQ(XGrabKeyboard(display, grabbed, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    // XUngrabKeyboard isn't called for this grab, so if the next key goes to the focused window,
    // unmapping is what ended it.
    XUnmapWindow(display, grabbed);
    SetForegroundWindow(WindowHandle(focused));
    SetFocus(WindowHandle(focused));
    Drain(display, 30);
    std::vector<XEvent> presses = KeyPresses('Q');
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].xkey.window, focused) << "after the grab window was unmapped";
}

// A launcher grabs the root before it maps its override-redirect bar, and
// exits when the grab fails.
TEST_F(GrabsFocus, RootGrabBeforeAnyWindowSendsTheKeysOfTheBarItMaps) {
    Window other = MakeWindow(KeyPressMask, 120, 80, 500, 300);
    // Takes the window off the screen again, so it can't be what receives the keys after the grab.
    XUnmapWindow(display, other);
    ASSERT_EQ(XGrabKeyboard(display, 1, True, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess)
        << "the root is viewable";
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x202020;
    attributes.event_mask = KeyPressMask | ExposureMask;
    // Only the attributes named in the value mask are read, so a new field above also needs its CW
    // bit here.
    Window bar = XCreateWindow(display, 1, 0, 0, 400, 24, 0, 0, InputOutput, nullptr,
                               CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapWindow(display, bar);
    Drain(display, 50);
    // Windows sends keys to the focused window alone. The grab on the root can report them only if
    // a window of this program has the focus.
    EXPECT_EQ(GetForegroundWindow(), WindowHandle(bar)) << "the bar took the focus for the grab";
    std::vector<XEvent> presses = KeyPresses('Q');
    ASSERT_EQ(presses.size(), 1u);
    // The bar selects KeyPressMask itself, yet the event names the root, because the grab comes
    // first.
    EXPECT_EQ(presses[0].xkey.window, Window(1));
    XUngrabKeyboard(display, CurrentTime);
}

// A button press grabs the pointer by itself, but only until the release. A grab made with
// XGrabPointer has to last until XUngrabPointer, so the capture is checked after a full click and
// again after the ungrab.
TEST_F(GrabsFocus, PointerGrabHoldsAcrossReleasesAndReportsToTheGrabWindow) {
    Window w = MakeWindow(ButtonPressMask | ButtonReleaseMask, 200, 150, 60, 60);
    HWND hwnd = WindowHandle(w);
    POINT screen = NextClickPoint(hwnd);
    // The pointer is put over w before the grab, so the click lands on w and the grab must
    // redirect it to the root.
    SetCursorPos(screen.x, screen.y);
    Drain(display, 30);
    ASSERT_EQ(XGrabPointer(display, 1, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                           CurrentTime),
              GrabSuccess);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    std::vector<XEvent> buttons =
        OfTypes(CollectCount(display, ButtonRelease, 1), {ButtonPress, ButtonRelease});
    ASSERT_EQ(buttons.size(), 2u) << Describe(buttons);
    for (const XEvent &event : buttons) {
        EXPECT_EQ(event.xbutton.window, Window(1)) << EventName(event.type);
        // The full screen position is expected, not the position inside w, since the event is
        // reported to the root.
        EXPECT_EQ(event.xbutton.x, screen.x) << "root coordinates";
        EXPECT_EQ(event.xbutton.y, screen.y);
    }
    // The root is the grab window, but the Windows capture that keeps the grab going is held by
    // w's window.
    EXPECT_EQ(GetCapture(), hwnd) << "the release does not end the grab";
    XUngrabPointer(display, CurrentTime);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GrabsFocus, ActivationSendsFocusOutThenFocusIn) {
    Window first = MakeWindow(FocusChangeMask, 160, 100, 40, 40);
    Window second = MakeWindow(FocusChangeMask, 160, 100, 300, 40);
    Window unselected = MakeWindow(NoEventMask, 160, 100, 560, 40);
    // Making the windows moves the focus too. Starting from first and draining leaves a single
    // change, first to second, to be measured.
    SetForegroundWindow(WindowHandle(first));
    Drain(display, 30);
    SetForegroundWindow(WindowHandle(second));
    std::vector<XEvent> events = OfTypes(CollectCount(display, FocusIn, 1), {FocusIn, FocusOut});
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    EXPECT_EQ(events[0].type, FocusOut);
    EXPECT_EQ(events[0].xfocus.window, first);
    EXPECT_EQ(events[1].type, FocusIn);
    EXPECT_EQ(events[1].xfocus.window, second);
    for (const XEvent &event : events) {
        // Nonlinear, because the focus moves between two top-level windows and neither is an
        // ancestor of the other.
        EXPECT_EQ(event.xfocus.detail, NotifyNonlinear);
        EXPECT_EQ(event.xfocus.mode, NotifyNormal);
    }
    SetForegroundWindow(WindowHandle(unselected));
    // No FocusIn should come, as the newly focused window didn't select it, so this collects up to
    // its limit of 200. Just the FocusOut of second may be in the list.
    events = OfTypes(CollectCount(display, FocusIn, 1, 200), {FocusIn, FocusOut});
    ASSERT_EQ(events.size(), 1u) << "only the window that selected it: " << Describe(events);
    EXPECT_EQ(events[0].xfocus.window, second);
}

TEST_F(GrabsFocus, PointerCrossingSendsEnterAndLeave) {
    Window w = MakeWindow(EnterWindowMask | LeaveWindowMask, 200, 150, 100, 100);
    HWND hwnd = WindowHandle(w);
    POINT outside{20, 20};  // the desktop, left of and above the window
    SetCursorPos(outside.x, outside.y);
    // Drops the crossing events caused by moving the pointer away from wherever it was before.
    Drain(display, 50);
    POINT inside{30, 40};
    // Changes inside from client to screen coordinates. The event must give both: x and y are
    // still 30 and 40, while x_root is the converted value.
    ClientToScreen(hwnd, &inside);
    SetCursorPos(inside.x, inside.y);
    std::vector<XEvent> events = OfTypes(CollectCount(display, EnterNotify, 1), {EnterNotify, LeaveNotify});
    ASSERT_EQ(events.size(), 1u) << Describe(events);
    const XCrossingEvent &enter = events[0].xcrossing;
    EXPECT_EQ(enter.window, w);
    EXPECT_EQ(enter.x, 30);
    EXPECT_EQ(enter.y, 40);
    EXPECT_EQ(enter.x_root, inside.x);
    EXPECT_EQ(enter.detail, NotifyNonlinear);
    EXPECT_EQ(enter.mode, NotifyNormal);
    EXPECT_EQ(enter.focus, True) << "the window has the focus";
    EXPECT_EQ(enter.same_screen, True);
    // Moves from x 30 to 40 in a window 200 wide, so the pointer stays inside and no border is
    // crossed.
    SetCursorPos(inside.x + 10, inside.y);
    EXPECT_EQ(CountOf(CollectCount(display, EnterNotify, 1, 100), EnterNotify), 0u) << "no second entry";
    SetCursorPos(outside.x, outside.y);
    // EnterNotify is kept in the filter so that a stray entry would make the list longer than one.
    events = OfTypes(CollectCount(display, LeaveNotify, 1), {EnterNotify, LeaveNotify});
    ASSERT_EQ(events.size(), 1u) << Describe(events);
    EXPECT_EQ(events[0].type, LeaveNotify);
    EXPECT_EQ(events[0].xcrossing.window, w);
    EXPECT_EQ(events[0].xcrossing.detail, NotifyNonlinear);
}

// The queue holds a's 1, then b's 2 and 3. Asking for b passes over 1 and takes 2, asking for a
// then takes 1, and 3 is left for the counts at the end.
TEST_F(GrabsFocus, CheckTypedWindowEventTakesTheFirstOfThatTypeForTheWindow) {
    Window a = MakeWindow(NoEventMask, 80, 60, 40, 40);
    Window b = MakeWindow(NoEventMask, 80, 60, 200, 40);
    // The tag travels in the client message data and tells events of the same type and window
    // apart. NoEventMask is 0, so the event reaches the creator although the windows select
    // nothing.
    auto send = [&](Window w, int type, long tag) {
        XEvent event{};
        event.type = type;
        event.xany.window = w;
        event.xclient.format = 32;
        event.xclient.data.l[0] = tag;
        XSendEvent(display, w, False, NoEventMask, &event);
    };
    send(a, ClientMessage, 1);
    send(b, ClientMessage, 2);
    send(b, ClientMessage, 3);
    XEvent event{};
    ASSERT_EQ(XCheckTypedWindowEvent(display, b, ClientMessage, &event), True);
    EXPECT_EQ(event.xclient.data.l[0], 2);
    EXPECT_EQ(XCheckTypedWindowEvent(display, b, Expose, &event), False);
    // b's event 3 would match here, so the null pointer is the reason for False, and the event
    // must stay queued.
    EXPECT_EQ(XCheckTypedWindowEvent(display, b, ClientMessage, nullptr), False);
    ASSERT_EQ(XCheckTypedWindowEvent(display, a, ClientMessage, &event), True);
    EXPECT_EQ(event.xclient.data.l[0], 1);
    EXPECT_EQ(XPending(display), 1) << "b's second stays";
    EXPECT_EQ(XQLength(display), 1);
    EXPECT_EQ(QLength(display), 1);
}

}  // namespace
