// Font sets, output methods and multibyte text. The layer's multibyte
// encoding is UTF-8 in every locale, and one platform face covers every
// script it has glyphs for, so a font set is one font of FontTable (the first
// base name that loads), and no charset is ever missing. An output context is
// a font set, as in Xlib: XCreateFontSet opens an output method of its own
// for it. Text is measured with XTextWidth and drawn with XDrawString, with
// the set's font put into the GC for the call.
#include "gfx/gfx_state.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The caller's from XOpenOM until XCloseOM, which destroys its contexts;
// or, opened by XCreateFontSet, its set's until the set is freed.
struct _XOM {
    Display *display = nullptr;
    std::string locale;             // LC_CTYPE at opening
    std::vector<XOC> contexts;      // made on it and not yet destroyed
    bool owned_by_set = false;
};

// The caller's from XCreateFontSet or XCreateOC until XFreeFontSet,
// XDestroyOC or its method's XCloseOM; its font belongs to FontTable, which
// XCloseDisplay empties, so a set outlives its display no more than its font
// does.
struct _XOC {
    XOM om = nullptr;
    XFontStruct *font = nullptr;
    char *name = nullptr;             // the base name that loaded (malloc'ed)
    char *base_names = nullptr;       // the list as given (malloc'ed)
    char *locale = nullptr;           // LC_CTYPE at creation (malloc'ed)
    XFontStruct *fonts[1] = {};       // XFontsOfFontSet's lists
    char *font_names[1] = {};
    XFontSetExtents extents{};
    XOrientation orientation = XOMOrientation_LTR_TTB;
    std::string resource_name, resource_class;
    bool resource_name_set = false, resource_class_set = false;
};

