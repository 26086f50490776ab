#include "core/display_state.h"

#include <algorithm>
#include <new>

namespace {
// The serial of the event queued (or dropped) last: the key step reads it
// back under the same holding of the lock, whatever requests other threads
// numbered since. Guarded by the layer lock.
uint32_t g_event_serial = 0;

// The wake-up events of the threads waiting in the event calls now. Owned
// here; each thread removes its own entry when it stops waiting, so the list
// is empty whenever no thread waits (and frees memory only at exit).
std::vector<HANDLE> &EventWaiters() {
    static std::vector<HANDLE> waiters;
    return waiters;
}

void Enqueue(XEvent event, Bool sent) {
    g_event_serial = TakeSerial();
    event.xany.serial = g_event_serial;
    event.xany.send_event = sent;
    event.xany.display = g_display;
    if (!g_display) return;
    try {
        g_display->events.push_back(event);
    } catch (const std::bad_alloc &) {
        // Out of memory: the event is lost like one queued while closed, rather
        // than an exception unwinding through an entry point or the window
        // procedure.
        return;
    }
    WakeEventWaiters();
}

}  // namespace

void EnqueueEvent(XEvent event) { Enqueue(event, False); }

void EnqueueSentEvent(XEvent event) { Enqueue(event, True); }

uint32_t LastEventSerial() { return g_event_serial; }

bool AddEventWaiter(HANDLE wake) {
    auto &waiters = EventWaiters();
    if (std::find(waiters.begin(), waiters.end(), wake) != waiters.end()) return true;
    try {
        waiters.push_back(wake);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void RemoveEventWaiter(HANDLE wake) {
    auto &waiters = EventWaiters();
    waiters.erase(std::remove(waiters.begin(), waiters.end(), wake), waiters.end());
}

void WakeEventWaiters() {
    for (HANDLE wake : EventWaiters()) SetEvent(wake);
}
