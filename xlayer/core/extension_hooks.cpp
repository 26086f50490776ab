// An extension library's hooks into the display's life and into the wire
// protocol. The layer has no extensions and no wire, so no hook is ever
// called; each setter keeps the procedure for its number and hands back the
// one it replaces, as Xlib's do, so that a library that chains hooks finds
// what it set.
#include "core/display_state.h"

#include <X11/Xlibint.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

enum class HookKind : uint8_t {
    kCloseDisplay, kCreateGC, kCopyGC, kFlushGC, kFreeGC, kCreateFont, kFreeFont, kErrorString,
    kPrintErrorValues, kBeforeFlush, kWireToEvent, kEventToWire, kWireToError, kError
};

// Any hook, kept as one function-pointer type and turned back into its own
// before it leaves (never called through this type).
using AnyHook = void (*)();

struct HookEntry {
    HookKind kind;
    int number;
    AnyHook proc;
};

// The hooks set and not cleared. Owned here; XCloseDisplay empties it
// (ReleaseExtensionHooks). At most one entry per kind and number 0 to 255.
std::vector<HookEntry> &Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}

// The extension, event and error numbers the protocol can carry in a byte.
constexpr int kLastNumber = 255;

// Keeps proc for (kind, number) and returns the procedure it replaces. A
// number outside the protocol's byte, or no memory for the entry, keeps
// nothing and returns NULL.
template <typename Proc>
Proc ExchangeHook(HookKind kind, int number, Proc proc) {
    if (number < 0 || number > kLastNumber) return nullptr;
    LayerLock lock;
    std::vector<HookEntry> &hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].kind != kind || hooks[i].number != number) continue;
        const AnyHook previous = hooks[i].proc;
        if (proc) hooks[i].proc = reinterpret_cast<AnyHook>(proc);
        else hooks.erase(hooks.begin() + long(i));
        return reinterpret_cast<Proc>(previous);
    }
    if (!proc) return nullptr;
    try {
        hooks.push_back(HookEntry{kind, number, reinterpret_cast<AnyHook>(proc)});
    } catch (const std::bad_alloc &) {
    }
    return nullptr;
}

}  // namespace

void ReleaseExtensionHooks() { std::vector<HookEntry>().swap(Hooks()); }

extern "C" {

using DisplayHook = int (*)(Display *, XExtCodes *);
using GcHook = int (*)(Display *, GC, XExtCodes *);
using FontHook = int (*)(Display *, XFontStruct *, XExtCodes *);
using ErrorStringHook = char *(*)(Display *, int, XExtCodes *, char *, int);
using PrintErrorHook = void (*)(Display *, XErrorEvent *, void *);
using BeforeFlushHook = void (*)(Display *, XExtCodes *, const char *, long);
using WireToEventHook = Bool (*)(Display *, XEvent *, xEvent *);
using EventToWireHook = Status (*)(Display *, XEvent *, xEvent *);
using WireToErrorHook = Bool (*)(Display *, XErrorEvent *, xError *);
using ErrorHook = int (*)(Display *, xError *, XExtCodes *, int *);

DisplayHook XESetCloseDisplay(Display *, int extension, DisplayHook proc) {
    return ExchangeHook(HookKind::kCloseDisplay, extension, proc);
}
GcHook XESetCreateGC(Display *, int extension, GcHook proc) {
    return ExchangeHook(HookKind::kCreateGC, extension, proc);
}
GcHook XESetCopyGC(Display *, int extension, GcHook proc) {
    return ExchangeHook(HookKind::kCopyGC, extension, proc);
}
GcHook XESetFlushGC(Display *, int extension, GcHook proc) {
    return ExchangeHook(HookKind::kFlushGC, extension, proc);
}
GcHook XESetFreeGC(Display *, int extension, GcHook proc) {
    return ExchangeHook(HookKind::kFreeGC, extension, proc);
}
FontHook XESetCreateFont(Display *, int extension, FontHook proc) {
    return ExchangeHook(HookKind::kCreateFont, extension, proc);
}
FontHook XESetFreeFont(Display *, int extension, FontHook proc) {
    return ExchangeHook(HookKind::kFreeFont, extension, proc);
}
ErrorStringHook XESetErrorString(Display *, int extension, ErrorStringHook proc) {
    return ExchangeHook(HookKind::kErrorString, extension, proc);
}
PrintErrorHook XESetPrintErrorValues(Display *, int extension, PrintErrorHook proc) {
    return ExchangeHook(HookKind::kPrintErrorValues, extension, proc);
}
BeforeFlushHook XESetBeforeFlush(Display *, int extension, BeforeFlushHook proc) {
    return ExchangeHook(HookKind::kBeforeFlush, extension, proc);
}
WireToEventHook XESetWireToEvent(Display *, int event_number, WireToEventHook proc) {
    return ExchangeHook(HookKind::kWireToEvent, event_number, proc);
}
EventToWireHook XESetEventToWire(Display *, int event_number, EventToWireHook proc) {
    return ExchangeHook(HookKind::kEventToWire, event_number, proc);
}
WireToErrorHook XESetWireToError(Display *, int error_number, WireToErrorHook proc) {
    return ExchangeHook(HookKind::kWireToError, error_number, proc);
}
ErrorHook XESetError(Display *, int extension, ErrorHook proc) {
    return ExchangeHook(HookKind::kError, extension, proc);
}

}  // extern "C"