namespace {

char *CopyOf(const std::string &text) {
    auto *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string Trimmed(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first name of the comma-separated list that loads, and the name.
XFontStruct *LoadFirst(Display *display, const char *list, std::string &loaded) {
    const std::string names = list;
    size_t start = 0;
    for (;;) {
        const size_t comma = names.find(',', start);
        const std::string name = Trimmed(names.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!name.empty()) {
            if (XFontStruct *font = XLoadQueryFont(display, name.c_str())) {
                loaded = name;
                return font;
            }
        }
        if (comma == std::string::npos) return nullptr;
        start = comma + 1;
    }
}

// The logical box of text drawn at the origin: from the baseline up by the
// ascent, down by the descent, as wide as it advances.
XRectangle LogicalBox(const XFontStruct *font, int width) {
    XRectangle box{};
    box.x = 0;
    box.y = short(-font->ascent);
    box.width = (unsigned short)(width < 0 ? 0 : width > 65535 ? 65535 : width);
    box.height = (unsigned short)(font->ascent + font->descent);
    return box;
}

void FreeSet(XFontSet set) {
    if (set->font) XFreeFont(set->om ? set->om->display : nullptr, set->font);
    std::free(set->name);
    std::free(set->base_names);
    std::free(set->locale);
    delete set;
}

bool Is(const char *name, const char *known) { return name && std::strcmp(name, known) == 0; }

// The charset every text of every locale is in here, and the one orientation.
char kCharSet[] = "ISO10646-1";
char *kCharSets[] = {kCharSet};
char kNoDefault[] = "";

XOM OpenMethod(Display *display) {
    auto *om = new (std::nothrow) _XOM();
    if (!om) return nullptr;
    om->display = display;
    try {
        const char *locale = std::setlocale(LC_CTYPE, nullptr);
        om->locale = locale ? locale : "C";
    } catch (const std::bad_alloc &) {
        delete om;
        return nullptr;
    }
    return om;
}

// The set on the method, loaded from the first name of the list that loads;
// NULL (nothing kept) when none loads or without memory.
XFontSet MakeSet(XOM om, const char *base_font_name_list) {
    if (!om || !base_font_name_list) return nullptr;
    auto *set = new (std::nothrow) _XOC();
    if (!set) return nullptr;
    set->om = om;
    bool listed = false;
    try {
        std::string loaded;
        set->font = LoadFirst(om->display, base_font_name_list, loaded);
        const char *locale = std::setlocale(LC_CTYPE, nullptr);
        set->name = CopyOf(loaded);
        set->base_names = CopyOf(base_font_name_list);
        set->locale = CopyOf(locale ? locale : "C");
        if (set->font && set->name && set->base_names && set->locale) {
            om->contexts.push_back(set);
            listed = true;
        }
    } catch (const std::bad_alloc &) {
    }
    if (!listed) {
        FreeSet(set);
        return nullptr;
    }
    set->fonts[0] = set->font;
    set->font_names[0] = set->name;
    set->extents.max_logical_extent = LogicalBox(set->font, set->font->max_bounds.width);
    set->extents.max_ink_extent = set->extents.max_logical_extent;
    return set;
}

// Ends the set and, for a set from XCreateFontSet, the method it opened.
void DestroySet(XFontSet set) {
    XOM om = set->om;
    std::vector<XOC> &contexts = om->contexts;
    contexts.erase(std::remove(contexts.begin(), contexts.end(), set), contexts.end());
    FreeSet(set);
    if (om->owned_by_set) delete om;
}

// Reads XSetOCValues' (and XCreateOC's settable) pairs into set; the first
// name that cannot be set, or NULL.
const char *SetContextValues(XOC set, va_list args, const char **base_names) {
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (base_names && Is(name, XNBaseFontName)) {
            *base_names = va_arg(args, const char *);
        } else if (Is(name, XNOrientation)) {
            // XOrientation travels as an int through the argument list.
            const int orientation = va_arg(args, int);
            if (orientation != XOMOrientation_LTR_TTB) return name;
            set->orientation = XOMOrientation_LTR_TTB;
        } else if (Is(name, XNResourceName) || Is(name, XNResourceClass)) {
            const char *value = va_arg(args, const char *);
            const bool is_name = Is(name, XNResourceName);
            (is_name ? set->resource_name : set->resource_class) = value ? value : "";
            (is_name ? set->resource_name_set : set->resource_class_set) = value != nullptr;
        } else {
            return name;
        }
    }
    return nullptr;
}

char *ResourceValue(const std::string &value, bool set) { return set ? const_cast<char *>(value.c_str()) : nullptr; }

// UTF-16 text (wchar_t here) as UTF-8, count units, stopping at a NUL unit.
std::string Utf8Of(const wchar_t *text, int count) {
    if (!text || count <= 0) return std::string();
    const int units = int(wcsnlen(text, size_t(count)));
    if (units == 0) return std::string();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    try {
        std::string out(size_t(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, units, &out[0], bytes, nullptr, nullptr);
        return out;
    } catch (const std::bad_alloc &) {
        return std::string();  // no memory: nothing to measure or draw
    }
}

int Escapement(XFontSet set, const char *text, int bytes) {
    if (!set || !set->font || !text || bytes <= 0) return 0;
    return XTextWidth(set->font, text, bytes);
}

int Extents(XFontSet set, const char *text, int bytes, XRectangle *ink, XRectangle *logical) {
    if (!set || !set->font) return 0;
    const int width = Escapement(set, text, bytes);
    const XRectangle box = LogicalBox(set->font, width);
    if (ink) *ink = box;
    if (logical) *logical = box;
    return width;
}

// The text drawn as XDrawString (or XDrawImageString) draws it, with the
// set's font in the GC for the call and the GC's own font put back after.
void DrawWithSet(Display *display, Drawable d, XFontSet set, GC gc, int x, int y, const char *text,
                 int bytes, bool image) {
    if (!set || !set->font || !text || bytes <= 0) return;
    GCEntry record(gc);
    if (!record) return;
    const Font own = record->font;
    XSetFont(display, gc, set->font->fid);
    if (image)
        XDrawImageString(display, d, gc, x, y, text, bytes);
    else
        XDrawString(display, d, gc, x, y, text, bytes);
    XSetFont(display, gc, own);
}

template <typename Item>
void DrawItems(Display *display, Drawable d, GC gc, int x, int y, Item *items, int nitems,
               std::string (*text_of)(const Item &)) {
    if (!items || nitems <= 0) return;
    LayerLock lock;
    XFontSet set = nullptr;
    int64_t pen = x;
    try {
        for (int i = 0; i < nitems; ++i) {
            if (items[i].font_set) set = items[i].font_set;  // None keeps the last one
            pen += items[i].delta;
            const std::string text = text_of(items[i]);
            if (!set || text.empty()) continue;
            const int at = int(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, pen)));
            DrawWithSet(display, d, set, gc, at, y, text.data(), int(text.size()), false);
            pen += Escapement(set, text.data(), int(text.size()));
        }
    } catch (const std::bad_alloc &) {
        // Out of memory: the items drawn so far stay.
    }
}

std::string MbText(const XmbTextItem &item) {
    if (!item.chars || item.nchars <= 0) return std::string();
    return std::string(item.chars, strnlen(item.chars, size_t(item.nchars)));
}
std::string WcText(const XwcTextItem &item) { return Utf8Of(item.chars, item.nchars); }

// XmbTextPerCharExtents' work on UTF-8 text: each character's box runs
// from where the text up to it ends to where the text up to its end does.
Status PerCharExtents(XFontSet set, const char *text, int bytes, XRectangle *ink_array, XRectangle *logical_array,
                      int array_size, int *num_chars_return, XRectangle *overall_ink,
                      XRectangle *overall_logical) {
    static std::vector<int32_t> ends;  // reused: measuring allocates nothing once grown
    if (num_chars_return) *num_chars_return = 0;
    if (!set || !set->font) return 0;
    if (!CharacterEnds(set->font, text, bytes, ends)) return 0;
    const int count = int(ends.size());
    if (num_chars_return) *num_chars_return = count;
    if (count > array_size) return 0;
    Extents(set, text, bytes, overall_ink, overall_logical);
    int32_t start = 0;
    for (int i = 0; i < count; ++i) {
        XRectangle box = LogicalBox(set->font, ends[size_t(i)] - start);
        box.x = short(std::max<int32_t>(SHRT_MIN, std::min<int32_t>(SHRT_MAX, start)));
        if (ink_array) ink_array[i] = box;
        if (logical_array) logical_array[i] = box;
        start = ends[size_t(i)];
    }
    return 1;
}

}  // namespace

