// Drawing by X's rules (the X behaviour, switched on for this executable):
// pixels read back from pixmaps after the public calls, checked against
// answers worked out by hand from the protocol's rules, never against what
// the platform draws.
#include "gfx_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace {

using gfx_test::Hex;

// X's sixteen functions, written out from their definitions.
uint32_t XFunction(int f, uint32_t s, uint32_t d) {
    switch (f) {
        case GXclear: return 0;
        case GXand: return s & d;
        case GXandReverse: return s & ~d;
        case GXcopy: return s;
        case GXandInverted: return ~s & d;
        case GXnoop: return d;
        case GXxor: return s ^ d;
        case GXor: return s | d;
        case GXnor: return ~(s | d);
        case GXequiv: return ~s ^ d;
        case GXinvert: return ~d;
        case GXorReverse: return s | ~d;
        case GXcopyInverted: return ~s;
        case GXorInverted: return ~s | d;
        case GXnand: return ~(s & d);
        default: return ~0u;
    }
}

// A 24-bit drawable's pixel after the function under the plane mask.
uint32_t Expected(int f, uint32_t s, uint32_t d, uint32_t planes) {
    return ((XFunction(f, s, d) & planes) | (d & ~planes)) & 0xFFFFFFu;
}

class XRules : public gfx_test::Drawing {
protected:
    void SetUp() override {
        Drawing::SetUp();
        ASSERT_TRUE(XlibCompatOn()) << "this executable runs with PELLMARK_XLIB_COMPAT=1";
    }
    // The pixels of a pixmap that are not `fill`, as a set of (x, y).
    static std::set<std::pair<int, int>> Changed(XID id, uint32_t fill) {
        const DrawableRecord *record = LookupDrawable(id);
        std::set<std::pair<int, int>> set;
        for (int y = 0; y < record->height; ++y)
            for (int x = 0; x < record->width; ++x)
                if (PixelAt(id, x, y) != fill) set.insert({x, y});
        return set;
    }
    static std::string Row(XID id, int y, int x0, int x1, uint32_t on, uint32_t off) {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = PixelAt(id, x, y);
            s += p == on ? '#' : p == off ? '.' : '?';
        }
        return s;
    }
};

TEST_F(XRules, EveryFunctionAndPlaneMaskActsOnEveryKindOfRequest) {
    const uint32_t kDest = 0x3C5AA5, kSource = 0x96E10F, kPlanes = 0xF0FF0F;
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--20-*");
    ASSERT_NE(font, nullptr);
    const char *kinds[] = {"fill", "line", "copy", "image", "text"};
    for (int f = 0; f < 16; ++f) {
        for (int kind = 0; kind < 5; ++kind) {
            const Pixmap target = MakePixmap(40, 30, kDest);
            const Pixmap source = MakePixmap(40, 30, kSource);
            XSetState(display, gc, kSource, 0, f, kPlanes);
            XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
            XSetFont(display, gc, font->fid);
            const uint32_t want = Expected(f, kSource, kDest, kPlanes);
            int x = 3, y = 4;  // a pixel every kind sets
            switch (kind) {
                case 0: XFillRectangle(display, target, gc, 2, 2, 5, 5); break;
                case 1: XDrawLine(display, target, gc, 1, 4, 8, 4); break;
                case 2: XCopyArea(display, source, target, gc, 0, 0, 6, 6, 1, 1); break;
                case 3: {
                    uint32_t words[6 * 6];
                    for (uint32_t &w : words) w = kSource;
                    XImage *image = XCreateImage(display, nullptr, 24, ZPixmap, 0, reinterpret_cast<char *>(words),
                                                 6, 6, 32, 0);
                    ASSERT_NE(image, nullptr);
                    XPutImage(display, target, gc, image, 0, 0, 1, 1, 6, 6);
                    image->data = nullptr;
                    XDestroyImage(image);
                    break;
                }
                default: {
                    XDrawString(display, target, gc, 2, 22, "M", 1);
                    // Some pixel of the glyph: found by its value, every
                    // other pixel must be the destination's.
                    x = y = -1;
                    for (int py = 0; py < 30 && x < 0; ++py)
                        for (int px = 0; px < 40; ++px)
                            if (PixelAt(target, px, py) != kDest) {
                                x = px;
                                y = py;
                                break;
                            }
                    break;
                }
            }
            const std::string name = std::string(kinds[kind]) + " function " + std::to_string(f);
            if (x < 0) {
                // Nothing changed: right only where the function leaves the pixel.
                EXPECT_EQ(want, kDest) << name << ": no pixel changed, expected " << Hex(want);
            } else {
                EXPECT_EQ(PixelAt(target, x, y), want)
                    << name << " at (" << x << ", " << y << "): expected " << Hex(want) << ", got "
                    << Hex(PixelAt(target, x, y));
                for (const auto &p : Changed(target, kDest))
                    EXPECT_EQ(PixelAt(target, p.first, p.second), want)
                        << name << ": a blended or stray pixel at (" << p.first << ", " << p.second << ")";
            }
            XFreePixmap(display, target);
            XFreePixmap(display, source);
        }
    }
    XFreeFont(display, font);
}

