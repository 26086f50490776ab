// Core font metrics as Xlib programs read them, through the public calls:
// with the X behaviour per_char holds each glyph's bearings, advance, ascent
// and descent, the bounds and XTextExtents follow from them as Xlib sums
// them, ink boxes hold every pixel the text draws, and a name no font has
// fails as on an X server; the layer's own behaviour keeps its plain record
// and loads every name. Registered once per behaviour (the switch is read
// once per process): PELLMARK_XLIB_COMPAT says which this run has.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Only the exact value "1" selects the X behaviour; an unset variable or any other text means the
// layer's own. The tests branch or skip on this, so it has to agree with what the layer read in
// the same process.
bool XBehaviour() {
    const char *value = std::getenv("PELLMARK_XLIB_COMPAT");
    return value && std::strcmp(value, "1") == 0;
}

// Two cell aliases and two wildcard patterns. PropertiesDescribeTheFaceAsACoreFontsDo looks for
// "bold" in these strings to decide which weight to expect, so an added bold font needs that word
// in its name, in lower case.
const char *const kFonts[] = {
    "fixed",
    "9x15bold",
    "-adobe-helvetica-medium-r-normal--18-*",
    "-*-times-bold-i-*-*-14-*",
};

// Characters with ink on every side of the baseline and of their cell, and a space.
const char kSample[] = "Hg_j W|fQy{}.,AV i";

std::string Describe(const XCharStruct &c) {
    return "lbearing " + std::to_string(c.lbearing) + ", rbearing " + std::to_string(c.rbearing) + ", width " +
           std::to_string(c.width) + ", ascent " + std::to_string(c.ascent) + ", descent " +
           std::to_string(c.descent);
}

// Compares the five metrics and leaves out the attributes member, so a difference there does not
// fail a test.
bool Same(const XCharStruct &a, const XCharStruct &b) {
    return a.lbearing == b.lbearing && a.rbearing == b.rbearing && a.width == b.width && a.ascent == b.ascent &&
           a.descent == b.descent;
}

// In a core font, an entry with all metrics zero marks a character the font does not have. A space
// is not empty by this test, since it has no ink but does have an advance.
bool Empty(const XCharStruct &c) {
    return !c.lbearing && !c.rbearing && !c.width && !c.ascent && !c.descent;
}

// Xlib's XTextExtents worked out by hand from per_char.
XCharStruct SumOfEntries(const XFontStruct *font, const char *text, int length) {
    // x is the pen position, the sum of the advances so far, and each glyph's bearings are shifted
    // by it. If the first glyph has width 10 and rbearing 9, and the second has lbearing -2,
    // rbearing 8 and width 10, the second spans 8 to 18, giving rbearing 18 and width 20. Every
    // byte of the text must lie within the font's range, as nothing here checks the index.
    XCharStruct overall{};
    int x = 0;
    for (int i = 0; i < length; ++i) {
        // per_char starts at the font's first character, not at 0. The cast keeps bytes above 0x7F
        // from becoming negative indices where char is signed.
        const XCharStruct &c = font->per_char[(unsigned char)text[i] - font->min_char_or_byte2];
        // The first entry is copied whole, because extremes taken from a zeroed record would be
        // wrong: a text whose leftmost ink starts at 1 would report lbearing 0.
        if (i == 0) {
            overall = c;
        } else {
            overall.lbearing = std::min(overall.lbearing, x + c.lbearing);
            overall.rbearing = std::max(overall.rbearing, x + c.rbearing);
            overall.ascent = std::max(overall.ascent, c.ascent);
            overall.descent = std::max(overall.descent, c.descent);
        }
        x += c.width;
    }
    overall.width = x;
    return overall;
}

