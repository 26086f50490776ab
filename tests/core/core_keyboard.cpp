// The keyboard tables: virtual keys to keysyms, keysym names both ways, and
// the text lookups by serial.
#include <gtest/gtest.h>

#include "core/events_internal.h"

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// One row of the table test: a virtual key, the modifier state it is looked up with, and the
// keysym expected, where 0 means the key has none.
struct KeyCase {
    unsigned virtual_key;
    bool shift, caps, extended;
    KeySym expected;
};

TEST(VirtualKeyTable, GivesTheListedKeysyms) {
    // Caps Lock inverts Shift for letters: Z gives 0x5A with Caps Lock alone and 0x7A with both.
    // Digits ignore Shift, while the punctuation keys follow it. The extended flag tells the
    // keypad's Enter (0xFF8D) from Return (0xFF0D).
    const KeyCase cases[] = {
        {VK_BACK, false, false, false, 0xFF08},   {VK_TAB, false, false, false, 0xFF09},
        {VK_TAB, true, false, false, 0xFE20},     {VK_TAB, false, true, false, 0xFF09},
        {VK_RETURN, false, false, false, 0xFF0D}, {VK_RETURN, false, false, true, 0xFF8D},
        {VK_RETURN, true, false, false, 0xFF0D},  {VK_SHIFT, true, false, false, 0xFFE1},
        {VK_CONTROL, false, false, false, 0xFFE3}, {VK_MENU, false, false, false, 0xFFE9},
        {VK_CAPITAL, false, true, false, 0xFFE5}, {VK_ESCAPE, false, false, false, 0xFF1B},
        {VK_SPACE, true, false, false, 0x20},     {VK_PRIOR, false, false, false, 0xFF55},
        {VK_NEXT, false, false, false, 0xFF56},   {VK_END, false, false, false, 0xFF57},
        {VK_HOME, false, false, false, 0xFF50},   {VK_LEFT, false, false, false, 0xFF51},
        {VK_UP, false, false, false, 0xFF52},     {VK_RIGHT, false, false, false, 0xFF53},
        {VK_DOWN, false, false, false, 0xFF54},   {VK_INSERT, false, false, false, 0xFF63},
        {VK_DELETE, false, false, false, 0xFFFF}, {'0', false, false, false, 0x30},
        {'9', true, false, false, 0x39},          {'A', false, false, false, 0x61},
        {'A', true, false, false, 0x41},          {'Z', false, true, false, 0x5A},
        {'Z', true, true, false, 0x7A},           {'Q', false, false, false, 0x71},
        {VK_NUMPAD0, false, false, false, 0xFFB0}, {VK_NUMPAD9, true, false, false, 0xFFB9},
        {VK_MULTIPLY, false, false, false, 0xFFAA}, {VK_ADD, false, false, false, 0xFFAB},
        {VK_SUBTRACT, false, false, false, 0xFFAD}, {VK_DECIMAL, false, false, false, 0xFFAE},
        {VK_DIVIDE, false, false, false, 0xFFAF}, {VK_F1, false, false, false, 0xFFBE},
        {VK_F4, true, false, false, 0xFFC1},      {VK_F24, false, false, false, 0xFFD5},
        {VK_OEM_1, false, false, false, 0x3B},    {VK_OEM_1, true, false, false, 0x3A},
        {VK_OEM_PLUS, false, false, false, 0x3D}, {VK_OEM_PLUS, true, false, false, 0x2B},
        {VK_OEM_COMMA, false, false, false, 0x2C}, {VK_OEM_COMMA, true, false, false, 0x3C},
        {VK_OEM_MINUS, false, false, false, 0x2D}, {VK_OEM_MINUS, true, false, false, 0x5F},
        {VK_OEM_PERIOD, false, false, false, 0x2E}, {VK_OEM_PERIOD, true, false, false, 0x3E},
        {VK_OEM_2, false, false, false, 0x2F},    {VK_OEM_2, true, false, false, 0x3F},
        {VK_OEM_3, false, false, false, 0x60},    {VK_OEM_3, true, false, false, 0x7E},
        {VK_OEM_4, false, false, false, 0x5B},    {VK_OEM_4, true, false, false, 0x7B},
        {VK_OEM_5, false, false, false, 0x5C},    {VK_OEM_5, true, false, false, 0x7C},
        {VK_OEM_6, false, false, false, 0x5D},    {VK_OEM_6, true, false, false, 0x7D},
        {VK_OEM_7, false, false, false, 0x27},    {VK_OEM_7, true, false, false, 0x22},
        {VK_OEM_7, false, true, false, 0x27},     // Caps Lock touches letters only
        // Keys the table lacks.
        {VK_LWIN, false, false, false, 0},        {VK_APPS, false, false, false, 0},
        {VK_PAUSE, false, false, false, 0},       {VK_SCROLL, false, false, false, 0},
        {VK_NUMLOCK, false, false, false, 0},     {VK_SEPARATOR, false, false, false, 0},
        {0x2F, false, false, false, 0},           {0x3A, false, false, false, 0},
        {0x40, false, false, false, 0},           {0x5B, false, false, false, 0},
        {0x88, false, false, false, 0},           {VK_LSHIFT, false, false, false, 0},
        {0, false, false, false, 0},              {0xFF, false, false, false, 0},
    };
    for (const KeyCase &c : cases) {
        EXPECT_EQ(KeysymForVirtualKey(c.virtual_key, c.shift, c.caps, c.extended), c.expected)
            << "virtual key 0x" << std::hex << c.virtual_key << " shift " << c.shift << " caps " << c.caps
            << " extended " << c.extended;
    }
    // 0x1000 + VK_ESCAPE is 0x101B, whose low byte is Escape; a lookup that cut the code to a byte
    // would wrongly find that key.
    EXPECT_EQ(TranslateVirtualKey(0x1000 + VK_ESCAPE, 0), 0u) << "codes beyond a byte are not keys";
}

