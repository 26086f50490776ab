// Focus and pointer crossings of top-level windows, as an X server reports
// them for windows with no common inferior: FocusIn and FocusOut when a
// window gains or loses the keyboard focus (activation), EnterNotify and
// LeaveNotify when the pointer comes into or leaves it, all with detail
// NotifyNonlinear, each under its mask; the focus's mode is
// NotifyWhileGrabbed while the keyboard is grabbed, the crossings' normal
// (under a pointer grab they reach only its window).
#include "core/windows_internal.h"
#include "core/wm_internal.h"

namespace {

// The Win32 window the pointer was last reported inside, owned here under
// the lock for the life of the process; only compared, never used as a handle.
HWND g_pointer_inside = nullptr;

// Peeked, not looked up: a window destroyed a moment ago still loses the
// focus, and looking it up would make its parked pixels a back buffer again.
bool Selected(Window id, long mask) {
    const DrawableRecord *record = PeekDrawable(id);
    return record && record->is_window && (record->event_mask & static_cast<uint32_t>(mask));
}

void QueueCrossing(HWND hwnd, Window id, int type, POINT client) {
    if (!CrossingReaches(id)) return;
    XEvent event{};
    event.type = type;
    XCrossingEvent &crossing = event.xcrossing;
    crossing.window = id;
    crossing.root = 1;
    crossing.subwindow = None;
    crossing.time = GetTickCount();
    crossing.x = client.x;
    crossing.y = client.y;
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    crossing.x_root = screen.x;
    crossing.y_root = screen.y;
    crossing.mode = NotifyNormal;
    crossing.detail = NotifyNonlinear;
    crossing.same_screen = True;
    crossing.focus = GetFocus() == hwnd;
    crossing.state = ModifierState();
    EnqueueEvent(event);
}

}  // namespace

Window PointerTopLevel() { return WindowOfHandle(g_pointer_inside); }

void OnFocusChange(HWND, Window id, bool gained) {
    if (FocusMovedByGrab()) return;            // X's focus stays; the grab says so itself
    if (TreeFocusChange(id, gained)) return;  // the focus is a subwindow of it
    if (!Selected(id, FocusChangeMask)) return;
    XEvent event{};
    event.type = gained ? FocusIn : FocusOut;
    event.xfocus.window = id;
    event.xfocus.mode = NormalFocusMode();
    event.xfocus.detail = NotifyNonlinear;
    EnqueueEvent(event);
}

// Inside a window tree the crossings are the tree's, with X's details, on
// every move between its windows.
void TreeCrossing(HWND hwnd, Window id, POINT client, bool inside) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    TreePointerAt(id, client.x, client.y, inside, screen.x, screen.y);
}

void OnPointerMove(HWND hwnd, Window id, POINT client) {
    RECT area{};
    GetClientRect(hwnd, &area);
    const bool inside = PtInRect(&area, client) != 0;
    if (g_pointer_inside == hwnd) {
        if (InWindowTree(id)) TreeCrossing(hwnd, id, client, inside);
        return;
    }
    // Moves the mouse capture reports from outside the window are no entry.
    if (!inside) return;
    g_pointer_inside = hwnd;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd;
    TrackMouseEvent(&track);
    if (InWindowTree(id)) {
        TreeCrossing(hwnd, id, client, true);
        return;
    }
    if (Selected(id, EnterWindowMask)) QueueCrossing(hwnd, id, EnterNotify, client);
}

void OnPointerLeave(HWND hwnd, Window id) {
    if (g_pointer_inside != hwnd) return;
    g_pointer_inside = nullptr;
    POINT client{};
    GetCursorPos(&client);
    ScreenToClient(hwnd, &client);
    if (InWindowTree(id)) {
        TreeCrossing(hwnd, id, client, false);
        return;
    }
    if (!Selected(id, LeaveWindowMask)) return;
    QueueCrossing(hwnd, id, LeaveNotify, client);
}
