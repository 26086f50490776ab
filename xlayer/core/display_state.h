// The layer's one internal header: the records both halves share (the
// display, the drawable registry, the global lock, the way events enter the
// queue, the entry frames) and the few graphics calls the core needs (back
// buffers, presenting, releasing the graphics tables). The graphics half
// includes it; the core half includes nothing of the graphics half. Never
// included by clients.
#pragma once

#include <windows.h>

#include "core/window_tree_model.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The one display of the process. The visual comes first so that a Display*
// doubles as the screen's Visual* (XDefaultVisual relies on it).
struct Display {
    Visual visual;
    GC default_gc;
    int32_t flush_count;
    std::deque<XEvent> events;  // arrival order; no limit of its own
};

// The clip region a memory DC has selected, named by what it was made from:
// nothing, a clip mask at one version of its pixels, or one setting of a GC's
// clip rectangles. Equal keys give equal regions.
struct DcClipKey {
    enum Kind : uint8_t { kNone, kMask, kRectangles };
    Kind kind = kNone;
    uint32_t mask = 0;          // kMask: the mask's id and its draw_count then
    uint32_t mask_version = 0;
    uint64_t rectangles = 0;    // kRectangles: the serial of that XSetClipRectangles
    int32_t x_origin = 0;
    int32_t y_origin = 0;

    bool operator==(const DcClipKey &other) const {
        return kind == other.kind && mask == other.mask && mask_version == other.mask_version &&
               rectangles == other.rectangles && x_origin == other.x_origin &&
               y_origin == other.y_origin;
    }
    bool operator!=(const DcClipKey &other) const { return !(*this == other); }
};

// What the graphics half has left selected in a memory DC, so that a request
// changes only what differs. A NULL object means the one the DC was made with
// (saved in the own_ fields by the first SelectObject that replaced it).
// Plain values: only the graphics half reads or writes them; whoever makes or
// deletes the DC resets the record with it.
struct DcSelection {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ own_pen = nullptr;
    HGDIOBJ own_brush = nullptr;
    HGDIOBJ own_font = nullptr;
    COLORREF text_colour = RGB(0, 0, 0);           // what a new DC has
    COLORREF background_colour = RGB(255, 255, 255);
    int rop2 = R2_COPYPEN;
    DcClipKey clip;
};

struct BackgroundTile;  // window_background below

// One window, pixmap or the root. A new record is all zero but for the
// selection, which describes a new DC; its creator sets depth and flags.
// Owned by the registry from creation to XCloseDisplay.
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
    DcSelection selection;        // what memory_dc has selected now
    uint32_t presented_count = 0; // draw_count when the window was last presented
    XID background_pixmap = 0;    // tiled by clears instead of background when not 0
    // The background pixmap's pixels, kept when the program freed the pixmap
    // while the window still had it as background (X allows freeing it at once).
    std::shared_ptr<const BackgroundTile> kept_tile;
    uint8_t tiled_as_background = 0;  // a pixmap some window took as background once
    Cursor cursor = 0;            // XCreateFontCursor's id; 0 is the arrow
    // Client-size bounds from PMinSize and PMaxSize; 0 leaves a side free.
    int32_t min_width = 0, min_height = 0, max_width = 0, max_height = 0;
    uint8_t iconic = 0;           // StateHint IconicState: mapped minimised
    // A subwindow has no Win32 window and no pixels of its own: it draws into
    // its top-level window's back buffer (the window tree has its place).
    uint8_t is_subwindow = 0;
    uint8_t subwindow_gone = 0;   // XDestroyWindow ended it; the id stays
    uint8_t input_only = 0;       // InputOnly: receives input, draws nothing
    uint8_t background_none = 0;  // background None: clears leave the pixels
    uint8_t parent_relative = 0;  // background ParentRelative: the parent's
    uint8_t override_redirect = 0;
    uint32_t border_pixel = 0;
    XID border_pixmap = 0;        // tiled in the border instead of border_pixel
    uint32_t do_not_propagate = 0;
    int bit_gravity = 0;          // ForgetGravity
    // The thread that made the Win32 window: only it may change or destroy it
    // without waiting (Windows runs a window's messages on its own thread).
    DWORD owner_thread = 0;
    // A destroyed window's pixels while it holds no DC or DIB section
    // (ParkBackBuffer): kRuns as (count, pixel) pairs in row order, kRaw as
    // they were. width and height stay.
    enum Parked : uint8_t { kNotParked, kRuns, kRaw };
    Parked parked = kNotParked;
    std::vector<uint32_t> parked_pixels;
};

