// Drawing primitives into pixmaps, read back from the back buffers.
#include "gfx_fixture.h"

#include <algorithm>
#include <functional>

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

// Foregrounds and backgrounds as 0xRRGGBB. None of them is 0, the value a pixmap here holds when
// no fill is given, so a drawn pixel can be told from an untouched one.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGrey = 0x404040;

TEST_F(Drawing, LinesIncludeTheirEndPoint) {
    const Pixmap p = MakePixmap(8, 3);
    XSetForeground(display, gc, kRed);
    // GDI's LineTo stops short of the last point while X draws it, so the end pixel has to be set
    // separately. Columns 0 to 3 make four pixels, and column 3 is the one that would be missing.
    ASSERT_EQ(XDrawLine(display, p, gc, 0, 0, 3, 0), 1);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(p, x, 0), x <= 3 ? kRed : 0u) << "line (0,0)-(3,0), column " << x;

    ASSERT_EQ(XDrawLine(display, p, gc, 5, 2, 5, 2), 1);
    EXPECT_EQ(PixelAt(p, 5, 2), kRed) << "a zero-length line sets its one pixel";
    // The bounds run from the first corner up to but not including the second. Row 0 is left out
    // because the first line is still there.
    EXPECT_EQ(CountPixels(p, kRed, 0, 1, 8, 3), 1) << ChangedPixels(p, 0);

    // Only the last point of a polyline is added; its joints come from Polyline.
    const Pixmap q = MakePixmap(8, 8);
    XPoint corner[] = {{1, 1}, {4, 1}, {4, 4}};
    ASSERT_EQ(XDrawLines(display, q, gc, corner, 3, CoordModeOrigin), 1);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(PixelAt(q, x, 1), kRed) << "top edge column " << x;
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(PixelAt(q, 4, y), kRed) << "right edge row " << y;
    // Four pixels across and four down share the corner (4, 1), which leaves 4 + 4 - 1 = 7.
    EXPECT_EQ(CountPixels(q, kRed, 0, 0, 8, 8), 7) << ChangedPixels(q, 0);
}

TEST_F(Drawing, XorAppliesToLinesEndPointsAndPointsButNotToFills) {
    const uint32_t fill = 0x336699;
    const Pixmap p = MakePixmap(12, 6, fill);
    XSetForeground(display, gc, kGrey);
    XSetFunction(display, gc, GXxor);

    // Xor shows a pixel that is drawn twice, since the second pass puts the background back. An
    // end point set both by the line and by the extra step would read 0x336699 here and not
    // 0x336699 ^ 0x404040 = 0x7326D9.
    ASSERT_EQ(XDrawLine(display, p, gc, 1, 1, 9, 1), 1);
    for (int x = 1; x <= 9; ++x)
        EXPECT_EQ(PixelAt(p, x, 1), fill ^ kGrey) << "xored line, column " << x << " (9 is the end point)";
    ASSERT_EQ(XDrawPoint(display, p, gc, 3, 3), 1);
    EXPECT_EQ(PixelAt(p, 3, 3), fill ^ kGrey) << "XDrawPoint under GXxor";

    // The second pass erases: the target is as it was, end point included.
    XDrawLine(display, p, gc, 1, 1, 9, 1);
    XDrawPoint(display, p, gc, 3, 3);
    EXPECT_EQ(ChangedPixels(p, fill), "none") << "drawing twice with GXxor restores the target";

    XPoint points[] = {{0, 5}, {2, 5}};
    XDrawPoints(display, p, gc, points, 2, CoordModeOrigin);
    EXPECT_EQ(PixelAt(p, 2, 5), fill ^ kGrey);
    XDrawPoints(display, p, gc, points, 2, CoordModeOrigin);
    EXPECT_EQ(ChangedPixels(p, fill), "none") << "XDrawPoints twice with GXxor";

    // FillRect ignores the raster function: plain foreground.
    ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 2, 2), 1);
    EXPECT_EQ(PixelAt(p, 0, 0), kGrey);
    EXPECT_EQ(PixelAt(p, 1, 1), kGrey);
}

TEST_F(Drawing, ClearAndSetIgnoreTheForeground) {
    // GXclear and GXset give black and white whatever the foreground is, and GXnoop leaves the
    // fill of 0x123456. The GXand row expects the foreground itself and not the bitwise result
    // 0x120000, so that function draws like a copy here.
    struct Case {
        int function;
        uint32_t expected;
    } cases[] = {{GXclear, 0x000000}, {GXset, 0xFFFFFF}, {GXand, kRed}, {GXnoop, 0x123456}};
    for (const Case &c : cases) {
        // A new pixmap for each function, so that one result is not the background of the next.
        const Pixmap p = MakePixmap(6, 4, 0x123456);
        XSetForeground(display, gc, kRed);
        XSetFunction(display, gc, c.function);
        XDrawLine(display, p, gc, 0, 1, 4, 1);
        // R2_WHITE sets all 32 bits of a DIB word; the pixel is its low 24.
        for (int x = 0; x <= 4; ++x)
            EXPECT_EQ(PixelAt(p, x, 1) & 0xFFFFFF, c.expected)
                << "function " << c.function << " column " << x << ": " << Hex(PixelAt(p, x, 1));
    }
}

