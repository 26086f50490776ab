// Taking events out of the display's queue with Xlib's semantics. Every call
// pumps the thread's Win32 messages first, so that whatever Windows has
// posted is translated before the queue is read.
#include "core/events_internal.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The event masks an event type answers to, Xlib's table for every call that
// picks events by mask; 0 for the types no mask selects (ClientMessage,
// MappingNotify and the selection events among them).
long MaskOfType(int type) {
    switch (type) {
        case KeyPress: return KeyPressMask;
        case KeyRelease: return KeyReleaseMask;
        case ButtonPress: return ButtonPressMask;
        case ButtonRelease: return ButtonReleaseMask;
        case MotionNotify:
            return PointerMotionMask | PointerMotionHintMask | Button1MotionMask |
                   Button2MotionMask | Button3MotionMask | Button4MotionMask |
                   Button5MotionMask | ButtonMotionMask;
        case EnterNotify: return EnterWindowMask;
        case LeaveNotify: return LeaveWindowMask;
        case FocusIn:
        case FocusOut: return FocusChangeMask;
        case KeymapNotify: return KeymapStateMask;
        case Expose:
        case GraphicsExpose:
        case NoExpose: return ExposureMask;
        case VisibilityNotify: return VisibilityChangeMask;
        case CreateNotify: return SubstructureNotifyMask;
        case DestroyNotify:
        case UnmapNotify:
        case MapNotify:
        case ReparentNotify:
        case ConfigureNotify:
        case GravityNotify:
        case CirculateNotify: return StructureNotifyMask | SubstructureNotifyMask;
        case MapRequest:
        case ConfigureRequest:
        case CirculateRequest: return SubstructureRedirectMask;
        case ResizeRequest: return ResizeRedirectMask;
        case PropertyNotify: return PropertyChangeMask;
        case ColormapNotify: return ColormapChangeMask;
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

// Under PELLMARK_XLIB_COMPAT, what Xlib's flush of its output buffer becomes:
// every window drawn into since it was last presented is presented.
void PresentForCompat() {
    if (!XlibCompatOn()) return;
    LayerLock lock;
    PresentDrawnWindows();
}

// The calling thread's wake-up event, made on its first wait and closed when
// the thread ends; NULL when Windows refuses one (the thread then wakes for
// its messages only).
HANDLE ThreadWakeEvent() {
    struct Owned {
        HANDLE handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        ~Owned() {
            if (handle) CloseHandle(handle);
        }
    };
    thread_local Owned event;
    return event.handle;
}

// Waits until `take` finds an event, presenting first under the switch. The
// lock is not held while waiting, so other threads can use the layer. The
// thread registers for a wake-up in the holding of the lock in which `take`
// found nothing, so an event another thread queues after that look wakes it,
// as does a message for the thread (one that arrived since it last looked).
template <typename Take>
void WaitFor(Take take) {
    PresentForCompat();
    HANDLE wake = ThreadWakeEvent();
    for (;;) {
        {
            LayerLock lock;
            if (wake) RemoveEventWaiter(wake);
            if (take()) return;
            if (wake && !AddEventWaiter(wake)) wake = nullptr;
        }
        MsgWaitForMultipleObjectsEx(wake ? 1 : 0, wake ? &wake : nullptr, INFINITE, QS_ALLINPUT, 0);
    }
}

bool AnswersTo(const XEvent &event, long event_mask) {
    return (MaskOfType(event.type) & event_mask) != 0;
}

using Predicate = Bool (*)(Display *, XEvent *, XPointer);

// The first queued event the predicate accepts, removed when `remove`. The
// predicate runs with the lock held (as Xlib calls it with the display
// locked) on a copy of the queued event; it may call the layer, even the
// event calls, since the lock is recursive, so the queue is walked by index
// and the accepted event found again afterwards.
bool FindAccepted(Display *display, XEvent *event_return, Predicate predicate, XPointer arg,
                  bool remove) {
    QueueEntry queue;
    for (size_t index = 0;; ++index) {
        std::deque<XEvent> *events = queue.events();
        if (!events || index >= events->size()) return false;
        const XEvent original = (*events)[index];
        XEvent candidate = original;
        if (!predicate(display, &candidate, arg)) continue;
        *event_return = original;
        events = queue.events();
        if (remove && events) {
            // The predicate may have moved the queue; remove the same event.
            auto same = [&](const XEvent &queued) {
                return std::memcmp(&queued, event_return, sizeof queued) == 0;
            };
            if (index < events->size() && same((*events)[index]))
                events->erase(events->begin() + static_cast<std::ptrdiff_t>(index));
            else if (auto found = std::find_if(events->begin(), events->end(), same);
                     found != events->end())
                events->erase(found);
        }
        return true;
    }
}

// XCheck* calls: as Xlib, they present (under the switch) when nothing
// queued matches, then look once more at what the pump brought.
template <typename Match>
Bool CheckFirstMatching(XEvent *event_return, Match matches) {
    if (TakeFirstMatching(event_return, matches)) return True;
    if (!XlibCompatOn() || !event_return) return False;
    PresentForCompat();
    return TakeFirstMatching(event_return, matches);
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
    PresentForCompat();
    QueueEntry queue;
    return queue.events() ? static_cast<int>(queue.events()->size()) : 0;
}

int XNextEvent(Display *, XEvent *event_return) {
    // Nowhere to put the event: leave the queue as it is rather than wait for
    // an event only to lose it.
    if (!event_return) return 0;
    WaitFor([&] { return TakeFront(event_return); });
    return 0;
}

int XPeekEvent(Display *display, XEvent *event_return) {
    if (!event_return) return 0;
    XNextEvent(display, event_return);
    LayerLock lock;
    try {
        if (g_display) {
            g_display->events.push_front(*event_return);
            WakeEventWaiters();
        }
    } catch (const std::bad_alloc &) {
        // No memory to put it back: the caller has the event, the queue not.
    }
    return 0;
}

Bool XCheckTypedEvent(Display *, int event_type, XEvent *event_return) {
    return CheckFirstMatching(event_return,
                             [event_type](const XEvent &event) { return event.type == event_type; });
}

Bool XCheckTypedWindowEvent(Display *, Window w, int event_type, XEvent *event_return) {
    return CheckFirstMatching(event_return, [w, event_type](const XEvent &event) {
        return event.type == event_type && event.xany.window == w;
    });
}

Bool XCheckMaskEvent(Display *, long event_mask, XEvent *event_return) {
    return CheckFirstMatching(event_return,
                              [event_mask](const XEvent &event) { return AnswersTo(event, event_mask); });
}

int XEventsQueued(Display *display, int mode) {
    if (mode == QueuedAfterFlush) return XPending(display);
    if (mode == QueuedAfterReading) {
        QueueEntry queue;
        return queue.events() ? static_cast<int>(queue.events()->size()) : 0;
    }
    LayerLock lock;
    return g_display ? static_cast<int>(g_display->events.size()) : 0;
}

int XQLength(Display *) {
    LayerLock lock;
    return g_display ? static_cast<int>(g_display->events.size()) : 0;
}

int XWindowEvent(Display *, Window w, long event_mask, XEvent *event_return) {
    if (!event_return) return 0;
    WaitFor([&] {
        return TakeFirstMatching(event_return, [&](const XEvent &event) {
            return event.xany.window == w && AnswersTo(event, event_mask);
        });
    });
    return 0;
}

Bool XCheckWindowEvent(Display *, Window w, long event_mask, XEvent *event_return) {
    return CheckFirstMatching(event_return, [&](const XEvent &event) {
        return event.xany.window == w && AnswersTo(event, event_mask);
    });
}

int XMaskEvent(Display *, long event_mask, XEvent *event_return) {
    if (!event_return) return 0;
    WaitFor([&] {
        return TakeFirstMatching(event_return,
                                 [&](const XEvent &event) { return AnswersTo(event, event_mask); });
    });
    return 0;
}

int XIfEvent(Display *display, XEvent *event_return, Predicate predicate, XPointer arg) {
    if (!event_return || !predicate) return 0;
    WaitFor([&] { return FindAccepted(display, event_return, predicate, arg, true); });
    return 0;
}

Bool XCheckIfEvent(Display *display, XEvent *event_return, Predicate predicate, XPointer arg) {
    if (!event_return || !predicate) return False;
    if (FindAccepted(display, event_return, predicate, arg, true)) return True;
    if (!XlibCompatOn()) return False;
    PresentForCompat();
    return FindAccepted(display, event_return, predicate, arg, true) ? True : False;
}

int XPeekIfEvent(Display *display, XEvent *event_return, Predicate predicate, XPointer arg) {
    if (!event_return || !predicate) return 0;
    WaitFor([&] { return FindAccepted(display, event_return, predicate, arg, false); });
    return 0;
}

int XPutBackEvent(Display *, XEvent *event) {
    LayerLock lock;
    if (!event || !g_display) return 0;
    try {
        g_display->events.push_front(*event);
    } catch (const std::bad_alloc &) {
        // No memory: the event is not put back, as with the display closed.
        return 0;
    }
    WakeEventWaiters();
    return 0;
}

int XSync(Display *display, Bool discard) {
    PendingError request;  // numbers it, as the round trip Xlib makes
    {
        QueueEntry queue;
        if (discard && queue.events()) queue.events()->clear();
    }
    return XFlush(display);
}

}  // extern "C"
