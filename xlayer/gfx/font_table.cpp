// The font table, its version, and the one DC that measures text.
#include "gfx/gdi_state.h"

#include <cstdlib>

namespace {

Font g_font_id_counter = 1;
uint64_t g_font_table_version = 0;

// The measuring DC and what it has selected. Owned here, with the table:
// made by the first MeasuringDC, deleted by ReleaseFontTable.
struct Measuring {
    HDC dc = nullptr;
    HGDIOBJ font = nullptr;      // selected now; NULL: the DC's own
    HGDIOBJ own_font = nullptr;  // what the DC was made with
};

Measuring &MeasuringState() {
    static Measuring measuring;
    return measuring;
}

}  // namespace

void DeselectMeasuringFont(HGDIOBJ font) {
    Measuring &m = MeasuringState();
    if (!m.dc || !font || m.font != font) return;
    SelectObject(m.dc, m.own_font);
    m.font = nullptr;
}

std::map<Font, FontRecord> &FontTable() {
    // Owned here; RemoveFont (XFreeFont) removes single entries,
    // ReleaseFontTable (called by XCloseDisplay) all of them. At exit the map
    // frees memory only.
    static std::map<Font, FontRecord> table;
    return table;
}

FontRecord *LookupFont(Font id) {
    auto &table = FontTable();
    auto entry = table.find(id);
    return entry == table.end() ? nullptr : &entry->second;
}

Font NextFontId() { return g_font_id_counter++; }

bool AddFont(Font id, const FontRecord &record) {
    try {
        if (!FontTable().emplace(id, record).second) return false;
    } catch (...) {
        return false;
    }
    ++g_font_table_version;
    return true;
}

void DeleteFontObject(FontRecord &record) {
    if (!record.font) return;
    // A GDI object still selected into a DC must not be deleted.
    DeselectFontEverywhere(record.font);
    DeselectMeasuringFont(record.font);
    DeleteObject(record.font);
    record.font = nullptr;
    ++g_font_table_version;
}

void RemoveFont(Font id) {
    auto &table = FontTable();
    auto entry = table.find(id);
    if (entry == table.end()) return;
    DeleteFontObject(entry->second);
    std::free(entry->second.info);
    table.erase(entry);
    ++g_font_table_version;
}

uint64_t FontTableVersion() { return g_font_table_version; }

HDC MeasuringDC(HFONT font) {
    Measuring &m = MeasuringState();
    if (!m.dc) {
        m.dc = CreateCompatibleDC(nullptr);
        if (!m.dc) return nullptr;
    }
    if (m.font != font && font) {
        HGDIOBJ previous = SelectObject(m.dc, font);
        if (!previous) return nullptr;
        if (!m.own_font) m.own_font = previous;
        m.font = font;
    }
    return m.dc;
}

void ReleaseFontTable() {
    // The DCs go first (XCloseDisplay has deleted the drawables' already), so
    // that no font is deleted while selected.
    Measuring &m = MeasuringState();
    if (m.dc) DeleteDC(m.dc);
    m = Measuring{};
    auto &table = FontTable();
    for (auto &entry : table) {
        if (entry.second.font) DeleteObject(entry.second.font);
        std::free(entry.second.info);
    }
    table.clear();
    ++g_font_table_version;
}
