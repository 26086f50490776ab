// Fonts chosen from XLFD names, their metrics, and UTF-8 text measured and
// drawn with GDI. The fonts are owned by FontTable (font_table.cpp).
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"
#include "gfx/request_bounds.h"
#include "gfx/xlfd_name.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

struct FontMetrics {
    TEXTMETRICW text{};
    SIZE m_extent{};
};

// Measured on the measuring DC, so loading a font touches no drawable. The
// font stays selected there, ready for the XTextWidth calls that usually follow.
bool MeasureFont(HFONT font, FontMetrics &metrics) {
    HDC dc = MeasuringDC(font);
    if (!dc) return false;
    return GetTextMetricsW(dc, &metrics.text) && GetTextExtentPoint32W(dc, L"M", 1, &metrics.m_extent);
}

XCharStruct Bounds(int width, const TEXTMETRICW &text) {
    XCharStruct bounds{};
    bounds.width = width;
    bounds.ascent = text.tmAscent;
    bounds.descent = text.tmDescent;
    return bounds;
}

XFontStruct *NewFontStruct(Font id, bool fixed_width, const FontMetrics &metrics) {
    auto *info = static_cast<XFontStruct *>(std::calloc(1, sizeof(XFontStruct)));
    if (!info) return nullptr;
    const TEXTMETRICW &text = metrics.text;
    info->fid = id;
    info->min_char_or_byte2 = 32;
    info->max_char_or_byte2 = 255;
    const int min_width = fixed_width ? metrics.m_extent.cx : text.tmAveCharWidth;
    const int max_width = fixed_width ? metrics.m_extent.cx : text.tmMaxCharWidth;
    info->min_bounds = Bounds(min_width, text);
    info->max_bounds = Bounds(max_width, text);
    info->ascent = text.tmAscent;
    info->descent = text.tmDescent;
    return info;
}

std::wstring FaceName(const char *face) { return std::wstring(face, face + std::strlen(face)); }

