// The GC, colormap, font, screen, visual, error and plane calls beside the
// toolkit's subset, as a program calls them through the public headers:
// return values, what they write, and the pixels they draw.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/pixels.h"

#include <cstring>
#include <sstream>
#include <string>

namespace {

// Formats a pixel for failure messages, so that a wrong colour reads as 0xaa00aa and not as
// decimal 11141290.
std::string Hex(unsigned long value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// Gives a test its own display and a GC that starts with the default values: the value mask is 0,
// so XCreateGC has no members to read and takes a null values pointer. The ASSERTs in SetUp keep a
// test body from running without a display or GC.
class XlibCalls : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        gc = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
        ASSERT_NE(gc, nullptr);
    }
    void TearDown() override { XCloseDisplay(display); }

    // A GC that was made and freed: every call must refuse it.
    GC FreedGC() {
        // The handle is dead on return and is good just for calls that must look it up and refuse
        // it. Tests create further GCs while they hold it, so they also rely on a freed handle not
        // being given to a new GC.
        GC freed = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
        XFreeGC(display, freed);
        return freed;
    }

    Display *display = nullptr;
    GC gc = nullptr;
};

// ---- GCs ----------------------------------------------------------------------

// Every member XGetGCValues may hand back, set through XChangeGC to a value
// that is not its default, read back as given.
XGCValues NonDefaultValues() {
    // The tile, stipple and font ids name nothing this test made, so the round trip needs the GC
    // to keep ids as given. A member lost on the way reads back as its default and fails the
    // comparison. clip_mask stays 0, and dashes is set but cannot be read back.
    XGCValues v{};
    v.function = GXxor;
    v.plane_mask = 0x00FF00FF;
    v.foreground = 0x123456;
    v.background = 0x654321;
    v.line_width = 3;
    v.line_style = LineOnOffDash;
    v.cap_style = CapRound;
    v.join_style = JoinBevel;
    v.fill_style = FillTiled;
    v.fill_rule = WindingRule;
    v.arc_mode = ArcChord;
    v.tile = 77;
    v.stipple = 78;
    v.ts_x_origin = -5;
    v.ts_y_origin = 9;
    v.font = 42;
    v.subwindow_mode = IncludeInferiors;
    v.graphics_exposures = False;
    v.clip_x_origin = 11;
    v.clip_y_origin = -12;
    v.dash_offset = 2;
    v.dashes = 7;
    return v;
}

// Leaves out GCClipMask and GCDashList: XGetGCValues returns 0 for a request with either bit, so
// adding one here would fail the read-back itself. A bit added to this mask also needs its line in
// ExpectSameReadable.
constexpr unsigned long kReadableBits =
    GCFunction | GCPlaneMask | GCForeground | GCBackground | GCLineWidth | GCLineStyle |
    GCCapStyle | GCJoinStyle | GCFillStyle | GCFillRule | GCTile | GCStipple | GCTileStipXOrigin |
    GCTileStipYOrigin | GCFont | GCSubwindowMode | GCGraphicsExposures | GCClipXOrigin |
    GCClipYOrigin | GCDashOffset | GCArcMode;

// Compares one member for each bit of kReadableBits. The checks are EXPECTs, so one run names
// every member that differs, and what tells whether the change or the copy lost it.
void ExpectSameReadable(const XGCValues &expected, const XGCValues &actual, const std::string &what) {
    EXPECT_EQ(actual.function, expected.function) << what;
    EXPECT_EQ(actual.plane_mask, expected.plane_mask) << what;
    EXPECT_EQ(actual.foreground, expected.foreground) << what;
    EXPECT_EQ(actual.background, expected.background) << what;
    EXPECT_EQ(actual.line_width, expected.line_width) << what;
    EXPECT_EQ(actual.line_style, expected.line_style) << what;
    EXPECT_EQ(actual.cap_style, expected.cap_style) << what;
    EXPECT_EQ(actual.join_style, expected.join_style) << what;
    EXPECT_EQ(actual.fill_style, expected.fill_style) << what;
    EXPECT_EQ(actual.fill_rule, expected.fill_rule) << what;
    EXPECT_EQ(actual.arc_mode, expected.arc_mode) << what;
    EXPECT_EQ(actual.tile, expected.tile) << what;
    EXPECT_EQ(actual.stipple, expected.stipple) << what;
    EXPECT_EQ(actual.ts_x_origin, expected.ts_x_origin) << what;
    EXPECT_EQ(actual.ts_y_origin, expected.ts_y_origin) << what;
    EXPECT_EQ(actual.font, expected.font) << what;
    EXPECT_EQ(actual.subwindow_mode, expected.subwindow_mode) << what;
    EXPECT_EQ(actual.graphics_exposures, expected.graphics_exposures) << what;
    EXPECT_EQ(actual.clip_x_origin, expected.clip_x_origin) << what;
    EXPECT_EQ(actual.clip_y_origin, expected.clip_y_origin) << what;
    EXPECT_EQ(actual.dash_offset, expected.dash_offset) << what;
}