// ---- buffer arithmetic ------------------------------------------------------

// Which columns and rows of a width x height area placed at (x, y) lie inside a
// buffer of buffer_width x buffer_height, counted from the area's own corner.
// Taken wide, so no caller number can overflow; nothing lies inside when a
// first is not below its end.
struct AreaInBuffer {
    int64_t first_column, end_column, first_row, end_row;
    bool empty() const { return first_column >= end_column || first_row >= end_row; }
};

inline AreaInBuffer ClipAreaToBuffer(int64_t x, int64_t y, int64_t width, int64_t height,
                                     int32_t buffer_width, int32_t buffer_height) {
    return AreaInBuffer{x < 0 ? -x : 0, width < buffer_width - x ? width : buffer_width - x,
                        y < 0 ? -y : 0, height < buffer_height - y ? height : buffer_height - y};
}

// ---- the display pointer and the registry (registry.cpp) -------------------

// NULL while the display is closed. Set and cleared by XOpenDisplay/XCloseDisplay.
extern Display *g_display;

// One registry entry: the record it owns, or, once its pixmap was freed, only
// the pixmap's depth. A freed id must keep answering as a freed pixmap (ids
// are never reused), but a program that makes a scratch pixmap per frame must
// not keep a whole record per frame: a freed entry costs these 8 bytes.
class DrawableSlot {
public:
    explicit DrawableSlot(std::unique_ptr<DrawableRecord> record)
        : bits_(reinterpret_cast<uintptr_t>(record.release())) {}
    ~DrawableSlot() { delete record(); }
    DrawableSlot(DrawableSlot &&other) noexcept : bits_(other.bits_) { other.bits_ = kFreedBit; }
    DrawableSlot &operator=(DrawableSlot &&other) noexcept {
        std::swap(bits_, other.bits_);
        return *this;
    }
    DrawableSlot(const DrawableSlot &) = delete;
    DrawableSlot &operator=(const DrawableSlot &) = delete;

    // NULL for a freed pixmap or a window that is gone.
    DrawableRecord *record() const {
        return (bits_ & kFreedBit) ? nullptr : reinterpret_cast<DrawableRecord *>(bits_);
    }
    uint32_t freed_depth() const { return uint32_t(bits_ >> 2); }
    // A window destroyed with the X behaviour: its id names nothing any more.
    bool gone() const { return (bits_ & (kFreedBit | kGoneBit)) == (kFreedBit | kGoneBit); }

    // Frees the record and keeps its depth.
    void Retire() {
        DrawableRecord *old = record();
        if (!old) return;
        bits_ = (uintptr_t(old->depth) << 2) | kFreedBit;
        delete old;
    }

    // Frees the record; the id keeps its place and names nothing.
    void RetireGone() {
        delete record();
        bits_ = kFreedBit | kGoneBit;
    }

private:
    // Records are aligned, so the two low bits are free.
    static constexpr uintptr_t kFreedBit = 1;
    static constexpr uintptr_t kGoneBit = 2;
    uintptr_t bits_;
};

// Id = index + 1; entries are only appended while the display is open.
std::vector<DrawableSlot> &DrawableRegistry();

// Frees the record of a pixmap whose buffer is released; its id keeps
// answering as an empty pixmap of the same depth. Callers hold the lock and
// hold no pointer to the record.
void RetirePixmap(XID id);

