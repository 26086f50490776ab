// The keyboard extension's bell and auto-repeat control. The platform repeats
// a held key as further key-down messages, so repeated KeyPress events come
// without KeyRelease between them: detectable auto-repeat, always.
#include "core/display_state.h"

#include <X11/XKBlib.h>

extern "C" {

Bool XkbBell(Display *display, Window, int percent, Atom) {
    return XBell(display, percent) ? True : False;
}

Bool XkbSetDetectableAutoRepeat(Display *, Bool, Bool *supported_rtrn) {
    if (supported_rtrn) *supported_rtrn = True;
    return True;
}

}  // extern "C"