// An Xlib error handler receives no user data, so its results go through globals. The count is
// reset by the test before each case, while the two codes keep the values of the last error seen.
int g_errors = 0;
unsigned char g_error_code = 0, g_request_code = 0;
// Records the error and returns, where Xlib's default handler would end the process. Xlib ignores
// the returned value.
int CountError(Display *, XErrorEvent *error) {
    ++g_errors;
    g_error_code = error->error_code;
    g_request_code = error->request_code;
    return 0;
}

class FontMetrics : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        gc = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
    }
    void TearDown() override {
        // The GC goes first, because freeing it needs the display still open.
        XFreeGC(display, gc);
        XCloseDisplay(display);
    }

    // The box of the pixels text drawn in black at (x, y) on white changes;
    // empty (right <= left) when none.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Draws into a fresh white pixmap and scans what comes back, so the result depends on the
    // pixels alone and not on any metric of the font. The box is in pixmap coordinates, with right
    // and bottom exclusive. Ink that falls outside the 160 by 90 pixmap is not seen, so callers
    // must pick an origin that leaves room.
    Box InkOf(XFontStruct *font, const char *text, int length, int x, int y) {
        const int w = 160, h = 90;
        const Pixmap p = XCreatePixmap(display, XRootWindow(display, 0), w, h, 24);
        XSetForeground(display, gc, 0xFFFFFF);
        XFillRectangle(display, p, gc, 0, 0, w, h);
        XSetForeground(display, gc, 0x000000);
        XSetFont(display, gc, font->fid);
        XDrawString(display, p, gc, x, y, text, length);
        XImage *image = XGetImage(display, p, 0, 0, w, h, AllPlanes, ZPixmap);
        // The box starts inside out, so the first inked pixel sets all four sides. If none is
        // found, right is still -1, which is how the empty case is told apart below.
        Box box{w, h, -1, -1};
        for (int row = 0; image && row < h; ++row)
            for (int column = 0; column < w; ++column) {
                // The mask drops the top byte, which carries no colour at depth 24. Anything short
                // of pure white counts as ink, including faint smoothed edges.
                if ((XGetPixel(image, column, row) & 0xFFFFFF) == 0xFFFFFF) continue;
                // The added 1 makes the far side exclusive, to match rbearing and descent: a
                // single pixel in column 40 gives left 40 and right 41.
                box.left = std::min(box.left, column), box.right = std::max(box.right, column + 1);
                box.top = std::min(box.top, row), box.bottom = std::max(box.bottom, row + 1);
            }
        if (image) XDestroyImage(image);
        XFreePixmap(display, p);
        if (box.right < 0) return Box{};
        return box;
    }

    Display *display = nullptr;
    GC gc = nullptr;
};

