// What a Screen record and the display's image formats answer beyond the
// toolkit's queries: one screen, one depth, one colormap, the layer's image
// layout (LSBFirst, 32-bit units and padding).
#include "core/display_state.h"

#include <cstdlib>

extern "C" {

Display *XDisplayOfScreen(Screen *screen) { return screen ? screen->display : nullptr; }

Colormap XDefaultColormapOfScreen(Screen *screen) {
    return screen ? XDefaultColormap(screen->display, 0) : None;
}

int XDefaultDepthOfScreen(Screen *screen) { return screen ? XDefaultDepth(screen->display, 0) : 0; }

GC XDefaultGCOfScreen(Screen *screen) { return screen ? XDefaultGC(screen->display, 0) : nullptr; }

int XPlanesOfScreen(Screen *screen) { return screen ? XDisplayPlanes(screen->display, 0) : 0; }

int XCellsOfScreen(Screen *screen) { return screen ? XDisplayCells(screen->display, 0) : 0; }

int XMaxCmapsOfScreen(Screen *) { return 1; }

int XMinCmapsOfScreen(Screen *) { return 1; }

int XDoesBackingStore(Screen *) { return NotUseful; }

Bool XDoesSaveUnders(Screen *) { return False; }

long XEventMaskOfScreen(Screen *) { return 0; }

int XScreenNumberOfScreen(Screen *screen) { return screen ? 0 : -1; }

int XWidthMMOfScreen(Screen *screen) { return screen ? XDisplayWidthMM(screen->display, 0) : 0; }

int XHeightMMOfScreen(Screen *screen) { return screen ? XDisplayHeightMM(screen->display, 0) : 0; }

int XDisplayWidthMM(Display *display, int screen_number) {
    Screen *screen = XScreenOfDisplay(display, screen_number);
    return screen ? screen->mwidth : 0;
}

int XDisplayHeightMM(Display *display, int screen_number) {
    Screen *screen = XScreenOfDisplay(display, screen_number);
    return screen ? screen->mheight : 0;
}

VisualID XVisualIDFromVisual(Visual *visual) { return visual ? visual->visualid : 0; }

int *XListDepths(Display *display, int screen_number, int *count_return) {
    if (count_return) *count_return = 0;
    if (screen_number != 0 || !count_return) return nullptr;
    int *depths = static_cast<int *>(std::malloc(2 * sizeof(int)));
    if (!depths) return nullptr;
    // The screen's depth first, then the visual's 24 colour bits when that
    // is another number for the same pixels.
    depths[0] = XDefaultDepth(display, 0);
    *count_return = 1;
    if (depths[0] != 24) depths[(*count_return)++] = 24;
    return depths;
}

XPixmapFormatValues *XListPixmapFormats(Display *, int *count_return) {
    if (count_return) *count_return = 0;
    if (!count_return) return nullptr;
    auto *formats = static_cast<XPixmapFormatValues *>(std::malloc(3 * sizeof(XPixmapFormatValues)));
    if (!formats) return nullptr;
    formats[0] = XPixmapFormatValues{1, 1, 32};
    formats[1] = XPixmapFormatValues{24, 32, 32};
    *count_return = 2;
    if (XDefaultDepth(nullptr, 0) == 32) formats[(*count_return)++] = XPixmapFormatValues{32, 32, 32};
    return formats;
}

unsigned long XAllPlanes(void) { return AllPlanes; }

int XImageByteOrder(Display *) { return LSBFirst; }

int XBitmapBitOrder(Display *) { return LSBFirst; }

int XBitmapUnit(Display *) { return 32; }

int XBitmapPad(Display *) { return 32; }

}  // extern "C"