// Frees the record of a window destroyed with the X behaviour; its id names
// nothing from then on and is not handed out again. Callers hold the lock and
// hold no pointer to the record.
void RetireWindow(XID id);

// The record of a valid id, or nullptr. A freed pixmap gives an empty record
// of its depth, shared by all freed pixmaps and reset on every lookup, so
// that writing to it changes nothing. A destroyed window whose pixels are
// parked gets its back buffer again here, as the caller may draw or read.
// Callers hold the global lock.
DrawableRecord *LookupDrawable(XID id);

// The same without making a parked buffer again: for callers that use no
// pixels (geometry, attributes, the window calls).
DrawableRecord *PeekDrawable(XID id);

// Makes room for one more record, so that the RegisterDrawable that follows
// cannot fail. Call it before making the record's GDI or window objects;
// false when there is no memory for the slot.
bool ReserveDrawableSlot();

// Appends the record and returns its new id. Needs a slot reserved first.
XID RegisterDrawable(std::unique_ptr<DrawableRecord> record);

// The record of a valid id that still has its Win32 window, or nullptr.
DrawableRecord *LookupWindow(XID id);

// ---- the global lock (global_lock.cpp) --------------------------------------

// One recursive mutex for the whole layer. Taking it can throw
// std::system_error, the one exception allowed out of an entry point.
std::recursive_mutex &GlobalLock();
// The threads waiting for the global lock now: a request that holds it over
// several steps, and may give it up in between, gives it up when others wait.
std::atomic<int> &LockWaiters();

// Takes the global lock, counted among the waiting threads while it waits.
inline void LockGlobal() {
    std::recursive_mutex &lock = GlobalLock();
    if (lock.try_lock()) return;
    ++LockWaiters();
    try {
        lock.lock();
    } catch (...) {
        --LockWaiters();
        throw;
    }
    --LockWaiters();
}

class LayerLock {
public:
    LayerLock() { LockGlobal(); }
    ~LayerLock() { GlobalLock().unlock(); }
    LayerLock(const LayerLock &) = delete;
    LayerLock &operator=(const LayerLock &) = delete;
};

// ---- serials (request_serials.cpp) ---------------------------------------------

// The next number of the display's one serial counter, for a request that
// begins or an event that is queued (each takes its own). The counter
// survives XCloseDisplay and may be taken without the lock.
uint32_t TakeSerial();
// The last number handed out: XLastKnownRequestProcessed, as every request
// is processed before its entry point returns.
uint32_t LastSerial();

// ---- X errors (error_handlers.cpp) -------------------------------------------

// With the X behaviour, reports that the request named `request` (an entry
// point's name, as __builtin_FUNCTION gives it) and numbered `serial` failed
// with the X error code on the resource or value: the handler
// XSetErrorHandler installed is called with an XErrorEvent, or without one the
// error is printed as Xlib's default handler prints it. Nothing happens in the
// layer's own behaviour, or for a name the request table does not know (calls
// Xlib makes no request for). Callers hold no lock (the handler may call the
// layer): PendingError is the one caller.
void ReportRequestError(int error_code, const char *request, unsigned long resource, unsigned long serial);

// The start of one request: taking it numbers the request (TakeSerial), and
// an error noted while the lock is held is reported, with that number, when
// the frame that noted it ends, after its lock is released. Every request's
// frame declares it first, and only once per request.
class PendingError {
public:
    PendingError() : serial_(TakeSerial()) {}
    PendingError(const PendingError &) = delete;
    PendingError &operator=(const PendingError &) = delete;
    ~PendingError() {
        if (request_) ReportRequestError(code_, request_, resource_, serial_);
    }
    void Note(int code, const char *request, unsigned long resource) {
        code_ = code;
        request_ = request;
        resource_ = resource;
    }

private:
    uint32_t serial_;
    int code_ = 0;
    const char *request_ = nullptr;
    unsigned long resource_ = 0;
};