TEST_F(XlibCalls, GetGCValuesGivesBackWhatChangeGCAndCopyGCGave) {
    XGCValues given = NonDefaultValues();
    // GCDashList joins the mask for the write alone; the read below has to go without it.
    ASSERT_EQ(XChangeGC(display, gc, kReadableBits | GCDashList, &given), 1);
    XGCValues got{};
    ASSERT_EQ(XGetGCValues(display, gc, kReadableBits, &got), 1);
    ExpectSameReadable(given, got, "XChangeGC then XGetGCValues");

    GC copy = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
    // The copy takes the two bits that a read refuses. The new GC holds defaults beforehand, so a
    // member that XCopyGC skips would show its default here, not the given value.
    ASSERT_EQ(XCopyGC(display, gc, kReadableBits | GCClipMask | GCDashList, copy), 1);
    XGCValues copied{};
    ASSERT_EQ(XGetGCValues(display, copy, kReadableBits, &copied), 1);
    ExpectSameReadable(given, copied, "XCopyGC of every member");
    XFreeGC(display, copy);
}

TEST_F(XlibCalls, GetGCValuesWritesOnlyTheSelectedMembersAndNewGCsHaveTheDefaults) {
    XGCValues got;
    // Fills the struct with a byte pattern that no default has. With a zeroed struct, a stray
    // write of the default line width 0 would look the same as no write at all.
    std::memset(&got, 0x5A, sizeof got);
    XGCValues untouched = got;
    ASSERT_EQ(XGetGCValues(display, gc, GCForeground | GCPlaneMask | GCFillRule | GCGraphicsExposures, &got), 1);
    EXPECT_EQ(got.foreground, 0u);
    EXPECT_EQ(got.plane_mask, AllPlanes);
    EXPECT_EQ(got.fill_rule, EvenOddRule);
    EXPECT_EQ(got.graphics_exposures, True);
    EXPECT_EQ(got.background, untouched.background) << "a member the mask did not select was written";
    EXPECT_EQ(got.line_width, untouched.line_width) << "a member the mask did not select was written";
}

TEST_F(XlibCalls, CopyGCCopiesOnlyTheSelectedMembers) {
    XSetForeground(display, gc, 0xAA0000);
    XSetBackground(display, gc, 0x00BB00);
    GC dest = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
    // The destination gets a background of its own. A copy that ignored the mask would bring
    // 0x00BB00 over it, and the last check would see that in place of 0x0000CC.
    XSetBackground(display, dest, 0x0000CC);
    ASSERT_EQ(XCopyGC(display, gc, GCForeground, dest), 1);
    XGCValues got{};
    ASSERT_EQ(XGetGCValues(display, dest, GCForeground | GCBackground, &got), 1);
    EXPECT_EQ(got.foreground, 0xAA0000u);
    EXPECT_EQ(got.background, 0x0000CCu) << "GCBackground was not selected";
    XFreeGC(display, dest);
}

// Each new setter, on a live GC (1 and the member changed) and on a NULL or
// freed GC (0).
struct SetterCase {
    const char *name;
    // Wraps a setter together with its arguments, so that calls with different signatures fit one
    // table. The lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    int (*set)(Display *, GC);
    // The mask for reading the change back. It holds several bits where a setter changes several
    // members, as XSetState does with four.
    unsigned long bit;
    // May look just at members selected by bit; the others are still zero from the caller's empty
    // struct.
    bool (*holds)(const XGCValues &);
};

// The values differ from the GC defaults, so a setter that returns 1 without storing anything
// fails its holds check. For XSetDashes the offset 5 is the part that can be read back; the list
// {6, 2} cannot, as XGetGCValues refuses GCDashList.
const SetterCase kSetters[] = {
    {"XSetState", [](Display *d, GC g) { return XSetState(d, g, 0x112233, 0x445566, GXand, 0xF0F0F0); },
     GCForeground | GCBackground | GCFunction | GCPlaneMask,
     [](const XGCValues &v) { return v.foreground == 0x112233 && v.background == 0x445566 && v.function == GXand && v.plane_mask == 0xF0F0F0; }},
    {"XSetArcMode", [](Display *d, GC g) { return XSetArcMode(d, g, ArcChord); }, GCArcMode,
     [](const XGCValues &v) { return v.arc_mode == ArcChord; }},
    {"XSetPlaneMask", [](Display *d, GC g) { return XSetPlaneMask(d, g, 0xFF); }, GCPlaneMask,
     [](const XGCValues &v) { return v.plane_mask == 0xFF; }},
    {"XSetGraphicsExposures", [](Display *d, GC g) { return XSetGraphicsExposures(d, g, False); },
     GCGraphicsExposures, [](const XGCValues &v) { return v.graphics_exposures == False; }},
    {"XSetFillStyle", [](Display *d, GC g) { return XSetFillStyle(d, g, FillStippled); }, GCFillStyle,
     [](const XGCValues &v) { return v.fill_style == FillStippled; }},
    {"XSetFillRule", [](Display *d, GC g) { return XSetFillRule(d, g, WindingRule); }, GCFillRule,
     [](const XGCValues &v) { return v.fill_rule == WindingRule; }},
    {"XSetTile", [](Display *d, GC g) { return XSetTile(d, g, 1234); }, GCTile,
     [](const XGCValues &v) { return v.tile == 1234; }},
    {"XSetStipple", [](Display *d, GC g) { return XSetStipple(d, g, 4321); }, GCStipple,
     [](const XGCValues &v) { return v.stipple == 4321; }},
    {"XSetTSOrigin", [](Display *d, GC g) { return XSetTSOrigin(d, g, -3, 8); },
     GCTileStipXOrigin | GCTileStipYOrigin,
     [](const XGCValues &v) { return v.ts_x_origin == -3 && v.ts_y_origin == 8; }},
    {"XSetDashes", [](Display *d, GC g) { static const char list[] = {6, 2}; return XSetDashes(d, g, 5, list, 2); },
     GCDashOffset, [](const XGCValues &v) { return v.dash_offset == 5; }},
    {"XSetSubwindowMode", [](Display *d, GC g) { return XSetSubwindowMode(d, g, IncludeInferiors); },
     GCSubwindowMode, [](const XGCValues &v) { return v.subwindow_mode == IncludeInferiors; }},
};