TEST_F(Drawing, RectangleOutlinesCoverOneMoreThanFills) {
    const Pixmap p = MakePixmap(10, 10);
    XSetForeground(display, gc, kBlue);
    // An X outline of width 4 and height 3 runs from x to x + 4 and from y to y + 3, so it covers
    // columns 1 to 5 and rows 1 to 4. The fill below, with the same size, covers 4 x 3 pixels.
    ASSERT_EQ(XDrawRectangle(display, p, gc, 1, 1, 4, 3), 1);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool edge = x >= 1 && x <= 5 && y >= 1 && y <= 4 && (x == 1 || x == 5 || y == 1 || y == 4);
            EXPECT_EQ(PixelAt(p, x, y), edge ? kBlue : 0u) << "outline 4 x 3 at (1, 1): (" << x << ", " << y << ")";
        }
    }

    const Pixmap f = MakePixmap(10, 10);
    ASSERT_EQ(XFillRectangle(display, f, gc, 2, 3, 4, 3), 1);
    // The first count shows that the rectangle is full. The second, over the whole pixmap, gives
    // the same 12 and so shows that nothing was set outside it.
    EXPECT_EQ(CountPixels(f, kBlue, 2, 3, 6, 6), 12);
    EXPECT_EQ(CountPixels(f, kBlue, 0, 0, 10, 10), 12) << ChangedPixels(f, 0);

    const Pixmap z = MakePixmap(12, 12);
    ASSERT_EQ(XFillRectangle(display, z, gc, 3, 3, 0, 5), 1);
    EXPECT_EQ(ChangedPixels(z, 0), "none") << "a fill of width 0 draws nothing";
    // A 0 x 0 outline passes the box (10,10)-(11,11); whether GDI sets its one
    // pixel is the platform's business (Wine leaves it out), nothing else may change.
    ASSERT_EQ(XDrawRectangle(display, z, gc, 10, 10, 0, 0), 1);
    // ChangedPixels lists the pixels that differ from the given colour as "(x, y) ", with a space
    // after each, or answers "none". The expected strings need that trailing space.
    const std::string changed = ChangedPixels(z, 0);
    EXPECT_TRUE(changed == "none" || changed == "(10, 10) ") << changed;

    // As fills these are 4 + 1 = 5 pixels. As outlines each is one pixel larger in both
    // directions: a ring around 3 x 3 with 8 pixels, and a 2 x 2 block with 4.
    XRectangle rects[] = {{0, 0, 2, 2}, {5, 5, 1, 1}};
    const Pixmap r = MakePixmap(8, 8);
    EXPECT_EQ(XFillRectangles(display, r, gc, rects, 2), 1);
    EXPECT_EQ(CountPixels(r, kBlue, 0, 0, 8, 8), 5) << ChangedPixels(r, 0);
    const Pixmap o = MakePixmap(8, 8);
    EXPECT_EQ(XDrawRectangles(display, o, gc, rects, 2), 1);
    EXPECT_EQ(CountPixels(o, kBlue, 0, 0, 8, 8), 8 + 4) << ChangedPixels(o, 0);
}

// Where an arc starts and ends, seen in the pixels it sets: the bounding box
// of the outline must be the part of the ellipse between the two radials.
TEST_F(Drawing, ArcsMeetTheInscribedEllipseAtTheirAngles) {
    // Angles are in 64ths of a degree, counted from three o'clock, positive counter-clockwise:
    // 5760 is 90 degrees and 11520 is 180. Because y grows downwards, the quarter from three to
    // twelve has its bounds at the top right, (50, 0) to (100, 50).
    struct Case {
        const char *name;
        int x, y, width, height, angle1, angle2;
        int left, top, right, bottom;  // expected bounds of the set pixels, within 2 pixels
    } cases[] = {
        {"quarter from three to twelve o'clock", 0, 0, 100, 100, 0, 5760, 50, 0, 100, 50},
        {"clockwise quarter from three to six", 0, 0, 100, 100, 0, -5760, 50, 50, 100, 100},
        {"half from twelve to six through nine", 0, 0, 100, 100, 5760, 11520, 0, 0, 50, 100},
        {"upper half of a 40 x 20 box at (10, 20)", 10, 20, 40, 20, 0, 11520, 10, 20, 50, 30},
    };
    XSetForeground(display, gc, kRed);
    for (const Case &c : cases) {
        const Pixmap p = MakePixmap(110, 110);
        ASSERT_EQ(XDrawArc(display, p, gc, c.x, c.y, unsigned(c.width), unsigned(c.height), c.angle1,
                           c.angle2), 1)
            << c.name;
        // The start values lie outside the pixmap on the far side, so the first red pixel replaces
        // all four. If nothing was drawn, right stays -1 and the assertion below stops before the
        // bounds are compared.
        int left = 1000, top = 1000, right = -1, bottom = -1;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 110; ++x)
                if (PixelAt(p, x, y) == kRed) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << c.name << ": nothing drawn";
        EXPECT_NEAR(left, c.left, 2) << c.name;
        EXPECT_NEAR(top, c.top, 2) << c.name;
        EXPECT_NEAR(right, c.right, 2) << c.name;
        EXPECT_NEAR(bottom, c.bottom, 2) << c.name;
    }
}

