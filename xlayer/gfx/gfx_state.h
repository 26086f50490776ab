// Graphics-side records shared inside the graphics half: GC records and the
// font table. The back-buffer calls are declared in the layer's internal
// header, because the core half uses them too.
#pragma once

#include "core/display_state.h"
#include "gfx/band_region.h"
#include "gfx/color_string.h"
#include "gfx/span_painter.h"

#include <map>
#include <memory>

// ---- colour strings (color_lookup.cpp) ----------------------------------------

enum class ColorCall { Parse, AllocNamed };  // XParseColor and XLookupColor; XAllocNamedColor

// The colour strings each call accepts, the one place the behaviours part:
// the layer's own (XAllocNamedColor its 12 names exactly as written, the
// others the numeric forms and the CSS list) or X's (every call what
// XParseColor accepts, with X11's colour names). False, rgb untouched, for a
// string the call does not accept.
bool ReadColorString(const char *color_string, ColorCall call, ColorRgb16 &rgb);

// ---- graphics contexts (gc.cpp) ---------------------------------------------

// The pixels of a GC's tile or stipple, copied when it is set so that the GC
// keeps them after the pixmap is freed, as an X server keeps its reference;
// drawn again from the pixmap when that has been drawn into since, while it
// lives. Shared between GCs that XCopyGC made alike.
struct PatternCopy {
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    Pixmap id = None;
    uint32_t draw_count = 0;
};

// What the drawing pipeline makes of a GC, worked out when the GC, its
// clip mask's pixels or the target's depth change, not per request
// (drawing_pipeline.cpp): the clip (its clip rectangles or its mask's set
// pixels, placed at the clip origin) and the fill sources.
struct PipelineCache {
    bool clip_valid = false;
    uint32_t clip_version = 0;
    uint32_t mask_draw_count = 0;
    bool clipped = false;  // false: no clip but the drawable's box
    spans::BandRegion region;
    bool sources_valid = false;
    uint32_t sources_version = 0;
    uint32_t depth_planes = 0;
    spans::PaintSource fill, odd;  // the fill style's source; LineDoubleDash's odd dashes
};

struct GCPipelineState {
    // The whole dash list from XSetDashes, of even length (an odd list is
    // taken twice, as X does), every element 1..255; empty: the GC's one
    // length on and off, as GCDashList sets it.
    std::vector<uint8_t> dash_list;
    std::shared_ptr<const PatternCopy> tile_copy, stipple_copy;
    PipelineCache cache;
};

struct GCRecord {
    uint32_t foreground = 0;
    uint32_t background = 0xFFFFFF;
    int32_t line_width = 1;  // 1, not X's 0: GDI has no "thin line" pen
    int32_t line_style = LineSolid;
    int32_t cap_style = CapButt;
    int32_t join_style = JoinMiter;
    int32_t function = GXcopy;
    int32_t arc_mode = ArcPieSlice;
    Font font = None;
    Pixmap clip_mask = None;
    int32_t clip_x_origin = 0;
    int32_t clip_y_origin = 0;
    std::vector<XRectangle> clip_rects;
    // Every setting of the clip rectangles gets a number of one process-wide
    // counter, never given twice: a DC's clip key names the rectangles by it.
    uint64_t clip_rects_serial = 0;
    // Counts the GC's changes, so that an array request half-way through sees
    // that the GC it worked out has changed (GC addresses are never reused).
    uint32_t version = 0;
    int32_t fill_style = FillSolid;
    // Small enumerations in 16 bits, so that the record fits its slot.
    int16_t fill_rule = EvenOddRule;
    int16_t subwindow_mode = ClipByChildren;
    int16_t graphics_exposures = True;
    bool clip_rects_on = false;
    char dashes = 4;  // the dash list's first element, as XGCValues carries it
    uint32_t plane_mask = 0xFFFFFFFF;  // AllPlanes
    Pixmap tile = None;
    Pixmap stipple = None;
    int32_t ts_x_origin = 0;
    int32_t ts_y_origin = 0;
    int32_t dash_offset = 0;
    // What drawing keeps beside the values (a record fits a 128-byte slot):
    // made on first need by PipelineStateOf, freed with the record. Mutable:
    // besides the dash list and patterns it caches what the values make.
    mutable std::unique_ptr<GCPipelineState> pipeline;
};

// The GC's pipeline state, made when it has none. Throws std::bad_alloc.
GCPipelineState &PipelineStateOf(const GCRecord &gc);

// A copy of the pixmap's pixels for a tile or stipple; NULL for None, a
// freed pixmap or no memory. Callers hold the global lock.
std::shared_ptr<const PatternCopy> CopyPattern(Pixmap pixmap);

// A GC's clip rectangles have just been set: a new version and a new serial
// for them. Callers hold the global lock.
void NoteNewClipRectangles(GCRecord &gc);

// GCList (gc_list.cpp): every GC record in creation order, each at an
// address that is never handed out again. Emptied by XCloseDisplay through
// ReleaseGCList. Callers hold the global lock.

// A new record with the defaults, or NULL when there is no room.
GC NewGCRecord();

// gc itself when it points at a live record, else nullptr. A freed GC, or
// any pointer that is not a GC, gives nullptr without being read.
GCRecord *LookupGC(GC gc);

// Ends a live record; its address stays out of use.
void FreeGCRecord(GC gc);

void ReleaseGCList();

// The GContext of a live GC: a number from its slot, above the font ids, so
// that the calls taking a font or a GContext tell them apart. 0 for a GC
// that is not live.
GContext GCContextOf(GC gc);

// The live GC a GContext names, or nullptr.
GC GCOfContext(XID context);

