/*
 * Every call of the API beyond the toolkit's, from a C program linked with
 * the library for ported programs: it compiles as C99 with warnings as errors,
 * links, and each call gives the answer its declaration promises (an X server
 * without the facility, where the platform has none). Exit status 0 when every
 * check holds; each failure is named on standard error.
 */
#include <X11/X.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Failed checks so far. A failure does not stop the run, so one run can report several; main turns
   a count above zero into exit status 1. */
static int failures = 0;

/* Each argument is evaluated once, so calls with effects can be checked inline. */
static void expect_eq(const char *what, long expected, long actual) {
    if (expected == actual) return;
    fprintf(stderr, "%s: expected %ld, got %ld\n", what, expected, actual);
    ++failures;
}

/* Integers, enumerations and Bools all go through one comparison of longs. Pointers are compared
   at the call and passed as 1 or 0, because a long may be narrower than a pointer; a failure on
   one therefore reads "expected 1, got 0". */
#define EXPECT_EQ(what, expected, actual) expect_eq(what, (long)(expected), (long)(actual))

/* This function and the hooks after it exist to be installed, and several are recognised by
   address when a setter hands them back. Their signatures have to match the Xlib types exactly,
   since a mismatch draws a warning and warnings are errors here. The casts to void keep unused
   parameters quiet. */
static int after_function(Display *display) {
    (void)display;
    return 0;
}

static void io_error_exit(Display *display, void *user_data) {
    (void)display, (void)user_data;
}

static void watch(Display *display, XPointer data, int fd, Bool opening, XPointer *watch_data) {
    (void)display, (void)data, (void)fd, (void)opening, (void)watch_data;
}

/* Still registered when main closes the display, so it must stay harmless to call at that point. */
static int close_hook(Display *display, XExtCodes *codes) {
    (void)display, (void)codes;
    return 0;
}

static int gc_hook(Display *display, GC gc, XExtCodes *codes) {
    (void)display, (void)gc, (void)codes;
    return 0;
}

static int font_hook(Display *display, XFontStruct *font, XExtCodes *codes) {
    (void)display, (void)font, (void)codes;
    return 0;
}

/* Hands back the caller's buffer untouched, so the hook adds no text of its own and owns no
   memory. */
static char *error_string_hook(Display *display, int code, XExtCodes *codes, char *buffer, int n) {
    (void)display, (void)code, (void)codes, (void)n;
    return buffer;
}

static void print_error_hook(Display *display, XErrorEvent *error, void *fp) {
    (void)display, (void)error, (void)fp;
}

static void before_flush_hook(Display *display, XExtCodes *codes, const char *data, long len) {
    (void)display, (void)codes, (void)data, (void)len;
}

/* A second function of close_hook's type, which lets extension_hooks tell which of two values a
   setter returns. Its different return value also keeps a linker that merges identical functions
   from giving both the same address. */
static int other_close_hook(Display *display, XExtCodes *codes) {
    (void)display, (void)codes;
    return 1;
}

static Bool wire_to_event(Display *display, XEvent *re, xEvent *event) {
    (void)display, (void)re, (void)event;
    return False;
}

static Status event_to_wire(Display *display, XEvent *re, xEvent *event) {
    (void)display, (void)re, (void)event;
    return 0;
}

static Bool wire_to_error(Display *display, XErrorEvent *he, xError *we) {
    (void)display, (void)he, (void)we;
    return False;
}

static int error_hook(Display *display, xError *err, XExtCodes *codes, int *ret_code) {
    (void)display, (void)err, (void)codes, (void)ret_code;
    return 0;
}

/* Each setter hands back what it replaces, per kind and number: a second
 * setting of the same kind and number gets the first. */
static void extension_hooks(Display *display) {
    /* Number 1 goes through NULL, close_hook, other_close_hook, NULL and close_hook again, and
       each call must return the value before its own. The order of these lines is therefore part
       of the test. */
    EXPECT_EQ("XESetCloseDisplay", 1, XESetCloseDisplay(display, 1, close_hook) == NULL);
    EXPECT_EQ("XESetCloseDisplay again", 1, XESetCloseDisplay(display, 1, other_close_hook) == close_hook);
    /* Number 1 holds other_close_hook by now, so NULL here shows that number 2 has a slot of its
       own. */
    EXPECT_EQ("XESetCloseDisplay on another number", 1, XESetCloseDisplay(display, 2, close_hook) == NULL);
    /* Setting NULL clears the slot but still returns what was in it. */
    EXPECT_EQ("XESetCloseDisplay cleared", 1, XESetCloseDisplay(display, 1, NULL) == other_close_hook);
    EXPECT_EQ("XESetCloseDisplay after clearing", 1, XESetCloseDisplay(display, 1, close_hook) == NULL);
    /* An extension's number is one byte in the protocol, so 255 is the highest. The second call
       with 256 must get NULL again, which shows that the first one stored nothing. */
    EXPECT_EQ("XESetCloseDisplay past the protocol's numbers", 1, XESetCloseDisplay(display, 256, close_hook) == NULL);
    EXPECT_EQ("XESetCloseDisplay past them, again", 1, XESetCloseDisplay(display, 256, close_hook) == NULL);
    /* The protocol keeps event codes 64 to 127 for extensions, so 64 is the first code an
       extension could own. */
    EXPECT_EQ("XESetWireToEvent", 1, XESetWireToEvent(display, 64, wire_to_event) == NULL);
    EXPECT_EQ("XESetWireToEvent again", 1, XESetWireToEvent(display, 64, wire_to_event) == wire_to_event);
    EXPECT_EQ("XESetEventToWire", 1, XESetEventToWire(display, 64, event_to_wire) == NULL);
    EXPECT_EQ("XESetEventToWire again", 1, XESetEventToWire(display, 64, NULL) == event_to_wire);
    /* Error codes from 128 up belong to extensions, and 128 is the first of them. */
    EXPECT_EQ("XESetWireToError", 1, XESetWireToError(display, 128, wire_to_error) == NULL);
    EXPECT_EQ("XESetWireToError again", 1, XESetWireToError(display, 128, wire_to_error) == wire_to_error);
    EXPECT_EQ("XESetError", 1, XESetError(display, 1, error_hook) == NULL);
    EXPECT_EQ("XESetError again", 1, XESetError(display, 1, error_hook) == error_hook);
    /* The protocol fixes events and errors at 32 bytes. The conversion hooks above receive
       pointers to these structures, so any padding would move the fields they read. */
    EXPECT_EQ("xEvent is 32 bytes", 32, sizeof(xEvent));
    EXPECT_EQ("xError is 32 bytes", 32, sizeof(xError));
    /* The same number and the same function go to four kinds of GC hook, and each setter must
       still return NULL. If two kinds shared a slot, the later one would return gc_hook. */
    EXPECT_EQ("XESetCreateGC", 1, XESetCreateGC(display, 1, gc_hook) == NULL);
    EXPECT_EQ("XESetCopyGC", 1, XESetCopyGC(display, 1, gc_hook) == NULL);
    EXPECT_EQ("XESetFlushGC", 1, XESetFlushGC(display, 1, gc_hook) == NULL);
    EXPECT_EQ("XESetFreeGC", 1, XESetFreeGC(display, 1, gc_hook) == NULL);
    EXPECT_EQ("XESetCreateFont", 1, XESetCreateFont(display, 1, font_hook) == NULL);
    EXPECT_EQ("XESetFreeFont", 1, XESetFreeFont(display, 1, font_hook) == NULL);
    EXPECT_EQ("XESetErrorString", 1, XESetErrorString(display, 1, error_string_hook) == NULL);
    EXPECT_EQ("XESetPrintErrorValues", 1, XESetPrintErrorValues(display, 1, print_error_hook) == NULL);
    EXPECT_EQ("XESetBeforeFlush", 1, XESetBeforeFlush(display, 1, before_flush_hook) == NULL);
}

