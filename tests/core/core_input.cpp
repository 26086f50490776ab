// Win32 input turned into X events: mouse buttons, capture, the wheel, keys
// with their keysyms and text, the close box, resizes and a window without
// an id. Input is injected with SendInput so the keyboard state is real.
#include "test_window.h"

using namespace testing_window;

namespace {

// Each test starts with a focused window of 320 by 240 and drives it by real input through
// SendInput or by messages sent straight to its window procedure. The collecting helpers then pump
// until the expected events have arrived or time runs out, and the tests check the number, order
// and fields of what came. Real input is needed where the result depends on the keyboard state,
// capture or double-click timing, while sent messages allow values that a device would hardly
// produce.
class Input : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w = MakeWindow(ExposureMask | StructureNotifyMask, 320, 240, 40, 40);
        hwnd = WindowHandle(w);
        ASSERT_NE(hwnd, nullptr);
        // SendInput delivers keys to the foreground window, so without the focus the strokes would
        // land in another window.
        ASSERT_EQ(GetForegroundWindow(), hwnd) << "the test window must have the focus";
    }

    // Puts the pointer on a fresh spot of the window and drops the motion.
    POINT PointerToFreshSpot() {
        // Windows joins two quick presses near the same place into a double click, whose second
        // press gives no ButtonPress. A new spot keeps the clicks of successive steps apart.
        POINT screen = NextClickPoint(hwnd);
        SetCursorPos(screen.x, screen.y);
        Drain(display, 50);
        return screen;
    }

    // Presses and releases keys in order (negative = release) and collects
    // until `presses` KeyPress and `releases` KeyRelease events arrived.
    std::vector<XEvent> Keys(std::initializer_list<int> strokes, size_t presses, size_t releases) {
        // The sign gives the direction: {VK_SHIFT, 'Q', -'Q', -VK_SHIFT} presses Shift, presses
        // and releases Q, then releases Shift.
        for (int stroke : strokes) SendKey(static_cast<WORD>(stroke < 0 ? -stroke : stroke), stroke > 0);
        // The counts just end the wait. Callers check the exact number of events afterwards.
        std::vector<XEvent> events = CollectUntil(display, [&](const std::vector<XEvent> &e) {
            return CountOf(e, KeyPress) >= presses && CountOf(e, KeyRelease) >= releases;
        });
        // ClientMessage is kept so that an unexpected close request spoils the caller's size check
        // instead of passing unseen.
        return OfTypes(events, {KeyPress, KeyRelease, ClientMessage});
    }

    Window w = 0;
    HWND hwnd = nullptr;
};

struct LookedUp {
    int count;
    std::string text;
    KeySym keysym;
};

// Runs XLookupString and packs its three results, so a test can check text and keysym of one event
// together.
LookedUp Lookup(XEvent &event) {
    char buffer[8] = {};
    // An odd starting value shows up in the checks if the call leaves the keysym unwritten.
    KeySym keysym = 12345;
    int count = XLookupString(&event.xkey, buffer, 7, &keysym, nullptr);
    // The text is built from the returned count because XLookupString writes no terminating NUL.
    return {count, std::string(buffer, count > 0 ? size_t(count) : 0), keysym};
}

