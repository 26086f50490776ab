// XParseColor and XLookupColor as a program calls them: what they write into
// the XColor records, what they leave alone, and the pixels a looked-up colour
// draws with.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// Checks how colour strings are parsed and looked up by prefilling XColor records with a known
// byte pattern, making the Xlib call and inspecting what changed. One table pairs accepted strings
// with their exact channels, their pixel and the channels read back from that pixel; parsing,
// lookup and drawing tests run over it. A second table holds strings that must be refused without
// a write. The fixture opens a display for each test and takes the default colormap from it.
constexpr char kAllChannels = DoRed | DoGreen | DoBlue;
constexpr unsigned long kUntouchedPixel = 0x12345678;

std::string Hex(unsigned long value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// A null pointer becomes the text NULL, because kMalformed contains one and streaming a null char
// pointer is undefined. The quotes make the empty string and the trailing blank in "#fff " visible
// in a failure message.
std::string Label(const char *color_string) { return color_string ? std::string("\"") + color_string + "\"" : "NULL"; }

std::string Describe(const XColor &color) {
    // The flags field is a plain char, so it goes through unsigned char before it widens. Where
    // char is signed, the fill byte 0xA5 would otherwise print with leading ff bytes instead of as
    // 0xa5.
    return "pixel " + Hex(color.pixel) + " (" + Hex(color.red) + ", " + Hex(color.green) + ", " +
           Hex(color.blue) + ") flags " + Hex(static_cast<unsigned char>(color.flags));
}

// A record whose every byte is set, so that any write shows.
XColor Untouched() {
    XColor color;
    // The fill comes first because it covers the pixel too. It leaves each channel at 0xa5a5 and
    // the flags at 0xA5, values that no row of kLookups expects, so a field the library forgot to
    // set cannot pass as correct.
    std::memset(&color, 0xA5, sizeof color);
    color.pixel = kUntouchedPixel;
    return color;
}

// Compares the whole record, pixel and flags included, so one call replaces a check per field when
// nothing may have been written.
bool SameBytes(const XColor &a, const XColor &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Channels {
    unsigned short red, green, blue;
};

// Looks at the three channels alone; the tests check pixel and flags separately because the rules
// for those differ between the calls.
bool Has(const XColor &color, const Channels &c) {
    return color.red == c.red && color.green == c.green && color.blue == c.blue;
}

std::string Describe(const Channels &c) {
    return "(" + Hex(c.red) + ", " + Hex(c.green) + ", " + Hex(c.blue) + ")";
}

// Strings of every form together with what they stand for, exactly and on the
// TrueColor visual (the high byte of each channel, times 257 when read back).
struct Lookup {
    const char *color_string;
    Channels exact;
    unsigned long pixel;
    Channels screen;
};

// The numeric forms scale differently. In "#3a7" a digit fills the top bits, so 3 becomes 0x3000,
// its high byte 0x30 goes into the pixel, and reading back gives 0x30 * 257 = 0x3030. In
// "rgb:fff/7ff/1" a field is a fraction of its largest value: 7ff is 2047 / 4095 of 65535, or
// 0x7ff7, and 1 is 1 / 15 of it, or 0x1111. For "rgbi:" 0.5 * 65535 = 32767.5 rounds up to 0x8000.
const Lookup kLookups[] = {
    {"#3a7", {0x3000, 0xa000, 0x7000}, 0x30a070, {0x3030, 0xa0a0, 0x7070}},
    {"#0123456789aB", {0x0123, 0x4567, 0x89ab}, 0x014589, {0x0101, 0x4545, 0x8989}},
    {"rgb:ff/80/01", {0xffff, 0x8080, 0x0101}, 0xff8001, {0xffff, 0x8080, 0x0101}},
    {"rgb:fff/7ff/1", {0xffff, 0x7ff7, 0x1111}, 0xff7f11, {0xffff, 0x7f7f, 0x1111}},
    {"rgbi:0.5/0.25/1", {0x8000, 0x4000, 0xffff}, 0x8040ff, {0x8080, 0x4040, 0xffff}},
    {"Light Cyan", {0xe0e0, 0xffff, 0xffff}, 0xe0ffff, {0xe0e0, 0xffff, 0xffff}},
    {"navy", {0, 0, 0x8080}, 0x000080, {0, 0, 0x8080}},
    {"GREEN", {0, 0xffff, 0}, 0x00ff00, {0, 0xffff, 0}},
};

// Several entries are one step from a valid string: five digits after "#", a fourth "rgb:" field
// opened by a slash, five digits in one field, a doubled space in a known name. "nan" is listed
// because it compares false with both 0 and 1, so a check that rejects values below 0 or above 1
// would let it through.
const char *const kMalformed[] = {
    nullptr,       "",           "#12345",       "rgb:1/2",        "rgb:fffff/0/0", "#fff ",
    "rgb:1/2/3/",  "#12g",       "rgb:g/0/0",    "rgbi:1.5/0/0",   "rgbi:-0.1/0/0", "rgbi:nan/0/0",
    "rgbi:0/0/1x", "nosuchname", "light  cyan",
};

class ColorLookup : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use display without
    // checking it again.
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        colormap = XDefaultColormap(display, XDefaultScreen(display));
    }
    void TearDown() override { XCloseDisplay(display); }

    Display *display = nullptr;
    Colormap colormap = 0;
};

