// libFuzzer entry over the colour-string parser. The input, up to its first
// NUL, is handed over in a heap block that ends right after the terminating
// NUL, so AddressSanitizer catches any read past it. Besides not crashing,
// every answer must hold up:
//   - a refusal leaves the result untouched;
//   - an accepted colour, written back as "rgb:RRRR/GGGG/BBBB" and as
//     "#RRRRGGGGBBBB", parses to the same channels;
//   - an accepted string is accepted with the same value in upper case (the
//     prefixes, hex digits, exponent marks and names ignore case);
// each for the layer's colour names and for X11's.
// Build (host): clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined
//   -I xlayer tests/fuzz/color_string_fuzz.cpp xlayer/gfx/color_string.cpp xlayer/gfx/color_names.cpp
#include "gfx/color_string.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

bool Same(const ColorRgb16 &a, const ColorRgb16 &b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// `text` and its NUL in a block of exactly that size.
std::unique_ptr<char[]> ExactCopy(const char *text, size_t length) {
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

void CheckRoundTrip(const ColorRgb16 &rgb) {
    char text[32];
    for (const char *format : {"rgb:%04x/%04x/%04x", "#%04x%04x%04x"}) {
        const int length = std::snprintf(text, sizeof text, format, unsigned(rgb.red),
                                         unsigned(rgb.green), unsigned(rgb.blue));
        ColorRgb16 again{};
        Require(ParseColorString(ExactCopy(text, size_t(length)).get(), again));
        Require(Same(again, rgb));
    }
}

// One database's answers for the string.
void CheckWith(const char *color_string, size_t length, ColorNames names) {
    const ColorRgb16 sentinel{0x1234, 0x5678, 0x9abc};
    ColorRgb16 rgb = sentinel;
    const bool parsed = ParseColorString(color_string, rgb, names);
    if (!parsed) {
        Require(Same(rgb, sentinel));
        return;
    }
    CheckRoundTrip(rgb);

    const std::unique_ptr<char[]> upper = ExactCopy(color_string, length);
    for (size_t i = 0; i < length; ++i)
        if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = char(upper[i] - 'a' + 'A');
    ColorRgb16 shouted{};
    Require(ParseColorString(upper.get(), shouted, names));
    Require(Same(shouted, rgb));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    const size_t length = size ? strnlen(bytes, size) : 0;
    const std::unique_ptr<char[]> color_string = ExactCopy(bytes, length);
    CheckWith(color_string.get(), length, ColorNames::Layer);
    CheckWith(color_string.get(), length, ColorNames::X11);
    return 0;
}
