// Input methods fed with platform key input (SendInput, so the layout and
// the character messages are real): the text of ordinary keys, of text
// committed without a key (Unicode input, non-ASCII included), statuses and
// the buffer-overflow rule, focus deciding whether committed text comes, and
// the instantiation callback of an input method that is always there.
#include "test_window.h"

#include <cstring>

using namespace testing_window;

namespace {

// Both bits together name one style, so the tests compare a style with this value for equality and
// don't test single bits.
const XIMStyle kNothing = XIMPreeditNothing | XIMStatusNothing;

// KEYEVENTF_UNICODE puts the UTF-16 unit in wScan, and wVk stays 0 from the empty initialiser, so
// no virtual key and no layout take part. The release must carry the same unit, with
// KEYEVENTF_KEYUP added.
void SendUnit(wchar_t unit, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(unit);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
    SendInput(1, &input, sizeof input);
}

// Each unit pressed and released, as an on-screen keyboard or an IME commits.
void SendText(const wchar_t *text) {
    // A character beyond 16 bits goes out as its two surrogates, each with its own press and
    // release. The loop stops at the terminating zero, so an empty text sends nothing.
    for (const wchar_t *unit = text; *unit; ++unit) {
        SendUnit(*unit, true);
        SendUnit(*unit, false);
    }
}

// What one lookup gave back. The keysym and status still hold the markers set in LookUp if the
// call did not write them.
struct Looked {
    int count;
    std::string text;
    KeySym keysym;
    Status status;
};

// The call is told that the buffer holds `room` bytes, which may be less than the real 64 but must
// not be more.
Looked LookUp(XIC ic, XEvent &event, int room = 32) {
    char buffer[64] = {};
    // Odd starting values show whether the call stored anything: the committed text test expects
    // 12345 to survive XLookupChars.
    KeySym keysym = 12345;
    Status status = 777;
    const int count = Xutf8LookupString(ic, &event.xkey, buffer, room, &keysym, &status);
    // On overflow the count is the size needed and not the bytes written, so the buffer is read
    // only when the count fits. A count of 4 with a room of 3 gives an empty text and still
    // reports 4.
    return {count, std::string(buffer, count > 0 && count <= room ? size_t(count) : 0), keysym, status};
}

// Makes control and non-ASCII bytes readable in failure messages: "\xc3\xa9" becomes "c3 a9 ".
// Taking each byte as unsigned char avoids sign extension, which would print ffffffc3; two digits,
// a space and the NUL then fill byte[4] exactly.
std::string Hex(const std::string &text) {
    std::string out;
    char byte[4];
    for (unsigned char c : text) {
        std::snprintf(byte, sizeof byte, "%02x ", c);
        out += byte;
    }
    return out;
}

// Gives each test a window in the foreground, an open input method and one context with the focus.
// A failed ASSERT in SetUp leaves the later members null.
class InputMethod : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w = MakeWindow(KeyPressMask | KeyReleaseMask, 200, 120, 60, 60);
        // SendInput delivers to whatever window has the foreground, so without this check the keys
        // would go to another program and the tests would fail for a misleading reason.
        ASSERT_EQ(GetForegroundWindow(), WindowHandle(w)) << "the test window must have the focus";
        im = XOpenIM(display, nullptr, nullptr, nullptr);
        ASSERT_NE(im, nullptr);
        ic = XCreateIC(im, XNInputStyle, kNothing, XNClientWindow, w, XNFocusWindow, w, nullptr);
        ASSERT_NE(ic, nullptr);
        // Text committed without a key arrives only while a context has the focus;
        // CommittedTextNeedsAFocusedContext takes it away again.
        XSetICFocus(ic);
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at an ASSERT, so im may still be null. It is
        // closed before the base class tears down what it was opened on.
        if (im) XCloseIM(im);
        WindowTest::TearDown();
    }
    // Releases that come between the presses are filtered out, so sizes and indexes in the tests
    // count presses alone.
    std::vector<XEvent> Presses(size_t count) {
        return OfTypes(CollectCount(display, KeyPress, count), {KeyPress});
    }
    Window w = 0;
    XIM im = nullptr;
    XIC ic = nullptr;
};

