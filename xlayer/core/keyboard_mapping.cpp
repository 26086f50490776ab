// The keyboard mapping as Xlib presents it: keycodes are the virtual-key codes
// key events carry, and each key's two keysyms (plain and with Shift) are the
// ones the window procedure gives its events, so a program's
// `event.xkey.keycode == XKeysymToKeycode(display, XK_Escape)` holds.
#include "core/events_internal.h"

#include <X11/XKBlib.h>

#include <cstdlib>

namespace {

constexpr int kMinKeycode = 8;    // VK_BACK, the first key that has a keysym
constexpr int kMaxKeycode = 255;

}  // namespace

KeySym KeysymOfKeycode(unsigned keycode, int index) {
    if (index != 0 && index != 1) return NoSymbol;
    if (keycode < unsigned(kMinKeycode) || keycode > unsigned(kMaxKeycode)) return NoSymbol;
    return KeysymForVirtualKey(keycode, index == 1, false, false);
}

extern "C" {

KeyCode XKeysymToKeycode(Display *, KeySym keysym) {
    if (keysym == NoSymbol) return 0;
    // The keypad's Enter is the Return key with the extended bit: one keycode.
    if (keysym == XK_KP_Enter) return VK_RETURN;
    for (int index = 0; index < 2; ++index)
        for (int keycode = kMinKeycode; keycode <= kMaxKeycode; ++keycode)
            if (KeysymOfKeycode(unsigned(keycode), index) == keysym) return static_cast<KeyCode>(keycode);
    return 0;
}

KeySym XKeycodeToKeysym(Display *, KeyCode keycode, int index) {
    return KeysymOfKeycode(keycode, index);
}

KeySym XkbKeycodeToKeysym(Display *display, KeyCode keycode, int group, int level) {
    if (group != 0) return NoSymbol;
    return XKeycodeToKeysym(display, keycode, level);
}

KeySym *XGetKeyboardMapping(Display *, KeyCode first_keycode, int keycode_count,
                            int *keysyms_per_keycode_return) {
    if (keycode_count < 1 || first_keycode < kMinKeycode) return nullptr;
    if (int64_t(first_keycode) + keycode_count - 1 > kMaxKeycode) return nullptr;
    auto *keysyms = static_cast<KeySym *>(std::malloc(size_t(keycode_count) * 2 * sizeof(KeySym)));
    if (!keysyms) return nullptr;
    for (int row = 0; row < keycode_count; ++row)
        for (int index = 0; index < 2; ++index)
            keysyms[row * 2 + index] = KeysymOfKeycode(unsigned(first_keycode + row), index);
    if (keysyms_per_keycode_return) *keysyms_per_keycode_return = 2;
    return keysyms;
}

int XDisplayKeycodes(Display *, int *min_keycodes_return, int *max_keycodes_return) {
    if (min_keycodes_return) *min_keycodes_return = kMinKeycode;
    if (max_keycodes_return) *max_keycodes_return = kMaxKeycode;
    return 1;
}

int XRefreshKeyboardMapping(XMappingEvent *) { return 0; }

}  // extern "C"