extern "C" {

Bool XSupportsLocale(void) { return True; }

// Modifiers choose input methods on X ("@im=..."); the layer has one.
char *XSetLocaleModifiers(const char *) {
    static char modifiers[] = "";
    return modifiers;
}

XFontSet XCreateFontSet(Display *display, const char *base_font_name_list, char ***missing_charset_list_return,
                        int *missing_charset_count_return, char **def_string_return) {
    if (missing_charset_list_return) *missing_charset_list_return = nullptr;
    if (missing_charset_count_return) *missing_charset_count_return = 0;
    if (def_string_return) *def_string_return = kNoDefault;
    if (!base_font_name_list) return nullptr;
    LayerLock lock;
    XOM om = OpenMethod(display);
    if (!om) return nullptr;
    om->owned_by_set = true;
    XFontSet set = MakeSet(om, base_font_name_list);
    if (!set) delete om;
    return set;
}

void XFreeFontSet(Display *, XFontSet font_set) {
    if (!font_set) return;
    LayerLock lock;
    DestroySet(font_set);
}

int XFontsOfFontSet(XFontSet font_set, XFontStruct ***font_struct_list_return, char ***font_name_list_return) {
    if (!font_set) return 0;
    if (font_struct_list_return) *font_struct_list_return = font_set->fonts;
    if (font_name_list_return) *font_name_list_return = font_set->font_names;
    return 1;
}

char *XBaseFontNameListOfFontSet(XFontSet font_set) { return font_set ? font_set->base_names : nullptr; }

char *XLocaleOfFontSet(XFontSet font_set) { return font_set ? font_set->locale : nullptr; }

XFontSetExtents *XExtentsOfFontSet(XFontSet font_set) { return font_set ? &font_set->extents : nullptr; }

int XmbTextEscapement(XFontSet font_set, const char *text, int bytes_text) {
    return Escapement(font_set, text, bytes_text);
}
int Xutf8TextEscapement(XFontSet font_set, const char *text, int bytes_text) {
    return Escapement(font_set, text, bytes_text);
}
int XwcTextEscapement(XFontSet font_set, const wchar_t *text, int num_wchars) {
    LayerLock lock;
    const std::string utf8 = Utf8Of(text, num_wchars);
    return Escapement(font_set, utf8.data(), int(utf8.size()));
}

int XmbTextExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *overall_ink_return,
                   XRectangle *overall_logical_return) {
    return Extents(font_set, text, bytes_text, overall_ink_return, overall_logical_return);
}
int Xutf8TextExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *overall_ink_return,
                     XRectangle *overall_logical_return) {
    return Extents(font_set, text, bytes_text, overall_ink_return, overall_logical_return);
}
int XwcTextExtents(XFontSet font_set, const wchar_t *text, int num_wchars, XRectangle *overall_ink_return,
                   XRectangle *overall_logical_return) {
    LayerLock lock;
    const std::string utf8 = Utf8Of(text, num_wchars);
    return Extents(font_set, utf8.data(), int(utf8.size()), overall_ink_return, overall_logical_return);
}

void XmbDrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const char *text,
                   int bytes_text) {
    DrawWithSet(display, d, font_set, gc, x, y, text, bytes_text, false);
}
void Xutf8DrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const char *text,
                     int bytes_text) {
    DrawWithSet(display, d, font_set, gc, x, y, text, bytes_text, false);
}
void XwcDrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const wchar_t *text,
                   int num_wchars) {
    LayerLock lock;
    const std::string utf8 = Utf8Of(text, num_wchars);
    DrawWithSet(display, d, font_set, gc, x, y, utf8.data(), int(utf8.size()), false);
}

void XmbDrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                        const char *text, int bytes_text) {
    DrawWithSet(display, d, font_set, gc, x, y, text, bytes_text, true);
}
void Xutf8DrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                          const char *text, int bytes_text) {
    DrawWithSet(display, d, font_set, gc, x, y, text, bytes_text, true);
}
void XwcDrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                        const wchar_t *text, int num_wchars) {
    LayerLock lock;
    const std::string utf8 = Utf8Of(text, num_wchars);
    DrawWithSet(display, d, font_set, gc, x, y, utf8.data(), int(utf8.size()), true);
}

void XmbDrawText(Display *display, Drawable d, GC gc, int x, int y, XmbTextItem *text_items, int nitems) {
    DrawItems<XmbTextItem>(display, d, gc, x, y, text_items, nitems, MbText);
}
void Xutf8DrawText(Display *display, Drawable d, GC gc, int x, int y, XmbTextItem *text_items, int nitems) {
    DrawItems<XmbTextItem>(display, d, gc, x, y, text_items, nitems, MbText);
}
void XwcDrawText(Display *display, Drawable d, GC gc, int x, int y, XwcTextItem *text_items, int nitems) {
    DrawItems<XwcTextItem>(display, d, gc, x, y, text_items, nitems, WcText);
}

Status XmbTextPerCharExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *ink_array_return,
                             XRectangle *logical_array_return, int array_size, int *num_chars_return,
                             XRectangle *overall_ink_return, XRectangle *overall_logical_return) {
    LayerLock lock;
    return PerCharExtents(font_set, text, bytes_text, ink_array_return, logical_array_return, array_size,
                          num_chars_return, overall_ink_return, overall_logical_return);
}
Status Xutf8TextPerCharExtents(XFontSet font_set, const char *text, int bytes_text,
                               XRectangle *ink_array_return, XRectangle *logical_array_return, int array_size,
                               int *num_chars_return, XRectangle *overall_ink_return,
                               XRectangle *overall_logical_return) {
    LayerLock lock;
    return PerCharExtents(font_set, text, bytes_text, ink_array_return, logical_array_return, array_size,
                          num_chars_return, overall_ink_return, overall_logical_return);
}
Status XwcTextPerCharExtents(XFontSet font_set, const wchar_t *text, int num_wchars, XRectangle *ink_array_return,
                             XRectangle *logical_array_return, int array_size, int *num_chars_return,
                             XRectangle *overall_ink_return, XRectangle *overall_logical_return) {
    LayerLock lock;
    const std::string utf8 = Utf8Of(text, num_wchars);
    return PerCharExtents(font_set, utf8.data(), int(utf8.size()), ink_array_return, logical_array_return,
                          array_size, num_chars_return, overall_ink_return, overall_logical_return);
}

// ---- output methods -----------------------------------------------------------

XOM XOpenOM(Display *display, struct _XrmHashBucketRec *, const char *, const char *) {
    LayerLock lock;
    return OpenMethod(display);
}

Status XCloseOM(XOM om) {
    if (!om) return 0;
    LayerLock lock;
    for (XOC set : om->contexts) FreeSet(set);
    delete om;
    return 1;
}

char *XSetOMValues(XOM om, ...) {
    // Every value of the method is read-only: the first name is the answer.
    va_list args;
    va_start(args, om);
    const char *first = va_arg(args, const char *);
    va_end(args);
    return const_cast<char *>(first);
}