TEST_F(Input, LeftClickPressesWithTheButtonMaskAndReleasesWithout) {
    POINT screen = PointerToFreshSpot();
    // The same point is needed in both systems: x and y are relative to the client area, x_root
    // and y_root to the screen.
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // Waiting for the release is enough, since the press is queued before it. The filter removes
    // motion and other events.
    std::vector<XEvent> events = OfTypes(CollectCount(display, ButtonRelease, 1), {ButtonPress, ButtonRelease});
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    const XButtonEvent &press = events[0].xbutton;
    const XButtonEvent &release = events[1].xbutton;
    EXPECT_EQ(press.type, ButtonPress);
    EXPECT_EQ(release.type, ButtonRelease);
    for (const XButtonEvent *event : {&press, &release}) {
        SCOPED_TRACE(EventName(event->type));
        EXPECT_EQ(event->window, w);
        EXPECT_EQ(event->root, 1u);
        EXPECT_EQ(event->button, 1u);
        EXPECT_EQ(event->x, client.x);
        EXPECT_EQ(event->y, client.y);
        EXPECT_EQ(event->x_root, screen.x);
        EXPECT_EQ(event->y_root, screen.y);
        EXPECT_EQ(event->same_screen, 1);
        EXPECT_EQ(event->subwindow, 0u);
    }
    // In the X protocol, state describes the moment before the event. Here a press already has its
    // own button bit and a release no longer has it.
    EXPECT_EQ(press.state & Button1Mask, unsigned(Button1Mask)) << "state 0x" << std::hex << press.state;
    EXPECT_EQ(release.state & Button1Mask, 0u) << "state 0x" << std::hex << release.state;
    // Serials grow from event to event, which lets the key text table use them as keys.
    EXPECT_LT(events[0].xany.serial, events[1].xany.serial);
}

TEST_F(Input, OtherButtonsAndCapture) {
    struct Case {
        // down and up are the SendInput flags; button and mask are what the X event must report
        // for them.
        DWORD down, up;
        unsigned int button, mask;
    } cases[] = {{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 3, Button3Mask},
                 {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 2, Button2Mask}};
    for (const Case &c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        PointerToFreshSpot();
        SendMouse(c.down);
        // Collecting also runs the pump, and the window procedure has to handle the press before
        // GetCapture can show its effect.
        std::vector<XEvent> events = OfTypes(CollectCount(display, ButtonPress, 1), {ButtonPress});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].xbutton.button, c.button);
        EXPECT_EQ(events[0].xbutton.state & c.mask, c.mask);
        EXPECT_EQ(GetCapture(), hwnd) << "a press captures the pointer";
        SendMouse(c.up);
        events = OfTypes(CollectCount(display, ButtonRelease, 1), {ButtonRelease});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].xbutton.button, c.button);
        EXPECT_EQ(events[0].xbutton.state & c.mask, 0u);
        EXPECT_EQ(GetCapture(), nullptr) << "the last release lets it go";
    }
    // Capture lasts while any button is down.
    PointerToFreshSpot();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // The left release arrives while the right button is still down, so the capture must survive
    // it.
    CollectCount(display, ButtonRelease, 1);
    EXPECT_EQ(GetCapture(), hwnd) << "the right button is still down";
    SendMouse(MOUSEEVENTF_RIGHTUP);
    CollectCount(display, ButtonRelease, 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// For the second press Windows sends a double-click message in place of a button-down message, and
// that one is not translated. Its release is an ordinary one, so four strokes give three events.
TEST_F(Input, DoubleClickGivesPressReleaseRelease) {
    PointerToFreshSpot();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    std::vector<XEvent> events = OfTypes(CollectCount(display, ButtonRelease, 2), {ButtonPress, ButtonRelease});
    ASSERT_EQ(events.size(), 3u) << Describe(events);
    EXPECT_EQ(events[0].type, ButtonPress);
    EXPECT_EQ(events[1].type, ButtonRelease);
    EXPECT_EQ(events[2].type, ButtonRelease) << "the second press is a double click: no event";
}

TEST_F(Input, MotionCarriesClientAndScreenPositions) {
    POINT client{70, 50};
    POINT screen = client;
    // SetCursorPos takes screen coordinates, so the client point is converted first.
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    // Earlier motion may still arrive, so the wait ends at the exact target and the last event is
    // the one examined.
    std::vector<XEvent> events = OfTypes(CollectUntil(display, [](const std::vector<XEvent> &e) {
        for (const XEvent &event : e)
            if (event.type == MotionNotify && event.xmotion.x == 70 && event.xmotion.y == 50) return true;
        return false;
    }), {MotionNotify});
    ASSERT_FALSE(events.empty()) << "no MotionNotify";
    const XMotionEvent &motion = events.back().xmotion;
    EXPECT_EQ(motion.x, 70);
    EXPECT_EQ(motion.y, 50);
    EXPECT_EQ(motion.x_root, screen.x);
    EXPECT_EQ(motion.y_root, screen.y);
    EXPECT_EQ(motion.window, w);
    EXPECT_EQ(motion.root, 1u);
    EXPECT_EQ(motion.same_screen, 1);
    EXPECT_EQ(motion.is_hint, 0);

    // Coordinates are signed: a captured pointer may be left of the window.
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-5, -7));
    // MAKELPARAM packs -5 and -7 as the 16-bit words 0xFFFB and 0xFFF9. Without sign extension
    // they would come out as 65531 and 65529.
    events = OfTypes(CollectCount(display, MotionNotify, 1), {MotionNotify});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().xmotion.x, -5);
    EXPECT_EQ(events.back().xmotion.y, -7);
}

