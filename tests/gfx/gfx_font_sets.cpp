// Font sets and UTF-8 text through the public calls: a set made from a base
// name list, the extents of Greek text, Greek and Cyrillic drawn (pixels
// inside the logical box, one glyph per character), text lists in and out
// of text properties, output methods and contexts (a context is a font set),
// and per-character extents checked against the text's own measure. Glyph shapes are the platform's: the checks are
// relations, never pixel counts of particular glyphs.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/pixels.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each letter takes two UTF-8 bytes, so strlen gives 8 and letter i starts at byte 2 * i. Tests
// below depend on both numbers.
const char kGreek[] = "\xce\xb1\xce\xb2\xce\xb3\xce\xb4";  // alpha beta gamma delta
// The same four letters as kGreek, one wchar_t each, so the Xwc calls are given a length of 4
// where the byte calls get 8. The two constants must keep spelling the same text, because their
// measures are compared.
const wchar_t kGreekWide[] = L"\x03b1\x03b2\x03b3\x03b4";
const char kCyrillic[] = "\xd0\x96\xd0\xb6\xd0\xaf";          // Zhe zhe Ya
constexpr int kWidth = 200, kHeight = 60;

// GoogleTest builds a fresh fixture for each test, so the connection, pixmap, GC and font set are
// not shared and a test may change the GC freely.
class FontSets : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // At depth 24 a white pixel reads back as 0xFFFFFF, the value Ink compares with. A new
        // pixmap has undefined contents, so a test must call Clear before it draws and reads.
        target = XCreatePixmap(display, XRootWindow(display, 0), kWidth, kHeight, 24);
        gc = XCreateGC(display, target, 0, nullptr);
        // The out parameters start at values the call should not leave behind: a non-null pointer,
        // -1 and a null string. The checks after the call therefore also show that it wrote to all
        // three.
        char **missing = reinterpret_cast<char **>(1);
        int missing_count = -1;
        char *def_string = nullptr;
        set = XCreateFontSet(display, "-*-helvetica-medium-r-normal--18-*, -*-*-medium-r-normal--18-*", &missing,
                             &missing_count, &def_string);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(missing, nullptr) << "no charset is missing";
        EXPECT_EQ(missing_count, 0);
        ASSERT_NE(def_string, nullptr);
        EXPECT_STREQ(def_string, "");
    }
    void TearDown() override {
        // A failed assertion in SetUp skips the test body but still runs TearDown, so the set can
        // be null here. The set and the server objects go before the display they were made on.
        if (set) XFreeFontSet(display, set);
        XFreeGC(display, gc);
        XFreePixmap(display, target);
        XCloseDisplay(display);
    }
    // Leaves the foreground at 0 after the white fill, so whatever is drawn next differs from the
    // background and counts as ink.
    void Clear() {
        XSetForeground(display, gc, 0xFFFFFF);
        XFillRectangle(display, target, gc, 0, 0, kWidth, kHeight);
        XSetForeground(display, gc, 0);
    }
    // The inked (non-white) pixels of the target.
    std::vector<bool> Ink() {
        // One flag per pixel, row by row: pixel (px, py) is at py * kWidth + px. Anything other
        // than pure white is ink, including the grey edge of a smoothed glyph.
        std::vector<bool> ink;
        for (uint32_t p : ReadPixels(display, target, 0, 0, kWidth, kHeight)) ink.push_back(p != 0xFFFFFF);
        return ink;
    }
    Display *display = nullptr;
    Pixmap target = None;
    GC gc = nullptr;
    XFontSet set = nullptr;
};