// Covers both ends of the ranges as well as their middles: 0xFFBE to 0xFFE0 are F1 to F35, and the
// values just outside, 0xFFBD and 0xFFE1, have no name. Printable ASCII is named by the character
// itself, so 0x20 gives " ".
TEST(KeysymNames, KeysymToString) {
    struct Case {
        KeySym keysym;
        const char *name;  // NULL: no name
    } cases[] = {
        {0xFFBE, "F1"},  {0xFFC7, "F10"},       {0xFFE0, "F35"},      {0xFFBD, nullptr},
        {0xFFE1, nullptr}, {0x41, "A"},         {0x20, " "},          {0x7E, "~"},
        {0x7F, nullptr},  {0x1F, nullptr},      {0xFF08, "BackSpace"}, {0xFF09, "Tab"},
        {0xFF0D, "Return"}, {0xFF1B, "Escape"}, {0xFF50, "Home"},     {0xFF51, "Left"},
        {0xFF52, "Up"},   {0xFF53, "Right"},    {0xFF54, "Down"},     {0xFF55, "Page_Up"},
        {0xFF56, "Page_Down"}, {0xFF57, "End"}, {0xFF63, "Insert"},   {0xFFFF, "Delete"},
        {0xFE20, nullptr}, {0xFF8D, nullptr},   {0xFFB0, nullptr},    {0xFFE9, nullptr},
        {0, nullptr},     {0xE9, nullptr},
    };
    for (const Case &c : cases) {
        const char *name = XKeysymToString(c.keysym);
        if (!c.name) {
            // The message is built only when the check fails, and then name is not null, so
            // streaming it is valid.
            EXPECT_EQ(name, nullptr) << "keysym 0x" << std::hex << c.keysym << " gave " << name;
        } else {
            // Must stop the test here, since the message of the next check and its comparison
            // expect a real string.
            ASSERT_NE(name, nullptr) << "keysym 0x" << std::hex << c.keysym;
            EXPECT_STREQ(name, c.name) << "keysym 0x" << std::hex << c.keysym;
        }
    }
}

TEST(KeysymNames, EachThreadHasItsOwnResult) {
    // Kept across the other thread's call on purpose: the checks below read through this pointer
    // again to see whether the text changed.
    char *mine = XKeysymToString(0xFF1B);
    std::string theirs;
    const char *their_pointer = nullptr;
    std::thread other([&] {
        their_pointer = XKeysymToString(0xFF56);
        // Copied while the thread still runs, because its buffer may be gone once it ends;
        // afterwards only the address is used.
        theirs = their_pointer;
    });
    // The join comes before the captured variables are read, which makes the other thread's writes
    // visible without a lock.
    other.join();
    // As void pointers a failure prints addresses. GoogleTest prints a char pointer as a string,
    // which would read the buffer of a thread that has ended.
    EXPECT_NE(static_cast<const void *>(mine), static_cast<const void *>(their_pointer));
    EXPECT_STREQ(mine, "Escape") << "another thread's call does not overwrite this thread's result";
    EXPECT_EQ(theirs, "Page_Down");
    char *again = XKeysymToString(0xFFBE);
    EXPECT_EQ(again, mine) << "the next call on the same thread reuses the buffer";
    EXPECT_STREQ(mine, "F1");
}

