// Error handlers and error texts. The layer raises no X errors, so the
// handlers are only kept and handed back; the texts name the protocol's
// error codes for programs that print them.
#include "core/display_state.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Atomic because the setters swap it without taking the global lock; null until a program installs
// a handler.
std::atomic<XErrorHandler> g_error_handler{nullptr};
std::atomic<XIOErrorHandler> g_io_error_handler{nullptr};

// Indexed directly by error code, so the order is fixed: code 3 must find BadWindow, and the last
// entry answers to 17.
const char *const kErrorTexts[] = {
    "Success",
    "BadRequest (invalid request code or no such operation)",
    "BadValue (integer parameter out of range for operation)",
    "BadWindow (invalid Window parameter)",
    "BadPixmap (invalid Pixmap parameter)",
    "BadAtom (invalid Atom parameter)",
    "BadCursor (invalid Cursor parameter)",
    "BadFont (invalid Font parameter)",
    "BadMatch (invalid parameter attributes)",
    "BadDrawable (invalid Pixmap or Window parameter)",
    "BadAccess (attempt to access private resource denied)",
    "BadAlloc (insufficient resources for operation)",
    "BadColor (invalid Colormap parameter)",
    "BadGC (invalid GC parameter)",
    "BadIDChoice (invalid resource ID chosen for this connection)",
    "BadName (named color or font does not exist)",
    "BadLength (poly request too large or internal Xlib length error)",
    "BadImplementation (server does not implement operation)",
};

}  // namespace

extern "C" {

// The exchange stores and fetches in one step, so threads racing here each get back exactly the
// handler they replaced; the first call returns NULL.
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return g_error_handler.exchange(handler); }

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    return g_io_error_handler.exchange(handler);
}

int XGetErrorText(Display *, int code, char *buffer_return, int length) {
    // A length below 1 has no room for the terminator, and 0 would wrap in the size_t subtraction
    // below.
    if (!buffer_return || length < 1) return 0;
    // Fits the longest case: 19 characters of text, 11 for INT_MIN and the terminator make 31.
    char generic[32];
    const char *text = generic;
    if (code >= 0 && code < int(sizeof kErrorTexts / sizeof kErrorTexts[0]))
        text = kErrorTexts[code];
    else
        std::snprintf(generic, sizeof generic, "unknown error code %d", code);
    // Truncates to leave room for the terminator: code 3 with length 10 copies 9 bytes, giving
    // "BadWindow".
    const size_t copied = std::min(std::strlen(text), size_t(length) - 1);
    std::memcpy(buffer_return, text, copied);
    buffer_return[copied] = '\0';
    return 0;
}

}  // extern "C"