// X paints an array's elements in turn: where two overlap, the overlap has
// the function applied twice (GXxor restores it, GXandReverse gives s & d).
TEST_F(XRules, OverlappingElementsEachApplyTheFunction) {
    const uint32_t kDest = 0x3C5AA5, kSource = 0x96E10F;
    const int functions[] = {GXcopy, GXxor, GXandReverse, GXor, GXinvert};
    XRectangle rects[3] = {{0, 0, 6, 4}, {3, 0, 6, 4}, {20, 0, 2, 2}};
    for (int f : functions) {
        const Pixmap target = MakePixmap(24, 4, kDest);
        XSetState(display, gc, kSource, 0, f, AllPlanes);
        XFillRectangles(display, target, gc, rects, 3);
        const uint32_t once = XFunction(f, kSource, kDest) & 0xFFFFFF;
        const uint32_t twice = XFunction(f, kSource, once) & 0xFFFFFF;
        EXPECT_EQ(PixelAt(target, 1, 1), once) << "function " << f << " once";
        EXPECT_EQ(PixelAt(target, 4, 1), twice) << "function " << f << " twice, in the overlap";
        EXPECT_EQ(PixelAt(target, 7, 1), once) << "function " << f << " once";
        EXPECT_EQ(PixelAt(target, 21, 1), once) << "function " << f << " third element";
        EXPECT_EQ(PixelAt(target, 12, 1), kDest) << "function " << f << " outside";
        XFreePixmap(display, target);
    }
}