// The frame of a request that looks no id up first: numbers it, then takes
// the lock.
class RequestLock {
public:
    RequestLock() = default;
    RequestLock(const RequestLock &) = delete;
    RequestLock &operator=(const RequestLock &) = delete;

private:
    PendingError request_;
    LayerLock lock_;
};

inline unsigned long ResourceNumber(unsigned long id) { return id; }
inline unsigned long ResourceNumber(const void *pointer) {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pointer));
}

// ---- entry frames -------------------------------------------------------------

// How an entry point begins: take the lock, look the id up, and let the caller
// return its failure value when there is no record. The lock is the first
// member but one, so it is held before the lookup and released after
// everything else; the one before it reports a failed lookup as the frame's
// X error (BadWindow, BadDrawable, ...) once the lock is released. The entry
// point's name comes from the call site, for the error's request code.
//
//     WindowEntry window(w);
//     if (!window) return 0;
//     ...window->hwnd...
template <typename Record, typename Id, Record *(*Lookup)(Id), int kError>
class EntryFrame {
public:
    explicit EntryFrame(Id id, const char *request = __builtin_FUNCTION())
        : request_(request), record_(Lookup(id)) {
        if (!record_) error_.Note(kError, request, ResourceNumber(id));
    }
    EntryFrame(const EntryFrame &) = delete;
    EntryFrame &operator=(const EntryFrame &) = delete;

    // The request fails on its own terms (BadMatch, BadValue, ...): reported
    // as the frame ends, like a failed lookup.
    void Fail(int code, unsigned long resource) { error_.Note(code, request_, resource); }

    explicit operator bool() const { return record_ != nullptr; }
    Record &operator*() const { return *record_; }
    Record *operator->() const { return record_; }
    Record *get() const { return record_; }

private:
    PendingError error_;
    LayerLock lock_;
    const char *request_;
    Record *record_;
};

// Any window, pixmap or the root; a window whose Win32 window still exists.
using DrawableEntry = EntryFrame<DrawableRecord, XID, LookupDrawable, BadDrawable>;
using WindowEntry = EntryFrame<DrawableRecord, XID, LookupWindow, BadWindow>;
// Any record, for requests that take a window (BadWindow) or a pixmap (BadPixmap).
using WindowIdEntry = EntryFrame<DrawableRecord, XID, LookupDrawable, BadWindow>;
using PixmapEntry = EntryFrame<DrawableRecord, XID, LookupDrawable, BadPixmap>;
// The same for calls that use no pixels (a parked buffer stays parked): on a
// window, or on any drawable.
using WindowPeekEntry = EntryFrame<DrawableRecord, XID, PeekDrawable, BadWindow>;
using RecordEntry = EntryFrame<DrawableRecord, XID, PeekDrawable, BadDrawable>;

// ---- events (enqueue_event.cpp) --------------------------------------------

// Stamps the next serial, send_event 0 and the display pointer, then appends
// the event; drops it (serial used up all the same) while the display is closed.
// Callers hold the global lock.
void EnqueueEvent(XEvent event);

// The same with send_event True: the copy XSendEvent delivers.
void EnqueueSentEvent(XEvent event);

// The serial of the event queued or dropped last. Callers hold the lock.
uint32_t LastEventSerial();

// The threads waiting for an event: each waits on an auto-reset event of its
// own (with its message queue), registered under the same holding of the lock
// in which it found nothing to take, so that an event queued afterwards by any
// thread wakes it. False when there is no memory to register it. Callers hold
// the global lock.
bool AddEventWaiter(HANDLE wake);
void RemoveEventWaiter(HANDLE wake);
// Wakes every registered waiter: called for every event that enters the queue
// (EnqueueEvent, XPutBackEvent). Callers hold the global lock.
void WakeEventWaiters();

// ---- X server semantics on request (compat_switch.cpp) ---------------------

