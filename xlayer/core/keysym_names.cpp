// Xlib's keysym names, which the X behaviour's XKeysymToString and
// XStringToKeysym use: every printable Latin-1 keysym, the function, cursor,
// keypad and modifier keys, and "U" + hex for the Unicode keysyms. The first
// name of a keysym is the one XKeysymToString gives; the others are aliases.
#include "core/events_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Translates between keysym values and their names in both directions, reading the same two
// constant tables each way. Latin-1 names are found by position and the other listed keys by a
// linear search; function keys and Unicode keysyms have no rows and are formatted or parsed by
// rule. Tables come before rules in both directions. Nothing here changes shared state: results go
// to the caller's buffer or the return value.
struct XlibName {
    KeySym keysym;
    const char *name;
};

// Latin-1 from 0x20 to 0xFF, in order; an empty name marks 0x7F to 0x9F.
const char *const kLatin1Names[] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "apostrophe",
    "parenleft", "parenright", "asterisk", "plus", "comma", "minus", "period", "slash", "0", "1",
    "2", "3", "4", "5", "6", "7", "8", "9", "colon", "semicolon", "less", "equal", "greater",
    "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft", "backslash",
    "bracketright", "asciicircum", "underscore", "grave", "a", "b", "c", "d", "e", "f", "g", "h",
    "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "braceleft", "bar", "braceright", "asciitilde",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "",
    "nobreakspace", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "diaeresis", "copyright", "ordfeminine", "guillemotleft", "notsign", "hyphen", "registered",
    "macron", "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
    "periodcentered", "cedilla", "onesuperior", "masculine", "guillemotright", "onequarter",
    "onehalf", "threequarters", "questiondown", "Agrave", "Aacute", "Acircumflex", "Atilde",
    "Adiaeresis", "Aring", "AE", "Ccedilla", "Egrave", "Eacute", "Ecircumflex", "Ediaeresis",
    "Igrave", "Iacute", "Icircumflex", "Idiaeresis", "ETH", "Ntilde", "Ograve", "Oacute",
    "Ocircumflex", "Otilde", "Odiaeresis", "multiply", "Oslash", "Ugrave", "Uacute",
    "Ucircumflex", "Udiaeresis", "Yacute", "THORN", "ssharp", "agrave", "aacute", "acircumflex",
    "atilde", "adiaeresis", "aring", "ae", "ccedilla", "egrave", "eacute", "ecircumflex",
    "ediaeresis", "igrave", "iacute", "icircumflex", "idiaeresis", "eth", "ntilde", "ograve",
    "oacute", "ocircumflex", "otilde", "odiaeresis", "division", "oslash", "ugrave", "uacute",
    "ucircumflex", "udiaeresis", "yacute", "thorn", "ydiaeresis",
};
// A name's position is its keysym minus 0x20, so one missing or extra string would shift every
// name after it. This catches a wrong count (224 are needed), but not two names swapped.
static_assert(sizeof kLatin1Names / sizeof kLatin1Names[0] == 0x100 - 0x20, "0x20 to 0xFF");

// Row order matters where a keysym appears twice: 0xFF55 is written as "Prior" because that row
// precedes "Page_Up", while both names read back as 0xFF55.
const XlibName kKeyNames[] = {
    {0xFE20, "ISO_Left_Tab"}, {0xFF08, "BackSpace"},   {0xFF09, "Tab"},        {0xFF0A, "Linefeed"},
    {0xFF0B, "Clear"},        {0xFF0D, "Return"},      {0xFF13, "Pause"},      {0xFF14, "Scroll_Lock"},
    {0xFF15, "Sys_Req"},      {0xFF1B, "Escape"},      {0xFF50, "Home"},       {0xFF51, "Left"},
    {0xFF52, "Up"},           {0xFF53, "Right"},       {0xFF54, "Down"},       {0xFF55, "Prior"},
    {0xFF55, "Page_Up"},      {0xFF56, "Next"},        {0xFF56, "Page_Down"},  {0xFF57, "End"},
    {0xFF58, "Begin"},        {0xFF60, "Select"},      {0xFF61, "Print"},      {0xFF62, "Execute"},
    {0xFF63, "Insert"},       {0xFF65, "Undo"},        {0xFF66, "Redo"},       {0xFF67, "Menu"},
    {0xFF68, "Find"},         {0xFF69, "Cancel"},      {0xFF6A, "Help"},       {0xFF6B, "Break"},
    {0xFF7E, "Mode_switch"},  {0xFF7F, "Num_Lock"},    {0xFF80, "KP_Space"},   {0xFF89, "KP_Tab"},
    {0xFF8D, "KP_Enter"},     {0xFF91, "KP_F1"},       {0xFF92, "KP_F2"},      {0xFF93, "KP_F3"},
    {0xFF94, "KP_F4"},        {0xFF95, "KP_Home"},     {0xFF96, "KP_Left"},    {0xFF97, "KP_Up"},
    {0xFF98, "KP_Right"},     {0xFF99, "KP_Down"},     {0xFF9A, "KP_Prior"},   {0xFF9A, "KP_Page_Up"},
    {0xFF9B, "KP_Next"},      {0xFF9B, "KP_Page_Down"}, {0xFF9C, "KP_End"},    {0xFF9D, "KP_Begin"},
    {0xFF9E, "KP_Insert"},    {0xFF9F, "KP_Delete"},   {0xFFAA, "KP_Multiply"}, {0xFFAB, "KP_Add"},
    {0xFFAC, "KP_Separator"}, {0xFFAD, "KP_Subtract"}, {0xFFAE, "KP_Decimal"}, {0xFFAF, "KP_Divide"},
    {0xFFB0, "KP_0"},         {0xFFB1, "KP_1"},        {0xFFB2, "KP_2"},       {0xFFB3, "KP_3"},
    {0xFFB4, "KP_4"},         {0xFFB5, "KP_5"},        {0xFFB6, "KP_6"},       {0xFFB7, "KP_7"},
    {0xFFB8, "KP_8"},         {0xFFB9, "KP_9"},        {0xFFBD, "KP_Equal"},   {0xFFE1, "Shift_L"},
    {0xFFE2, "Shift_R"},      {0xFFE3, "Control_L"},   {0xFFE4, "Control_R"},  {0xFFE5, "Caps_Lock"},
    {0xFFE6, "Shift_Lock"},   {0xFFE7, "Meta_L"},      {0xFFE8, "Meta_R"},     {0xFFE9, "Alt_L"},
    {0xFFEA, "Alt_R"},        {0xFFEB, "Super_L"},     {0xFFEC, "Super_R"},    {0xFFED, "Hyper_L"},
    {0xFFEE, "Hyper_R"},      {0xFFFF, "Delete"},
};