TEST_F(FontSets, SetReportsItsFontNamesAndLocale) {
    EXPECT_EQ(XSupportsLocale(), True);
    ASSERT_NE(XSetLocaleModifiers(""), nullptr);
    XFontStruct **fonts = nullptr;
    char **names = nullptr;
    // The return value is the number of fonts. Both arrays belong to the font set, so the tests
    // read them without freeing them.
    ASSERT_EQ(XFontsOfFontSet(set, &fonts, &names), 1);
    ASSERT_NE(fonts[0], nullptr);
    EXPECT_STREQ(names[0], "-*-helvetica-medium-r-normal--18-*") << "the first name that loads";
    EXPECT_STREQ(XBaseFontNameListOfFontSet(set), "-*-helvetica-medium-r-normal--18-*, -*-*-medium-r-normal--18-*");
    EXPECT_NE(XLocaleOfFontSet(set), nullptr);
    const XFontSetExtents *extents = XExtentsOfFontSet(set);
    ASSERT_NE(extents, nullptr);
    // Extents are relative to the baseline origin with y growing downwards, so the top of the box
    // is minus the ascent. With an ascent of 14 and a descent of 4, y is -14 and the height 18.
    EXPECT_EQ(extents->max_logical_extent.y, -fonts[0]->ascent);
    EXPECT_EQ(extents->max_logical_extent.height, fonts[0]->ascent + fonts[0]->descent);
    EXPECT_EQ(extents->max_logical_extent.width, fonts[0]->max_bounds.width);
    // Without a base name list no set is made, and the null out parameters must be tolerated on
    // that path too.
    EXPECT_EQ(XCreateFontSet(display, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(FontSets, GreekTextHasExtentsInEveryForm) {
    XFontStruct **fonts = nullptr;
    char **names = nullptr;
    XFontsOfFontSet(set, &fonts, &names);
    const int bytes = int(std::strlen(kGreek));
    const int escapement = Xutf8TextEscapement(set, kGreek, bytes);
    EXPECT_GT(escapement, 0);
    // The length counts bytes, so 4 covers alpha and beta, and the full 8 must measure wider.
    EXPECT_GT(escapement, Xutf8TextEscapement(set, kGreek, 4)) << "four letters advance past two";
    EXPECT_GT(Xutf8TextEscapement(set, kGreek, 4), 0);
    // The Mb form has to read these bytes as UTF-8 to agree; taking each byte as a character would
    // measure eight characters instead of four.
    EXPECT_EQ(XmbTextEscapement(set, kGreek, bytes), escapement);
    EXPECT_EQ(XwcTextEscapement(set, kGreekWide, 4), escapement);
    XRectangle ink{}, logical{};
    EXPECT_EQ(Xutf8TextExtents(set, kGreek, bytes, &ink, &logical), escapement);
    EXPECT_EQ(logical.x, 0);
    EXPECT_EQ(logical.y, -fonts[0]->ascent);
    EXPECT_EQ(logical.width, escapement);
    EXPECT_EQ(logical.height, fonts[0]->ascent + fonts[0]->descent);
    // Ink and logical width are required to be equal, so horizontally the ink rectangle spans the
    // whole advance, not just the marks of the glyphs.
    EXPECT_EQ(ink.width, logical.width);
    XRectangle mb{};
    // Either rectangle may be null when the caller wants just the other; the escapement is still
    // returned.
    EXPECT_EQ(XmbTextExtents(set, kGreek, bytes, nullptr, &mb), escapement);
    EXPECT_EQ(mb.width, logical.width);
    EXPECT_EQ(XwcTextExtents(set, kGreekWide, 4, nullptr, &mb), escapement);
}

TEST_F(FontSets, GreekAndCyrillicAreDrawnInsideTheirBox) {
    XFontStruct **fonts = nullptr;
    char **names = nullptr;
    XFontsOfFontSet(set, &fonts, &names);
    for (const char *text : {kGreek, kCyrillic}) {
        for (int form = 0; form < 3; ++form) {
            // Comparing pointers is enough to pick the label, since the loop's list holds the very
            // arrays kGreek and kCyrillic.
            const std::string what = std::string(text == kGreek ? "Greek" : "Cyrillic") + ", form " + std::to_string(form);
            Clear();
            const int bytes = int(std::strlen(text)), x = 20, y = 35;
            if (form == 0) Xutf8DrawString(display, target, set, gc, x, y, text, bytes);
            if (form == 1) XmbDrawString(display, target, set, gc, x, y, text, bytes);
            // The image form also fills the text's rectangle with the GC's background. SetUp
            // leaves that at the X default of 1, which is not white, so the fill counts as ink and
            // must stay inside the box as well.
            if (form == 2) Xutf8DrawImageString(display, target, set, gc, x, y, text, bytes);
            // The right edge of the box comes from the measuring call, so the test fails if
            // drawing and measuring disagree about the advance.
            const int escapement = Xutf8TextEscapement(set, text, bytes);
            const std::vector<bool> ink = Ink();
            int inside = 0, outside = 0;
            // The box, widened by two pixels for glyphs that overhang their advance.
            for (int py = 0; py < kHeight; ++py)
                for (int px = 0; px < kWidth; ++px) {
                    if (!ink[size_t(py * kWidth + px)]) continue;
                    // Edges are half open. With an ascent of 14 and a descent of 4, a baseline at
                    // 35 allows rows 21 to 38. The two spare pixels apply to the left and right
                    // sides, not to the top and bottom.
                    const bool in = px >= x - 2 && px < x + escapement + 2 && py >= y - fonts[0]->ascent &&
                                    py < y + fonts[0]->descent;
                    (in ? inside : outside)++;
                }
            // A low bound that shows something was drawn without tying the test to the shape of a
            // particular glyph.
            EXPECT_GT(inside, 10) << what << ": pixels in the box";
            EXPECT_EQ(outside, 0) << what << ": pixels outside the box";
        }
    }
}

TEST_F(FontSets, EachGreekLetterHasItsOwnGlyphAndTheGCKeepsItsFont) {
    Font own = XLoadFont(display, "fixed");
    // Gives the GC a font that is not from the set, so the check at the end can tell whether
    // drawing with the set replaced it.
    XSetFont(display, gc, own);
    std::vector<std::vector<bool>> glyphs;
    for (int i = 0; i < 4; ++i) {
        Clear();
        // Passes one letter at a time: for i = 2 the offset is 4, which is gamma. All are drawn at
        // the same position, so two pictures differ just when the glyphs do; one substitute box
        // for every letter would make them equal.
        Xutf8DrawString(display, target, set, gc, 10, 35, kGreek + 2 * i, 2);
        glyphs.push_back(Ink());
    }
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k < 4; ++k) EXPECT_NE(glyphs[size_t(i)], glyphs[size_t(k)]) << "letters " << i << " and " << k;
    XGCValues values{};
    ASSERT_NE(XGetGCValues(display, gc, GCFont, &values), 0);
    EXPECT_EQ(values.font, own) << "the GC's own font after drawing with the set";
    XUnloadFont(display, own);
}

TEST_F(FontSets, TextItemsFollowOneAnother) {
    char alpha[] = "\xce\xb1\xce\xb2", cyr[] = "\xd0\x96";
    // The second item shifts its start by a delta of 7 pixels, and its null font set means it goes
    // on with the set of the item before. If the first item advances 20 pixels, the second starts
    // at 15 + 20 + 7 = 42.
    XmbTextItem items[] = {{alpha, 4, 0, set}, {cyr, 2, 7, nullptr}};
    Clear();
    Xutf8DrawText(display, target, gc, 15, 35, items, 2);
    const std::vector<bool> together = Ink();
    Clear();
    Xutf8DrawString(display, target, set, gc, 15, 35, alpha, 4);
    Xutf8DrawString(display, target, set, gc, 15 + Xutf8TextEscapement(set, alpha, 4) + 7, 35, cyr, 2);
    EXPECT_EQ(together, Ink()) << "the second item starts at the first's advance plus its delta";
}

TEST_F(FontSets, TextListsGoThroughTextProperties) {
    const std::string greek = kGreek;
    char *list[] = {const_cast<char *>(kGreek), const_cast<char *>("x")};
    XTextProperty property{};
    // Success is zero. A positive result counts characters that could not be converted, and a
    // negative one is an error, so the exact value matters here and in the lossy case below.
    ASSERT_EQ(Xutf8TextListToTextProperty(display, list, 2, XUTF8StringStyle, &property), Success);
    EXPECT_EQ(property.encoding, XInternAtom(display, "UTF8_STRING", False));
    EXPECT_EQ(property.format, 8);
    // Strings are separated by a NUL and the last one's terminator is not counted: 8 Greek bytes,
    // one NUL and one x make 10.
    EXPECT_EQ(property.nitems, greek.size() + 2);
    char **back = nullptr;
    int count = 0;
    ASSERT_EQ(Xutf8TextPropertyToTextList(display, &property, &back, &count), Success);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(back[0], greek);
    EXPECT_STREQ(back[1], "x");
    // The list and the property value are separate allocations with their own release calls, and
    // both are due before the variables are reused for the next conversion.
    XFreeStringList(back);
    XFree(property.value);

    // STRING holds Latin-1: e-acute converts, alpha does not and is counted.
    char *mixed[] = {const_cast<char *>("\xc3\xa9\xce\xb1")};
    // The result 1 is the count of unconverted characters, not a failure: the property is still
    // filled in and has to be freed.
    ASSERT_EQ(XmbTextListToTextProperty(display, mixed, 1, XStringStyle, &property), 1);
    EXPECT_EQ(property.encoding, XA_STRING);
    ASSERT_EQ(property.nitems, 2u);
    // The two UTF-8 bytes C3 A9 become the single Latin-1 byte E9, and alpha becomes a question
    // mark, hence two items from four input bytes.
    EXPECT_EQ(property.value[0], 0xE9);
    EXPECT_EQ(property.value[1], '?');
    ASSERT_EQ(XmbTextPropertyToTextList(display, &property, &back, &count), Success);
    ASSERT_EQ(count, 1);
    // Going back, E9 expands to C3 A9 again, while the question mark stays: the replaced alpha
    // cannot be recovered.
    EXPECT_STREQ(back[0], "\xc3\xa9?");
    XFreeStringList(back);
    XFree(property.value);

    char *latin[] = {const_cast<char *>("\xc3\xa9t\xc3\xa9")};
    ASSERT_EQ(Xutf8TextListToTextProperty(display, latin, 1, XStdICCTextStyle, &property), Success);
    EXPECT_EQ(property.encoding, XA_STRING) << "Latin-1 text goes as STRING";
    XFree(property.value);
    // A count of 1 takes just the Greek entry of list. With this style the text decides the
    // encoding, so the same call as above now gives a different one.
    ASSERT_EQ(Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property), Success);
    EXPECT_EQ(property.encoding, XInternAtom(display, "UTF8_STRING", False)) << "Greek does not fit STRING";
    XFree(property.value);

    wchar_t *wide[] = {const_cast<wchar_t *>(kGreekWide), const_cast<wchar_t *>(L"")};
    ASSERT_EQ(XwcTextListToTextProperty(display, wide, 2, XUTF8StringStyle, &property), Success);
    // 8 Greek bytes and one separator make 9. The empty second string adds no bytes, and the
    // separator alone is what lets it come back as a second entry below.
    EXPECT_EQ(property.nitems, greek.size() + 1) << "the Greek text, a NUL and an empty string";
    // Building the string from a plain pointer stops at the first NUL, so this compares the first
    // entry alone.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(property.value)), greek);
    wchar_t **wide_back = nullptr;
    ASSERT_EQ(XwcTextPropertyToTextList(display, &property, &wide_back, &count), Success);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::wstring(wide_back[0]), std::wstring(kGreekWide));
    EXPECT_EQ(std::wstring(wide_back[1]), L"");
    XwcFreeStringList(wide_back);
    XFree(property.value);

    unsigned char bytes[] = "abc";
    // The value points at a local array, so unlike the properties above it must not be passed to
    // XFree. Integer data is not a text encoding and is refused.
    XTextProperty other{bytes, XA_INTEGER, 8, 3};
    EXPECT_EQ(Xutf8TextPropertyToTextList(display, &other, &back, &count), XConverterNotFound);
    other.encoding = XA_STRING;
    // The encoding is now acceptable, so the refusal must come from the format: STRING text is
    // made of 8-bit items.
    other.format = 16;
    EXPECT_EQ(Xutf8TextPropertyToTextList(display, &other, &back, &count), XConverterNotFound);
}

}  // namespace