// Counts the foreground pixels of a 101 x 101 arc drawing per quadrant:
// upper right, upper left, lower left, lower right.
std::vector<int> Quadrants(Pixmap p, uint32_t colour) {
    // Counts straight from the pixmap's pixel array, row after row with the width as stride. The
    // rectangle excludes x1 and y1. The id has to name a live pixmap, because the record is used
    // without a check.
    auto count = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        const DrawableRecord *r = LookupDrawable(p);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += r->pixels[y * r->width + x] == colour;
        return n;
    };
    // Rows and columns 47 to 52 belong to no quadrant. The arcs in the tests end on the axes
    // through (50, 50), and without this gap the pixels at an end would count for the neighbouring
    // quadrant too.
    return {count(53, 0, 101, 47), count(0, 0, 47, 47), count(0, 53, 47, 101), count(53, 53, 101, 101)};
}

TEST_F(Drawing, ArcsRunCounterClockwiseAndFullCirclesBecomeEllipses) {
    XSetForeground(display, gc, kRed);
    // A full circle is 23040. An extent beyond it, such as 30000, is expected to draw one whole
    // ellipse and not to start a second turn, and the sign makes no difference once the circle is
    // full.
    struct Case {
        int angle2;
        std::vector<bool> quadrants;  // which quadrants hold part of the arc
    } cases[] = {
        {5760, {true, false, false, false}},
        {-5760, {false, false, false, true}},
        {11520, {true, true, false, false}},
        {23040, {true, true, true, true}},
        {-23040, {true, true, true, true}},
        {30000, {true, true, true, true}},
        {0, {true, true, true, true}},  // coinciding radials: GDI's Arc draws the whole ellipse
    };
    for (const Case &c : cases) {
        const Pixmap p = MakePixmap(101, 101);
        ASSERT_EQ(XDrawArc(display, p, gc, 0, 0, 100, 100, 0, c.angle2), 1);
        const std::vector<int> q = Quadrants(p, kRed);
        // More than 10 pixels means the arc passes through. A quarter of a circle of radius 50
        // sets far more than that, while a few stray pixels near an end do not count.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(q[i] > 10, bool(c.quadrants[i])) << "angle2 " << c.angle2 << " quadrant " << i
                                                       << " has " << q[i] << " pixels";
        EXPECT_EQ(PixelAt(p, 50, 50), 0u) << "an outline leaves the interior alone, angle2 " << c.angle2;
    }

    // The angles in an XArc are shorts, and -32768 is the one value whose negation does not fit in
    // a short. Its size must be taken in a wider type.
    XArc arcs[] = {{0, 0, 100, 100, 0, -32768}};  // -32768 counts as a full circle
    const Pixmap p = MakePixmap(101, 101);
    EXPECT_EQ(XDrawArcs(display, p, gc, arcs, 1), 1);
    for (int q : Quadrants(p, kRed)) EXPECT_GT(q, 10);
}

TEST_F(Drawing, FilledArcsArePiesOrChordsByArcMode) {
    XSetForeground(display, gc, kBlue);
    // A quarter from three to twelve o'clock. (60, 30) lies between the centre
    // and the chord from (100, 50) to (50, 0); (80, 25) beyond the chord.
    const Pixmap pie = MakePixmap(101, 101);
    ASSERT_EQ(XFillArc(display, pie, gc, 0, 0, 100, 100, 0, 5760), 1);
    // The chord is the line y = x - 50. At x = 60 it is at y = 10, so (60, 30) is on the centre's
    // side; at x = 80 it is at y = 30, so (80, 25) is between the chord and the arc.
    EXPECT_EQ(PixelAt(pie, 60, 30), kBlue) << "pie slice (the default) covers the centre side";
    EXPECT_EQ(PixelAt(pie, 80, 25), kBlue);
    EXPECT_EQ(PixelAt(pie, 30, 70), 0u);

    XGCValues values{};
    values.arc_mode = ArcChord;
    // The mask names the one field to take from values; the zeros in the other fields do not reach
    // the GC.
    XChangeGC(display, gc, GCArcMode, &values);
    const Pixmap chord = MakePixmap(101, 101);
    ASSERT_EQ(XFillArc(display, chord, gc, 0, 0, 100, 100, 0, 5760), 1);
    EXPECT_EQ(PixelAt(chord, 60, 30), 0u) << "a chord leaves the centre side alone";
    EXPECT_EQ(PixelAt(chord, 80, 25), kBlue);

    const Pixmap full = MakePixmap(101, 101);
    ASSERT_EQ(XFillArc(display, full, gc, 0, 0, 100, 100, 0, 23040), 1);
    EXPECT_EQ(PixelAt(full, 50, 50), kBlue);
    EXPECT_EQ(PixelAt(full, 20, 80), kBlue);
    // The corner pixel is 48 away from the centre in both directions, about 68 in all, and so
    // outside the radius of 50.
    EXPECT_EQ(PixelAt(full, 2, 2), 0u);
}

