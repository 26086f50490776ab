// The font calls beside the toolkit's subset, on the same FontTable as
// XLoadQueryFont (font_table.cpp owns it): fonts by id, copies of their
// metrics, text extents (their boxes from font_glyph_metrics.cpp), and the
// list of names the layer's font choice reads (xlfd_name.cpp).
#include "gfx/gfx_state.h"
#include "gfx/xlfd_name.h"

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
    if (overall_return) *overall_return = OverallExtents(font, string, nchars);
}

}  // namespace

extern "C" {

Font XLoadFont(Display *display, const char *name) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    XFontStruct *info = XLoadQueryFont(display, name);
    if (!info) {
        // X's answer for a name no font has (the X behaviour only: in the
        // layer's own every name loads, and a platform failure is no BadName).
        if (!FontNameLoads(name)) error.Note(BadName, "XLoadFont", 0);
        return None;
    }
    FontRecord *record = LookupFont(info->fid);
    if (record) record->by_id_only = true;  // the caller holds the id only
    return info->fid;
}

XFontStruct *XQueryFont(Display *, XID font_ID) {
    LayerLock lock;
    const FontRecord *record = LookupFontOrContext(font_ID);
    if (!record || !record->font || !record->info) return nullptr;
    return CopyFontStruct(*record->info);  // per_char with it, in the copy's one block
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
        for (const std::string &name : ListedFontNames()) {
            if (int(fits.size()) == maxnames) break;
            if (!FitsFontPattern(pattern, name.c_str())) continue;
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