// ---- output methods and per-character extents ---------------------------------

namespace {

// The same list SetUp uses. The two have to stay equal, because a context made from this one is
// measured against the fixture's set.
const char kBaseNames[] = "-*-helvetica-medium-r-normal--18-*, -*-*-medium-r-normal--18-*";

TEST_F(FontSets, OutputMethodAndContextRoundTrip) {
    XOM om = XOpenOM(display, nullptr, nullptr, nullptr);
    ASSERT_NE(om, nullptr);
    EXPECT_EQ(XDisplayOfOM(om), display);
    // A null second argument asks for the current locale without changing it.
    const char *locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(XLocaleOfOM(om), nullptr);
    EXPECT_STREQ(XLocaleOfOM(om), locale ? locale : "C");

    XOMCharSetList required{-1, nullptr};
    XOMOrientation *orientation = nullptr;
    Bool directional = False, contextual = False;
    // The arguments are name and value pairs closed by a null, without which the call would read
    // past its arguments. It returns null on success, or else the name of the first value it could
    // not handle, as the checks below show.
    EXPECT_EQ(XGetOMValues(om, XNRequiredCharSet, &required, XNQueryOrientation, &orientation,
                           XNDirectionalDependentDrawing, &directional, XNContextualDrawing, &contextual, nullptr),
              nullptr);
    ASSERT_EQ(required.charset_count, 1);
    EXPECT_STREQ(required.charset_list[0], "ISO10646-1");
    ASSERT_NE(orientation, nullptr);
    ASSERT_EQ(orientation->num_orientation, 1);
    EXPECT_EQ(orientation->orientation[0], XOMOrientation_LTR_TTB);
    XFree(orientation);
    EXPECT_EQ(directional, True) << "the platform orders right-to-left text as it draws";
    EXPECT_EQ(contextual, True) << "the platform shapes joining scripts as it draws";
    EXPECT_STREQ(XGetOMValues(om, "noSuchValue", &directional, nullptr), "noSuchValue");
    EXPECT_STREQ(XSetOMValues(om, XNRequiredCharSet, &required, nullptr), XNRequiredCharSet) << "read-only";

    XOC oc = XCreateOC(om, XNBaseFontName, kBaseNames, XNResourceName, "label", nullptr);
    ASSERT_NE(oc, nullptr);
    EXPECT_EQ(XOMOfOC(oc), om);
    char *base = nullptr, *def_string = nullptr, *resource_name = nullptr, *resource_class = nullptr;
    XOMCharSetList missing{-1, nullptr};
    XOMFontInfo info{};
    // Orientation and the automatic flag start at the opposite of what is expected, so a query
    // that left them untouched would fail.
    XOrientation now = XOMOrientation_Context;
    Bool automatic = True;
    EXPECT_EQ(XGetOCValues(oc, XNBaseFontName, &base, XNMissingCharSet, &missing, XNDefaultString, &def_string,
                           XNFontInfo, &info, XNOrientation, &now, XNOMAutomatic, &automatic, XNResourceName,
                           &resource_name, XNResourceClass, &resource_class, nullptr),
              nullptr);
    EXPECT_STREQ(base, kBaseNames);
    EXPECT_EQ(missing.charset_count, 0);
    EXPECT_STREQ(def_string, "");
    ASSERT_EQ(info.num_font, 1);
    EXPECT_STREQ(info.font_name_list[0], "-*-helvetica-medium-r-normal--18-*") << "the first name that loads";
    ASSERT_NE(info.font_struct_list[0], nullptr);
    EXPECT_GT(info.font_struct_list[0]->ascent + info.font_struct_list[0]->descent, 0);
    EXPECT_EQ(now, XOMOrientation_LTR_TTB);
    EXPECT_EQ(automatic, False) << "made by XCreateOC";
    EXPECT_STREQ(resource_name, "label");
    EXPECT_EQ(resource_class, nullptr) << "never set";
    // The context is a font set: it measures as the fixture's set, made from the same list.
    const int bytes = int(std::strlen(kGreek));
    // In Xlib XOC and XFontSet are the same pointer type, so the context goes straight into the
    // text calls.
    EXPECT_EQ(XmbTextEscapement(oc, kGreek, bytes), XmbTextEscapement(set, kGreek, bytes));

    // Setting takes the values themselves, while getting takes addresses to store them at. The
    // orientation given is the one already in force, so it is accepted.
    EXPECT_EQ(XSetOCValues(oc, XNOrientation, XOMOrientation_LTR_TTB, XNResourceClass, "Label", nullptr), nullptr);
    EXPECT_EQ(XGetOCValues(oc, XNResourceClass, &resource_class, nullptr), nullptr);
    EXPECT_STREQ(resource_class, "Label");
    // The one orientation the method listed above is left to right, so another is refused and its
    // name returned.
    EXPECT_STREQ(XSetOCValues(oc, XNOrientation, XOMOrientation_TTB_RTL, nullptr), XNOrientation);
    EXPECT_STREQ(XSetOCValues(oc, XNBaseFontName, "fixed", nullptr), XNBaseFontName) << "fixed at creation";

    EXPECT_EQ(XCreateOC(om, XNResourceName, "x", nullptr), nullptr) << "no base font name";
    // The base names are valid here, so the null result comes from the unknown name: one bad pair
    // stops the whole creation. The next line shows the same for an unsupported orientation.
    EXPECT_EQ(XCreateOC(om, XNBaseFontName, kBaseNames, "noSuchValue", 1, nullptr), nullptr);
    EXPECT_EQ(XCreateOC(om, XNBaseFontName, kBaseNames, XNOrientation, XOMOrientation_RTL_TTB, nullptr), nullptr);

    XOC second = XCreateOC(om, XNBaseFontName, "fixed", nullptr);
    ASSERT_NE(second, nullptr);
    XDestroyOC(second);
    // The context oc has not been destroyed, unlike second. It must not be used after this call.
    EXPECT_EQ(XCloseOM(om), 1) << "closes with its context still made";
    EXPECT_EQ(XCloseOM(nullptr), 0);
}

TEST_F(FontSets, AFontSetHasAnOutputMethodOfItsOwn) {
    // The test did not open this method, so it does not close it; TearDown frees the font set it
    // came with.
    XOM om = XOMOfOC(set);
    ASSERT_NE(om, nullptr);
    EXPECT_EQ(XDisplayOfOM(om), display);
    Bool automatic = False;
    EXPECT_EQ(XGetOCValues(set, XNOMAutomatic, &automatic, nullptr), nullptr);
    EXPECT_EQ(automatic, True) << "made by XCreateFontSet";
    EXPECT_EQ(XContextDependentDrawing(set), True);
    EXPECT_EQ(XDirectionalDependentDrawing(set), True);
    EXPECT_EQ(XContextualDrawing(set), True);
    EXPECT_EQ(XContextualDrawing(nullptr), False);
}

// Each case: UTF-8 text and how many characters it has, worked out by hand.
struct PerCharCase {
    const char *what;
    const char *text;
    int characters;
};
// Literals are split where a hex escape is followed by a letter such as b, which would otherwise
// be read as another hex digit. The plane 0 case has six bytes but three characters; counting
// UTF-16 units would give four. No text may exceed the 16 entries of the arrays in the test below.
const PerCharCase kPerCharCases[] = {
    {"Latin", "Hello, W", 8},
    {"Greek", kGreek, 4},
    {"Latin, Cyrillic and Greek", "a\xd0\x96" "b\xce\xb1", 4},
    {"a character beyond UTF-16's plane 0 between letters", "x\xf0\x9f\x98\x80y", 3},
    {"one character", "M", 1},
};

TEST_F(FontSets, PerCharacterExtentsAddUpToTheTextsExtents) {
    for (const PerCharCase &c : kPerCharCases) {
        const int bytes = int(std::strlen(c.text));
        XRectangle ink[16], logical[16], overall_ink{}, overall_logical{};
        int count = -1;
        ASSERT_NE(XmbTextPerCharExtents(set, c.text, bytes, ink, logical, 16, &count, &overall_ink, &overall_logical), 0)
            << c.what;
        ASSERT_EQ(count, c.characters) << c.what;
        XRectangle expected_ink{}, expected_logical{};
        // The whole-text call supplies the expected values, so the per-character results are
        // checked against a separate measurement of the same text.
        const int escapement = XmbTextExtents(set, c.text, bytes, &expected_ink, &expected_logical);
        EXPECT_EQ(overall_logical.width, expected_logical.width) << c.what;
        EXPECT_EQ(overall_ink.width, expected_ink.width) << c.what;
        // The edges start at the far ends of the int range so that the first character replaces
        // all four.
        int sum = 0, left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
        int prefix_bytes = 0;
        for (int i = 0; i < count; ++i) {
            // The prefix is given in bytes. For the mixed text the characters start at bytes 0, 1,
            // 3 and 4, and the first one compares with the escapement of no text at all.
            EXPECT_EQ(logical[i].x, XmbTextEscapement(set, c.text, prefix_bytes))
                << c.what << ", character " << i << ": starts where the text before it ends";
            EXPECT_EQ(logical[i].y, expected_logical.y) << c.what << ", character " << i;
            EXPECT_EQ(logical[i].height, expected_logical.height) << c.what << ", character " << i;
            sum += logical[i].width;
            left = std::min<int>(left, ink[i].x);
            // XRectangle has short members of mixed signedness, so the sum is an int; naming the
            // type lets it be compared with the int bound.
            right = std::max<int>(right, ink[i].x + ink[i].width);
            top = std::min<int>(top, ink[i].y);
            bottom = std::max<int>(bottom, ink[i].y + ink[i].height);
            // The next character starts after this one's UTF-8 bytes.
            const unsigned char lead = static_cast<unsigned char>(c.text[prefix_bytes]);
            // The lead byte gives the length of the sequence: 0x61 is below 0x80 and takes 1, 0xD0
            // takes 2 and 0xF0 takes 4. This holds for well-formed UTF-8 with prefix_bytes on the
            // first byte of a character.
            prefix_bytes += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        }
        EXPECT_EQ(sum, escapement) << c.what << ": the widths sum to the escapement";
        EXPECT_EQ(left, overall_ink.x) << c.what << ": overall ink is the union";
        EXPECT_EQ(right, overall_ink.x + overall_ink.width) << c.what;
        EXPECT_EQ(top, overall_ink.y) << c.what;
        EXPECT_EQ(bottom, overall_ink.y + overall_ink.height) << c.what;

        XRectangle utf8[16];
        int utf8_count = -1;
        // Ink and both overall rectangles are left out, so this also covers a caller who wants
        // just the logical boxes.
        ASSERT_NE(Xutf8TextPerCharExtents(set, c.text, bytes, nullptr, utf8, 16, &utf8_count, nullptr, nullptr), 0)
            << c.what;
        ASSERT_EQ(utf8_count, count) << c.what;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(utf8[i].width, logical[i].width) << c.what << ", Xutf8 form, character " << i;
    }
}

TEST_F(FontSets, PerCharacterExtentsOfWideTextAndTooSmallArrays) {
    XRectangle logical[4], overall{};
    int count = -1;
    ASSERT_NE(XwcTextPerCharExtents(set, kGreekWide, 4, nullptr, logical, 4, &count, nullptr, &overall), 0);
    ASSERT_EQ(count, 4);
    XRectangle from_utf8[4];
    XmbTextPerCharExtents(set, kGreek, int(std::strlen(kGreek)), nullptr, from_utf8, 4, &count, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(logical[i].width, from_utf8[i].width) << "character " << i;
    EXPECT_EQ(overall.width, XwcTextEscapement(set, kGreekWide, 4));

    count = -1;
    // An array that is too small gives a zero status, but the count is still set, so a caller can
    // allocate that many entries and call again.
    EXPECT_EQ(XmbTextPerCharExtents(set, kGreek, int(std::strlen(kGreek)), nullptr, logical, 3, &count, nullptr,
                                    nullptr),
              0)
        << "four characters in an array of three";
    EXPECT_EQ(count, 4) << "the count the array needs";
    count = -1;
    // Empty text is a success with no characters, even with a capacity of 0. overall still holds
    // the Greek width from the first call, so the zero below shows that it was written again.
    EXPECT_NE(XmbTextPerCharExtents(set, "", 0, nullptr, logical, 0, &count, nullptr, &overall), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(overall.width, 0);
    EXPECT_EQ(XmbTextPerCharExtents(nullptr, "a", 1, nullptr, logical, 4, &count, nullptr, nullptr), 0);
}

}  // namespace
