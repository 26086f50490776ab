// Colour cells and colormap installation on the one read-only TrueColor
// colormap: nothing can be allocated writable or stored, as on an X server
// whose only visual is static, and the one colormap is always installed.
#include "core/display_state.h"

#include <cstdlib>

extern "C" {

Status XAllocColorCells(Display *, Colormap, Bool, unsigned long *, unsigned int, unsigned long *,
                        unsigned int) {
    return 0;
}

Status XAllocColorPlanes(Display *, Colormap, Bool, unsigned long *, int, int, int, int,
                         unsigned long *, unsigned long *, unsigned long *) {
    return 0;
}

int XStoreNamedColor(Display *, Colormap, const char *, unsigned long, int) { return 0; }

int XQueryColors(Display *display, Colormap colormap, XColor *defs_in_out, int ncolors) {
    if (!defs_in_out || ncolors < 0) return 0;
    for (int i = 0; i < ncolors; ++i) XQueryColor(display, colormap, &defs_in_out[i]);
    return 1;
}

int XUninstallColormap(Display *, Colormap) { return 1; }

Colormap *XListInstalledColormaps(Display *display, Window, int *num_return) {
    if (num_return) *num_return = 0;
    if (!num_return) return nullptr;
    auto *list = static_cast<Colormap *>(std::malloc(sizeof(Colormap)));
    if (!list) return nullptr;
    list[0] = XDefaultColormap(display, 0);
    *num_return = 1;
    return list;
}

Colormap XCopyColormapAndFree(Display *display, Colormap) { return XDefaultColormap(display, 0); }

}  // extern "C"
