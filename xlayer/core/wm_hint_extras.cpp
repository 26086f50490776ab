// Window-manager hints beyond the usual ones: the zoom hints of older
// programs, and colormap windows. The platform's window manager reads only
// the normal hints.
#include "core/display_state.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

extern "C" {

int XSetZoomHints(Display *, Window, XSizeHints *) { return 1; }

Status XGetZoomHints(Display *, Window, XSizeHints *) { return 0; }

Status XSetWMColormapWindows(Display *, Window, Window *, int) { return 1; }

Status XGetWMColormapWindows(Display *, Window, Window **colormap_windows_return,
                             int *count_return) {
    if (colormap_windows_return) *colormap_windows_return = nullptr;
    if (count_return) *count_return = 0;
    return 0;
}

}  // extern "C"
