// Taking events out of the display's queue with Xlib's semantics. Every call
// pumps the thread's Win32 messages first, so that whatever Windows has
// posted is translated before the queue is read.
#include "core/events_internal.h"

#include <algorithm>
#include <new>

namespace {

// The event mask an event type answers to in XCheckMaskEvent; 0 for the
// types no mask selects (ClientMessage among them).
long MaskOfType(int type) {
    switch (type) {
        case KeyPress: return KeyPressMask;
        case KeyRelease: return KeyReleaseMask;
        case ButtonPress: return ButtonPressMask;
        case ButtonRelease: return ButtonReleaseMask;
        case MotionNotify: return PointerMotionMask;
        case Expose: return ExposureMask;
        case ConfigureNotify: return StructureNotifyMask;
        default: return 0;
    }
}

// Quitting the thread's message loop is the program's own close request: it
// reaches the program like the close box, without a window.
void QueueQuitRequest() {
    XEvent event{};
    event.type = ClientMessage;
    event.xclient.window = 0;
    event.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(g_display, "WM_DELETE_WINDOW", False));
    EnqueueEvent(event);
}

// Removes the first queued event that `matches` accepts, keeping the order of
// the others. Callers hold the lock.
template <typename Match>
Bool TakeFirstMatching(XEvent *event_return, Match matches) {
    PumpMessages();
    if (!g_display || !event_return) return False;
    auto &events = g_display->events;
    auto found = std::find_if(events.begin(), events.end(), matches);
    if (found == events.end()) return False;
    *event_return = *found;
    events.erase(found);
    return True;
}

// One pass of XNextEvent's wait: the front event if there is one.
bool TakeFront(XEvent *event_return) {
    LayerLock lock;
    PumpMessages();
    if (!g_display || g_display->events.empty()) return false;
    *event_return = g_display->events.front();
    g_display->events.pop_front();
    return true;
}

}  // namespace

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            QueueQuitRequest();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

extern "C" {

int XPending(Display *) {
    LayerLock lock;
    PumpMessages();
    return g_display ? static_cast<int>(g_display->events.size()) : 0;
}

int XNextEvent(Display *, XEvent *event_return) {
    // Nowhere to put the event: leave the queue as it is rather than wait for
    // an event only to lose it.
    if (!event_return) return 0;
    while (!TakeFront(event_return)) {
        // The lock is not held here, so other threads can use the layer while
        // this one waits.
        WaitMessage();
    }
    return 0;
}

int XPeekEvent(Display *display, XEvent *event_return) {
    if (!event_return) return 0;
    XNextEvent(display, event_return);
    LayerLock lock;
    try {
        if (g_display) g_display->events.push_front(*event_return);
    } catch (const std::bad_alloc &) {
        // No memory to put it back: the caller has the event, the queue not.
    }
    return 0;
}

Bool XCheckTypedEvent(Display *, int event_type, XEvent *event_return) {
    LayerLock lock;
    return TakeFirstMatching(event_return,
                             [event_type](const XEvent &event) { return event.type == event_type; });
}

Bool XCheckMaskEvent(Display *, long event_mask, XEvent *event_return) {
    LayerLock lock;
    return TakeFirstMatching(event_return, [event_mask](const XEvent &event) {
        return (MaskOfType(event.type) & event_mask) != 0;
    });
}

int XSync(Display *display, Bool discard) {
    {
        LayerLock lock;
        PumpMessages();
        if (discard && g_display) g_display->events.clear();
    }
    return XFlush(display);
}

}  // extern "C"
