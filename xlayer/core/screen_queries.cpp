// The screen and display queries beside the toolkit's subset: the one Screen
// record, the display's fixed descriptions (name, vendor, release, protocol),
// and the calls that have no connection to act on.
#include "core/display_state.h"

namespace {

char kDisplayName[] = ":0";
char kVendor[] = "Pellmark Xlib on Win32";
constexpr int kVendorRelease = 1;

// The one screen's record and its one depth; rewritten by every
// XScreenOfDisplay from the current answers, never freed (static storage).
Screen g_screen;
Depth g_depth;

// Needs the lock held and an open display, because default_gc is read through the pointer. The
// record is built in a local and copied over in one assignment, so a Screen pointer handed out
// earlier shows the new values too.
void FillScreen(Display *display) {
    HDC screen_dc = GetDC(nullptr);
    // Millimetres of the whole screen; both stay 0 when no DC is available.
    const int mwidth = screen_dc ? GetDeviceCaps(screen_dc, HORZSIZE) : 0;
    const int mheight = screen_dc ? GetDeviceCaps(screen_dc, VERTSIZE) : 0;
    if (screen_dc) ReleaseDC(nullptr, screen_dc);

    Visual *visual = XDefaultVisual(display, 0);
    g_depth = Depth{XDefaultDepth(display, 0), 1, visual};
    Screen screen{};
    screen.display = display;
    screen.root = XRootWindow(display, 0);
    screen.width = XDisplayWidth(display, 0);
    screen.height = XDisplayHeight(display, 0);
    screen.mwidth = mwidth;
    screen.mheight = mheight;
    screen.ndepths = 1;
    screen.depths = &g_depth;
    screen.root_depth = XDefaultDepth(display, 0);
    screen.root_visual = visual;
    screen.default_gc = display->default_gc;
    screen.cmap = XDefaultColormap(display, 0);
    screen.white_pixel = XWhitePixel(display, 0);
    screen.black_pixel = XBlackPixel(display, 0);
    screen.max_maps = 1;
    screen.min_maps = 1;
    screen.backing_store = NotUseful;
    screen.save_unders = False;
    screen.root_input_mask = 0;
    g_screen = screen;
}

}  // namespace

extern "C" {

Window XDefaultRootWindow(Display *display) { return XRootWindow(display, 0); }

// Uses g_display and ignores the caller's pointer, so one kept from before a close is not
// followed. Each success returns the same address with its contents refreshed.
Screen *XScreenOfDisplay(Display *, int screen_number) {
    LayerLock lock;
    if (screen_number != 0 || !g_display) return nullptr;
    FillScreen(g_display);
    return &g_screen;
}

Screen *XDefaultScreenOfDisplay(Display *display) { return XScreenOfDisplay(display, 0); }

int XScreenCount(Display *) { return 1; }

int XDisplayPlanes(Display *display, int screen_number) { return XDefaultDepth(display, screen_number); }

int XDisplayCells(Display *, int) { return 256; }

// The argument is only tested for null. The width is asked of Windows again, so after a resolution
// change it can differ from the width stored in the record. The null display is fine here, since
// XDisplayWidth ignores it.
int XWidthOfScreen(Screen *screen) { return screen ? XDisplayWidth(nullptr, 0) : 0; }

int XHeightOfScreen(Screen *screen) { return screen ? XDisplayHeight(nullptr, 0) : 0; }

Window XRootWindowOfScreen(Screen *screen) { return screen ? XRootWindow(nullptr, 0) : None; }

unsigned long XBlackPixelOfScreen(Screen *screen) { return screen ? XBlackPixel(nullptr, 0) : 0; }

unsigned long XWhitePixelOfScreen(Screen *screen) { return screen ? XWhitePixel(nullptr, 0) : 0; }

// Takes the lock because it reads g_display, which opening and closing the display change.
Visual *XDefaultVisualOfScreen(Screen *screen) {
    if (!screen) return nullptr;
    LayerLock lock;
    return g_display ? XDefaultVisual(g_display, 0) : nullptr;
}

// A non-empty name comes back as the caller's own pointer, so it lives only as long as the
// argument; null or "" gives ":0".
char *XDisplayName(const char *string) {
    return string && *string ? const_cast<char *>(string) : kDisplayName;
}

// Static storage, as in XServerVendor: callers must not pass it to XFree, which calls std::free.
char *XDisplayString(Display *) { return kDisplayName; }

char *XServerVendor(Display *) { return kVendor; }

int XVendorRelease(Display *) { return kVendorRelease; }

int XProtocolVersion(Display *) { return 11; }

// No valid descriptor is negative, so -1 cannot be mistaken for one.
int XConnectionNumber(Display *) { return -1; }

int (*XSynchronize(Display *, Bool))(Display *) { return nullptr; }

}  // extern "C"