// The number of pairs is the size of the delta divided by 120, rounded down, but at least one: 239
// gives 1, 60 gives 1, and -32768 gives 273. A positive delta is button 4; zero and negative ones
// are button 5.
TEST_F(Input, WheelNotchesBecomeButtonPairs) {
    struct Case {
        int delta;
        size_t pairs;
        unsigned int button;
    } cases[] = {{120, 1, 4}, {-360, 3, 5}, {60, 1, 4}, {240, 2, 4}, {239, 1, 4},
                 {0, 1, 5},   {-120, 1, 5}, {-32768, 273, 5}};
    POINT client{33, 44};
    POINT screen = client;
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages. The events must
    // still report the client position, so both forms are kept.
    ClientToScreen(hwnd, &screen);
    for (const Case &c : cases) {
        SCOPED_TRACE("delta " + std::to_string(c.delta));
        // The casts keep the sign bits in the high word: -360 travels as 0xFE98 and is read back
        // as a signed short.
        SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(c.delta))),
                     MAKELPARAM(screen.x, screen.y));
        std::vector<XEvent> events =
            OfTypes(CollectCount(display, ButtonRelease, c.pairs), {ButtonPress, ButtonRelease});
        ASSERT_EQ(events.size(), 2 * c.pairs) << Describe(events);
        for (size_t i = 0; i < events.size(); ++i) {
            // Press and release must alternate, so even positions are presses and odd ones
            // releases.
            ASSERT_EQ(events[i].type, i % 2 == 0 ? ButtonPress : ButtonRelease) << "event " << i;
            ASSERT_EQ(events[i].xbutton.button, c.button) << "event " << i;
            ASSERT_EQ(events[i].xbutton.x, client.x) << "event " << i;
            ASSERT_EQ(events[i].xbutton.y, client.y) << "event " << i;
            ASSERT_EQ(events[i].xbutton.x_root, 0) << "the wheel leaves the root position 0";
        }
        EXPECT_EQ(GetCapture(), nullptr) << "the wheel never captures";
    }
}

TEST_F(Input, EscapeHasItsKeycodeTextAndKeysym) {
    std::vector<XEvent> events = Keys({VK_ESCAPE, -VK_ESCAPE}, 1, 1);
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    ASSERT_EQ(events[0].type, KeyPress);
    ASSERT_EQ(events[1].type, KeyRelease);
    // The keycode is the Win32 virtual key, here VK_ESCAPE, and not a hardware scan code.
    EXPECT_EQ(events[0].xkey.keycode, 27u);
    EXPECT_EQ(events[0].xkey.window, w);
    EXPECT_EQ(events[0].xkey.root, 1u);
    EXPECT_EQ(events[0].xkey.same_screen, 1);
    // Key messages carry no position, so the expected values come from the cursor as it stands
    // now. Nothing has moved it since the stroke.
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(hwnd, &pointer);
    EXPECT_EQ(events[0].xkey.x, pointer.x) << "the pointer in client coordinates";
    EXPECT_EQ(events[0].xkey.y, pointer.y);

    LookedUp press = Lookup(events[0]);
    EXPECT_EQ(press.count, 1);
    EXPECT_EQ(press.text, std::string("\x1B"));
    EXPECT_EQ(press.keysym, 0xFF1Bu);
    LookedUp release = Lookup(events[1]);
    EXPECT_EQ(release.count, 0) << "a release has no text";
    EXPECT_EQ(release.keysym, 0xFF1Bu);
    // XLookupKeysym must agree with XLookupString, also for a release.
    EXPECT_EQ(XLookupKeysym(&events[1].xkey, 0), 0xFF1Bu);
}