// A GC entry point's frame: the lock, then the live record or nothing.
using GCEntry = EntryFrame<GCRecord, GC, LookupGC, BadGC>;

// ---- fonts (font_table.cpp) -------------------------------------------------

struct FontRecord {
    HFONT font = nullptr;
    XFontStruct *info = nullptr;  // malloc'ed; the caller's XFontStruct*
    bool by_id_only = false;      // XLoadFont's: info never left the layer
};

// Font id -> GDI font and metrics. Owned by font_table.cpp; entries are added
// by AddFont, removed by RemoveFont (XFreeFont) and all of them by
// XCloseDisplay through ReleaseFontTable. Read it freely; change it only
// through those three, which keep FontTableVersion and the DCs in step.
std::map<Font, FontRecord> &FontTable();

// The table's record of a font id, or nullptr.
FontRecord *LookupFont(Font id);

// A font entry point's frame: the lock, then the font's record or nothing.
using FontEntry = EntryFrame<FontRecord, Font, LookupFont, BadFont>;

// The next font id: starts at 1, never reused, not reset by XCloseDisplay.
Font NextFontId();

// Stores the record under id; false (nothing stored) when there is no memory.
bool AddFont(Font id, const FontRecord &record);

// Deselects the font from every DC that holds it, deletes it, frees its
// XFontStruct and removes the entry. Nothing happens for an id not in the table.
void RemoveFont(Font id);

// Deselects the record's GDI font from every DC that holds it, deletes it and
// leaves the record without one (XUnloadFont of a font whose XFontStruct the
// caller still holds).
void DeleteFontObject(FontRecord &record);

// Changes with every font added or removed, so that an array request half-way
// through sees that the font its GC names has come or gone.
uint64_t FontTableVersion();

// The one DC that fonts are measured on, with font selected; it keeps the font
// it measured last until that font is removed. NULL when no DC can be made.
// Made on first use, deleted by ReleaseFontTable.
HDC MeasuringDC(HFONT font);

// Puts the measuring DC's own font back if font is selected there, for a font
// that is deleted without ever entering the table.
void DeselectMeasuringFont(HGDIOBJ font);

void ReleaseFontTable();

// ---- colour management (colour_management.cpp) --------------------------------

// Frees the display's default colour conversion context and forgets the
// colormap's: XCloseDisplay, through ReleaseGraphicsTables.
void ReleaseColourManagement();

// ---- text (fonts.cpp) -------------------------------------------------------

// Where each character of the first count bytes of UTF-8 text ends, measured
// from the text's start as XTextWidth measures (stopping at a NUL byte); a
// pair of surrogates is one character. Reuses ends. False when the font
// cannot measure or there is no memory. Callers hold the global lock.
bool CharacterEnds(const XFontStruct *font, const char *text, int count, std::vector<int32_t> &ends);

// ---- which names load, and per-character metrics (font_names.cpp,
// ---- font_glyph_metrics.cpp) ------------------------------------------------

// Whether XLoadQueryFont loads name: always in the layer's own behaviour (any
// name gives some face); with the X behaviour only a name FontNameMatches
// accepts, the platform's faces asked through EnumFontFamiliesExW.
bool FontNameLoads(const char *name);

// The XFontStruct XLoadQueryFont hands out, completed for the behaviour in
// force: as it is in the layer's own; with the X behaviour reallocated into
// one block with per_char after it (one entry per character of the range,
// the glyph's own bearings, advance, ascent and descent; zero for a character
// the face lacks), min_bounds and max_bounds over the glyphs the face has,
// all_chars_exist and default_char (0). NULL, info freed, without memory.
XFontStruct *CompleteFontStruct(HFONT font, XFontStruct *info);

// A copy of an XFontStruct in one block of its own, per_char and properties
// included (NULL without memory). Freed with std::free.
XFontStruct *CopyFontStruct(const XFontStruct &info);

// The bytes an XFontStruct's per_char and properties take after it in its block.
size_t FontStructExtraBytes(const XFontStruct &info);

// Copies info into copy, its per_char and its properties into extra, which
// has FontStructExtraBytes(info) bytes (8-byte aligned).
void CopyFontStructInto(const XFontStruct &info, XFontStruct *copy, void *extra);

// The properties X gives a core font, at most kFontPropertyCount, made from
// the face selected in dc and info's metrics (per_char read for 'x', 'X', 'M'
// and the space): FONT, FAMILY_NAME and FULL_NAME (atoms of the names, left
// out while no display is open), POINT_SIZE, RESOLUTION, WEIGHT (the
// platform's, 400 normal, 700 bold), X_HEIGHT, CAP_HEIGHT, QUAD_WIDTH,
// NORM_SPACE, UNDERLINE_POSITION and UNDERLINE_THICKNESS. Returns how many.
constexpr int kFontPropertyCount = 12;
int FillFontProperties(HDC dc, const XFontStruct &info, XFontProp *properties);

// XTextExtents' overall box of the first nchars bytes of UTF-8 text (stopping
// at a NUL) for the behaviour in force: in the layer's own, lbearing 0,
// rbearing and width the text's advance, ascent and descent the font's; with
// the X behaviour Xlib's sums over the characters' metrics (per_char where it
// has the character, else the glyph the platform draws for it).
XCharStruct OverallExtents(XFontStruct *font_struct, const char *string, int nchars);

// ---- images (images.cpp) ----------------------------------------------------

// XPutImage for the layer's own images of 32-bit words (XCopyPlane's, whose
// words are already the target's pixels): the same checks, clip and paths,
// into a drawable of any depth.
int PutWordImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
                 int dest_x, int dest_y, unsigned int width, unsigned int height);
