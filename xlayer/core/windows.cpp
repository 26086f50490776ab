// Top-level windows: a Win32 window of the layer's class paired with a
// drawable record whose back buffer holds everything drawn into it. The
// window only ever shows a copy of that buffer.
#include "core/protocol_ranges.h"
#include "core/windows_internal.h"
#include "core/wm_internal.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// A client size a back buffer can hold: both sides positive and the pixel
// bytes within GDI's signed 32-bit size. Anything else is refused before the
// Win32 window is touched, so window and buffer never disagree.
bool IsBufferSize(unsigned int width, unsigned int height) {
    if (width == 0 || height == 0) return false;
    return uint64_t(width) * uint64_t(height) * 4 <= uint64_t(INT32_MAX);
}

void QueueExpose(Window w, int x, int y, int width, int height) {
    XEvent event{};
    event.type = Expose;
    event.xexpose.window = w;
    event.xexpose.x = x;
    event.xexpose.y = y;
    event.xexpose.width = width;
    event.xexpose.height = height;
    event.xexpose.count = 0;
    EnqueueEvent(event);
}

}  // namespace

// Width and height are the client area; the frame its style gives comes on
// top of it.
SIZE OuterSize(HWND hwnd, int32_t width, int32_t height) {
    RECT rect{0, 0, width, height};
    const DWORD style = hwnd ? static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) : WS_OVERLAPPEDWINDOW;
    const DWORD ex_style = hwnd ? static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) : 0;
    AdjustWindowRectEx(&rect, style & ~WS_VISIBLE, FALSE, ex_style);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

DrawableRecord *LookupWindowRecord(XID id) {
    DrawableRecord *record = PeekDrawable(id);
    return record && record->is_window ? record : nullptr;
}

DrawableRecord *LookupLiveWindow(XID id) {
    DrawableRecord *record = LookupWindow(id);
    return record && record->is_window ? record : nullptr;
}

void QueueStructureEvent(const DrawableRecord &record, Window w, int type) {
    if (!(record.event_mask & StructureNotifyMask)) return;
    XEvent event{};
    event.type = type;
    // event and window are the first two members of all three structures.
    switch (type) {
        case MapNotify:
            event.xmap.event = w;
            event.xmap.window = w;
            break;
        case UnmapNotify:
            event.xunmap.event = w;
            event.xunmap.window = w;
            break;
        default:
            event.xdestroywindow.event = w;
            event.xdestroywindow.window = w;
            break;
    }
    EnqueueEvent(event);
}

Window CreateTopLevelWindow(int x, int y, unsigned int width, unsigned int height,
                            unsigned long background) {
    // The window belongs to the one display either way; open it when the
    // caller has none (or holds a pointer from before a close), so the new
    // record never lands in a registry without its root.
    if (!g_display && !XOpenDisplay(nullptr)) return None;
    if (!IsBufferSize(width, height) || !ReserveDrawableSlot()) return None;

    std::unique_ptr<DrawableRecord> record(new (std::nothrow) DrawableRecord());
    if (!record) return None;
    record->depth = uint32_t(XDefaultDepth(nullptr, 0));
    record->is_window = 1;
    record->background = static_cast<uint32_t>(background);
    const int32_t client_width = static_cast<int32_t>(width);
    const int32_t client_height = static_cast<int32_t>(height);
    if (!CreateBackBuffer(*record, client_width, client_height)) return None;
    FillBackBuffer(*record, record->background);

    const SIZE outer = OuterSize(nullptr, client_width, client_height);
    record->hwnd = CreateWindowExW(0, kWindowClassName, L"Pellmark", WS_OVERLAPPEDWINDOW, x, y,
                                   outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr),
                                   nullptr);
    if (!record->hwnd) {
        ReleaseBackBuffer(*record);
        return None;
    }
    record->owner_thread = GetCurrentThreadId();
    HWND hwnd = record->hwnd;
    const Window id = RegisterDrawable(std::move(record));
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(id));
    return id;
}

