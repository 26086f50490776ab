// The records every part of the layer shares: the display, the drawable
// registry, the global lock and the way events enter the queue. Included by
// both halves of the layer (core and gfx); never by clients.
#pragma once

#include <windows.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The one display of the process. The visual comes first so that a Display*
// doubles as the screen's Visual* (XDefaultVisual relies on it).
struct Display {
    Visual visual;
    GC default_gc;
    int32_t flush_count;
    std::deque<XEvent> events;  // arrival order; no limit of its own
};

// One window, pixmap or the root. A new record is all zero; its creator sets
// depth and flags. Owned by the registry from creation to XCloseDisplay.
struct DrawableRecord {
    uint8_t is_window = 0;
    uint8_t is_root = 0;
    HWND hwnd = nullptr;          // NULL for the root, pixmaps, destroyed windows
    HDC memory_dc = nullptr;      // holds the back buffer
    HBITMAP bitmap = nullptr;     // the DIB section selected into memory_dc
    uint32_t *pixels = nullptr;   // top-down rows of width words, 0x00RRGGBB
    int32_t width = 0;
    int32_t height = 0;
    uint32_t depth = 0;
    uint32_t background = 0;
    uint32_t event_mask = 0;
    Atom wm_protocol = 0;
    uint8_t mapped = 0;
    uint32_t draw_count = 0;      // bumped each time a GC is applied to it as a target
};

// ---- the display pointer and the registry (registry.cpp) -------------------

// NULL while the display is closed. Set and cleared by XOpenDisplay/XCloseDisplay.
extern Display *g_display;

// Id = index + 1; records are only appended while the display is open.
std::vector<std::unique_ptr<DrawableRecord>> &DrawableRegistry();

// The record of a valid id, or nullptr. Callers hold the global lock.
DrawableRecord *LookupDrawable(XID id);

// Makes room for one more record, so that the RegisterDrawable that follows
// cannot fail. Call it before making the record's GDI or window objects;
// false when there is no memory for the slot.
bool ReserveDrawableSlot();

// Appends the record and returns its new id. Needs a slot reserved first.
XID RegisterDrawable(std::unique_ptr<DrawableRecord> record);

// ---- the global lock (global_lock.cpp) --------------------------------------

// One recursive mutex for the whole layer. Taking it can throw
// std::system_error, the one exception allowed out of an entry point.
std::recursive_mutex &GlobalLock();

class LayerLock {
public:
    LayerLock() { GlobalLock().lock(); }
    ~LayerLock() { GlobalLock().unlock(); }
    LayerLock(const LayerLock &) = delete;
    LayerLock &operator=(const LayerLock &) = delete;
};

// ---- events (enqueue_event.cpp) --------------------------------------------

// Stamps the next serial, send_event 0 and the display pointer, then appends
// the event; drops it (serial used up all the same) while the display is closed.
// Callers hold the global lock.
void EnqueueEvent(XEvent event);

// The last serial handed out (the counter survives XCloseDisplay).
uint32_t LastEventSerial();

// ---- text (utf16.cpp) -------------------------------------------------------

// NULL or undecodable text gives the empty string; no terminating NUL unit.
std::wstring Utf8ToUtf16(const char *text);

// ---- the window procedure (window_proc.cpp) --------------------------------

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The window class every window of the layer uses.
extern const wchar_t kWindowClassName[];
