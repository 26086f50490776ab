// Keysyms and key text. The window procedure works both out while the key
// message is current (GetKeyState and the layout are only right then) and
// parks them in the key text table under the event's serial; the lookups
// fetch them back by serial.
#include "core/events_internal.h"
#include "core/keysym_case.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

namespace {

// Keys whose keysym is fixed, or changes with Shift only. Letters, digits,
// the keypad digits and the function keys follow a rule instead (below).
struct FixedKey {
    uint8_t virtual_key;
    KeySym plain;
    KeySym shifted;  // NoSymbol: Shift does not change the keysym
};

const FixedKey kFixedKeys[] = {
    {VK_BACK, 0xFF08, NoSymbol},       {VK_TAB, 0xFF09, 0xFE20},
    {VK_SHIFT, 0xFFE1, NoSymbol},      {VK_CONTROL, 0xFFE3, NoSymbol},
    {VK_MENU, 0xFFE9, NoSymbol},       {VK_CAPITAL, 0xFFE5, NoSymbol},
    {VK_ESCAPE, 0xFF1B, NoSymbol},     {VK_SPACE, 0x20, NoSymbol},
    {VK_PRIOR, 0xFF55, NoSymbol},      {VK_NEXT, 0xFF56, NoSymbol},
    {VK_END, 0xFF57, NoSymbol},        {VK_HOME, 0xFF50, NoSymbol},
    {VK_LEFT, 0xFF51, NoSymbol},       {VK_UP, 0xFF52, NoSymbol},
    {VK_RIGHT, 0xFF53, NoSymbol},      {VK_DOWN, 0xFF54, NoSymbol},
    {VK_INSERT, 0xFF63, NoSymbol},     {VK_DELETE, 0xFFFF, NoSymbol},
    {VK_MULTIPLY, 0xFFAA, NoSymbol},   {VK_ADD, 0xFFAB, NoSymbol},
    {VK_SUBTRACT, 0xFFAD, NoSymbol},   {VK_DECIMAL, 0xFFAE, NoSymbol},
    {VK_DIVIDE, 0xFFAF, NoSymbol},
    // Punctuation follows the US positions whatever the layout; only the
    // key's text follows the layout.
    {VK_OEM_1, 0x3B, 0x3A},            {VK_OEM_PLUS, 0x3D, 0x2B},
    {VK_OEM_COMMA, 0x2C, 0x3C},        {VK_OEM_MINUS, 0x2D, 0x5F},
    {VK_OEM_PERIOD, 0x2E, 0x3E},       {VK_OEM_2, 0x2F, 0x3F},
    {VK_OEM_3, 0x60, 0x7E},            {VK_OEM_4, 0x5B, 0x7B},
    {VK_OEM_5, 0x5C, 0x7C},            {VK_OEM_6, 0x5D, 0x7D},
    {VK_OEM_7, 0x27, 0x22},
};

// Owned here for the life of the process: entries are never removed and
// XCloseDisplay leaves the table alone; it is freed by static destruction at
// exit only.
std::unordered_map<uint32_t, std::string> &KeyTextTable() {
    static std::unordered_map<uint32_t, std::string> table;
    return table;
}

bool IsKeyEvent(const XKeyEvent &event) {
    return event.type == KeyPress || event.type == KeyRelease;
}

// What a key event's keycode and state give, for an event the window
// procedure did not translate (one a program built or sent): the keysym the
// key has with the event's Shift and Lock bits.
KeySym KeysymOfState(const XKeyEvent &event) {
    if (event.keycode > 0xFF) return NoSymbol;
    return KeysymForVirtualKey(event.keycode, (event.state & ShiftMask) != 0,
                               (event.state & LockMask) != 0, false);
}

// The text such an event types, as Xlib's XLookupString maps keysyms: the
// Latin-1 character (Control turns '@' to '~' and space into control
// characters), and the ASCII of the TTY and keypad keys.
std::string TextOfKeysym(KeySym keysym, unsigned state) {
    if (keysym >= 0x20 && keysym <= 0x7E) {
        char c = static_cast<char>(keysym);
        if ((state & ControlMask) && (c == ' ' || (c >= '@' && c <= '~'))) c = char(c & 0x1F);
        return std::string(1, c);
    }
    switch (keysym) {
        case XK_BackSpace: return "\b";
        case XK_Tab: return "\t";
        case XK_Return:
        case XK_KP_Enter: return "\r";
        case XK_Escape: return "\x1B";
        case XK_Delete: return "\x7F";
        default: break;
    }
    // The keypad's operators and digits: KP_Multiply (0xFFAA) to KP_9 (0xFFB9)
    // type the ASCII of their low seven bits ('*' to '9').
    if (keysym >= XK_KP_Multiply && keysym <= XK_KP_9 && keysym != 0xFFAC)
        return std::string(1, static_cast<char>(keysym & 0x7F));
    return std::string();
}

// The keysym of a key event: the one the window procedure stored under its
// serial, or, when none was stored, what its keycode and state give. NoSymbol
// for any other event.
KeySym EventKeysym(const XKeyEvent &event) {
    const std::string *digits = FindKeyText(KeysymSlot(static_cast<uint32_t>(event.serial)));
    if (digits) return static_cast<KeySym>(std::strtoul(digits->c_str(), nullptr, 10));
    return IsKeyEvent(event) ? KeysymOfState(event) : NoSymbol;
}

// What XLookupKeysym answers, the one place the behaviours part: the layer's
// own reading ignores the index and gives the event's keysym; X's gives the
// keysym at that index of the event's keycode (0 plain, 1 shifted), whatever
// the modifiers were.
KeySym KeysymAtIndex(const XKeyEvent &event, int index) {
    if (!XlibCompatOn()) return EventKeysym(event);
    if (!IsKeyEvent(event)) return NoSymbol;
    // The keypad's Enter shares the Return key's keycode; its event knows which.
    if (EventKeysym(event) == XK_KP_Enter) return index == 0 || index == 1 ? XK_KP_Enter : NoSymbol;
    return KeysymOfKeycode(event.keycode, index);
}

// The characters of the last kCharacterSlots key presses, each in the slot
// of its serial's low bits. Owned here for the life of the process; fixed in
// size, so nothing is freed and nothing allocates.
constexpr uint32_t kCharacterSlots = 256;
KeyCharacters g_key_characters[kCharacterSlots];
uint32_t g_character_target = 0;
bool g_has_character_target = false;
uint32_t g_last_appended = 0;  // the key press that got the last unit

KeyCharacters *TargetCharacters() {
    if (!g_has_character_target) return nullptr;
    KeyCharacters &slot = g_key_characters[g_character_target % kCharacterSlots];
    if (!slot.used || slot.serial != g_character_target) {
        slot = KeyCharacters{};
        slot.serial = g_character_target;
        slot.used = true;
    }
    return &slot;
}

// The names XKeysymToString gives besides the printable characters and the
// function keys; XStringToKeysym knows the same names plus "space".
struct KeyName {
    KeySym keysym;
    const char *name;
};

const KeyName kKeyNames[] = {
    {0xFF08, "BackSpace"}, {0xFF09, "Tab"},      {0xFF0D, "Return"},    {0xFF1B, "Escape"},
    {0xFF50, "Home"},      {0xFF51, "Left"},     {0xFF52, "Up"},        {0xFF53, "Right"},
    {0xFF54, "Down"},      {0xFF55, "Page_Up"},  {0xFF56, "Page_Down"}, {0xFF57, "End"},
    {0xFF63, "Insert"},    {0xFFFF, "Delete"},
};

}  // namespace