TEST_F(Drawing, CoordModePreviousMakesPointsRelative) {
    XSetForeground(display, gc, kRed);
    // Each point after the first is an offset from the one before: (10, 10), (15, 10), (15, 15).
    // The array is used by two requests in turn, so it also shows that the first did not rewrite
    // the caller's points as absolute ones.
    XPoint points[] = {{10, 10}, {5, 0}, {0, 5}};
    const Pixmap p = MakePixmap(20, 20);
    ASSERT_EQ(XDrawPoints(display, p, gc, points, 3, CoordModePrevious), 1);
    EXPECT_EQ(ChangedPixels(p, 0), "(10, 10) (15, 10) (15, 15) ");

    const Pixmap l = MakePixmap(20, 20);
    ASSERT_EQ(XDrawLines(display, l, gc, points, 3, CoordModePrevious), 1);
    EXPECT_EQ(PixelAt(l, 12, 10), kRed);
    EXPECT_EQ(PixelAt(l, 15, 15), kRed) << "last point, added after Polyline";
    // Columns 10 to 15 and rows 10 to 15 are six pixels each and share the corner (15, 10), so 6 +
    // 6 - 1 = 11.
    EXPECT_EQ(CountPixels(l, kRed, 0, 0, 20, 20), 11) << ChangedPixels(l, 0);

    XPoint triangle[] = {{2, 2}, {10, 0}, {0, 10}};
    const Pixmap t = MakePixmap(20, 20);
    ASSERT_EQ(XFillPolygon(display, t, gc, triangle, 3, Convex, CoordModePrevious), 1);
    // The long side of the triangle is the line y = x. (8, 5) is above it and inside, (4, 10) is
    // below it and outside.
    EXPECT_EQ(PixelAt(t, 8, 5), kRed) << "inside (2,2) (12,2) (12,12)";
    EXPECT_EQ(PixelAt(t, 4, 10), 0u) << "below the diagonal";
}

TEST_F(Drawing, TooFewPointsDrawNothing) {
    XPoint points[] = {{1, 1}, {5, 5}};
    const Pixmap p = MakePixmap(8, 8);
    // A polyline needs two points and a polygon three. One fewer, a negative count or a null array
    // is answered with 0, unlike the requests over independent elements, several of which answer 1
    // for such input.
    EXPECT_EQ(XDrawLines(display, p, gc, points, 1, CoordModeOrigin), 0);
    EXPECT_EQ(XFillPolygon(display, p, gc, points, 2, Complex, CoordModeOrigin), 0);
    EXPECT_EQ(XDrawLines(display, p, gc, points, -4, CoordModeOrigin), 0);
    EXPECT_EQ(XFillPolygon(display, p, gc, points, -1, Complex, CoordModeOrigin), 0);
    EXPECT_EQ(XDrawLines(display, p, gc, nullptr, 5, CoordModeOrigin), 0);
    EXPECT_EQ(XFillPolygon(display, p, gc, nullptr, 5, Complex, CoordModeOrigin), 0);
    XSetForeground(display, gc, kRed);
    EXPECT_EQ(ChangedPixels(p, 0), "none");
}

TEST_F(Drawing, CopyAreaThroughAShiftedClipMask) {
    const Pixmap source = MakePixmap(8, 8, kRed);
    const Pixmap dest = MakePixmap(8, 8, kBlue);
    // Bitmap data has the leftmost pixel in the lowest bit and starts each row on a new byte. 0x02
    // is therefore x = 1 in row 0, and the second byte is row 1.
    const char bits[] = {0x02, 0x00};  // 4 x 2 mask: only (1, 0) is set
    const Pixmap mask = XCreateBitmapFromData(display, 1, bits, 4, 2);
    ASSERT_NE(mask, 0u);
    XSetClipMask(display, gc, mask);
    // The origin moves the mask over the destination: its pixel (1, 0) lands at (1 + 2, 0 + 3) =
    // (3, 3). What lies outside the mask is clipped as well, not just its zero pixels.
    XSetClipOrigin(display, gc, 2, 3);
    XSetFunction(display, gc, GXxor);  // a copy ignores the function
    ASSERT_EQ(XCopyArea(display, source, dest, gc, 0, 0, 8, 8, 0, 0), 1);
    EXPECT_EQ(ChangedPixels(dest, kBlue), "(3, 3) ") << "only under the mask's one pixel, moved by (2, 3)";
    EXPECT_EQ(PixelAt(dest, 3, 3), kRed);

    XSetClipMask(display, gc, None);
    // Without the mask the 3 x 2 block arrives whole. Its 6 pixels and the one left at (3, 3) make
    // 7.
    ASSERT_EQ(XCopyArea(display, source, dest, gc, 2, 2, 3, 2, 5, 6), 1);
    EXPECT_EQ(CountPixels(dest, kRed, 0, 0, 8, 8), 7) << ChangedPixels(dest, kBlue);

    // A copy within one drawable, and from a freed pixmap.
    EXPECT_EQ(XCopyArea(display, dest, dest, gc, 5, 6, 3, 2, 0, 0), 1);
    EXPECT_EQ(PixelAt(dest, 0, 0), kRed);
    // Once freed, the pixmap is refused both as source and as destination, as is drawable 0.
    XFreePixmap(display, source);
    EXPECT_EQ(XCopyArea(display, source, dest, gc, 0, 0, 8, 8, 0, 0), 0);
    EXPECT_EQ(XCopyArea(display, dest, source, gc, 0, 0, 8, 8, 0, 0), 0);
    EXPECT_EQ(XCopyArea(display, 0, dest, gc, 0, 0, 8, 8, 0, 0), 0);
}