/* Compares the per-screen calls with their per-display counterparts for screen 0, then checks the
   fixed values and the connection calls. It removes its own after-function again, so the later
   groups run without it. */
static void screens_and_formats(Display *display) {
    Screen *screen = XDefaultScreenOfDisplay(display);
    /* Starts at a value that no list call should leave behind, so a call that forgets to write its
       count fails the check. */
    int count = -1;
    int *depths;
    XPixmapFormatValues *formats;
    EXPECT_EQ("XDisplayOfScreen", 1, XDisplayOfScreen(screen) == display);
    EXPECT_EQ("XDefaultColormapOfScreen", XDefaultColormap(display, 0), XDefaultColormapOfScreen(screen));
    EXPECT_EQ("XDefaultDepthOfScreen", XDefaultDepth(display, 0), XDefaultDepthOfScreen(screen));
    EXPECT_EQ("XDefaultGCOfScreen", 1, XDefaultGCOfScreen(screen) == XDefaultGC(display, 0));
    EXPECT_EQ("XPlanesOfScreen", XDisplayPlanes(display, 0), XPlanesOfScreen(screen));
    EXPECT_EQ("XCellsOfScreen", XDisplayCells(display, 0), XCellsOfScreen(screen));
    /* One colormap at most and at least, in agreement with the single entry
       XListInstalledColormaps must give in atoms_and_colours. */
    EXPECT_EQ("XMaxCmapsOfScreen", 1, XMaxCmapsOfScreen(screen));
    EXPECT_EQ("XMinCmapsOfScreen", 1, XMinCmapsOfScreen(screen));
    EXPECT_EQ("XDoesBackingStore", NotUseful, XDoesBackingStore(screen));
    EXPECT_EQ("XDoesSaveUnders", False, XDoesSaveUnders(screen));
    EXPECT_EQ("XEventMaskOfScreen", 0, XEventMaskOfScreen(screen));
    EXPECT_EQ("XScreenNumberOfScreen", 0, XScreenNumberOfScreen(screen));
    /* Without a screen there is no number to give, and 0 would be mistaken for the first screen. */
    EXPECT_EQ("XScreenNumberOfScreen(NULL)", -1, XScreenNumberOfScreen(NULL));
    EXPECT_EQ("XWidthMMOfScreen", XDisplayWidthMM(display, 0), XWidthMMOfScreen(screen));
    EXPECT_EQ("XHeightMMOfScreen", XDisplayHeightMM(display, 0), XHeightMMOfScreen(screen));
    EXPECT_EQ("WidthMMOfScreen > 0", 1, WidthMMOfScreen(screen) > 0 && HeightMMOfScreen(screen) > 0);
    EXPECT_EQ("XVisualIDFromVisual", XDefaultVisual(display, 0)->visualid,
              XVisualIDFromVisual(XDefaultVisual(display, 0)));
    depths = XListDepths(display, 0, &count);
    EXPECT_EQ("XListDepths count", 1, count);
    /* The test for NULL turns a missing list into a reported -1 instead of a crash, and the checks
       after it still run. The other lists below are read in the same way. */
    EXPECT_EQ("XListDepths[0]", 24, depths ? depths[0] : -1);
    XFree(depths);
    formats = XListPixmapFormats(display, &count);
    EXPECT_EQ("XListPixmapFormats count", 2, count);
    /* The check relies on the order of the list: the format for depth 24 must be its second entry.
       A pixel of that depth takes 32 bits, so 8 of them are unused. */
    EXPECT_EQ("format 24 bits per pixel", 32, formats ? formats[1].bits_per_pixel : -1);
    XFree(formats);
    /* AllPlanes has every bit set, which is -1 once cast to long. Both sides are cast alike, so
       the comparison also holds where long is 64 bits wide. */
    EXPECT_EQ("XAllPlanes", (long)AllPlanes, (long)XAllPlanes());
    EXPECT_EQ("XImageByteOrder", LSBFirst, XImageByteOrder(display));
    EXPECT_EQ("XBitmapBitOrder", LSBFirst, BitmapBitOrder(display));
    EXPECT_EQ("XBitmapUnit", 32, BitmapUnit(display));
    EXPECT_EQ("XBitmapPad", 32, XBitmapPad(display));
    EXPECT_EQ("XProtocolRevision", 0, ProtocolRevision(display));
    /* Holds only while no request is outstanding: the next serial number is then exactly one more
       than the last one processed. */
    EXPECT_EQ("XNextRequest after XLastKnownRequestProcessed", XLastKnownRequestProcessed(display) + 1,
              XNextRequest(display));
    /* Request sizes count units of 4 bytes. 65535 is the most a 16-bit length field holds, and
       4194303 (2^22 - 1) units are 16777212 bytes. */
    EXPECT_EQ("XMaxRequestSize", 65535, XMaxRequestSize(display));
    EXPECT_EQ("XExtendedMaxRequestSize", 4194303, XExtendedMaxRequestSize(display));
    EXPECT_EQ("XDisplayMotionBufferSize", 0, XDisplayMotionBufferSize(display));
    EXPECT_EQ("XNoOp", 1, XNoOp(display));
    EXPECT_EQ("XSetAfterFunction first", 1, XSetAfterFunction(display, after_function) == NULL);
    /* Returns the function set one line above and also removes it, so the requests after this line
       do not run it. */
    EXPECT_EQ("XSetAfterFunction again", 1, XSetAfterFunction(display, NULL) == after_function);
    /* 0 is the failure status here: the watch is not accepted. The two calls after it return
       nothing, so the test shows only that they link and come back. */
    EXPECT_EQ("XAddConnectionWatch", 0, XAddConnectionWatch(display, watch, NULL));
    XRemoveConnectionWatch(display, watch, NULL);
    XProcessInternalConnection(display, 0);
    {
        /* A pointer that is not NULL and is not dereferenced here. The check for NULL can pass
           only if the call writes its output, even when there is nothing to list. */
        int *fds = (int *)1;
        EXPECT_EQ("XInternalConnectionNumbers", 0, XInternalConnectionNumbers(display, &fds, &count));
        EXPECT_EQ("no internal connections", 1, fds == NULL && count == 0);
    }
    /* These two calls give no result to check; reaching the next line is the test. The exit
       handler stays installed until the display is closed. */
    XSetAuthorization(NULL, 0, NULL, 0);
    XSetIOErrorExitHandler(display, io_error_exit, NULL);
    EXPECT_EQ("XFreeThreads", 1, XFreeThreads());
    {
        /* Xpermalloc hands out memory meant to last as long as the process, so there is no
           matching free. The memset shows that all 16 bytes can be written. */
        char *kept = Xpermalloc(16);
        EXPECT_EQ("Xpermalloc", 1, kept != NULL);
        if (kept) memset(kept, 0, 16);
    }
    EXPECT_EQ("XDefaultString", 0, (long)strlen(XDefaultString()));
    {
        /* The cleared cookie belongs to no event, so there is no data to fetch. XFreeEventData
           must then accept a cookie that holds nothing. */
        XGenericEventCookie cookie;
        memset(&cookie, 0, sizeof cookie);
        EXPECT_EQ("XGetEventData", False, XGetEventData(display, &cookie));
        XFreeEventData(display, &cookie);
    }
}