KeySym KeysymForVirtualKey(unsigned virtual_key, bool shift, bool caps, bool extended) {
    if (virtual_key == VK_RETURN) return extended ? 0xFF8D : 0xFF0D;
    if (virtual_key >= '0' && virtual_key <= '9') return virtual_key;
    if (virtual_key >= 'A' && virtual_key <= 'Z') return shift != caps ? virtual_key : virtual_key + 0x20;
    if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) return virtual_key + 0xFF50;
    if (virtual_key >= VK_F1 && virtual_key <= VK_F24) return virtual_key + 0xFF4E;
    for (const FixedKey &key : kFixedKeys) {
        if (key.virtual_key != virtual_key) continue;
        return shift && key.shifted != NoSymbol ? key.shifted : key.plain;
    }
    return NoSymbol;
}

KeySym TranslateVirtualKey(WPARAM virtual_key, LPARAM lparam) {
    if (virtual_key > 0xFF) return NoSymbol;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool extended = (static_cast<uint32_t>(lparam) & (1u << 24)) != 0;
    return KeysymForVirtualKey(static_cast<unsigned>(virtual_key), shift, caps, extended);
}

void StoreKeyText(uint32_t key, std::string text) { KeyTextTable()[key] = std::move(text); }

void SetCharacterTarget(uint32_t serial) {
    g_character_target = serial;
    g_has_character_target = true;
    KeyCharacters &slot = g_key_characters[serial % kCharacterSlots];
    slot = KeyCharacters{};
    slot.serial = serial;
    slot.used = true;
}

void ClearCharacterTarget() { g_has_character_target = false; }

bool HasCharacterTarget() { return g_has_character_target; }

