// Error handlers, error texts and the reporting of X errors. In the layer's
// own behaviour no X error is raised: a request on a bad id or value returns
// its failure value silently, and the handlers are only kept and handed
// back. With the X behaviour the failure is reported first, as an X server's
// error reaches Xlib: to the installed handler, or printed as Xlib's default
// handler prints it (without exiting).
#include "core/display_state.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Null stands for "no handler installed", which sends ReportRequestError to PrintDefaultError.
// Atomic because the setter and the reporting path below both use it without taking the layer lock
// themselves.
std::atomic<XErrorHandler> g_error_handler{nullptr};
// Read only by the next XSetIOErrorHandler call, which hands it back; the null start makes the
// first such call return NULL.
std::atomic<XIOErrorHandler> g_io_error_handler{nullptr};

// Indexed directly by error code, from Success (0) to BadImplementation (17), so an entry's
// position is its meaning: BadWindow is 3 and must stay fourth. Inserting or reordering a line
// would shift the texts of the codes after it.
const char *const kErrorTexts[] = {
    "Success",
    "BadRequest (invalid request code or no such operation)",
    "BadValue (integer parameter out of range for operation)",
    "BadWindow (invalid Window parameter)",
    "BadPixmap (invalid Pixmap parameter)",
    "BadAtom (invalid Atom parameter)",
    "BadCursor (invalid Cursor parameter)",
    "BadFont (invalid Font parameter)",
    "BadMatch (invalid parameter attributes)",
    "BadDrawable (invalid Pixmap or Window parameter)",
    "BadAccess (attempt to access private resource denied)",
    "BadAlloc (insufficient resources for operation)",
    "BadColor (invalid Colormap parameter)",
    "BadGC (invalid GC parameter)",
    "BadIDChoice (invalid resource ID chosen for this connection)",
    "BadName (named color or font does not exist)",
    "BadLength (poly request too large or internal Xlib length error)",
    "BadImplementation (server does not implement operation)",
};

// The protocol request each entry point makes, by the entry point's name
// (and the names of the few helpers that stand for several), with the major
// opcode of the X protocol. An entry point that makes no request on an X
// server (XTextWidth reads the font structure) is not here, and reports
// nothing.
struct RequestCode {
    // The lookup key, compared by content and case. It must be spelled exactly as the caller
    // passes it to ReportRequestError, or the failure goes unreported.
    const char *entry_point;
    // Becomes the event's request_code. Entry points that make the same request share it:
    // XMoveWindow and XRaiseWindow both give 12.
    unsigned char opcode;
    // Used only in the printed report; an installed handler sees the opcode but not this name.
    const char *request;
};