TEST_F(XRules, FilledShapesAddNoOutline) {
    const int widths[] = {0, 1, 12};
    for (int width : widths) {
        const Pixmap target = MakePixmap(60, 60, 0);
        XSetForeground(display, gc, 0xFFFFFF);
        XSetLineAttributes(display, gc, unsigned(width), LineSolid, CapButt, JoinMiter);
        XPoint square[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
        XFillPolygon(display, target, gc, square, 4, Convex, CoordModeOrigin);
        const auto set = Changed(target, 0);
        EXPECT_EQ(set.size(), 400u) << "20 x 20 polygon, line width " << width;
        EXPECT_EQ(CountPixels(target, 0xFFFFFF, 10, 10, 30, 30), 400) << "line width " << width;
        XFreePixmap(display, target);

        const Pixmap round = MakePixmap(60, 60, 0);
        XFillArc(display, round, gc, 10, 10, 20, 20, 0, 360 * 64);
        const auto disc = Changed(round, 0);
        for (const auto &p : disc)
            EXPECT_TRUE(p.first >= 10 && p.first < 30 && p.second >= 10 && p.second < 30)
                << "filled arc pixel (" << p.first << ", " << p.second << ") outside its box, line width " << width;
        // A disc of diameter 20: its middle rows reach the box's sides.
        EXPECT_EQ(PixelAt(round, 10, 20), 0xFFFFFFu) << "line width " << width;
        EXPECT_EQ(PixelAt(round, 29, 19), 0xFFFFFFu) << "line width " << width;
        EXPECT_EQ(PixelAt(round, 10, 10), 0u) << "line width " << width;
        XFreePixmap(display, round);
    }
}

// Pixel (x, y)'s centre is the point (x, y): a shape's pixels are the
// integer points inside it, a point on its boundary in where the inside lies
// right of it (below it, for a horizontal boundary). Each shape is drawn at
// (3, 3) on a 20 x 16 pixmap so that pixels left of and above its box show.
TEST_F(XRules, PixelCentresAreTheIntegerPoints) {
    struct Case {
        const char *name;
        int width;  // line width
        std::function<void(Display *, Pixmap, GC)> draw;
        int row;             // the row checked
        const char *pixels;  // its pixels 0..19
        int x0, y0, x1, y1;  // every pixel set, inclusive
    } cases[] = {
        // The thin line sets both its ends.
        {"thin line (3,8)-(13,8)", 0, [](Display *d, Pixmap p, GC g) { XDrawLine(d, p, g, 3, 8, 13, 8); }, 8,
         "...###########......", 3, 8, 13, 8},
        // The rectangle y in [7.5, 8.5], x in [3, 13]: the thin line's row;
        // the far end, its inside left of it, is out.
        {"width-1 line (3,8)-(13,8)", 1, [](Display *d, Pixmap p, GC g) { XDrawLine(d, p, g, 3, 8, 13, 8); }, 8,
         "...##########.......", 3, 8, 12, 8},
        // y in [7, 9]: row 7 on the top edge in, row 9 on the bottom out.
        {"width-2 line (3,8)-(13,8)", 2, [](Display *d, Pixmap p, GC g) { XDrawLine(d, p, g, 3, 8, 13, 8); }, 7,
         "...##########.......", 3, 7, 12, 8},
        // y in [6.5, 9.5].
        {"width-3 line (3,8)-(13,8)", 3, [](Display *d, Pixmap p, GC g) { XDrawLine(d, p, g, 3, 8, 13, 8); }, 9,
         "...##########.......", 3, 7, 12, 9},
        // The outline's thin lines set x 3..13 and y 3..9.
        {"XDrawRectangle(3,3,10,6)", 0, [](Display *d, Pixmap p, GC g) { XDrawRectangle(d, p, g, 3, 3, 10, 6); }, 3,
         "...###########......", 3, 3, 13, 9},
        // The path meets row 8 at x = 3 and x = 13; a thin arc sets both.
        {"thin XDrawArc(3,3,10,10)", 0,
         [](Display *d, Pixmap p, GC g) { XDrawArc(d, p, g, 3, 3, 10, 10, 0, 360 * 64); }, 8,
         "...#.........#......", 3, 3, 13, 13},
        // Radii 3.5 to 6.5 about (8, 8).
        {"width-3 XDrawArc(3,3,10,10)", 3,
         [](Display *d, Pixmap p, GC g) { XDrawArc(d, p, g, 3, 3, 10, 10, 0, 360 * 64); }, 8,
         "..###.......###.....", 2, 2, 14, 14},
        // The disc of radius 5 about (8, 8): its left point in, its right
        // point out, its top point in, its bottom point out.
        {"XFillArc(3,3,10,10)", 0,
         [](Display *d, Pixmap p, GC g) { XFillArc(d, p, g, 3, 3, 10, 10, 0, 360 * 64); }, 8,
         "...##########.......", 3, 3, 12, 12},
        {"XFillPolygon square (3,3)-(13,13)", 0,
         [](Display *d, Pixmap p, GC g) {
             XPoint square[4] = {{3, 3}, {13, 3}, {13, 13}, {3, 13}};
             XFillPolygon(d, p, g, square, 4, Convex, CoordModeOrigin);
         },
         8, "...##########.......", 3, 3, 12, 12},
        {"XFillRectangle(3,3,10,10)", 0,
         [](Display *d, Pixmap p, GC g) { XFillRectangle(d, p, g, 3, 3, 10, 10); }, 8, "...##########.......", 3, 3,
         12, 12},
    };
    for (const Case &c : cases) {
        const Pixmap target = MakePixmap(20, 16, 0);
        XSetForeground(display, gc, 0xFFFFFF);
        XSetLineAttributes(display, gc, unsigned(c.width), LineSolid, CapButt, JoinMiter);
        c.draw(display, target, gc);
        EXPECT_EQ(Row(target, c.row, 0, 20, 0xFFFFFF, 0), c.pixels) << c.name << ", row " << c.row;
        int x0 = 99, y0 = 99, x1 = -1, y1 = -1;
        for (const auto &p : Changed(target, 0)) {
            x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
            y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
        }
        EXPECT_TRUE(x0 == c.x0 && y0 == c.y0 && x1 == c.x1 && y1 == c.y1)
            << c.name << ": pixels set over x " << c.x0 << ".." << c.x1 << ", y " << c.y0 << ".." << c.y1
            << " expected, got x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
        XFreePixmap(display, target);
    }
    // The square of the corner: pixels 0..19 in both directions.
    const Pixmap target = MakePixmap(24, 24, 0);
    XPoint square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    XFillPolygon(display, target, gc, square, 4, Convex, CoordModeOrigin);
    EXPECT_EQ(Changed(target, 0).size(), 400u) << "XFillPolygon (0,0)-(20,20)";
    EXPECT_EQ(CountPixels(target, 0xFFFFFF, 0, 0, 20, 20), 400) << "XFillPolygon (0,0)-(20,20)";
    XFreePixmap(display, target);
}

TEST_F(XRules, TilesAndStipplesStartAtTheirOrigin) {
    // A 2 x 2 bitmap with its corner (0, 0) set: LSB first, one byte a row.
    const char bits[] = {0x01, 0x00};
    const Pixmap stipple = XCreateBitmapFromData(display, 1, bits, 2, 2);
    const Pixmap tile = MakePixmap(2, 2, 0x0000FF);
    XSetForeground(display, gc, 0xFF0000);
    XFillRectangle(display, tile, gc, 0, 0, 1, 1);  // the tile: red at (0, 0), blue elsewhere
    struct Case {
        const char *name;
        int style;
        const char *rows[2];  // R red, B blue, . untouched (green), as painted at (0..5, 0..1)
    } cases[] = {
        {"tiled", FillTiled, {"BBBBBB", "BRBRBR"}},
        {"stippled", FillStippled, {"......", ".R.R.R"}},
        {"opaque stippled", FillOpaqueStippled, {"BBBBBB", "BRBRBR"}},
    };
    for (const Case &c : cases) {
        const Pixmap target = MakePixmap(6, 2, 0x00FF00);
        XSetForeground(display, gc, 0xFF0000);
        XSetBackground(display, gc, 0x0000FF);
        XSetFillStyle(display, gc, c.style);
        XSetTile(display, gc, tile);
        XSetStipple(display, gc, stipple);
        XSetTSOrigin(display, gc, 1, 1);
        XFillRectangle(display, target, gc, 0, 0, 6, 2);
        for (int y = 0; y < 2; ++y) {
            std::string got;
            for (int x = 0; x < 6; ++x) {
                const uint32_t p = PixelAt(target, x, y);
                got += p == 0xFF0000 ? 'R' : p == 0x0000FF ? 'B' : p == 0x00FF00 ? '.' : '?';
            }
            EXPECT_EQ(got, c.rows[y]) << c.name << " row " << y;
        }
        XFreePixmap(display, target);
    }
    // Freed after it was set, the tile still tiles, also in a GC copied
    // from this one afterwards.
    XSetFillStyle(display, gc, FillTiled);
    XFreePixmap(display, tile);
    GC copy = XCreateGC(display, 1, 0, nullptr);
    XCopyGC(display, gc, GCTile | GCFillStyle | GCTileStipXOrigin | GCTileStipYOrigin, copy);
    const GC gcs[] = {gc, copy};
    for (GC g : gcs) {
        const Pixmap target = MakePixmap(2, 2, 0x00FF00);
        XFillRectangle(display, target, g, 0, 0, 2, 2);
        EXPECT_EQ(PixelAt(target, 1, 1), 0xFF0000u) << "a freed tile" << (g == copy ? ", copied GC" : "");
        EXPECT_EQ(PixelAt(target, 0, 0), 0x0000FFu) << "a freed tile" << (g == copy ? ", copied GC" : "");
    }
    XFreeGC(display, copy);
}

TEST_F(XRules, DashListAndOffsetSetTheRuns) {
    const char dashes[] = {3, 2};
    struct Case {
        int style;
        const char *row;  // # foreground, o background, . untouched
    } cases[] = {
        // Offset 1 into 3 on, 2 off: pixels 0..12 of a thin line.
        {LineOnOffDash, "##..###..###."},
        {LineDoubleDash, "##oo###oo###o"},
    };
    for (const Case &c : cases) {
        const Pixmap target = MakePixmap(20, 3, 0);
        XSetForeground(display, gc, 0xFFFFFF);
        XSetBackground(display, gc, 0x808080);
        XSetLineAttributes(display, gc, 0, c.style, CapButt, JoinMiter);
        XSetDashes(display, gc, 1, dashes, 2);
        XDrawLine(display, target, gc, 0, 1, 12, 1);
        std::string got;
        for (int x = 0; x < 13; ++x) {
            const uint32_t p = PixelAt(target, x, 1);
            got += p == 0xFFFFFF ? '#' : p == 0x808080 ? 'o' : p == 0 ? '.' : '?';
        }
        EXPECT_EQ(got, c.row) << "line style " << c.style;
        XFreePixmap(display, target);
    }
}

TEST_F(XRules, ThinLineEndsAndClosedOutlinesInXor) {
    const Pixmap target = MakePixmap(20, 20, 0);
    XSetForeground(display, gc, 0xFFFFFF);
    XSetLineAttributes(display, gc, 0, LineSolid, CapNotLast, JoinMiter);
    XDrawLine(display, target, gc, 0, 0, 5, 0);
    EXPECT_EQ(Row(target, 0, 0, 7, 0xFFFFFF, 0), "#####..") << "CapNotLast leaves out the end point";
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, target, gc, 0, 2, 5, 2);
    EXPECT_EQ(Row(target, 2, 0, 7, 0xFFFFFF, 0), "######.") << "CapButt draws the end point";

    // A closed outline in GXxor: every pixel of it drawn once, the first too.
    XSetFunction(display, gc, GXxor);
    XPoint outline[5] = {{4, 6}, {12, 6}, {12, 14}, {4, 14}, {4, 6}};
    XDrawLines(display, target, gc, outline, 5, CoordModeOrigin);
    EXPECT_EQ(PixelAt(target, 4, 6), 0xFFFFFFu) << "the first point of a closed outline";
    EXPECT_EQ(CountPixels(target, 0xFFFFFF, 0, 5, 20, 16), 32) << "8 x 8 outline, each pixel once";
    XDrawRectangle(display, target, gc, 4, 6, 8, 8);
    EXPECT_EQ(CountPixels(target, 0xFFFFFF, 0, 5, 20, 16), 0) << "the same outline again undoes it";
}