// The first count bytes of text as UTF-16, stopping early at a NUL byte so
// that nothing past the caller's terminator is read. Converted as
// Utf8ToUtf16 converts (no flags, so invalid UTF-8 comes out alike), but
// into one buffer reused across requests, so that drawing or measuring a
// string allocates nothing once the buffer has grown; callers hold the
// global lock. NULL when there is no memory for the buffer: no exception may
// leave an entry point.
const std::wstring *TextPrefix(const char *text, int count) {
    static std::wstring buffer;
    buffer.clear();
    const int bytes = int(strnlen(text, size_t(count)));
    const int units = bytes > 0 ? MultiByteToWideChar(CP_UTF8, 0, text, bytes, nullptr, 0) : 0;
    if (units <= 0) return &buffer;
    try {
        buffer.resize(size_t(units));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    MultiByteToWideChar(CP_UTF8, 0, text, bytes, &buffer[0], units);
    return &buffer;
}

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The characters of a string that sticks out of the target and where the
// first of them starts: those whose cell, widened by the font's widest
// advance on each side for overhangs, meets the target's columns. The
// platform renders every glyph it is given, visible or not, so a long string
// or a large font mostly outside costs only its visible part. Pairs of
// surrogates stay whole. Nothing visible when the DC cannot measure.
struct VisibleText {
    int first = 0, count = 0;
    int32_t x = 0;
};
VisibleText VisiblePart(HDC dc, const std::wstring &text, int32_t x, int32_t width, int32_t margin) {
    static std::vector<int> ends;  // the end of each character, from x
    VisibleText visible;
    const int n = int(text.size());
    SIZE size{};
    try {
        ends.resize(size_t(n));
    } catch (const std::bad_alloc &) {
        return visible;
    }
    if (!GetTextExtentExPointW(dc, text.data(), n, 0, nullptr, ends.data(), &size)) return visible;
    auto start_of = [&](int i) { return int64_t(x) + (i > 0 ? ends[size_t(i - 1)] : 0); };
    int first = 0;
    while (first < n && int64_t(x) + ends[size_t(first)] < -int64_t(margin)) ++first;
    int end = first;
    while (end < n && start_of(end) <= int64_t(width) + margin) ++end;
    if (first > 0 && first < n && IsLowSurrogate(text[size_t(first)])) --first;
    if (end < n && IsLowSurrogate(text[size_t(end)])) ++end;
    if (end <= first) return visible;
    visible.first = first;
    visible.count = end - first;
    visible.x = int32_t(start_of(first));
    return visible;
}

// Where glyphs are rendered for the X-rule text path: grown as needed, freed
// by ReleasePipelineScratch (XCloseDisplay). Touched only under the global lock.
DrawableRecord &GlyphScratch() {
    static DrawableRecord scratch;
    return scratch;
}

// The glyphs of the visible part of text at (x, y) rendered by GDI into the
// scratch and cut to on/off coverage (a pixel is on where GDI covered it at
// least half), as X's core fonts have no blended pixels; then painted
// through the pipeline. Image text fills its box (the font's ascent and
// descent, the string's width) in the background first.
int DrawTextByXRules(Drawable d, GC gc, int x, int y, const char *string, int length, bool image,
                     const char *request = __builtin_FUNCTION()) {
    PendingError error;  // reported once the lock is released
    LayerLock lock;
    const DrawableRecord *target = LookupDrawable(d);
    const GCRecord *g = ResolveGC(gc);
    if (!target) error.Note(BadDrawable, request, d);
    else if (!g) error.Note(BadGC, request, ResourceNumber(gc));
    if (!target || (!target->pixels && !InWindowTree(d)) || !g || !string || length < 0) return 0;
    const int32_t bx = request_bounds::ClampCoordinate(x), by = request_bounds::ClampCoordinate(y);
    const FontRecord *font = LookupFont(g->font);
    const XFontStruct *info = font ? font->info : nullptr;
    const int32_t advance = info ? std::max<int32_t>(info->max_bounds.width, 1) : 256;
    const int32_t ascent = info ? info->ascent : 256, descent = info ? info->descent : 256;
    const request_bounds::Target bounds{target->width, target->height};
    if (!request_bounds::TextMayReach(bounds, bx, by, length, advance, ascent, descent)) return 1;
    const std::wstring *text = TextPrefix(string, length);
    if (!text) return 0;
    if (text->empty()) return 1;
    DrawableRecord &scratch = GlyphScratch();
    if (!scratch.memory_dc && !CreateBackBuffer(scratch, 64, 64)) return 0;
    HGDIOBJ previous = font && font->font ? SelectObject(scratch.memory_dc, font->font) : nullptr;
    SIZE whole{};
    GetTextExtentPoint32W(scratch.memory_dc, text->data(), int(text->size()), &whole);
    // Text that fits (by the widest advance) is rendered whole, as the
    // default path draws it; only a longer one is cut to its visible part.
    const int64_t extent = int64_t(text->size()) * advance;
    const bool fits = bx >= -advance && bx + extent <= int64_t(target->width) + advance;
    const VisibleText visible = fits ? VisibleText{0, int(text->size()), bx}
                                     : VisiblePart(scratch.memory_dc, *text, bx, target->width, advance);
    SIZE part = whole;
    if (!fits && visible.count > 0)
        GetTextExtentPoint32W(scratch.memory_dc, text->data() + visible.first, visible.count, &part);
    // Room around the cells for overhangs and marks beyond the ascent.
    const int32_t margin_x = advance, margin_y = std::max<int32_t>(2, (ascent + descent) / 4);
    const int64_t width = int64_t(part.cx) + 2 * margin_x, height = int64_t(ascent) + descent + 2 * margin_y;
    bool ready = visible.count > 0 && width * height <= (int64_t(1) << 26);
    if (ready && (scratch.width < width || scratch.height < height)) {
        if (previous) SelectObject(scratch.memory_dc, previous);
        ReleaseBackBuffer(scratch);
        ready = CreateBackBuffer(scratch, int32_t(std::max<int64_t>(width, 64)), int32_t(std::max<int64_t>(height, 64)));
        previous = ready && font && font->font ? SelectObject(scratch.memory_dc, font->font) : nullptr;
    }
    if (ready) {
        const size_t stride = size_t(scratch.width);
        for (int64_t row = 0; row < height; ++row) std::memset(scratch.pixels + size_t(row) * stride, 0, size_t(width) * 4);
        SetTextColor(scratch.memory_dc, RGB(255, 255, 255));
        SetBkMode(scratch.memory_dc, TRANSPARENT);
        SetTextAlign(scratch.memory_dc, TA_BASELINE | TA_LEFT);
        TextOutW(scratch.memory_dc, margin_x, margin_y + ascent, text->data() + visible.first, visible.count);
        GdiFlush();
        for (int64_t row = 0; row < height; ++row) {
            uint32_t *p = scratch.pixels + size_t(row) * stride;
            for (int64_t i = 0; i < width; ++i) p[i] = ((p[i] >> 8) & 0xFFu) >= 0x80u;
        }
    }
    if (previous) SelectObject(scratch.memory_dc, previous);
    const pipeline::Coverage coverage{scratch.pixels, ready ? int32_t(width) : 0, ready ? int32_t(height) : 0,
                                    size_t(scratch.width), visible.x - margin_x, by - ascent - margin_y};
    const spans::Box box{bx, by - ascent, int32_t(std::min<int64_t>(int64_t(bx) + whole.cx, INT32_MAX)), by + descent};
    return pipeline::PaintText(d, gc, coverage, image, box, request);
}

// Every memory DC has TA_BASELINE from its creation: (x, y) is the left end
// of the baseline, as in X.
int DrawUtf8Text(Drawable d, GC gc, int x, int y, const char *string, int length,
                 const char *request = __builtin_FUNCTION()) {
    RequestFrame frame(request);
    if (!frame.Resolve(d, gc) || !string || length < 0) return 0;
    frame.Apply(kTextUses);
    // The position in the protocol's range, and text that cannot reach the
    // target (judged by the font's widest character and height, or generous
    // defaults without a font) costs no GDI call.
    const int32_t bx = request_bounds::ClampCoordinate(x), by = request_bounds::ClampCoordinate(y);
    const FontRecord *font = LookupFont(frame.gc().font);
    const XFontStruct *info = font ? font->info : nullptr;
    const int32_t advance = info ? std::max<int32_t>(info->max_bounds.width, 1) : 256;
    const int32_t ascent = info ? info->ascent : 256, descent = info ? info->descent : 256;
    const request_bounds::Target target{frame.target().width, frame.target().height};
    if (!request_bounds::TextMayReach(target, bx, by, length, advance, ascent, descent)) return 1;
    const std::wstring *text = TextPrefix(string, length);
    if (!text) return 0;
    if (text->empty()) return 1;
    const int64_t extent = int64_t(text->size()) * advance;
    if (bx >= -advance && bx + extent <= int64_t(target.width) + advance) {
        TextOutW(frame.dc(), bx, by, text->data(), int(text->size()));
        return 1;
    }
    const VisibleText visible = VisiblePart(frame.dc(), *text, bx, target.width, advance);
    if (visible.count > 0)
        TextOutW(frame.dc(), visible.x, by, text->data() + visible.first, visible.count);
    return 1;
}

HFONT CreateChoice(const XlfdFontChoice &choice, int width) {
    return CreateFontW(choice.height, width, 0, 0, choice.weight, choice.italic, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       BYTE(choice.pitch_and_family), FaceName(choice.face).c_str());
}

// How wide "M" comes out; -1 when it cannot be measured.
int AdvanceOf(HFONT font) {
    HDC dc = MeasuringDC(font);
    SIZE extent{};
    if (!dc || !GetTextExtentPoint32W(dc, L"M", 1, &extent)) return -1;
    return extent.cx;
}

void DeleteUnstoredFont(HFONT font) {
    DeselectMeasuringFont(font);
    DeleteObject(font);
}

// A core alias's face: the fixed face at the cell's height (GDI's positive
// height is ascent + descent), its average width asked for as the cell width
// and then corrected by what "M" measures, since the platform rounds each
// face's scaled advance its own way. The face nearest the cell width of at
// most four tries.
HFONT CreateCellFont(const XlfdFontChoice &choice) {
    HFONT best = nullptr;
    int best_miss = INT_MAX, asked = choice.cell_width;
    for (int attempt = 0; attempt < 4 && best_miss > 0 && asked > 0; ++attempt) {
        HFONT font = CreateChoice(choice, asked);
        if (!font) break;
        const int advance = AdvanceOf(font);
        const int miss = advance < 0 ? INT_MAX - 1 : std::abs(advance - choice.cell_width);
        if (miss < best_miss) {
            if (best) DeleteUnstoredFont(best);
            best = font;
            best_miss = miss;
        } else {
            DeleteUnstoredFont(font);
        }
        if (advance <= 0) break;
        asked += choice.cell_width - advance;
    }
    return best;
}

}  // namespace