// Not the exact reverse of XKeysymToString: "F1" gives 0 here although 0xFFBE is named "F1". A
// single character stands for its own byte value, longer names must match in case and length
// ("escape" and "Escape " give 0), and null or empty input gives 0.
TEST(KeysymNames, StringToKeysym) {
    struct Case {
        const char *name;
        KeySym keysym;
    } cases[] = {
        {nullptr, 0},        {"", 0},           {" ", 0x20},        {"space", 0x20},   {"a", 0x61},
        {"\xE9", 0xE9},      {"Escape", 0xFF1B}, {"escape", 0},     {"ESCAPE", 0},     {"F1", 0},
        {"BackSpace", 0xFF08}, {"Tab", 0xFF09}, {"Return", 0xFF0D}, {"Delete", 0xFFFF}, {"Home", 0xFF50},
        {"Left", 0xFF51},    {"Up", 0xFF52},    {"Right", 0xFF53},  {"Down", 0xFF54},  {"Page_Up", 0xFF55},
        {"Page_Down", 0xFF56}, {"End", 0xFF57}, {"Insert", 0xFF63}, {"Space", 0},      {"Escape ", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XStringToKeysym(c.name), c.keysym) << "name \"" << (c.name ? c.name : "(NULL)") << "\"";
}

// The lookups read the key text table by serial; these entries are what the
// window procedure would store for a key event with that serial.
class KeyText : public ::testing::Test {
protected:
    // Type and serial are enough for these lookups; keycode, state and display stay zero, so a
    // result can only come from the stored entries.
    static XKeyEvent EventWithSerial(uint32_t serial) {
        XKeyEvent event{};
        event.type = KeyPress;
        event.serial = serial;
        return event;
    }
};

TEST_F(KeyText, TextIsCutToTheBufferWithoutANul) {
    const uint32_t serial = 0x7FFF0001u;
    {
        // The lock covers the writes to the table and is released at the end of the block, before
        // the lookups are called.
        LayerLock lock;
        StoreKeyText(serial, "\xE2\x82\xAC");  // the euro sign, three bytes
        // A keysym is kept as decimal text in a second entry, whose key KeysymSlot derives from
        // the serial; 8364 is 0x20AC, the euro sign's code point.
        StoreKeyText(KeysymSlot(serial), "8364");
    }
    XKeyEvent event = EventWithSerial(serial);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    KeySym keysym = 0;
    // The cut is by bytes and may split a character: of E2 82 AC the first two are copied, and the
    // count is what was copied, not what was needed as in Xutf8LookupString. The 'x' filling shows
    // that no NUL follows.
    EXPECT_EQ(XLookupString(&event, buffer, 2, &keysym, nullptr), 2);
    EXPECT_EQ(std::memcmp(buffer, "\xE2\x82xx", 4), 0) << "two bytes copied, nothing after them";
    EXPECT_EQ(keysym, 8364u);
    EXPECT_EQ(XLookupString(&event, buffer, 4, nullptr, nullptr), 3);
    EXPECT_EQ(XLookupKeysym(&event, 3), 8364u) << "the index is ignored";
}

TEST_F(KeyText, KeysymSlotHasTheTopBitInverted) {
    EXPECT_EQ(KeysymSlot(1), 0x80000001u);
    // 0x80000005 + 0x80000000 is 0x100000005, which wraps to 5 in 32 bits. Adding 2^31 just flips
    // the top bit, so a serial and its slot always differ.
    EXPECT_EQ(KeysymSlot(0x80000005u), 5u) << "(serial + 2^31) mod 2^32";
    // With the top bit already set, the slot falls in the lower half, at 0x10, which covers the
    // wrapping direction in the table as well.
    const uint32_t serial = 0x80000010u;
    {
        LayerLock lock;
        StoreKeyText(KeysymSlot(serial), "65307");
        StoreKeyText(KeysymSlot(serial), "113");  // stored again: replaced
    }
    XKeyEvent event = EventWithSerial(serial);
    EXPECT_EQ(XLookupKeysym(&event, 0), 113u);
    char buffer[4];
    KeySym keysym = 0;
    // Only the keysym entry was stored, so the lookup copies nothing but still reports the keysym:
    // the two entries are found independently.
    EXPECT_EQ(XLookupString(&event, buffer, 4, &keysym, nullptr), 0) << "no text entry: a release";
    EXPECT_EQ(keysym, 113u);
    // Nothing was stored under this serial or its slot, and a missing entry reads as keysym 0.
    XKeyEvent unknown = EventWithSerial(0x7FFF5555u);
    EXPECT_EQ(XLookupKeysym(&unknown, 0), 0u);
}

}  // namespace