TEST_F(XRules, ImageStringFillsItsBackgroundBox) {
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--20-*");
    ASSERT_NE(font, nullptr);
    const Pixmap target = MakePixmap(120, 40, 0x0000FF);
    XSetFont(display, gc, font->fid);
    XSetForeground(display, gc, 0xFF0000);
    XSetBackground(display, gc, 0x00FF00);
    XSetFunction(display, gc, GXxor);  // ignored by image text
    const int x = 5, y = 25, width = XTextWidth(font, "Hi", 2);
    XDrawImageString(display, target, gc, x, y, "Hi", 2);
    int fore = 0, back = 0;
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 120; ++px) {
            const uint32_t p = PixelAt(target, px, py);
            const bool inside = px >= x && px < x + width && py >= y - font->ascent && py < y + font->descent;
            if (!inside) {
                EXPECT_EQ(p, 0x0000FFu) << "(" << px << ", " << py << ") outside the box";
                continue;
            }
            EXPECT_TRUE(p == 0xFF0000 || p == 0x00FF00) << "(" << px << ", " << py << ") is " << Hex(p);
            fore += p == 0xFF0000;
            back += p == 0x00FF00;
        }
    EXPECT_GT(fore, 0);
    EXPECT_GT(back, fore);
    XFreeFont(display, font);
}