constexpr KeySym kFirstFunctionKey = 0xFFBE;  // F1; F35 is 0xFFE0
constexpr KeySym kUnicodeBase = 0x1000000;

}  // namespace

// Writes to out only when it returns true. A name longer than size - 1 is cut but still reported
// as success, so the buffer must fit the longest names, such as "periodcentered", which need 15
// bytes with the terminator.
bool XlibKeysymName(KeySym keysym, char *out, size_t size) {
    const char *name = nullptr;
    if (keysym >= 0x20 && keysym <= 0xFF) name = kLatin1Names[keysym - 0x20];
    // The !name test keeps the first match, so later aliases don't replace it.
    for (const XlibName &entry : kKeyNames)
        if (!name && entry.keysym == keysym) name = entry.name;
    // The empty names of 0x7F to 0x9F stop here; those keysyms match neither range below and end
    // in false.
    if (name && name[0]) {
        std::snprintf(out, size, "%s", name);
        return true;
    }
    // For example, 0xFFC9 is 11 past the first, giving "F12". The range must end at 0xFFE0, since
    // 0xFFE1 is Shift_L.
    if (keysym >= kFirstFunctionKey && keysym <= kFirstFunctionKey + 34) {
        std::snprintf(out, size, "F%u", unsigned(keysym - kFirstFunctionKey + 1));
        return true;
    }
    // Code point 0 is excluded. Short code points are padded to four digits: 0x10000E9 gives
    // "U00E9", and 0x101F600 gives "U1F600".
    if (keysym > kUnicodeBase && keysym <= kUnicodeBase + 0x10FFFF) {
        std::snprintf(out, size, "U%04X", unsigned(keysym - kUnicodeBase));
        return true;
    }
    return false;
}

// Matching is exact and case-sensitive, so "A" and "a" give different keysyms. A name that fits no
// table or pattern gives NoSymbol.
KeySym XlibKeysymOfName(const char *name) {
    if (!name || !name[0]) return NoSymbol;
    for (size_t i = 0; i < sizeof kLatin1Names / sizeof kLatin1Names[0]; ++i)
        if (kLatin1Names[i][0] && std::strcmp(kLatin1Names[i], name) == 0) return KeySym(0x20 + i);
    for (const XlibName &entry : kKeyNames)
        if (std::strcmp(entry.name, name) == 0) return entry.keysym;
    // F1 to F35, "U" + hex for a code point, "0x" + hex for a keysym's value.
    char *end = nullptr;
    // Requiring a first digit of 1 to 9 leaves "F" to the Latin-1 table and refuses "F0" and
    // "F05". The end check refuses trailing text such as "F5x".
    if (name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        const unsigned long number = std::strtoul(name + 1, &end, 10);
        if (*end == '\0' && number >= 1 && number <= 35) return kFirstFunctionKey + KeySym(number - 1);
    }
    // Four to six hex digits are accepted. The strspn test is needed because strtoul alone would
    // also take a sign or leading spaces.
    if (name[0] == 'U' && std::strlen(name) >= 5 && std::strlen(name) <= 7 && std::strspn(name + 1, "0123456789abcdefABCDEF") == std::strlen(name + 1)) {
        const unsigned long point = std::strtoul(name + 1, &end, 16);
        // Code points up to 0xFF become the plain Latin-1 value, so "U0041" gives 0x41 while
        // "U20AC" gives 0x10020AC. Hence 0x10000E9, written as "U00E9", reads back as 0xE9.
        if (point >= 0x20 && point <= 0x10FFFF) return point <= 0xFF ? KeySym(point) : kUnicodeBase + KeySym(point);
    }
    // The name[2] test refuses a bare "0x", which the strspn comparison would pass as zero digits.
    // Eight digits at most keep the value within 32 bits. The value is not checked against the
    // tables.
    if (name[0] == '0' && (name[1] == 'x' || name[1] == 'X') && name[2] &&
        std::strspn(name + 2, "0123456789abcdefABCDEF") == std::strlen(name + 2) && std::strlen(name + 2) <= 8)
        return KeySym(std::strtoul(name + 2, nullptr, 16));
    return NoSymbol;
}
