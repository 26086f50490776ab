// Font sets and UTF-8 text through the public calls: a set made from a base
// name list, the extents of Greek text, Greek and Cyrillic drawn (pixels
// inside the logical box, one glyph per character), and text lists in and out
// of text properties. Glyph shapes are the platform's: the checks are
// relations, never pixel counts of particular glyphs.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/pixels.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kGreek[] = "\xce\xb1\xce\xb2\xce\xb3\xce\xb4";  // alpha beta gamma delta
const wchar_t kGreekWide[] = L"\x03b1\x03b2\x03b3\x03b4";
const char kCyrillic[] = "\xd0\x96\xd0\xb6\xd0\xaf";          // Zhe zhe Ya
constexpr int kWidth = 200, kHeight = 60;

class FontSets : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        target = XCreatePixmap(display, XRootWindow(display, 0), kWidth, kHeight, 24);
        gc = XCreateGC(display, target, 0, nullptr);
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
        if (set) XFreeFontSet(display, set);
        XFreeGC(display, gc);
        XFreePixmap(display, target);
        XCloseDisplay(display);
    }
    void Clear() {
        XSetForeground(display, gc, 0xFFFFFF);
        XFillRectangle(display, target, gc, 0, 0, kWidth, kHeight);
        XSetForeground(display, gc, 0);
    }
    // The inked (non-white) pixels of the target.
    std::vector<bool> Ink() {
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
    ASSERT_EQ(XFontsOfFontSet(set, &fonts, &names), 1);
    ASSERT_NE(fonts[0], nullptr);
    EXPECT_STREQ(names[0], "-*-helvetica-medium-r-normal--18-*") << "the first name that loads";
    EXPECT_STREQ(XBaseFontNameListOfFontSet(set), "-*-helvetica-medium-r-normal--18-*, -*-*-medium-r-normal--18-*");
    EXPECT_NE(XLocaleOfFontSet(set), nullptr);
    const XFontSetExtents *extents = XExtentsOfFontSet(set);
    ASSERT_NE(extents, nullptr);
    EXPECT_EQ(extents->max_logical_extent.y, -fonts[0]->ascent);
    EXPECT_EQ(extents->max_logical_extent.height, fonts[0]->ascent + fonts[0]->descent);
    EXPECT_EQ(extents->max_logical_extent.width, fonts[0]->max_bounds.width);
    EXPECT_EQ(XCreateFontSet(display, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(FontSets, GreekTextHasExtentsInEveryForm) {
    XFontStruct **fonts = nullptr;
    char **names = nullptr;
    XFontsOfFontSet(set, &fonts, &names);
    const int bytes = int(std::strlen(kGreek));
    const int escapement = Xutf8TextEscapement(set, kGreek, bytes);
    EXPECT_GT(escapement, 0);
    EXPECT_GT(escapement, Xutf8TextEscapement(set, kGreek, 4)) << "four letters advance past two";
    EXPECT_GT(Xutf8TextEscapement(set, kGreek, 4), 0);
    EXPECT_EQ(XmbTextEscapement(set, kGreek, bytes), escapement);
    EXPECT_EQ(XwcTextEscapement(set, kGreekWide, 4), escapement);
    XRectangle ink{}, logical{};
    EXPECT_EQ(Xutf8TextExtents(set, kGreek, bytes, &ink, &logical), escapement);
    EXPECT_EQ(logical.x, 0);
    EXPECT_EQ(logical.y, -fonts[0]->ascent);
    EXPECT_EQ(logical.width, escapement);
    EXPECT_EQ(logical.height, fonts[0]->ascent + fonts[0]->descent);
    EXPECT_EQ(ink.width, logical.width);
    XRectangle mb{};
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
            const std::string what = std::string(text == kGreek ? "Greek" : "Cyrillic") + ", form " + std::to_string(form);
            Clear();
            const int bytes = int(std::strlen(text)), x = 20, y = 35;
            if (form == 0) Xutf8DrawString(display, target, set, gc, x, y, text, bytes);
            if (form == 1) XmbDrawString(display, target, set, gc, x, y, text, bytes);
            if (form == 2) Xutf8DrawImageString(display, target, set, gc, x, y, text, bytes);
            const int escapement = Xutf8TextEscapement(set, text, bytes);
            const std::vector<bool> ink = Ink();
            int inside = 0, outside = 0;
            // The box, widened by two pixels for glyphs that overhang their advance.
            for (int py = 0; py < kHeight; ++py)
                for (int px = 0; px < kWidth; ++px) {
                    if (!ink[size_t(py * kWidth + px)]) continue;
                    const bool in = px >= x - 2 && px < x + escapement + 2 && py >= y - fonts[0]->ascent &&
                                    py < y + fonts[0]->descent;
                    (in ? inside : outside)++;
                }
            EXPECT_GT(inside, 10) << what << ": pixels in the box";
            EXPECT_EQ(outside, 0) << what << ": pixels outside the box";
        }
    }
}

TEST_F(FontSets, EachGreekLetterHasItsOwnGlyphAndTheGCKeepsItsFont) {
    Font own = XLoadFont(display, "fixed");
    XSetFont(display, gc, own);
    std::vector<std::vector<bool>> glyphs;
    for (int i = 0; i < 4; ++i) {
        Clear();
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
    ASSERT_EQ(Xutf8TextListToTextProperty(display, list, 2, XUTF8StringStyle, &property), Success);
    EXPECT_EQ(property.encoding, XInternAtom(display, "UTF8_STRING", False));
    EXPECT_EQ(property.format, 8);
    EXPECT_EQ(property.nitems, greek.size() + 2);
    char **back = nullptr;
    int count = 0;
    ASSERT_EQ(Xutf8TextPropertyToTextList(display, &property, &back, &count), Success);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(back[0], greek);
    EXPECT_STREQ(back[1], "x");
    XFreeStringList(back);
    XFree(property.value);

    // STRING holds Latin-1: e-acute converts, alpha does not and is counted.
    char *mixed[] = {const_cast<char *>("\xc3\xa9\xce\xb1")};
    ASSERT_EQ(XmbTextListToTextProperty(display, mixed, 1, XStringStyle, &property), 1);
    EXPECT_EQ(property.encoding, XA_STRING);
    ASSERT_EQ(property.nitems, 2u);
    EXPECT_EQ(property.value[0], 0xE9);
    EXPECT_EQ(property.value[1], '?');
    ASSERT_EQ(XmbTextPropertyToTextList(display, &property, &back, &count), Success);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(back[0], "\xc3\xa9?");
    XFreeStringList(back);
    XFree(property.value);

    char *latin[] = {const_cast<char *>("\xc3\xa9t\xc3\xa9")};
    ASSERT_EQ(Xutf8TextListToTextProperty(display, latin, 1, XStdICCTextStyle, &property), Success);
    EXPECT_EQ(property.encoding, XA_STRING) << "Latin-1 text goes as STRING";
    XFree(property.value);
    ASSERT_EQ(Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property), Success);
    EXPECT_EQ(property.encoding, XInternAtom(display, "UTF8_STRING", False)) << "Greek does not fit STRING";
    XFree(property.value);

    wchar_t *wide[] = {const_cast<wchar_t *>(kGreekWide), const_cast<wchar_t *>(L"")};
    ASSERT_EQ(XwcTextListToTextProperty(display, wide, 2, XUTF8StringStyle, &property), Success);
    EXPECT_EQ(property.nitems, greek.size() + 1) << "the Greek text, a NUL and an empty string";
    EXPECT_EQ(std::string(reinterpret_cast<char *>(property.value)), greek);
    wchar_t **wide_back = nullptr;
    ASSERT_EQ(XwcTextPropertyToTextList(display, &property, &wide_back, &count), Success);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::wstring(wide_back[0]), std::wstring(kGreekWide));
    EXPECT_EQ(std::wstring(wide_back[1]), L"");
    XwcFreeStringList(wide_back);
    XFree(property.value);

    unsigned char bytes[] = "abc";
    XTextProperty other{bytes, XA_INTEGER, 8, 3};
    EXPECT_EQ(Xutf8TextPropertyToTextList(display, &other, &back, &count), XConverterNotFound);
    other.encoding = XA_STRING;
    other.format = 16;
    EXPECT_EQ(Xutf8TextPropertyToTextList(display, &other, &back, &count), XConverterNotFound);
}

}  // namespace