/* Works on the default colormap throughout. The atom checks come in a fixed order, because the
   second name has to be unknown at first and is created by the test itself. */
static void atoms_and_colours(Display *display, Window window) {
    char *names[2] = {"WM_PROTOCOLS", "PELLMARK_API_CALLS_UNMADE"};
    Atom atoms[2];
    char *back[2] = {NULL, NULL};
    unsigned long pixels[4], masks[4], rmask, gmask, bmask;
    XColor colours[2];
    Colormap *installed;
    int count = -1;
    /* only_if_exists is True, so the call creates nothing and its status is 0 as soon as one name
       is missing. Interning the second name anywhere before this line would break the check. */
    EXPECT_EQ("XInternAtoms with an unknown name", 0, XInternAtoms(display, names, 2, True, atoms));
    EXPECT_EQ("the unknown name's atom", None, atoms[1]);
    EXPECT_EQ("XInternAtoms making them", 1, XInternAtoms(display, names, 2, False, atoms));
    EXPECT_EQ("XGetAtomNames", 1, XGetAtomNames(display, atoms, 2, back));
    EXPECT_EQ("the names read back", 1,
              back[0] && back[1] && strcmp(back[0], names[0]) == 0 && strcmp(back[1], names[1]) == 0);
    /* Each name comes in its own allocation; the array that holds them is a local. */
    XFree(back[0]);
    XFree(back[1]);

    /* Private, writable cells must be refused, as they are in a read-only colormap. The output
       arrays therefore hold nothing usable afterwards and are not read. */
    EXPECT_EQ("XAllocColorCells", 0,
              XAllocColorCells(display, XDefaultColormap(display, 0), False, masks, 1, pixels, 2));
    EXPECT_EQ("XAllocColorPlanes", 0,
              XAllocColorPlanes(display, XDefaultColormap(display, 0), False, pixels, 1, 1, 1, 1,
                                &rmask, &gmask, &bmask));
    XStoreNamedColor(display, XDefaultColormap(display, 0), "red", 0, DoRed | DoGreen | DoBlue);
    /* XQueryColors must widen 8 bits to 16 so that full intensity stays full: 0xFF times 0x101 is
       0xFFFF. A plain shift by 8 would give 0xFF00 and fail both colour checks. */
    colours[0].pixel = 0xFF8000;
    colours[1].pixel = 0x0000FF;
    EXPECT_EQ("XQueryColors", 1, XQueryColors(display, XDefaultColormap(display, 0), colours, 2));
    EXPECT_EQ("XQueryColors red of 0xFF8000", 0xFFFF, colours[0].red);
    EXPECT_EQ("XQueryColors blue of 0x0000FF", 0xFFFF, colours[1].blue);
    EXPECT_EQ("XUninstallColormap", 1, XUninstallColormap(display, XDefaultColormap(display, 0)));
    /* Asked right after XUninstallColormap, so the default colormap must still count as installed. */
    installed = XListInstalledColormaps(display, window, &count);
    EXPECT_EQ("XListInstalledColormaps count", 1, count);
    EXPECT_EQ("the installed colormap", XDefaultColormap(display, 0), installed ? installed[0] : None);
    XFree(installed);
    /* The copy has the same id as the original, so it is no separate resource that would need
       freeing. */
    EXPECT_EQ("XCopyColormapAndFree", XDefaultColormap(display, 0),
              XCopyColormapAndFree(display, XDefaultColormap(display, 0)));
    EXPECT_EQ("XSetWindowColormap", 1, XSetWindowColormap(display, window, XDefaultColormap(display, 0)));
    /* An id that names no window must give status 0 at once, instead of stopping the program
       through an error handler. */
    EXPECT_EQ("XSetWindowColormap on no window", 0, XSetWindowColormap(display, 0x7FFFFFF0, 1));
}

/* Cursors, size queries and window requests come first, cut buffers last. The buffer checks build
   on each other: what is stored, rotated and fetched follows one string through the ring. */
