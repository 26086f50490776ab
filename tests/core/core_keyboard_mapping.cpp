// The keyboard mapping agrees with the key events: keycodes are virtual-key
// codes, each with its plain and shifted keysym as the events carry them.
#include <gtest/gtest.h>

#include "core/events_internal.h"

#include <X11/XKBlib.h>

#include <cstdlib>

namespace {

// Checks that the keysym and keycode lookups agree with each other and with KeysymForVirtualKey. A
// hand-written table gives the expected keycodes for the keysym-to-keycode direction. The opposite
// direction is walked over all 256 keycodes, with its expectations taken from KeysymForVirtualKey,
// and each keysym found is sent back through the first lookup. The bulk mapping is then compared
// with the single lookups, so it relies on those being right. The Display argument is null in
// every call, so no window or connection is set up.
struct KeyCase {
    const char *name;
    KeySym keysym;
    KeyCode keycode;  // 0: no key gives it
};

// The plain and shifted keysyms of one key expect the same keycode: both a and A give 'A', both
// semicolon and colon give VK_OEM_1. Return and KP_Enter also share one, so a keycode alone can't
// tell them apart.
const KeyCase kKeys[] = {
    {"Escape", XK_Escape, VK_ESCAPE},    {"a", XK_a, 'A'},
    {"A", XK_A, 'A'},                    {"z", XK_z, 'Z'},
    {"0", XK_0, '0'},                    {"space", XK_space, VK_SPACE},
    {"Return", XK_Return, VK_RETURN},    {"KP_Enter", XK_KP_Enter, VK_RETURN},
    {"F1", XK_F1, VK_F1},                {"F24", XK_F24, VK_F24},
    {"Left", XK_Left, VK_LEFT},          {"Delete", XK_Delete, VK_DELETE},
    {"KP_7", XK_KP_7, VK_NUMPAD7},       {"Shift_L", XK_Shift_L, VK_SHIFT},
    {"semicolon", XK_semicolon, VK_OEM_1}, {"colon", XK_colon, VK_OEM_1},
    {"ISO_Left_Tab", 0xFE20, VK_TAB},    {"NoSymbol", NoSymbol, 0},
    {"F35", XK_F35, 0},                  {"eacute", 0xE9, 0},
    {"huge", 0xFFFFFFFF, 0},
};

TEST(KeyboardMapping, KeysymToKeycodeGivesTheVirtualKeyOfTheEvents) {
    for (const KeyCase &c : kKeys)
        EXPECT_EQ(XKeysymToKeycode(nullptr, c.keysym), c.keycode) << c.name;
}

TEST(KeyboardMapping, KeycodeToKeysymGivesWhatTheWindowProcedureGives) {
    int min = 0, max = 0;
    EXPECT_EQ(XDisplayKeycodes(nullptr, &min, &max), 1);
    EXPECT_EQ(min, 8);
    EXPECT_EQ(max, 255);
    EXPECT_EQ(XDisplayKeycodes(nullptr, nullptr, nullptr), 1);
    // The counter is an int because KeyCode holds 8 bits: a KeyCode counter would wrap from 255 to
    // 0 and the loop would not end.
    for (int keycode = 0; keycode <= 255; ++keycode) {
        const KeyCode code = static_cast<KeyCode>(keycode);
        // Keycodes 0 to 7 lie below the reported minimum, so they must give NoSymbol whatever
        // KeysymForVirtualKey would say.
        const bool has_keys = keycode >= 8;
        const KeySym plain = has_keys ? KeysymForVirtualKey(unsigned(keycode), false, false, false) : NoSymbol;
        const KeySym shifted = has_keys ? KeysymForVirtualKey(unsigned(keycode), true, false, false) : NoSymbol;
        EXPECT_EQ(XKeycodeToKeysym(nullptr, code, 0), plain) << "keycode " << keycode;
        EXPECT_EQ(XKeycodeToKeysym(nullptr, code, 1), shifted) << "keycode " << keycode;
        EXPECT_EQ(XKeycodeToKeysym(nullptr, code, 2), NoSymbol) << "keycode " << keycode;
        EXPECT_EQ(XKeycodeToKeysym(nullptr, code, -1), NoSymbol) << "keycode " << keycode;
        // The Xkb call takes the group before the level, so (0, 1) is the shifted keysym and (1,
        // 0) asks for a second group, which has none.
        EXPECT_EQ(XkbKeycodeToKeysym(nullptr, code, 0, 1), shifted) << "keycode " << keycode;
        EXPECT_EQ(XkbKeycodeToKeysym(nullptr, code, 1, 0), NoSymbol) << "group 1, keycode " << keycode;
        // Every keysym a key gives leads back to a key that gives it.
        for (KeySym keysym : {plain, shifted}) {
            if (keysym == NoSymbol) continue;
            // The keycode that comes back need not equal the one the loop is on; it only has to
            // give the same keysym, plain or shifted.
            const KeyCode back = XKeysymToKeycode(nullptr, keysym);
            EXPECT_TRUE(XKeycodeToKeysym(nullptr, back, 0) == keysym ||
                        XKeycodeToKeysym(nullptr, back, 1) == keysym)
                << "keysym 0x" << std::hex << keysym << " -> keycode " << std::dec << int(back);
        }
    }
    EXPECT_EQ(XKeycodeToKeysym(nullptr, 'Q', 0), KeySym(XK_q));
    EXPECT_EQ(XKeycodeToKeysym(nullptr, 'Q', 1), KeySym(XK_Q));
}

TEST(KeyboardMapping, GetKeyboardMappingHoldsTwoKeysymsPerKeycode) {
    struct Case {
        const char *name;
        int first, count;
        bool valid;
    };
    // A range is valid when it stays within 8 to 255: 8 + 248 - 1 = 255 just fits, 250 + 7 - 1 =
    // 256 is one too many. With the huge count, first + count does not fit an int.
    const Case cases[] = {
        {"all", 8, 248, true},       {"one", 'A', 1, true},     {"last", 255, 1, true},
        {"below 8", 7, 2, false},    {"past 255", 250, 7, false}, {"count 0", 8, 0, false},
        {"negative count", 8, -1, false}, {"huge count", 8, 0x7FFFFFFF, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        int per = -1;
        KeySym *map = XGetKeyboardMapping(nullptr, static_cast<KeyCode>(c.first), c.count, &per);
        if (!c.valid) {
            EXPECT_EQ(map, nullptr);
            EXPECT_EQ(per, -1) << "nothing written";
            continue;
        }
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(per, 2);
        // Each keycode takes two neighbouring entries, plain then shifted, so the row for 'A'
        // holds a and then A.
        for (int row = 0; row < c.count; ++row)
            for (int index = 0; index < 2; ++index)
                EXPECT_EQ(map[row * 2 + index],
                          XKeycodeToKeysym(nullptr, static_cast<KeyCode>(c.first + row), index))
                    << "keycode " << c.first + row << " index " << index;
        XFree(map);
    }
    KeySym *map = XGetKeyboardMapping(nullptr, 'A', 1, nullptr);
    ASSERT_NE(map, nullptr) << "the count output may be NULL";
    XFree(map);
    EXPECT_EQ(XRefreshKeyboardMapping(nullptr), 0);
}

}  // namespace