TEST_F(XRules, XorTextUndoesItself) {
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--20-*");
    ASSERT_NE(font, nullptr);
    const Pixmap target = MakePixmap(120, 40, 0x3C5AA5);
    XSetFont(display, gc, font->fid);
    XSetForeground(display, gc, 0xFFFFFF);
    XSetFunction(display, gc, GXxor);
    XDrawString(display, target, gc, 5, 25, "Wg@", 3);
    EXPECT_GT(Changed(target, 0x3C5AA5).size(), 0u) << "the text drew nothing";
    XDrawString(display, target, gc, 5, 25, "Wg@", 3);
    EXPECT_EQ(ChangedPixels(target, 0x3C5AA5), "none") << "the same text in GXxor again";
    XFreeFont(display, font);
}

// A character's pixels do not depend on the rest of the string: text of a
// core font's range (each glyph kept once rendered) sets the pixels that the
// same characters set when the string also holds one beyond that range (then
// rendered as a whole), left of the cell before that character; and drawing a string
// again, its glyphs kept, sets the same pixels as the first time.
TEST_F(XRules, TextPixelsDoNotDependOnTheRestOfTheString) {
    const char *faces[] = {"-misc-fixed-medium-r-normal--13-*", "-misc-fixed-bold-r-normal--20-*",
                           "-adobe-helvetica-medium-r-normal--17-*", "-adobe-times-medium-i-normal--24-*",
                           "-adobe-times-bold-i-normal--34-*"};
    const char *texts[] = {"00:42 / 03:15  vol 80%", "Wg@ jmW|", "ffffjjj///VAVAWAWyfyf", "The quick brown fox, \xc3\xa9t\xc3\xa9"};
    for (const char *face : faces) {
        XFontStruct *font = XLoadQueryFont(display, face);
        ASSERT_NE(font, nullptr) << face;
        XSetFont(display, gc, font->fid);
        XSetForeground(display, gc, 0xFFFFFF);
        for (const char *text : texts) {
            const int length = int(std::strlen(text)), width = XTextWidth(font, text, length);
            const Pixmap kept = MakePixmap(400, 60, 0), again = MakePixmap(400, 60, 0), whole = MakePixmap(400, 60, 0);
            XDrawString(display, kept, gc, 10, 35, text, length);
            XDrawString(display, again, gc, 10, 35, text, length);
            const std::string longer = std::string(text) + "\xc4\x80";  // U+0100, beyond the range
            XDrawString(display, whole, gc, 10, 35, longer.c_str(), int(longer.size()));
            int set = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 400; ++x) {
                    set += PixelAt(kept, x, y) != 0;
                    ASSERT_EQ(PixelAt(again, x, y), PixelAt(kept, x, y))
                        << face << " \"" << text << "\" drawn again, pixel (" << x << ", " << y << ")";
                    // The added character's own ink may lean into the cell before it.
                    if (x >= 10 + width - font->max_bounds.width) continue;
                    ASSERT_EQ(PixelAt(whole, x, y), PixelAt(kept, x, y))
                        << face << " \"" << text << "\" kept glyphs against the text rendered whole, pixel (" << x
                        << ", " << y << ")";
                }
            EXPECT_GT(set, 0) << face << " \"" << text << "\" drew nothing";
        }
        XFreeFont(display, font);
    }
}