TEST_F(FontMetrics, PerCharAgreesWithTextWidthAndTextExtents) {
    for (const char *name : kFonts) {
        XFontStruct *font = XLoadQueryFont(display, name);
        ASSERT_NE(font, nullptr) << name;
        // The layer's own record has no per-character entries, so the extents are the logical box:
        // it begins at 0 and ends at the summed advance, wherever the ink lies. The rest of the
        // loop reads per_char and must not run here.
        if (!XBehaviour()) {
            EXPECT_EQ(font->per_char, nullptr) << name;
            EXPECT_EQ(font->max_bounds.lbearing, 0) << name;
            EXPECT_EQ(font->max_bounds.rbearing, 0) << name;
            XCharStruct overall{};
            XTextExtents(font, kSample, int(sizeof kSample - 1), nullptr, nullptr, nullptr, &overall);
            EXPECT_EQ(overall.lbearing, 0) << name;
            EXPECT_EQ(overall.rbearing, XTextWidth(font, kSample, int(sizeof kSample - 1))) << name;
            XFreeFont(display, font);
            continue;
        }
        ASSERT_NE(font->per_char, nullptr) << name;
        // The entries below are found by subtracting min_char_or_byte2 without a bounds check, so
        // a range that does not reach from '!' to '~' has to stop the test before the array is
        // read.
        ASSERT_LE(font->min_char_or_byte2, unsigned('!')) << name;
        ASSERT_GE(font->max_char_or_byte2, unsigned('~')) << name;
        // Each character alone: its entry is its XTextWidth and its extents.
        for (const char *c = kSample; *c; ++c) {
            const XCharStruct &entry = font->per_char[(unsigned char)*c - font->min_char_or_byte2];
            const std::string label = std::string(name) + " '" + *c + "'";
            EXPECT_EQ(entry.width, XTextWidth(font, c, 1)) << label;
            int direction = -1, ascent = 0, descent = 0;
            XCharStruct overall{};
            ASSERT_EQ(XTextExtents(font, c, 1, &direction, &ascent, &descent, &overall), 1) << label;
            // For a single character nothing is summed, so the extents must be the table entry
            // itself.
            EXPECT_TRUE(Same(overall, entry)) << label << ": extents " << Describe(overall) << ", entry "
                                              << Describe(entry);
            // These two outputs are the font's own ascent and descent, the same for any text; the
            // character's ascent and descent come back in overall.
            EXPECT_EQ(ascent, font->ascent) << label;
            EXPECT_EQ(descent, font->descent) << label;
            // A space draws nothing, so both bearings are 0 while it still advances the pen. Each
            // other sample character must have ink, which makes its left bearing less than its
            // right.
            if (*c == ' ')
                EXPECT_TRUE(entry.lbearing == 0 && entry.rbearing == 0 && entry.width > 0) << label << ": "
                                                                                         << Describe(entry);
            else
                EXPECT_LT(entry.lbearing, entry.rbearing) << label << ": " << Describe(entry);
        }
        // The whole sample: Xlib's sums, the same through the id and a GContext.
        const int length = int(sizeof kSample - 1);
        // This hand-made sum is the one reference for the calls that follow: by record, by font
        // id, by GContext and in 16 bits must all give the same five numbers.
        const XCharStruct expected = SumOfEntries(font, kSample, length);
        XCharStruct overall{}, queried{}, by_gc{};
        XTextExtents(font, kSample, length, nullptr, nullptr, nullptr, &overall);
        EXPECT_TRUE(Same(overall, expected)) << name << ": extents " << Describe(overall) << ", summed "
                                             << Describe(expected);
        EXPECT_EQ(overall.width, XTextWidth(font, kSample, length)) << name;
        XQueryTextExtents(display, font->fid, kSample, length, nullptr, nullptr, nullptr, &queried);
        EXPECT_TRUE(Same(queried, expected)) << name << ": queried " << Describe(queried);
        // The query by GContext measures whichever font the GC holds, so this font must be set
        // first; otherwise the font of an earlier step would be measured.
        XSetFont(display, gc, font->fid);
        XQueryTextExtents(display, XGContextFromGC(gc), kSample, length, nullptr, nullptr, nullptr, &by_gc);
        EXPECT_TRUE(Same(by_gc, expected)) << name << ": by GContext " << Describe(by_gc);
        XChar2b wide[sizeof kSample];
        // A first byte of 0 selects row 0, where the second byte has the same meaning as in the
        // 8-bit text. The array's last slot, which matches the terminator, stays unused.
        for (int i = 0; i < length; ++i) wide[i] = XChar2b{0, (unsigned char)kSample[i]};
        XCharStruct sixteen{};
        XTextExtents16(font, wide, length, nullptr, nullptr, nullptr, &sixteen);
        EXPECT_TRUE(Same(sixteen, expected)) << name << ": 16-bit " << Describe(sixteen);
        EXPECT_EQ(XTextWidth16(font, wide, length), expected.width) << name;
        XFreeFont(display, font);
    }
}

