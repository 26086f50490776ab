// Active grabs of the keyboard and the pointer. The platform gives a program
// the keys only while one of its windows has the focus, and the pointer
// beyond its windows only through the mouse capture: a grab takes those for
// a window of the program (for a grab on the root, the program's window in
// front) and sends every key or pointer event to the grab window until it ends.
// Its start and end are reported as X does: EnterNotify and LeaveNotify of
// mode NotifyGrab and NotifyUngrab between the pointer's window and the grab
// window, FocusIn and FocusOut of those modes between the focus and it.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

namespace {

// The two grabs of the moment (None: none), owned here under the lock for
// the life of the process; ended by the ungrab calls, XDestroyWindow of the
// grab window and XCloseDisplay.
Window g_keyboard_grab = None;
Window g_pointer_grab = None;
bool g_pointer_owner_events = false;
// The top-level window that had the platform's focus when the keyboard grab
// took it, given it back at the end (None: none of the layer's); and whether
// the grab is moving the platform's focus this moment.
Window g_focus_before_grab = None;
bool g_moving_focus = false;

// Moves the platform's focus for a keyboard grab, without the focus events
// of an X focus change.
void MoveFocusForGrab(HWND hwnd) {
    g_moving_focus = true;
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    g_moving_focus = false;
}

// A pointer grab that ends: the pointer comes back from its window.
void EndPointerGrab() {
    const Window grab = g_pointer_grab;
    g_pointer_grab = None;
    ReleaseCapture();
    QueueGrabCrossings(grab, PointerWindowNow(), NotifyUngrab);
}

// A keyboard grab that ends: the platform's focus goes back to the window
// that had it (not while a window goes: the platform moves it then), and the
// focus comes back from the grab window.
void EndKeyboardGrab(bool give_back) {
    const Window grab = g_keyboard_grab;
    g_keyboard_grab = None;
    const DrawableRecord *before = g_focus_before_grab ? LookupWindow(g_focus_before_grab) : nullptr;
    g_focus_before_grab = None;
    if (give_back && before && before->hwnd && GetFocus() != before->hwnd) MoveFocusForGrab(before->hwnd);
    QueueFocusMove(grab, CurrentFocus(), NotifyUngrab);
}

// A mapped window that still has its Win32 window, or nullptr.
DrawableRecord *MappedWindow(Window w) {
    DrawableRecord *record = LookupWindow(w);
    return record && record->is_window && record->mapped ? record : nullptr;
}

// The Win32 window that takes the device for a grab on w: w's own (a
// viewable subwindow's top-level window's), or for the root the program's
// foreground window, else its first mapped one.
HWND GrabHandle(Window w) {
    if (w != 1) {
        const DrawableRecord *record = MappedWindow(w);
        if (record && record->is_subwindow) {
            if (!WindowTree().Viewable(w)) return nullptr;
            record = MappedWindow(WindowTree().TopLevelOf(w));
        }
        return record ? record->hwnd : nullptr;
    }
    if (const DrawableRecord *front = MappedWindow(WindowOfHandle(GetForegroundWindow()))) return front->hwnd;
    const auto &registry = DrawableRegistry();
    for (size_t index = 0; index < registry.size(); ++index)
        if (const DrawableRecord *record = MappedWindow(static_cast<Window>(index + 1))) return record->hwnd;
    return nullptr;
}

// x and y of an event from `source` made relative to the grab window.
template <typename InputEvent>
void MoveTo(InputEvent &event, HWND source, Window grab) {
    POINT screen{event.x, event.y};
    if (source) ClientToScreen(source, &screen);
    POINT origin{0, 0};
    if (grab != 1) {
        const DrawableRecord *record = LookupWindow(grab);
        XID top = grab;
        int32_t x = 0, y = 0;
        if (TreeOffsetInTopLevel(grab, &top, &x, &y)) record = LookupWindow(top);  // a subwindow's place
        if (record && record->hwnd) ClientToScreen(record->hwnd, &origin);
        origin.x += x;
        origin.y += y;
    }
    event.window = grab;
    event.x = screen.x - origin.x;
    event.y = screen.y - origin.y;
    event.x_root = screen.x;
    event.y_root = screen.y;
}

}  // namespace

void RedirectToGrab(XEvent &event, HWND source) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
            if (g_keyboard_grab != None) MoveTo(event.xkey, source, g_keyboard_grab);
            break;
        case ButtonPress:
        case ButtonRelease:
            if (g_pointer_grab != None) MoveTo(event.xbutton, source, g_pointer_grab);
            break;
        case MotionNotify:
            if (g_pointer_grab != None) MoveTo(event.xmotion, source, g_pointer_grab);
            break;
        default:
            break;
    }
}

bool PointerGrabbed() { return g_pointer_grab != None; }

bool KeyboardGrabbed() { return g_keyboard_grab != None; }

Window PointerGrabWindow(bool *owner_events) {
    *owner_events = g_pointer_owner_events;
    return g_pointer_grab;
}

bool FocusMovedByGrab() { return g_moving_focus; }

void ForgetGrabsOf(Window w) {
    // A grab window that becomes unviewable ends its grab, as in X.
    if (g_keyboard_grab == w) EndKeyboardGrab(false);
    if (g_pointer_grab == w) EndPointerGrab();
    if (g_focus_before_grab == w) g_focus_before_grab = None;
}

void ReleaseGrabs() {
    g_keyboard_grab = g_focus_before_grab = None;
    if (g_pointer_grab != None) ReleaseCapture();
    g_pointer_grab = None;
}

extern "C" {

int XGrabPointer(Display *, Window grab_window, Bool owner_events, unsigned int, int, int, Window, Cursor,
                 Time) {
    LayerLock lock;
    HWND hwnd = GrabHandle(grab_window);
    if (!hwnd) return GrabNotViewable;
    // From the window the pointer is in, or the grab this one replaces.
    const XID from = g_pointer_grab != None ? g_pointer_grab : PointerWindowNow();
    QueueGrabCrossings(from, grab_window, NotifyGrab);
    SetCapture(hwnd);
    g_pointer_grab = grab_window;
    g_pointer_owner_events = owner_events != False;
    return GrabSuccess;
}

int XUngrabPointer(Display *, Time) {
    LayerLock lock;
    if (g_pointer_grab != None) EndPointerGrab();
    else ReleaseCapture();
    return 1;
}

int XGrabKeyboard(Display *, Window grab_window, Bool, int, int, Time) {
    LayerLock lock;
    // The root is always viewable: a program may grab it before it maps a
    // window (launchers do), and the window it maps next takes the focus.
    HWND hwnd = GrabHandle(grab_window);
    if (!hwnd && !(grab_window == 1 && g_display)) return GrabNotViewable;
    // From the focus, or the grab this one replaces.
    const XID from = g_keyboard_grab != None ? g_keyboard_grab : CurrentFocus();
    if (g_keyboard_grab == None) g_focus_before_grab = FocusWindow();
    QueueFocusMove(from, grab_window, NotifyGrab);
    if (hwnd) MoveFocusForGrab(hwnd);
    g_keyboard_grab = grab_window;
    return GrabSuccess;
}

int XUngrabKeyboard(Display *, Time) {
    LayerLock lock;
    if (g_keyboard_grab != None) EndKeyboardGrab(true);
    return 1;
}

}  // extern "C"
