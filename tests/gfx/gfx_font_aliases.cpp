// The core font aliases through the public calls: each names a character
// cell, and the face it loads is fixed-width with that advance and that
// ascent + descent, as near as the header promises; XListFonts lists them.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One expected cell: the name passed to XLoadQueryFont, then the width and height in pixels. The
// width has to match exactly, while the height is compared within kHeightSlack.
struct Alias {
    const char *name;
    int width, height;
};

// The long names state their own cell: the field after the double hyphen is the pixel height, and
// the one after the spacing letter c is the average width in tenths of a pixel. So
// "--13-120-75-75-c-70" is 13 high and 70 / 10 = 7 wide. "12x24BOLD" is in capitals to show that
// loading ignores case.
const Alias kAliases[] = {
    {"fixed", 6, 13},    {"5x7", 5, 7},      {"5x8", 5, 8},       {"6x9", 6, 9},
    {"6x10", 6, 10},     {"6x12", 6, 12},    {"6x13", 6, 13},     {"7x13", 7, 13},
    {"7x14", 7, 14},     {"8x13", 8, 13},    {"8x16", 8, 16},     {"9x15", 9, 15},
    {"9x18", 9, 18},     {"10x20", 10, 20},  {"12x24", 12, 24},   {"6x13bold", 6, 13},
    {"7x13bold", 7, 13}, {"9x15bold", 9, 15}, {"12x24BOLD", 12, 24},
    {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1", 7, 13},
    {"-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso8859-1", 6, 13},
    {"-misc-fixed-bold-r-normal--15-140-75-75-c-90-iso8859-1", 9, 15},
    {"-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1", 10, 20},
};

// What the header promises: the advance exactly, ascent + descent within one
// pixel (the platform rounds a scaled face's ascent and descent apart).
constexpr int kHeightSlack = 1;

class FontAliases : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests use display
        // without checking it again.
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override { XCloseDisplay(display); }
    Display *display = nullptr;
};

TEST_F(FontAliases, EachAliasGivesAFixedFaceOfItsCell) {
    for (const Alias &a : kAliases) {
        XFontStruct *font = XLoadQueryFont(display, a.name);
        // The assertion leaves the whole test, so the aliases after a name that fails to load are
        // not tried in that run.
        ASSERT_NE(font, nullptr) << a.name;
        const int advance = XTextWidth(font, "M", 1);
        const int height = font->ascent + font->descent;
        std::printf("%-64s cell %2dx%-2d: advance %d, ascent %d + descent %d = %d\n", a.name, a.width,
                    a.height, advance, font->ascent, font->descent, height);
        EXPECT_EQ(advance, a.width) << a.name << ": advance of M";
        // Narrow and wide letters are measured together because a proportional face could match
        // the cell on M alone. For "9x15" the four must add up to 36.
        EXPECT_EQ(XTextWidth(font, "iW.m", 4), 4 * a.width) << a.name << ": every character as wide";
        // With both bounds equal to the cell width, no glyph of the face is narrower or wider than
        // the cell.
        EXPECT_EQ(font->max_bounds.width, a.width) << a.name;
        EXPECT_EQ(font->min_bounds.width, a.width) << a.name;
        EXPECT_LE(std::abs(height - a.height), kHeightSlack)
            << a.name << ": ascent + descent " << font->ascent << " + " << font->descent << ", cell height "
            << a.height;
        XFreeFont(display, font);
    }
}

TEST_F(FontAliases, BoldAliasIsTheBoldWeightOfTheSameCell) {
    XFontStruct *plain = XLoadQueryFont(display, "9x15");
    XFontStruct *bold = XLoadQueryFont(display, "9x15bold");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(XTextWidth(bold, "M", 1), XTextWidth(plain, "M", 1));
    // Drawn, the bold face inks more pixels than the plain one.
    Window window = XCreateSimpleWindow(display, XRootWindow(display, 0), 0, 0, 120, 40, 0, 0, 0xFFFFFF);
    GC gc = XCreateGC(display, window, 0, nullptr);
    // Draws the same text in the given font and counts the pixels that are no longer white, so
    // smoothed grey edges count as ink too. The white fill comes first because both fonts share
    // one window, and ink left by the first would be added to the second.
    auto inked = [&](XFontStruct *font) {
        XSetForeground(display, gc, 0xFFFFFF);
        XFillRectangle(display, window, gc, 0, 0, 120, 40);
        XSetForeground(display, gc, 0);
        XSetFont(display, gc, font->fid);
        XDrawString(display, window, gc, 2, 25, "MMWW", 4);
        XImage *image = XGetImage(display, window, 0, 0, 120, 40, AllPlanes, ZPixmap);
        int count = 0;
        // Without an image the count stays 0, so the comparison below cannot pass on two failed
        // reads.
        for (int y = 0; image && y < 40; ++y)
            for (int x = 0; x < 120; ++x) count += XGetPixel(image, x, y) != 0xFFFFFF;
        if (image) XDestroyImage(image);
        return count;
    };
    const int plain_ink = inked(plain), bold_ink = inked(bold);
    EXPECT_GT(bold_ink, plain_ink) << "plain " << plain_ink << ", bold " << bold_ink;
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XFreeFont(display, plain);
    XFreeFont(display, bold);
}

TEST_F(FontAliases, ListFontsListsTheAliases) {
    struct Case {
        const char *pattern, *expected;
    } cases[] = {
        {"9x15", "9x15"},
        {"12x24*", "12x24bold"},
        {"-misc-fixed-*-c-90-*", "-misc-fixed-medium-r-normal--15-150-75-75-c-90-iso10646-1"},
        {"-misc-fixed-bold-*--13-*-c-60-*", "-misc-fixed-bold-r-normal--13-130-75-75-c-60-iso10646-1"},
    };
    for (const Case &c : cases) {
        int count = 0;
        char **names = XListFonts(display, c.pattern, 1000, &count);
        bool found = false;
        // The pattern may match many names, so the expected one is looked for anywhere in the
        // list. The comparison is case-sensitive: "12x24*" must list the lower-case "12x24bold".
        for (int i = 0; i < count; ++i) found = found || std::string(names[i]) == c.expected;
        EXPECT_TRUE(found) << c.pattern << ": " << c.expected << " among " << count << " names";
        XFreeFontNames(names);
    }
}

}  // namespace
