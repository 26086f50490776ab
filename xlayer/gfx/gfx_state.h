// Graphics-side records shared inside the graphics half: GC records and the
// font table. The back-buffer calls are declared in the layer's internal
// header, because the core half uses them too.
#pragma once

#include "core/display_state.h"

#include <map>

// ---- graphics contexts (gc.cpp) ---------------------------------------------

struct GCRecord {
    uint32_t foreground = 0;
    uint32_t background = 0xFFFFFF;
    int32_t line_width = 1;  // 1, not X's 0: GDI has no "thin line" pen
    int32_t line_style = LineSolid;
    int32_t cap_style = CapButt;
    int32_t join_style = JoinMiter;
    int32_t function = GXcopy;
    int32_t arc_mode = ArcPieSlice;
    Font font = None;
    Pixmap clip_mask = None;
    int32_t clip_x_origin = 0;
    int32_t clip_y_origin = 0;
    std::vector<XRectangle> clip_rects;
    bool clip_rects_on = false;
    // Stamped from one process-wide counter, so that no two settings ever get
    // the same number: version by every change of the GC, clip_rects_serial
    // by every XSetClipRectangles. A DC's clip key and an array request's
    // worked-out state name a GC's settings by them.
    uint64_t version = 0;
    uint64_t clip_rects_serial = 0;
};

// The next number of the counter behind GCRecord::version; never 0.
uint64_t NextGCSerial();

// GCList (gc_list.cpp): every GC record in creation order, each at an
// address that is never handed out again. Emptied by XCloseDisplay through
// ReleaseGCList. Callers hold the global lock.

// A new record with the defaults, or NULL when there is no room.
GC NewGCRecord();

// gc itself when it points at a live record, else nullptr. A freed GC, or
// any pointer that is not a GC, gives nullptr without being read.
GCRecord *LookupGC(GC gc);

// Ends a live record; its address stays out of use.
void FreeGCRecord(GC gc);

void ReleaseGCList();

// A GC entry point's frame: the lock, then the live record or nothing.
using GCEntry = EntryFrame<GCRecord, GC, LookupGC>;

// ---- fonts (font_table.cpp) -------------------------------------------------

struct FontRecord {
    HFONT font = nullptr;
    XFontStruct *info = nullptr;  // malloc'ed; the caller's XFontStruct*
};

// Font id -> GDI font and metrics. Owned by font_table.cpp; entries are added
// by AddFont, removed by RemoveFont (XFreeFont) and all of them by
// XCloseDisplay through ReleaseFontTable. Read it freely; change it only
// through those three, which keep FontTableVersion and the DCs in step.
std::map<Font, FontRecord> &FontTable();

// The table's record of a font id, or nullptr.
FontRecord *LookupFont(Font id);

// A font entry point's frame: the lock, then the font's record or nothing.
using FontEntry = EntryFrame<FontRecord, Font, LookupFont>;

// The next font id: starts at 1, never reused, not reset by XCloseDisplay.
Font NextFontId();

// Stores the record under id; false (nothing stored) when there is no memory.
bool AddFont(Font id, const FontRecord &record);

// Deselects the font from every DC that holds it, deletes it, frees its
// XFontStruct and removes the entry. Nothing happens for an id not in the table.
void RemoveFont(Font id);

// Changes with every font added or removed, so that an array request half-way
// through sees that the font its GC names has come or gone.
uint64_t FontTableVersion();

// The one DC that fonts are measured on, with font selected; it keeps the font
// it measured last until that font is removed. NULL when no DC can be made.
// Made on first use, deleted by ReleaseFontTable.
HDC MeasuringDC(HFONT font);

// Puts the measuring DC's own font back if font is selected there, for a font
// that is deleted without ever entering the table.
void DeselectMeasuringFont(HGDIOBJ font);

void ReleaseFontTable();
