// Input methods. The platform's keyboard layout is the input method: it
// turns keys into characters (dead keys included) through TranslateMessage,
// and the window procedure keeps each key press's character messages
// (keyboard.cpp). An input context only asks for them, so the one style is
// "nothing": no preedit and no status of the layer's own.
#include "core/events_internal.h"

#include <X11/Xutil.h>

#include <clocale>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

struct _XIC;

// The caller's from XOpenIM until XCloseIM, which destroys its contexts too.
struct _XIM {
    Display *display = nullptr;
    std::vector<_XIC *> contexts;
    std::string locale;
};

// The caller's from XCreateIC until XDestroyIC or its XCloseIM.
struct _XIC {
    XIM im = nullptr;
    XIMStyle style = 0;
    Window client = None, focus = None;
    bool focused = false;
};

namespace {

// The styles the layer offers: neither preedit nor status of its own.
const XIMStyle kStyles[] = {XIMPreeditNothing | XIMStatusNothing, XIMPreeditNone | XIMStatusNone};

// How many contexts have the focus now; changed under the lock.
int g_focused_contexts = 0;

void SetFocused(XIC ic, bool focused) {
    if (ic->focused == focused) return;
    ic->focused = focused;
    g_focused_contexts += focused ? 1 : -1;
}

bool Is(const char *name, const char *known) { return name && std::strcmp(name, known) == 0; }

// XVaCreateNestedList's list: name and value pairs, ended by a NULL name, in
// one XFree'd block.
struct NestedPair {
    const char *name;
    void *value;
};

// Reads XCreateIC's and XSetICValues's pairs into ic. Every value takes one
// argument slot whatever its type, so an attribute the layer only accepts is
// skipped by reading a pointer. The name of the first unknown attribute, or
// NULL when all were known.
const char *ReadICValues(XIC ic, va_list args) {
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (Is(name, XNInputStyle)) {
            ic->style = va_arg(args, XIMStyle);
        } else if (Is(name, XNClientWindow)) {
            ic->client = va_arg(args, Window);
            if (ic->focus == None) ic->focus = ic->client;
        } else if (Is(name, XNFocusWindow)) {
            ic->focus = va_arg(args, Window);
        } else if (Is(name, XNPreeditAttributes) || Is(name, XNStatusAttributes) || Is(name, XNResourceName) ||
                   Is(name, XNResourceClass) || Is(name, XNFontSet) || Is(name, XNSpotLocation) ||
                   Is(name, XNDestroyCallback) || Is(name, XNGeometryCallback)) {
            (void)va_arg(args, void *);
        } else {
            return name;
        }
    }
    return nullptr;
}

bool StyleOffered(XIMStyle style) {
    for (XIMStyle offered : kStyles)
        if (style == offered) return true;
    return false;
}

// The key press's committed characters and keysym, and the status Xlib
// gives for them with a buffer of `room` units.
struct Lookup {
    const KeyCharacters *recorded = nullptr;
    KeyCharacters built;  // a built event's, when use_built
    bool use_built = false;
    KeySym keysym = NoSymbol;
    const KeyCharacters *characters() const { return use_built ? &built : recorded; }
};

// A key press the program built or sent has no character messages: its
// text is what XLookupString types for its keycode and state (Latin-1).
void TextOfBuiltPress(XKeyPressedEvent *event, KeyCharacters &built) {
    char latin1[16];
    const int count = XLookupString(event, latin1, int(sizeof latin1), nullptr, nullptr);
    built.count = 0;
    for (int i = 0; i < count; ++i) built.units[built.count++] = static_cast<unsigned char>(latin1[i]);
}

Lookup LookUp(XIC ic, XKeyPressedEvent *event) {
    Lookup lookup;
    if (!ic || !event || event->type != KeyPress) return lookup;
    const uint32_t serial = static_cast<uint32_t>(event->serial);
    const KeyCharacters *characters = FindKeyCharacters(serial);
    if (characters && characters->count > 0) lookup.recorded = characters;
    const bool from_the_platform = characters || FindKeyText(serial) || FindKeyText(KeysymSlot(serial));
    if (!from_the_platform && event->keycode != 0) {
        TextOfBuiltPress(event, lookup.built);
        lookup.use_built = lookup.built.count > 0;
    }
    lookup.keysym = XLookupKeysym(event, 0);
    return lookup;
}

// Sets the status for text of `needed` units (or bytes) and a buffer of
// `room`; true when the text is to be copied.
bool Decide(const Lookup &lookup, int needed, int room, KeySym *keysym_return, Status *status_return) {
    Status status = XLookupNone;
    bool copy = false;
    if (needed > 0 && room < needed) {
        status = XBufferOverflow;
    } else {
        copy = needed > 0;
        const bool keysym = lookup.keysym != NoSymbol;
        status = copy && keysym ? XLookupBoth : copy ? XLookupChars : keysym ? XLookupKeySym : XLookupNone;
    }
    if (keysym_return && (status == XLookupKeySym || status == XLookupBoth)) *keysym_return = lookup.keysym;
    if (status_return) *status_return = status;
    return copy;
}

