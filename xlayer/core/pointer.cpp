// The pointer and the keyboard focus, through the Win32 cursor position and
// focus (the grabs are in grabs.cpp). Coordinates of the root are the screen's;
// a window's origin is its client area's top-left corner.
#include "core/windows_internal.h"

namespace {

// The revert_to XSetInputFocus was last given; XGetInputFocus hands it back.
// One int, kept for the life of the process under the lock.
int g_revert_to = RevertToNone;

// The root or a window that still has its Win32 window.
struct PointerTarget {
    bool valid = false;
    HWND hwnd = nullptr;  // NULL for the root; a subwindow's top-level window's
    int32_t width = 0, height = 0;
    int32_t x = 0, y = 0;  // a subwindow's origin in its top-level window
    XID tree_top = 0;      // the top-level window of a window in a tree
};

PointerTarget TargetOf(Window w) {
    PointerTarget target;
    if (w == 1) {
        target.valid = true;
        target.width = GetSystemMetrics(SM_CXSCREEN);
        target.height = GetSystemMetrics(SM_CYSCREEN);
        return target;
    }
    const DrawableRecord *record = LookupWindow(w);
    if (!record || !record->is_window) return target;
    target.valid = true;
    target.hwnd = record->hwnd;
    target.width = record->width;
    target.height = record->height;
    XID top = 0;
    if (TreeOffsetInTopLevel(w, &top, &target.x, &target.y)) {
        const DrawableRecord *top_record = LookupWindow(top);
        target.hwnd = top_record ? top_record->hwnd : nullptr;
    }
    if (WindowTree().Find(w)) target.tree_top = WindowTree().TopLevelOf(w);
    return target;
}

POINT OriginOf(const PointerTarget &target) {
    POINT origin{0, 0};
    if (target.hwnd) ClientToScreen(target.hwnd, &origin);
    origin.x += target.x;
    origin.y += target.y;
    return origin;
}

// The child of a window of a tree that holds the point (in the window's
// coordinates), or None.
Window ChildAt(Window w, const PointerTarget &target, int64_t x, int64_t y) {
    if (!target.tree_top || x < INT32_MIN / 2 || x > INT32_MAX / 2 || y < INT32_MIN / 2 || y > INT32_MAX / 2)
        return None;
    const window_tree::Tree &tree = WindowTree();
    XID at = tree.Deepest(target.tree_top, int32_t(x + target.x), int32_t(y + target.y));
    for (; at; at = tree.Find(at)->parent)
        if (tree.Find(at)->parent == w) return at;
    return None;
}

// The layer's window under a screen point.
Window WindowAt(POINT screen) { return WindowOfHandle(WindowFromPoint(screen)); }

// A mapped window that still has its Win32 window, or nullptr.
DrawableRecord *MappedWindow(Window w) {
    DrawableRecord *record = LookupWindow(w);
    return record && record->is_window && record->mapped ? record : nullptr;
}

}  // namespace

Window WindowOfHandle(HWND hwnd) {
    if (!hwnd) return None;
    const auto &registry = DrawableRegistry();
    for (size_t index = 0; index < registry.size(); ++index) {
        const DrawableRecord *record = registry[index].record();
        if (record && record->is_window && record->hwnd == hwnd) return static_cast<Window>(index + 1);
    }
    return None;
}

Window FocusWindow() {
    const Window top = WindowOfHandle(GetFocus());
    const XID sub = TreeFocus();  // a subwindow of it XSetInputFocus named
    return sub && top && WindowTree().TopLevelOf(sub) == top ? sub : top;
}

