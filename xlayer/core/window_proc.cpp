// The window procedure of every layer window: turns keyboard, pointer, wheel,
// paint, resize and close messages into X events and keeps the screen image in
// step with the back buffer. It keeps no state of its own. It takes the global
// lock: mostly it runs under it already (inside the message pump, or inside a
// Win32 call an entry point makes on its own window), but Windows also calls
// it outside the layer (a thread's windows destroyed as the thread ends, the
// clipboard asking for its data). It never waits for another thread while it
// holds the lock.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <new>

namespace {

// An explicit grab (XGrabPointer, XGrabKeyboard) takes the event first;
// otherwise a window tree routes it. False: no window takes it.
bool RouteInput(XEvent &event, HWND hwnd) {
    const Window platform_window = event.xany.window;
    RedirectToGrab(event, hwnd);
    return event.xany.window != platform_window || RouteTreeInput(event);
}

// A message that arrives before XCreateSimpleWindow stored the id reads 0.
Window WindowIdOf(HWND hwnd) {
    return static_cast<Window>(static_cast<uint32_t>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
}

int SignedLow(LPARAM value) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value))); }
int SignedHigh(LPARAM value) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value))); }

XEvent BlankEvent(int type) {
    XEvent event{};
    event.type = type;
    return event;
}

// The modifier or button mask a key or button stands for in the state, 0 for
// the others. Caps Lock toggles Lock, which its press flips.
unsigned int OwnMask(int type, unsigned int detail) {
    if (type == ButtonPress || type == ButtonRelease)
        return detail >= Button1 && detail <= Button5 ? Button1Mask << (detail - Button1) : 0;
    switch (detail) {
        case VK_SHIFT: return ShiftMask;
        case VK_CONTROL: return ControlMask;
        case VK_MENU: return Mod1Mask;
        default: return 0;
    }
}

// The state a key or button event reports, from the state the platform had
// while its message was handled, which already holds what a press pressed
// and no longer what a release released: that is the layer's own answer.
// X reports the state just before the event, so with the X behaviour the
// event's own key or button is taken out of a press's state and put into a
// release's (Caps Lock's press shows Lock as it was before the toggle).
unsigned int ReportedState(int type, unsigned int detail, unsigned int platform_state) {
    if (!XlibCompatOn()) return platform_state;
    const bool press = type == KeyPress || type == ButtonPress;
    if (press && (type == KeyPress && detail == VK_CAPITAL)) return platform_state ^ LockMask;
    const unsigned int own = OwnMask(type, detail);
    return press ? platform_state & ~own : platform_state | own;
}

// What key, button and motion events share: the window, the root, the time,
// the pointer in client coordinates, the modifiers of the moment.
template <typename InputEvent>
void FillInputEvent(InputEvent &event, Window id, POINT client) {
    event.window = id;
    event.root = 1;
    event.time = GetTickCount();
    event.x = client.x;
    event.y = client.y;
    event.state = ModifierState();
    event.same_screen = 1;
}

LRESULT OnSize(DrawableRecord &record, Window id, LPARAM lparam) {
    const int32_t width = LOWORD(static_cast<DWORD_PTR>(lparam));
    const int32_t height = HIWORD(static_cast<DWORD_PTR>(lparam));
    if (width == 0 || height == 0) return 0;  // minimised
    ResizeWindowRecord(record, id, width, height);
    return 0;
}