int LookupMultibyte(XIC ic, XKeyPressedEvent *event, char *buffer_return, int bytes_buffer,
                    KeySym *keysym_return, Status *status_return) {
    LayerLock lock;
    const Lookup lookup = LookUp(ic, event);
    char text[64];  // sixteen UTF-16 units take at most 48 bytes
    int bytes = 0;
    if (const KeyCharacters *characters = lookup.characters())
        bytes = WideCharToMultiByte(CP_UTF8, 0, characters->units, characters->count, text,
                                    sizeof text, nullptr, nullptr);
    if (bytes < 0) bytes = 0;
    const int room = buffer_return ? bytes_buffer : 0;
    if (!Decide(lookup, bytes, room, keysym_return, status_return)) return bytes > room ? bytes : 0;
    std::memcpy(buffer_return, text, size_t(bytes));
    return bytes;
}

}  // namespace

bool InputContextFocused() { return g_focused_contexts > 0; }

namespace {

// The instantiation callbacks registered and not yet unregistered, kept only
// so that unregistering answers truly. Owned here; XCloseDisplay empties it
// (ReleaseIMInstantiateCallbacks). Changed under the lock.
struct InstantiateCallback {
    XIDProc callback;
    XPointer client_data;
};
std::vector<InstantiateCallback> &InstantiateCallbacks() {
    static std::vector<InstantiateCallback> callbacks;
    return callbacks;
}

}  // namespace

void ReleaseIMInstantiateCallbacks() { std::vector<InstantiateCallback>().swap(InstantiateCallbacks()); }

extern "C" {

XIM XOpenIM(Display *display, struct _XrmHashBucketRec *, char *, char *) {
    LayerLock lock;
    auto *im = new (std::nothrow) _XIM();
    if (!im) return nullptr;
    im->display = display;
    try {
        const char *locale = std::setlocale(LC_CTYPE, nullptr);
        im->locale = locale ? locale : "C";
    } catch (const std::bad_alloc &) {
        delete im;
        return nullptr;
    }
    return im;
}

Status XCloseIM(XIM im) {
    if (!im) return 0;
    LayerLock lock;
    for (XIC ic : im->contexts) {
        SetFocused(ic, false);
        delete ic;
    }
    delete im;
    return 1;
}

Display *XDisplayOfIM(XIM im) { return im ? im->display : nullptr; }

char *XLocaleOfIM(XIM im) { return im ? &im->locale[0] : nullptr; }

char *XGetIMValues(XIM im, ...) {
    va_list args;
    va_start(args, im);
    const char *unknown = nullptr;
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (!Is(name, XNQueryInputStyle) || !im) {
            unknown = name;
            break;
        }
        XIMStyles **out = va_arg(args, XIMStyles **);
        const size_t count = sizeof kStyles / sizeof kStyles[0];
        // One block, released with XFree: the record, then its styles.
        auto *styles = static_cast<XIMStyles *>(std::malloc(sizeof(XIMStyles) + sizeof kStyles));
        if (styles) {
            styles->count_styles = (unsigned short)count;
            styles->supported_styles = reinterpret_cast<XIMStyle *>(styles + 1);
            std::memcpy(styles->supported_styles, kStyles, sizeof kStyles);
        }
        if (out) *out = styles;
        if (!styles) {
            unknown = name;
            break;
        }
    }
    va_end(args);
    return const_cast<char *>(unknown);
}

char *XSetIMValues(XIM, ...) { return nullptr; }

XIC XCreateIC(XIM im, ...) {
    if (!im) return nullptr;
    LayerLock lock;
    auto *ic = new (std::nothrow) _XIC();
    if (!ic) return nullptr;
    ic->im = im;
    va_list args;
    va_start(args, im);
    const char *unknown = ReadICValues(ic, args);
    va_end(args);
    bool stored = false;
    if (!unknown && StyleOffered(ic->style)) {
        try {
            im->contexts.push_back(ic);
            stored = true;
        } catch (const std::bad_alloc &) {
        }
    }
    if (!stored) {
        delete ic;
        return nullptr;
    }
    return ic;
}

void XDestroyIC(XIC ic) {
    if (!ic) return;
    LayerLock lock;
    SetFocused(ic, false);
    std::vector<XIC> &contexts = ic->im->contexts;
    for (size_t i = 0; i < contexts.size(); ++i)
        if (contexts[i] == ic) {
            contexts.erase(contexts.begin() + long(i));
            break;
        }
    delete ic;
}

XIM XIMOfIC(XIC ic) { return ic ? ic->im : nullptr; }

char *XSetICValues(XIC ic, ...) {
    if (!ic) return nullptr;
    LayerLock lock;
    _XIC changed = *ic;
    va_list args;
    va_start(args, ic);
    const char *unknown = ReadICValues(&changed, args);
    va_end(args);
    if (unknown) return const_cast<char *>(unknown);
    ic->style = changed.style;  // focus stays as XSetICFocus left it
    ic->client = changed.client;
    ic->focus = changed.focus;
    return nullptr;
}

