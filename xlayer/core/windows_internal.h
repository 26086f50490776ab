// What the window files of the core share: making a top-level window, the
// structure events, the window attributes and the cursor table. Internal to
// the layer; never included by clients.
#pragma once

#include "core/events_internal.h"

// ---- windows (windows.cpp) ----------------------------------------------------

// XCreateSimpleWindow's work, with the lock held: a hidden top-level window
// whose back buffer starts in `background`. None where XCreateSimpleWindow
// gives it.
Window CreateTopLevelWindow(int x, int y, unsigned int width, unsigned int height,
                            unsigned long background);

// The record of an id XCreateSimpleWindow or XCreateWindow returned (also once
// XDestroyWindow took its Win32 window), or nullptr. Callers hold the lock.
DrawableRecord *LookupWindowRecord(XID id);

// The same while the window still has its Win32 window, or nullptr.
DrawableRecord *LookupLiveWindow(XID id);

// A request on a window made by the layer (not the root, not a pixmap).
using WindowRecordEntry = EntryFrame<DrawableRecord, XID, LookupWindowRecord, BadWindow>;

// The outer frame size of a window of the layer's style for a client size.
SIZE OuterSize(int32_t width, int32_t height);

// Queues MapNotify, UnmapNotify or DestroyNotify for w when it selected
// StructureNotifyMask. Callers hold the lock.
void QueueStructureEvent(const DrawableRecord &record, Window w, int type);

// ---- clearing (window_background.cpp) -----------------------------------------

// The background a window's clears use from now on: the pixel (which
// replaces any pixmap, as in X) or a pixmap (0 for none), either way
// dropping a kept copy of an earlier pixmap. Callers hold the lock.
void UseBackgroundPixel(DrawableRecord &record, uint32_t pixel);
void UseBackgroundPixmap(DrawableRecord &record, XID pixmap);

// The rectangle XClearArea fills with the background, and whether it queues
// an Expose for that rectangle.
struct ClearArea {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool expose = false;
};

// The one place the two behaviours part: the layer's own (sizes of 0 clear
// nothing, the Expose always comes) or X's (0 reaches the window's edge, the
// Expose only for a window that selected ExposureMask).
ClearArea ClearAreaExtent(const DrawableRecord &record, int x, int y, unsigned int width,
                          unsigned int height, bool exposures);

// ---- window attributes (window_attributes.cpp) --------------------------------

// Applies what the value mask selects; the background pixel wins over the
// pixmap when both are given, as in X. Callers hold the lock.
void ApplyWindowAttributes(DrawableRecord &record, unsigned long valuemask,
                           const XSetWindowAttributes &attributes);

// ---- cursors (cursors.cpp) ------------------------------------------------------

// True for a cursor XCreateFontCursor made and XFreeCursor has not freed.
bool IsLiveCursor(Cursor cursor);

// The shared Win32 system cursor shown for the cursor; the arrow for None or
// a cursor that is not live. Never to be destroyed.
HCURSOR SystemCursorOf(Cursor cursor);

// Forgets every cursor: called by XCloseDisplay, the one place the cursor
// table is emptied.
void ReleaseCursorTable();

// ---- pointer and focus (pointer.cpp) ------------------------------------------

// The layer's window whose Win32 window is hwnd, or None. Callers hold the lock.
Window WindowOfHandle(HWND hwnd);

// The layer's window with the Win32 keyboard focus, or None. Callers hold the lock.
Window FocusWindow();