// Four rounds cover a letter with neither modifier, with Shift, with Caps Lock and with both. A
// letter is a capital when exactly one of the two is active.
TEST_F(Input, LetterFollowsShiftAndCapsLock) {
    // The virtual key of a letter is its capital in ASCII, so 'Q' is 0x51 even when the text is a
    // small q.
    std::vector<XEvent> events = Keys({'Q', -'Q'}, 1, 1);
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    LookedUp plain = Lookup(events[0]);
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(plain.text, "q");
    EXPECT_EQ(plain.keysym, 0x71u);
    EXPECT_EQ(events[0].xkey.keycode, 0x51u);
    EXPECT_EQ(events[0].xkey.state & (ShiftMask | LockMask), 0u);
    LookedUp plain_release = Lookup(events[1]);
    EXPECT_EQ(plain_release.count, 0);
    EXPECT_EQ(plain_release.keysym, 0x71u);

    // The order is Shift press, Q press, Q release, Shift release, which fixes the indices 0 to 3
    // below.
    events = Keys({VK_SHIFT, 'Q', -'Q', -VK_SHIFT}, 2, 2);
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    LookedUp shift = Lookup(events[0]);
    EXPECT_EQ(shift.count, 0) << "Shift alone types nothing";
    EXPECT_EQ(shift.keysym, 0xFFE1u);
    EXPECT_EQ(events[0].xkey.state & ShiftMask, unsigned(ShiftMask)) << "the press already has Shift";
    LookedUp shifted = Lookup(events[1]);
    EXPECT_EQ(shifted.text, "Q");
    EXPECT_EQ(shifted.keysym, 0x51u);
    EXPECT_EQ(events[1].xkey.state & ShiftMask, unsigned(ShiftMask));
    EXPECT_EQ(events[3].xkey.state & ShiftMask, 0u) << "the release of Shift no longer has it";

    // Caps Lock toggles on its press and stays on after the release. The next round relies on
    // that.
    events = Keys({VK_CAPITAL, -VK_CAPITAL, 'Q', -'Q'}, 2, 2);
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    EXPECT_EQ(Lookup(events[0]).keysym, 0xFFE5u) << "Caps_Lock";
    LookedUp caps = Lookup(events[2]);
    EXPECT_EQ(caps.keysym, 0x51u) << "Caps Lock alone gives the capital";
    EXPECT_EQ(caps.text, "Q");
    EXPECT_EQ(events[2].xkey.state & LockMask, unsigned(LockMask));

    events = Keys({VK_SHIFT, 'Q', -'Q', -VK_SHIFT}, 2, 2);
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    EXPECT_EQ(Lookup(events[1]).keysym, 0x71u) << "Shift and Caps Lock cancel out";
    // The toggle is part of the keyboard state and outlives this window, so it is switched back
    // for the tests that follow.
    Keys({VK_CAPITAL, -VK_CAPITAL}, 1, 1);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0) << "Caps Lock is off again";
}

