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

// ---- key characters (keyboard.cpp) ------------------------------------------

// What the platform's character messages (WM_CHAR and its kin, made by
// TranslateMessage from the key and the layout, dead keys included) gave one
// key press: UTF-16 units, and whether a dead key began composing there.
struct KeyCharacters {
    uint32_t serial = 0;
    bool used = false;
    bool composing = false;
    int count = 0;
    wchar_t units[16] = {};
};

// The key press that the next character messages belong to: set when a
// KeyPress is queued, cleared by any other key message. Callers hold the lock.
void SetCharacterTarget(uint32_t serial);
void ClearCharacterTarget();
bool HasCharacterTarget();
// Adds a unit to the target's characters (units past the sixteenth are
// dropped); nothing without a target.
void AppendKeyCharacter(wchar_t unit);
// Without a target, a low surrogate whose high half ended the last key
// press's characters makes that press the target again, so that a character
// beyond 16 bits sent as two inputs stays one; true when it did.
bool ResumeForLowSurrogate(wchar_t unit);
// A dead key's character message came for the target.
void MarkKeyComposing();
// The characters of a recent key press (the last 256 are kept), or nullptr.
// Allocates nothing.
const KeyCharacters *FindKeyCharacters(uint32_t serial);

// ---- input methods (input_methods.cpp) --------------------------------------

// Whether an input context has the focus: character messages that follow no
// key press (an input method's or SendInput's committed text) then come as a
// KeyPress with keycode 0, as an X input method commits text.
bool InputContextFocused();

// Forgets every registered instantiation callback: XCloseDisplay, the one
// place the list ends.
void ReleaseIMInstantiateCallbacks();

// ---- event translation (window_proc.cpp) ------------------------------------

// The X modifier and button mask of the moment, from GetKeyState.
unsigned int ModifierState();

// ---- the message pump (event_queue.cpp) -------------------------------------

// Translates and dispatches every message waiting for the calling thread;
// WM_QUIT becomes a close request with window 0. Callers hold the global lock.
void PumpMessages();