static void cursors_windows_and_buffers(Display *display, Window window) {
    XColor black, white;
    Cursor cursor;
    unsigned int width = 0, height = 0;
    char *fetched;
    int n = -1;
    memset(&black, 0, sizeof black);
    /* Filling the structure with 0xFF bytes sets red, green and blue to 0xFFFF, which is white;
       the zeroed one above is black. */
    memset(&white, 0xFF, sizeof white);
    /* Neither a source nor a mask pixmap is given. The call must still return a cursor id that
       XDefineCursor and XRecolorCursor accept. */
    cursor = XCreatePixmapCursor(display, None, None, &black, &white, 0, 0);
    EXPECT_EQ("XCreatePixmapCursor is a cursor", 1, cursor != None);
    EXPECT_EQ("XDefineCursor with it", 1, XDefineCursor(display, window, cursor));
    EXPECT_EQ("XRecolorCursor", 1, XRecolorCursor(display, cursor, &white, &black));
    /* The window still uses this cursor. Under X rules freeing the id only drops the name, and the
       cursor itself lives on while a window refers to it. */
    XFreeCursor(display, cursor);
    /* In the standard cursor font each shape is followed by its mask, hence the + 1. Both font
       arguments are None, and a cursor is still expected. */
    cursor = XCreateGlyphCursor(display, None, None, XC_watch, XC_watch + 1, &black, &white);
    EXPECT_EQ("XCreateGlyphCursor is a cursor", 1, cursor != None);
    XFreeCursor(display, cursor);
    /* 17 x 9 is neither square nor a power of two, so an answer rounded to a usual cursor size
       would fail the width check. */
    EXPECT_EQ("XQueryBestSize", 1, XQueryBestSize(display, CursorShape, window, 17, 9, &width, &height));
    EXPECT_EQ("XQueryBestSize width", 17, width);
    EXPECT_EQ("XQueryBestCursor", 1, XQueryBestCursor(display, window, 32, 32, &width, &height));
    EXPECT_EQ("XQueryBestTile", 1, XQueryBestTile(display, window, 8, 4, &width, &height));
    EXPECT_EQ("XQueryBestTile height", 4, height);
    EXPECT_EQ("XQueryBestStipple", 1, XQueryBestStipple(display, window, 16, 16, &width, &height));
    /* With nowhere to write the result the call must return 0 and must not store through the NULL
       pointers. */
    EXPECT_EQ("XQueryBestStipple without outputs", 0, XQueryBestStipple(display, window, 1, 1, NULL, NULL));

    EXPECT_EQ("XSetWindowBorderPixmap", 1, XSetWindowBorderPixmap(display, window, None));
    EXPECT_EQ("XSetWindowBorderWidth", 1, XSetWindowBorderWidth(display, window, 3));
    EXPECT_EQ("XSetWindowBorderWidth on no window", 0, XSetWindowBorderWidth(display, 0x7FFFFFF0, 3));
    /* The window has no subwindows yet, so this call and the three after it have nothing to
       reorder or unmap. They must still report success. */
    EXPECT_EQ("XCirculateSubwindows", 1, XCirculateSubwindows(display, window, RaiseLowest));
    EXPECT_EQ("XCirculateSubwindowsUp", 1, XCirculateSubwindowsUp(display, window));
    EXPECT_EQ("XCirculateSubwindowsDown", 1, XCirculateSubwindowsDown(display, window));
    EXPECT_EQ("XUnmapSubwindows", 1, XUnmapSubwindows(display, window));
    XFlushGC(display, XDefaultGC(display, 0));

    /* The call stands left of the && because n is valid only after it has run. NULL alone is not
       enough: the length must have been set to 0 too. */
    EXPECT_EQ("XFetchBuffer of an empty buffer", 1, XFetchBuffer(display, &n, 3) == NULL && n == 0);
    /* XStoreBytes writes buffer 0, which is why "cut" is looked for in buffer 1 after the
       rotation. */
    EXPECT_EQ("XStoreBytes", 1, XStoreBytes(display, "cut", 3));
    EXPECT_EQ("XStoreBuffer 1", 1, XStoreBuffer(display, "one", 3, 1));
    /* The cut buffers are numbered 0 to 7, so 8 is the first number that must be refused. */
    EXPECT_EQ("XStoreBuffer 8", 0, XStoreBuffer(display, "x", 1, 8));
    /* Rotating by 1 moves buffer n to n + 1, modulo 8: "cut" goes from 0 to 1 and "one" from 1 to
       2. */
    EXPECT_EQ("XRotateBuffers", 1, XRotateBuffers(display, 1));
    fetched = XFetchBuffer(display, &n, 1);
    EXPECT_EQ("buffer 0 rotated to 1", 1, fetched && n == 3 && memcmp(fetched, "cut", 3) == 0);
    XFree(fetched);
    /* Undoes the rotation, so XFetchBytes, which reads buffer 0, finds "cut" again. */
    EXPECT_EQ("XRotateBuffers back", 1, XRotateBuffers(display, -1));
    fetched = XFetchBytes(display, &n);
    EXPECT_EQ("XFetchBytes", 1, fetched && n == 3 && memcmp(fetched, "cut", 3) == 0);
    XFree(fetched);
}

/* Many of these requests must be accepted without changing what the matching query reports. Where
   a setter is followed by its getter, the requested value differs from the expected answer on
   purpose. Several outputs are reused, so a stale value from an earlier call has to differ from
   the next expected one. */