// The default window procedure turns Alt+F4 into WM_CLOSE. Here the stroke must arrive as ordinary
// key events, and no ClientMessage may follow.
TEST_F(Input, AltF4IsAKeyPressNotACloseRequest) {
    std::vector<XEvent> events = Keys({VK_MENU, VK_F4, -VK_F4, -VK_MENU}, 2, 2);
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    EXPECT_EQ(Lookup(events[0]).keysym, 0xFFE9u) << "Alt_L";
    ASSERT_EQ(events[1].type, KeyPress);
    EXPECT_EQ(events[1].xkey.keycode, unsigned(VK_F4));
    EXPECT_EQ(Lookup(events[1]).keysym, 0xFFC1u) << "F4";
    EXPECT_EQ(events[1].xkey.state & Mod1Mask, unsigned(Mod1Mask));
    // The condition is never true, so this pumps for the full 200 ms. Proving that nothing comes
    // needs the whole wait.
    std::vector<XEvent> later = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 200);
    EXPECT_EQ(CountOf(later, ClientMessage), 0u) << Describe(later);
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(Input, KeysTheTableLacksGiveNoEvent) {
    for (WORD key : {WORD(VK_LWIN), WORD(VK_APPS), WORD(VK_PAUSE)}) {
        SCOPED_TRACE("virtual key " + std::to_string(key));
        TapKey(key);
        // Again a wait that runs its full time, as silence is the expected result.
        std::vector<XEvent> events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 150);
        EXPECT_EQ(CountOf(events, KeyPress) + CountOf(events, KeyRelease), 0u) << Describe(events);
    }
    // Control still arrives, with its own mask on the press.
    std::vector<XEvent> events = Keys({VK_CONTROL, -VK_CONTROL}, 1, 1);
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    EXPECT_EQ(Lookup(events[0]).keysym, 0xFFE3u);
    EXPECT_EQ(events[0].xkey.state & ControlMask, unsigned(ControlMask));
}

// Both Enter keys share VK_RETURN and differ in the extended-key flag, the third argument of
// SendKey. The first pair of strokes is the main key, the second the keypad.
TEST_F(Input, EnterTellsTheKeypadFromTheMainKey) {
    SendKey(VK_RETURN, true);
    SendKey(VK_RETURN, false);
    SendKey(VK_RETURN, true, true);
    SendKey(VK_RETURN, false, true);
    std::vector<XEvent> events = OfTypes(CollectCount(display, KeyRelease, 2), {KeyPress, KeyRelease});
    ASSERT_EQ(events.size(), 4u) << Describe(events);
    EXPECT_EQ(Lookup(events[0]).keysym, 0xFF0Du) << "Return";
    EXPECT_EQ(Lookup(events[2]).keysym, 0xFF8Du) << "KP_Enter";
    EXPECT_EQ(Lookup(events[3]).keysym, 0xFF8Du);
}

TEST_F(Input, LookupStringHandlesSmallAndMissingBuffers) {
    std::vector<XEvent> events = Keys({'A', -'A'}, 1, 1);
    ASSERT_EQ(events.size(), 2u) << Describe(events);
    // The x fill shows which bytes a call has written.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    KeySym keysym = 0;
    EXPECT_EQ(XLookupString(&events[0].xkey, buffer, 0, &keysym, nullptr), 0);
    EXPECT_EQ(keysym, 0x61u) << "a zero-size buffer still gives the keysym";
    EXPECT_EQ(buffer[0], 'x');
    keysym = 0;
    EXPECT_EQ(XLookupString(&events[0].xkey, nullptr, 4, &keysym, nullptr), 0);
    EXPECT_EQ(keysym, 0x61u);
    // Text and keysym are independent results, so leaving out the keysym pointer still gives the
    // text.
    EXPECT_EQ(XLookupString(&events[0].xkey, buffer, 4, nullptr, nullptr), 1);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], 'x') << "no terminating NUL is written";
    EXPECT_EQ(XLookupString(nullptr, buffer, 4, &keysym, nullptr), 0);
    // A null event clears the keysym, so the earlier 0x61 does not remain.
    EXPECT_EQ(keysym, 0u);
    EXPECT_EQ(XLookupKeysym(nullptr, 0), 0u);

    // Queues an Expose whose union is then read as a key event. The lookups must go by the type
    // and reject it.
    XClearArea(display, w, 0, 0, 1, 1, True);
    XEvent expose;
    XNextEvent(display, &expose);
    ASSERT_EQ(expose.type, Expose);
    EXPECT_EQ(XLookupKeysym(&expose.xkey, 0), 0u) << "an Expose has no keysym";
    // A nonzero start proves that the rejected lookup stores 0.
    keysym = 99;
    EXPECT_EQ(XLookupString(&expose.xkey, buffer, 4, &keysym, nullptr), 0);
    EXPECT_EQ(keysym, 0u);
}

