// Keyboard and pointer control and mapping. The platform's keyboard and mouse
// settings belong to the user, not to the program: changes are accepted and
// change nothing, and the queries give fixed answers. XQueryKeymap reads the
// platform's key state.
#include "core/display_state.h"

#include <cstring>

namespace {

constexpr int kPointerButtons = 5;

}  // namespace

extern "C" {

int XChangeKeyboardControl(Display *, unsigned long, XKeyboardControl *) { return 1; }

int XGetKeyboardControl(Display *, XKeyboardState *values_return) {
    if (!values_return) return 0;
    XKeyboardState state{};
    state.key_click_percent = 0;
    state.bell_percent = 50;
    state.bell_pitch = 400;
    state.bell_duration = 100;
    state.led_mask = 0;
    state.global_auto_repeat = AutoRepeatModeOn;
    std::memset(state.auto_repeats, 0xFF, sizeof state.auto_repeats);
    *values_return = state;
    return 1;
}

int XAutoRepeatOn(Display *) { return 1; }

int XAutoRepeatOff(Display *) { return 1; }

int XChangePointerControl(Display *, Bool, Bool, int, int, int) { return 1; }

int XGetPointerControl(Display *, int *accel_numerator_return, int *accel_denominator_return,
                       int *threshold_return) {
    if (accel_numerator_return) *accel_numerator_return = 2;
    if (accel_denominator_return) *accel_denominator_return = 1;
    if (threshold_return) *threshold_return = 4;
    return 1;
}

int XSetPointerMapping(Display *, const unsigned char *map, int nmap) {
    if (!map || nmap < 0 || nmap > kPointerButtons) return MappingFailed;
    for (int i = 0; i < nmap; ++i)
        if (map[i] != i + 1) return MappingFailed;
    return MappingSuccess;
}

int XGetPointerMapping(Display *, unsigned char *map_return, int nmap) {
    for (int i = 0; map_return && i < nmap && i < kPointerButtons; ++i)
        map_return[i] = static_cast<unsigned char>(i + 1);
    return kPointerButtons;
}

int XChangeKeyboardMapping(Display *, int, int, KeySym *, int) { return 0; }

int XSetModifierMapping(Display *, XModifierKeymap *) { return MappingFailed; }

XModifierKeymap *XGetModifierMapping(Display *) {
    XModifierKeymap *map = XNewModifiermap(1);
    if (!map) return nullptr;
    // Shift, Lock, Control, Mod1 .. Mod5, one key each (0: none).
    static const KeyCode keys[8] = {VK_SHIFT, VK_CAPITAL, VK_CONTROL, VK_MENU, VK_NUMLOCK, 0, VK_LWIN, 0};
    std::memcpy(map->modifiermap, keys, sizeof keys);
    return map;
}

int XQueryKeymap(Display *, char keys_return[32]) {
    if (!keys_return) return 0;
    std::memset(keys_return, 0, 32);
    for (int key = 1; key < 256; ++key)
        if (GetAsyncKeyState(key) & 0x8000) keys_return[key / 8] |= static_cast<char>(1 << (key % 8));
    return 1;
}

}  // extern "C"