extern "C" {

Window XCreateSimpleWindow(Display *, Window parent, int x, int y, unsigned int width, unsigned int height,
                           unsigned int border_width, unsigned long border, unsigned long background) {
    PendingError error;  // reported once the lock is released
    if (width == 0 || height == 0) {
        error.Note(BadValue, __func__, 0);
        return None;
    }
    LayerLock lock;
    if (parent == 1) return CreateTopLevelWindow(x, y, width, height, background);
    const Window w = CreateSubwindow(parent, x, y, width, height, border_width, false, false);
    DrawableRecord *record = w ? PeekDrawable(w) : nullptr;
    if (!record) {
        if (!LookupWindow(parent)) error.Note(BadWindow, __func__, parent);
        return None;
    }
    record->background = static_cast<uint32_t>(background);
    record->border_pixel = static_cast<uint32_t>(border);
    return w;
}

int XDestroyWindow(Display *, Window w) {
    WindowPeekEntry record(w);
    if (!record) return 0;
    if (record->is_subwindow) {
        if (!record->subwindow_gone) DestroySubwindowTree(w);
        return 1;
    }
    // The Win32 window goes on its own thread; the record no longer names it
    // from here on, so nothing of it reaches the record again.
    HWND hwnd = record->hwnd;
    const DWORD owner = record->owner_thread;
    if (hwnd) EndWindowRecord(*record, w);
    DestroyPlatformWindow(hwnd, owner);
    return 1;
}

int XMapWindow(Display *, Window w) {
    WindowEntry record(w);
    if (!record) return 0;
    if (record->is_subwindow) {
        ChangeTreeMapping(w, true);
        return 1;
    }
    // MapNotify comes before the Expose the paint queues, as from an X
    // server; mapping a mapped window changes nothing, so sends nothing.
    if (!record->mapped && record->is_window) QueueStructureEvent(*record, w, MapNotify);
    if (!record->mapped && IsTreeTopLevel(w)) {
        // Its mapped subwindows become viewable: painted and exposed (its
        // own inside is the platform's paint).
        try {
            const TreeSnapshot before = SnapshotTree(w);
            NoteTopLevelMapped(w, true);
            TreeExposures(before, {}, false);
        } catch (const std::bad_alloc &) {
            NoteTopLevelMapped(w, true);  // mapped all the same, without the exposures
        }
    }
    record->mapped = 1;
    CarryOut(*record, w, WindowWork::kShow);
    return 1;
}

int XUnmapWindow(Display *, Window w) {
    WindowEntry record(w);
    if (!record) return 0;
    if (record->is_subwindow) {
        ChangeTreeMapping(w, false);
        return 1;
    }
    if (record->mapped && record->is_window) QueueStructureEvent(*record, w, UnmapNotify);
    record->mapped = 0;
    NoteTopLevelMapped(w, false);
    ForgetGrabsOf(w);  // a grab window that is no longer viewable ends its grab, as in X
    CarryOut(*record, w, WindowWork::kShow);
    return 1;
}

int XSelectInput(Display *, Window w, long event_mask) {
    WindowPeekEntry record(w);
    if (!record) return 1;
    const uint32_t old_mask = record->event_mask;
    record->event_mask = static_cast<uint32_t>(event_mask);
    ExposeOnFirstSelect(w, *record, old_mask);
    return 1;
}

Status XGetWindowAttributes(Display *, Window w, XWindowAttributes *attributes) {
    {
        LayerLock lock;
        LookupWindow(w);  // a window whose thread has ended is found destroyed here
    }
    WindowPeekEntry record(w);
    if (!record || !attributes) return 0;
    *attributes = XWindowAttributes{};
    if (record->hwnd) {
        RECT frame{};
        if (GetWindowRect(record->hwnd, &frame)) {
            attributes->x = frame.left;
            attributes->y = frame.top;
        }
    }
    attributes->width = record->width;
    attributes->height = record->height;
    unsigned int border = 0;
    GeometryInTree(w, &attributes->x, &attributes->y, &border);
    attributes->border_width = static_cast<int>(border);
    attributes->depth = static_cast<int>(record->depth);
    attributes->visual = reinterpret_cast<Visual *>(g_display);
    attributes->root = 1;
    attributes->c_class = record->input_only ? InputOnly : InputOutput;
    attributes->colormap = 1;
    attributes->map_state = MapStateInTree(w, record->mapped != 0);
    attributes->all_event_masks = static_cast<long>(record->event_mask);
    attributes->your_event_mask = static_cast<long>(record->event_mask);
    attributes->do_not_propagate_mask = static_cast<long>(record->do_not_propagate);
    attributes->bit_gravity = record->bit_gravity;
    const window_tree::Node *node = WindowTree().Find(w);
    attributes->win_gravity = node ? node->win_gravity : NorthWestGravity;
    attributes->override_redirect = record->is_subwindow ? record->override_redirect : IsOverrideRedirect(w);
    return 1;
}

Status XGetGeometry(Display *, Drawable d, Window *root_return, int *x_return, int *y_return,
                    unsigned int *width_return, unsigned int *height_return,
                    unsigned int *border_width_return, unsigned int *depth_return) {
    RecordEntry record(d);
    if (!record) return 0;
    if (root_return) *root_return = 1;
    if (x_return) *x_return = 0;
    if (y_return) *y_return = 0;
    if (width_return) *width_return = static_cast<unsigned int>(record->width);
    if (height_return) *height_return = static_cast<unsigned int>(record->height);
    if (border_width_return) *border_width_return = 0;
    int x = 0, y = 0;
    unsigned int border = 0;
    GeometryInTree(d, &x, &y, &border);  // a subwindow's place in its parent
    if (x_return) *x_return = x;
    if (y_return) *y_return = y;
    if (border_width_return) *border_width_return = border;
    if (depth_return) *depth_return = record->depth;
    return 1;
}

int XClearWindow(Display *, Window w) {
    PendingError error;  // reported once the lock is released
    WindowIdEntry record(w);
    if (record && record->input_only) {  // nothing to clear: X's BadMatch
        error.Note(BadMatch, __func__, w);
        return 0;
    }
    if (record && InWindowTree(w)) return ClearTreeArea(w, 0, 0, record->width, record->height) ? 1 : 0;
    if (!record || !record->pixels) return 0;
    FillWithBackground(*record, 0, 0, record->width, record->height);
    return 1;
}

int XClearArea(Display *, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures) {
    PendingError error;  // reported once the lock is released
    WindowIdEntry record(w);
    if (record && record->input_only) {  // nothing to clear: X's BadMatch
        error.Note(BadMatch, __func__, w);
        return 0;
    }
    if (!record || !(record->pixels || InWindowTree(w))) return 0;
    const ClearArea area = ClearAreaExtent(*record, x, y, width, height, exposures != False);
    // In a tree the clear keeps to the window's visible inside.
    if (InWindowTree(w)) ClearTreeArea(w, area.x, area.y, area.width, area.height);
    else FillWithBackground(*record, area.x, area.y, area.width, area.height);
    if (area.expose) QueueExpose(w, area.x, area.y, area.width, area.height);
    return 1;
}

int XResizeWindow(Display *, Window w, unsigned int width, unsigned int height) {
    WindowEntry record(w);
    if (record && (width == 0 || height == 0)) record.Fail(BadValue, 0);
    if (!record || !IsBufferSize(width, height)) return 0;
    if (record->is_subwindow) {
        XWindowChanges changes{};
        changes.width = static_cast<int>(width);
        changes.height = static_cast<int>(height);
        return ConfigureSubwindow(w, CWWidth | CWHeight, changes) ? 1 : 0;
    }
    const int32_t client_width = static_cast<int32_t>(width);
    const int32_t client_height = static_cast<int32_t>(height);
    CarryOut(*record, w, WindowWork::kResize, client_width, client_height);
    return 1;
}

int XMoveWindow(Display *, Window w, int x, int y) {
    WindowEntry record(w);
    if (record && record->is_subwindow) {
        XWindowChanges changes{};
        changes.x = x;
        changes.y = y;
        ConfigureSubwindow(w, CWX | CWY, changes);
    } else if (record) {
        CarryOut(*record, w, WindowWork::kMove, x, y);
    }
    return 1;
}

int XMoveResizeWindow(Display *display, Window w, int x, int y, unsigned int width,
                      unsigned int height) {
    XMoveWindow(display, w, x, y);
    return XResizeWindow(display, w, width, height);
}

int XRaiseWindow(Display *, Window w) {
    WindowEntry record(w);
    if (record && record->is_subwindow) {
        XWindowChanges changes{};
        changes.stack_mode = Above;
        ConfigureSubwindow(w, CWStackMode, changes);
    } else if (record) {
        CarryOut(*record, w, WindowWork::kRaise);
    }
    return 1;
}

int XSetWindowBackground(Display *, Window w, unsigned long background_pixel) {
    WindowPeekEntry record(w);
    if (record) UseBackgroundPixel(*record, static_cast<uint32_t>(background_pixel));
    if (record) record->background_none = record->parent_relative = 0;
    return 1;
}

}  // extern "C"
