// Per-character metrics as Xlib documents them, for the X behaviour: each
// character's bearings, advance, ascent and descent from the platform's
// glyph, the bounds over the glyphs, and text extents summed from them. The
// per_char array lives in the XFontStruct's own block, right after it, so
// that whatever frees the XFontStruct (XFreeFont, XFreeFontInfo,
// XCloseDisplay) frees it too: one owner, one free.
#include "gfx/gfx_state.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// The glyph GDI draws for the UTF-16 unit code, missing or not (a character
// the face lacks draws the face's missing-character glyph). A glyph without
// ink (a space) has all four ink members 0, as X's fonts give it.
XCharStruct MeasureGlyph(HDC dc, UINT code) {
    XCharStruct metrics{};
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineW(dc, code, GGO_METRICS, &glyph, 0, nullptr, &kIdentity) == GDI_ERROR) return metrics;
    metrics.width = glyph.gmCellIncX;
    GLYPHMETRICS bitmap_glyph{};
    const DWORD ink = GetGlyphOutlineW(dc, code, GGO_BITMAP, &bitmap_glyph, 0, nullptr, &kIdentity);
    if (ink == 0 || ink == GDI_ERROR) return metrics;
    metrics.lbearing = glyph.gmptGlyphOrigin.x;
    metrics.rbearing = glyph.gmptGlyphOrigin.x + int(glyph.gmBlackBoxX);
    metrics.ascent = glyph.gmptGlyphOrigin.y;
    metrics.descent = int(glyph.gmBlackBoxY) - glyph.gmptGlyphOrigin.y;
    return metrics;
}