TEST_F(XlibCalls, SettersChangeALiveGCAndRefuseADeadOne) {
    const GC freed = FreedGC();
    for (const SetterCase &c : kSetters) {
        // A fresh GC for each row keeps the rows independent. XSetState and XSetPlaneMask both
        // change the plane mask, for example, and a value left by one must not pass or spoil the
        // check of another.
        GC target = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
        EXPECT_EQ(c.set(display, target), 1) << c.name << " on a live GC";
        XGCValues got{};
        ASSERT_EQ(XGetGCValues(display, target, c.bit, &got), 1) << c.name;
        EXPECT_TRUE(c.holds(got)) << c.name << ": XGetGCValues does not show the value set";
        EXPECT_EQ(c.set(display, nullptr), 0) << c.name << " on a NULL GC";
        EXPECT_EQ(c.set(display, freed), 0) << c.name << " on a freed GC";
        XFreeGC(display, target);
    }
    // One argument is wrong at a time: here the list is missing though n is 1, and below the list
    // is good but n is 0.
    EXPECT_EQ(XSetDashes(display, gc, 0, nullptr, 1), 0) << "XSetDashes with a NULL list";
    const char one[] = {3};
    EXPECT_EQ(XSetDashes(display, gc, 0, one, 0), 0) << "XSetDashes with n 0";
}

TEST_F(XlibCalls, GCQueriesRefuseBadArguments) {
    const GC freed = FreedGC();
    // In the refusals that follow, the arguments not named in the message are good ones, so a 0
    // points at the one that is named.
    XGCValues values{};
    EXPECT_EQ(XGetGCValues(display, nullptr, GCForeground, &values), 0) << "NULL GC";
    EXPECT_EQ(XGetGCValues(display, freed, GCForeground, &values), 0) << "freed GC";
    EXPECT_EQ(XGetGCValues(display, gc, GCForeground, nullptr), 0) << "NULL values";
    EXPECT_EQ(XGetGCValues(display, gc, GCClipMask, &values), 0) << "GCClipMask";
    EXPECT_EQ(XGetGCValues(display, gc, GCDashList, &values), 0) << "GCDashList";
    EXPECT_EQ(XCopyGC(display, freed, GCForeground, gc), 0) << "freed source";
    EXPECT_EQ(XCopyGC(display, gc, GCForeground, freed), 0) << "freed destination";
    EXPECT_EQ(XCopyGC(display, nullptr, GCForeground, gc), 0) << "NULL source";
    EXPECT_EQ(XGContextFromGC(nullptr), 0u);
    EXPECT_EQ(XGContextFromGC(freed), 0u);
    // A second live GC, to compare ids with. The font queries further down take a GContext in
    // place of a font id, so two GCs sharing one id would make those lookups ambiguous.
    GC other = XCreateGC(display, XRootWindow(display, 0), 0, nullptr);
    EXPECT_NE(XGContextFromGC(gc), 0u);
    EXPECT_NE(XGContextFromGC(gc), XGContextFromGC(other)) << "two live GCs share a GContext";
    XFreeGC(display, other);
}

// ---- colormaps ----------------------------------------------------------------