TEST_F(ColorLookup, ParseColorSetsTheExactChannelsAndFlagsButNotThePixel) {
    for (const Lookup &c : kLookups) {
        // A fresh record per row keeps the channels and flags of the previous string from
        // satisfying this one.
        XColor exact = Untouched();
        ASSERT_EQ(XParseColor(display, colormap, c.color_string, &exact), 1) << Label(c.color_string);
        EXPECT_TRUE(Has(exact, c.exact))
            << Label(c.color_string) << ": expected " << Describe(c.exact) << ", got " << Describe(exact);
        EXPECT_EQ(exact.flags, kAllChannels) << Label(c.color_string);
        EXPECT_EQ(exact.pixel, kUntouchedPixel) << Label(c.color_string) << ": the pixel was written";
    }
}

TEST_F(ColorLookup, LookupColorGivesTheExactValueAndTheVisualsClosestPixel) {
    for (const Lookup &c : kLookups) {
        XColor exact = Untouched(), screen = Untouched();
        // The call fills two records: exact holds the channels as parsed and keeps its pixel,
        // while screen gets a pixel and the channels that pixel stands for.
        ASSERT_EQ(XLookupColor(display, colormap, c.color_string, &exact, &screen), 1) << Label(c.color_string);
        EXPECT_TRUE(Has(exact, c.exact))
            << Label(c.color_string) << " exact: expected " << Describe(c.exact) << ", got " << Describe(exact);
        EXPECT_EQ(exact.flags, kAllChannels) << Label(c.color_string) << " exact";
        EXPECT_EQ(exact.pixel, kUntouchedPixel) << Label(c.color_string) << ": the exact pixel was written";
        EXPECT_EQ(screen.pixel, c.pixel) << Label(c.color_string) << " screen: " << Describe(screen);
        EXPECT_TRUE(Has(screen, c.screen))
            << Label(c.color_string) << " screen: expected " << Describe(c.screen) << ", got " << Describe(screen);
        EXPECT_EQ(screen.flags, kAllChannels) << Label(c.color_string) << " screen";

        // The screen record is what XAllocColor and XQueryColor make of the exact one.
        XColor allocated = exact;
        // Allocation works on a copy, whose pixel still holds kUntouchedPixel. Equality with
        // screen.pixel below therefore shows that XAllocColor wrote it.
        ASSERT_EQ(XAllocColor(display, colormap, &allocated), 1) << Label(c.color_string);
        EXPECT_EQ(allocated.pixel, screen.pixel) << Label(c.color_string) << ": XAllocColor of the exact value";
    }
}

TEST_F(ColorLookup, MalformedStringsAndNullRecordsFailAndWriteNothing) {
    for (const char *color_string : kMalformed) {
        XColor exact = Untouched(), screen = Untouched();
        EXPECT_EQ(XParseColor(display, colormap, color_string, &exact), 0) << "XParseColor " << Label(color_string);
        // Checked before the next call reuses the same record, so that a stray write is blamed on
        // the right function.
        EXPECT_TRUE(SameBytes(exact, Untouched())) << "XParseColor " << Label(color_string) << " wrote " << Describe(exact);
        EXPECT_EQ(XLookupColor(display, colormap, color_string, &exact, &screen), 0) << "XLookupColor " << Label(color_string);
        EXPECT_TRUE(SameBytes(exact, Untouched())) << "XLookupColor " << Label(color_string) << " wrote exact "
                                                   << Describe(exact);
        EXPECT_TRUE(SameBytes(screen, Untouched())) << "XLookupColor " << Label(color_string) << " wrote screen "
                                                    << Describe(screen);
    }
    // A valid string with a missing record.
    XColor one = Untouched();
    // "red" is a valid name, so the missing record is the one reason left for these calls to fail.
    EXPECT_EQ(XParseColor(display, colormap, "red", nullptr), 0) << "XParseColor with a NULL record";
    EXPECT_EQ(XLookupColor(display, colormap, "red", nullptr, &one), 0) << "XLookupColor, NULL exact";
    EXPECT_TRUE(SameBytes(one, Untouched())) << "XLookupColor, NULL exact, wrote screen " << Describe(one);
    EXPECT_EQ(XLookupColor(display, colormap, "red", &one, nullptr), 0) << "XLookupColor, NULL screen";
    // The record is shared by both half-null calls: neither may fill the record it did get when
    // the other is missing.
    EXPECT_TRUE(SameBytes(one, Untouched())) << "XLookupColor, NULL screen, wrote exact " << Describe(one);
    EXPECT_EQ(XLookupColor(display, colormap, "red", nullptr, nullptr), 0) << "XLookupColor, both NULL";
}

