// Window calls about borders, colormaps and children: every window is a
// top-level window without children, drawn without a border, using the one
// colormap, so these are accepted for a window and change nothing.
#include "core/display_state.h"

namespace {

int AcceptedForWindow(Window w) {
    WindowEntry window(w);
    return window ? 1 : 0;
}

}  // namespace

extern "C" {

int XSetWindowBorderPixmap(Display *, Window w, Pixmap) { return AcceptedForWindow(w); }

int XSetWindowBorderWidth(Display *, Window w, unsigned int) { return AcceptedForWindow(w); }

int XSetWindowColormap(Display *, Window w, Colormap) { return AcceptedForWindow(w); }

int XCirculateSubwindows(Display *, Window w, int) { return AcceptedForWindow(w); }

int XCirculateSubwindowsUp(Display *, Window w) { return AcceptedForWindow(w); }

int XCirculateSubwindowsDown(Display *, Window w) { return AcceptedForWindow(w); }

int XUnmapSubwindows(Display *, Window w) { return AcceptedForWindow(w); }

}  // extern "C"