TEST_F(XlibCalls, ColormapsAreTheOneReadOnlyTrueColorMap) {
    const Window root = XDefaultRootWindow(display);
    // Creating a map gives back the id of the default one: there is a single map, and a request
    // without writable cells can share it.
    EXPECT_EQ(XCreateColormap(display, root, XDefaultVisual(display, 0), AllocNone), XDefaultColormap(display, 0));
    // AllocAll asks for cells the program can write. The one map is read-only, so the request
    // fails with None.
    EXPECT_EQ(XCreateColormap(display, root, XDefaultVisual(display, 0), AllocAll), Colormap(None));
    // The literal 1 is the id of the map, and 99 below an id that names none. Freeing reports
    // success but has to leave the map in place, since the calls after it go on using id 1.
    EXPECT_EQ(XFreeColormap(display, 1), 1);
    EXPECT_EQ(XInstallColormap(display, 1), 1);
    EXPECT_EQ(XFreeColormap(display, 99), 0);
    EXPECT_EQ(XInstallColormap(display, 99), 0);
    unsigned long pixels[] = {0x123456};
    EXPECT_EQ(XFreeColors(display, 1, pixels, 1, 0), 1);
    // Pixels of a fixed map are not allocated one by one, so freeing them has nothing to do. It
    // succeeds even with a null array and a negative count, which must therefore not be read.
    EXPECT_EQ(XFreeColors(display, 1, nullptr, -4, 0), 1);
    XColor color{};
    color.pixel = 0x102030;
    // A red that does not belong to this pixel. If the store were accepted, or the query left the
    // member alone, the last check would see 0xFFFF.
    color.red = 0xFFFF;
    EXPECT_EQ(XStoreColor(display, 1, &color), 0);
    EXPECT_EQ(XStoreColors(display, 1, &color, 1), 0);
    EXPECT_EQ(XStoreColor(display, 1, nullptr), 0);
    XQueryColor(display, 1, &color);
    // The red byte of 0x102030 is 0x10. Widened from 8 to 16 bits by repeating the byte, 0x10 *
    // 0x101, it becomes 0x1010.
    EXPECT_EQ(color.red, 0x1010) << "a refused XStoreColor changed the colour of a pixel";
}

// ---- fonts ----------------------------------------------------------------------

TEST_F(XlibCalls, TextExtentsAgreeWithTextWidthAndTheFontsMetrics) {
    XFontStruct *font = XLoadQueryFont(display, "fixed");
    ASSERT_NE(font, nullptr);
    const Font id = font->fid;
    // Puts the font into the GC, so that the GContext taken next can stand for the font in
    // XQueryTextExtents.
    XSetFont(display, gc, id);
    const GContext context = XGContextFromGC(gc);
    const char *const texts[] = {"", "M", "Hello, world", "iiii", "WWWW"};
    for (const char *text : texts) {
        const int length = int(std::strlen(text));
        // Starts at -1 because FontLeftToRight is 0: a direction that was not written would
        // otherwise pass as the right answer.
        int direction = -1, ascent = -1, descent = -1;
        XCharStruct overall{};
        ASSERT_EQ(XTextExtents(font, text, length, &direction, &ascent, &descent, &overall), 1) << text;
        EXPECT_EQ(direction, FontLeftToRight) << text;
        EXPECT_EQ(ascent, font->ascent) << text;
        EXPECT_EQ(descent, font->descent) << text;
        EXPECT_EQ(overall.width, XTextWidth(font, text, length)) << "\"" << text << "\"";
        // The extents describe the advance box and not the ink of the glyphs: the left bearing is
        // 0 and the right bearing equals the width. The empty string goes through the same checks,
        // so it has to succeed too.
        EXPECT_EQ(overall.rbearing, overall.width) << text;
        EXPECT_EQ(overall.lbearing, 0) << text;
        // Asks once by font id and once by the GContext of the GC that holds the font. Both lead
        // to the same font, so the numbers must match those from the font struct. The null
        // direction pointer shows that an output can be left out.
        for (XID by : {XID(id), XID(context)}) {
            XCharStruct queried{};
            int qa = -1, qd = -1;
            ASSERT_EQ(XQueryTextExtents(display, by, text, length, nullptr, &qa, &qd, &queried), 1)
                << text << " by " << (by == id ? "font id" : "GContext");
            EXPECT_EQ(queried.width, overall.width) << text;
            EXPECT_EQ(qa, ascent) << text;
            EXPECT_EQ(qd, descent) << text;
        }
    }
    int width_m = 0;
    XCharStruct overall{};
    // The direction, ascent and descent may all be null at once; the overall extents are still
    // written.
    XTextExtents(font, "MM", 2, nullptr, nullptr, nullptr, &overall);
    width_m = overall.width;
    EXPECT_GT(width_m, 0);
    EXPECT_EQ(XTextExtents(nullptr, "x", 1, nullptr, nullptr, nullptr, &overall), 0);
    // An id that belongs to neither a font nor a GC gives 0, just as the null font struct does
    // above.
    EXPECT_EQ(XQueryTextExtents(display, 0x7FFF0000, "x", 1, nullptr, nullptr, nullptr, &overall), 0);
    XFreeFont(display, font);
}