// The close request must be queued whether or not the program registered the protocol and whatever
// its event mask. The window stays, because closing it is left to the program.
TEST_F(Input, CloseBoxQueuesTheDeleteProtocolAndTheWindowStays) {
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "nothing registered");
        if (registered) XSetWMProtocols(display, w, const_cast<Atom *>(&delete_window), 1);
        XSelectInput(display, w, NoEventMask);  // the request ignores the mask
        const DWORD before = GetTickCount();
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        std::vector<XEvent> events = OfTypes(CollectCount(display, ClientMessage, 1), {ClientMessage});
        ASSERT_EQ(events.size(), 1u);
        const XClientMessageEvent &message = events[0].xclient;
        EXPECT_EQ(message.window, w);
        EXPECT_EQ(message.message_type, XInternAtom(display, "WM_PROTOCOLS", True));
        // Rules out that the comparison above matched an unknown atom, 0, on both sides.
        EXPECT_NE(message.message_type, 0u);
        EXPECT_EQ(message.format, 32);
        EXPECT_EQ(Atom(message.data.l[0]), delete_window);
        // The tick count of the moment the request was built: between the
        // two readings around it (unsigned differences survive a wrap).
        const DWORD after = GetTickCount();
        // With before 1000 and after 1020, a stamp of 1010 gives 10 <= 20. A stamp of 990 wraps to
        // 4294967286 and fails.
        EXPECT_LE(DWORD(message.data.l[1]) - before, after - before)
            << "l[1] " << DWORD(message.data.l[1]) << " not in [" << before << ", " << after << "]";
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
}

// A ConfigureNotify needs a size that differs from the recorded one and a mask that selects it.
// The record itself follows a new size even when the event is not selected.
TEST_F(Input, ResizeMessagesQueueConfigureOnlyForANewSize) {
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 240));
    SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    std::vector<XEvent> events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 100);
    EXPECT_EQ(CountOf(events, ConfigureNotify), 0u) << "same size and minimising: " << Describe(events);
    // Minimising reports 0 by 0. The recorded width must not take that over.
    EXPECT_EQ(Record(w)->width, 320);

    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 400));
    events = OfTypes(CollectCount(display, ConfigureNotify, 1), {ConfigureNotify});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].xconfigure.width, 500);
    EXPECT_EQ(events[0].xconfigure.height, 400);
    EXPECT_EQ(events[0].xconfigure.window, w);
    EXPECT_EQ(Record(w)->width, 500);
    EXPECT_EQ(Record(w)->height, 400);

    // Drops StructureNotifyMask, so the next resize is no longer reported.
    XSelectInput(display, w, ExposureMask);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100));
    events = CollectUntil(display, [](const std::vector<XEvent> &) { return false; }, 100);
    EXPECT_EQ(CountOf(events, ConfigureNotify), 0u) << "not selected: " << Describe(events);
    EXPECT_EQ(Record(w)->width, 200) << "the buffer follows all the same";
}

TEST_F(Input, AWindowWithoutAnIdStillSendsItsCloseRequest) {
    // A window of the layer's class that XCreateSimpleWindow did not make.
    HWND stray = CreateWindowExW(0, kWindowClassName, L"stray", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(stray, nullptr);
    // A resize and a paint would normally give ConfigureNotify and Expose. With no id to report
    // them for, neither may be queued.
    SendMessageW(stray, WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 50));
    InvalidateRect(stray, nullptr, FALSE);
    UpdateWindow(stray);
    SendMessageW(stray, WM_CLOSE, 0, 0);
    std::vector<XEvent> events = CollectCount(display, ClientMessage, 1);
    // Counted before filtering, so a stray event of another type fails the test.
    EXPECT_EQ(events.size(), 1u) << "only the close request: " << Describe(events);
    std::vector<XEvent> messages = OfTypes(events, {ClientMessage});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].xclient.window, 0u);
    EXPECT_EQ(Atom(messages[0].xclient.data.l[0]), XInternAtom(display, "WM_DELETE_WINDOW", True));
    // The window was created directly, so the test destroys it itself.
    DestroyWindow(stray);
}

}  // namespace
