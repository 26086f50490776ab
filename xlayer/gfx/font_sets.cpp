// Font sets and multibyte text. The layer's multibyte encoding is UTF-8 in
// every locale, and one platform face covers every script it has glyphs for,
// so a font set is one font of FontTable (the first base name that loads),
// and no charset is ever missing. Text is measured with XTextWidth and drawn
// with XDrawString, with the set's font put into the GC for the call.
#include "gfx/gfx_state.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// The caller's from XCreateFontSet until XFreeFontSet; its font belongs to
// FontTable, which XCloseDisplay empties, so a set outlives its display no
// more than its font does.
struct _XOC {
    XFontStruct *font = nullptr;
    char *name = nullptr;             // the base name that loaded (malloc'ed)
    char *base_names = nullptr;       // the list as given (malloc'ed)
    char *locale = nullptr;           // LC_CTYPE at creation (malloc'ed)
    XFontStruct *fonts[1] = {};       // XFontsOfFontSet's lists
    char *font_names[1] = {};
    XFontSetExtents extents{};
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

void FreeSet(Display *display, XFontSet set) {
    if (set->font) XFreeFont(display, set->font);
    std::free(set->name);
    std::free(set->base_names);
    std::free(set->locale);
    delete set;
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
    static char no_default[] = "";
    if (missing_charset_list_return) *missing_charset_list_return = nullptr;
    if (missing_charset_count_return) *missing_charset_count_return = 0;
    if (def_string_return) *def_string_return = no_default;
    if (!base_font_name_list) return nullptr;
    LayerLock lock;
    auto *set = new (std::nothrow) _XOC();
    if (!set) return nullptr;
    try {
        std::string loaded;
        set->font = LoadFirst(display, base_font_name_list, loaded);
        const char *locale = std::setlocale(LC_CTYPE, nullptr);
        set->name = CopyOf(loaded);
        set->base_names = CopyOf(base_font_name_list);
        set->locale = CopyOf(locale ? locale : "C");
    } catch (const std::bad_alloc &) {
    }
    if (!set->font || !set->name || !set->base_names || !set->locale) {
        FreeSet(display, set);
        return nullptr;
    }
    set->fonts[0] = set->font;
    set->font_names[0] = set->name;
    set->extents.max_logical_extent = LogicalBox(set->font, set->font->max_bounds.width);
    set->extents.max_ink_extent = set->extents.max_logical_extent;
    return set;
}

void XFreeFontSet(Display *display, XFontSet font_set) {
    if (!font_set) return;
    LayerLock lock;
    FreeSet(display, font_set);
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

}  // extern "C"