// Searched from top to bottom by name, so the order by opcode is only for the reader. Each name
// appears once; an entry point that starts reporting errors needs its own row here.
const RequestCode kRequestCodes[] = {
    {"XCreateWindow", 1, "X_CreateWindow"},
    {"XCreateSimpleWindow", 1, "X_CreateWindow"},
    {"XChangeWindowAttributes", 2, "X_ChangeWindowAttributes"},
    {"XSetWindowBackground", 2, "X_ChangeWindowAttributes"},
    {"XSetWindowBackgroundPixmap", 2, "X_ChangeWindowAttributes"},
    {"XSetWindowBorder", 2, "X_ChangeWindowAttributes"},
    {"XSelectInput", 2, "X_ChangeWindowAttributes"},
    {"XDefineCursor", 2, "X_ChangeWindowAttributes"},
    {"XUndefineCursor", 2, "X_ChangeWindowAttributes"},
    {"XGetWindowAttributes", 3, "X_GetWindowAttributes"},
    {"XDestroyWindow", 4, "X_DestroyWindow"},
    {"XDestroySubwindows", 5, "X_DestroySubwindows"},
    {"XMapWindow", 8, "X_MapWindow"},
    {"XMapRaised", 8, "X_MapWindow"},
    {"XMapSubwindows", 9, "X_MapSubwindows"},
    {"XUnmapWindow", 10, "X_UnmapWindow"},
    {"XMoveWindow", 12, "X_ConfigureWindow"},
    {"XResizeWindow", 12, "X_ConfigureWindow"},
    {"XMoveResizeWindow", 12, "X_ConfigureWindow"},
    {"XRaiseWindow", 12, "X_ConfigureWindow"},
    {"XGetGeometry", 14, "X_GetGeometry"},
    {"XInternAtom", 16, "X_InternAtom"},
    {"XGetAtomName", 17, "X_GetAtomName"},
    {"XChangeProperty", 18, "X_ChangeProperty"},
    {"XStoreName", 18, "X_ChangeProperty"},
    {"XSetIconName", 18, "X_ChangeProperty"},
    {"XSetWMProtocols", 18, "X_ChangeProperty"},
    {"XSetWMName", 18, "X_ChangeProperty"},
    {"XSetWMIconName", 18, "X_ChangeProperty"},
    {"XSetWMHints", 18, "X_ChangeProperty"},
    {"XSetWMNormalHints", 18, "X_ChangeProperty"},
    {"XSetNormalHints", 18, "X_ChangeProperty"},
    {"XSetClassHint", 18, "X_ChangeProperty"},
    {"XSetStandardProperties", 18, "X_ChangeProperty"},
    {"XSetWMProperties", 18, "X_ChangeProperty"},
    {"XDeleteProperty", 19, "X_DeleteProperty"},
    {"XGetWindowProperty", 20, "X_GetProperty"},
    {"XFetchName", 20, "X_GetProperty"},
    {"XSendEvent", 25, "X_SendEvent"},
    {"XGrabPointer", 26, "X_GrabPointer"},
    {"XGrabKeyboard", 31, "X_GrabKeyboard"},
    {"XQueryPointer", 38, "X_QueryPointer"},
    {"XTranslateCoordinates", 40, "X_TranslateCoords"},
    {"XWarpPointer", 41, "X_WarpPointer"},
    {"XSetInputFocus", 42, "X_SetInputFocus"},
    {"XLoadFont", 45, "X_OpenFont"},
    {"XLoadQueryFont", 45, "X_OpenFont"},
    {"XUnloadFont", 46, "X_CloseFont"},
    {"XFreeFont", 46, "X_CloseFont"},
    {"XQueryFont", 47, "X_QueryFont"},
    {"XQueryTextExtents", 48, "X_QueryTextExtents"},
    {"XCreatePixmap", 53, "X_CreatePixmap"},
    {"XCreateBitmapFromData", 53, "X_CreatePixmap"},
    {"XCreatePixmapFromBitmapData", 53, "X_CreatePixmap"},
    {"XFreePixmap", 54, "X_FreePixmap"},
    {"XCreateGC", 55, "X_CreateGC"},
    {"XChangeGC", 56, "X_ChangeGC"},
    {"SetMasked", 56, "X_ChangeGC"},  // every XSet... of one GC member
    {"XCopyGC", 57, "X_CopyGC"},
    {"XSetDashes", 58, "X_SetDashes"},
    {"XSetClipRectangles", 59, "X_SetClipRectangles"},
    {"XFreeGC", 60, "X_FreeGC"},
    {"XClearArea", 61, "X_ClearArea"},
    {"XClearWindow", 61, "X_ClearArea"},
    {"XCopyArea", 62, "X_CopyArea"},
    {"XCopyPlane", 63, "X_CopyPlane"},
    {"XDrawPoint", 64, "X_PolyPoint"},
    {"XDrawPoints", 64, "X_PolyPoint"},
    {"XDrawLines", 65, "X_PolyLine"},
    {"XDrawLine", 66, "X_PolySegment"},
    {"XDrawSegments", 66, "X_PolySegment"},
    {"XDrawRectangle", 67, "X_PolyRectangle"},
    {"XDrawRectangles", 67, "X_PolyRectangle"},
    {"XDrawArc", 68, "X_PolyArc"},
    {"XDrawArcs", 68, "X_PolyArc"},
    {"XFillPolygon", 69, "X_FillPoly"},
    {"XFillRectangle", 70, "X_PolyFillRectangle"},
    {"XFillRectangles", 70, "X_PolyFillRectangle"},
    {"XFillArc", 71, "X_PolyFillArc"},
    {"XFillArcs", 71, "X_PolyFillArc"},
    {"XPutImage", 72, "X_PutImage"},
    {"XGetImage", 73, "X_GetImage"},
    {"XDrawString", 74, "X_PolyText8"},
    {"XDrawImageString", 76, "X_ImageText8"},
    {"XFreeColormap", 79, "X_FreeColormap"},
    {"XInstallColormap", 81, "X_InstallColormap"},
    {"XAllocNamedColor", 85, "X_AllocNamedColor"},
    {"XFreeCursor", 95, "X_FreeCursor"},
    {"XBell", 104, "X_Bell"},
};

// The result points into the static table, so it stays valid for the whole run and nobody frees
// it. NULL covers both a null name and one without a row.
const RequestCode *RequestOf(const char *entry_point) {
    if (!entry_point) return nullptr;
    for (const RequestCode &code : kRequestCodes)
        if (std::strcmp(code.entry_point, entry_point) == 0) return &code;
    return nullptr;
}

