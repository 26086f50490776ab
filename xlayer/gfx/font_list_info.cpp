// XListFontsWithInfo: XListFonts' names, each with the XFontStruct
// XLoadQueryFont gives for it without per-character metrics (as Xlib's), its
// properties included, all in one block that XFreeFontInfo releases: the
// records, then each record's properties.
#include "gfx/gfx_state.h"

#include <cstdlib>
#include <vector>

extern "C" char **XListFontsWithInfo(Display *display, const char *pattern, int maxnames,
                                     int *count_return, XFontStruct **info_return) {
    if (count_return) *count_return = 0;
    if (info_return) *info_return = nullptr;
    if (!count_return || !info_return) return nullptr;
    int count = 0;
    char **names = XListFonts(display, pattern, maxnames, &count);
    if (!names || count < 1) return names;
    LayerLock lock;  // the loaded records stay put while they are copied
    std::vector<XFontStruct *> loaded;
    size_t extra = 0;
    try {
        for (int i = 0; i < count; ++i) {
            XFontStruct *font = XLoadQueryFont(display, names[i]);
            if (font) font->per_char = nullptr;  // this record is freed below, unread
            loaded.push_back(font);
            if (font) extra += FontStructExtraBytes(*font);
        }
    } catch (...) {
        for (XFontStruct *font : loaded) XFreeFont(display, font);
        XFreeFontNames(names);
        return nullptr;
    }
    // count is at most the number of names the layer lists, so the sizes are small.
    const size_t records = size_t(count) * sizeof(XFontStruct);
    auto *info = static_cast<XFontStruct *>(std::calloc(1, records + extra));
    char *next = reinterpret_cast<char *>(info) + records;
    for (int i = 0; i < count; ++i) {
        XFontStruct *font = loaded[size_t(i)];
        if (!font) continue;
        if (info) {
            CopyFontStructInto(*font, &info[i], next);
            next += FontStructExtraBytes(*font);
        }
        XFreeFont(display, font);
    }
    if (!info) {
        XFreeFontNames(names);
        return nullptr;
    }
    *count_return = count;
    *info_return = info;
    return names;
}
