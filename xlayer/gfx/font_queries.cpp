// The font calls beside the toolkit's subset, on the same FontTable as
// XLoadQueryFont (font_table.cpp owns it): fonts by id, copies of their
// metrics, text extents consistent with XTextWidth, and the list of names the
// layer's font choice reads.
#include "gfx/gfx_state.h"
#include "gfx/xlfd_name.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A font id, or a GContext standing for its GC's font. Callers hold the lock.
FontRecord *LookupFontOrContext(XID id) {
    if (GC gc = GCOfContext(id)) return LookupFont(gc->font);
    return LookupFont(id);
}

void FillExtents(XFontStruct *font, const char *string, int nchars, int *direction_return,
                 int *font_ascent_return, int *font_descent_return, XCharStruct *overall_return) {
    if (direction_return) *direction_return = FontLeftToRight;
    if (font_ascent_return) *font_ascent_return = font->ascent;
    if (font_descent_return) *font_descent_return = font->descent;
    if (overall_return) {
        const int width = XTextWidth(font, string, nchars);
        XCharStruct overall{};
        overall.lbearing = 0;
        overall.rbearing = width;
        overall.width = width;
        overall.ascent = font->ascent;
        overall.descent = font->descent;
        *overall_return = overall;
    }
}

// The names the layer's font choice tells apart: the two faces by the words
// it reads (fixed, courier, helvetica), medium and bold, at the usual pixel
// sizes, the core aliases of fixed cells (each WxH name, its bold form and
// its fixed-family XLFD name, medium and bold), and "variable".
std::vector<std::string> MatchableFontNames() {
    std::vector<std::string> names{"fixed", "variable"};
    for (const CellAlias &alias : kCellAliases) {
        names.emplace_back(alias.name);
        names.emplace_back(std::string(alias.name) + "bold");
        for (const char *weight : {"medium", "bold"}) {
            char name[96];
            std::snprintf(name, sizeof name, "-misc-fixed-%s-r-normal--%d-%d-75-75-c-%d-iso10646-1", weight,
                          alias.height, alias.height * 10, alias.width * 10);
            names.emplace_back(name);
        }
    }
    static const char *const kFamilies[][2] = {
        {"misc-fixed", "c"}, {"adobe-courier", "m"}, {"adobe-helvetica", "p"}};
    static const int kPixelSizes[] = {8, 10, 12, 13, 14, 18, 20, 24};
    for (const auto &family : kFamilies)
        for (const char *weight : {"medium", "bold"})
            for (int size : kPixelSizes) {
                char name[96];
                std::snprintf(name, sizeof name, "-%s-%s-r-normal--%d-%d-75-75-%s-0-iso10646-1",
                              family[0], weight, size, size * 10, family[1]);
                names.emplace_back(name);
            }
    return names;
}

// Whether name fits pattern: '*' any run, '?' any one character, other
// characters equal in any case. Iterative with one backtrack point, so a
// pattern of many stars costs no recursion.
bool FitsPattern(const char *pattern, const char *name) {
    const char *star = nullptr, *resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   (*pattern && std::tolower((unsigned char)*pattern) == std::tolower((unsigned char)*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

}  // namespace

extern "C" {

Font XLoadFont(Display *display, const char *name) {
    LayerLock lock;
    XFontStruct *info = XLoadQueryFont(display, name);
    if (!info) return None;
    FontRecord *record = LookupFont(info->fid);
    if (record) record->by_id_only = true;  // the caller holds the id only
    return info->fid;
}

XFontStruct *XQueryFont(Display *, XID font_ID) {
    LayerLock lock;
    const FontRecord *record = LookupFontOrContext(font_ID);
    if (!record || !record->font || !record->info) return nullptr;
    auto *copy = static_cast<XFontStruct *>(std::malloc(sizeof(XFontStruct)));
    if (!copy) return nullptr;
    *copy = *record->info;
    copy->properties = nullptr;  // the layer's records carry no properties or per-character data
    copy->n_properties = 0;
    copy->per_char = nullptr;
    return copy;
}

int XUnloadFont(Display *, Font font) {
    FontEntry record(font);
    if (!record || !record->font) return 0;
    DeleteFontObject(*record);  // deselected from every DC first
    if (record->by_id_only) RemoveFont(font);
    // A font XLoadQueryFont handed out keeps its XFontStruct until XFreeFont,
    // as the caller still holds it; it now measures as a font the table no
    // longer has.
    return 1;
}

int XFreeFontInfo(char **names, XFontStruct *free_info, int) {
    std::free(names);  // one block, as XListFonts makes it
    std::free(free_info);
    return 1;
}

char **XListFonts(Display *, const char *pattern, int maxnames, int *actual_count_return) {
    if (actual_count_return) *actual_count_return = 0;
    if (!pattern || maxnames < 1) return nullptr;
    std::vector<std::string> fits;
    size_t text_bytes = 0;
    try {
        for (const std::string &name : MatchableFontNames()) {
            if (int(fits.size()) == maxnames) break;
            if (!FitsPattern(pattern, name.c_str())) continue;
            fits.push_back(name);
            text_bytes += name.size() + 1;
        }
    } catch (...) {
        return nullptr;
    }
    if (fits.empty()) return nullptr;
    // One block: the pointers, a NULL after them, then the strings, so that
    // XFreeFontNames is one free.
    const size_t pointer_bytes = (fits.size() + 1) * sizeof(char *);
    char **list = static_cast<char **>(std::malloc(pointer_bytes + text_bytes));
    if (!list) return nullptr;
    char *text = reinterpret_cast<char *>(list) + pointer_bytes;
    for (size_t i = 0; i < fits.size(); ++i) {
        std::memcpy(text, fits[i].c_str(), fits[i].size() + 1);
        list[i] = text;
        text += fits[i].size() + 1;
    }
    list[fits.size()] = nullptr;
    if (actual_count_return) *actual_count_return = int(fits.size());
    return list;
}

int XFreeFontNames(char **list) {
    std::free(list);
    return 1;
}

int XTextExtents(XFontStruct *font_struct, const char *string, int nchars, int *direction_return,
                 int *font_ascent_return, int *font_descent_return, XCharStruct *overall_return) {
    if (!font_struct) return 0;
    FillExtents(font_struct, string, nchars, direction_return, font_ascent_return,
                font_descent_return, overall_return);
    return 1;
}

int XQueryTextExtents(Display *, XID font_ID, const char *string, int nchars,
                      int *direction_return, int *font_ascent_return, int *font_descent_return,
                      XCharStruct *overall_return) {
    LayerLock lock;
    FontRecord *record = LookupFontOrContext(font_ID);
    if (!record || !record->font || !record->info) return 0;
    FillExtents(record->info, string, nchars, direction_return, font_ascent_return,
                font_descent_return, overall_return);
    return 1;
}

}  // extern "C"