TEST_F(Drawing, ClipRectanglesAndMasks) {
    XSetForeground(display, gc, kRed);
    struct Case {
        const char *what;
        // Runs right before the case's own fill and not when the table is built, because the cases
        // share one GC.
        std::function<void()> set_clip;
        int expected_red;  // of the 8 x 8 fill
    };
    const Pixmap zero_mask = MakePixmap(8, 8, 0, 1);
    // Its one set pixel would let a single pixel through while the mask is alive. A result of 64
    // therefore shows that the mask is no longer used, which an all-zero mask could not tell apart
    // as clearly from a partial clip.
    const Pixmap freed_mask = MakePixmap(8, 8, 0, 1);
    LookupDrawable(freed_mask)->pixels[0] = 1;
    // The rectangles do not overlap and hold 4 + 3 = 7 pixels. Moved to the origin (7, 7), the
    // first keeps just its corner inside the 8 x 8 pixmap and the second starts at (11, 11), which
    // leaves 1.
    XRectangle two[] = {{0, 0, 2, 2}, {4, 4, 1, 3}};
    Case cases[] = {
        {"no rectangles clip everything", [&] { XSetClipRectangles(display, gc, 0, 0, two, 0, Unsorted); }, 0},
        {"two rectangles", [&] { XSetClipRectangles(display, gc, 0, 0, two, 2, Unsorted); }, 7},
        {"rectangles at an origin", [&] { XSetClipRectangles(display, gc, 7, 7, two, 2, Unsorted); }, 1},
        {"a negative count clips everything", [&] { XSetClipRectangles(display, gc, 0, 0, two, -3, Unsorted); }, 0},
        {"an all-zero mask clips everything", [&] { XSetClipMask(display, gc, zero_mask); }, 0},
        {"a mask id naming nothing clips nothing", [&] { XSetClipMask(display, gc, 4242); }, 64},
        {"a mask freed after its region was cached clips nothing",
         [&] {
             XSetClipMask(display, gc, freed_mask);
             // This fill goes to a pixmap nobody looks at. It makes the layer build and cache the
             // region for the mask, so that the free below happens with a cached region in place.
             XFillRectangle(display, MakePixmap(8, 8), gc, 0, 0, 8, 8);
             XFreePixmap(display, freed_mask);
         },
         64},
        {"None after rectangles removes clipping",
         [&] {
             XSetClipRectangles(display, gc, 0, 0, two, 0, Unsorted);
             XSetClipMask(display, gc, None);
         },
         64},
    };
    for (Case &c : cases) {
        c.set_clip();
        const Pixmap p = MakePixmap(8, 8);
        ASSERT_EQ(XFillRectangle(display, p, gc, 0, 0, 8, 8), 1) << c.what;
        EXPECT_EQ(CountPixels(p, kRed, 0, 0, 8, 8), c.expected_red) << c.what << ": " << ChangedPixels(p, 0);
        // Takes the clip and its origin off again, since the next case sets just the parts it
        // needs.
        XSetClipMask(display, gc, None);
        XSetClipOrigin(display, gc, 0, 0);
    }
}

// Strokes the layer paints from its own spans (pens wider than 64 pixels)
// set, under a clip, exactly their unclipped pixels inside the clip.
TEST_F(Drawing, SpansPaintedByTheLayerKeepToTheClip) {
    // The last two rectangles cross at columns 50 to 56 and rows 60 to 62. Painting the stroke
    // once per rectangle would draw there twice, and under GXxor that would bring the background
    // back.
    XRectangle rects[] = {{5, 5, 30, 10}, {50, 0, 7, 80}, {0, 60, 80, 3}};
    // One byte describes a row, with the lowest bit at the left. The third is 0, so every fourth
    // row is clipped entirely, and the others have gaps that break a span into short pieces.
    const char bits[] = {0x5A, 0x3C, 0x00, 0x7E};  // a 7 x 4 mask, tiled below by hand
    const Pixmap mask = MakePixmap(80, 80, 0, 1);
    // The pixels are written before the mask is first used for clipping. Writing to the array
    // directly does not change draw_count, so a region already cached for the mask would not
    // follow.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) LookupDrawable(mask)->pixels[y * 80 + x] = (bits[y % 4] >> (x % 7)) & 1;
    const int functions[] = {GXcopy, GXxor};
    for (int function : functions) {
        for (int use_mask = 0; use_mask < 2; ++use_mask) {
            XSetFunction(display, gc, function);
            XSetForeground(display, gc, kRed);
            XSetLineAttributes(display, gc, 90, LineSolid, CapRound, JoinRound);
            XSetClipMask(display, gc, None);
            // The reference: the same stroke with the same function and no clip. The clipped
            // stroke must match it inside the clip and leave kGrey outside, so the test does not
            // depend on the exact shape of the stroke.
            const Pixmap whole = MakePixmap(80, 80, kGrey);
            XDrawLine(display, whole, gc, 10, 20, 70, 50);
            if (use_mask) {
                XSetClipMask(display, gc, mask);
                XSetClipOrigin(display, gc, 0, 0);
            } else {
                XSetClipRectangles(display, gc, 0, 0, rects, 3, Unsorted);
            }
            const Pixmap clipped = MakePixmap(80, 80, kGrey);
            XDrawLine(display, clipped, gc, 10, 20, 70, 50);
            int differences = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x) {
                    bool inside = false;
                    if (use_mask) inside = LookupDrawable(mask)->pixels[y * 80 + x] != 0;
                    for (const XRectangle &r : rects)
                        inside = inside || (!use_mask && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
                    const uint32_t want = inside ? PixelAt(whole, x, y) : kGrey;
                    // The counter goes up when the pixels differ and not otherwise, because &&
                    // stops first. The first five differences are reported one by one; the rest
                    // are counted, so a broken clip does not flood the log.
                    if (PixelAt(clipped, x, y) != want && differences++ < 5)
                        ADD_FAILURE() << "function " << function << (use_mask ? " mask" : " rectangles") << " at ("
                                      << x << ", " << y << "): expected " << Hex(want) << ", got "
                                      << Hex(PixelAt(clipped, x, y));
                }
            EXPECT_EQ(differences, 0) << "function " << function << (use_mask ? " mask" : " rectangles");
            EXPECT_GT(CountPixels(clipped, kGrey, 0, 0, 80, 80), 0);
        }
    }
    XSetClipMask(display, gc, None);
}

