// Cursors: each XCreateFontCursor shape shown as the nearest Win32 system
// cursor. System cursors are shared and never destroyed, so a cursor of the
// layer is only a number in a table.
#include "core/windows_internal.h"

#include <X11/cursorfont.h>

#include <new>
#include <vector>

namespace {

// Cursor ids start high so that no cursor shares a number with a drawable.
constexpr Cursor kFirstCursorId = 0x10000000;

// The nearest system cursor for each shape; every other even shape below
// XC_num_glyphs gets the arrow.
struct ShapeCursor {
    unsigned int shape;
    LPCWSTR system_cursor;
};

const ShapeCursor kShapeCursors[] = {
    {XC_X_cursor, IDC_NO},
    {XC_bottom_left_corner, IDC_SIZENESW},
    {XC_bottom_right_corner, IDC_SIZENWSE},
    {XC_bottom_side, IDC_SIZENS},
    {XC_circle, IDC_NO},
    {XC_clock, IDC_WAIT},
    {XC_cross, IDC_CROSS},
    {XC_crosshair, IDC_CROSS},
    {XC_diamond_cross, IDC_CROSS},
    {XC_double_arrow, IDC_SIZENS},
    {XC_fleur, IDC_SIZEALL},
    {XC_hand1, IDC_HAND},
    {XC_hand2, IDC_HAND},
    {XC_left_side, IDC_SIZEWE},
    {XC_plus, IDC_CROSS},
    {XC_question_arrow, IDC_HELP},
    {XC_right_side, IDC_SIZEWE},
    {XC_sb_h_double_arrow, IDC_SIZEWE},
    {XC_sb_v_double_arrow, IDC_SIZENS},
    {XC_sizing, IDC_SIZENWSE},
    {XC_tcross, IDC_CROSS},
    {XC_top_left_corner, IDC_SIZENWSE},
    {XC_top_right_corner, IDC_SIZENESW},
    {XC_top_side, IDC_SIZENS},
    {XC_watch, IDC_WAIT},
    {XC_xterm, IDC_IBEAM},
};

// The shape of each cursor by id - kFirstCursorId; kFreed once freed. Owned
// here; emptied by ReleaseCursorTable (XCloseDisplay), freed at process exit.
constexpr unsigned int kFreed = ~0u;

std::vector<unsigned int> &CursorTable() {
    static std::vector<unsigned int> table;
    return table;
}

// The shape of a live cursor, or kFreed.
unsigned int ShapeOf(Cursor cursor) {
    const auto &table = CursorTable();
    if (cursor < kFirstCursorId || cursor - kFirstCursorId >= table.size()) return kFreed;
    return table[cursor - kFirstCursorId];
}

}  // namespace

bool IsLiveCursor(Cursor cursor) { return ShapeOf(cursor) != kFreed; }

HCURSOR SystemCursorOf(Cursor cursor) {
    const unsigned int shape = ShapeOf(cursor);
    LPCWSTR name = IDC_ARROW;
    for (const ShapeCursor &entry : kShapeCursors)
        if (entry.shape == shape) name = entry.system_cursor;
    return LoadCursorW(nullptr, name);
}

void ReleaseCursorTable() { std::vector<unsigned int>().swap(CursorTable()); }

namespace {

// Shows the window's cursor now when the pointer is over its client area;
// otherwise WM_SETCURSOR sets it when the pointer comes.
void ShowCursorIfInside(const DrawableRecord &record) {
    POINT pointer{};
    if (!record.hwnd || !GetCursorPos(&pointer) || WindowFromPoint(pointer) != record.hwnd) return;
    SetCursor(SystemCursorOf(record.cursor));
}

int SetWindowCursor(Window w, Cursor cursor) {
    LayerLock lock;
    DrawableRecord *record = LookupWindowRecord(w);
    if (!record) return 0;
    if (cursor != None && !IsLiveCursor(cursor)) return 0;
    record->cursor = cursor;
    ShowCursorIfInside(*record);
    return 1;
}

}  // namespace

extern "C" {

Cursor XCreateFontCursor(Display *, unsigned int shape) {
    LayerLock lock;
    if (shape % 2 != 0 || shape >= XC_num_glyphs) return None;
    auto &table = CursorTable();
    try {
        table.push_back(shape);
    } catch (const std::bad_alloc &) {
        return None;
    }
    return kFirstCursorId + static_cast<Cursor>(table.size() - 1);
}

int XFreeCursor(Display *, Cursor cursor) {
    LayerLock lock;
    if (!IsLiveCursor(cursor)) return 0;
    CursorTable()[cursor - kFirstCursorId] = kFreed;
    // A window showing it goes back to the arrow, as the freed id means nothing.
    for (const auto &slot : DrawableRegistry()) {
        DrawableRecord *record = slot.record();
        if (record && record->cursor == cursor) record->cursor = None;
    }
    return 1;
}

int XDefineCursor(Display *, Window w, Cursor cursor) { return SetWindowCursor(w, cursor); }

int XUndefineCursor(Display *, Window w) { return SetWindowCursor(w, None); }

}  // extern "C"