LRESULT OnPaint(HWND hwnd, DrawableRecord *record, Window id) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    // Under PELLMARK_XLIB_COMPAT the exposed area starts from the background,
    // as an X server clears it before it sends the Expose the program redraws
    // on. Without an Expose to come nothing would redraw it, so nothing is
    // cleared then.
    if (record && XlibCompatOn() && (record->event_mask & ExposureMask)) {
        const int64_t width = int64_t(paint.rcPaint.right) - paint.rcPaint.left;
        const int64_t height = int64_t(paint.rcPaint.bottom) - paint.rcPaint.top;
        // Around its subwindows only: the buffer keeps their pixels.
        if (InWindowTree(id)) ClearTreeArea(id, paint.rcPaint.left, paint.rcPaint.top, width, height);
        else FillWithBackground(*record, paint.rcPaint.left, paint.rcPaint.top, width, height);
    }
    // The whole buffer, whatever the update region: the window must show
    // what was drawn before the program even sees the Expose.
    if (record && record->memory_dc && dc) PresentBackBuffer(*record, dc);
    EndPaint(hwnd, &paint);
    if (record && (record->event_mask & ExposureMask)) {
        XEvent event = BlankEvent(Expose);
        event.xexpose.window = id;
        event.xexpose.x = paint.rcPaint.left;
        event.xexpose.y = paint.rcPaint.top;
        const int64_t width = int64_t(paint.rcPaint.right) - paint.rcPaint.left;
        const int64_t height = int64_t(paint.rcPaint.bottom) - paint.rcPaint.top;
        event.xexpose.width = static_cast<int>(width > 0 ? width : 0);
        event.xexpose.height = static_cast<int>(height > 0 ? height : 0);
        event.xexpose.count = 0;
        EnqueueEvent(event);
        NoteExposed(id);
    }
    return 0;
}

// PMinSize and PMaxSize bound the client area; Windows bounds the frame.
// Without PMinSize the client area may be as small as one pixel, as an X
// window may: Windows' own minimum for a framed window (over 100 pixels wide)
// would otherwise widen a small window when it is made, framed or resized.
LRESULT OnGetMinMaxInfo(HWND hwnd, const DrawableRecord *record, LPARAM lparam) {
    auto *info = reinterpret_cast<MINMAXINFO *>(lparam);
    if (!info) return DefWindowProcW(hwnd, WM_GETMINMAXINFO, 0, lparam);
    const SIZE smallest = OuterSize(hwnd, 1, 1);
    info->ptMinTrackSize.x = smallest.cx;
    info->ptMinTrackSize.y = smallest.cy;
    if (!record) return 0;  // while CreateWindowExW makes it
    if (record->min_width > 0 || record->min_height > 0) {
        const SIZE outer = OuterSize(hwnd, record->min_width, record->min_height);
        if (record->min_width > 0) info->ptMinTrackSize.x = outer.cx;
        if (record->min_height > 0) info->ptMinTrackSize.y = outer.cy;
    }
    if (record->max_width > 0 || record->max_height > 0) {
        const SIZE outer = OuterSize(hwnd, record->max_width, record->max_height);
        if (record->max_width > 0) info->ptMaxTrackSize.x = outer.cx;
        if (record->max_height > 0) info->ptMaxTrackSize.y = outer.cy;
    }
    return 0;
}

// The close box becomes the window-manager protocol message; the window
// itself stays until the program acts on it.
LRESULT OnClose(const DrawableRecord *record, Window id) {
    Atom protocol = record ? record->wm_protocol : 0;
    if (protocol == 0) protocol = XInternAtom(g_display, "WM_DELETE_WINDOW", False);
    XEvent event = BlankEvent(ClientMessage);
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = static_cast<long>(GetTickCount());
    EnqueueEvent(event);
    return 0;
}

// The key's text as the active layout types it, in UTF-8; empty when any step
// fails or the key types nothing.
std::string KeyText(WPARAM virtual_key, LPARAM lparam) {
    BYTE keyboard[256];
    if (!GetKeyboardState(keyboard)) return std::string();
    WCHAR units[8] = {};
    const UINT scan_code = (static_cast<DWORD_PTR>(lparam) >> 16) & 0xFF;
    // Flag 4 leaves the layout's dead-key state alone (Windows 10 1607 and
    // later), so that the character messages TranslateMessage makes from the
    // next key still compose with a dead key pressed here.
    const int count = ToUnicodeEx(static_cast<UINT>(virtual_key), scan_code, keyboard, units, 7, 4,
                                  GetKeyboardLayout(0));
    if (count <= 0) return std::string();
    char out[32];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, units, count, out, 31, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    out[bytes] = '\0';
    return std::string(out);  // up to the first NUL byte
}

POINT PointerIn(HWND hwnd) {
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(hwnd, &pointer);
    return pointer;
}

