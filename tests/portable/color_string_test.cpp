// The colour-string parser and the colour-name database, on their own (built
// for the host under the sanitizers and for Windows). Every string is handed
// over in a heap block of exactly its length plus the NUL, so a read past the
// end shows up under AddressSanitizer.
#include <gtest/gtest.h>

#include "gfx/color_string.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// `text` (NULL stays NULL) in a block that ends right after its NUL.
class ExactString {
public:
    // A null argument leaves the block unallocated, so get() returns null and the parser's
    // handling of a null pointer can be tested through the same helper. For "#fff" the block is
    // five bytes, and reading a sixth is an error that AddressSanitizer reports.
    explicit ExactString(const char *text) {
        if (!text) return;
        const size_t size = std::strlen(text) + 1;
        bytes_.reset(new char[size]);
        std::memcpy(bytes_.get(), text, size);
    }
    // The pointer is good only while this object lives. Passing ExactString(name).get() straight
    // into a call works because the temporary lasts until the end of the full expression; storing
    // the pointer from a temporary would leave it dangling.
    const char *get() const { return bytes_.get(); }

private:
    // The array form of unique_ptr is needed so that the block from new char[] is released with
    // delete[].
    std::unique_ptr<char[]> bytes_;
};

// Makes a test string readable in a failure message: quoted, with control characters and bytes
// from 0x7f up written as hex escapes, so that a trailing tab or a UTF-8 byte is visible.
std::string Label(const char *color_string) {
    // Null is written without quotes, which tells it apart from a string spelling NULL, and
    // returning here keeps the loop from dereferencing it.
    if (!color_string) return "NULL";
    std::ostringstream out;
    out << '"';
    for (const char *p = color_string; *p; ++p) {
        // Where plain char is signed, byte 0xC3 is negative; without the cast it would compare as
        // below 0x20 and print as ffffffc3 instead of c3.
        const unsigned char c = static_cast<unsigned char>(*p);
        // std::hex stays in force on a stream until changed, hence the switch back to std::dec
        // after each escape.
        if (c < 0x20 || c >= 0x7f)
            out << "\\x" << std::hex << unsigned(c) << std::dec;
        else
            out << *p;
    }
    out << '"';
    return out.str();
}

