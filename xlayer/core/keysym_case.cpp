// The lower- and upper-case forms of a keysym (XConvertCase), from the
// layouts of the keysym sets (the legacy sets follow their ISO 8859 and KOI8
// code charts, so a pair sits at a fixed distance) and of Unicode's blocks
// for keysyms 0x1000000 + code point. Needs no Win32: built on the host too.
#include "core/keysym_case.h"

#include <cstddef>

namespace {

using KeySym = uint32_t;

struct CasePair {
    KeySym lower, upper;
};

bool InRange(KeySym value, KeySym first, KeySym last) { return value >= first && value <= last; }

// A keysym whose upper form is `distance` below its lower form, for the
// upper forms listed.
template <size_t N>
bool PairByList(KeySym keysym, const uint16_t (&uppers)[N], KeySym distance, CasePair *pair) {
    for (uint16_t upper : uppers) {
        if (keysym == upper || keysym == upper + distance) {
            *pair = CasePair{KeySym(upper) + distance, upper};
            return true;
        }
    }
    return false;
}

// A block where the upper forms first..last pair with the lower forms at
// first + distance (skipping `except`, which is no letter).
bool PairByBlock(KeySym keysym, KeySym first, KeySym last, KeySym distance, KeySym except, CasePair *pair) {
    if (keysym == except || keysym == except + distance) return false;
    if (InRange(keysym, first, last)) {
        *pair = CasePair{keysym + distance, keysym};
        return true;
    }
    if (InRange(keysym, first + distance, last + distance)) {
        *pair = CasePair{keysym, keysym - distance};
        return true;
    }
    return false;
}

constexpr KeySym kNoExcept = 0;

bool LegacyPair(KeySym k, CasePair *pair) {
    if (k <= 0xFF) {  // Latin-1
        if (PairByBlock(k, 'A', 'Z', 0x20, kNoExcept, pair)) return true;
        if (k == 0xFF) {  // y diaeresis: its capital is in Latin-9
            *pair = CasePair{0xFF, 0x13BE};
            return true;
        }
        return PairByBlock(k, 0xC0, 0xDE, 0x20, 0xD7, pair);
    }
    if (k == 0x13BE) {
        *pair = CasePair{0xFF, 0x13BE};
        return true;
    }
    if (k <= 0x1FF) {  // Latin-2
        static const uint16_t kUppers[] = {0x1A1, 0x1A3, 0x1A5, 0x1A6, 0x1A9, 0x1AA, 0x1AB, 0x1AC, 0x1AE, 0x1AF};
        return PairByList(k, kUppers, 0x10, pair) || PairByBlock(k, 0x1C0, 0x1DE, 0x20, 0x1D7, pair);
    }
    if (k <= 0x2FF) {  // Latin-3
        if (k == 0x2A9) {  // I with dot above: lower case is i
            *pair = CasePair{'i', k};
            return true;
        }
        if (k == 0x2B9) {  // dotless i: upper case is I
            *pair = CasePair{k, 'I'};
            return true;
        }
        static const uint16_t kUppers[] = {0x2A1, 0x2A6, 0x2AB, 0x2AC};
        return PairByList(k, kUppers, 0x10, pair) || PairByBlock(k, 0x2C5, 0x2DE, 0x20, kNoExcept, pair);
    }
    if (k <= 0x3FF) {  // Latin-4
        if (k == 0x3BD || k == 0x3BF) {  // ENG and eng
            *pair = CasePair{0x3BF, 0x3BD};
            return true;
        }
        static const uint16_t kUppers[] = {0x3A3, 0x3A5, 0x3A6, 0x3AA, 0x3AB, 0x3AC};
        return PairByList(k, kUppers, 0x10, pair) || PairByBlock(k, 0x3C0, 0x3DE, 0x20, kNoExcept, pair);
    }
    if (InRange(k, 0x6A1, 0x6FF)) {  // Cyrillic: lower forms first in KOI8's order
        if (InRange(k, 0x6A1, 0x6AF)) {
            *pair = CasePair{k, k + 0x10};
            return true;
        }
        if (InRange(k, 0x6B1, 0x6BF)) {
            *pair = CasePair{k - 0x10, k};
            return true;
        }
        if (InRange(k, 0x6C0, 0x6DF)) {
            *pair = CasePair{k, k + 0x20};
            return true;
        }
        if (InRange(k, 0x6E0, 0x6FF)) {
            *pair = CasePair{k - 0x20, k};
            return true;
        }
        return false;
    }
    if (InRange(k, 0x7A1, 0x7FF)) {  // Greek
        if (k == 0x7F3) {  // final small sigma
            *pair = CasePair{k, 0x7D2};
            return true;
        }
        static const uint16_t kAccented[] = {0x7A1, 0x7A2, 0x7A3, 0x7A4, 0x7A5, 0x7A7, 0x7A8, 0x7A9, 0x7AB};
        return PairByList(k, kAccented, 0x10, pair) || PairByBlock(k, 0x7C1, 0x7D9, 0x20, 0x7D3, pair);
    }
    return false;
}

// Code points of Unicode's Latin, Greek, Cyrillic and Armenian letters.
bool UnicodePair(uint32_t c, uint32_t *lower, uint32_t *upper) {
    auto set = [&](uint32_t l, uint32_t u) {
        *lower = l;
        *upper = u;
        return true;
    };
    if (c < 0x100) {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return set(c + 0x20, c);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return set(c, c - 0x20);
        if (c == 0xFF) return set(c, 0x178);
        return false;
    }
    if (c == 0x178) return set(0xFF, c);
    const bool even_upper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (even_upper) return (c & 1) ? set(c, c - 1) : set(c + 1, c);
    if (odd_upper) return (c & 1) ? set(c + 1, c) : set(c, c - 1);
    if (c == 0x3C2) return set(c, 0x3A3);  // final sigma
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return set(c + 0x20, c);
    if (c >= 0x3B1 && c <= 0x3C9) return set(c, c - 0x20);
    if (c >= 0x400 && c <= 0x40F) return set(c + 0x50, c);
    if (c >= 0x410 && c <= 0x42F) return set(c + 0x20, c);
    if (c >= 0x430 && c <= 0x44F) return set(c, c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return set(c, c - 0x50);
    if (c >= 0x531 && c <= 0x556) return set(c + 0x30, c);
    if (c >= 0x561 && c <= 0x586) return set(c, c - 0x30);
    return false;
}

constexpr KeySym kUnicodeBase = 0x1000000;

}  // namespace

void ConvertKeysymCase(uint32_t keysym, uint32_t *lower_return, uint32_t *upper_return) {
    KeySym lower = keysym, upper = keysym;
    CasePair pair{};
    if (keysym >= kUnicodeBase && keysym <= kUnicodeBase + 0x10FFFF) {
        uint32_t l = 0, u = 0;
        if (UnicodePair(keysym - kUnicodeBase, &l, &u)) {
            lower = kUnicodeBase + l;
            upper = kUnicodeBase + u;
        }
    } else if (LegacyPair(keysym, &pair)) {
        lower = pair.lower;
        upper = pair.upper;
    }
    *lower_return = lower;
    *upper_return = upper;
}
