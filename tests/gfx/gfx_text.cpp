// Fonts from XLFD names, their metrics, and text measured and drawn. Glyphs
// and metrics are the platform's (faces may be substituted): the checks are
// relations, never pixel counts of particular glyphs.
#include "gfx_fixture.h"
#include "../portable/xlfd_cases.h"

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

using Text = Drawing;

// Reads back the LOGFONTW behind a loaded font by looking its fid up in FontTable. An unknown id
// fails the test but does not stop it: a gtest ASSERT cannot be used in a function that returns a
// value, so the caller goes on with a zeroed record.
LOGFONTW FontOf(const XFontStruct *info) {
    LOGFONTW logfont{};
    auto entry = FontTable().find(info->fid);
    EXPECT_NE(entry, FontTable().end()) << "font id " << info->fid;
    if (entry != FontTable().end()) GetObjectW(entry->second.font, sizeof(logfont), &logfont);
    return logfont;
}

// Keeps only the low char of each wide character, so the result is faithful for ASCII face names
// alone. The text must be NUL-terminated.
std::string Narrow(const wchar_t *text) {
    std::string out;
    for (; *text; ++text) out += char(*text);
    return out;
}

TEST_F(Text, NamesMapToTheTwoFacesWithTheirParameters) {
    for (const xlfd_cases::Case &c : xlfd_cases::kCases) {
        if (c.height < -1000) continue;  // a name-mapping case: no such font is made here
        XFontStruct *info = XLoadQueryFont(display, c.name);
        ASSERT_NE(info, nullptr) << (c.name ? c.name : "NULL");
        const LOGFONTW logfont = FontOf(info);
        // A case may have a null name, and building a std::string from a null pointer is
        // undefined, hence the substitute label.
        const std::string label = c.name ? c.name : "NULL";
        EXPECT_EQ(Narrow(logfont.lfFaceName), c.face) << label;
        EXPECT_EQ(logfont.lfHeight, c.height) << label;
        EXPECT_EQ(logfont.lfWeight, c.weight) << label;
        EXPECT_EQ(logfont.lfItalic != 0, c.italic) << label;
        // The expected pitch and family follow from the face: one value for Consolas, the other
        // for any other face in the table.
        EXPECT_EQ(logfont.lfPitchAndFamily, std::string(c.face) == "Consolas" ? 0x31 : 0x22) << label;
        EXPECT_GT(info->ascent + info->descent, 0) << label;
        EXPECT_EQ(info->min_bounds.ascent, info->ascent) << label;
        EXPECT_EQ(info->max_bounds.descent, info->descent) << label;
        EXPECT_LE(info->min_bounds.width, info->max_bounds.width) << label;
        EXPECT_EQ(info->min_char_or_byte2, 32u) << label;
        EXPECT_EQ(info->max_char_or_byte2, 255u) << label;
        // With no per-character table, a caller cannot add up widths itself and depends on
        // XTextWidth or the bounds.
        EXPECT_EQ(info->per_char, nullptr) << label;
        XFreeFont(display, info);
    }
}

TEST_F(Text, FixedFontsMeasureEveryCharacterAsWideAsM) {
    XFontStruct *info = XLoadQueryFont(display, "fixed");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->min_bounds.width, info->max_bounds.width);
    EXPECT_GT(info->max_bounds.width, 0);
    EXPECT_EQ(XTextWidth(info, "MMMM", 4), 4 * info->max_bounds.width);
    EXPECT_EQ(XTextWidth(info, "MMMM", 2), 2 * info->max_bounds.width) << "count bytes only";
    // The count covers all five bytes of the literal, yet only the two before the NUL are
    // measured.
    EXPECT_EQ(XTextWidth(info, "MM\0MM", 5), 2 * info->max_bounds.width) << "stops at a NUL byte";
    XFreeFont(display, info);
}

