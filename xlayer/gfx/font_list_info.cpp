// XListFontsWithInfo: XListFonts' names, each with the XFontStruct
// XLoadQueryFont gives for it (no per-character metrics), in one block that
// XFreeFontInfo releases.
#include "core/display_state.h"

#include <cstdlib>

extern "C" char **XListFontsWithInfo(Display *display, const char *pattern, int maxnames,
                                     int *count_return, XFontStruct **info_return) {
    if (count_return) *count_return = 0;
    if (info_return) *info_return = nullptr;
    if (!count_return || !info_return) return nullptr;
    int count = 0;
    char **names = XListFonts(display, pattern, maxnames, &count);
    if (!names || count < 1) return names;
    auto *info = static_cast<XFontStruct *>(std::calloc(static_cast<size_t>(count), sizeof(XFontStruct)));
    if (!info) {
        XFreeFontNames(names);
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        XFontStruct *loaded = XLoadQueryFont(display, names[i]);
        if (!loaded) continue;
        info[i] = *loaded;
        info[i].per_char = nullptr;
        info[i].properties = nullptr;
        info[i].n_properties = 0;
        XFreeFont(display, loaded);
    }
    *count_return = count;
    *info_return = info;
    return names;
}