TEST_F(XlibCalls, FontsByIdLoadQueryAndUnload) {
    const Font id = XLoadFont(display, "-adobe-helvetica-bold-r-normal--18-180-75-75-p-0-iso10646-1");
    ASSERT_NE(id, Font(None));
    XFontStruct *info = XQueryFont(display, id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fid, id);
    EXPECT_GT(info->ascent + info->descent, 0);
    EXPECT_EQ(XTextWidth(info, "abc", 3) > 0, true);
    // Frees the struct alone. The font itself must stay loaded, since the GC takes its id next and
    // XUnloadFont further down expects to find it.
    XFreeFontInfo(nullptr, info, 1);

    // The GC's font through its GContext.
    XSetFont(display, gc, id);
    XFontStruct *by_gc = XQueryFont(display, XGContextFromGC(gc));
    ASSERT_NE(by_gc, nullptr);
    // The struct carries the id of the font, not the GContext it was asked by.
    EXPECT_EQ(by_gc->fid, id);
    XFreeFontInfo(nullptr, by_gc, 1);

    // The order matters: the first unload succeeds, after which the id must be unknown both to
    // XQueryFont and to a second XUnloadFont.
    EXPECT_EQ(XUnloadFont(display, id), 1);
    EXPECT_EQ(XQueryFont(display, id), nullptr) << "an unloaded font still answers";
    EXPECT_EQ(XUnloadFont(display, id), 0) << "unloading twice";
    EXPECT_EQ(XUnloadFont(display, 0x7FFF0000), 0);
    EXPECT_EQ(XQueryFont(display, 0x7FFF0000), nullptr);
    EXPECT_EQ(XFreeFontInfo(nullptr, nullptr, 0), 1);

    // A font XLoadQueryFont handed out stays readable after XUnloadFont, and
    // XFreeFont still frees it.
    XFontStruct *held = XLoadQueryFont(display, "fixed");
    ASSERT_NE(held, nullptr);
    // Noted before the unload, to compare with what the struct still says after it.
    const int ascent = held->ascent;
    EXPECT_EQ(XUnloadFont(display, held->fid), 1);
    EXPECT_EQ(held->ascent, ascent);
    EXPECT_EQ(XFreeFont(display, held), 1);
}

struct ListCase {
    const char *pattern;
    // The most names the call may return. The rows with 0 and -1 expect none, even though their
    // pattern matches everything.
    int maxnames;
    // False means a NULL list and a count of 0.
    bool expect_some;
    const char *each_contains;  // every name holds it (any case); NULL: no check
};

// The FIXED row shows that matching ignores case. A ? stands for one character, so *-1?-* takes
// -12- as well as -10-. The row with * and 3 checks that a long list is cut to the limit. An empty
// pattern matches no name. Text in the last column must be lower case, since just the listed name
// is lowered before the search.
const ListCase kListCases[] = {
    {"*", 1000, true, nullptr},
    {"fixed", 10, true, "fixed"},
    {"FIXED", 10, true, "fixed"},
    {"-*-courier-*", 1000, true, "courier"},
    {"-*-helvetica-bold-r-*--12-*", 1000, true, "-12-"},
    {"*-1?-*", 1000, true, nullptr},
    {"*", 3, true, nullptr},
    {"nothing-like-it", 10, false, nullptr},
    {"*", 0, false, nullptr},
    {"*", -1, false, nullptr},
    {"", 10, false, nullptr},
};

std::string Lower(std::string text) {
    // The cast matters for bytes above 127: where char is signed they are negative, and
    // std::tolower is undefined for negative values other than EOF.
    for (char &c : text) c = char(std::tolower((unsigned char)c));
    return text;
}

TEST_F(XlibCalls, ListFontsGivesNamesTheLayerMatches) {
    for (const ListCase &c : kListCases) {
        // Starts at -1, so the count of 0 expected for an empty result must have been written by
        // the call.
        int count = -1;
        char **names = XListFonts(display, c.pattern, c.maxnames, &count);
        const std::string what = std::string("pattern \"") + c.pattern + "\" max " + std::to_string(c.maxnames);
        if (!c.expect_some) {
            EXPECT_EQ(names, nullptr) << what;
            EXPECT_EQ(count, 0) << what;
            continue;
        }
        ASSERT_NE(names, nullptr) << what;
        EXPECT_GT(count, 0) << what;
        EXPECT_LE(count, c.maxnames) << what;
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(names[i], nullptr) << what << " name " << i;
            if (c.each_contains) {
                EXPECT_NE(Lower(names[i]).find(c.each_contains), std::string::npos) << what << ": " << names[i];
            }
            // Each listed name loads.
            if (i < 3) {
                // Just the first three names of a list are loaded, as a pattern such as * may
                // return up to 1000.
                XFontStruct *font = XLoadQueryFont(display, names[i]);
                EXPECT_NE(font, nullptr) << names[i];
                XFreeFont(display, font);
            }
        }
        EXPECT_EQ(XFreeFontNames(names), 1);
    }
    // A null pattern gives no list, and the count pointer may be null as well.
    EXPECT_EQ(XListFonts(display, nullptr, 10, nullptr), nullptr);
    EXPECT_EQ(XFreeFontNames(nullptr), 1);
}

