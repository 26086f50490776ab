#include "core/display_state.h"

#include <new>

namespace {
// Not reset by XCloseDisplay: serials keep growing for the life of the process
// and identify key events in the key text table.
uint32_t g_event_serial = 0;
}  // namespace

namespace {

void Enqueue(XEvent event, Bool sent) {
    ++g_event_serial;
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
    }
}

}  // namespace

void EnqueueEvent(XEvent event) { Enqueue(event, False); }

void EnqueueSentEvent(XEvent event) { Enqueue(event, True); }

uint32_t LastEventSerial() { return g_event_serial; }