TEST_F(InputMethod, OffersTheStyleWithoutPreeditOrStatus) {
    XIMStyles *styles = nullptr;
    // XGetIMValues returns null when it could supply everything asked for, otherwise the name of
    // the first argument it could not; the unknown name below shows the second case.
    EXPECT_EQ(XGetIMValues(im, XNQueryInputStyle, &styles, nullptr), nullptr);
    ASSERT_NE(styles, nullptr);
    bool nothing = false;
    for (unsigned i = 0; i < styles->count_styles; ++i) nothing = nothing || styles->supported_styles[i] == kNothing;
    EXPECT_TRUE(nothing) << "XIMPreeditNothing | XIMStatusNothing among " << styles->count_styles;
    XFree(styles);
    EXPECT_STREQ(XGetIMValues(im, "noSuchValue", nullptr, nullptr), "noSuchValue");

    EXPECT_EQ(XCreateIC(im, XNInputStyle, XIMPreeditPosition | XIMStatusNothing, XNClientWindow, w, nullptr), nullptr)
        << "a style with a preedit of the layer's own";
    EXPECT_EQ(XCreateIC(im, XNInputStyle, kNothing, "noSuchValue", 1, nullptr), nullptr);
    // The nested list belongs to the caller and is freed right after XCreateIC, while the context
    // made with it is still queried below.
    XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, nullptr, nullptr);
    XIC second = XCreateIC(im, XNInputStyle, kNothing, XNClientWindow, w, XNPreeditAttributes, list, nullptr);
    EXPECT_NE(second, nullptr) << "preedit attributes are accepted";
    XFree(list);
    unsigned long filter = 0;
    Window focus = 0;
    EXPECT_EQ(XGetICValues(second, XNFilterEvents, &filter, XNFocusWindow, &focus, nullptr), nullptr);
    // Masking out the two key bits must leave 0: the context may ask for key events or for
    // nothing, but for no other event type.
    EXPECT_EQ(filter & ~static_cast<unsigned long>(KeyPressMask | KeyReleaseMask), 0u);
    EXPECT_EQ(focus, w) << "the client window when no focus window is given";
    EXPECT_EQ(XIMOfIC(second), im);
    XDestroyIC(second);
}

// What an instantiation callback saw, and the input method it opened there,
// as programs open theirs; it unregisters itself when asked to.
struct Instantiated {
    int calls = 0;
    Display *display = nullptr;
    // Starts as a non-null value, so the null the test expects can only come from the callback
    // having run.
    XPointer call_data = reinterpret_cast<XPointer>(1);
    XIM opened = nullptr;
    bool unregister_inside = false;
    Bool unregistered_inside = False;
};

// client_data is the address of the test's own Instantiated, which is alive because the call comes
// from inside the registration.
void OnInstantiate(Display *display, XPointer client_data, XPointer call_data) {
    auto *seen = reinterpret_cast<Instantiated *>(client_data);
    ++seen->calls;
    seen->display = display;
    seen->call_data = call_data;
    seen->opened = XOpenIM(display, nullptr, nullptr, nullptr);
    // Removal names the same callback and client data as the registration did. Doing it here
    // checks that the layer copes with an entry that goes away while it is being called.
    if (seen->unregister_inside)
        seen->unregistered_inside =
            XUnregisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, OnInstantiate, client_data);
}

TEST_F(InputMethod, InstantiateCallbackIsCalledAtOnce) {
    for (bool inside : {false, true}) {
        const char *what = inside ? "unregistered inside the callback" : "unregistered after";
        // A fresh record for each pass, used by address as client data. It dies at the end of the
        // pass, so the registration has to be gone by then, which the second removal returning
        // False confirms.
        Instantiated seen;
        seen.unregister_inside = inside;
        const XPointer data = reinterpret_cast<XPointer>(&seen);
        EXPECT_EQ(XRegisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, OnInstantiate, data), True)
            << what;
        EXPECT_EQ(seen.calls, 1) << what << ": called before the registration returns";
        EXPECT_EQ(seen.display, display) << what;
        EXPECT_EQ(seen.call_data, nullptr) << what;
        ASSERT_NE(seen.opened, nullptr) << what << ": the callback opens the input method";
        EXPECT_EQ(XDisplayOfIM(seen.opened), display) << what;
        // This is the input method the callback opened, separate from the fixture's im, so the
        // test has to close it itself.
        XCloseIM(seen.opened);
        if (inside) {
            EXPECT_EQ(seen.unregistered_inside, True) << what;
        } else {
            EXPECT_EQ(XUnregisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, OnInstantiate, data), True)
                << what;
        }
        EXPECT_EQ(XUnregisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, OnInstantiate, data), False)
            << what << ": registered once, removed once";
        EXPECT_EQ(seen.calls, 1) << what << ": never called again";
    }
    EXPECT_EQ(XRegisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, nullptr, nullptr), False)
        << "no callback";
}