TEST_F(FontMetrics, BoundsAreTheExtremesOverTheGlyphsTheFontHas) {
    if (!XBehaviour()) GTEST_SKIP() << "the layer's own record has no per-character metrics";
    for (const char *name : kFonts) {
        XFontStruct *font = XLoadQueryFont(display, name);
        ASSERT_NE(font, nullptr) << name;
        ASSERT_NE(font->per_char, nullptr) << name;
        // Both ends of the range belong to it, hence the added 1: characters 32 to 255 make 224
        // entries.
        const unsigned count = font->max_char_or_byte2 - font->min_char_or_byte2 + 1;
        bool all_exist = true, first = true;
        XCharStruct low{}, high{};
        for (unsigned i = 0; i < count; ++i) {
            const XCharStruct &c = font->per_char[i];
            // Missing characters must not take part, since their zeros would pull the minimum
            // width down to 0. Finding one also means that all_chars_exist has to be false.
            if (Empty(c)) {
                all_exist = false;
                continue;
            }
            // Both records are seeded from the first existing glyph. Starting from zeros would
            // hold every minimum at or below 0 and every maximum at or above it.
            if (first) low = high = c, first = false;
            // Each metric is tracked separately, so the five values in a bound may come from five
            // different glyphs.
            low.lbearing = std::min(low.lbearing, c.lbearing), high.lbearing = std::max(high.lbearing, c.lbearing);
            low.rbearing = std::min(low.rbearing, c.rbearing), high.rbearing = std::max(high.rbearing, c.rbearing);
            low.width = std::min(low.width, c.width), high.width = std::max(high.width, c.width);
            low.ascent = std::min(low.ascent, c.ascent), high.ascent = std::max(high.ascent, c.ascent);
            low.descent = std::min(low.descent, c.descent), high.descent = std::max(high.descent, c.descent);
        }
        EXPECT_TRUE(Same(font->min_bounds, low)) << name << ": min_bounds " << Describe(font->min_bounds)
                                                 << ", over the glyphs " << Describe(low);
        EXPECT_TRUE(Same(font->max_bounds, high)) << name << ": max_bounds " << Describe(font->max_bounds)
                                                  << ", over the glyphs " << Describe(high);
        EXPECT_EQ(font->all_chars_exist != 0, all_exist) << name;
        // The default character is none of the range: the face's own box stands in.
        EXPECT_TRUE(font->default_char < font->min_char_or_byte2 || font->default_char > font->max_char_or_byte2)
            << name << ": default_char " << font->default_char;
        // XQueryFont's copy carries its own per_char with the same entries.
        XFontStruct *copy = XQueryFont(display, font->fid);
        ASSERT_NE(copy, nullptr) << name;
        ASSERT_NE(copy->per_char, nullptr) << name;
        // The two records are released separately, so a shared block would be freed twice or be
        // left dangling in the other record.
        EXPECT_NE(copy->per_char, font->per_char) << name;
        // The byte comparison also covers the attributes member, which Same leaves out.
        EXPECT_EQ(std::memcmp(copy->per_char, font->per_char, count * sizeof(XCharStruct)), 0) << name;
        // XFreeFontInfo releases just the copy. XFreeFont would also unload the font id, which the
        // original record still uses and gives up in the next call.
        XFreeFontInfo(nullptr, copy, 1);
        XFreeFont(display, font);
    }
}

// Copies the name into a string before freeing Xlib's buffer. An atom without a name gives an
// empty string, which the callers' checks then reject.
std::string AtomName(Display *display, unsigned long atom) {
    char *name = XGetAtomName(display, Atom(atom));
    std::string text = name ? name : "";
    if (name) XFree(name);
    return text;
}