TEST_F(Drawing, DrawingIntoAMaskBuildsANewRegionOnItsNextUse) {
    const Pixmap mask = MakePixmap(4, 4, 0, 1);
    LookupDrawable(mask)->pixels[0] = 1;  // only (0, 0)
    XSetClipMask(display, gc, mask);
    XSetForeground(display, gc, kRed);

    // The cache may hold regions from earlier work, so the test looks at how much it grows and not
    // at its size.
    const size_t before = ClipRegionCacheSize();
    const Pixmap a = MakePixmap(4, 4);
    XFillRectangle(display, a, gc, 0, 0, 4, 4);
    // The second fill repeats the first with nothing changed, so it must find the region that the
    // first one built.
    XFillRectangle(display, a, gc, 0, 0, 4, 4);
    EXPECT_EQ(ClipRegionCacheSize(), before + 1) << "an unchanged mask is built once";
    EXPECT_EQ(ChangedPixels(a, 0), "(0, 0) ");

    // Draw into the mask (with another GC): its region must follow.
    GC painter = XCreateGC(display, 1, 0, nullptr);
    XSetForeground(display, painter, 1);
    XDrawPoint(display, mask, painter, 3, 3);
    const Pixmap b = MakePixmap(4, 4);
    XFillRectangle(display, b, gc, 0, 0, 4, 4);
    EXPECT_EQ(ClipRegionCacheSize(), before + 2) << "a second entry for the new draw_count";
    EXPECT_EQ(ChangedPixels(b, 0), "(0, 0) (3, 3) ");

    // A new origin is a new key too.
    XSetClipOrigin(display, gc, 1, 0);
    const Pixmap c = MakePixmap(4, 4);
    XFillRectangle(display, c, gc, 0, 0, 4, 4);
    EXPECT_EQ(ChangedPixels(c, 0), "(1, 0) ");
    EXPECT_EQ(ClipRegionCacheSize(), before + 3);
}

TEST_F(Drawing, RepeatedPensAndBrushesCostNoNewObject) {
    const Pixmap p = MakePixmap(16, 16);
    XSetForeground(display, gc, 0x010203);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, p, gc, 0, 0, 5, 5);
    // The sizes are taken after a first line has put the pen for this colour into the cache. The
    // checks below are relative to them.
    const size_t pens = PenCacheSize(), brushes = BrushCacheSize();

    // Width 0 and 1 share the pen; CapNotLast draws as CapButt.
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, p, gc, 0, 0, 5, 5);
    XSetLineAttributes(display, gc, 1, LineSolid, CapNotLast, JoinMiter);
    // Many requests of different kinds in one colour. An object made per request, or per kind of
    // request, would show up in the counts afterwards.
    for (int i = 0; i < 50; ++i) {
        XDrawLine(display, p, gc, 0, i % 16, 15, 3);
        XFillRectangle(display, p, gc, 1, 1, 3, 3);
        XFillArc(display, p, gc, 0, 0, 10, 10, 0, 9000);
        XDrawRectangle(display, p, gc, 2, 2, 5, 5);
    }
    EXPECT_EQ(PenCacheSize(), pens) << "the same colour, width and style reuse the cached pen";
    EXPECT_EQ(BrushCacheSize(), brushes) << "the same colour reuses the cached brush";

    // A new style or colour is one new entry, once.
    XSetLineAttributes(display, gc, 3, LineOnOffDash, CapRound, JoinRound);
    // Two lines with the new style: the first adds the pen and the second must find it again.
    XDrawLine(display, p, gc, 0, 8, 15, 8);
    XDrawLine(display, p, gc, 0, 9, 15, 9);
    EXPECT_EQ(PenCacheSize(), pens + 1);
    XSetLineAttributes(display, gc, 3, LineDoubleDash, CapRound, JoinRound);
    XDrawLine(display, p, gc, 0, 10, 15, 10);
    EXPECT_EQ(PenCacheSize(), pens + 1) << "LineDoubleDash draws with the LineOnOffDash pen";
    XSetForeground(display, gc, 0x0A0B0C);
    XFillRectangle(display, p, gc, 0, 0, 2, 2);
    XFillRectangle(display, p, gc, 0, 0, 2, 2);
    EXPECT_EQ(BrushCacheSize(), brushes + 1);
    // A COLORREF has red in its lowest byte and the pixel has blue there, so the two are swapped
    // on the way in and back. The three bytes differ, which lets a missed swap show; a grey would
    // hide it.
    EXPECT_EQ(PixelAt(p, 1, 1), 0x0A0B0Cu) << "colour through COLORREF and back";
}