// ---- screens, displays, visuals, errors ----------------------------------------

TEST_F(XlibCalls, ScreenRecordAndAccessorsAgreeWithTheScreenQueries) {
    // Compares the fields of the Screen, its accessors and the per-display queries with one
    // another, so that a value reachable in several ways cannot come to differ between them.
    Screen *screen = XDefaultScreenOfDisplay(display);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ScreenOfDisplay(display, 0), screen);
    // Screen 0 is the one screen; 1 and -1 are the nearest numbers on either side of it.
    EXPECT_EQ(XScreenOfDisplay(display, 1), nullptr);
    EXPECT_EQ(XScreenOfDisplay(display, -1), nullptr);
    EXPECT_EQ(DisplayOfScreen(screen), display);
    EXPECT_EQ(screen->root, XRootWindow(display, 0));
    EXPECT_EQ(RootWindowOfScreen(screen), DefaultRootWindow(display));
    // Other tests rely on this id: the refused bitmap calls below pass the literal 1 as their
    // drawable.
    EXPECT_EQ(XDefaultRootWindow(display), Window(1));
    EXPECT_EQ(WidthOfScreen(screen), DisplayWidth(display, 0));
    EXPECT_EQ(HeightOfScreen(screen), DisplayHeight(display, 0));
    EXPECT_EQ(screen->width, DisplayWidth(display, 0));
    EXPECT_EQ(screen->height, DisplayHeight(display, 0));
    EXPECT_EQ(BlackPixelOfScreen(screen), BlackPixel(display, 0));
    EXPECT_EQ(WhitePixelOfScreen(screen), WhitePixel(display, 0));
    EXPECT_EQ(DefaultVisualOfScreen(screen), DefaultVisual(display, 0));
    EXPECT_EQ(DefaultGCOfScreen(screen), DefaultGC(display, 0));
    EXPECT_EQ(DefaultColormapOfScreen(screen), DefaultColormap(display, 0));
    EXPECT_EQ(DefaultDepthOfScreen(screen), DefaultDepth(display, 0));
    EXPECT_EQ(DisplayPlanes(display, 0), DefaultDepth(display, 0));
    // 256 is the number of levels in one 8-bit channel, not the number of colours a 24-bit pixel
    // can hold.
    EXPECT_EQ(DisplayCells(display, 0), 256);
    EXPECT_EQ(ScreenCount(display), 1);
    ASSERT_EQ(screen->ndepths, 1);
    EXPECT_EQ(screen->depths[0].visuals, DefaultVisual(display, 0));
    // With a null screen the accessors return a zero value and do not read through the pointer.
    EXPECT_EQ(XWidthOfScreen(nullptr), 0);
    EXPECT_EQ(XRootWindowOfScreen(nullptr), Window(None));
    EXPECT_EQ(XDefaultVisualOfScreen(nullptr), nullptr);
}

TEST_F(XlibCalls, DisplayDescriptionsAndConnection) {
    // Null and the empty string both mean the default display, which is also the name the open
    // display reports. A given name comes back unchanged, whether or not such a display exists.
    EXPECT_STREQ(XDisplayName(nullptr), ":0");
    EXPECT_STREQ(XDisplayName(""), ":0");
    EXPECT_STREQ(XDisplayName("host:3"), "host:3");
    EXPECT_STREQ(DisplayString(display), ":0");
    ASSERT_NE(ServerVendor(display), nullptr);
    EXPECT_GT(std::strlen(ServerVendor(display)), 0u);
    EXPECT_GT(VendorRelease(display), 0);
    EXPECT_EQ(ProtocolVersion(display), 11);
    // -1 is not a file descriptor: there is nothing here that a program could wait on with select
    // or poll.
    EXPECT_EQ(ConnectionNumber(display), -1);
    // XSynchronize returns the after function that was set before. None was set, and switching
    // synchronous mode on must not leave one for the second call to find.
    EXPECT_EQ(XSynchronize(display, True), nullptr);
    EXPECT_EQ(XSynchronize(display, False), nullptr);
}

// The different return values keep the handler bodies different. A linker that folds identical
// functions could otherwise give the first two the same address, and the comparisons below would
// prove nothing.
int FirstHandler(Display *, XErrorEvent *) { return 1; }
int SecondHandler(Display *, XErrorEvent *) { return 2; }
int IoHandler(Display *) { return 3; }

TEST_F(XlibCalls, ErrorHandlersAreKeptAndHandedBack) {
    // A set call returns the handler it replaces, so the chain runs from before to First to Second
    // and back. Xlib handlers belong to the process, not to a display; putting the old ones back
    // keeps these from reaching other tests.
    XErrorHandler before = XSetErrorHandler(FirstHandler);
    EXPECT_EQ(XSetErrorHandler(SecondHandler), FirstHandler);
    EXPECT_EQ(XSetErrorHandler(before), SecondHandler);
    XIOErrorHandler io_before = XSetIOErrorHandler(IoHandler);
    EXPECT_EQ(XSetIOErrorHandler(io_before), IoHandler);
}