// The twelve names of XAllocNamedColor mean the same colours to the new calls;
// XAllocNamedColor itself still knows only those twelve, case-sensitively.
TEST_F(ColorLookup, TheTwelveNamesAgreeWithAllocNamedColorWhichStaysAsItWas) {
    const char *const twelve[] = {"black", "white",   "red",  "green", "blue",   "yellow",
                                  "cyan",  "magenta", "gray", "grey",  "orange", "purple"};
    for (const char *name : twelve) {
        XColor named_screen{}, named_exact{};
        // The argument order differs between the two functions: XAllocNamedColor takes the screen
        // record first, XLookupColor the exact one.
        ASSERT_EQ(XAllocNamedColor(display, colormap, name, &named_screen, &named_exact), 1) << Label(name);
        XColor exact{}, screen{};
        ASSERT_EQ(XLookupColor(display, colormap, name, &exact, &screen), 1) << Label(name);
        EXPECT_EQ(screen.pixel, named_screen.pixel) << Label(name);
        EXPECT_TRUE(screen.red == named_screen.red && screen.green == named_screen.green &&
                    screen.blue == named_screen.blue)
            << Label(name) << ": XLookupColor " << Describe(screen) << ", XAllocNamedColor "
            << Describe(named_screen);
        EXPECT_TRUE(exact.red == named_exact.red && exact.green == named_exact.green &&
                    exact.blue == named_exact.blue)
            << Label(name) << ": XLookupColor exact " << Describe(exact) << ", XAllocNamedColor exact "
            << Describe(named_exact);
    }
    // XLookupColor accepts the first three, as kLookups shows, yet here they must fail. "GREEN"
    // differs from one of the twelve names in case alone.
    for (const char *name : {"navy", "GREEN", "Light Cyan", "#fff", "rgb:f/f/f"}) {
        XColor screen{}, exact{};
        EXPECT_EQ(XAllocNamedColor(display, colormap, name, &screen, &exact), 0)
            << "XAllocNamedColor " << Label(name) << " now knows the name";
    }
}

// What a program does with the answers: allocate or take the screen pixel and
// draw with it.
TEST_F(ColorLookup, LookedUpColoursDrawTheirPixels) {
    const Pixmap pixmap = XCreatePixmap(display, XRootWindow(display, 0), 4, 4, 24);
    ASSERT_NE(pixmap, 0ul);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    ASSERT_NE(gc, nullptr);
    for (const Lookup &c : kLookups) {
        XColor exact{}, screen{};
        ASSERT_EQ(XLookupColor(display, colormap, c.color_string, &exact, &screen), 1) << Label(c.color_string);
        XSetForeground(display, gc, screen.pixel);
        // The left half, columns 0 and 1, is drawn with the looked-up pixel; the right half is
        // drawn below by the other route. One image then covers both.
        XFillRectangle(display, pixmap, gc, 0, 0, 2, 4);

        XColor parsed{};
        ASSERT_EQ(XParseColor(display, colormap, c.color_string, &parsed), 1) << Label(c.color_string);
        // XParseColor leaves the pixel alone, so without this step parsed.pixel would still be 0
        // and the right half would be black.
        ASSERT_EQ(XAllocColor(display, colormap, &parsed), 1) << Label(c.color_string);
        XSetForeground(display, gc, parsed.pixel);
        XFillRectangle(display, pixmap, gc, 2, 0, 2, 4);

        XImage *image = XGetImage(display, pixmap, 0, 0, 4, 4, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        // One sample from each half, columns 1 and 3, so a failure tells which route gave the
        // wrong pixel.
        EXPECT_EQ(XGetPixel(image, 1, 2), c.pixel) << Label(c.color_string) << " through XLookupColor";
        EXPECT_EQ(XGetPixel(image, 3, 2), c.pixel) << Label(c.color_string) << " through XParseColor and XAllocColor";
        // XGetImage returns a new image on each pass, and the caller has to free it.
        XDestroyImage(image);
    }
    // Both are released while the display is still open; TearDown closes it after the body.
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
}

}  // namespace
