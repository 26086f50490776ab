// The XAllocColor probe: only in targets linked with -Wl,--wrap=XAllocColor,
// where the linker resolves __real_XAllocColor to the layer's XAllocColor.
#include "layer_call_probes.h"

extern "C" {

Status __real_XAllocColor(Display *display, Colormap colormap, XColor *color);

Status __wrap_XAllocColor(Display *display, Colormap colormap, XColor *color) {
    ++AllocColorProbe::calls;
    AllocColorProbe::last_request = *color;
    if (AllocColorProbe::fail) return 0;
    return __real_XAllocColor(display, colormap, color);
}

}  // extern "C"
