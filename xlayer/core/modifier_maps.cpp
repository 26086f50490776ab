// Xlib's modifier-map records: eight rows (Shift, Lock, Control, Mod1 .. Mod5)
// of max_keypermod keycodes, 0 for an empty place. Plain list operations.
#include "core/display_state.h"

#include <cstdlib>

namespace {

constexpr int kModifiers = 8;
// The protocol carries keycodes-per-modifier in one byte: no server takes or
// gives a wider map, and a wider one is only memory to fill.
constexpr int kMostKeysPerModifier = 255;

bool IsModifier(int modifier) { return modifier >= 0 && modifier < kModifiers; }

// The row of a modifier; the offset in size_t (a program may fill in a map of
// its own of any width).
KeyCode *Row(XModifierKeymap *map, int modifier) {
    return map->modifiermap + static_cast<size_t>(modifier) * static_cast<size_t>(map->max_keypermod);
}

}  // namespace

extern "C" {

XModifierKeymap *XNewModifiermap(int max_keys_per_mod) {
    if (max_keys_per_mod < 0 || max_keys_per_mod > kMostKeysPerModifier) return nullptr;
    auto *map = static_cast<XModifierKeymap *>(std::malloc(sizeof(XModifierKeymap)));
    if (!map) return nullptr;
    map->max_keypermod = max_keys_per_mod;
    map->modifiermap = nullptr;
    if (max_keys_per_mod > 0) {
        const size_t places = size_t{kModifiers} * static_cast<size_t>(max_keys_per_mod);
        map->modifiermap = static_cast<KeyCode *>(std::calloc(places, sizeof(KeyCode)));
        if (!map->modifiermap) {
            std::free(map);
            return nullptr;
        }
    }
    return map;
}

int XFreeModifiermap(XModifierKeymap *modmap) {
    if (modmap) {
        std::free(modmap->modifiermap);
        std::free(modmap);
    }
    return 1;
}

XModifierKeymap *XInsertModifiermapEntry(XModifierKeymap *modmap, KeyCode keycode_entry,
                                         int modifier) {
    if (!modmap || !IsModifier(modifier)) return nullptr;
    const int width = modmap->max_keypermod;
    KeyCode *row = Row(modmap, modifier);
    for (int i = 0; i < width; ++i)
        if (row[i] == keycode_entry) return modmap;
    for (int i = 0; i < width; ++i)
        if (row[i] == 0) {
            row[i] = keycode_entry;
            return modmap;
        }
    // The row is full: a map one column wider, the old rows copied across.
    if (width >= kMostKeysPerModifier) return nullptr;
    XModifierKeymap *wider = XNewModifiermap(width + 1);
    if (!wider) return nullptr;
    for (int m = 0; m < kModifiers; ++m)
        for (int i = 0; i < width; ++i) Row(wider, m)[i] = Row(modmap, m)[i];
    Row(wider, modifier)[width] = keycode_entry;
    XFreeModifiermap(modmap);
    return wider;
}

XModifierKeymap *XDeleteModifiermapEntry(XModifierKeymap *modmap, KeyCode keycode_entry,
                                         int modifier) {
    if (!modmap || !IsModifier(modifier)) return nullptr;
    KeyCode *row = Row(modmap, modifier);
    for (int i = 0; i < modmap->max_keypermod; ++i)
        if (row[i] == keycode_entry) row[i] = 0;
    return modmap;
}

}  // extern "C"