bool FaceHas(HDC dc, wchar_t code) {
    WORD index = 0;
    return GetGlyphIndicesW(dc, &code, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
}

bool IsEmpty(const XCharStruct &c) {
    return !c.lbearing && !c.rbearing && !c.width && !c.ascent && !c.descent && !c.attributes;
}

void Widen(XCharStruct &low, XCharStruct &high, const XCharStruct &c) {
    low.lbearing = std::min(low.lbearing, c.lbearing), high.lbearing = std::max(high.lbearing, c.lbearing);
    low.rbearing = std::min(low.rbearing, c.rbearing), high.rbearing = std::max(high.rbearing, c.rbearing);
    low.width = std::min(low.width, c.width), high.width = std::max(high.width, c.width);
    low.ascent = std::min(low.ascent, c.ascent), high.ascent = std::max(high.ascent, c.ascent);
    low.descent = std::min(low.descent, c.descent), high.descent = std::max(high.descent, c.descent);
}

size_t CharacterCount(const XFontStruct &info) {
    if (info.max_char_or_byte2 < info.min_char_or_byte2) return 0;
    return size_t(info.max_char_or_byte2 - info.min_char_or_byte2) + 1;
}

// The X behaviour's XFontStruct: per_char filled from the glyphs, the bounds
// over the characters the face has, then the properties read from them.
XFontStruct *WithPerChar(HFONT font, XFontStruct *info) {
    const size_t count = CharacterCount(*info);  // at most 256: the range is one byte's
    const size_t bytes = sizeof(XFontStruct) + count * sizeof(XCharStruct) + kFontPropertyCount * sizeof(XFontProp);
    auto *block = static_cast<XFontStruct *>(std::realloc(info, bytes));
    if (!block) {
        std::free(info);
        return nullptr;
    }
    auto *chars = reinterpret_cast<XCharStruct *>(block + 1);
    HDC dc = MeasuringDC(font);
    bool all_exist = dc != nullptr, any = false;
    XCharStruct low{}, high{};
    for (size_t i = 0; i < count; ++i) {
        const UINT code = UINT(block->min_char_or_byte2 + i);
        chars[i] = XCharStruct{};
        if (!dc || !FaceHas(dc, wchar_t(code))) {
            all_exist = false;
            continue;
        }
        chars[i] = MeasureGlyph(dc, code);
        if (!any) low = high = chars[i];
        Widen(low, high, chars[i]);
        any = true;
    }
    block->per_char = chars;
    block->all_chars_exist = all_exist ? True : False;
    // The platform draws its own box for a character the face lacks; it has
    // no character code, so there is no default character in the range.
    block->default_char = 0;
    if (any) {
        block->min_bounds = low;
        block->max_bounds = high;
    }
    auto *properties = reinterpret_cast<XFontProp *>(chars + count);
    block->n_properties = FillFontProperties(dc, *block, properties);
    block->properties = block->n_properties > 0 ? properties : nullptr;
    return block;
}

// The first nchars bytes as the UTF-16 text the drawing requests draw.
bool TextUnits(const char *string, int nchars, std::wstring &units) {
    units.clear();
    if (!string || nchars <= 0) return true;
    const int bytes = int(strnlen(string, size_t(nchars)));
    const int count = bytes > 0 ? MultiByteToWideChar(CP_UTF8, 0, string, bytes, nullptr, 0) : 0;
    if (count <= 0) return true;
    try {
        units.resize(size_t(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    MultiByteToWideChar(CP_UTF8, 0, string, bytes, &units[0], count);
    return true;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The metrics of one character of text: its per_char entry where the font
// has one, else the glyph the platform draws. A pair of surrogates, which
// GetGlyphOutlineW cannot take, counts as its logical box.
XCharStruct CharacterAt(const XFontStruct &info, HDC dc, const std::wstring &units, size_t &i) {
    const wchar_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size()) {
        XCharStruct box{};
        SIZE extent{};
        if (dc && GetTextExtentPoint32W(dc, &units[i], 2, &extent)) box.width = box.rbearing = extent.cx;
        box.ascent = info.ascent;
        box.descent = info.descent;
        ++i;
        return box;
    }
    if (info.per_char && unit >= info.min_char_or_byte2 && unit <= info.max_char_or_byte2) {
        const XCharStruct &entry = info.per_char[unit - info.min_char_or_byte2];
        if (!IsEmpty(entry) || !dc) return entry;
    }
    return dc ? MeasureGlyph(dc, unit) : XCharStruct{};
}

// Xlib's sums: the box starts as the first character's, each later one at
// its pen position x widens it, and the width is the pen's end. Wide
// arithmetic, cut to int at the end: a long text of wide glyphs cannot overflow.
XCharStruct SummedExtents(const XFontStruct &info, HDC dc, const std::wstring &units) {
    XCharStruct overall{};
    int64_t x = 0, lbearing = 0, rbearing = 0;
    bool first = true;
    for (size_t i = 0; i < units.size(); ++i) {
        const XCharStruct c = CharacterAt(info, dc, units, i);
        if (first) {
            first = false;
            lbearing = c.lbearing, rbearing = c.rbearing;
            overall.ascent = c.ascent, overall.descent = c.descent;
        } else {
            lbearing = std::min(lbearing, x + c.lbearing), rbearing = std::max(rbearing, x + c.rbearing);
            overall.ascent = std::max(overall.ascent, c.ascent);
            overall.descent = std::max(overall.descent, c.descent);
        }
        x += c.width;
    }
    auto cut = [](int64_t v) { return int(std::min<int64_t>(std::max<int64_t>(v, INT_MIN), INT_MAX)); };
    overall.lbearing = cut(lbearing), overall.rbearing = cut(rbearing), overall.width = cut(x);
    return overall;
}

}  // namespace

XFontStruct *CompleteFontStruct(HFONT font, XFontStruct *info) {
    if (!info || !XlibCompatOn()) return info;
    return WithPerChar(font, info);
}

size_t FontStructExtraBytes(const XFontStruct &info) {
    const size_t chars = info.per_char ? CharacterCount(info) : 0;
    const size_t properties = info.properties && info.n_properties > 0 ? size_t(info.n_properties) : 0;
    return chars * sizeof(XCharStruct) + properties * sizeof(XFontProp);
}

void CopyFontStructInto(const XFontStruct &info, XFontStruct *copy, void *extra) {
    *copy = info;
    const size_t chars = info.per_char ? CharacterCount(info) : 0;
    const size_t properties = info.properties && info.n_properties > 0 ? size_t(info.n_properties) : 0;
    auto *copied_chars = static_cast<XCharStruct *>(extra);
    auto *copied_properties = reinterpret_cast<XFontProp *>(copied_chars + chars);
    copy->per_char = chars ? copied_chars : nullptr;
    copy->properties = properties ? copied_properties : nullptr;
    copy->n_properties = int(properties);
    if (chars) std::memcpy(copied_chars, info.per_char, chars * sizeof(XCharStruct));
    if (properties) std::memcpy(copied_properties, info.properties, properties * sizeof(XFontProp));
}

XFontStruct *CopyFontStruct(const XFontStruct &info) {
    auto *copy = static_cast<XFontStruct *>(std::malloc(sizeof(XFontStruct) + FontStructExtraBytes(info)));
    if (!copy) return nullptr;
    CopyFontStructInto(info, copy, copy + 1);
    return copy;
}

XCharStruct OverallExtents(XFontStruct *font_struct, const char *string, int nchars) {
    XCharStruct overall{};
    if (!XlibCompatOn()) {
        const int width = XTextWidth(font_struct, string, nchars);
        overall.rbearing = width;
        overall.width = width;
        overall.ascent = font_struct->ascent;
        overall.descent = font_struct->descent;
        return overall;
    }
    LayerLock lock;
    static std::wstring units;  // reused under the lock, as the drawing requests' text is
    if (!TextUnits(string, nchars, units) || units.empty()) return overall;
    const FontRecord *record = LookupFont(font_struct->fid);
    HDC dc = record && record->font ? MeasuringDC(record->font) : nullptr;
    if (!dc && !font_struct->per_char) {
        // Nothing to read the characters from: the text's advance, as XTextWidth measures it.
        overall.width = overall.rbearing = XTextWidth(font_struct, string, nchars);
        overall.ascent = font_struct->ascent;
        overall.descent = font_struct->descent;
        return overall;
    }
    return SummedExtents(*font_struct, dc, units);
}