TEST_F(InputMethod, KeysGiveTheTextTheirCharacterMessagesGave) {
    struct Case {
        std::vector<int> strokes;  // negative: release
        const char *text;
        KeySym keysym;
        Status status;
    } cases[] = {
        {{'A', -'A'}, "a", 'a', XLookupBoth},
        {{VK_SHIFT, '1', -'1', -VK_SHIFT}, "!", '1', XLookupBoth},
        {{VK_RETURN, -VK_RETURN}, "\r", 0xFF0D, XLookupBoth},
        {{VK_ESCAPE, -VK_ESCAPE}, "\x1b", 0xFF1B, XLookupBoth},
        {{VK_LEFT, -VK_LEFT}, "", 0xFF51, XLookupKeySym},
    };
    for (const Case &c : cases) {
        // The sign carries the direction: 'A' presses and -'A' releases the same virtual key.
        for (int stroke : c.strokes) SendKey(WORD(stroke < 0 ? -stroke : stroke), stroke > 0);
        // Strokes come in press and release pairs, so half of them are presses: four strokes for
        // Shift and 1 give (4 + 1) / 2 = 2. Shift comes first, which leaves the key that types as
        // the last press.
        const size_t presses = (c.strokes.size() + 1) / 2;
        std::vector<XEvent> events = Presses(presses);
        ASSERT_EQ(events.size(), presses) << c.text;
        XEvent &last = events.back();
        const Looked looked = LookUp(ic, last);
        const std::string what = "text \"" + Hex(c.text) + "\"";
        EXPECT_EQ(looked.status, c.status) << what;
        EXPECT_EQ(looked.text, c.text) << what << ", got " << Hex(looked.text);
        EXPECT_EQ(looked.count, int(std::strlen(c.text))) << what;
        // Text and keysym may differ: Shift with 1 gives the text "!" but the keysym '1', as the
        // keysym of a digit does not follow Shift.
        EXPECT_EQ(looked.keysym, c.keysym) << what;
        EXPECT_EQ(XFilterEvent(&last, None), False) << what << ": an ordinary key press is the program's";
        // XLookupString still answers as before.
        char buffer[8] = {};
        KeySym keysym = 0;
        EXPECT_EQ(XLookupString(&last.xkey, buffer, 8, &keysym, nullptr), int(std::strlen(c.text))) << what;
        EXPECT_EQ(keysym, c.keysym) << what;
        // The release of this case may still be queued; it is cleared so that the next case begins
        // with its own events.
        Drain(display, 30);
    }
}

// With no stored text to find under the serial, the lookup has to work from keycode and state: the
// same keycode gives "a" with state 0 and "A" with ShiftMask.
TEST_F(InputMethod, AKeyPressTheProgramBuiltGivesTheTextItsKeycodeAndStateType) {
    struct Case {
        KeySym key;
        unsigned state;
        const char *text;
    } cases[] = {{XK_a, 0, "a"}, {XK_a, ShiftMask, "A"}, {XK_Return, 0, "\r"}, {XK_Left, 0, ""}};
    for (const Case &c : cases) {
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = w;
        event.xkey.keycode = XKeysymToKeycode(display, c.key);
        event.xkey.state = c.state;
        event.xkey.serial = 0x7FFFFF00u;  // no press of the platform's has it
        const Looked looked = LookUp(ic, event);
        const std::string what = "keysym " + std::to_string(c.key) + " state " + std::to_string(c.state);
        EXPECT_EQ(looked.text, c.text) << what << ", got " << Hex(looked.text);
        EXPECT_EQ(looked.status, *c.text ? XLookupBoth : XLookupKeySym) << what;
    }
}

