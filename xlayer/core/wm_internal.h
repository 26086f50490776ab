// What the property, window-manager and selection files of the core share:
// the per-window property table, the conventions that act on the platform
// window when a property changes, and the selection owners. Internal to the
// layer; never included by clients.
#pragma once

#include "core/windows_internal.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- properties (properties.cpp) ---------------------------------------------

// One property's value: its items packed in their own width (1, 2 or 4 bytes).
struct PropertyValue {
    Atom type = None;
    int format = 8;
    std::vector<unsigned char> bytes;

    size_t items() const { return bytes.size() / size_t(format / 8); }
};

// A window that can carry properties: the root (1) or a window that still has
// its Win32 window. Callers hold the lock.
bool HoldsProperties(Window w);

// XChangeProperty's work on items already packed to the format's width:
// replaces, prepends or appends, queues PropertyNotify and applies the
// window-manager conventions the property stands for. False (nothing
// changed) for a window without properties, a format other than 8, 16 or 32,
// a mode Xlib does not have, a prepend or append whose type or format
// differs from the value's, or no memory. Callers hold the lock.
bool StoreProperty(Window w, Atom property, Atom type, int format, int mode,
                   const unsigned char *packed, size_t items);

// The same for a 32-bit list given as 32-bit words.
bool StoreProperty32(Window w, Atom property, Atom type, const std::vector<uint32_t> &items);

// The value, or nullptr when the window has no such property. Callers hold
// the lock and keep the pointer only until the next change.
const PropertyValue *FindProperty(Window w, Atom property);

// The 32-bit items of a format-32 property of the given type (any type for
// AnyPropertyType); empty when there is none.
std::vector<uint32_t> Property32(Window w, Atom property, Atom type);

// Removes the property, queueing PropertyNotify when it existed. Callers
// hold the lock.
void RemoveProperty(Window w, Atom property);

// Forgets every property of a window: XDestroyWindow's part.
void ForgetWindowProperties(Window w);

// Empties the table: XCloseDisplay's part, the one place it is freed.
void ReleasePropertyTable();

// The atom of a name the layer itself uses (made on first use).
Atom LayerAtom(const char *name);
// The same for comparing only: never makes the atom (a name no one interned
// gives a number no property or event carries), so that looking does not
// move the atom counter.
Atom ExistingAtom(const char *name);

// ---- window-manager conventions (wm_conventions.cpp) -------------------------

// A format-8 text property up to its first NUL byte; empty for another
// format. STRING is Latin-1 by definition, but the layer's own XStoreName
// stores UTF-8 there (its names are UTF-8), so STRING text that is valid
// UTF-8 reads as UTF-8 and only the rest as Latin-1; every other encoding is
// read as UTF-8.
std::wstring PropertyText(const PropertyValue &value);

// XA_STRING, or the atom a program interned under the name "STRING" (the
// layer hands out numbers of its own for predefined names).
bool IsStringAtom(Atom atom);

// Acts on the platform window after `property` changed or went away on w:
// the title, full screen, the frame, the owner, size bounds, initial state,
// the close protocol. The window's own thread does it (CarryOut): titles,
// styles and placement asked of another thread's window would wait for that
// thread under the lock. Callers hold the lock.
void ApplyConvention(Window w, Atom property);
// The same on the window's own thread, now.
void ApplyConventionNow(Window w, Atom property);

// A ClientMessage sent to the root that a window manager would act on
// (_NET_WM_STATE, WM_CHANGE_STATE, _NET_ACTIVE_WINDOW): acted on, true;
// false for any other.
// Callers hold the lock.
bool HandleRootMessage(const XEvent &event);

// The style and extended style a window of the layer has in its state now.
void FrameStyleOf(Window w, DWORD *style, DWORD *ex_style);

// Makes w an override-redirect window (a frameless popup above the others,
// without a taskbar entry) or an ordinary one again. Callers hold the lock.
void SetOverrideRedirect(Window w, bool on);
bool IsOverrideRedirect(Window w);

// The show command XMapWindow uses: popups are shown without taking the
// activation, unless the keyboard is grabbed (the keys must reach the
// program); the initial state may show it minimised.
int ShowCommandFor(Window w, bool iconic);

// XSelectInput's part under the X behaviour: a viewable window that has
// never had an Expose gets one (cleared first) when ExposureMask is first
// selected. `old_mask` is the mask before the change. Callers hold the lock.
void ExposeOnFirstSelect(Window w, DrawableRecord &record, uint32_t old_mask);

// The window procedure notes every Expose it queues here.
void NoteExposed(Window w);

// Forgets a window's managed state: XDestroyWindow's part.
void ForgetManagedState(Window w);
// Empties the table: XCloseDisplay's part, the one place it is freed.
void ReleaseManagedStateTable();

// ---- selections (selections.cpp) -----------------------------------------------

// The window procedure's clipboard messages (WM_RENDERFORMAT,
// WM_RENDERALLFORMATS, WM_DESTROYCLIPBOARD); true when handled. Takes the
// lock itself: they can arrive from a platform call made without it.
bool OnClipboardMessage(HWND hwnd, UINT message, WPARAM wparam, LRESULT *result);

// A SelectionNotify sent to the root that answers the layer's own request
// for the CLIPBOARD text: true, with the text and the owner's Win32 window
// (NULL when there is nothing to publish) for PublishClipboardText. False
// for any other event. Callers hold the lock.
bool TakeClipboardAnswer(const XEvent &event, HWND *owner_hwnd, std::wstring *text);

// Without the lock: puts the owner's answer on the platform clipboard while
// the owner still holds it.
void PublishClipboardText(HWND owner_hwnd, const std::wstring &text);

// Forgets the window's selections (SelectionClear is not sent, as in X when
// the owner is destroyed): XDestroyWindow's part.
void ForgetSelectionsOf(Window w);
// Empties the owner table: XCloseDisplay's part, the one place it is freed.
void ReleaseSelectionTable();

// ---- grabs (grabs.cpp) -----------------------------------------------------------

// Sends a key or pointer event to the window that grabbed its device, with
// x and y relative to it; others pass unchanged. Callers hold the lock.
void RedirectToGrab(XEvent &event, HWND source);

// True while XGrabPointer's grab holds the mouse capture.
bool PointerGrabbed();
// True while XGrabKeyboard's grab holds.
bool KeyboardGrabbed();
// The window of XGrabPointer's grab (None: none) and its owner_events.
Window PointerGrabWindow(bool *owner_events);
// True while a keyboard grab moves the platform's focus: the focus events
// that brings are not X's (a grab leaves the focus where it is).
bool FocusMovedByGrab();

// Forgets grabs of the window: XDestroyWindow's part.
void ForgetGrabsOf(Window w);
// Ends every grab: XCloseDisplay's part.
void ReleaseGrabs();

// ---- focus and crossing (focus_crossing.cpp) ------------------------------------

// The window procedure's WM_SETFOCUS and WM_KILLFOCUS: FocusIn or FocusOut
// under FocusChangeMask.
void OnFocusChange(HWND hwnd, Window id, bool gained);
// Before each WM_MOUSEMOVE: EnterNotify under EnterWindowMask when the
// pointer has just come into the window (and the platform asked to say
// when it leaves).
void OnPointerMove(HWND hwnd, Window id, POINT client);
// WM_MOUSELEAVE: LeaveNotify under LeaveWindowMask.
void OnPointerLeave(HWND hwnd, Window id);
// The top-level window the pointer was last reported inside, or None.
Window PointerTopLevel();