static void absent_facilities(Display *display, Window window) {
    XHostAddress host;
    XKeyboardControl control;
    XKeyboardState state;
    XModifierKeymap *map;
    unsigned char buttons[8];
    static const unsigned char identity[3] = {1, 2, 3}, swapped[3] = {3, 2, 1};
    KeySym keysym = XK_a;
    char keys[32];
    int a = -1, b = -1, c = -1, d = -1, n = -1;
    /* Starts as True, so the False expected from XListHosts must have been written by the call. */
    Bool access = True;
    memset(&host, 0, sizeof host);
    host.family = FamilyInternet;
    EXPECT_EQ("XAddHost", 1, XAddHost(display, &host));
    EXPECT_EQ("XAddHosts", 1, XAddHosts(display, &host, 1));
    EXPECT_EQ("XListHosts", 1, XListHosts(display, &n, &access) == NULL && n == 0 && access == False);
    EXPECT_EQ("XRemoveHost", 1, XRemoveHost(display, &host));
    EXPECT_EQ("XRemoveHosts", 1, XRemoveHosts(display, &host, 1));
    EXPECT_EQ("XSetAccessControl", 1, XSetAccessControl(display, EnableAccess));
    EXPECT_EQ("XEnableAccessControl", 1, XEnableAccessControl(display));
    EXPECT_EQ("XDisableAccessControl", 1, XDisableAccessControl(display));

    memset(&control, 0, sizeof control);
    /* Asks for a bell of 0 percent, since the structure is zeroed. The state read next must still
       say 50: the request succeeds but changes nothing. */
    EXPECT_EQ("XChangeKeyboardControl", 1, XChangeKeyboardControl(display, KBBellPercent, &control));
    EXPECT_EQ("XGetKeyboardControl", 1, XGetKeyboardControl(display, &state));
    EXPECT_EQ("global auto repeat", AutoRepeatModeOn, state.global_auto_repeat);
    EXPECT_EQ("bell percent", 50, state.bell_percent);
    EXPECT_EQ("XAutoRepeatOff", 1, XAutoRepeatOff(display));
    EXPECT_EQ("XAutoRepeatOn", 1, XAutoRepeatOn(display));
    /* Asks for an acceleration of 3/1 and a threshold of 2, while XGetPointerControl must go on
       reporting 2/1 and 4. */
    EXPECT_EQ("XChangePointerControl", 1, XChangePointerControl(display, True, True, 3, 1, 2));
    EXPECT_EQ("XGetPointerControl", 1, XGetPointerControl(display, &a, &b, &c));
    EXPECT_EQ("pointer acceleration", 1, a == 2 && b == 1 && c == 4);
    /* The identity mapping changes nothing and can be accepted, even though it names 3 buttons and
       the query below reports 5. Swapping buttons 1 and 3 would be a real change and must be
       refused. */
    EXPECT_EQ("XSetPointerMapping identity", MappingSuccess, XSetPointerMapping(display, identity, 3));
    EXPECT_EQ("XSetPointerMapping swapped", MappingFailed, XSetPointerMapping(display, swapped, 3));
    /* The return value is the number of buttons, not the room offered. Of the 8 bytes only the
       first 5 carry an answer, so buttons[4] is the last one that may be read. */
    EXPECT_EQ("XGetPointerMapping", 5, XGetPointerMapping(display, buttons, 8));
    EXPECT_EQ("button 5 maps to 5", 5, buttons[4]);
    EXPECT_EQ("XChangeKeyboardMapping", 0, XChangeKeyboardMapping(display, 38, 1, &keysym, 1));
    /* A modifier map holds 8 rows of max_keypermod keycodes; the row of modifier m starts at m *
       max_keypermod. With a width of 1 a row has room for a single key. */
    map = XGetModifierMapping(display);
    EXPECT_EQ("XGetModifierMapping", 1, map != NULL && map->max_keypermod == 1);
    EXPECT_EQ("XSetModifierMapping", MappingFailed, XSetModifierMapping(display, map));
    /* A full row makes Xlib build a wider map and free the old one, so only the returned pointer
       may be used afterwards. The width goes from 1 to 2, and the new key lands at ShiftMapIndex *
       2 + 1, the second place in its row. */
    map = XInsertModifiermapEntry(map, 0xA0, ShiftMapIndex);
    EXPECT_EQ("XInsertModifiermapEntry grows a full row", 2, map ? map->max_keypermod : -1);
    EXPECT_EQ("the new key", 0xA0, map ? map->modifiermap[ShiftMapIndex * 2 + 1] : 0);
    /* Deleting writes 0 into the slot and leaves the width at 2, so the same index is still right. */
    map = XDeleteModifiermapEntry(map, 0xA0, ShiftMapIndex);
    EXPECT_EQ("XDeleteModifiermapEntry", 0, map ? map->modifiermap[ShiftMapIndex * 2 + 1] : 1);
    /* Modifiers are numbered 0 to 7. The refusal must leave the map intact, because the next line
       frees it. */
    EXPECT_EQ("XInsertModifiermapEntry, modifier 8", 1, XInsertModifiermapEntry(map, 1, 8) == NULL);
    XFreeModifiermap(map);
    /* A width of 0 is a valid map without any slots, unlike the two widths refused below. 255 is
       the widest, because the protocol sends the width as one byte. */
    map = XNewModifiermap(0);
    EXPECT_EQ("XNewModifiermap(0)", 1, map != NULL && map->max_keypermod == 0);
    EXPECT_EQ("XNewModifiermap(256), wider than the protocol carries", 1, XNewModifiermap(256) == NULL);
    EXPECT_EQ("XNewModifiermap(-1)", 1, XNewModifiermap(-1) == NULL);
    /* The map grows from width 0 to 1, so the row of Control starts at ControlMapIndex * 1 and its
       first slot is free. */
    map = XInsertModifiermapEntry(map, 0x10, ControlMapIndex);
    EXPECT_EQ("an entry in an empty map", 0x10, map ? map->modifiermap[ControlMapIndex] : 0);
    XFreeModifiermap(map);
    /* 32 bytes are 256 bits, one for each keycode. Which keys are down depends on the user, so
       only the return value is checked. */
    EXPECT_EQ("XQueryKeymap", 1, XQueryKeymap(display, keys));

    /* From here to XSetCloseDownMode only return values are pinned. In Xlib such requests have no
       reply and return 1 once queued, so a 1 does not prove that a grab or a save set took effect. */
    EXPECT_EQ("XGrabButton", 1, XGrabButton(display, AnyButton, AnyModifier, window, False,
                                            ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None));
    EXPECT_EQ("XUngrabButton", 1, XUngrabButton(display, AnyButton, AnyModifier, window));
    EXPECT_EQ("XGrabKey", 1, XGrabKey(display, AnyKey, AnyModifier, window, False, GrabModeAsync,
                                      GrabModeAsync));
    EXPECT_EQ("XUngrabKey", 1, XUngrabKey(display, AnyKey, AnyModifier, window));
    EXPECT_EQ("XAllowEvents", 1, XAllowEvents(display, AsyncPointer, CurrentTime));
    EXPECT_EQ("XChangeActivePointerGrab", 1,
              XChangeActivePointerGrab(display, ButtonPressMask, None, CurrentTime));
    EXPECT_EQ("XGrabServer", 1, XGrabServer(display));
    EXPECT_EQ("XUngrabServer", 1, XUngrabServer(display));
    EXPECT_EQ("XAddToSaveSet", 1, XAddToSaveSet(display, window));
    EXPECT_EQ("XRemoveFromSaveSet", 1, XRemoveFromSaveSet(display, window));
    EXPECT_EQ("XChangeSaveSet", 1, XChangeSaveSet(display, window, SetModeInsert));
    /* AllTemporary names clients that have already ended but left resources behind, so this does
       not end the running program. */
    EXPECT_EQ("XKillClient", 1, XKillClient(display, AllTemporary));
    /* DestroyAll is the default, so closing the display in main behaves as if this had not been
       called. */
    EXPECT_EQ("XSetCloseDownMode", 1, XSetCloseDownMode(display, DestroyAll));

    EXPECT_EQ("XSetFontPath", 1, XSetFontPath(display, NULL, 0));
    EXPECT_EQ("XGetFontPath", 1, XGetFontPath(display, &n) == NULL && n == 0);
    XFreeFontPath(NULL);
    /* The timeout of 600 and interval of 60 must not be reported back: the query below expects 0
       for both, and default blanking and exposures. */
    EXPECT_EQ("XSetScreenSaver", 1, XSetScreenSaver(display, 600, 60, PreferBlanking, AllowExposures));
    EXPECT_EQ("XGetScreenSaver", 1, XGetScreenSaver(display, &a, &b, &c, &d));
    /* a, b and c still held the pointer values 2, 1 and 4 before the query, so the expected zeros
       cannot be leftovers. */
    EXPECT_EQ("the saver is off", 1, a == 0 && b == 0 && c == DefaultBlanking && d == DefaultExposures);
    EXPECT_EQ("XForceScreenSaver", 1, XForceScreenSaver(display, ScreenSaverReset));
    EXPECT_EQ("XActivateScreenSaver", 1, XActivateScreenSaver(display));
    EXPECT_EQ("XResetScreenSaver", 1, XResetScreenSaver(display));

    EXPECT_EQ("XListExtensions", 1, XListExtensions(display, &n) == NULL && n == 0);
    XFreeExtensionList(NULL);
    /* No extension is listed above, and asking for one by name must agree with that by returning
       NULL. */
    EXPECT_EQ("XInitExtension", 1, XInitExtension(display, "SHAPE") == NULL);
    EXPECT_EQ("XAddExtension", 1, XAddExtension(display) == NULL);
    {
        XEDataObject object;
        /* Both nodes live on the stack and are linked by the list itself, so the list must not be
           freed or used outside this block. They are cleared first, because the structure also
           holds a link and a free function. */
        XExtData first, second, *list = NULL;
        object.display = display;
        EXPECT_EQ("XEHeadOfExtensionList", 1, XEHeadOfExtensionList(object) == NULL);
        memset(&first, 0, sizeof first);
        memset(&second, 0, sizeof second);
        first.number = 7;
        second.number = 9;
        XAddToExtensionList(&list, &first);
        XAddToExtensionList(&list, &second);
        /* Finding number 7 after number 9 was added shows that adding a node keeps the older ones
           linked. */
        EXPECT_EQ("XFindOnExtensionList 7", 1, XFindOnExtensionList(&list, 7) == &first);
        EXPECT_EQ("XFindOnExtensionList 8", 1, XFindOnExtensionList(&list, 8) == NULL);
    }
    {
        XTimeCoord *motion = XGetMotionEvents(display, window, 0, CurrentTime, &n);
        /* Consistent with the motion buffer size of 0 checked in screens_and_formats. */
        EXPECT_EQ("XGetMotionEvents", 1, motion == NULL && n == 0);
    }
}