TEST_F(FontMetrics, PropertiesDescribeTheFaceAsACoreFontsDo) {
    for (const char *name : kFonts) {
        XFontStruct *font = XLoadQueryFont(display, name);
        ASSERT_NE(font, nullptr) << name;
        unsigned long value = 0;
        if (!XBehaviour()) {
            EXPECT_EQ(font->n_properties, 0) << name;
            EXPECT_FALSE(XGetFontProperty(font, XA_POINT_SIZE, &value)) << name;
            XFreeFont(display, font);
            continue;
        }
        ASSERT_NE(font->properties, nullptr) << name;
        ASSERT_TRUE(XGetFontProperty(font, XA_FONT, &value)) << name;
        const std::string xlfd = AtomName(display, value);
        // A full X logical font description has 14 fields, each led by a hyphen, so the resolved
        // name must contain 14 of them even when the font was asked for by an alias or a wildcard.
        EXPECT_EQ(std::count(xlfd.begin(), xlfd.end(), '-'), 14) << name << ": FONT " << xlfd;
        ASSERT_TRUE(XGetFontProperty(font, XA_FAMILY_NAME, &value)) << name;
        EXPECT_FALSE(AtomName(display, value).empty()) << name;
        // Indexes per_char like the other tests, so it may be called only after the branch above
        // has dealt with the layer's own behaviour, where per_char is null.
        const auto entry = [&](char c) { return font->per_char[(unsigned char)c - font->min_char_or_byte2]; };
        struct Expected {
            Atom atom;
            const char *what;
            long value;
        };
        // The expected values come from this record's own metrics, so the properties are checked
        // for agreement with per_char. Point size is in tenths of a point, 720 to the inch, and
        // adding 37 rounds the division by 75 to the nearest: a height of 13 gives (9360 + 37) /
        // 75 = 125, where the exact figure is 124.8.
        const Expected expected[] = {
            {XA_X_HEIGHT, "X_HEIGHT, the ascent of x", entry('x').ascent},
            {XA_CAP_HEIGHT, "CAP_HEIGHT, the ascent of X", entry('X').ascent},
            {XA_QUAD_WIDTH, "QUAD_WIDTH, the advance of M", entry('M').width},
            {XA_NORM_SPACE, "NORM_SPACE, the advance of the space", entry(' ').width},
            {XA_POINT_SIZE, "POINT_SIZE at 75 dpi", ((font->ascent + font->descent) * 720 + 37) / 75},
        };
        for (const Expected &e : expected) {
            ASSERT_TRUE(XGetFontProperty(font, e.atom, &value)) << name << ": " << e.what;
            EXPECT_EQ(long(value), e.value) << name << ": " << e.what;
        }
        ASSERT_TRUE(XGetFontProperty(font, XA_WEIGHT, &value)) << name;
        // An equality of two conditions, so it fails both when a bold name gives a light face and
        // when a plain name gives a heavy one.
        EXPECT_EQ(value >= 600, std::strstr(name, "bold") != nullptr) << name << ": WEIGHT " << value;
        // WM_NAME is a valid predefined atom that is not a font property, so the lookup has to
        // compare atoms and report failure.
        EXPECT_FALSE(XGetFontProperty(font, XA_WM_NAME, &value)) << name << ": no such property";

        // XQueryFont's copy and XListFontsWithInfo's records carry them too.
        XFontStruct *copy = XQueryFont(display, font->fid);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->n_properties, font->n_properties) << name;
        EXPECT_NE(copy->properties, font->properties) << name;
        EXPECT_TRUE(XGetFontProperty(copy, XA_X_HEIGHT, &value) && long(value) == entry('x').ascent) << name;
        XFreeFontInfo(nullptr, copy, 1);
        XFreeFont(display, font);
    }
    int count = 0;
    XFontStruct *info = nullptr;
    // The question mark stands for exactly one character, so the pattern matches names such as
    // "9x15bold". Only bold names can match, which is why the loop may demand a weight of at least
    // 600.
    char **names = XListFontsWithInfo(display, "*x1?bold", 20, &count, &info);
    ASSERT_GT(count, 1);
    ASSERT_NE(info, nullptr);
    for (int i = 0; i < count; ++i) {
        unsigned long weight = 0;
        EXPECT_EQ(info[i].per_char, nullptr) << names[i] << ": no per-character metrics, as Xlib's";
        // The properties must be present with the X behaviour and absent without it, while
        // per_char is null in both.
        EXPECT_EQ(XGetFontProperty(&info[i], XA_WEIGHT, &weight) != 0, XBehaviour()) << names[i];
        if (XBehaviour()) {
            EXPECT_GE(weight, 600ul) << names[i];
        }
    }
    XFreeFontInfo(names, info, count);
}