// What Xlib's default handler prints, word for word; the resource line is
// its "Value" line for BadValue and its "Atom id" line for BadAtom.
void PrintDefaultError(const XErrorEvent &error, const char *request) {
    // Roomy enough for every entry of kErrorTexts; XGetErrorText would cut a longer text rather
    // than overrun it.
    char text[96];
    XGetErrorText(error.display, error.error_code, text, int(sizeof text));
    std::fprintf(stderr, "X Error of failed request:  %s\n", text);
    std::fprintf(stderr, "  Major opcode of failed request:  %u (%s)\n", unsigned(error.request_code),
                 request);
    // The event has one resourceid field for a bad value, an atom or a resource id, so the error
    // code decides which label it is printed under.
    switch (error.error_code) {
        case BadValue:
            std::fprintf(stderr, "  Value in failed request:  0x%lx\n", error.resourceid);
            break;
        case BadAtom:
            std::fprintf(stderr, "  Atom id in failed request:  0x%lx\n", error.resourceid);
            break;
        case BadWindow:
        case BadPixmap:
        case BadCursor:
        case BadFont:
        case BadDrawable:
        case BadColor:
        case BadGC:
        case BadIDChoice:
            std::fprintf(stderr, "  Resource id in failed request:  0x%lx\n", error.resourceid);
            break;
        // The other codes, such as BadMatch, BadAlloc and BadLength, get no such line, so a
        // resource passed with them is not printed.
        default: break;
    }
    std::fprintf(stderr, "  Serial number of failed request:  %lu\n", error.serial);
    // Read at the time of printing, not carried in the event, so it can differ from the failed
    // request's serial above.
    std::fprintf(stderr, "  Current serial number in output stream:  %lu\n", static_cast<unsigned long>(LastSerial()));
    std::fflush(stderr);
}

}  // namespace

// Runs on the failing call's own thread and returns normally unless the handler does otherwise, so
// the caller can go on to return its failure value. For example, BadWindow from "XMapRaised" with
// resource 0x42 and serial 7 finds the row with opcode 8; the event then carries error_code 3 and
// request_code 8, and the default report names "8 (X_MapWindow)".
void ReportRequestError(int error_code, const char *request, unsigned long resource, unsigned long serial) {
    if (!XlibCompatOn()) return;
    const RequestCode *code = RequestOf(request);
    // Without a row there is no opcode to report, so even an installed handler is not called.
    if (!code) return;
    XErrorEvent error{};
    error.type = 0;  // X_Error
    error.display = g_display;
    error.resourceid = resource;
    error.serial = serial;
    error.error_code = static_cast<unsigned char>(error_code);
    error.request_code = code->opcode;
    // Minor codes tell apart the requests of an extension; the table holds core requests only.
    error.minor_code = 0;
    // Loaded once into a local, so another thread resetting the handler to NULL between the test
    // and the call cannot cause a call through null. The event lives on this stack frame: a
    // handler that wants it later must copy it. Its return value is ignored, and the default
    // report is not printed as well.
    if (XErrorHandler handler = g_error_handler.load()) {
        handler(error.display, &error);
        return;
    }
    PrintDefaultError(error, code->request);
}

extern "C" {

// The swap is one atomic step, so of two threads setting handlers at once each gets back exactly
// the one it displaced. Passing NULL restores the default printing, and NULL is also what comes
// back when nothing was installed.
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return g_error_handler.exchange(handler); }

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    return g_io_error_handler.exchange(handler);
}

// No connection can be lost, so neither exit handler is ever called.
void XSetIOErrorExitHandler(Display *, XIOErrorExitHandler, void *) {}

int XGetErrorText(Display *, int code, char *buffer_return, int length) {
    // At least one byte is needed for the terminator; a length of 0 would also make the size_t
    // subtraction below wrap to a huge count.
    if (!buffer_return || length < 1) return 0;
    // Fits the longest case: 19 characters of "unknown error code ", 11 for "-2147483648" and the
    // terminator make 31.
    char generic[32];
    const char *text = generic;
    // Accepts 0 to 17; negative and larger codes take the generic text instead of reading outside
    // the table.
    if (code >= 0 && code < int(sizeof kErrorTexts / sizeof kErrorTexts[0]))
        text = kErrorTexts[code];
    else
        std::snprintf(generic, sizeof generic, "unknown error code %d", code);
    // Leaves room for the terminator: with length 8, the text for BadValue is cut to the 7
    // characters "BadValu" plus the NUL.
    const size_t copied = std::min(std::strlen(text), size_t(length) - 1);
    std::memcpy(buffer_return, text, copied);
    buffer_return[copied] = '\0';
    return 0;
}

// No error database is consulted: the display, name and message arguments are ignored and the
// caller's default string is the answer, with NULL treated as an empty text.
int XGetErrorDatabaseText(Display *, const char *, const char *, const char *default_string, char *buffer_return,
                          int length) {
    if (!buffer_return || length < 1) return 0;
    const char *text = default_string ? default_string : "";
    // Cut as in XGetErrorText; a length of 1 copies nothing and yields just the terminator.
    const size_t copied = std::min(std::strlen(text), size_t(length) - 1);
    std::memcpy(buffer_return, text, copied);
    buffer_return[copied] = '\0';
    return 0;
}

}  // extern "C"
