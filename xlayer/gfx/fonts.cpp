// Fonts chosen from XLFD names, their metrics, and UTF-8 text measured and
// drawn with GDI. The fonts are owned by FontTable (font_table.cpp).
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"
#include "gfx/request_bounds.h"
#include "gfx/xlfd_name.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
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

// Room around a rendering's cells for overhangs and marks beyond the ascent.
struct TextMargins {
    int32_t x, y;
};
TextMargins MarginsOf(int32_t advance, int32_t ascent, int32_t descent) {
    return TextMargins{advance, std::max<int32_t>(2, (ascent + descent) / 4)};
}

// Renders text into the glyph scratch with GDI, its origin at (margins.x,
// margins.y + ascent), and leaves each pixel of the width x height corner 1
// where GDI covered it at least half, else 0: X's core fonts have no blended
// pixels. `ink` gets the columns GDI touched at all (x0 >= x1: none). False
// when the scratch cannot be made that large.
struct InkColumns {
    int64_t x0 = INT64_MAX, x1 = INT64_MIN;
};
bool RenderCoverage(const FontRecord *font, const wchar_t *text, int count, int64_t width, int64_t height,
                    TextMargins margins, int32_t ascent, InkColumns *ink = nullptr) {
    if (width <= 0 || height <= 0 || width * height > (int64_t(1) << 26)) return false;
    DrawableRecord &scratch = GlyphScratch();
    if (scratch.memory_dc && (scratch.width < width || scratch.height < height)) ReleaseBackBuffer(scratch);
    if (!scratch.memory_dc &&
        !CreateBackBuffer(scratch, int32_t(std::max<int64_t>(width, 64)), int32_t(std::max<int64_t>(height, 64))))
        return false;
    HGDIOBJ previous = font && font->font ? SelectObject(scratch.memory_dc, font->font) : nullptr;
    const size_t stride = size_t(scratch.width);
    for (int64_t row = 0; row < height; ++row) std::memset(scratch.pixels + size_t(row) * stride, 0, size_t(width) * 4);
    SetTextColor(scratch.memory_dc, RGB(255, 255, 255));
    SetBkMode(scratch.memory_dc, TRANSPARENT);
    SetTextAlign(scratch.memory_dc, TA_BASELINE | TA_LEFT);
    TextOutW(scratch.memory_dc, margins.x, margins.y + ascent, text, count);
    GdiFlush();
    if (previous) SelectObject(scratch.memory_dc, previous);
    for (int64_t row = 0; row < height; ++row) {
        uint32_t *p = scratch.pixels + size_t(row) * stride;
        if (ink) {
            int64_t first = 0, last = width;
            while (first < width && p[first] == 0) ++first;
            while (last > first && p[last - 1] == 0) --last;
            if (first < last) ink->x0 = std::min(ink->x0, first), ink->x1 = std::max(ink->x1, last);
        }
        for (int64_t i = 0; i < width; ++i) p[i] = ((p[i] >> 8) & 0xFFu) >= 0x80u;
    }
    return true;
}

// The on runs of the scratch's width x height corner, each placed at
// (x, y) plus its offset in the corner, row by row.
void CoverageRuns(int32_t width, int32_t height, int32_t x, int32_t y, std::vector<pipeline::TextRun> &out) {
    const DrawableRecord &scratch = GlyphScratch();
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t *p = scratch.pixels + size_t(row) * size_t(scratch.width);
        for (int32_t i = 0; i < width;) {
            while (i < width && p[i] == 0) ++i;
            const int32_t start = i;
            while (i < width && p[i] != 0) ++i;
            if (i > start) out.push_back(pipeline::TextRun{y + row, x + start, x + i});
        }
    }
}