// The ink box of known glyphs holds every pixel XDrawString sets, and meets
// them on at least one side: worked out from the pixels read back.
TEST_F(FontMetrics, InkBoxesHoldTheDrawnPixels) {
    if (!XBehaviour()) GTEST_SKIP() << "the layer's own extents are the logical box";
    // Beyond the per_char range too: Cyrillic Zhe and the euro sign, in UTF-8.
    const char *const texts[] = {"H",    "g",    "j",          "W",           "_",           "Q",
                                 "f",    "|",    "Ag_j",       "fiji",        "y{Q}",        "\xD0\x96",
                                 "\xE2\x82\xAC", "a\xD0\x96y", "\xC3\xA9\xC3\x85"};
    // The origin lies well inside the pixmap of InkOf, leaving 40 columns for ink left of the pen
    // and 40 rows below the baseline.
    const int x = 40, y = 50;
    for (const char *name : kFonts) {
        XFontStruct *font = XLoadQueryFont(display, name);
        ASSERT_NE(font, nullptr) << name;
        for (const char *text : texts) {
            // The length is in bytes, not characters: the Cyrillic letter counts 2 and the euro
            // sign 3.
            const int length = int(std::strlen(text));
            XCharStruct ink{};
            XTextExtents(font, text, length, nullptr, nullptr, nullptr, &ink);
            const Box drawn = InkOf(font, text, length, x, y);
            // Turns metrics relative to the origin into pixmap coordinates. Rows grow downwards,
            // so the ascent is subtracted: ascent 10 and descent 3 at y 50 cover rows 40 up to,
            // but not including, 53.
            const Box box{x + ink.lbearing, y - ink.ascent, x + ink.rbearing, y + ink.descent};
            const std::string label = std::string(name) + " \"" + text + "\" at (40, 50): ink box [" +
                                      std::to_string(box.left) + ", " + std::to_string(box.right) + ") x [" +
                                      std::to_string(box.top) + ", " + std::to_string(box.bottom) +
                                      "), pixels [" + std::to_string(drawn.left) + ", " +
                                      std::to_string(drawn.right) + ") x [" + std::to_string(drawn.top) + ", " +
                                      std::to_string(drawn.bottom) + ")";
            // An empty result is an all-zero Box, which would otherwise be reported below as
            // pixels outside the ink box.
            ASSERT_GT(drawn.right, drawn.left) << label << ": nothing drawn";
            EXPECT_TRUE(drawn.left >= box.left && drawn.right <= box.right && drawn.top >= box.top &&
                        drawn.bottom <= box.bottom)
                << label << ": a pixel outside the ink box";
            // Containment alone would accept a box of any size. Requiring one shared side rejects
            // a box that is loose all round, such as [40, 60) around pixels [42, 58) with similar
            // gaps above and below, yet allows a little room on the other sides.
            EXPECT_TRUE(drawn.left == box.left || drawn.right == box.right || drawn.top == box.top ||
                        drawn.bottom == box.bottom)
                << label << ": the box meets the pixels on no side";
        }
        XFreeFont(display, font);
    }
}

// An enumeration callback: returning 1 goes on to the next face and 0 stops. It therefore keeps
// the first face whose name does not begin with '@', in the string whose address travels in the
// last argument.
int CALLBACK KeepFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM kept) {
    std::string &face = *reinterpret_cast<std::string *>(kept);
    if (font->lfFaceName[0] == L'@') return 1;  // a vertical variant
    for (const wchar_t *c = font->lfFaceName; *c; ++c) face += char(*c);
    return 0;
}

