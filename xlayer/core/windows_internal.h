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

// The outer frame size for a client size of the window's style now (NULL:
// the layer's usual framed style).
SIZE OuterSize(HWND hwnd, int32_t width, int32_t height);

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

// The focus window: the layer's window with the Win32 keyboard focus, or the
// subwindow of it XSetInputFocus named; None. Callers hold the lock.
Window FocusWindow();
// The revert_to XSetInputFocus was last given (RevertToNone at first).
int FocusRevertTo();
void SetFocusRevertTo(int revert_to);

// ---- the Win32 side of window requests (window_work.cpp) ------------------------

// What a request asks of a window's Win32 window. The record is the truth: a
// request changes it (and queues its events) at once, then the Win32 window is
// brought in line by the work below.
enum class WindowWork : uint8_t {
    kShow,     // shown or hidden as `mapped` says, painted when shown
    kMove,     // outer frame to (a, b)
    kResize,   // client area to a x b, then the back buffer to it
    kRaise,    // to the top of the stacking order and the foreground
    kConvention,  // ApplyConventionNow for the property atom a
    kDestroy,  // DestroyWindow
};

// Does the work on the window's own thread, at once and under the lock (the
// window procedure runs inside it, on this thread). From another thread it is
// posted to the window, whose thread does it the next time it looks at its
// messages (any event call, or a wait in one): Windows would make a caller
// wait for that thread, which may itself wait for the lock. Callers hold the
// lock; a window whose thread has ended is found gone here.
void CarryOut(DrawableRecord &record, Window w, WindowWork work, int32_t a = 0, int32_t b = 0);

// The same for DestroyWindow alone, when the record has already let go of the
// handle (XDestroyWindow, XCloseDisplay).
void DestroyPlatformWindow(HWND hwnd, DWORD owner_thread);

// The message that carries posted work; the window procedure hands it to
// PerformPostedWork, with the record only when the record still owns hwnd.
extern const UINT kWindowWorkMessage;
LRESULT PerformPostedWork(HWND hwnd, DrawableRecord *record, Window w, WPARAM wparam, LPARAM lparam);

// What XResizeWindow and WM_SIZE share: the back buffer to the new client
// size and, when it changed, ConfigureNotify. Callers hold the lock.
void ResizeWindowRecord(DrawableRecord &record, Window w, int32_t width, int32_t height);

// The record of a window whose Win32 window has gone (XDestroyWindow, or
// Windows ending the thread that made it): UnmapNotify if it was mapped and
// DestroyNotify, no handle, not mapped, then what is kept of a destroyed
// window (see SetDestroyedWindowAside). The record may be freed: callers use
// neither it nor their pointer to it afterwards. Callers hold the lock.
void EndWindowRecord(DrawableRecord &record, Window w);

// ---- destroyed windows (destroyed_windows.cpp) --------------------------------

// What is kept of a window once its Win32 window is gone, decided here for
// both behaviours. Callers hold the lock and use no pointer to the record
// afterwards.
void SetDestroyedWindowAside(Window w);

// ---- the window tree's requests (window_tree.cpp) -------------------------------
// Callers hold the lock. `w` is a window of the tree unless said otherwise.

// A new unmapped subwindow on top of its siblings (CreateNotify to the parent
// under SubstructureNotifyMask); None when the parent is no live window or
// there is no memory.
Window CreateSubwindow(XID parent, int x, int y, unsigned int width, unsigned int height,
                       unsigned int border_width, bool input_only, bool override_redirect);