TEST_F(Text, EveryLoadHasItsOwnIdAndRecord) {
    XFontStruct *first = XLoadQueryFont(display, "helvetica");
    XFontStruct *second = XLoadQueryFont(display, "helvetica");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Holds only while no other font is loaded between the two calls above.
    EXPECT_EQ(second->fid, first->fid + 1) << "ids count successful loads";
    EXPECT_EQ(FontTable().at(first->fid).info, first);
    EXPECT_EQ(FontTable().at(second->fid).info, second);

    // The id is copied out first because the record must not be read once XFreeFont has released
    // it.
    const Font gone = first->fid;
    EXPECT_EQ(XFreeFont(display, first), 1);
    EXPECT_EQ(FontTable().count(gone), 0u);
    EXPECT_EQ(XFreeFont(display, nullptr), 0);

    // A caller-made record with a live font's id must not free that font.
    XFontStruct impostor{};
    impostor.fid = second->fid;
    // The call still reports 1. The table entry points at second, not at this record, so the font
    // stays loaded.
    EXPECT_EQ(XFreeFont(display, &impostor), 1);
    EXPECT_EQ(FontTable().count(second->fid), 1u);
    XFreeFont(display, second);
}

TEST_F(Text, TextWidthOfNothingAndOfFontsItDoesNotKnow) {
    XFontStruct *info = XLoadQueryFont(display, "helvetica");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(XTextWidth(info, "abc", 0), 0);
    EXPECT_EQ(XTextWidth(info, "abc", -3), 0);
    EXPECT_EQ(XTextWidth(info, nullptr, 3), 0);
    EXPECT_EQ(XTextWidth(nullptr, "abc", 3), 0);
    EXPECT_GT(XTextWidth(info, "abc", 3), XTextWidth(info, "abc", 1));

    XFontStruct own{};  // filled in by the caller: its fid names no loaded font
    own.fid = 0x7777;
    own.max_bounds.width = 7;
    // With an unknown fid the width is the byte count times max_bounds.width: 5 * 7 = 35.
    EXPECT_EQ(XTextWidth(&own, "hello", 5), 35);
    own.max_bounds.width = 0x10000;
    // The string holds one character, so this result can only come from multiplying the count by
    // the maximum width, 0x7FFFFFFF * 0x10000, which does not fit an int and is clamped to its
    // largest value.
    EXPECT_EQ(XTextWidth(&own, "x", 0x7FFFFFFF), 0x7FFFFFFF) << "saturates instead of overflowing";

    // Taken before the free, since info is invalid afterwards. The copy's fid then names no loaded
    // font, so the width falls back to four times the maximum, as for a caller-made record.
    const XFontStruct copy = *info;
    XFreeFont(display, info);
    XFontStruct stale = copy;
    EXPECT_EQ(XTextWidth(&stale, "abcd", 4), 4 * copy.max_bounds.width) << "after XFreeFont";
}

TEST_F(Text, DrawStringPutsTheTextOnTheBaseline) {
    XFontStruct *info = XLoadQueryFont(display, "-misc-fixed-bold-r-normal--20-*");
    ASSERT_NE(info, nullptr);
    // Differs from both the foreground and the background set below, so a pixel that no longer has
    // this value was touched by the drawing.
    const uint32_t fill = 0x123456;
    const Pixmap p = MakePixmap(120, 40, fill);
    XSetFont(display, gc, info->fid);
    XSetForeground(display, gc, 0xFFFFFF);
    XSetBackground(display, gc, 0x000000);
    const int baseline = 30;
    ASSERT_EQ(XDrawString(display, p, gc, 5, baseline, "HIH", 3), 1);

    // The starting values lie outside the 120 by 40 pixmap, so the first changed pixel replaces
    // all four limits.
    int changed = 0, min_x = 1000, max_x = -1, min_y = 1000, max_y = -1;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (PixelAt(p, x, y) == fill) continue;
            ++changed;
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        }
    }
    ASSERT_GT(changed, 0) << "the string drew nothing";
    EXPECT_GE(min_x, 5);
    // Allows two pixels beyond the measured width for glyph edges that spill over the advance.
    EXPECT_LT(max_x, 5 + XTextWidth(info, "HIH", 3) + 2);
    EXPECT_GE(min_y, baseline - info->ascent) << "nothing above the ascent";
    // With the baseline at 30, this check and the next confine the lowest changed row to 27, 28 or
    // 29; row 30 itself stays untouched.
    EXPECT_LT(max_y, baseline) << "capitals sit on the baseline";
    EXPECT_GT(max_y, baseline - 4) << "and reach down to it";

    // No background rectangle: XDrawImageString leaves the pixels around the
    // glyphs as they were.
    const Pixmap q = MakePixmap(120, 40, fill);
    // Same GC, position, size and fill as for p, so the two pixmaps can be compared whole.
    ASSERT_EQ(XDrawImageString(display, q, gc, 5, baseline, "HIH", 3), 1);
    EXPECT_EQ(Pixels(q), Pixels(p)) << "XDrawImageString draws as XDrawString does";
    EXPECT_EQ(CountPixels(q, 0x000000, 0, 0, 120, 40), 0) << "no pixel took the GC background";
    XFreeFont(display, info);
}