// The name of a face the platform has: which faces there are is the
// platform's to say.
std::string SomePlatformFace() {
    std::string face;
    LOGFONTW any{};
    // With this character set and no face name, the enumeration covers the faces of all character
    // sets.
    any.lfCharSet = DEFAULT_CHARSET;
    HDC dc = CreateCompatibleDC(nullptr);
    // The enumeration finishes before the call returns, so the callback may write to a local
    // string. The string stays empty if no face was accepted, which the caller asserts against.
    EnumFontFamiliesExW(dc, &any, KeepFace, reinterpret_cast<LPARAM>(&face), 0);
    DeleteDC(dc);
    return face;
}

// A font XLoadQueryFont handed out keeps its per_char after XUnloadFont, and
// its extents are then read from per_char alone, as Xlib reads them.
TEST_F(FontMetrics, UnloadedFontMeasuresFromItsPerChar) {
    if (!XBehaviour()) GTEST_SKIP() << "the layer's own record has no per-character metrics";
    XFontStruct *font = XLoadQueryFont(display, "-adobe-helvetica-bold-r-normal--14-*");
    ASSERT_NE(font, nullptr);
    const int length = int(sizeof kSample - 1);
    XCharStruct loaded{}, unloaded{};
    XTextExtents(font, kSample, length, nullptr, nullptr, nullptr, &loaded);
    // This gives up the font id and leaves the record allocated, so the second measurement must
    // not depend on the id.
    ASSERT_EQ(XUnloadFont(display, font->fid), 1);
    XTextExtents(font, kSample, length, nullptr, nullptr, nullptr, &unloaded);
    EXPECT_TRUE(Same(unloaded, loaded)) << "after XUnloadFont " << Describe(unloaded) << ", before "
                                        << Describe(loaded);
    EXPECT_TRUE(Same(unloaded, SumOfEntries(font, kSample, length))) << Describe(unloaded);
    // The record still has to be released, and XFreeFont must cope with an id that has already
    // been unloaded.
    EXPECT_EQ(XFreeFont(display, font), 1);
}

TEST_F(FontMetrics, NamesNoFontHasFailWithTheXBehaviour) {
    struct Case {
        std::string name;
        bool x_font;  // the X behaviour loads it
    };
    const std::string face = SomePlatformFace();
    ASSERT_FALSE(face.empty()) << "the platform lists no face";
    // The first two rows use a face found at run time, so they hold on a machine with any set of
    // fonts. The false rows cover an unknown plain name, an unmatched wildcard, an unknown family,
    // a truncated description and the empty name.
    const Case cases[] = {
        {face, true},
        {"-*-" + face + "-medium-r-*-*-12-*", true},
        {"fixed", true},
        {"9x15bold", true},
        {"cursor", true},
        {"variable", true},
        {"-misc-fixed-medium-r-normal--13-*", true},
        {"-*-helvetica-bold-r-*-*-18-*", true},
        {"-*-*-medium-r-*-*-12-*", true},
        {"-*", true},
        {"*x15*", true},
        {"no-such-font", false},
        {"nosuchfont", false},
        {"zz*", false},
        {"-misc-nosuchfamily-medium-r-normal--13-*", false},
        {"-misc", false},
        {"", false},
    };
    // Failed loads are expected here, and the default handler would end the process at the first
    // one. The earlier handler is put back after the loop.
    XErrorHandler previous = XSetErrorHandler(CountError);
    for (const Case &c : cases) {
        // The layer's own behaviour loads every name, so x_font matters only with the X behaviour.
        const bool loads = !XBehaviour() || c.x_font;
        const std::string label = "\"" + c.name + "\"";
        // Reset once per case, before both loads. XLoadQueryFont must leave the count at 0, so a
        // count of 1 later belongs to XLoadFont alone.
        g_errors = 0;
        XFontStruct *font = XLoadQueryFont(display, c.name.c_str());
        EXPECT_EQ(font != nullptr, loads) << label << " by XLoadQueryFont";
        EXPECT_EQ(g_errors, 0) << label << ": XLoadQueryFont answers NULL without an error";
        if (font) XFreeFont(display, font);
        const Font id = XLoadFont(display, c.name.c_str());
        EXPECT_EQ(id != Font(None), loads) << label << " by XLoadFont";
        if (loads) {
            EXPECT_EQ(g_errors, 0) << label;
            XUnloadFont(display, id);
        } else {
            // The count is read straight after the call with no XSync, so the error has to reach
            // the handler before XLoadFont returns.
            EXPECT_EQ(g_errors, 1) << label << ": XLoadFont reports BadName";
            EXPECT_EQ(g_error_code, BadName) << label;
            EXPECT_EQ(g_request_code, X_OpenFont) << label;
        }
        // Listing is stricter than loading: these names must list nothing in either behaviour,
        // even where the layer loads a font for them. The count starts at -1 to prove that the
        // call sets it to 0.
        if (!c.x_font) {
            int count = -1;
            char **names = XListFonts(display, c.name.c_str(), 10, &count);
            EXPECT_EQ(names, nullptr) << label << ": XListFonts lists nothing";
            EXPECT_EQ(count, 0) << label;
            XFreeFontNames(names);
        }
    }
    XSetErrorHandler(previous);
}