TEST_F(InputMethod, CommittedTextComesAsAKeyPressWithKeycodeZero) {
    // e-acute, lambda, zhe, and one character beyond 16 bits as two units.
    struct Case {
        const wchar_t *units;
        const char *utf8;
    } cases[] = {
        {L"\x00e9", "\xc3\xa9"},
        {L"\x03bb", "\xce\xbb"},
        {L"\x0416", "\xd0\x96"},
        {L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
    };
    for (const Case &c : cases) {
        const std::string what = "text " + Hex(c.utf8);
        SendText(c.units);
        // Exactly one press is expected even for the surrogate pair, although SendText injects
        // four inputs for it: the two units are joined into one character before the event is
        // made.
        std::vector<XEvent> events = Presses(1);
        ASSERT_EQ(events.size(), 1u) << what;
        XEvent &press = events[0];
        EXPECT_EQ(press.xkey.keycode, 0u) << what;
        EXPECT_EQ(press.xkey.window, w) << what;
        const Looked looked = LookUp(ic, press);
        EXPECT_EQ(looked.status, XLookupChars) << what;
        EXPECT_EQ(looked.text, c.utf8) << what << ", got " << Hex(looked.text);
        EXPECT_EQ(looked.keysym, 12345u) << what << ": no keysym is stored with XLookupChars";

        // One byte too few: the bytes needed, nothing copied.
        const int needed = int(std::strlen(c.utf8));
        char small[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        Status status = 0;
        EXPECT_EQ(Xutf8LookupString(ic, &press.xkey, small, needed - 1, nullptr, &status), needed) << what;
        EXPECT_EQ(status, XBufferOverflow) << what;
        EXPECT_EQ(small[0], 'x') << what << ": nothing copied";
        char mb[8] = {};
        EXPECT_EQ(XmbLookupString(ic, &press.xkey, mb, 8, nullptr, &status), needed) << what;
        EXPECT_EQ(std::string(mb, size_t(needed)), c.utf8) << what;
        // The wide lookup counts wchar_t units, which are 16 bits on Windows, so the last case
        // gives 2 here against 4 bytes in UTF-8. The zeroed array ends the string for the
        // comparison.
        wchar_t wide[4] = {};
        EXPECT_EQ(XwcLookupString(ic, &press.xkey, wide, 4, nullptr, &status), int(std::wcslen(c.units))) << what;
        EXPECT_EQ(std::wstring(wide), std::wstring(c.units)) << what;
        Drain(display, 30);
    }
}

TEST_F(InputMethod, CommittedTextNeedsAFocusedContext) {
    XUnsetICFocus(ic);
    SendText(L"\x03bb");
    // The B key is a marker: had the unfocused text made an event, it would have come first with
    // keycode 0. This avoids waiting for an event that should not come, and shows that ordinary
    // keys need no focused context.
    SendKey('B', true);
    SendKey('B', false);
    std::vector<XEvent> events = Presses(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].xkey.keycode, unsigned('B')) << "the Unicode input gave no event without focus";
    EXPECT_EQ(LookUp(ic, events[0]).text, "b");
    Drain(display, 30);

    XSetICFocus(ic);
    SendText(L"\x03bb");
    events = Presses(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(LookUp(ic, events[0]).text, "\xce\xbb");

    XEvent release{};
    release.type = KeyRelease;
    // The serial is that of a press whose text was just found, so the empty result must come from
    // the event type and not from a missing entry.
    release.xkey.serial = events[0].xkey.serial;
    const Looked looked = LookUp(ic, release);
    EXPECT_EQ(looked.count, 0) << "a release has no text";
    EXPECT_EQ(looked.status, XLookupNone);
}

// The messages a layout with dead keys sends for a dead key and then a
// letter (WM_KEYDOWN, WM_DEADCHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR of the
// composed letter, WM_KEYUP), posted as they come; this machine's layout has
// no dead keys to press. Keys that type nothing themselves (F2, F3) carry
// them, so TranslateMessage adds no characters of its own.
TEST_F(InputMethod, DeadKeyPressIsFilteredAndTheNextPressGetsTheComposedLetter) {
    HWND hwnd = WindowHandle(w);
    // The low bits hold a repeat count of 1. For the release, bits 30 and 31 say that the key was
    // down before and is now going up.
    const LPARAM down = 1, up = LPARAM(0xC0000001u);
    PostMessageW(hwnd, WM_KEYDOWN, VK_F2, down);
    PostMessageW(hwnd, WM_DEADCHAR, 0xB4, down);  // acute accent
    PostMessageW(hwnd, WM_KEYUP, VK_F2, up);
    PostMessageW(hwnd, WM_KEYDOWN, VK_F3, down);
    PostMessageW(hwnd, WM_CHAR, 0xE9, down);      // e-acute
    PostMessageW(hwnd, WM_KEYUP, VK_F3, up);
    // Six messages make two presses: each character message belongs to the key press before it and
    // makes no event of its own.
    std::vector<XEvent> events = Presses(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(XFilterEvent(&events[0], None), True) << "the dead key only begins a character";
    Looked dead = LookUp(ic, events[0]);
    EXPECT_EQ(dead.status, XLookupKeySym);
    EXPECT_EQ(dead.keysym, 0xFFBFu) << "F2";
    EXPECT_EQ(XFilterEvent(&events[1], None), False);
    Looked letter = LookUp(ic, events[1]);
    EXPECT_EQ(letter.status, XLookupBoth);
    EXPECT_EQ(letter.text, "\xc3\xa9") << Hex(letter.text);
    EXPECT_EQ(letter.keysym, 0xFFC0u) << "F3";
}

}  // namespace