TEST_F(XRules, CopiesQueueGraphicsExposeForWhatCouldNotBeCopied) {
    const Pixmap source = MakePixmap(10, 10, 0x123456);
    const Pixmap target = MakePixmap(20, 20, 0);
    while (XPending(display)) {
        XEvent drop;
        XNextEvent(display, &drop);
    }
    // Source area (5, 5) 10 x 10: its right and bottom halves lie outside.
    XCopyArea(display, source, target, gc, 5, 5, 10, 10, 0, 0);
    struct Want {
        int x, y, width, height, count;
    } wants[] = {{5, 0, 5, 5, 1}, {0, 5, 10, 5, 0}};
    for (const Want &w : wants) {
        XEvent event{};
        ASSERT_TRUE(XCheckTypedEvent(display, GraphicsExpose, &event)) << "expose " << w.x << "," << w.y;
        const XGraphicsExposeEvent &e = event.xgraphicsexpose;
        EXPECT_EQ(e.drawable, target);
        EXPECT_EQ(e.major_code, 62);
        EXPECT_TRUE(e.x == w.x && e.y == w.y && e.width == w.width && e.height == w.height && e.count == w.count)
            << "expected " << w.x << "," << w.y << " " << w.width << "x" << w.height << " count " << w.count
            << ", got " << e.x << "," << e.y << " " << e.width << "x" << e.height << " count " << e.count;
    }
    EXPECT_EQ(CountPixels(target, 0x123456, 0, 0, 20, 20), 25) << "only the part inside was copied";

    XEvent event{};
    XCopyArea(display, source, target, gc, 0, 0, 10, 10, 0, 0);
    EXPECT_FALSE(XCheckTypedEvent(display, GraphicsExpose, &event));
    ASSERT_TRUE(XCheckTypedEvent(display, NoExpose, &event)) << "a full copy";
    EXPECT_EQ(event.xnoexpose.major_code, 62);
    XCopyPlane(display, source, target, gc, 0, 0, 10, 10, 0, 0, 1);
    ASSERT_TRUE(XCheckTypedEvent(display, NoExpose, &event)) << "a full plane copy";
    EXPECT_EQ(event.xnoexpose.major_code, 63);

    XSetGraphicsExposures(display, gc, False);
    XCopyArea(display, source, target, gc, 5, 5, 10, 10, 0, 0);
    XCopyArea(display, source, target, gc, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(XPending(display), 0) << "graphics_exposures False";
}

TEST_F(XRules, ACopyIntoAWindowGivesWhatCouldNotBeCopiedTheWindowsBackground) {
    const uint32_t kBackground = 0x204060;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 30, 0, 0, kBackground);
    ASSERT_NE(window, 0u);
    XSetForeground(display, gc, 0xFFFFFF);
    XFillRectangle(display, window, gc, 0, 0, 40, 30);
    const Pixmap source = MakePixmap(10, 10, 0x123456);
    // Source (5, 0) 10 x 10 at (20, 10): columns 25..29 have no source.
    XCopyArea(display, source, window, gc, 5, 0, 10, 10, 20, 10);
    EXPECT_EQ(CountPixels(window, 0x123456, 20, 10, 25, 20), 50) << "the copied half";
    EXPECT_EQ(CountPixels(window, kBackground, 25, 10, 30, 20), 50) << "the half with no source, tiled with the background";
    EXPECT_EQ(CountPixels(window, 0xFFFFFF, 0, 0, 40, 30), 40 * 30 - 100) << "nothing else";
    // Into a pixmap the uncopied part keeps its pixels (a pixmap has no background).
    const Pixmap target = MakePixmap(40, 30, 0xFFFFFF);
    XCopyArea(display, source, target, gc, 5, 0, 10, 10, 20, 10);
    EXPECT_EQ(CountPixels(target, 0xFFFFFF, 25, 10, 30, 20), 50);
    XDestroyWindow(display, window);
}