void ReleasePipelineScratch() {
    DrawableRecord &scratch = GlyphScratch();
    if (scratch.memory_dc) ReleaseBackBuffer(scratch);
    scratch = DrawableRecord();
}

extern "C" {

XFontStruct *XLoadQueryFont(Display *, const char *name) {
    LayerLock lock;
    if (!FontNameLoads(name)) return nullptr;
    HFONT font = nullptr;
    bool fixed_width = false;
    try {
        const XlfdFontChoice choice = MapXlfdName(name);  // copies the name
        fixed_width = choice.fixed_width;
        font = choice.cell_width > 0 ? CreateCellFont(choice) : CreateChoice(choice, 0);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    if (!font) return nullptr;

    FontMetrics metrics;
    XFontStruct *info = nullptr;
    if (MeasureFont(font, metrics)) {
        // The id is taken only once the font is certain to be stored, so that
        // ids count successful loads.
        info = CompleteFontStruct(font, NewFontStruct(0, fixed_width, metrics));
        if (info) {
            info->fid = NextFontId();
            if (AddFont(info->fid, FontRecord{font, info})) return info;
        }
    }
    std::free(info);
    DeselectMeasuringFont(font);
    DeleteObject(font);
    return nullptr;
}

int XFreeFont(Display *, XFontStruct *font_struct) {
    if (!font_struct) return 0;
    const Font id = font_struct->fid;  // the record may be the one freed below
    FontEntry font(id);
    // Only the record the table handed out frees its font: a record the
    // caller filled in with the same id must not take another's font away.
    if (font && font->info == font_struct) RemoveFont(id);
    return 1;
}

int XTextWidth(XFontStruct *font_struct, const char *string, int count) {
    if (!string || count <= 0 || !font_struct) return 0;
    FontEntry font(font_struct->fid);
    if (!font || !font->font) {
        // No font to measure with: every character counts as the widest.
        const int64_t width = int64_t(count) * font_struct->max_bounds.width;
        return int(std::min<int64_t>(std::max<int64_t>(width, INT_MIN), INT_MAX));
    }
    const std::wstring *text = TextPrefix(string, count);
    if (!text) return 0;
    HDC dc = MeasuringDC(font->font);
    if (!dc) return 0;
    SIZE extent{};
    if (!text->empty()) GetTextExtentPoint32W(dc, text->data(), int(text->size()), &extent);
    return extent.cx;
}

int XDrawString(Display *, Drawable d, GC gc, int x, int y, const char *string, int length) {
    if (DrawsThroughPipeline(d)) return DrawTextByXRules(d, gc, x, y, string, length, false);
    return DrawUtf8Text(d, gc, x, y, string, length);
}

// The background rectangle is filled only by X's rules; otherwise the text
// goes over a transparent background, exactly as XDrawString draws it.
int XDrawImageString(Display *, Drawable d, GC gc, int x, int y, const char *string, int length) {
    if (DrawsThroughPipeline(d)) return DrawTextByXRules(d, gc, x, y, string, length, true);
    return DrawUtf8Text(d, gc, x, y, string, length);
}

}  // extern "C"
