// What the window procedure, the message pump and the keyboard lookups share:
// the virtual-key translation, the key text table, the modifier mask and the
// pump itself. Internal to the layer; never included by clients.
#pragma once

#include "core/display_state.h"

#include <cstdint>
#include <string>

// ---- keyboard (keyboard.cpp) ------------------------------------------------

// The keysym of a virtual key, or NoSymbol when the layer does not know the
// key (such a key produces no event). `shift` and `caps` are the states of
// Shift held and Caps Lock toggled on; `extended` is bit 24 of the key
// message's lParam (it tells the keypad's Enter from the main one).
KeySym KeysymForVirtualKey(unsigned virtual_key, bool shift, bool caps, bool extended);

// A keycode's keysym in the keyboard mapping: index 0 plain, 1 with Shift
// (Caps Lock off, the main keyboard's Enter); NoSymbol for another index or
// a keycode without one.
KeySym KeysymOfKeycode(unsigned keycode, int index);

// The same, with Shift and Caps Lock read from GetKeyState as the key message
// is processed.
KeySym TranslateVirtualKey(WPARAM virtual_key, LPARAM lparam);

// The key text table: serial s holds the text of a KeyPress, serial s with its
// top bit inverted holds the keysym of any key event, written in decimal.
// Callers hold the global lock.
void StoreKeyText(uint32_t key, std::string text);
// The stored text of the key, or nullptr when it has no entry. Allocates
// nothing, so the lookups cannot fail half way.
const std::string *FindKeyText(uint32_t key);

// Xlib's name of a keysym (keysym_names.cpp), written into out; false when
// it has none. The X behaviour's XKeysymToString.
bool XlibKeysymName(KeySym keysym, char *out, size_t size);
// The keysym of one of Xlib's names, or NoSymbol. The X behaviour's
// XStringToKeysym.
KeySym XlibKeysymOfName(const char *name);

// The key under which an event's keysym is kept.
inline uint32_t KeysymSlot(uint32_t serial) { return serial ^ 0x80000000u; }

// ---- event translation (window_proc.cpp) ------------------------------------

// The X modifier and button mask of the moment, from GetKeyState.
unsigned int ModifierState();

// ---- the message pump (event_queue.cpp) -------------------------------------

// Translates and dispatches every message waiting for the calling thread;
// WM_QUIT becomes a close request with window 0. Callers hold the global lock.
void PumpMessages();
