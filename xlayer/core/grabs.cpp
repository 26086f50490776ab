// Active grabs of the keyboard and the pointer. The platform gives a program
// the keys only while one of its windows has the focus, and the pointer
// beyond its windows only through the mouse capture: a grab takes those for
// a window of the program (for a grab on the root, the program's window in
// front) and sends every key or pointer event to the grab window until it ends.
#include "core/windows_internal.h"
#include "core/wm_internal.h"

namespace {

// The two grabs of the moment (None: none), owned here under the lock for
// the life of the process; ended by the ungrab calls, XDestroyWindow of the
// grab window and XCloseDisplay.
Window g_keyboard_grab = None;
Window g_pointer_grab = None;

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

void ForgetGrabsOf(Window w) {
    if (g_keyboard_grab == w) g_keyboard_grab = None;
    if (g_pointer_grab == w) {
        g_pointer_grab = None;
        ReleaseCapture();
    }
}

void ReleaseGrabs() {
    g_keyboard_grab = None;
    if (g_pointer_grab != None) ReleaseCapture();
    g_pointer_grab = None;
}

extern "C" {

int XGrabPointer(Display *, Window grab_window, Bool, unsigned int, int, int, Window, Cursor, Time) {
    LayerLock lock;
    HWND hwnd = GrabHandle(grab_window);
    if (!hwnd) return GrabNotViewable;
    SetCapture(hwnd);
    g_pointer_grab = grab_window;
    return GrabSuccess;
}

int XUngrabPointer(Display *, Time) {
    LayerLock lock;
    g_pointer_grab = None;
    ReleaseCapture();
    return 1;
}

int XGrabKeyboard(Display *, Window grab_window, Bool, int, int, Time) {
    LayerLock lock;
    // The root is always viewable: a program may grab it before it maps a
    // window (launchers do), and the window it maps next takes the focus.
    HWND hwnd = GrabHandle(grab_window);
    if (!hwnd && !(grab_window == 1 && g_display)) return GrabNotViewable;
    if (hwnd) {
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
    }
    g_keyboard_grab = grab_window;
    return GrabSuccess;
}

int XUngrabKeyboard(Display *, Time) {
    LayerLock lock;
    g_keyboard_grab = None;
    return 1;
}

}  // extern "C"