TEST_F(Text, MultiByteCharactersAreDrawnAsOneCharacter) {
    XFontStruct *info = XLoadQueryFont(display, "helvetica");
    ASSERT_NE(info, nullptr);
    XSetFont(display, gc, info->fid);
    XSetForeground(display, gc, 0xFFFFFF);
    const Pixmap p = MakePixmap(40, 30);
    ASSERT_EQ(XDrawString(display, p, gc, 4, 20, "\xC3\xA9", 2), 1);  // U+00E9, two bytes

    // The same character straight through GDI with the same font.
    const Pixmap q = MakePixmap(40, 30);
    // Drawing into the pixmap's own memory DC gives a reference image that bypasses the X text
    // calls but uses the same font handle.
    HDC dc = LookupDrawable(q)->memory_dc;
    HGDIOBJ old_font = SelectObject(dc, FontTable().at(info->fid).font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    // Makes y = 20 the baseline, as in XDrawString; GDI's default alignment would take it as the
    // top of the text.
    SetTextAlign(dc, TA_BASELINE);
    TextOutW(dc, 4, 20, L"\u00E9", 1);
    SIZE extent{};
    // Must run while the font is still selected, as the extent is that of the DC's current font.
    GetTextExtentPoint32W(dc, L"\u00E9", 1, &extent);
    // Puts the previous font back so that the handle is not selected in a DC when XFreeFont is
    // called on it below.
    SelectObject(dc, old_font);
    // GDI may batch drawing calls, so the text is forced out before the pixels are compared.
    GdiFlush();
    EXPECT_EQ(Pixels(p), Pixels(q));
    EXPECT_EQ(XTextWidth(info, "\xC3\xA9", 2), extent.cx);
    // length counts bytes: two of the four bytes are the first character only.
    EXPECT_EQ(XTextWidth(info, "\xC3\xA9\xC3\xA9", 2), extent.cx);
    EXPECT_GT(XTextWidth(info, "\xC3\xA9\xC3\xA9", 4), extent.cx);
    XFreeFont(display, info);
}

TEST_F(Text, BadTextInputDrawsNothing) {
    const Pixmap p = MakePixmap(30, 20, 0x112233);
    XSetForeground(display, gc, 0xFFFFFF);
    // Zero length counts as success and returns 1, while a negative length, null text or drawable
    // 0 returns 0.
    EXPECT_EQ(XDrawString(display, p, gc, 2, 15, "abc", 0), 1) << "length 0 draws nothing";
    EXPECT_EQ(XDrawString(display, p, gc, 2, 15, "abc", -1), 0);
    EXPECT_EQ(XDrawString(display, p, gc, 2, 15, nullptr, 3), 0);
    EXPECT_EQ(XDrawImageString(display, p, gc, 2, 15, nullptr, 3), 0);
    EXPECT_EQ(XDrawString(display, 0, gc, 2, 15, "abc", 3), 0);
    // Checks all the calls above at once: p must still hold its fill everywhere.
    EXPECT_EQ(ChangedPixels(p, 0x112233), "none");

    // A GC that names a freed font draws in the DC's own font, without harm.
    XFontStruct *info = XLoadQueryFont(display, "fixed");
    ASSERT_NE(info, nullptr);
    XSetFont(display, gc, info->fid);
    // The GC keeps the id it was given, which now matches no entry in the font table.
    XFreeFont(display, info);
    EXPECT_EQ(XDrawString(display, p, gc, 2, 15, "abc", 3), 1);
    EXPECT_NE(ChangedPixels(p, 0x112233), "none") << "the text is drawn, in whatever font the DC has";
    const Pixmap freed = MakePixmap(4, 4);
    XFreePixmap(display, freed);
    // The id of a freed pixmap is refused just as drawable 0 is.
    EXPECT_EQ(XDrawString(display, freed, gc, 0, 3, "abc", 3), 0);
}

}  // namespace