/* Covers helpers that mostly compute on the client: geometry strings, contexts and size hints. The
   one hints structure is reused, first as input to XWMGeometry and then for the window properties,
   with its flags deciding which fields count. */
static void client_side_utilities(Display *display, Window window) {
    /* Parts missing from a string must keep the 0 set before the call. In "-0+5" the x is 0 either
       way, so XNegative is the only sign that it counts from the right edge. A malformed string
       gives NoValue and leaves the outputs alone, even for a part already read, such as the 80 in
       "80x". */
    static const struct {
        const char *text;
        int mask, x, y;
        unsigned int width, height;
    } geometries[] = {
        {"=80x24+10-20", WidthValue | HeightValue | XValue | YValue | YNegative, 10, -20, 80, 24},
        {"100x50", WidthValue | HeightValue, 0, 0, 100, 50},
        {"-0+5", XValue | YValue | XNegative, 0, 5, 0, 0},
        {"640", WidthValue, 0, 0, 640, 0},
        {"x12", HeightValue, 0, 0, 0, 12},
        {"80x", NoValue, 0, 0, 0, 0},
        {"80x24+", NoValue, 0, 0, 0, 0},
        {"80y24", NoValue, 0, 0, 0, 0},
        {"", NoValue, 0, 0, 0, 0},
    };
    XSizeHints hints;
    XPointer found = NULL;
    XContext context = XUniqueContext();
    XStandardColormap *standard, *standard_list = NULL;
    /* Points at a real window first, so the later check for NULL proves that XGetWMColormapWindows
       wrote its output. */
    Window *colormap_windows = &window;
    int x, y, gravity, width, height, count = -1;
    size_t i;
    for (i = 0; i < sizeof geometries / sizeof geometries[0]; ++i) {
        unsigned int w = 0, h = 0;
        char what[80];
        /* Reset for each row; otherwise the values of one string would show through in the next. */
        x = 0, y = 0;
        snprintf(what, sizeof what, "XParseGeometry(\"%s\") mask", geometries[i].text);
        EXPECT_EQ(what, geometries[i].mask, XParseGeometry(geometries[i].text, &x, &y, &w, &h));
        snprintf(what, sizeof what, "XParseGeometry(\"%s\") values", geometries[i].text);
        EXPECT_EQ(what, 1, x == geometries[i].x && y == geometries[i].y && w == geometries[i].width &&
                               h == geometries[i].height);
    }
    EXPECT_EQ("XParseGeometry(NULL)", NoValue, XParseGeometry(NULL, &x, &y, NULL, NULL));

    memset(&hints, 0, sizeof hints);
    /* Only the base size and the increments are marked as valid, so the zeroed minimum and maximum
       sizes must be ignored. */
    hints.flags = PBaseSize | PResizeInc;
    hints.base_width = 4;
    hints.base_height = 2;
    hints.width_inc = 6;
    hints.height_inc = 13;
    /* The first string is the user's and overrides the default in the second. Its size counts
       character cells: 4 + 80 * 6 is 484 pixels wide, and 2 + 24 * 13 is 314 high. */
    EXPECT_EQ("XWMGeometry mask", WidthValue | HeightValue | XValue | YValue | XNegative | YNegative,
              XWMGeometry(display, 0, "80x24-0-0", "10x10+0+0", 1, &hints, &x, &y, &width, &height,
                          &gravity));
    EXPECT_EQ("XWMGeometry width: base + 80 columns of 6", 4 + 80 * 6, width);
    EXPECT_EQ("XWMGeometry height: base + 24 rows of 13", 2 + 24 * 13, height);
    /* "-0" puts the outer right edge at the screen's edge. The border of 1 counts on both sides,
       hence the + 2. */
    EXPECT_EQ("XWMGeometry x at the right edge", XDisplayWidth(display, 0) - (width + 2), x);
    EXPECT_EQ("XWMGeometry y at the bottom edge", XDisplayHeight(display, 0) - (height + 2), y);
    EXPECT_EQ("XWMGeometry gravity", SouthEastGravity, gravity);
    /* The mask covers only what the user's string gave. With none it is NoValue, although the
       position still comes from the default, 7 and 8. */
    EXPECT_EQ("XWMGeometry defaults only", NoValue,
              XWMGeometry(display, 0, NULL, "2x3+7+8", 0, &hints, &x, &y, &width, &height, &gravity));
    EXPECT_EQ("XWMGeometry default position", 1, x == 7 && y == 8 && gravity == NorthWestGravity);

    EXPECT_EQ("XFindContext before saving", XCNOENT, XFindContext(display, window, context, &found));
    /* A context stores the pointer, not the text, so the data must outlive the entry; a string
       literal does. */
    EXPECT_EQ("XSaveContext", XCSUCCESS, XSaveContext(display, window, context, "data"));
    EXPECT_EQ("XFindContext", XCSUCCESS, XFindContext(display, window, context, &found));
    EXPECT_EQ("the saved pointer", 1, found && strcmp(found, "data") == 0);
    /* Entries are found by window and context together, so a fresh context must find nothing for
       the same window. */
    EXPECT_EQ("another context", XCNOENT, XFindContext(display, window, XUniqueContext(), &found));
    EXPECT_EQ("XStringToContext is stable", XStringToContext("pellmark"), XStringToContext("pellmark"));
    EXPECT_EQ("XDeleteContext", XCSUCCESS, XDeleteContext(display, window, context));
    EXPECT_EQ("XDeleteContext again", XCNOENT, XDeleteContext(display, window, context));

    standard = XAllocStandardColormap();
    EXPECT_EQ("XAllocStandardColormap", 1, standard != NULL && standard->colormap == None);
    EXPECT_EQ("XGetRGBColormaps", 0,
              XGetRGBColormaps(display, window, &standard_list, &count, XA_RGB_DEFAULT_MAP));
    EXPECT_EQ("no standard colormaps", 1, standard_list == NULL && count == 0);
    XSetRGBColormaps(display, window, standard, 1, XA_RGB_DEFAULT_MAP);
    /* Must come before the setter below. The set above went to XA_RGB_DEFAULT_MAP, so nothing has
       been stored under XA_RGB_BEST_MAP yet. */
    EXPECT_EQ("XGetStandardColormap", 0, XGetStandardColormap(display, window, standard, XA_RGB_BEST_MAP));
    XSetStandardColormap(display, window, standard, XA_RGB_BEST_MAP);
    XFree(standard);

    /* Replaces the earlier flags, so the base size and increments still in the structure no longer
       count. The minimum of 50 x 40 stays below the 70 x 48 that windows_and_text later expects of
       this window. */
    hints.flags = PMinSize;
    hints.min_width = 50;
    hints.min_height = 40;
    XSetWMSizeHints(display, window, &hints, XA_WM_NORMAL_HINTS);
    XSetWMSizeHints(display, window, &hints, XA_WM_ZOOM_HINTS);
    EXPECT_EQ("XSetZoomHints", 1, XSetZoomHints(display, window, &hints));
    /* Setting the zoom hints succeeds, yet reading them back must report none. The colormap
       windows below follow the same pattern. */
    EXPECT_EQ("XGetZoomHints", 0, XGetZoomHints(display, window, &hints));
    EXPECT_EQ("XSetWMColormapWindows", 1, XSetWMColormapWindows(display, window, &window, 1));
    EXPECT_EQ("XGetWMColormapWindows", 0,
              XGetWMColormapWindows(display, window, &colormap_windows, &count));
    EXPECT_EQ("no colormap windows", 1, colormap_windows == NULL && count == 0);
}