TEST_F(XRules, ClipRectanglesAndMasksCutFillsExactly) {
    XSetForeground(display, gc, 0xFFFFFF);
    XRectangle rects[2] = {{0, 0, 3, 2}, {5, 3, 2, 4}};
    XSetClipRectangles(display, gc, 1, 1, rects, 2, Unsorted);
    const Pixmap target = MakePixmap(12, 12, 0);
    XFillRectangle(display, target, gc, 0, 0, 12, 12);
    std::set<std::pair<int, int>> want;
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 4; ++x) want.insert({x, y});
    for (int y = 4; y < 8; ++y)
        for (int x = 6; x < 8; ++x) want.insert({x, y});
    EXPECT_TRUE(Changed(target, 0) == want) << "clip rectangles: " << ChangedPixels(target, 0);

    // A 4 x 2 mask, rows 1001 and 0110, placed at (2, 1).
    const char bits[] = {0x09, 0x06};
    const Pixmap mask = XCreateBitmapFromData(display, 1, bits, 4, 2);
    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 2, 1);
    const Pixmap masked = MakePixmap(12, 12, 0);
    XFillRectangle(display, masked, gc, 0, 0, 12, 12);
    const std::set<std::pair<int, int>> mask_want = {{2, 1}, {5, 1}, {3, 2}, {4, 2}};
    EXPECT_TRUE(Changed(masked, 0) == mask_want) << "clip mask: " << ChangedPixels(masked, 0);
}

}  // namespace