TEST_F(XlibCalls, ErrorTextsAreCutToTheBufferAndTerminated) {
    struct Case {
        int code;
        // The buffer size the call is told. With {3, 4} the text BadWindow is cut to Bad, three
        // characters and the terminator.
        int length;
        // The prefix the text must have. Codes 200 and -1 name no error and leave it empty, so for
        // them it is the length check that asks for some text.
        const char *starts;
    } cases[] = {{0, 64, "Success"}, {3, 64, "BadWindow"}, {13, 64, "BadGC"},
                 {17, 64, "BadImplementation"}, {3, 4, "Bad"}, {200, 64, ""}, {-1, 64, ""}};
    for (const Case &c : cases) {
        char buffer[80];
        // The filler shows how far the call wrote. With length 4 it may touch bytes 0 to 3, and
        // byte 4 must still be Z. The buffer is larger than the longest length, 64, so that byte
        // exists in each case.
        std::memset(buffer, 'Z', sizeof buffer);
        XGetErrorText(display, c.code, buffer, c.length);
        // The bounded count stops at 80 if no terminator was written, which then fails the length
        // check.
        const size_t length = strnlen(buffer, sizeof buffer);
        EXPECT_LT(length, size_t(c.length)) << "code " << c.code << " length " << c.length;
        EXPECT_EQ(std::string(buffer).rfind(c.starts, 0), 0u) << "code " << c.code << ": " << buffer;
        EXPECT_GT(length, 0u) << "code " << c.code;
        EXPECT_EQ(buffer[c.length], 'Z') << "written past length, code " << c.code;
    }
    char untouched[4] = {'a', 'b', 'c', 'd'};
    // With length 0 there is no room even for a terminator, so the first byte must stay as it was.
    XGetErrorText(display, 3, untouched, 0);
    EXPECT_EQ(untouched[0], 'a');
    // Nothing to compare here: the call passes by returning without writing through the null
    // pointer.
    XGetErrorText(display, 3, nullptr, 10);
}

TEST_F(XlibCalls, VisualInfoFindsTheOneTrueColorVisual) {
    struct Case {
        // A request for depth 32 finds the same visual as one for 24, and the info it fills still
        // says 24. Depth 16, other classes and screen 1 find nothing.
        int screen, depth, visual_class;
        Status expected;
    } cases[] = {{0, 24, TrueColor, 1}, {0, 32, TrueColor, 1}, {0, 16, TrueColor, 0},
                 {0, 24, PseudoColor, 0}, {1, 24, TrueColor, 0}, {0, 8, StaticGray, 0}};
    for (const Case &c : cases) {
        XVisualInfo info{};
        const Status got = XMatchVisualInfo(display, c.screen, c.depth, c.visual_class, &info);
        EXPECT_EQ(got, c.expected) << "screen " << c.screen << " depth " << c.depth << " class " << c.visual_class;
        if (!got) continue;
        EXPECT_EQ(info.visual, DefaultVisual(display, 0));
        EXPECT_EQ(info.depth, 24);
        EXPECT_EQ(info.c_class, TrueColor);
        EXPECT_EQ(info.red_mask, 0xFF0000u);
        EXPECT_EQ(info.green_mask, 0xFF00u);
        EXPECT_EQ(info.blue_mask, 0xFFu);
        EXPECT_EQ(info.visualid, DefaultVisual(display, 0)->visualid);
    }
    EXPECT_EQ(XMatchVisualInfo(display, 0, 24, TrueColor, nullptr), 0);

    XVisualInfo wanted{};
    wanted.c_class = TrueColor;
    wanted.depth = 24;
    int count = -1;
    // The mask decides which members of the template count. Here class and depth do, and the
    // screen and the rest are ignored.
    XVisualInfo *list = XGetVisualInfo(display, VisualClassMask | VisualDepthMask, &wanted, &count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0].visual, DefaultVisual(display, 0));
    XFree(list);
    // With no mask bit set the template is not needed, so it may be null and the one visual is
    // listed.
    list = XGetVisualInfo(display, VisualNoMask, nullptr, &count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 1);
    XFree(list);
    wanted.c_class = DirectColor;
    // Reset so that the 0 expected after a search without a match has to come from the call.
    count = -1;
    EXPECT_EQ(XGetVisualInfo(display, VisualClassMask, &wanted, &count), nullptr);
    EXPECT_EQ(count, 0);
    // A mask that selects a member needs a template to read it from; without one the call gives no
    // list.
    EXPECT_EQ(XGetVisualInfo(display, VisualClassMask, nullptr, &count), nullptr);
    EXPECT_EQ(XGetVisualInfo(display, VisualNoMask, nullptr, nullptr), nullptr);
}

// ---- bitmaps and planes ------------------------------------------------------------

