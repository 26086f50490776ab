#include "gfx/gfx_state.h"

#include <cstdlib>

namespace {
Font g_font_id_counter = 1;
}  // namespace

std::map<Font, FontRecord> &FontTable() {
    // Owned here; XFreeFont removes single entries, ReleaseFontTable (called by
    // XCloseDisplay) all of them. At exit the map frees memory only.
    static std::map<Font, FontRecord> table;
    return table;
}

FontRecord *LookupFont(Font id) {
    auto &table = FontTable();
    auto entry = table.find(id);
    return entry == table.end() ? nullptr : &entry->second;
}

Font NextFontId() { return g_font_id_counter++; }

void ReleaseFontTable() {
    auto &table = FontTable();
    for (auto &entry : table) {
        if (entry.second.font) DeleteObject(entry.second.font);
        std::free(entry.second.info);
    }
    table.clear();
}