bool OnKey(HWND hwnd, Window id, UINT message, WPARAM wparam, LPARAM lparam) {
    const KeySym keysym = TranslateVirtualKey(wparam, lparam);
    const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    // The character messages TranslateMessage made from a key press come
    // right after it (posted messages are read before the next key).
    if (keysym == NoSymbol || !press) ClearCharacterTarget();
    if (keysym == NoSymbol) return false;

    XEvent event = BlankEvent(press ? KeyPress : KeyRelease);
    FillInputEvent(event.xkey, id, PointerIn(hwnd));
    event.xkey.keycode = static_cast<unsigned int>(wparam);
    event.xkey.state = ReportedState(event.type, event.xkey.keycode, event.xkey.state);
    if (!RouteInput(event, hwnd)) return true;  // no window of the tree takes it
    EnqueueEvent(event);

    // The serial just handed out is this event's, queued or dropped.
    const uint32_t serial = LastEventSerial();
    if (press) SetCharacterTarget(serial);
    try {
        if (press) StoreKeyText(serial, KeyText(wparam, lparam));
        StoreKeyText(KeysymSlot(serial), std::to_string(keysym));
    } catch (const std::bad_alloc &) {
        // Out of memory: the event stands, its lookups find no text or keysym.
        // Nothing may unwind through DispatchMessageW.
    }
    return true;
}

// A character message belongs to the key press before it. One that follows
// no key press (text an input method or SendInput commits) comes, while an
// input context has the focus, as a KeyPress with keycode 0 carrying it, as
// an X input method commits text; without one it is dropped.
void OnCharacter(HWND hwnd, Window id, WPARAM unit) {
    if (!HasCharacterTarget() && !ResumeForLowSurrogate(static_cast<wchar_t>(unit))) {
        if (!InputContextFocused()) return;
        XEvent event = BlankEvent(KeyPress);
        FillInputEvent(event.xkey, id, PointerIn(hwnd));
        EnqueueEvent(event);
        SetCharacterTarget(LastEventSerial());
    }
    AppendKeyCharacter(static_cast<wchar_t>(unit));
}

// Motion and mouse buttons share one shape: the client position from lParam
// and the same point on the screen.
template <typename PointerEvent>
void FillPointerEvent(PointerEvent &event, HWND hwnd, Window id, LPARAM lparam) {
    const POINT client{SignedLow(lparam), SignedHigh(lparam)};
    FillInputEvent(event, id, client);
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    event.x_root = screen.x;
    event.y_root = screen.y;
}

void QueueMotion(HWND hwnd, Window id, LPARAM lparam) {
    XEvent event = BlankEvent(MotionNotify);
    FillPointerEvent(event.xmotion, hwnd, id, lparam);
    if (!RouteInput(event, hwnd)) return;
    // A receiver that selected motion hints gets each motion as a hint: the
    // protocol lets the server send more than one before the client asks
    // XQueryPointer, so none is held back.
    const DrawableRecord *receiver = LookupDrawable(event.xmotion.window);
    if (receiver && (receiver->event_mask & PointerMotionHintMask)) event.xmotion.is_hint = NotifyHint;
    EnqueueEvent(event);
}

void QueueButton(HWND hwnd, Window id, int type, unsigned int button, LPARAM lparam) {
    XEvent event = BlankEvent(type);
    FillPointerEvent(event.xbutton, hwnd, id, lparam);
    event.xbutton.button = button;
    event.xbutton.state = ReportedState(type, button, event.xbutton.state);
    if (RouteInput(event, hwnd)) EnqueueEvent(event);
}

LRESULT OnWheel(HWND hwnd, Window id, WPARAM wparam, LPARAM lparam) {
    POINT pointer{SignedLow(lparam), SignedHigh(lparam)};  // screen coordinates
    ScreenToClient(hwnd, &pointer);
    const int delta = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wparam)));
    const uint16_t magnitude = static_cast<uint16_t>(delta < 0 ? -delta : delta);
    // Small deltas (smooth-scrolling wheels send less than 120) still scroll.
    const unsigned notches = magnitude > 239 ? magnitude / 120u : 1u;
    const unsigned int button = delta > 0 ? Button4 : Button5;
    for (unsigned notch = 0; notch < notches; ++notch) {
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent event = BlankEvent(type);
            FillInputEvent(event.xbutton, id, pointer);  // x_root, y_root stay 0
            event.xbutton.button = button;
            event.xbutton.state = ReportedState(type, button, event.xbutton.state);
            if (RouteInput(event, hwnd)) EnqueueEvent(event);
        }
    }
    return 0;
}

