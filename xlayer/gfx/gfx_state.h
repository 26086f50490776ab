// Graphics-side records shared inside the layer: back buffers, GC records and
// the font table.
#pragma once

#include "core/display_state.h"

#include <map>

// ---- back buffers (back_buffer.cpp) -----------------------------------------

// Gives the record a fresh width x height DIB section in a memory DC of its
// own. The pixels are not initialised. False (record untouched) when the size
// is not positive, its byte count does not fit, or GDI refuses.
bool CreateBackBuffer(DrawableRecord &record, int32_t width, int32_t height);

// Replaces the back buffer by one of the new size, keeping the top-left overlap
// and filling the rest with the record's background. Nothing happens for a
// size that is not positive or unchanged, or when the new buffer cannot be made.
void ResizeBackBuffer(DrawableRecord &record, int32_t width, int32_t height);

// Deletes the memory DC and the bitmap and clears the back-buffer fields.
void ReleaseBackBuffer(DrawableRecord &record);

// Sets every pixel of the back buffer to one value.
void FillBackBuffer(DrawableRecord &record, uint32_t pixel);

// Copies the whole back buffer onto the window's client area.
void PresentBackBuffer(const DrawableRecord &record, HDC window_dc);

// The same through the window's own device context; nothing happens when the
// record has no window or no buffer, or the context cannot be had.
void PresentToWindow(const DrawableRecord &record);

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
};

// Every GC record in creation order. Owned by gc.cpp; emptied by XCloseDisplay
// through ReleaseGCList.
std::vector<std::unique_ptr<GCRecord>> &GCList();

// True when gc points at a record that GCList still owns.
bool IsLiveGC(GC gc);

void ReleaseGCList();

// ---- fonts (font_table.cpp) -------------------------------------------------

struct FontEntry {
    HFONT font = nullptr;
    XFontStruct *info = nullptr;  // malloc'ed; the caller's XFontStruct*
};

// Font id -> GDI font and metrics. Owned by font_table.cpp; entries are removed
// by XFreeFont and all of them by XCloseDisplay through ReleaseFontTable.
std::map<Font, FontEntry> &FontTable();

// The next font id: starts at 1, never reused, not reset by XCloseDisplay.
Font NextFontId();

void ReleaseFontTable();
