// Loading X fonts by name, remembered per display and name, with the toolkit's
// fixed fallbacks.
#pragma once

#include <X11/Xlib.h>

#include <string>

// The font XLoadQueryFont gives for name on display, looked up in and stored
// into the process-wide font cache (unless caches_disabled()). Null for an empty
// name or a font that does not load; a failure is not remembered.
XFontStruct *load_font_cached(Display *display, const std::string &name);

// The first font that loads of preferred (skipped when empty), "fixed" and
// "helvetica"; null after printing the failure line on standard output.
XFontStruct *load_font_with_fallback(Display *display, const std::string &preferred);
