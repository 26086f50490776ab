// The fixed answers of the screen queries: one screen, one TrueColor visual.
#include "core/display_state.h"

#include <cstdlib>

extern "C" {

int XDefaultScreen(Display *) { return 0; }

Window XRootWindow(Display *, int) { return 1; }

unsigned long XBlackPixel(Display *, int) { return 0; }

unsigned long XWhitePixel(Display *, int) { return 0xFFFFFF; }

// The depth of the screen, the root and every window made with CopyFromParent:
// the layer's own is its 32-bit words; with the X behaviour the visual's 24
// colour bits, which is what an X server with this visual reports.
int XDefaultDepth(Display *, int) { return XlibCompatOn() ? 24 : 32; }

Visual *XDefaultVisual(Display *display, int) { return reinterpret_cast<Visual *>(display); }

// Only the open display has a default GC: a pointer kept from before an
// XCloseDisplay (or any other pointer) is not read through.
GC XDefaultGC(Display *display, int) {
    return display && display == g_display ? display->default_gc : nullptr;
}

Colormap XDefaultColormap(Display *, int) { return 1; }

int XDisplayWidth(Display *, int) { return GetSystemMetrics(SM_CXSCREEN); }

int XDisplayHeight(Display *, int) { return GetSystemMetrics(SM_CYSCREEN); }

Bool XQueryExtension(Display *, const char *, int *major_opcode_return, int *first_event_return,
                     int *first_error_return) {
    if (major_opcode_return) *major_opcode_return = 0;
    if (first_event_return) *first_event_return = 0;
    if (first_error_return) *first_error_return = 0;
    return False;
}

int XFree(void *data) {
    std::free(data);
    return 1;
}

// Memory a program keeps for its whole life (Xlib's own tables use it); the
// caller never frees it, so neither does the layer.
char *Xpermalloc(unsigned int size) { return static_cast<char *>(std::malloc(size ? size : 1)); }

}  // extern "C"