bool ResumeForLowSurrogate(wchar_t unit) {
    if (unit < 0xDC00 || unit > 0xDFFF) return false;
    const KeyCharacters *last = FindKeyCharacters(g_last_appended);
    if (!last || last->count == 0) return false;
    const wchar_t previous = last->units[last->count - 1];
    if (previous < 0xD800 || previous > 0xDBFF) return false;
    g_character_target = g_last_appended;
    g_has_character_target = true;
    return true;
}

void AppendKeyCharacter(wchar_t unit) {
    KeyCharacters *target = TargetCharacters();
    if (target) g_last_appended = target->serial;
    if (!target || target->count >= int(sizeof target->units / sizeof target->units[0])) return;
    target->units[target->count++] = unit;
}

void MarkKeyComposing() {
    if (KeyCharacters *target = TargetCharacters()) target->composing = true;
}

const KeyCharacters *FindKeyCharacters(uint32_t serial) {
    const KeyCharacters &slot = g_key_characters[serial % kCharacterSlots];
    return slot.used && slot.serial == serial ? &slot : nullptr;
}

const std::string *FindKeyText(uint32_t key) {
    auto &table = KeyTextTable();
    auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

extern "C" {

int XLookupString(XKeyEvent *event, char *buffer_return, int bytes_buffer, KeySym *keysym_return,
                  XComposeStatus *) {
    LayerLock lock;
    if (!event) {
        if (keysym_return) *keysym_return = NoSymbol;
        return 0;
    }
    const uint32_t serial = static_cast<uint32_t>(event->serial);
    const KeySym keysym = EventKeysym(*event);
    if (keysym_return) *keysym_return = keysym;
    if (!buffer_return || bytes_buffer <= 0) return 0;
    const std::string *text = FindKeyText(serial);
    std::string built;
    if (!text && !FindKeyText(KeysymSlot(serial)) && event->type == KeyPress) {
        built = TextOfKeysym(keysym, event->state);
        text = &built;
    }
    if (!text) return 0;
    const size_t count = std::min(static_cast<size_t>(bytes_buffer), text->size());
    std::memcpy(buffer_return, text->data(), count);
    return static_cast<int>(count);
}

KeySym XLookupKeysym(XKeyEvent *key_event, int index) {
    LayerLock lock;
    if (!key_event) return NoSymbol;
    return KeysymAtIndex(*key_event, index);
}

char *XKeysymToString(KeySym keysym) {
    // One result per thread, overwritten by the thread's next call; that is
    // what lets this run without the lock.
    thread_local char result[16];  // the longest name, "threequarters", needs 14
    result[0] = '\0';
    if (XlibCompatOn()) return XlibKeysymName(keysym, result, sizeof result) ? result : nullptr;
    if (keysym >= 0x20 && keysym <= 0x7E) {
        result[0] = static_cast<char>(keysym);
        result[1] = '\0';
        return result;
    }
    for (const KeyName &name : kKeyNames) {
        if (name.keysym != keysym) continue;
        std::strncpy(result, name.name, sizeof result - 1);
        result[sizeof result - 1] = '\0';
        return result;
    }
    if (keysym >= 0xFFBE && keysym <= 0xFFE0) {
        const unsigned number = static_cast<unsigned>(keysym - 0xFFBD);
        result[0] = 'F';
        if (number >= 10) {
            result[1] = static_cast<char>('0' + number / 10);
            result[2] = static_cast<char>('0' + number % 10);
            result[3] = '\0';
        } else {
            result[1] = static_cast<char>('0' + number);
            result[2] = '\0';
        }
        return result;
    }
    return nullptr;
}

KeySym XStringToKeysym(const char *string) {
    if (!string || string[0] == '\0') return NoSymbol;
    if (XlibCompatOn()) return XlibKeysymOfName(string);
    if (string[1] == '\0') return static_cast<unsigned char>(string[0]);
    // Built once, thread-safely (a function-local static), and only read
    // afterwards, so no lock is needed. Lives until process exit.
    static const std::map<std::string, KeySym> names = [] {
        std::map<std::string, KeySym> table;
        for (const KeyName &name : kKeyNames) table.emplace(name.name, name.keysym);
        table.emplace("space", 0x20);
        return table;
    }();
    auto found = names.find(string);
    return found == names.end() ? NoSymbol : found->second;
}

void XConvertCase(KeySym keysym, KeySym *lower_return, KeySym *upper_return) {
    uint32_t lower = 0, upper = 0;
    ConvertKeysymCase(static_cast<uint32_t>(keysym), &lower, &upper);
    if (lower_return) *lower_return = lower;
    if (upper_return) *upper_return = upper;
}

}  // extern "C"