/* Moves, resizes and reparents the window from main, so the order matters: the checks on siblings,
   parent and child count hold only before `other` becomes a subwindow. Text and image checks
   follow and draw into the same window. */
static void windows_and_text(Display *display, Window window) {
    Window other = XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 32, 32, 0, 0, 0);
    Window stack[2], root = None, parent = None, *children = NULL;
    unsigned int nchildren = 0, width = 0, height = 0, border, depth, i;
    int x = 0, y = 0, seen = 0;
    XWindowChanges changes;
    /* Each character is a high byte and a low byte. With a high byte of 0 the text is the same as
       the 8-bit "Hello", so both must measure alike. */
    static const XChar2b hello16[5] = {{0, 'H'}, {0, 'e'}, {0, 'l'}, {0, 'l'}, {0, 'o'}};
    XFontStruct *font = XLoadQueryFont(display, "fixed");
    unsigned long value = 0;
    Bool supported = False;
    int direction, ascent, descent;
    XCharStruct overall16, overall8;

    EXPECT_EQ("XQueryTree of the root", 1,
              XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &nchildren));
    /* Counts matches instead of stopping at the first: exactly 2 means that each window is listed
       once, since a duplicate would give 3. */
    for (i = 0; i < nchildren; ++i) seen += children[i] == window || children[i] == other;
    EXPECT_EQ("the root's children include both windows", 2, seen);
    EXPECT_EQ("the root has no parent", None, parent);
    XFree(children);
    EXPECT_EQ("XQueryTree of a window", 1, XQueryTree(display, window, &root, &parent, &children, &nchildren));
    EXPECT_EQ("a window's parent is the root", 1, parent == XDefaultRootWindow(display) && nchildren == 0);
    EXPECT_EQ("XLowerWindow", 1, XLowerWindow(display, window));
    EXPECT_EQ("XLowerWindow of no window", 0, XLowerWindow(display, 0x7FFFFFF0));
    /* The array runs from top to bottom, so `window` ends up below `other`. */
    stack[0] = other;
    stack[1] = window;
    EXPECT_EQ("XRestackWindows", 1, XRestackWindows(display, stack, 2));
    memset(&changes, 0, sizeof changes);
    changes.x = 30;
    changes.y = 40;
    changes.width = 70;
    changes.stack_mode = Below;
    /* Only the fields named in the mask may be read. The height in the structure is 0 but CWHeight
       is absent, so the window must keep the 48 it was created with, as checked further down. */
    EXPECT_EQ("XConfigureWindow", 1, XConfigureWindow(display, window, CWX | CWY | CWWidth | CWStackMode, &changes));
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    EXPECT_EQ("configured width", 70, width);
    {
        /* Moving by CWX alone keeps y: the client area's screen origin moves 20 right. */
        int before_x = 0, before_y = 0, after_x = 0, after_y = 0;
        Window child;
        /* Screen positions are compared as a difference, because a frame around the window may
           shift the client area away from the requested coordinates. x goes from 30 to 50, hence
           20. */
        XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &before_x, &before_y, &child);
        changes.x = 50;
        XConfigureWindow(display, window, CWX, &changes);
        XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &after_x, &after_y, &child);
        EXPECT_EQ("CWX alone: x moved by", 20, after_x - before_x);
        EXPECT_EQ("CWX alone: y moved by", 0, after_y - before_y);
    }
    EXPECT_EQ("height kept", 48, height);
    /* The window is on screen 0, so the call must fail for a different screen number. */
    EXPECT_EQ("XReconfigureWMWindow, screen 1", 0, XReconfigureWMWindow(display, window, 1, CWX, &changes));
    EXPECT_EQ("XReparentWindow to the root", 1, XReparentWindow(display, window, XDefaultRootWindow(display), 5, 6));
    /* A window cannot be its own parent, so this must be refused and leave the tree as it was. */
    EXPECT_EQ("XReparentWindow into itself", 0, XReparentWindow(display, window, window, 5, 6));
    {
        /* A top-level window reparented into a window becomes its subwindow. */
        Window root_return = 0, parent_return = 0, *children = NULL;
        unsigned int count = 0;
        EXPECT_EQ("XReparentWindow to a window", 1, XReparentWindow(display, other, window, 5, 6));
        XQueryTree(display, other, &root_return, &parent_return, &children, &count);
        EXPECT_EQ("the reparented window's parent", 1, parent_return == window);
        XFree(children);
    }
    /* Cells times font size plus the extra space: 10 * 7 + 4 is 74, and 2 * 13 + 6 is 32. The
       casts are needed because the variables are shared with XGetGeometry, which wants unsigned
       ones. */
    EXPECT_EQ("XGeometry mask", WidthValue | HeightValue,
              XGeometry(display, 0, "10x2", NULL, 0, 7, 13, 4, 6, &x, &y, (int *)&width, (int *)&height));
    EXPECT_EQ("XGeometry width: 10 columns of 7 + 4", 74, width);
    EXPECT_EQ("XGeometry height: 2 rows of 13 + 6", 32, height);

    EXPECT_EQ("XLoadQueryFont(fixed)", 1, font != NULL);
    /* If the font is missing, the check above has already recorded it, and the dependent checks
       are skipped instead of using a NULL font. */
    if (font) {
        EXPECT_EQ("XTextWidth16 as XTextWidth", XTextWidth(font, "Hello", 5), XTextWidth16(font, hello16, 5));
        XTextExtents(font, "Hello", 5, &direction, &ascent, &descent, &overall8);
        XTextExtents16(font, hello16, 5, &direction, &ascent, &descent, &overall16);
        EXPECT_EQ("XTextExtents16 width", overall8.width, overall16.width);
        EXPECT_EQ("XQueryTextExtents16", 1,
                  XQueryTextExtents16(display, font->fid, hello16, 5, &direction, &ascent, &descent,
                                      &overall16) != 0 && overall16.width == overall8.width);
        EXPECT_EQ("XGetFontProperty of an atom the font lacks", False,
                  XGetFontProperty(font, XA_WM_NAME, &value));
        EXPECT_EQ("XDrawString16", 1, XDrawString16(display, window, XDefaultGC(display, 0), 2, 20, hello16, 5) != 0);
        XDrawImageString16(display, window, XDefaultGC(display, 0), 2, 40, hello16, 5);
        XFreeFont(display, font);
    }
    /* Stands outside the font block because a negative count must give 0 before the NULL font is
       looked at. */
    EXPECT_EQ("XTextWidth16 of a negative count", 0, XTextWidth16(NULL, hello16, -1));
    {
        /* A writable array, because the chars field of XTextItem is not const. */
        char hello[] = "Hello";
        XTextItem items[2];
        XTextItem16 items16[1];
        XFontStruct *info = NULL;
        int count = 0;
        char **names = XListFontsWithInfo(display, "*", 4, &count, &info);
        EXPECT_EQ("XListFontsWithInfo finds fonts", 1, names != NULL && count > 0 && info != NULL);
        EXPECT_EQ("their metrics", 1, info && info[0].ascent + info[0].descent > 0);
        /* Frees the names and the metrics together, so neither needs an XFree of its own. */
        XFreeFontInfo(names, info, count);
        items[0].chars = hello;
        items[0].nchars = 5;
        items[0].delta = 0;
        /* None keeps the font already set in the GC. The delta is added to the x position before
           an item is drawn, so the second item starts 4 pixels further on than the end of the
           first. */
        items[0].font = None;
        items[1] = items[0];
        items[1].delta = 4;
        EXPECT_EQ("XDrawText", 1, XDrawText(display, window, XDefaultGC(display, 0), 2, 20, items, 2));
        items16[0].chars = (XChar2b *)hello16;
        items16[0].nchars = 5;
        items16[0].delta = 1;
        items16[0].font = None;
        EXPECT_EQ("XDrawText16", 1, XDrawText16(display, window, XDefaultGC(display, 0), 2, 30, items16, 1));
        EXPECT_EQ("XDrawText of NULL", 0, XDrawText(display, window, XDefaultGC(display, 0), 0, 0, NULL, 1));
    }
    {
        /* A 4 x 4 pixmap in 0x123456 read into the middle of an 8 x 8 image of 0xFFFFFF. */
        Pixmap pixmap = XCreatePixmap(display, window, 8, 8, 24);
        GC gc = XCreateGC(display, pixmap, 0, NULL);
        XImage *image;
        XSetForeground(display, gc, 0xFFFFFF);
        XFillRectangle(display, pixmap, gc, 0, 0, 8, 8);
        /* Taken while the pixmap is still entirely 0xFFFFFF. The corner is painted only
           afterwards, so 0x123456 can reach the image only through XGetSubImage. */
        image = XGetImage(display, pixmap, 0, 0, 8, 8, AllPlanes, ZPixmap);
        XSetForeground(display, gc, 0x123456);
        XFillRectangle(display, pixmap, gc, 0, 0, 4, 4);
        /* Four columns from x = 6 would reach 9, but the image ends at 7, so the copy must be
           clipped to columns 6 and 7 and rows 2 to 5. The four pixels checked below are two
           opposite corners of that area and one neighbour on its left and one beneath it. The
           result is the image passed in, so it is destroyed once. */
        EXPECT_EQ("XGetSubImage", 1, image != NULL && XGetSubImage(display, pixmap, 0, 0, 4, 4, AllPlanes,
                                                                    ZPixmap, image, 6, 2) == image);
        if (image) {
            /* The mask drops the upper byte of the 32-bit pixel, which carries no colour at depth
               24. */
            EXPECT_EQ("XGetSubImage (6, 2)", 0x123456, XGetPixel(image, 6, 2) & 0xFFFFFF);
            EXPECT_EQ("XGetSubImage (7, 5)", 0x123456, XGetPixel(image, 7, 5) & 0xFFFFFF);
            EXPECT_EQ("XGetSubImage (5, 2) untouched", 0xFFFFFF, XGetPixel(image, 5, 2) & 0xFFFFFF);
            EXPECT_EQ("XGetSubImage (6, 6) untouched", 0xFFFFFF, XGetPixel(image, 6, 6) & 0xFFFFFF);
            XDestroyImage(image);
        }
        EXPECT_EQ("XGetSubImage into NULL", 1,
                  XGetSubImage(display, pixmap, 0, 0, 4, 4, AllPlanes, ZPixmap, NULL, 0, 0) == NULL);
        XFreeGC(display, gc);
        XFreePixmap(display, pixmap);
    }
    EXPECT_EQ("XRebindKeysym", 0, XRebindKeysym(display, XK_F1, NULL, 0, (const unsigned char *)"x", 1));
    /* `supported` starts as False, so the next check proves that the call wrote it. */
    EXPECT_EQ("XkbSetDetectableAutoRepeat", True, XkbSetDetectableAutoRepeat(display, True, &supported));
    EXPECT_EQ("detectable auto-repeat supported", True, supported);
    EXPECT_EQ("XkbBell", True, XkbBell(display, window, 0, None));
    /* `other` is a child of the main window by now and would be destroyed along with it, so it has
       to go first. */
    XDestroyWindow(display, other);
}

int main(void) {
    Display *display = XOpenDisplay(NULL);
    Window window;
    /* Without a display no check can run, so this ends the program at once instead of counting a
       failure. */
    if (!display) {
        fprintf(stderr, "XOpenDisplay(NULL) returned NULL\n");
        return 1;
    }
    /* The height of 48 is checked again in windows_and_text after a change of width. The window is
       not mapped by this program. */
    window = XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 64, 48, 0,
                                 XBlackPixel(display, 0), XWhitePixel(display, 0));
    if (!window) {
        fprintf(stderr, "XCreateSimpleWindow returned None\n");
        return 1;
    }
    screens_and_formats(display);
    atoms_and_colours(display, window);
    cursors_windows_and_buffers(display, window);
    absent_facilities(display, window);
    client_side_utilities(display, window);
    windows_and_text(display, window);
    /* Last of the groups, because it leaves its hooks installed. The groups before it create GCs
       and load fonts without them; only the teardown below runs with them in place. */
    extension_hooks(display);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    /* Looked at only after the display is closed, so a crash during teardown cannot pass as
       success. */
    if (failures) {
        fprintf(stderr, "%d checks failed\n", failures);
        return 1;
    }
    printf("api_calls: every call answered as declared\n");
    return 0;
}
