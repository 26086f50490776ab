// What a destroyed window leaves behind, decided here for both behaviours.
//
// By default the record, its id and its pixels stay: drawing into the id
// still works and reads back, and is never presented again. The window then
// holds no platform object: its pixels are parked in plain memory and a back
// buffer is made from them again only when a request touches them. Without
// that, every destroyed window kept a DC and a DIB section until XCloseDisplay,
// and a program that makes and destroys windows ran out of GDI objects.
//
// With the X behaviour a destroyed window is gone, as on an X server:
// everything it owned is freed at once and requests on its id fail. Its id is
// not handed out again in either behaviour (ids are only ever appended).
#include "core/windows_internal.h"

namespace {

bool KeepsDestroyedWindows() { return !XlibCompatOn(); }

}  // namespace

void SetDestroyedWindowAside(Window w) {
    DrawableRecord *record = PeekDrawable(w);
    if (!record || !record->is_window) return;
    if (KeepsDestroyedWindows()) {
        ParkBackBuffer(*record);
        return;
    }
    ReleaseBackBuffer(*record);
    RetireWindow(w);
}