// The DC keeps what a request selected, and its record says what that is; a
// request selects only what it draws with, and the next request of another GC
// on the same DC draws with none of the first one's state.
TEST_F(Drawing, AppliesTheGCToTheTargetOnlyAndKeepsWhatItSelected) {
    const Pixmap p = MakePixmap(8, 8);
    DrawableRecord *record = LookupDrawable(p);
    // The count, brush and font are noted before the first request, so what follows can be
    // compared with the untouched DC.
    const uint32_t count = record->draw_count;
    HDC dc = record->memory_dc;
    HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);

    XSetFunction(display, gc, GXxor);
    // Zero rectangles are not the same as no clipping: they make an empty region that lets nothing
    // through. The request still runs in full, so its selections can be examined, and it still
    // counts as a draw.
    XSetClipRectangles(display, gc, 0, 0, nullptr, 0, Unsorted);
    XDrawLine(display, p, gc, 0, 0, 7, 7);
    EXPECT_EQ(record->draw_count, count + 1);
    EXPECT_NE(record->selection.pen, nullptr) << "the line selected a pen";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), record->selection.pen) << "and it stays selected";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush) << "a line selects no brush";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font) << "a line selects no font";
    EXPECT_EQ(GetROP2(dc), R2_XORPEN) << "the raster operation stays";
    // GetClipRgn copies the clip into a region that must already exist, so the 1 x 1 shape is of
    // no importance. It answers 1 when the DC has a clip region and 0 when it has none.
    HRGN probe = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(dc, probe), 1) << "the clip region stays selected";
    RECT box{};
    EXPECT_EQ(GetRgnBox(probe, &box), NULLREGION) << "no rectangles: the empty region";
    EXPECT_EQ(ChangedPixels(p, 0), "none") << "the empty region clipped the line away";

    GC plain = XCreateGC(display, 1, 0, nullptr);
    XSetForeground(display, plain, kBlue);
    // Same DC, another GC. The xor mode and the empty region left by the first request must both
    // be replaced, or this line would be combined with the background or vanish.
    XDrawLine(display, p, plain, 0, 1, 7, 1);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN) << "the next GC's raster operation";
    EXPECT_EQ(GetClipRgn(dc, probe), 0) << "a GC without clipping leaves no clip region";
    DeleteObject(probe);
    EXPECT_EQ(ChangedPixels(p, 0), "(0, 1) (1, 1) (2, 1) (3, 1) (4, 1) (5, 1) (6, 1) (7, 1) ")
        << "drawn as on a new DC: copied, unclipped";
    XFreeGC(display, plain);

    const Pixmap q = MakePixmap(4, 4);
    // gc still has its empty clip, so the copy changes no pixel, yet it counts for the
    // destination: two lines and one copy make count + 3. The source's count stays at 0.
    XCopyArea(display, q, p, gc, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(LookupDrawable(q)->draw_count, 0u) << "a copy's source is not drawn into";
    EXPECT_EQ(record->draw_count, count + 3);
}

