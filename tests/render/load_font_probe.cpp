// The XLoadQueryFont probe: only in targets linked with
// -Wl,--wrap=XLoadQueryFont, where the linker resolves __real_XLoadQueryFont
// to the layer's XLoadQueryFont.
#include "layer_call_probes.h"

extern "C" {

XFontStruct *__real_XLoadQueryFont(Display *display, const char *name);

XFontStruct *__wrap_XLoadQueryFont(Display *display, const char *name) {
    LoadFontProbe::calls.push_back(name);
    if (LoadFontProbe::failing.count(name)) return nullptr;
    if (LoadFontProbe::stand_in) return LoadFontProbe::stand_in;
    return __real_XLoadQueryFont(display, name);
}

}  // extern "C"
