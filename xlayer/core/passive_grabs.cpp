// Passive grabs and event freezing. There is no other client to take a key or
// button from, and events are never frozen (no synchronous grab holds them),
// so these are accepted and do not redirect events.
#include "core/display_state.h"

extern "C" {

int XGrabButton(Display *, unsigned int, unsigned int, Window, Bool, unsigned int, int, int, Window,
                Cursor) {
    return 1;
}

int XUngrabButton(Display *, unsigned int, unsigned int, Window) { return 1; }

int XGrabKey(Display *, int, unsigned int, Window, Bool, int, int) { return 1; }

int XUngrabKey(Display *, int, unsigned int, Window) { return 1; }

int XAllowEvents(Display *, int, Time) { return 1; }

int XChangeActivePointerGrab(Display *, unsigned int, Cursor, Time) { return 1; }

}  // extern "C"