// The committed private pages: a leak of the per_char blocks shows as growth.
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    // The function is declared for the shorter structure, hence the cast; the size in cb tells it
    // that the extended one, with PrivateUsage, was passed.
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory), sizeof memory);
    // A zero here means the figure was not supplied, and the address space is then walked to add
    // it up.
    if (memory.PrivateUsage) return memory.PrivateUsage;
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    // Each step begins where the last region ended, and the walk stops when VirtualQuery no longer
    // fills a whole record, past the end of the addresses it can describe. Only committed private
    // regions are added, so reserved space and mapped files do not count.
    for (const char *at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize;
         at = static_cast<const char *>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    return committed;
}

TEST_F(FontMetrics, LoadingAndFreeingKeepsMemoryFlat) {
    // Goes through each way of getting a record, paired with the call that releases it: loaded,
    // queried from a loaded font, queried from a bare id, and listed with info. The assertion
    // inside leaves only this one cycle, not the test.
    auto cycle = [&] {
        XFontStruct *font = XLoadQueryFont(display, "9x15");
        ASSERT_NE(font, nullptr);
        XFreeFontInfo(nullptr, XQueryFont(display, font->fid), 1);
        XFreeFont(display, font);
        const Font id = XLoadFont(display, "-adobe-helvetica-medium-r-normal--12-*");
        XFreeFontInfo(nullptr, XQueryFont(display, id), 1);
        XUnloadFont(display, id);
        int count = 0;
        XFontStruct *info = nullptr;
        char **names = XListFontsWithInfo(display, "6x1?", 4, &count, &info);
        XFreeFontInfo(names, info, count);
    };
    // The first rounds let caches and the heap reach their working size, so that one-time growth
    // is not taken for a leak.
    for (int i = 0; i < 50; ++i) cycle();
    const SIZE_T before = PrivateBytes();
    const int kCycles = 400;
    for (int i = 0; i < kCycles; ++i) cycle();
    const SIZE_T after = PrivateBytes();
    // Each cycle makes five XFontStructs, each with 224 entries of 24 bytes:
    // a leak of them grows the figure by well over 2 MB.
    const long long growth = (long long)after - (long long)before;
    std::printf("private bytes before %llu, after %d cycles %llu (growth %lld)\n", (unsigned long long)before,
                kCycles, (unsigned long long)after, growth);
    // The limit of 1048576 bytes over 400 cycles allows about 2621 bytes a cycle. Losing a single
    // block of 224 × 24 = 5376 bytes each time would come to 2150400 and fail.
    EXPECT_LT(growth, 1 << 20) << "private bytes grew from " << before << " to " << after;
}

}  // namespace
