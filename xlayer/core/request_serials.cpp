// The display's serial counter. Every request takes the next number as it
// begins (PendingError, which every request's frame declares first), and so
// does every event that is queued: the key lookups find an event's text by
// its own serial, so no two events share one. An event so carries a number
// above that of the request that caused it and below that of the next, which
// is what programs compare serials for.
#include "core/display_state.h"

namespace {

// Not reset by XCloseDisplay: serials keep growing for the life of the
// process. Taken before the layer lock by the frames, hence atomic.
std::atomic<uint32_t> g_serial{0};

}  // namespace

uint32_t TakeSerial() { return ++g_serial; }

uint32_t LastSerial() { return g_serial.load(); }