// The glyph scratch's DC with the font selected (the DC's own without one),
// made on first use; Release puts the DC's own back. NULL without a DC.
class ScratchFont {
public:
    explicit ScratchFont(const FontRecord *font) {
        DrawableRecord &scratch = GlyphScratch();
        if (!scratch.memory_dc && !CreateBackBuffer(scratch, 64, 64)) return;
        dc_ = scratch.memory_dc;
        if (font && font->font) previous_ = SelectObject(dc_, font->font);
    }
    ~ScratchFont() {
        if (previous_) SelectObject(dc_, previous_);
    }
    ScratchFont(const ScratchFont &) = delete;
    ScratchFont &operator=(const ScratchFont &) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Text rendered whole by GDI as runs: a string that fits (by the widest
// advance) whole, a longer one cut to its visible part.
void WholeTextRuns(const FontRecord *font, const std::wstring &text, int32_t bx, int32_t by, int32_t target_width,
                   int32_t advance, int32_t ascent, int32_t descent, std::vector<pipeline::TextRun> &out) {
    const int64_t extent = int64_t(text.size()) * advance;
    const bool fits = bx >= -advance && bx + extent <= int64_t(target_width) + advance;
    VisibleText visible{0, int(text.size()), bx};
    SIZE part{};
    {
        ScratchFont measuring(font);
        if (!measuring.dc()) return;
        if (!fits) visible = VisiblePart(measuring.dc(), text, bx, target_width, advance);
        if (visible.count <= 0) return;
        GetTextExtentPoint32W(measuring.dc(), text.data() + visible.first, visible.count, &part);
    }
    const TextMargins margins = MarginsOf(advance, ascent, descent);
    const int64_t width = int64_t(part.cx) + 2 * margins.x, height = int64_t(ascent) + descent + 2 * margins.y;
    if (!RenderCoverage(font, text.data() + visible.first, visible.count, width, height, margins, ascent)) return;
    CoverageRuns(int32_t(width), int32_t(height), visible.x - margins.x, by - ascent - margins.y, out);
}

// ---- glyphs kept by font ------------------------------------------------------

// The characters whose glyphs are kept: the range a core font's XFontStruct
// gives (32 to 255), one UTF-16 unit each, drawn by GDI alone each as it is in
// a string (no kerning, no shaping in this range).
constexpr wchar_t kFirstKept = 0x20, kLastKept = 0xFF;

// One character's on pixels as runs from its origin on the baseline (rows
// top.., runs of row r at row_first[r - top] .. row_first[r - top + 1]) and
// its advance.
struct KeptGlyph {
    int32_t advance = 0;
    // GDI touched no pixel outside its cell's columns: in a string no other
    // glyph blends into its pixels, so its runs are the string's there.
    bool within_cell = false;
    int32_t top = 0;
    std::vector<uint32_t> row_first;
    std::vector<pipeline::TextRun> runs;  // y is unused: rows come from row_first
};

struct KeptFont {
    HFONT font = nullptr;  // the GDI font they were rendered from
    bool made[kLastKept - kFirstKept + 1] = {};
    KeptGlyph glyphs[kLastKept - kFirstKept + 1];
};

// Font id -> its kept glyphs. Ids are never reused while the display is
// open; a font whose GDI font went (XUnloadFont) has its glyphs made again.
// Freed, with the scratch, by ReleasePipelineScratch (XCloseDisplay); past
// kKeptFonts fonts it starts again empty. Touched only under the global lock.
constexpr size_t kKeptFonts = 64;
std::map<Font, std::unique_ptr<KeptFont>> &KeptFonts() {
    static std::map<Font, std::unique_ptr<KeptFont>> fonts;
    return fonts;
}

KeptFont *KeptFontOf(Font id, const FontRecord &font) {
    auto &fonts = KeptFonts();
    auto it = fonts.find(id);
    if (it == fonts.end()) {
        if (fonts.size() >= kKeptFonts) fonts.clear();
        it = fonts.emplace(id, std::make_unique<KeptFont>()).first;
    }
    KeptFont &kept = *it->second;
    if (kept.font != font.font) {
        for (bool &made : kept.made) made = false;
        kept.font = font.font;
    }
    return &kept;
}

// Renders c alone and keeps its runs; false when it cannot be rendered.
bool MakeGlyph(const FontRecord &font, wchar_t c, int32_t advance, int32_t ascent, int32_t descent, KeptGlyph &out) {
    HDC dc = MeasuringDC(font.font);
    SIZE size{};
    if (!dc || !GetTextExtentPoint32W(dc, &c, 1, &size)) return false;
    const TextMargins margins = MarginsOf(advance, ascent, descent);
    const int64_t width = int64_t(size.cx) + 2 * margins.x, height = int64_t(ascent) + descent + 2 * margins.y;
    InkColumns ink;
    if (!RenderCoverage(&font, &c, 1, width, height, margins, ascent, &ink)) return false;
    out.within_cell = ink.x0 >= ink.x1 || (ink.x0 >= margins.x && ink.x1 <= margins.x + size.cx);
    static std::vector<pipeline::TextRun> runs;  // reused; touched only under the global lock
    runs.clear();
    CoverageRuns(int32_t(width), int32_t(height), -margins.x, -ascent - margins.y, runs);
    out.advance = size.cx;
    out.runs.clear();
    out.row_first.clear();
    out.top = runs.empty() ? 0 : runs.front().y;
    const int32_t bottom = runs.empty() ? 0 : runs.back().y + 1;
    out.row_first.assign(size_t(bottom - out.top) + 1, 0);
    for (const pipeline::TextRun &r : runs) ++out.row_first[size_t(r.y - out.top) + 1];
    for (size_t i = 1; i < out.row_first.size(); ++i) out.row_first[i] += out.row_first[i - 1];
    out.runs = runs;
    return true;
}

bool AllKept(const std::wstring &text) {
    for (wchar_t c : text)
        if (c < kFirstKept || c > kLastKept) return false;
    return true;
}

// The runs of text at (x, y) from the font's kept glyphs, made where missing:
// row by row, each row's runs of consecutive glyphs joined where they meet or
// overlap, so a pixel two glyphs cover is painted once, as one rendering of
// the string paints it. Glyphs beyond the target's right edge are left out.
// False when a glyph cannot be made or reaches beyond its cell.
bool KeptGlyphRuns(Font id, const FontRecord &font, const std::wstring &text, int32_t x, int32_t y,
                   int32_t target_width, int32_t advance, int32_t ascent, int32_t descent,
                   std::vector<pipeline::TextRun> &out) {
    KeptFont *kept = KeptFontOf(id, font);
    static std::vector<std::pair<const KeptGlyph *, int64_t>> placed;  // reused, under the global lock
    placed.clear();
    int64_t pen = x;
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    for (wchar_t c : text) {
        if (pen > int64_t(target_width) + advance) break;
        const size_t k = size_t(c - kFirstKept);
        if (!kept->made[k]) {
            if (!MakeGlyph(font, c, advance, ascent, descent, kept->glyphs[k])) return false;
            kept->made[k] = true;
        }
        const KeptGlyph &g = kept->glyphs[k];
        if (!g.within_cell) return false;
        if (!g.runs.empty()) {
            placed.emplace_back(&g, pen);
            top = std::min(top, g.top);
            bottom = std::max(bottom, g.top + int32_t(g.row_first.size()) - 1);
        }
        pen += g.advance;
    }
    for (int32_t row = top; row < bottom; ++row) {
        const size_t first = out.size();
        bool sorted = true;
        for (const auto &[g, at] : placed) {
            if (row < g->top || row >= g->top + int32_t(g->row_first.size()) - 1) continue;
            const size_t r = size_t(row - g->top);
            for (uint32_t i = g->row_first[r]; i < g->row_first[r + 1]; ++i) {
                const int64_t left = at + g->runs[i].left, right = at + g->runs[i].right;
                const pipeline::TextRun run{y + row, int32_t(std::max<int64_t>(left, INT32_MIN / 2)),
                                            int32_t(std::min<int64_t>(right, INT32_MAX / 2))};
                if (out.size() > first && run.left < out.back().left) sorted = false;
                out.push_back(run);
            }
        }
        if (!sorted)
            std::sort(out.begin() + long(first), out.end(),
                      [](const pipeline::TextRun &a, const pipeline::TextRun &b) { return a.left < b.left; });
        // Join runs that meet or overlap.
        size_t kept_end = first;
        for (size_t i = first; i < out.size(); ++i) {
            if (kept_end > first && out[i].left <= out[kept_end - 1].right) {
                out[kept_end - 1].right = std::max(out[kept_end - 1].right, out[i].right);
                continue;
            }
            out[kept_end++] = out[i];
        }
        out.resize(kept_end);
    }
    return true;
}

// The glyphs of the visible part of text at (x, y) as runs of on pixels (X's
// core fonts have no blended pixels), painted through the pipeline. Image
// text fills its box (the font's ascent and descent, the string's width) in
// the background first. Characters of a core font's range come from the
// glyphs kept for the font when none of them blends into its neighbours'
// cells; other text is rendered whole by GDI.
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
    static std::vector<pipeline::TextRun> runs;  // reused; touched only under the global lock
    runs.clear();
    spans::Box box{0, 0, 0, 0};
    try {
        if (image) {
            SIZE whole{};
            ScratchFont measuring(font);
            if (measuring.dc()) GetTextExtentPoint32W(measuring.dc(), text->data(), int(text->size()), &whole);
            box = spans::Box{bx, by - ascent, int32_t(std::min<int64_t>(int64_t(bx) + whole.cx, INT32_MAX)),
                             by + descent};
        }
        if (!(font && font->font && AllKept(*text) &&
              KeptGlyphRuns(g->font, *font, *text, bx, by, target->width, advance, ascent, descent, runs))) {
            runs.clear();
            WholeTextRuns(font, *text, bx, by, target->width, advance, ascent, descent, runs);
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return pipeline::PaintText(d, gc, runs, image, box, request);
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
    KeptFonts().clear();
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

}  // extern "C"

bool CharacterEnds(const XFontStruct *font_struct, const char *text, int count, std::vector<int32_t> &ends) {
    static std::vector<int> unit_ends;  // the platform's: one per UTF-16 unit
    ends.clear();
    if (!font_struct || !text || count <= 0) return true;
    const FontRecord *font = LookupFont(font_struct->fid);
    if (!font || !font->font) return false;
    const std::wstring *units = TextPrefix(text, count);
    HDC dc = units ? MeasuringDC(font->font) : nullptr;
    if (!dc) return false;
    const int n = int(units->size());
    try {
        unit_ends.resize(size_t(n));
        ends.reserve(size_t(n));
    } catch (const std::bad_alloc &) {
        return false;
    }
    SIZE size{};
    if (n > 0 && !GetTextExtentExPointW(dc, units->data(), n, 0, nullptr, unit_ends.data(), &size)) return false;
    // A character ends after its last unit: the low half of a pair ends it.
    for (int i = 0; i < n; ++i)
        if (i + 1 == n || !IsLowSurrogate((*units)[size_t(i + 1)])) ends.push_back(unit_ends[size_t(i)]);
    return true;
}

extern "C" {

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