TEST_F(Drawing, BadTargetsAndArraysFailQuietly) {
    const Pixmap freed = MakePixmap(4, 4);
    XFreePixmap(display, freed);
    XPoint points[] = {{0, 0}, {1, 1}, {2, 0}};
    XSegment segments[] = {{0, 0, 1, 1}};
    XRectangle rects[] = {{0, 0, 1, 1}};
    XArc arcs[] = {{0, 0, 2, 2, 0, 23040}};
    // Three ids that name no drawable: 0, one that was valid and has been freed, and a number that
    // was not handed out here.
    for (Drawable d : {Drawable(0), freed, Drawable(9999)}) {
        EXPECT_EQ(XDrawPoint(display, d, gc, 0, 0), 0) << "drawable " << d;
        EXPECT_EQ(XDrawLine(display, d, gc, 0, 0, 1, 1), 0) << "drawable " << d;
        EXPECT_EQ(XDrawLines(display, d, gc, points, 3, 0), 0) << "drawable " << d;
        EXPECT_EQ(XDrawRectangle(display, d, gc, 0, 0, 1, 1), 0) << "drawable " << d;
        EXPECT_EQ(XFillRectangle(display, d, gc, 0, 0, 1, 1), 0) << "drawable " << d;
        EXPECT_EQ(XDrawArc(display, d, gc, 0, 0, 2, 2, 0, 90), 0) << "drawable " << d;
        EXPECT_EQ(XFillArc(display, d, gc, 0, 0, 2, 2, 0, 90), 0) << "drawable " << d;
        EXPECT_EQ(XFillPolygon(display, d, gc, points, 3, 0, 0), 0) << "drawable " << d;
        // Requests over arrays skip the failing elements and answer 1.
        EXPECT_EQ(XDrawPoints(display, d, gc, points, 3, 0), 1) << "drawable " << d;
        EXPECT_EQ(XDrawSegments(display, d, gc, segments, 1), 1) << "drawable " << d;
        EXPECT_EQ(XDrawRectangles(display, d, gc, rects, 1), 1) << "drawable " << d;
        EXPECT_EQ(XFillRectangles(display, d, gc, rects, 1), 1) << "drawable " << d;
        EXPECT_EQ(XDrawArcs(display, d, gc, arcs, 1), 1) << "drawable " << d;
        EXPECT_EQ(XFillArcs(display, d, gc, arcs, 1), 1) << "drawable " << d;
    }

    const Pixmap p = MakePixmap(4, 4);
    XSetForeground(display, gc, kRed);
    // The answers to a null array differ by request: segments and arcs give 0, points and
    // rectangles give 1. A negative count is treated like an empty array and gives 1. In none of
    // these cases is anything drawn.
    EXPECT_EQ(XDrawSegments(display, p, gc, nullptr, 3), 0);
    EXPECT_EQ(XDrawArcs(display, p, gc, nullptr, 3), 0);
    EXPECT_EQ(XFillArcs(display, p, gc, nullptr, 3), 0);
    EXPECT_EQ(XDrawPoints(display, p, gc, nullptr, 3, 0), 1);
    EXPECT_EQ(XDrawRectangles(display, p, gc, nullptr, 3), 1);
    EXPECT_EQ(XFillRectangles(display, p, gc, nullptr, 3), 1);
    EXPECT_EQ(XDrawPoints(display, p, gc, points, -2, 0), 1);
    EXPECT_EQ(XDrawSegments(display, p, gc, segments, -1), 1);
    EXPECT_EQ(XFillRectangles(display, p, gc, rects, -7), 1);
    EXPECT_EQ(ChangedPixels(p, 0), "none");

    // Coordinates far outside do not wrap into the drawable or crash.
    EXPECT_EQ(XFillRectangle(display, p, gc, 0x7FFFFFF0, 0, 0xFFFFFFFFu, 4), 1);
    EXPECT_EQ(XDrawArc(display, p, gc, -5, -5, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFF, 0x7FFFFFFF), 1);
    EXPECT_EQ(ChangedPixels(p, 0), "none") << "a shape far outside reached the drawable";
}

TEST_F(Drawing, ANullGCUsesTheDefaultGCUntilItIsFreed) {
    // Filled with white because the default GC draws pixel 0, which would not be seen on a pixmap
    // of zeros.
    const Pixmap p = MakePixmap(4, 4, 0xFFFFFF);
    ASSERT_EQ(XDrawPoint(display, p, nullptr, 1, 1), 1);
    EXPECT_EQ(PixelAt(p, 1, 1), 0u) << "the default GC draws pixel 0";

    GC freed = XCreateGC(display, 1, 0, nullptr);
    XFreeGC(display, freed);
    EXPECT_EQ(XDrawPoint(display, p, freed, 2, 2), 0) << "a freed GC is refused";

    // Has to come last. From here on the display has no default GC to use in place of a null one,
    // so each request is refused and the pixmap keeps its white.
    XFreeGC(display, XDefaultGC(display, 0));
    EXPECT_EQ(XDrawPoint(display, p, nullptr, 2, 2), 0);
    EXPECT_EQ(XFillRectangle(display, p, nullptr, 0, 0, 4, 4), 0);
    EXPECT_EQ(XCopyArea(display, p, p, nullptr, 0, 0, 1, 1, 1, 1), 0);
    EXPECT_EQ(XDrawString(display, p, nullptr, 0, 3, "x", 1), 0);
    EXPECT_EQ(PixelAt(p, 2, 2), 0xFFFFFFu);
}

// Mask ids and draw counts start again after a reopen; a region cached for
// the old display's mask must not clip the new display's mask of the same id.
TEST(ClipRegionsAcrossReopen, AnOldRegionNeverServesTheNewDisplay) {
    // One whole life of a display: open it, draw through a mask with a single set pixel, read the
    // row and close. Both runs make the same calls in the same order, so the mask gets the same id
    // and draw_count, and nothing but its pixels can tell the runs apart.
    auto draw_through_mask = [](int set_x) {
        Display *display = XOpenDisplay(nullptr);
        const Pixmap mask = XCreatePixmap(display, 1, 4, 1, 1);
        LookupDrawable(mask)->pixels[set_x] = 1;
        const Pixmap target = XCreatePixmap(display, 1, 4, 1, 24);
        GC gc = XCreateGC(display, 1, 0, nullptr);
        XSetForeground(display, gc, 0xFF0000);
        XSetClipMask(display, gc, mask);
        XFillRectangle(display, target, gc, 0, 0, 4, 1);
        // The row is copied while the display is still open, because the pixel array goes away
        // with the target's display.
        std::vector<uint32_t> row(LookupDrawable(target)->pixels, LookupDrawable(target)->pixels + 4);
        XCloseDisplay(display);
        return row;
    };
    // The order of the two runs is the test. The first leaves a region for pixel 0 behind; if it
    // were still found after the reopen, the second run would paint column 0 instead of column 2.
    EXPECT_EQ(draw_through_mask(0), (std::vector<uint32_t>{0xFF0000, 0, 0, 0}));
    EXPECT_EQ(draw_through_mask(2), (std::vector<uint32_t>{0, 0, 0xFF0000, 0}))
        << "same mask id and draw_count as before the reopen, different pixels";
}

}  // namespace
