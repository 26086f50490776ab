// libFuzzer entry over the colour-string parser. The input, up to its first
// NUL, is handed over in a heap block that ends right after the terminating
// NUL, so AddressSanitizer catches any read past it. Besides not crashing,
// every answer must hold up:
//   - a refusal leaves the result untouched;
//   - an accepted colour, written back as "rgb:RRRR/GGGG/BBBB" and as
//     "#RRRRGGGGBBBB", parses to the same channels;
//   - an accepted string is accepted with the same value in upper case (the
//     prefixes, hex digits, exponent marks and names ignore case).
// Build (host): clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined
//   -I xlayer tests/fuzz/color_spec_fuzz.cpp xlayer/gfx/color_spec.cpp xlayer/gfx/color_names.cpp
#include "gfx/color_spec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

bool Same(const ColorSpecRgb &a, const ColorSpecRgb &b) {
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

void CheckRoundTrip(const ColorSpecRgb &rgb) {
    char text[32];
    for (const char *format : {"rgb:%04x/%04x/%04x", "#%04x%04x%04x"}) {
        const int length = std::snprintf(text, sizeof text, format, unsigned(rgb.red),
                                         unsigned(rgb.green), unsigned(rgb.blue));
        ColorSpecRgb again{};
        Require(ParseColorSpec(ExactCopy(text, size_t(length)).get(), again));
        Require(Same(again, rgb));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    const size_t length = size ? strnlen(bytes, size) : 0;
    const std::unique_ptr<char[]> spec = ExactCopy(bytes, length);

    const ColorSpecRgb sentinel{0x1234, 0x5678, 0x9abc};
    ColorSpecRgb rgb = sentinel;
    const bool parsed = ParseColorSpec(spec.get(), rgb);
    if (!parsed) {
        Require(Same(rgb, sentinel));
        return 0;
    }
    CheckRoundTrip(rgb);

    const std::unique_ptr<char[]> upper = ExactCopy(spec.get(), length);
    for (size_t i = 0; i < length; ++i)
        if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = char(upper[i] - 'a' + 'A');
    ColorSpecRgb shouted{};
    Require(ParseColorSpec(upper.get(), shouted));
    Require(Same(shouted, rgb));
    return 0;
}