unsigned int ButtonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return Button1;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return Button2;
        default:
            return Button3;
    }
}

}  // namespace

unsigned int ModifierState() {
    auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    unsigned int state = 0;
    if (down(VK_SHIFT)) state |= ShiftMask;
    if (down(VK_CONTROL)) state |= ControlMask;
    if (down(VK_MENU)) state |= Mod1Mask;
    if (GetKeyState(VK_CAPITAL) & 1) state |= LockMask;
    if (down(VK_LBUTTON)) state |= Button1Mask;
    if (down(VK_MBUTTON)) state |= Button2Mask;
    if (down(VK_RBUTTON)) state |= Button3Mask;
    return state;
}

namespace {

// The message, with the lock held; record is the window's only while the
// record still owns hwnd (not once XDestroyWindow or XCloseDisplay let go).
LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT clipboard_result = 0;
    if (OnClipboardMessage(hwnd, message, wparam, &clipboard_result)) return clipboard_result;
    const Window id = WindowIdOf(hwnd);
    DrawableRecord *record = LookupWindow(id);
    if (record && record->hwnd != hwnd) record = nullptr;
    if (message == kWindowWorkMessage) return PerformPostedWork(hwnd, record, id, wparam, lparam);
    switch (message) {
        case WM_DESTROY:
            return 0;
        case WM_NCDESTROY:
            // Destroyed by someone else than the layer, which lets go of the
            // handle first: the program, or Windows ending the thread.
            if (record) EndWindowRecord(*record, id);
            break;
        case WM_SIZE:
            return record ? OnSize(*record, id, lparam) : 0;
        case WM_PAINT:
            return OnPaint(hwnd, record, id);
        case WM_CLOSE:
            return OnClose(record, id);
        case WM_GETMINMAXINFO:
            return OnGetMinMaxInfo(hwnd, record, lparam);
        case WM_SETCURSOR:
            // Over the client area the window's own cursor; the frame keeps
            // the sizing cursors Windows gives it.
            if (record && LOWORD(static_cast<DWORD_PTR>(lparam)) == HTCLIENT) {
                Cursor cursor = record->cursor;
                if (InWindowTree(id)) {  // the cursor of the window under the pointer
                    POINT at{};
                    GetCursorPos(&at);
                    ScreenToClient(hwnd, &at);
                    if (const Cursor own = TreeCursorAt(id, at.x, at.y)) cursor = own;
                }
                SetCursor(SystemCursorOf(cursor));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            // Handled keys never reach DefWindowProcW: Alt+F4 stays a key
            // press and Alt alone does not open the system menu.
            if (OnKey(hwnd, id, message, wparam, lparam)) return 0;
            break;
        case WM_CHAR:
            OnCharacter(hwnd, id, wparam);
            return 0;
        case WM_SYSCHAR:
            OnCharacter(hwnd, id, wparam);
            break;  // the system's Alt+character handling stays
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
            MarkKeyComposing();
            break;
        case WM_MOUSEMOVE:
            OnPointerMove(hwnd, id, POINT{SignedLow(lparam), SignedHigh(lparam)});
            QueueMotion(hwnd, id, lparam);
            return 0;
        case WM_MOUSELEAVE:
            OnPointerLeave(hwnd, id);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            OnFocusChange(hwnd, id, message == WM_SETFOCUS);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Keep the pointer until the last button is up, so drags that
            // leave the window still report their release.
            SetCapture(hwnd);
            QueueButton(hwnd, id, ButtonPress, ButtonOf(message), lparam);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            // XGrabPointer's grab keeps the capture until XUngrabPointer.
            if ((wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && !PointerGrabbed())
                ReleaseCapture();
            QueueButton(hwnd, id, ButtonRelease, ButtonOf(message), lparam);
            return 0;
        case WM_MOUSEWHEEL:
            return OnWheel(hwnd, id, wparam, lparam);
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Nothing may unwind through the caller of a window procedure.
    try {
        LockGlobal();
    } catch (...) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    struct Unlock {
        ~Unlock() { GlobalLock().unlock(); }
    } unlock;
    return HandleMessage(hwnd, message, wparam, lparam);
}
