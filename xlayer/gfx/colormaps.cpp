// Colormaps on the one TrueColor visual: there is a single read-only map (1,
// XDefaultColormap), so creating gives it, freeing and installing have nothing
// to do, and storing colours is refused.
#include "gfx/gfx_state.h"

namespace {
constexpr Colormap kTheColormap = 1;
}  // namespace

extern "C" {

Colormap XCreateColormap(Display *, Window, Visual *, int alloc) {
    return alloc == AllocNone ? kTheColormap : Colormap(None);
}

int XFreeColormap(Display *, Colormap colormap) { return colormap == kTheColormap ? 1 : 0; }

int XInstallColormap(Display *, Colormap colormap) { return colormap == kTheColormap ? 1 : 0; }

int XFreeColors(Display *, Colormap, unsigned long *, int, unsigned long) { return 1; }

int XStoreColor(Display *, Colormap, XColor *) { return 0; }

int XStoreColors(Display *, Colormap, XColor *, int) { return 0; }

}  // extern "C"
