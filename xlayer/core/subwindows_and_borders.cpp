// Window calls about borders, colormaps and circulation. A subwindow's border
// is the layer's to draw (its width goes through XConfigureWindow); a
// top-level window's frame is the platform's, so there these are accepted
// and change nothing, as is the one colormap.
#include "core/windows_internal.h"

#include <algorithm>

namespace {

int AcceptedForWindow(Window w) {
    WindowEntry window(w);
    return window ? 1 : 0;
}

int Circulate(Window w, int direction) {
    WindowEntry window(w);
    if (!window) return 0;
    CirculateChildren(w, direction == RaiseLowest);
    return 1;
}

}  // namespace

extern "C" {

int XSetWindowBorderPixmap(Display *, Window w, Pixmap border_pixmap) {
    WindowEntry window(w);
    if (!window) return 0;
    if (window->is_subwindow) {
        const DrawableRecord *pixmap = PeekDrawable(border_pixmap);
        window->border_pixmap = pixmap && !pixmap->is_window && !pixmap->is_root ? border_pixmap : 0;
        PaintTreeBorder(w);
    }
    return 1;
}

int XSetWindowBorderWidth(Display *, Window w, unsigned int width) {
    WindowEntry window(w);
    if (!window) return 0;
    if (window->is_subwindow) {
        XWindowChanges changes{};
        changes.border_width = static_cast<int>(std::min(width, 32767u));
        ConfigureSubwindow(w, CWBorderWidth, changes);
    }
    return 1;
}

int XSetWindowColormap(Display *, Window w, Colormap) { return AcceptedForWindow(w); }

int XCirculateSubwindows(Display *, Window w, int direction) { return Circulate(w, direction); }

int XCirculateSubwindowsUp(Display *, Window w) { return Circulate(w, RaiseLowest); }

int XCirculateSubwindowsDown(Display *, Window w) { return Circulate(w, LowerHighest); }

}  // extern "C"
