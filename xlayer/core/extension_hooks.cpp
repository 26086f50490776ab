// An extension library's hooks into the display's life: the layer has no
// extensions, so no extension number is valid and no hook is ever called.
// Each setter keeps nothing and hands back NULL, the hook a first call finds.
#include "core/display_state.h"

extern "C" {

using DisplayHook = int (*)(Display *, XExtCodes *);
using GcHook = int (*)(Display *, GC, XExtCodes *);
using FontHook = int (*)(Display *, XFontStruct *, XExtCodes *);
using ErrorStringHook = char *(*)(Display *, int, XExtCodes *, char *, int);
using PrintErrorHook = void (*)(Display *, XErrorEvent *, void *);
using BeforeFlushHook = void (*)(Display *, XExtCodes *, const char *, long);

DisplayHook XESetCloseDisplay(Display *, int, DisplayHook) { return nullptr; }
GcHook XESetCreateGC(Display *, int, GcHook) { return nullptr; }
GcHook XESetCopyGC(Display *, int, GcHook) { return nullptr; }
GcHook XESetFlushGC(Display *, int, GcHook) { return nullptr; }
GcHook XESetFreeGC(Display *, int, GcHook) { return nullptr; }
FontHook XESetCreateFont(Display *, int, FontHook) { return nullptr; }
FontHook XESetFreeFont(Display *, int, FontHook) { return nullptr; }
ErrorStringHook XESetErrorString(Display *, int, ErrorStringHook) { return nullptr; }
PrintErrorHook XESetPrintErrorValues(Display *, int, PrintErrorHook) { return nullptr; }
BeforeFlushHook XESetBeforeFlush(Display *, int, BeforeFlushHook) { return nullptr; }

}  // extern "C"
