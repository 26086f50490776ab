// The numeric colour forms. Each reader walks the string one character at a
// time and looks at a character only after the previous one was not the NUL,
// so no input makes it read past the end.
#include "gfx/color_string.h"

#include <cstdint>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// When `text` begins with the lower-case `prefix` in any case, moves it past
// the prefix.
bool SkipPrefix(const char *&text, const char *prefix) {
    const char *p = text;
    for (; *prefix; ++prefix, ++p)
        if (AsciiLower(*p) != *prefix) return false;  // also stops at the NUL of `text`
    text = p;
    return true;
}

// "#" followed by 3, 6, 9 or 12 hex digits and nothing else; `text` is past the "#".
bool ParseSharpForm(const char *text, ColorRgb16 &rgb) {
    int count = 0;
    while (text[count] != '\0') {
        if (HexDigitValue(text[count]) < 0) return false;
        if (++count > 12) return false;
    }
    if (count == 0 || count % 3 != 0) return false;
    const int digits = count / 3;
    unsigned channel[3];
    for (int c = 0; c < 3; ++c) {
        unsigned value = 0;
        for (int i = 0; i < digits; ++i) value = value * 16 + unsigned(HexDigitValue(*text++));
        // The digits are the high bits: "#3a7" is red 0x3000, not 0x3333.
        channel[c] = value << (4 * (4 - digits));
    }
    rgb = {static_cast<unsigned short>(channel[0]), static_cast<unsigned short>(channel[1]),
           static_cast<unsigned short>(channel[2])};
    return true;
}

// One "rgb:" channel of 1 to 4 hex digits, followed by `end`.
bool ParseScaledHexChannel(const char *&text, char end, unsigned &channel) {
    unsigned value = 0;
    int digits = 0;
    for (int d; (d = HexDigitValue(*text)) >= 0; ++text) {
        if (++digits > 4) return false;
        value = value * 16 + unsigned(d);
    }
    if (digits == 0 || *text != end) return false;
    if (end != '\0') ++text;
    // Scaled so that the largest value of h digits is 0xffff. At most
    // 0xffff * 0xffff: fits in 32 bits.
    const unsigned largest = (1u << (4 * digits)) - 1;
    channel = value * 65535u / largest;
    return true;
}

bool ParseRgbForm(const char *text, ColorRgb16 &rgb) {
    unsigned red, green, blue;
    if (!ParseScaledHexChannel(text, '/', red) || !ParseScaledHexChannel(text, '/', green) ||
        !ParseScaledHexChannel(text, '\0', blue))
        return false;
    rgb = {static_cast<unsigned short>(red), static_cast<unsigned short>(green),
           static_cast<unsigned short>(blue)};
    return true;
}

// A decimal floating-point number as C writes one ([+-] digits [. digits]
// [e [+-] digits], with at least one digit before the exponent), followed by
// `end`. Read here rather than with strtod, which follows the C locale's
// decimal point and also accepts blanks, "inf", "nan" and hex floats.
bool ParseDecimal(const char *&text, char end, double &value) {
    constexpr int kMaxSignificant = 19;  // fits in 64 bits; 16-bit channels need far fewer
    constexpr int64_t kExponentLimit = 100000;  // saturates a written exponent long before overflow
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';

    uint64_t mantissa = 0;
    int significant = 0;
    int64_t exponent = 0;  // value = mantissa * 10^exponent; 64 bits, as it counts input digits
    bool any_digit = false;
    for (; IsDecimalDigit(*text); ++text) {
        any_digit = true;
        if (significant < kMaxSignificant) {
            if (mantissa != 0 || *text != '0') {
                mantissa = mantissa * 10 + uint64_t(*text - '0');
                ++significant;
            }
        } else {
            ++exponent;  // a dropped digit before the point still counts a power of ten
        }
    }
    if (*text == '.') {
        for (++text; IsDecimalDigit(*text); ++text) {
            any_digit = true;
            if (significant < kMaxSignificant) {
                if (mantissa != 0 || *text != '0') {
                    mantissa = mantissa * 10 + uint64_t(*text - '0');
                    ++significant;
                }
                --exponent;
            }
        }
    }
    if (!any_digit) return false;
    if (*text == 'e' || *text == 'E') {
        ++text;
        bool negative_exponent = false;
        if (*text == '+' || *text == '-') negative_exponent = *text++ == '-';
        if (!IsDecimalDigit(*text)) return false;
        int64_t written = 0;
        for (; IsDecimalDigit(*text); ++text)
            if (written < kExponentLimit) written = written * 10 + (*text - '0');
        exponent += negative_exponent ? -written : written;
    }
    if (*text != end) return false;
    if (end != '\0') ++text;

    double magnitude = 0.0;
    if (mantissa != 0) {
        // Beyond these the number is surely above 1 or rounds to 0.
        if (exponent > 400) exponent = 400;
        if (exponent < -400) exponent = -400;
        double power = 1.0;
        for (int64_t i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10.0;
        magnitude = exponent < 0 ? double(mantissa) / power : double(mantissa) * power;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ParseIntensityChannel(const char *&text, char end, unsigned &channel) {
    double value;
    if (!ParseDecimal(text, end, value)) return false;
    if (!(value >= 0.0 && value <= 1.0)) return false;  // also refuses an infinite value
    channel = unsigned(value * 65535.0 + 0.5);
    return true;
}

bool ParseRgbiForm(const char *text, ColorRgb16 &rgb) {
    unsigned red, green, blue;
    if (!ParseIntensityChannel(text, '/', red) || !ParseIntensityChannel(text, '/', green) ||
        !ParseIntensityChannel(text, '\0', blue))
        return false;
    rgb = {static_cast<unsigned short>(red), static_cast<unsigned short>(green),
           static_cast<unsigned short>(blue)};
    return true;
}

}  // namespace

bool ParseColorString(const char *color_string, ColorRgb16 &rgb, ColorNames names) {
    if (!color_string || *color_string == '\0') return false;
    if (*color_string == '#') return ParseSharpForm(color_string + 1, rgb);
    const char *rest = color_string;
    if (SkipPrefix(rest, "rgb:")) return ParseRgbForm(rest, rgb);
    rest = color_string;
    if (SkipPrefix(rest, "rgbi:")) return ParseRgbiForm(rest, rgb);
    return names == ColorNames::X11 ? LookupX11ColorName(color_string, rgb)
                                    : LookupColorName(color_string, rgb);
}
