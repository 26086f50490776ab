// Standard colormaps are published by a colormap manager as root-window
// properties; with the one read-only TrueColor colormap there is none to
// publish, so the gets find none and the sets keep nothing.
#include "core/display_state.h"

#include <X11/Xutil.h>

#include <cstdlib>

extern "C" {

XStandardColormap *XAllocStandardColormap(void) {
    return static_cast<XStandardColormap *>(std::calloc(1, sizeof(XStandardColormap)));
}

Status XGetRGBColormaps(Display *, Window, XStandardColormap **std_colormap_return,
                        int *count_return, Atom) {
    if (std_colormap_return) *std_colormap_return = nullptr;
    if (count_return) *count_return = 0;
    return 0;
}

void XSetRGBColormaps(Display *, Window, XStandardColormap *, int, Atom) {}

Status XGetStandardColormap(Display *, Window, XStandardColormap *, Atom) { return 0; }

void XSetStandardColormap(Display *, Window, XStandardColormap *, Atom) {}

}  // extern "C"