char *XGetOMValues(XOM om, ...) {
    va_list args;
    va_start(args, om);
    const char *unknown = nullptr;
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (!om) {
            unknown = name;
            break;
        }
        if (Is(name, XNRequiredCharSet)) {
            XOMCharSetList *out = va_arg(args, XOMCharSetList *);
            if (out) *out = XOMCharSetList{1, kCharSets};
        } else if (Is(name, XNQueryOrientation)) {
            XOMOrientation **out = va_arg(args, XOMOrientation **);
            // One block, released with XFree: the record, then its orientation.
            auto *orientation =
                static_cast<XOMOrientation *>(std::malloc(sizeof(XOMOrientation) + sizeof(XOrientation)));
            if (orientation) {
                orientation->num_orientation = 1;
                orientation->orientation = reinterpret_cast<XOrientation *>(orientation + 1);
                orientation->orientation[0] = XOMOrientation_LTR_TTB;
            }
            if (out) *out = orientation;
            if (!orientation) {
                unknown = name;
                break;
            }
        } else if (Is(name, XNDirectionalDependentDrawing) || Is(name, XNContextualDrawing)) {
            Bool *out = va_arg(args, Bool *);
            if (out) *out = True;  // the platform orders and shapes as it draws
        } else {
            unknown = name;
            break;
        }
    }
    va_end(args);
    return const_cast<char *>(unknown);
}

Display *XDisplayOfOM(XOM om) { return om ? om->display : nullptr; }

char *XLocaleOfOM(XOM om) { return om ? &om->locale[0] : nullptr; }

XOC XCreateOC(XOM om, ...) {
    if (!om) return nullptr;
    LayerLock lock;
    _XOC values;
    const char *base_names = nullptr;
    va_list args;
    va_start(args, om);
    const char *unknown = nullptr;
    try {
        unknown = SetContextValues(&values, args, &base_names);
    } catch (const std::bad_alloc &) {
        unknown = XNResourceName;
    }
    va_end(args);
    if (unknown || !base_names) return nullptr;
    XOC set = MakeSet(om, base_names);
    if (!set) return nullptr;
    set->orientation = values.orientation;
    std::swap(set->resource_name, values.resource_name);
    std::swap(set->resource_class, values.resource_class);
    set->resource_name_set = values.resource_name_set;
    set->resource_class_set = values.resource_class_set;
    return set;
}

void XDestroyOC(XOC oc) {
    if (!oc) return;
    LayerLock lock;
    DestroySet(oc);
}

XOM XOMOfOC(XOC oc) { return oc ? oc->om : nullptr; }

char *XSetOCValues(XOC oc, ...) {
    if (!oc) return nullptr;
    LayerLock lock;
    va_list args;
    va_start(args, oc);
    const char *unknown = nullptr;
    try {
        unknown = SetContextValues(oc, args, nullptr);
    } catch (const std::bad_alloc &) {
        unknown = XNResourceName;
    }
    va_end(args);
    return const_cast<char *>(unknown);
}

char *XGetOCValues(XOC oc, ...) {
    va_list args;
    va_start(args, oc);
    const char *unknown = nullptr;
    LayerLock lock;
    for (const char *name = va_arg(args, const char *); name; name = va_arg(args, const char *)) {
        if (!oc) {
            unknown = name;
            break;
        }
        if (Is(name, XNBaseFontName) || Is(name, XNDefaultString) || Is(name, XNResourceName) ||
            Is(name, XNResourceClass)) {
            char **out = va_arg(args, char **);
            if (!out) continue;
            if (Is(name, XNBaseFontName)) *out = oc->base_names;
            else if (Is(name, XNDefaultString)) *out = kNoDefault;
            else if (Is(name, XNResourceName)) *out = ResourceValue(oc->resource_name, oc->resource_name_set);
            else *out = ResourceValue(oc->resource_class, oc->resource_class_set);
        } else if (Is(name, XNMissingCharSet)) {
            XOMCharSetList *out = va_arg(args, XOMCharSetList *);
            if (out) *out = XOMCharSetList{0, nullptr};
        } else if (Is(name, XNFontInfo)) {
            XOMFontInfo *out = va_arg(args, XOMFontInfo *);
            if (out) *out = XOMFontInfo{1, oc->fonts, oc->font_names};
        } else if (Is(name, XNOrientation)) {
            XOrientation *out = va_arg(args, XOrientation *);
            if (out) *out = oc->orientation;
        } else if (Is(name, XNOMAutomatic)) {
            Bool *out = va_arg(args, Bool *);
            if (out) *out = oc->om->owned_by_set ? True : False;
        } else {
            unknown = name;
            break;
        }
    }
    va_end(args);
    return const_cast<char *>(unknown);
}

Bool XDirectionalDependentDrawing(XFontSet font_set) { return font_set ? True : False; }
Bool XContextDependentDrawing(XFontSet font_set) { return font_set ? True : False; }
Bool XContextualDrawing(XFontSet font_set) { return font_set ? True : False; }

}  // extern "C"