char *XGetICValues(XIC ic, ...) {
    va_list args;
    va_start(args, ic);
    const char *unknown = nullptr;
    LayerLock lock;
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (!ic) {
            unknown = name;
            break;
        }
        if (Is(name, XNFilterEvents)) {
            unsigned long *out = va_arg(args, unsigned long *);
            if (out) *out = KeyPressMask;  // what the platform needs selected: nothing more
        } else if (Is(name, XNInputStyle)) {
            XIMStyle *out = va_arg(args, XIMStyle *);
            if (out) *out = ic->style;
        } else if (Is(name, XNClientWindow) || Is(name, XNFocusWindow)) {
            Window *out = va_arg(args, Window *);
            if (out) *out = Is(name, XNClientWindow) ? ic->client : ic->focus;
        } else {
            unknown = name;
            break;
        }
    }
    va_end(args);
    return const_cast<char *>(unknown);
}

void XSetICFocus(XIC ic) {
    if (!ic) return;
    LayerLock lock;
    SetFocused(ic, true);
}

void XUnsetICFocus(XIC ic) {
    if (!ic) return;
    LayerLock lock;
    SetFocused(ic, false);
}

// Nothing is kept between keys but the layout's own dead-key state, which
// the platform keeps; there is nothing of the layer's to reset.
char *XmbResetIC(XIC) { return nullptr; }
char *Xutf8ResetIC(XIC) { return nullptr; }
wchar_t *XwcResetIC(XIC) { return nullptr; }

XVaNestedList XVaCreateNestedList(int, ...) {
    va_list args;
    va_start(args, 0);
    std::vector<NestedPair> pairs;
    bool ok = true;
    try {
        for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *))
            pairs.push_back(NestedPair{name, va_arg(args, void *)});
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    va_end(args);
    if (!ok) return nullptr;
    auto *list = static_cast<NestedPair *>(std::malloc((pairs.size() + 1) * sizeof(NestedPair)));
    if (!list) return nullptr;
    for (size_t i = 0; i < pairs.size(); ++i) list[i] = pairs[i];
    list[pairs.size()] = NestedPair{nullptr, nullptr};
    return list;
}

Bool XFilterEvent(XEvent *event, Window) {
    if (!event || event->type != KeyPress) return False;
    LayerLock lock;
    // A dead key's press only begins a character: an X input method keeps it.
    const KeyCharacters *characters = FindKeyCharacters(static_cast<uint32_t>(event->xany.serial));
    return characters && characters->composing && characters->count == 0 && InputContextFocused() ? True : False;
}

int XmbLookupString(XIC ic, XKeyPressedEvent *event, char *buffer_return, int bytes_buffer,
                    KeySym *keysym_return, Status *status_return) {
    return LookupMultibyte(ic, event, buffer_return, bytes_buffer, keysym_return, status_return);
}

int Xutf8LookupString(XIC ic, XKeyPressedEvent *event, char *buffer_return, int bytes_buffer,
                      KeySym *keysym_return, Status *status_return) {
    return LookupMultibyte(ic, event, buffer_return, bytes_buffer, keysym_return, status_return);
}

int XwcLookupString(XIC ic, XKeyPressedEvent *event, wchar_t *buffer_return, int wchars_buffer,
                    KeySym *keysym_return, Status *status_return) {
    LayerLock lock;
    const Lookup lookup = LookUp(ic, event);
    const KeyCharacters *characters = lookup.characters();
    const int units = characters ? characters->count : 0;
    const int room = buffer_return ? wchars_buffer : 0;
    if (!Decide(lookup, units, room, keysym_return, status_return)) return units > room ? units : 0;
    std::memcpy(buffer_return, characters->units, size_t(units) * sizeof(wchar_t));
    return units;
}

Bool XRegisterIMInstantiateCallback(Display *display, struct _XrmHashBucketRec *, char *, char *,
                                    XIDProc callback, XPointer client_data) {
    if (!callback) return False;
    {
        LayerLock lock;
        try {
            InstantiateCallbacks().push_back(InstantiateCallback{callback, client_data});
        } catch (const std::bad_alloc &) {
            return False;
        }
    }
    // The input method exists already: it is "instantiated" now, with the
    // lock released, as the callback usually opens it (XOpenIM) at once.
    callback(display, client_data, nullptr);
    return True;
}

Bool XUnregisterIMInstantiateCallback(Display *, struct _XrmHashBucketRec *, char *, char *, XIDProc callback,
                                      XPointer client_data) {
    LayerLock lock;
    std::vector<InstantiateCallback> &callbacks = InstantiateCallbacks();
    for (size_t i = 0; i < callbacks.size(); ++i)
        if (callbacks[i].callback == callback && callbacks[i].client_data == client_data) {
            callbacks.erase(callbacks.begin() + long(i));
            return True;
        }
    return False;
}

}  // extern "C"