std::string Hex(unsigned value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

std::string Channels(const ColorRgb16 &rgb) {
    return "(" + Hex(rgb.red) + ", " + Hex(rgb.green) + ", " + Hex(rgb.blue) + ")";
}

// A string that must be accepted, with its three channels on the full 16-bit scale from 0 to
// 0xffff.
struct Parsed {
    const char *color_string;
    unsigned red, green, blue;
};

// Checks one accepted string. A failed ASSERT_TRUE returns from this helper alone, so the caller's
// loop goes on to its remaining cases.
void ExpectParses(const Parsed &c) {
    const ExactString color_string(c.color_string);
    // The start value is non-zero and matches no expected channel in the tables, so a channel the
    // parser forgets to write is noticed even where the right answer is 0.
    ColorRgb16 rgb{0x1234, 0x1234, 0x1234};
    ASSERT_TRUE(ParseColorString(color_string.get(), rgb)) << Label(c.color_string) << " was refused";
    const ColorRgb16 expected{static_cast<unsigned short>(c.red), static_cast<unsigned short>(c.green),
                                static_cast<unsigned short>(c.blue)};
    EXPECT_TRUE(rgb.red == expected.red && rgb.green == expected.green && rgb.blue == expected.blue)
        << Label(c.color_string) << ": expected " << Channels(expected) << ", got " << Channels(rgb);
}

// Checks that a string is refused and that the caller's colour survives. The second half matters
// for input that goes wrong late, such as "rgb:1/2/3x", where three good channels have been read
// before the bad character.
void ExpectRefused(const char *text) {
    const ExactString color_string(text);
    // Three different values, so that a write to a single channel, or one channel copied over
    // another, shows up.
    ColorRgb16 rgb{0x1234, 0x5678, 0x9abc};
    EXPECT_FALSE(ParseColorString(color_string.get(), rgb)) << Label(text) << " was accepted";
    EXPECT_TRUE(rgb.red == 0x1234 && rgb.green == 0x5678 && rgb.blue == 0x9abc)
        << Label(text) << " changed the result to " << Channels(rgb);
}

// The digits are split evenly over three channels and moved to the top of 16 bits, with zeros
// below: "#12AbEf" gives 0x12, which becomes 0x1200. Nothing is scaled, so "#FFF" is 0xf000 per
// channel and not full white, unlike "rgb:f/f/f", where f becomes 0xffff.
TEST(ColorSpec, SharpFormPutsTheDigitsInTheHighBits) {
    const Parsed cases[] = {
        {"#3a7", 0x3000, 0xa000, 0x7000},
        {"#000", 0, 0, 0},
        {"#FFF", 0xf000, 0xf000, 0xf000},
        {"#12AbEf", 0x1200, 0xab00, 0xef00},
        {"#123456789", 0x1230, 0x4560, 0x7890},
        {"#0123456789aB", 0x0123, 0x4567, 0x89ab},
        {"#ffffffffffff", 0xffff, 0xffff, 0xffff},
    };
    for (const Parsed &c : cases) ExpectParses(c);
}

// The three-digit cases pin truncation: 0x800 is 2048, and 2048 * 65535 / 4095 is 32775.5 and a
// little more, which must give 32775 = 0x8007 where rounding would give 0x8008. Mixed widths such
// as 1/22/333 show that no channel's scale depends on its neighbours.
TEST(ColorSpec, RgbFormScalesEachChannelByItsOwnDigitCount) {
    const Parsed cases[] = {
        // 1 digit: times 0x1111; 2 digits: times 0x101; 4 digits: unchanged.
        {"rgb:f/8/0", 0xffff, 0x8888, 0},
        {"rgb:ff/80/01", 0xffff, 0x8080, 0x0101},
        {"rgb:ffff/8000/0001", 0xffff, 0x8000, 0x0001},
        // 3 digits: value * 65535 / 4095, the fraction dropped.
        {"rgb:fff/800/001", 0xffff, 0x8007, 0x0010},
        {"rgb:abc/7ff/333", 0xabca, 0x7ff7, 0x3333},
        // Channels of different widths, digits and prefix in any case.
        {"rgb:1/22/333", 0x1111, 0x2222, 0x3333},
        {"RGB:A/bB/cCc", 0xaaaa, 0xbbbb, 0xcccc},
        {"Rgb:0/00/0000", 0, 0, 0},
    };
    for (const Parsed &c : cases) ExpectParses(c);
}

// Each intensity is multiplied by 65535 and rounded to nearest: .25 gives 16383.75, so 16384, and
// 0.75 gives 49151.25, so 49151. A sign is allowed as long as the value stays within 0 to 1, which
// lets -0 through. In the long cases the exponent cancels the digits: 1 followed by 23 zeros,
// times 1e-23, is exactly 1. A zero mantissa stays 0 whatever its exponent, and a hugely negative
// exponent gives 0 instead of an error.
TEST(ColorSpec, RgbiFormReadsDecimalIntensitiesAndRounds) {
    const Parsed cases[] = {
        {"rgbi:1/0.5/0", 0xffff, 32768, 0},  // 32767.5 rounds up
        {"rgbi:0/0/0", 0, 0, 0},
        {"rgbi:0.2/0.4/0.6", 13107, 26214, 39321},
        {"rgbi:1.0/1e0/.25", 0xffff, 0xffff, 16384},
        {"RGBI:0.75/1./0.000", 49151, 0xffff, 0},
        {"rgbi:5e-1/+0.5/-0", 32768, 32768, 0},
        {"rgbi:0.05E+1/00.5000/1E-0", 32768, 32768, 0xffff},
        {"rgbi:0.00000000000000000000000000000000000000000001/1/0", 0, 0xffff, 0},
        // More digits than a 64-bit mantissa holds: the dropped ones still count as powers of ten.
        {"rgbi:100000000000000000000000e-23/1000000000000000000000000000e-27/0", 0xffff, 0xffff, 0},
        // Exponents far beyond any double, written with many digits.
        {"rgbi:1e-99999999999999999999/0e99999999999999999999/1", 0, 0, 0xffff},
    };
    for (const Parsed &c : cases) ExpectParses(c);
}

// A name may be written joined, with a single space between its words, or with just some of those
// spaces, as in "lightgoldenrod Yellow". Expected channels repeat the 8-bit value in both bytes:
// 0x80 for navy becomes 0x8080.
TEST(ColorSpec, NamesIgnoreCaseAndMayHaveSpacesBetweenWords) {
    const Parsed cases[] = {
        {"navy", 0, 0, 0x8080},
        {"rebeccapurple", 0x6666, 0x3333, 0x9999},
        {"light cyan", 0xe0e0, 0xffff, 0xffff},
        {"lightcyan", 0xe0e0, 0xffff, 0xffff},
        {"Light Cyan", 0xe0e0, 0xffff, 0xffff},
        {"LIGHTCYAN", 0xe0e0, 0xffff, 0xffff},
        {"LightCyan", 0xe0e0, 0xffff, 0xffff},
        {"light goldenrod yellow", 0xfafa, 0xfafa, 0xd2d2},
        {"lightgoldenrod Yellow", 0xfafa, 0xfafa, 0xd2d2},
        {"dark slate grey", 0x2f2f, 0x4f4f, 0x4f4f},
        {"Medium Spring Green", 0, 0xfafa, 0x9a9a},
        {"white smoke", 0xf5f5, 0xf5f5, 0xf5f5},
        {"alice blue", 0xf0f0, 0xf8f8, 0xffff},
        {"yellowgreen", 0x9a9a, 0xcdcd, 0x3232},
        {"tomato", 0xffff, 0x6363, 0x4747},
        {"cornsilk", 0xffff, 0xf8f8, 0xdcdc},
    };
    for (const Parsed &c : cases) ExpectParses(c);
}

// The calls made here name no database, so these rows also fix which one is the default: gray is
// 0x8080 here, while the X11 database has 0xbebe.
TEST(ColorSpec, TheLayersTwelveNamesKeepTheLayersValues) {
    // The same values as XAllocNamedColor; "green" is 0x00FF00, not CSS's 0x008000.
    const Parsed cases[] = {
        {"black", 0, 0, 0},          {"white", 0xffff, 0xffff, 0xffff}, {"red", 0xffff, 0, 0},
        {"green", 0, 0xffff, 0},     {"blue", 0, 0, 0xffff},            {"yellow", 0xffff, 0xffff, 0},
        {"cyan", 0, 0xffff, 0xffff}, {"magenta", 0xffff, 0, 0xffff},    {"gray", 0x8080, 0x8080, 0x8080},
        {"grey", 0x8080, 0x8080, 0x8080}, {"orange", 0xffff, 0xa5a5, 0}, {"purple", 0x8080, 0, 0x8080},
        {"GREEN", 0, 0xffff, 0},     {"Grey", 0x8080, 0x8080, 0x8080},
    };
    for (const Parsed &c : cases) ExpectParses(c);
}

// Checks that each name is known and gives the same colour in both cases; the colours themselves
// are compared in the tests around this one, for a selection of names.
TEST(ColorSpec, EveryCssNamedColourIsKnownInAnyCase) {
    const char *const names[] = {
        "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque",
        "black", "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue",
        "chartreuse", "chocolate", "coral", "cornflowerblue", "cornsilk", "crimson", "cyan",
        "darkblue", "darkcyan", "darkgoldenrod", "darkgray", "darkgreen", "darkgrey",
        "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred",
        "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey",
        "darkturquoise", "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey",
        "dodgerblue", "firebrick", "floralwhite", "forestgreen", "fuchsia", "gainsboro",
        "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow", "grey",
        "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki", "lavender",
        "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral",
        "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey",
        "lightpink", "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray",
        "lightslategrey", "lightsteelblue", "lightyellow", "lime", "limegreen", "linen",
        "magenta", "maroon", "mediumaquamarine", "mediumblue", "mediumorchid",
        "mediumpurple", "mediumseagreen", "mediumslateblue", "mediumspringgreen",
        "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream", "mistyrose",
        "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange",
        "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise",
        "palevioletred", "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue",
        "purple", "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon",
        "sandybrown", "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue",
        "slategray", "slategrey", "snow", "springgreen", "steelblue", "tan", "teal",
        "thistle", "tomato", "turquoise", "violet", "wheat", "white", "whitesmoke",
        "yellow", "yellowgreen"
    };
    for (const char *name : names) {
        ColorRgb16 lower{}, upper{};
        std::string shouted(name);
        // Valid for the letters a to z alone, so entries in the list must be plain lower case. A
        // space would turn into 0 - 'a' + 'A' + 32 = 0, a NUL that cuts the shouted name short.
        for (char &c : shouted) c = char(c - 'a' + 'A');
        // An unknown name ends the test at once, since the comparisons below would be made on a
        // colour that was not filled in.
        ASSERT_TRUE(ParseColorString(ExactString(name).get(), lower)) << Label(name) << " is not known";
        ASSERT_TRUE(ParseColorString(ExactString(shouted.c_str()).get(), upper))
            << Label(shouted.c_str()) << " is not known";
        // Both colours start as zeros and both calls have succeeded by now, so a difference here
        // means that letter case changed the result.
        EXPECT_TRUE(lower.red == upper.red && lower.green == upper.green && lower.blue == upper.blue)
            << Label(name) << " gives " << Channels(lower) << " but " << Label(shouted.c_str()) << " gives "
            << Channels(upper);
        // Each channel is an 8-bit value times 257.
        EXPECT_TRUE(lower.red % 257 == 0 && lower.green % 257 == 0 && lower.blue % 257 == 0)
            << Label(name) << " gives " << Channels(lower);
    }
}

// After "#" the count must be 3, 6, 9 or 12 digits, and in the rgb: form each channel needs one to
// four digits with exactly two slashes. Several rows hold what strtoul would let through, namely
// leading spaces, a sign or a 0x prefix; a parser built on it without checks of its own would fail
// them.
TEST(ColorSpec, MalformedSharpAndRgbFormsAreRefused) {
    const char *const cases[] = {
        nullptr, "", "#", "#1", "#12", "#1234", "#12345", "#1234567", "#12345678", "#1234567890",
        "#1234567890123", "#ggg", "#12g", "#12 ", " #123", "#fff\n", "#-12", "#+12", "##123",
        "rgb:", "rgb:1/2", "rgb:1/2/", "rgb:1/2/3/", "rgb:1/2/3x", "rgb:1/2/3 ", "rgb:fffff/0/0",
        "rgb:0/fffff/0", "rgb:0/0/fffff", "rgb:00000/0/0", "rgb://", "rgb:/1/2", "rgb:1//2",
        "rgb:g/0/0", "rgb: 1/2/3", "rgb:1 /2/3", "rgb:-1/2/3", "rgb:+1/2/3", "rgb:1,2,3",
        "rgb:0x1/2/3", "rgb;1/2/3",
    };
    for (const char *text : cases) ExpectRefused(text);
}

// strtod would take nan, inf, hex numbers and leading spaces, all refused here. A number needs a
// digit before any exponent, and an exponent needs digits of its own, so ".", ".e1" and "1e+"
// fail. 1.0000001 times 65535 rounds to 65535, so the range has to be tested on the intensity
// before rounding, not on the finished channel.
TEST(ColorSpec, MalformedAndOutOfRangeIntensitiesAreRefused) {
    const char *const cases[] = {
        "rgbi:", "rgbi:1/1", "rgbi:1/1/", "rgbi:1/0/0/", "rgbi:1/0/0 ", "rgbi: 1/0/0",
        "rgbi:1.1/0/0", "rgbi:0/0/1.0000001", "rgbi:0/2/0", "rgbi:-0.1/0/0", "rgbi:1e1/0/0",
        "rgbi:1e400/0/0", "rgbi:1e99999999999999999999/0/0", "rgbi:nan/0/0", "rgbi:NaN/0/0",
        "rgbi:inf/0/0", "rgbi:-inf/0/0", "rgbi:./0/0", "rgbi:+/0/0", "rgbi:-/0/0", "rgbi:e1/0/0",
        "rgbi:.e1/0/0", "rgbi:1e/0/0", "rgbi:1e+/0/0", "rgbi:1e-/0/0", "rgbi:0x1/0/0",
        "rgbi:0,5/0/0", "rgbi:++1/0/0", "rgbi:+-1/0/0", "rgbi:1..0/0/0", "rgbi:0.5x/0/0",
        "rgbi:0.5e1.0/0/0", "rgbi://", "rgbi:1//0",
    };
    for (const char *text : cases) ExpectRefused(text);
}

// These pin the limits on spaces in the default database: two in a row, one at either end, or one
// inside a word as in "re d" are all refused. A match must cover the whole name, so "ligh" and
// "lightcyanx" fail, and "rgb" without its colon is treated as just another unknown name.
TEST(ColorSpec, UnknownNamesAreRefused) {
    // The literal with the accented letter is in two pieces because a hex escape takes as many hex
    // digits as follow; written in one piece, the e after \xA9 would become part of the escape.
    const char *const cases[] = {
        "nosuchcolour", "light  cyan", " red", "red ", "re d", "lightcyan2", "light-cyan",
        "light_cyan", "gr\xC3\xA9" "en", "transparent", "Navy\t", "lightcyanx", "ligh", "l",
        "darkslategreyy", "currentcolor", "rgb", "rgbi", "rgb1/2/3",
    };
    for (const char *text : cases) ExpectRefused(text);
}

// LookupColorName takes names alone, so "#fff" is refused here although ParseColorString accepts
// that form.
TEST(ColorSpec, LookupColorNameKnowsNamesButNotNumbers) {
    ColorRgb16 rgb{1, 2, 3};
    EXPECT_FALSE(LookupColorName(nullptr, rgb)) << "NULL";
    EXPECT_FALSE(LookupColorName(ExactString("#fff").get(), rgb)) << "\"#fff\"";
    // Has to come before the successful lookup, which overwrites the same variable.
    EXPECT_TRUE(rgb.red == 1 && rgb.green == 2 && rgb.blue == 3) << "refusals changed " << Channels(rgb);
    ASSERT_TRUE(LookupColorName(ExactString("Dodger Blue").get(), rgb)) << "\"Dodger Blue\"";
    EXPECT_TRUE(rgb.red == 0x1e1e && rgb.green == 0x9090 && rgb.blue == 0xffff) << Channels(rgb);
}

// Every beginning of a valid string ends at its NUL and is read no further
// (AddressSanitizer watches), and only the listed ones are themselves valid.
TEST(ColorSpec, TruncatedStringsAreReadOnlyToTheirEnd) {
    // A whole string and those of its shorter beginnings that are valid too. "#0123456789aB" has
    // them at 3, 6 and 9 digits. "rgbi:0.05E+1/00.5000/1" is complete, but adding "E" or "E-"
    // makes it invalid again, since the exponent then has no digits.
    struct Case {
        const char *whole;
        std::set<std::string> valid_prefixes;
    } cases[] = {
        {"#0123456789aB", {"#012", "#012345", "#012345678"}},
        {"rgb:ffff/8000/0001", {"rgb:ffff/8000/0", "rgb:ffff/8000/00", "rgb:ffff/8000/000"}},
        {"rgbi:0.05E+1/00.5000/1E-0", {"rgbi:0.05E+1/00.5000/1"}},
        {"rgbi:100000000000000000000000e-23/0/0", {}},
        {"light goldenrod yellow", {}},
    };
    for (const Case &c : cases) {
        const std::string full(c.whole);
        // Runs from the empty string up to and including the whole one, so the 13 characters of
        // "#0123456789aB" give 14 calls.
        for (size_t length = 0; length <= full.size(); ++length) {
            const std::string prefix = full.substr(0, length);
            ColorRgb16 rgb{};
            // Each beginning gets a block of its own, with the NUL right after the cut. Pointing
            // into the full string would leave readable bytes behind the cut and hide an overrun.
            const bool parsed = ParseColorString(ExactString(prefix.c_str()).get(), rgb);
            // The whole string counts as valid without being listed, so a new row names its
            // shorter valid forms only.
            const bool valid = length == full.size() || c.valid_prefixes.count(prefix) != 0;
            EXPECT_EQ(parsed, valid) << Label(prefix.c_str());
        }
    }
}

// X11's database: rgb.txt's values where they differ from CSS's, its
// numbered variants and grey levels, matched ignoring case and spaces.
TEST(X11ColorNames, RgbTxtNamesAndValues) {
    // The greys are percentages of 255 to the nearest integer, with an exact half going down:
    // gray1 is 2.55, so 3; gray50 is 127.5, so 0x7F; gray90 is 229.5, so 0xE5. Numbers above 100
    // or with a leading zero are refused, as are snow0 and snow5 beside the accepted snow4. Spaces
    // are looser than in the default database: "Light  Sky Blue" with two spaces matches here,
    // though a string of nothing but spaces does not.
    const struct {
        const char *name;
        // Colours use the low 24 bits, so the marker for a refusal can't collide with one; white
        // is 0x00FFFFFF.
        uint32_t rgb;  // 0xRRGGBB; 0xFFFFFFFF: refused
    } cases[] = {
        {"brown", 0xA52A2A},          {"LightSkyBlue", 0x87CEFA},  {"light sky blue", 0x87CEFA},
        {"Light  Sky Blue", 0x87CEFA}, {"gray", 0xBEBEBE},         {"grey", 0xBEBEBE},
        {"green", 0x00FF00},          {"maroon", 0xB03060},        {"purple", 0xA020F0},
        {"web gray", 0x808080},       {"WebPurple", 0x800080},     {"navy blue", 0x000080},
        {"DarkSlateGrey", 0x2F4F4F},  {"dark slate gray", 0x2F4F4F}, {"SNOW", 0xFFFAFA},
        {"snow4", 0x8B8989},          {"LightSkyBlue3", 0x8DB6CD}, {"AntiqueWhite2", 0xEEDFCC},
        {"thistle1", 0xFFE1FF},       {"DeepSkyBlue4", 0x00688B},  {"light goldenrod yellow", 0xFAFAD2},
        {"gray0", 0x000000},          {"grey0", 0x000000},         {"gray1", 0x030303},
        {"gray50", 0x7F7F7F},         {"Grey51", 0x828282},        {"gray90", 0xE5E5E5},
        {"gray100", 0xFFFFFF},        {"grey 100", 0xFFFFFF},      {"rebecca purple", 0x663399},
        {"gray101", 0xFFFFFFFF},      {"gray050", 0xFFFFFFFF},     {"gray-1", 0xFFFFFFFF},
        {"snow5", 0xFFFFFFFF},        {"snow0", 0xFFFFFFFF},       {"", 0xFFFFFFFF},
        {"   ", 0xFFFFFFFF},          {"no such colour", 0xFFFFFFFF},
        {"a very long name that is longer than any colour name", 0xFFFFFFFF},
    };
    for (const auto &c : cases) {
        // Three distinct start values let the refusal branch below see a write to any channel.
        ColorRgb16 rgb{0x1234, 0x5678, 0x9abc};
        const bool found = LookupX11ColorName(ExactString(c.name).get(), rgb);
        // Refused rows must leave the loop body here, or the marker would be taken apart as if it
        // were white.
        if (c.rgb == 0xFFFFFFFF) {
            EXPECT_FALSE(found) << Label(c.name) << " was accepted as " << Channels(rgb);
            EXPECT_TRUE(rgb.red == 0x1234 && rgb.green == 0x5678 && rgb.blue == 0x9abc) << Label(c.name);
            continue;
        }
        ASSERT_TRUE(found) << Label(c.name) << " was refused";
        // Multiplying by 257, which is 0x101, repeats the byte in both halves and maps 0xFF to
        // exactly 0xFFFF: the red of LightSkyBlue, 0x87, becomes 0x8787.
        const ColorRgb16 expected{static_cast<unsigned short>(((c.rgb >> 16) & 0xFF) * 257),
                                  static_cast<unsigned short>(((c.rgb >> 8) & 0xFF) * 257),
                                  static_cast<unsigned short>((c.rgb & 0xFF) * 257)};
        EXPECT_TRUE(rgb.red == expected.red && rgb.green == expected.green && rgb.blue == expected.blue)
            << Label(c.name) << ": expected " << Channels(expected) << ", got " << Channels(rgb);
    }
    ColorRgb16 untouched{1, 2, 3};
    EXPECT_FALSE(LookupX11ColorName(nullptr, untouched));
}

// The last argument picks the name table and has no effect on numeric forms. "gray" is in both
// tables with different values, and "gray42" is in the X11 one alone, so either string shows which
// table was searched.
TEST(X11ColorNames, ParseColorStringUsesTheDatabaseAskedFor) {
    ColorRgb16 layer{}, x11{};
    ASSERT_TRUE(ParseColorString(ExactString("gray").get(), layer, ColorNames::Layer));
    ASSERT_TRUE(ParseColorString(ExactString("gray").get(), x11, ColorNames::X11));
    EXPECT_EQ(layer.red, 0x8080) << "the layer's gray";
    EXPECT_EQ(x11.red, 0xBEBE) << "X11's gray";
    // Reuses x11, so the check of its gray above has to stay ahead of this call. The digit b lands
    // in the top four bits as 0xb000, as it does with the default names.
    ASSERT_TRUE(ParseColorString(ExactString("#abc").get(), x11, ColorNames::X11));
    EXPECT_EQ(x11.green, 0xb000) << "numeric forms are the same in both";
    EXPECT_FALSE(ParseColorString(ExactString("gray42").get(), layer, ColorNames::Layer));
    EXPECT_TRUE(ParseColorString(ExactString("gray42").get(), x11, ColorNames::X11));
}

}  // namespace