// The X server's behaviour: on when PELLMARK_XLIB_COMPAT is exactly "1" or
// "on", off when it is exactly "0" or "off", otherwise the library's default
// (kXBehaviourByDefault); read once, on first use.
bool XlibCompatOn();

// The default of the library the program linked: false in pellmark_x11, true
// in pellmark_xlib (core/x_behaviour_default_off.cpp, _on.cpp).
extern const bool kXBehaviourByDefault;

// Presents every mapped window drawn into since it was last presented; a
// window drawn into since costs one copy, an unchanged one nothing. Callers
// hold the global lock.
void PresentDrawnWindows();

// What XFlush does after presenting every mapped window: notes them as
// presented, and lets Wine put the copies on the screen now rather than at the
// thread's next look at its queue (peeking may run the window procedure for
// sent messages, which is fine under the recursive lock). Callers hold the lock.
void FinishFlush();

// ---- the window tree (window_tree.cpp) ---------------------------------------

// The one tree of subwindows and the top-level windows that have them, owned
// by window_tree.cpp and emptied by XCloseDisplay (ReleaseWindowTree).
window_tree::Tree &WindowTree();
void ReleaseWindowTree();

// Whether drawing on d goes through the tree: a subwindow, or a window with
// children (which ClipByChildren keeps out of them). Callers hold the lock.
bool InWindowTree(XID d);

// Where drawing on a window of the tree lands: its top-level window's
// record, the origin of the window's inside in that buffer, its size and its
// visible area in the buffer's coordinates.
struct TreeDrawTarget {
    DrawableRecord *top = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    window_tree::Area visible;
};
// False for a window outside the tree or without a buffer to draw into.
bool TreeDrawTargetOf(XID d, bool include_inferiors, TreeDrawTarget &out);

// The visible areas of a top-level window's tree before a change, so that
// what the change uncovered is painted and exposed (TreeExposures), and each
// window's inside box then, so that pixels that moved with a window follow it.
struct TreeSnapshot {
    XID top = 0;
    std::vector<std::pair<XID, window_tree::Area>> insides, outers;
    std::vector<std::pair<XID, window_tree::Box>> boxes;
};
TreeSnapshot SnapshotTree(XID top);

// What a change did to contents beyond carrying them with their windows:
// the forgotten windows lost theirs (remapped elsewhere, ForgetGravity), and
// the shifted window's moved by (dx, dy) more inside the buffer (bit gravity).
struct TreeContents {
    std::vector<XID> forgotten;
    XID shifted = 0;
    int32_t dx = 0, dy = 0;
};

// After a change to the tree of before.top, as an X server without backing
// store does it: each window's pixels that were visible before and are
// visible still go with it to its new place in the buffer (by the move of
// its origin, plus the shift); the rest of its visible inside (all of it for
// a forgotten window) is cleared to its background and exposed (Expose under
// ExposureMask, count down to 0 per window), and newly visible borders (a
// moved or resized window's whole border) are drawn. Implemented by the
// graphics half (tree_exposures.cpp). Callers hold the lock.
// include_top false leaves the top-level window's own inside to the
// platform's paint.
void TreeExposures(const TreeSnapshot &before, const TreeContents &contents = {}, bool include_top = true);

// XClearArea and XClearWindow of a window of the tree: the part of the
// rectangle (window coordinates, sizes already resolved) in the window's
// visible inside, in its background. False when it has nowhere to draw.
bool ClearTreeArea(XID w, int64_t x, int64_t y, int64_t width, int64_t height);

// Paints a subwindow's visible border in its border pixel or tile.
void PaintTreeBorder(XID w);

// Fill boxes of a top-level window's buffer (its coordinates) with w's
// background, tiled from w's origin: ParentRelative takes the nearest
// ancestor's background and origin, None leaves the pixels
// (window_background.cpp). The border's fill uses w's border pixel or tile.
void FillBoxesWithBackground(DrawableRecord &top, XID w, const std::vector<window_tree::Box> &boxes);
void FillBoxesWithBorder(DrawableRecord &top, XID w, const std::vector<window_tree::Box> &boxes);

