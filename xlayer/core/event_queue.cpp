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

// How every queue call begins: take the lock, translate whatever Windows has
// posted, then read the queue (none while the display is closed).
class QueueEntry {
public:
    QueueEntry() { PumpMessages(); }
    QueueEntry(const QueueEntry &) = delete;
    QueueEntry &operator=(const QueueEntry &) = delete;

    std::deque<XEvent> *events() const { return g_display ? &g_display->events : nullptr; }

private:
    LayerLock lock_;  // first member: taken before the pump
};

// Removes the first queued event that `matches` accepts, keeping the order of
// the others.
template <typename Match>
Bool TakeFirstMatching(XEvent *event_return, Match matches) {
    QueueEntry queue;
    std::deque<XEvent> *events = queue.events();
    if (!events || !event_return) return False;
    auto found = std::find_if(events->begin(), events->end(), matches);
    if (found == events->end()) return False;
    *event_return = *found;
    events->erase(found);
    return True;
}

// One pass of XNextEvent's wait: the front event if there is one.
bool TakeFront(XEvent *event_return) {
    return TakeFirstMatching(event_return, [](const XEvent &) { return true; });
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
    QueueEntry queue;
    return queue.events() ? static_cast<int>(queue.events()->size()) : 0;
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
    return TakeFirstMatching(event_return,
                             [event_type](const XEvent &event) { return event.type == event_type; });
}

Bool XCheckMaskEvent(Display *, long event_mask, XEvent *event_return) {
    return TakeFirstMatching(event_return, [event_mask](const XEvent &event) {
        return (MaskOfType(event.type) & event_mask) != 0;
    });
}

int XSync(Display *display, Bool discard) {
    {
        QueueEntry queue;
        if (discard && queue.events()) queue.events()->clear();
    }
    return XFlush(display);
}

}  // extern "C"