extern "C" {

Bool XTranslateCoordinates(Display *, Window src_w, Window dest_w, int src_x, int src_y,
                           int *dest_x_return, int *dest_y_return, Window *child_return) {
    LayerLock lock;
    const PointerTarget source = TargetOf(src_w);
    const PointerTarget dest = TargetOf(dest_w);
    if (!source.valid || !dest.valid) return False;
    const POINT from = OriginOf(source);
    const POINT to = OriginOf(dest);
    // Wide, then narrowed: screen coordinates are small, caller numbers need not be.
    const int64_t screen_x = int64_t(src_x) + from.x;
    const int64_t screen_y = int64_t(src_y) + from.y;
    if (dest_x_return) *dest_x_return = static_cast<int>(screen_x - to.x);
    if (dest_y_return) *dest_y_return = static_cast<int>(screen_y - to.y);
    if (child_return) {
        const bool on_screen = screen_x >= INT32_MIN && screen_x <= INT32_MAX &&
                               screen_y >= INT32_MIN && screen_y <= INT32_MAX;
        *child_return = dest_w == 1 && on_screen
                            ? WindowAt(POINT{static_cast<LONG>(screen_x), static_cast<LONG>(screen_y)})
                            : ChildAt(dest_w, dest, screen_x - to.x, screen_y - to.y);
    }
    return True;
}

Bool XQueryPointer(Display *, Window w, Window *root_return, Window *child_return,
                   int *root_x_return, int *root_y_return, int *win_x_return, int *win_y_return,
                   unsigned int *mask_return) {
    LayerLock lock;
    const PointerTarget target = TargetOf(w);
    if (!target.valid) return False;
    POINT pointer{};
    GetCursorPos(&pointer);
    const POINT origin = OriginOf(target);
    if (root_return) *root_return = 1;
    if (child_return)
        *child_return = w == 1 ? WindowAt(pointer)
                               : ChildAt(w, target, int64_t(pointer.x) - origin.x, int64_t(pointer.y) - origin.y);
    if (root_x_return) *root_x_return = pointer.x;
    if (root_y_return) *root_y_return = pointer.y;
    if (win_x_return) *win_x_return = pointer.x - origin.x;
    if (win_y_return) *win_y_return = pointer.y - origin.y;
    if (mask_return) *mask_return = ModifierState();
    return True;
}

int XWarpPointer(Display *, Window src_w, Window dest_w, int src_x, int src_y,
                 unsigned int src_width, unsigned int src_height, int dest_x, int dest_y) {
    LayerLock lock;
    const PointerTarget source = TargetOf(src_w);
    const PointerTarget dest = TargetOf(dest_w);
    if ((src_w != None && !source.valid) || (dest_w != None && !dest.valid)) return 0;
    POINT pointer{};
    if (!GetCursorPos(&pointer)) return 1;
    if (src_w != None) {
        // A side of 0 reaches to the window's edge. Wide, so nothing overflows.
        const POINT origin = OriginOf(source);
        const int64_t x = int64_t(pointer.x) - origin.x;
        const int64_t y = int64_t(pointer.y) - origin.y;
        const int64_t end_x = src_width ? int64_t(src_x) + src_width : source.width;
        const int64_t end_y = src_height ? int64_t(src_y) + src_height : source.height;
        if (x < src_x || y < src_y || x >= end_x || y >= end_y) return 1;
    }
    const POINT base = dest_w == None ? pointer : OriginOf(dest);
    const int64_t x = int64_t(base.x) + dest_x;
    const int64_t y = int64_t(base.y) + dest_y;
    // Far off the screen is clamped to its range before Windows clamps it
    // to the screen itself.
    auto clamp = [](int64_t value) {
        return static_cast<int>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
    };
    SetCursorPos(clamp(x), clamp(y));
    return 1;
}

int XSetInputFocus(Display *, Window focus, int revert_to, Time) {
    LayerLock lock;
    if (focus == None || focus == PointerRoot) {
        g_revert_to = revert_to;
        return 1;
    }
    const DrawableRecord *record = MappedWindow(focus);
    if (!record) return 0;
    g_revert_to = revert_to;
    if (record->is_subwindow) {
        // The platform's focus goes to its top-level window; the tree keeps
        // which of its windows has it.
        SetTreeFocus(focus);
        record = LookupWindow(WindowTree().TopLevelOf(focus));
        if (!record) return 1;
    } else if (TreeFocus()) {
        SetTreeFocus(0);
    }
    SetForegroundWindow(record->hwnd);
    SetFocus(record->hwnd);
    return 1;
}

int XGetInputFocus(Display *, Window *focus_return, int *revert_to_return) {
    LayerLock lock;
    if (focus_return) *focus_return = FocusWindow();
    if (revert_to_return) *revert_to_return = g_revert_to;
    return 1;
}

int XBell(Display *, int percent) {
    if (percent < -100 || percent > 100) return 0;
    MessageBeep(MB_OK);
    return 1;
}

}  // extern "C"