namespace {

// Xlib's names are the X behaviour's: this suite runs in a process of its
// own with PELLMARK_XLIB_COMPAT on (and is skipped in the plain run).
TEST(KeysymNamesXlib, NamesEveryLatin1AndFunctionKeysym) {
    // The expected names contradict those of the plain run, such as "space" for " " and "Prior"
    // for "Page_Up", so the test must not run unless the variable is set.
    if (!std::getenv("PELLMARK_TEST_EXPECT_COMPAT")) GTEST_SKIP() << "runs with the X behaviour only";
    struct Case {
        KeySym keysym;
        const char *name;  // NULL: no name
    } cases[] = {
        {0x20, "space"},      {0x21, "exclam"},     {0x41, "A"},           {0x7E, "asciitilde"},
        {0x7F, nullptr},      {0xA0, "nobreakspace"}, {0xE9, "eacute"},    {0xFF, "ydiaeresis"},
        {0xFF08, "BackSpace"}, {0xFF55, "Prior"},   {0xFF8D, "KP_Enter"},  {0xFFB0, "KP_0"},
        {0xFFBE, "F1"},       {0xFFE0, "F35"},      {0xFFE1, "Shift_L"},   {0xFFE9, "Alt_L"},
        {0xFE20, "ISO_Left_Tab"}, {0x10020AC, "U20AC"}, {0x1000000, nullptr}, {0, nullptr},
    };
    for (const Case &c : cases) {
        const char *name = XKeysymToString(c.keysym);
        if (!c.name) {
            EXPECT_EQ(name, nullptr) << "keysym 0x" << std::hex << c.keysym;
            // Rows without a name have nothing to convert back, so they leave before the round
            // trip below.
            continue;
        }
        ASSERT_NE(name, nullptr) << "keysym 0x" << std::hex << c.keysym;
        EXPECT_STREQ(name, c.name) << "keysym 0x" << std::hex << c.keysym;
        EXPECT_EQ(XStringToKeysym(c.name), c.keysym) << "name " << c.name << " back";
    }
    // Spellings that are accepted but not given out: "Page_Up" leads to 0xFF55, which is named
    // "Prior" above. "U00E9" gives the Latin-1 keysym 0xE9, while 0x20AC lies beyond Latin-1 and
    // carries the 0x1000000 offset. Too few digits, as in "U12" or "0x", give 0.
    struct Back {
        const char *name;
        KeySym keysym;
    } back[] = {
        {"Page_Up", 0xFF55}, {"KP_Page_Down", 0xFF9B}, {"U00E9", 0xE9}, {"0x1008FF13", 0x1008FF13},
        {"F36", 0},          {"a", 0x61},              {" ", 0},        {"escape", 0},
        {"U12", 0},          {"0x", 0},                {nullptr, 0},
    };
    for (const Back &b : back)
        EXPECT_EQ(XStringToKeysym(b.name), b.keysym) << "name " << (b.name ? b.name : "(NULL)");
}

}  // namespace

namespace {

TEST(KeysymCase, ConvertCaseEntryPointFillsWhatItIsGiven) {
    KeySym lower = 0, upper = 0;
    // A letter outside ASCII, so adding or subtracting 0x20 within A to Z would not be enough to
    // pass.
    XConvertCase(XK_eacute, &lower, &upper);
    EXPECT_EQ(lower, KeySym(XK_eacute));
    EXPECT_EQ(upper, KeySym(XK_Eacute));
    // Each output is filled independently, so a null upper must not keep lower from being written.
    XConvertCase(XK_Q, &lower, nullptr);
    EXPECT_EQ(lower, KeySym(XK_q));
    XConvertCase(XK_q, nullptr, nullptr);  // NULL outputs are skipped
}

}  // namespace