// A 10 x 2 bitmap: row 0 has bits 0, 3 and 9 set, row 1 bit 1.
const char kBits[] = {0x09, 0x02, 0x02, 0x00};
// Says again what kBits holds, least significant bit first. A row of 10 bits takes two bytes: 0x09
// sets x 0 and 3, and bit 1 of the second byte is x 8 + 1 = 9. A y other than 0 counts as row 1,
// so callers check the range first.
bool BitSet(int x, int y) {
    return y == 0 ? (x == 0 || x == 3 || x == 9) : x == 1;
}

TEST_F(XlibCalls, PixmapFromBitmapDataDrawsSetBitsInForeground) {
    const Pixmap pixmap = XCreatePixmapFromBitmapData(display, XRootWindow(display, 0),
                                                      const_cast<char *>(kBits), 10, 2, 0xFF0000, 0x00FF00, 24);
    ASSERT_NE(pixmap, Pixmap(None));
    unsigned width = 0, height = 0, border = 0, depth = 0;
    Window root;
    int x, y;
    ASSERT_TRUE(XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(width, 10u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(depth, 24u);
    const std::vector<uint32_t> pixels = ReadPixels(display, pixmap, 0, 0, 10, 2);
    // An ASSERT, because the loops below index the vector up to row 1, column 9, which is 10 + 9 =
    // 19.
    ASSERT_EQ(pixels.size(), 20u);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(pixels[row * 10 + column], BitSet(column, row) ? 0xFF0000u : 0x00FF00u)
                << "(" << column << ", " << row << ")";
    // Without data, or with a width of 0, no pixmap is made.
    EXPECT_EQ(XCreatePixmapFromBitmapData(display, 1, nullptr, 4, 4, 1, 0, 24), Pixmap(None));
    EXPECT_EQ(XCreatePixmapFromBitmapData(display, 1, const_cast<char *>(kBits), 0, 2, 1, 0, 24), Pixmap(None));
    XFreePixmap(display, pixmap);
}

TEST_F(XlibCalls, CopyPlaneDrawsTheBitsInTheGCsColours) {
    const Pixmap bitmap = XCreateBitmapFromData(display, XRootWindow(display, 0), kBits, 10, 2);
    const Pixmap target = XCreatePixmap(display, XRootWindow(display, 0), 16, 6, 24);
    ASSERT_NE(bitmap, Pixmap(None));
    ASSERT_NE(target, Pixmap(None));
    XSetForeground(display, gc, 0x0000FF);
    XSetBackground(display, gc, 0xFFFF00);
    XSetForeground(display, gc, 0x0000FF);
    // Fills the target with a third colour, so that a pixel the copy left alone can be told from
    // one drawn in the foreground or the background.
    XFillRectangle(display, target, gc, 0, 0, 16, 6);
    XSetForeground(display, gc, 0xAA00AA);
    // Source from (-2, 0) over 14 x 3: only the bitmap's own 10 x 2 is drawn,
    // at (3 + 2, 1).
    ASSERT_EQ(XCopyPlane(display, bitmap, target, gc, -2, 0, 14, 3, 3, 1, 1), 1);
    const std::vector<uint32_t> pixels = ReadPixels(display, target, 0, 0, 16, 6);
    ASSERT_EQ(pixels.size(), 96u);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 16; ++column) {
            // Maps a target pixel back to the bitmap. On row 1, column 8 gives bx 3, a set bit, so
            // foreground; column 6 gives bx 1, a clear bit, so background. Row 3 gives by 2, below
            // the bitmap, so the fill colour must still be there.
            const int bx = column - 5, by = row - 1;
            uint32_t expected = 0x0000FF;
            if (bx >= 0 && bx < 10 && by >= 0 && by < 2) expected = BitSet(bx, by) ? 0xAA00AA : 0xFFFF00;
            EXPECT_EQ(pixels[row * 16 + column], expected) << "(" << column << ", " << row << ") got " << Hex(pixels[row * 16 + column]);
        }
    struct Bad {
        const char *what;
        Drawable src, dest;
        GC gc;
        // Must have exactly one bit set: 0 selects no plane and 3 selects two, and both are
        // refused.
        unsigned long plane;
    } bad[] = {{"plane 0", bitmap, target, gc, 0},
               {"two planes", bitmap, target, gc, 3},
               {"invalid source", 0x7FFF0000, target, gc, 1},
               {"invalid destination", bitmap, 0x7FFF0000, gc, 1},
               {"freed GC", bitmap, target, FreedGC(), 1}};
    for (const Bad &b : bad)
        EXPECT_EQ(XCopyPlane(display, b.src, b.dest, b.gc, 0, 0, 4, 4, 0, 0, b.plane), 0) << b.what;
    // The largest unsigned sizes overflow if they are cast to int or added to a position, so the
    // area has to be clipped without wrapping around to an empty or negative one.
    EXPECT_EQ(XCopyPlane(display, bitmap, target, gc, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 1), 1)
        << "a huge area is clipped to the source";
    XFreePixmap(display, bitmap);
    XFreePixmap(display, target);
}

}  // namespace
