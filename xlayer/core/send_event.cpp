// XSendEvent to the program's own windows: the only client there is.
#include "core/wm_internal.h"

namespace {

// With propagation, an event no client selected on the window goes to the
// nearest ancestor that selected it, unless a window on the way keeps it in
// its do-not-propagate mask; 0 when nobody takes it.
Window PropagatedReceiver(Window w, uint32_t mask) {
    for (; w; w = WindowTree().Find(w) ? WindowTree().Find(w)->parent : 0) {
        const DrawableRecord *record = LookupWindow(w);
        if (!record) return 0;
        if (record->event_mask & mask) return w;
        if (record->do_not_propagate & mask) return 0;
    }
    return 0;
}

Status SendEvent(Window w, bool propagate, long event_mask, XEvent *event_send, HWND *publish,
                 std::wstring *text) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    if (!event_send) return 0;
    // What is sent to the root for the window manager is taken by the
    // layer, which plays that part: the state and iconify requests, and an
    // owner's answer to the layer's own request for the CLIPBOARD text.
    if (w == 1 && (HandleRootMessage(*event_send) || TakeClipboardAnswer(*event_send, publish, text)))
        return 1;
    // PointerWindow and InputFocus name a window of the moment. The root is
    // also 1 here; a program sending to the root means the window manager,
    // which on this layer is Windows: the focus window is the nearest
    // receiver the protocol gives that number.
    Window target = w;
    if (w == PointerWindow) {
        POINT pointer{};
        target = GetCursorPos(&pointer) ? WindowOfHandle(WindowFromPoint(pointer)) : None;
    } else if (w == InputFocus) {
        target = CurrentFocus();  // what XGetInputFocus reports
    }
    if (w == PointerWindow || w == InputFocus) {
        if (target == None) return 1;  // nobody to receive it: sent to no one, as in X
    }
    const DrawableRecord *record = LookupWindow(target);
    if (!record || !record->is_window) {
        error.Note(BadWindow, "XSendEvent", target);
        return 0;
    }
    // Mask 0 goes to the window's creator, which is this program; another
    // mask to the clients that selected one of its bits on the window.
    const uint32_t mask = static_cast<uint32_t>(event_mask);
    if (event_mask != 0 && (mask & record->event_mask) == 0 && (!propagate || !PropagatedReceiver(target, mask)))
        return 1;
    EnqueueSentEvent(*event_send);
    return 1;
}

}  // namespace

extern "C" {

Status XSendEvent(Display *, Window w, Bool propagate, long event_mask, XEvent *event_send) {
    HWND publish = nullptr;
    std::wstring text;
    const Status status = SendEvent(w, propagate != False, event_mask, event_send, &publish, &text);
    // The clipboard is set without the lock: it may wait for other threads.
    if (publish) PublishClipboardText(publish, text);
    return status;
}

}  // extern "C"