// ---- window backgrounds (window_background.cpp) ------------------------------

// A copy of a freed background pixmap's pixels: rows of width words.
struct BackgroundTile {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The pixmap is about to lose its pixels: every window that has it as
// background keeps a copy (one, shared), so its clears still tile it. Out of
// memory, they fall back to their background pixel. Callers hold the lock.
void KeepBackgroundsOf(XID pixmap, const DrawableRecord &record);

// Fills the part of the rectangle inside the back buffer with the window's
// background: its pixmap tiled from the window's corner when it has one (and
// the pixmap still has pixels), else its background pixel; nothing for a
// background of None. Taken wide, so no
// caller number overflows. Callers hold the global lock.
void FillWithBackground(DrawableRecord &record, int64_t x, int64_t y, int64_t width, int64_t height);

// ---- resources (resources.cpp) -----------------------------------------------

// Frees the database XrmSetDatabase gave the display: called by XCloseDisplay,
// the one place it ends. Callers hold the lock.
void ReleaseDisplayDatabase();

// ---- the context manager (context_table.cpp) ----------------------------------

// Forgets every XSaveContext entry: they belong to the display, and
// XCloseDisplay is the one place they are freed. The context numbers stay,
// as Xlib's quarks do. Callers hold the lock.
void ReleaseContextTable();

// ---- extensions (extension_hooks.cpp) ----------------------------------------

// Forgets every hook the XESet calls kept: XCloseDisplay, the one place the
// table ends. Callers hold the lock.
void ReleaseExtensionHooks();

// ---- text (utf16.cpp) -------------------------------------------------------

// NULL or undecodable text gives the empty string; no terminating NUL unit.
std::wstring Utf8ToUtf16(const char *text);

// ---- the window procedure (window_proc.cpp) --------------------------------

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The window class every window of the layer uses.
extern const wchar_t kWindowClassName[];

// ---- what the core needs of the graphics half --------------------------------

// Gives the record a fresh width x height DIB section in a memory DC of its
// own, with the transparent background mode and the baseline text alignment
// that every request draws with, and a selection record of a new DC. The
// pixels are not initialised. False (record untouched) when the size
// is not positive, its byte count does not fit, or GDI refuses.
bool CreateBackBuffer(DrawableRecord &record, int32_t width, int32_t height);

// Replaces the back buffer by one of the new size, keeping the top-left overlap
// and filling the rest with the record's background. Nothing happens for a
// size that is not positive or unchanged, or when the new buffer cannot be made.
void ResizeBackBuffer(DrawableRecord &record, int32_t width, int32_t height);

// Deletes the memory DC and the bitmap and clears the back-buffer fields and
// the selection record.
void ReleaseBackBuffer(DrawableRecord &record);

// Keeps the back buffer's pixels in plain memory (run-length coded when that
// is smaller) and deletes the DC and the DIB section; width and height stay.
// Nothing happens for a record without a buffer. A destroyed window so holds
// no GDI object, and little memory for what programs draw.
void ParkBackBuffer(DrawableRecord &record);

// Makes the back buffer again from parked pixels. False, with the pixels
// still parked, when GDI refuses.
bool UnparkBackBuffer(DrawableRecord &record);

// Sets every pixel of the back buffer to one value.
void FillBackBuffer(DrawableRecord &record, uint32_t pixel);

// Copies the whole back buffer onto the window's client area.
void PresentBackBuffer(const DrawableRecord &record, HDC window_dc);

// The same through the window's own device context; nothing happens when the
// record has no window or no buffer, or the context cannot be had.
void PresentToWindow(const DrawableRecord &record);

// Frees every GC record, every font and every cached clip region: what
// XCloseDisplay ends of the graphics half. Mask ids and draw counts start
// again after a reopen, so a region cached for the old display must not
// clip a mask of the new one.
void ReleaseGraphicsTables();