// Maps or unmaps a subwindow: MapNotify or UnmapNotify, then what it uncovered
// is painted and exposed.
void ChangeTreeMapping(XID w, bool mapped);
// XDestroyWindow of a subwindow: unmapped first, then DestroyNotify for its
// subtree innermost first.
void DestroySubwindowTree(XID w);
// A top-level window that goes: its subwindows end first, innermost first.
void EndTreeOf(XID w);
// XCirculateSubwindows of a window with children: RaiseLowest or
// LowerHighest, with CirculateNotify and exposures.
void CirculateChildren(XID w, bool raise_lowest);
// XConfigureWindow of a subwindow; false when w is none.
bool ConfigureSubwindow(XID w, unsigned int mask, const XWindowChanges &values);
// A top-level window of the tree mapped, unmapped or resized: its node follows
// (children move by their window gravity).
bool IsTreeTopLevel(XID w);
void NoteTopLevelMapped(XID w, bool mapped);
void NoteTopLevelResized(XID w, int32_t width, int32_t height);
// XReparentWindow of a subwindow to the root: it becomes a top-level window
// (a platform window made on this thread and a back buffer, the outer frame
// at x, y on the screen) with its subwindows, after UnmapNotify and
// ReparentNotify. 1 when it was mapped (the caller maps it again), 0 when
// not, -1 when the platform window or the buffer cannot be made (unchanged).
int ReparentToRoot(XID w, int x, int y);
// XReparentWindow of a top-level window into another window: it becomes a
// subwindow at (x, y), its subwindows with it, after UnmapNotify and
// ReparentNotify; its platform window and buffer go, with what only a
// top-level window has (selections, managed state), its properties stay; it
// is mapped again if it was. False (unchanged) for a parent in its own tree,
// a platform window that owns another of the layer's (a transient one would
// go with it), or no memory.
bool ReparentTopLevelInto(XID w, XID parent, int x, int y);
// A subwindow's place relative to its parent, for XGetGeometry; unchanged
// arguments for a window outside the tree.
void GeometryInTree(XID w, int *x, int *y, unsigned int *border);
// IsUnmapped, IsUnviewable (mapped under an unmapped ancestor) or IsViewable.
int MapStateInTree(XID w, bool mapped);
// A subwindow's top-level window and the origin of its inside there.
bool TreeOffsetInTopLevel(XID w, XID *top, int32_t *x, int32_t *y);

// ---- input inside the tree (tree_input.cpp) ------------------------------------

// An input event the platform gave the top-level window of a tree, routed as X
// routes it: the source is the implicit grab's window, the focus window or
// the deepest window under the pointer; the event goes to the first window
// from there up that selected it, unless a do-not-propagate mask stops it, with
// x, y relative to the receiver and subwindow set. False: no window takes it,
// or it is queued already: a press that starts the implicit grab, or the
// release that ends it, is queued here before the crossings that brings.
bool RouteTreeInput(XEvent &event);
// The pointer moved to (x, y) of a top-level window of a tree, or left it
// (inside false): EnterNotify and LeaveNotify with X's details for each
// crossing inside the tree, under their masks.
void TreePointerAt(XID top, int32_t x, int32_t y, bool inside, int32_t x_root, int32_t y_root);
// The tree of a top-level window changed under a pointer that stayed: the
// crossings of the window under it now, as if it had moved there.
void RecheckTreePointer(XID top);
// The cursor of the deepest window under (x, y) of a top-level window, or a
// window's own when it has one (None: the parent's).
Cursor TreeCursorAt(XID top, int32_t x, int32_t y);
// The focus window XSetInputFocus gave a subwindow, or None.
void SetTreeFocus(XID w);
XID TreeFocus();
// The focus as X names it while the platform's focus is on platform_focus
// (a top-level window or None): a subwindow of its tree, None or PointerRoot
// when the focus reverted to one there, else platform_focus itself.
Window TreeFocusFor(Window platform_focus);
// The same for the platform's focus now.
XID CurrentFocus();
// w became unviewable: a focus on it or inside it reverts by the revert_to
// XSetInputFocus was last given, with X's FocusOut and FocusIn. Parent: to
// the nearest viewable ancestor, and the revert_to becomes None.
// PointerRoot and None: the focus is held at that on its top-level window,
// which keeps the platform's focus (XGetInputFocus answers PointerRoot or
// None; keys go to the window under the pointer, or nowhere).
void RevertTreeFocus(XID w);
// The mode of an ordinary focus change: NotifyWhileGrabbed while the
// keyboard is grabbed, else NotifyNormal.
int NormalFocusMode();
// FocusOut and FocusIn as if the focus moved from `from` to `to` (the root
// is 1; 0 a place outside the layer's windows), with the mode given.
void QueueFocusMove(XID from, XID to, int mode);
// The window the pointer is in now: the deepest of a tree, the top-level
// window it was last reported inside, or 0 outside the layer's windows.
XID PointerWindowNow();
// EnterNotify and LeaveNotify of a pointer grab's start or end (mode
// NotifyGrab or NotifyUngrab), as if the pointer moved from `from` to `to`
// (the root is 1) while it stays where it is.
void QueueGrabCrossings(XID from, XID to, int mode);
// Whether an ordinary crossing event reaches w: always, unless a pointer
// grab without owner_events holds, which lets only its window have them.
bool CrossingReaches(XID w);
// A top-level window whose tree holds the focus window gained or lost the
// platform's focus: FocusIn or FocusOut down to the focus window (true), or
// nothing to do here (false).
bool TreeFocusChange(XID top, bool gained);
// A window that goes takes no part in the pointer's or the focus's state.
void ForgetTreeInput(XID w);
// All of that state goes with the display (ReleaseWindowTree).
void ReleaseTreeInput();
