// Shapes with far-away extents or huge pens draw the pixels that the same
// shape drawn in range draws on a 760 x 520 pixmap: the bounding of the
// requests' numbers keeps what is visible.
#include "gfx_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 520;
constexpr uint32_t kRed = 0xFF0000;

class Bounded : public Drawing {
protected:
    // The first pixel where two pixmaps differ, or "none".
    static std::string FirstDifference(XID a, XID b) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t pa = PixelAt(a, x, y), pb = PixelAt(b, x, y);
                if (pa != pb)
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + Hex(pa) + " vs " + Hex(pb);
            }
        return "none";
    }

    using Draw = std::function<void(Pixmap)>;
    // Draws `far_away` into one pixmap and `in_range` into another, both with
    // the GC's current line attributes, and compares every pixel.
    void ExpectSamePixels(const char *label, const Draw &far_away, const Draw &in_range) {
        const Pixmap a = MakePixmap(kWidth, kHeight);
        const Pixmap b = MakePixmap(kWidth, kHeight);
        far_away(a);
        in_range(b);
        EXPECT_EQ(FirstDifference(a, b), "none") << label;
        EXPECT_GT(CountPixels(a, kRed, 0, 0, kWidth, kHeight), 0) << label << ": nothing drawn";
        XFreePixmap(display, a);
        XFreePixmap(display, b);
    }
};

TEST_F(Bounded, FarAwayLinesRectanglesAndFillsKeepTheirVisiblePixels) {
    XSetForeground(display, gc, kRed);
    struct Case {
        const char *label;
        unsigned width;
        int cap;
        Draw far_away, in_range;
    };
    const Case cases[] = {
        {"line (-40000,10)-(40000,10) vs (-10,10)-(800,10)", 1, CapButt,
         [&](Pixmap p) { XDrawLine(display, p, gc, -40000, 10, 40000, 10); },
         [&](Pixmap p) { XDrawLine(display, p, gc, -10, 10, 800, 10); }},
        {"7-pixel line (-40000,100)-(40000,100) vs (-20,100)-(800,100)", 7, CapButt,
         [&](Pixmap p) { XDrawLine(display, p, gc, -40000, 100, 40000, 100); },
         [&](Pixmap p) { XDrawLine(display, p, gc, -20, 100, 800, 100); }},
        {"vertical line from 2^27 below vs from just below", 3, CapRound,
         [&](Pixmap p) { XDrawLine(display, p, gc, 300, 134217728, 300, 40); },
         [&](Pixmap p) { XDrawLine(display, p, gc, 300, 560, 300, 40); }},
        {"rectangle (-30000,20 60000x400) vs its visible sides", 1, CapButt,
         [&](Pixmap p) { XDrawRectangle(display, p, gc, -30000, 20, 60000, 400); },
         [&](Pixmap p) { XDrawRectangle(display, p, gc, -10, 20, 790, 400); }},
        {"5-pixel rectangle (-30000,20 60000x400) vs its visible sides", 5, CapButt,
         [&](Pixmap p) { XDrawRectangle(display, p, gc, -30000, 20, 60000, 400); },
         [&](Pixmap p) { XDrawRectangle(display, p, gc, -20, 20, 800, 400); }},
        {"rectangle 0,0 65535x65535 vs 0,0 800x600", 1, CapButt,
         [&](Pixmap p) { XDrawRectangle(display, p, gc, 0, 0, 65535, 65535); },
         [&](Pixmap p) { XDrawRectangle(display, p, gc, 0, 0, 800, 600); }},
        {"fill (-40000,-40000 90000x90000) vs the whole pixmap", 1, CapButt,
         [&](Pixmap p) { XFillRectangle(display, p, gc, -40000, -40000, 90000, 90000); },
         [&](Pixmap p) { XFillRectangle(display, p, gc, 0, 0, kWidth, kHeight); }},
        {"segments across +-32768 vs in range", 1, CapButt,
         [&](Pixmap p) {
             XSegment s[] = {{-32768, 50, 32767, 50}, {400, -32768, 400, 32767}};
             XDrawSegments(display, p, gc, s, 2);
         },
         [&](Pixmap p) {
             XSegment s[] = {{-5, 50, 770, 50}, {400, -5, 400, 530}};
             XDrawSegments(display, p, gc, s, 2);
         }},
    };
    for (const Case &c : cases) {
        XSetLineAttributes(display, gc, c.width, LineSolid, c.cap, JoinMiter);
        ExpectSamePixels(c.label, c.far_away, c.in_range);
    }
}

TEST_F(Bounded, CopiesOfHugeAreasCopyWhatLandsOnTheTarget) {
    // A source with a red square, so that a wrong offset shows.
    const Pixmap source = MakePixmap(kWidth, kHeight);
    XSetForeground(display, gc, kRed);
    XFillRectangle(display, source, gc, 200, 150, 60, 40);
    const Pixmap mask = MakePixmap(kWidth, kHeight, 0, 1);
    XSetForeground(display, gc, 1);
    XFillRectangle(display, mask, gc, 0, 0, 230, kHeight);
    struct Case {
        const char *label;
        bool clipped;
        Draw far_away, in_range;
    };
    const Case cases[] = {
        {"0,0 0xFFFFFFFF x 0xFFFFFFFF vs the source's size", false,
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0); },
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 0, 0, kWidth, kHeight, 0, 0); }},
        {"to (-100,-50) with a 2^31 - 1 area vs from (100,50)", false,
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 0, 0, 0x7FFFFFFFu, 0x7FFFFFFFu, -100, -50); },
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 100, 50, kWidth, kHeight, 0, 0); }},
        {"through a clip mask, 65535 x 65535 vs the source's size", true,
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 0, 0, 65535, 65535, 0, 0); },
         [&](Pixmap p) { XCopyArea(display, source, p, gc, 0, 0, kWidth, kHeight, 0, 0); }},
    };
    for (const Case &c : cases) {
        XSetClipMask(display, gc, c.clipped ? mask : None);
        ExpectSamePixels(c.label, c.far_away, c.in_range);
    }
    XSetClipMask(display, gc, None);
}

TEST_F(Bounded, CappedPensSetThePixelsOfAnUncappedPenThatAlreadyCoversThem) {
    XSetForeground(display, gc, kRed);
    // A flat-capped line across the middle: a 600-pixel pen (drawn as it is)
    // already reaches every row, so 2^16 - 1 and 2^31 draw the same band.
    for (unsigned huge : {65535u, 2147483648u}) {
        const std::string label = "line (300,260)-(310,260), pen " + std::to_string(huge) + " vs 600";
        const Pixmap a = MakePixmap(kWidth, kHeight);
        const Pixmap b = MakePixmap(kWidth, kHeight);
        XSetLineAttributes(display, gc, huge, LineSolid, CapButt, JoinMiter);
        XDrawLine(display, a, gc, 300, 260, 310, 260);
        XSetLineAttributes(display, gc, 600, LineSolid, CapButt, JoinMiter);
        XDrawLine(display, b, gc, 300, 260, 310, 260);
        EXPECT_EQ(FirstDifference(a, b), "none") << label;
        EXPECT_EQ(PixelAt(a, 305, 0), kRed) << label;
        EXPECT_EQ(PixelAt(a, 305, kHeight - 1), kRed) << label;
        EXPECT_EQ(PixelAt(a, 100, 260), 0u) << label << ": flat caps end the band";
    }

    // A small ellipse whose pen covers the whole pixmap, outlined or filled,
    // and the 40-point star with a 2^27 pen: every pixel.
    XSetLineAttributes(display, gc, 1u << 27, LineSolid, CapButt, JoinMiter);
    XPoint star[40];
    for (int i = 0; i < 40; ++i) {
        const double a = 3.141592653589793 * i / 20;
        const double radius = i % 2 ? 80 : 200;
        star[i] = XPoint{short(std::lround(380 + radius * std::cos(a))), short(std::lround(260 + radius * std::sin(a)))};
    }
    const struct {
        const char *label;
        Draw draw;
    } covers[] = {
        {"XDrawArc(100,100,20,20) full, pen 2^27",
         [&](Pixmap p) { XDrawArc(display, p, gc, 100, 100, 20, 20, 0, 360 * 64); }},
        {"XFillArc(0,0,32767,32767) full, pen 2^27",
         [&](Pixmap p) { XFillArc(display, p, gc, 0, 0, 32767, 32767, 0, 360 * 64); }},
        {"XFillPolygon 40-point star, pen 2^27",
         [&](Pixmap p) { XFillPolygon(display, p, gc, star, 40, Complex, CoordModeOrigin); }},
        {"XDrawRectangle(300,200,10,10), pen 2^27",
         [&](Pixmap p) { XDrawRectangle(display, p, gc, 300, 200, 10, 10); }},
    };
    for (const auto &c : covers) {
        const Pixmap p = MakePixmap(kWidth, kHeight);
        c.draw(p);
        EXPECT_EQ(CountPixels(p, kRed, 0, 0, kWidth, kHeight), kWidth * kHeight) << c.label;
        XFreePixmap(display, p);
    }
}

TEST_F(Bounded, WideArcPensCoverTheBandAlongTheArcOnly) {
    // A quarter circle of radius 150 around (380, 260), counter-clockwise
    // from three o'clock, with a 100-pixel flat-capped pen: the band of
    // radius 150 +- 50 over the quarter, nothing on the rest of the circle.
    XSetForeground(display, gc, kRed);
    XSetLineAttributes(display, gc, 100, LineSolid, CapButt, JoinRound);
    const Pixmap p = MakePixmap(kWidth, kHeight);
    ASSERT_EQ(XDrawArc(display, p, gc, 230, 110, 300, 300, 0, 90 * 64), 1);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double a = degrees * 3.141592653589793 / 180;
        for (double radius : {108.0, 150.0, 192.0, 95.0, 205.0}) {
            const int x = int(std::lround(380 + radius * std::cos(a)));
            const int y = int(std::lround(260 - radius * std::sin(a)));
            const bool in_band = radius > 100 && radius < 200;
            bool expected;
            if (degrees >= 5 && degrees <= 85) expected = in_band;
            else if (degrees >= 100 && degrees <= 350) expected = false;
            else continue;  // near the flat ends
            EXPECT_EQ(PixelAt(p, x, y) == kRed, expected)
                << "angle " << degrees << ", radius " << radius << " at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(Bounded, TextFarOutsideDrawsNothingAndTextInsideStillDraws) {
    XSetForeground(display, gc, kRed);
    const struct {
        int x, y;
        bool visible;
    } cases[] = {{10, 30, true}, {INT_MAX, 30, false}, {INT_MIN, 30, false}, {10, INT_MAX, false},
                 {10, INT_MIN, false}, {40000, 30, false}, {-40000, 30, false}};
    for (const auto &c : cases) {
        const Pixmap p = MakePixmap(kWidth, kHeight);
        EXPECT_EQ(XDrawString(display, p, gc, c.x, c.y, "Hello", 5), 1) << "text at " << c.x << ", " << c.y;
        EXPECT_EQ(CountPixels(p, kRed, 0, 0, kWidth, kHeight) > 0, c.visible)
            << "text at " << c.x << ", " << c.y << ": " << (c.visible ? "expected pixels" : "expected none");
        XFreePixmap(display, p);
    }
}

TEST_F(Bounded, PolygonsOfManyPointsFillAsGdiFillsThem) {
    // A self-intersecting polygon of 300 points on the target (inside it, so
    // that no clipping moves an edge), filled by the layer (past its point
    // count for GDI's own fill) and by GDI's Polygon with the same pen, brush
    // and raster operation on a twin.
    std::vector<XPoint> points;
    std::vector<POINT> gdi_points;
    uint32_t state = 12345;
    auto next = [&](int range) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 300; ++i) {
        const short x = short(next(kWidth)), y = short(next(kHeight));
        points.push_back(XPoint{x, y});
        gdi_points.push_back(POINT{x, y});
    }
    const struct {
        const char *label;
        int function, rop2;
    } cases[] = {{"GXcopy", GXcopy, R2_COPYPEN}, {"GXxor", GXxor, R2_XORPEN}};
    for (const auto &c : cases) {
        XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
        XSetFunction(display, gc, c.function);
        XSetForeground(display, gc, kRed);
        ExpectSamePixels(c.label,
                         [&](Pixmap p) {
                             XFillPolygon(display, p, gc, points.data(), int(points.size()), Complex,
                                          CoordModeOrigin);
                         },
                         [&](Pixmap p) {
                             HDC dc = LookupDrawable(p)->memory_dc;
                             HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
                             HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
                             HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
                             const int old_rop = SetROP2(dc, c.rop2);
                             Polygon(dc, gdi_points.data(), int(gdi_points.size()));
                             SetROP2(dc, old_rop);
                             SelectObject(dc, old_pen);
                             SelectObject(dc, old_brush);
                             DeleteObject(pen);
                             DeleteObject(brush);
                             GdiFlush();
                         });
    }
    XSetFunction(display, gc, GXcopy);
}

TEST_F(Bounded, ClipsOfManyRunsAndRectanglesClipExactly) {
    // Masks and rectangle lists whose regions have tens of thousands of
    // rectangles: every pixel of a whole fill is red exactly where the clip
    // lets it through.
    constexpr int kW = 300, kH = 200;
    uint32_t state = 99;
    auto next = [&](uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    const Pixmap mask = MakePixmap(kW, kH, 0, 1);
    uint32_t *bits = LookupDrawable(mask)->pixels;
    for (int i = 0; i < kW * kH; ++i) bits[i] = next(2);
    // Rows 100..149 repeat row 100, as the bands of a mask of shapes do.
    for (int y = 101; y < 150; ++y)
        for (int x = 0; x < kW; ++x) bits[y * kW + x] = bits[100 * kW + x];
    XSetForeground(display, gc, kRed);
    XSetClipMask(display, gc, mask);
    XSetClipOrigin(display, gc, 7, -5);
    const Pixmap through_mask = MakePixmap(kW, kH);
    XFillRectangle(display, through_mask, gc, 0, 0, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int mx = x - 7, my = y + 5;
            const bool open = mx >= 0 && my < kH && bits[my * kW + mx] != 0;
            ASSERT_EQ(PixelAt(through_mask, x, y), open ? kRed : 0u) << "mask, pixel (" << x << ", " << y << ")";
        }

    // Other requests through the same mask: each pixel is the unclipped
    // drawing's where the mask is open and the old pixel elsewhere, also for
    // raster functions that read the target.
    const struct {
        const char *label;
        int function;
        std::function<void(Pixmap)> draw;
    } requests[] = {
        {"dashed line", GXcopy, [&](Pixmap p) {
             XSetLineAttributes(display, gc, 3, LineOnOffDash, CapRound, JoinRound);
             XDrawLine(display, p, gc, -10, 3, kW + 10, kH - 7);
         }},
        {"arc outline", GXcopy, [&](Pixmap p) {
             XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
             XDrawArc(display, p, gc, 20, 10, 250, 170, 0, 360 * 64);
         }},
        {"xor fill", GXxor, [&](Pixmap p) { XFillArc(display, p, gc, 30, 20, 200, 150, 0, 300 * 64); }},
        {"text", GXcopy, [&](Pixmap p) { XDrawString(display, p, gc, 10, 100, "Through the mask", 16); }},
        {"polygon of 100 points", GXxor, [&](Pixmap p) {
             XPoint points[100];
             for (int i = 0; i < 100; ++i)
                 points[i] = XPoint{short(150 + 140 * std::cos(i * 2.4)), short(100 + 90 * std::sin(i * 2.4))};
             XFillPolygon(display, p, gc, points, 100, Complex, CoordModeOrigin);
         }},
        {"nothing visible", GXcopy, [&](Pixmap p) { XFillArc(display, p, gc, 5000, 5000, 20, 20, 0, 360 * 64); }},
        {"points", GXinvert, [&](Pixmap p) {
             XPoint points[] = {{1, 1}, {50, 60}, {120, 33}, {299, 199}};
             XDrawPoints(display, p, gc, points, 4, CoordModeOrigin);
         }},
    };
    for (const auto &r : requests) {
        const Pixmap clipped = MakePixmap(kW, kH, 0x123456), plain = MakePixmap(kW, kH, 0x123456);
        XSetFunction(display, gc, r.function);
        r.draw(clipped);
        XSetClipMask(display, gc, None);
        r.draw(plain);
        XSetClipMask(display, gc, mask);
        XSetFunction(display, gc, GXcopy);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int mx = x - 7, my = y + 5;
                const bool open = mx >= 0 && my < kH && bits[my * kW + mx] != 0;
                ASSERT_EQ(PixelAt(clipped, x, y), open ? PixelAt(plain, x, y) : 0x123456u)
                    << r.label << ", pixel (" << x << ", " << y << ")";
            }
    }
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);

    std::vector<XRectangle> rectangles;
    for (int i = 0; i < 3000; ++i)
        rectangles.push_back(XRectangle{short(int(next(kW + 20)) - 10), short(int(next(kH + 20)) - 10),
                                        (unsigned short)(next(6)), (unsigned short)(next(6))});
    XSetClipRectangles(display, gc, 3, 2, rectangles.data(), int(rectangles.size()), Unsorted);
    const Pixmap through_rectangles = MakePixmap(kW, kH);
    XFillRectangle(display, through_rectangles, gc, 0, 0, kW, kH);
    std::vector<char> open(size_t(kW * kH), 0);
    for (const XRectangle &r : rectangles)
        for (int y = r.y + 2; y < r.y + 2 + r.height; ++y)
            for (int x = r.x + 3; x < r.x + 3 + r.width; ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH) open[size_t(y * kW + x)] = 1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(PixelAt(through_rectangles, x, y), open[size_t(y * kW + x)] ? kRed : 0u)
                << "rectangles, pixel (" << x << ", " << y << ")";
    XSetClipMask(display, gc, None);
    XSetClipOrigin(display, gc, 0, 0);
}

TEST_F(Bounded, LongTextMostlyOutsideDrawsItsVisibleCharacters) {
    XFontStruct *font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--20-*");
    ASSERT_NE(font, nullptr);
    XSetFont(display, gc, font->fid);
    XSetForeground(display, gc, kRed);
    const int advance = font->max_bounds.width;
    ASSERT_GT(advance, 0);
    // Characters that differ, so that a shifted start shows.
    std::string text;
    for (int i = 0; i < 400; ++i) text += char('A' + i % 26);
    const int n = int(text.size());
    struct Case {
        const char *label;
        int x;
    } cases[] = {{"starting far left", -advance * 300 - 3}, {"reaching far right", 200}};
    for (const Case &c : cases) {
        // The twin draws only the characters that start at -advance or
        // later and end by the target's width plus advance, so it does not
        // stick out far enough to be cut itself.
        int first = 0;
        while (c.x + first * advance < -advance) ++first;
        int end = first;
        while (end < n && c.x + (end + 1) * advance <= kWidth + advance) ++end;
        ExpectSamePixels(c.label,
                         [&](Pixmap p) { XDrawString(display, p, gc, c.x, 100, text.c_str(), n); },
                         [&](Pixmap p) {
                             XDrawString(display, p, gc, c.x + first * advance, 100,
                                         text.c_str() + first, end - first);
                         });
    }
    XFreeFont(display, font);
}

TEST_F(Bounded, HugePixelSizesLoadAt1024AndDrawTheirVisibleGlyphs) {
    XFontStruct *huge = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--65535-*");
    XFontStruct *largest = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--1024-*");
    ASSERT_NE(huge, nullptr);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(huge->ascent, largest->ascent);
    EXPECT_EQ(huge->max_bounds.width, largest->max_bounds.width);
    XSetForeground(display, gc, kRed);
    XSetFont(display, gc, huge->fid);
    const Pixmap p = MakePixmap(kWidth, kHeight);
    EXPECT_EQ(XDrawString(display, p, gc, -2147483647 - 1, 1073741824, "27260486071", 11), 1);
    EXPECT_EQ(XDrawString(display, p, gc, -1000, 700, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 30), 1);
    EXPECT_GT(CountPixels(p, kRed, 0, 0, kWidth, kHeight), 0) << "the visible glyphs are drawn";
    XFreeFont(display, huge);
    XFreeFont(display, largest);
}

}  // namespace

// Long dashed lines go to GDI in pieces cut where a dash begins: along an
// axis the pieces set exactly the pixels of GDI's whole dashed line, and a
// diagonal keeps its dashes within a row of it.
class LongDashes : public Bounded {
protected:
    // GDI's own dashed line through points with the pen the layer makes for
    // a dashed GC, and X's last pixel, on the twin's memory DC.
    static void GdiDashedLine(Pixmap p, const std::vector<POINT> &points, int width) {
        HDC dc = LookupDrawable(p)->memory_dc;
        LOGBRUSH brush{BS_SOLID, RGB(255, 0, 0), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, DWORD(std::max(width, 1)),
                                &brush, 0, nullptr);
        HGDIOBJ old = SelectObject(dc, pen);
        Polyline(dc, points.data(), int(points.size()));
        SelectObject(dc, old);
        DeleteObject(pen);
        SetPixelV(dc, points.back().x, points.back().y, RGB(255, 0, 0));
        GdiFlush();
    }
    static int Differences(XID a, XID b) {
        const std::vector<uint32_t> pa = Pixels(a), pb = Pixels(b);
        int count = 0;
        for (size_t i = 0; i < pa.size(); ++i) count += pa[i] != pb[i];
        return count;
    }
    // Pixels set in a with none set in b in the same column within a row.
    static int Unmatched(XID a, XID b) {
        const DrawableRecord &record = *LookupDrawable(a);
        int count = 0;
        for (int y = 0; y < record.height; ++y)
            for (int x = 0; x < record.width; ++x) {
                if (PixelAt(a, x, y) != kRed) continue;
                bool close_by = false;
                for (int dy = -1; dy <= 1; ++dy)
                    close_by = close_by || (y + dy >= 0 && y + dy < record.height && PixelAt(b, x, y + dy) == kRed);
                count += !close_by;
            }
        return count;
    }
};

TEST_F(LongDashes, LinesKeepGdisWholeLineDashes) {
    const struct {
        const char *label;
        int width, height, pen;
        std::vector<POINT> points;
        int allowed;  // differing pixels; -1: a row off at most
    } cases[] = {
        {"horizontal, 1 pixel", 4200, 24, 0, {{5, 10}, {4150, 10}}, 0},
        {"vertical upwards, 1 pixel", 24, 4200, 1, {{12, 4100}, {12, 3}}, 0},
        {"horizontal, 3 pixels", 4200, 24, 3, {{4190, 12}, {2, 12}}, 0},
        {"polyline with corners, 3 pixels", 4200, 64, 3, {{10, 10}, {4000, 10}, {4000, 50}, {30, 50}}, 0},
        // Its cuts fall between pixels of the whole line: the pieces may run
        // a row above or below it (checked below), and keep its dashes.
        {"diagonal, 1 pixel", 4200, 64, 1, {{0, 0}, {4150, 63}}, -1},
    };
    XSetForeground(display, gc, kRed);
    for (const auto &c : cases) {
        const Pixmap layer = MakePixmap(c.width, c.height);
        const Pixmap twin = MakePixmap(c.width, c.height);
        XSetLineAttributes(display, gc, unsigned(c.pen), LineOnOffDash, CapButt, JoinMiter);
        std::vector<XPoint> points;
        for (const POINT &p : c.points) points.push_back(XPoint{short(p.x), short(p.y)});
        if (points.size() == 2)
            XDrawLine(display, layer, gc, points[0].x, points[0].y, points[1].x, points[1].y);
        else
            XDrawLines(display, layer, gc, points.data(), int(points.size()), CoordModeOrigin);
        GdiDashedLine(twin, c.points, c.pen);
        const int set = CountPixels(twin, kRed, 0, 0, c.width, c.height);
        EXPECT_GT(set, 3000) << c.label;
        if (c.allowed >= 0) {
            EXPECT_LE(Differences(layer, twin), c.allowed) << c.label << " (" << set << " pixels set)";
        } else {
            EXPECT_EQ(Unmatched(layer, twin), 0) << c.label;
            EXPECT_EQ(Unmatched(twin, layer), 0) << c.label;
            EXPECT_NEAR(CountPixels(layer, kRed, 0, 0, c.width, c.height), set, 40) << c.label;
        }
        XFreePixmap(display, layer);
        XFreePixmap(display, twin);
    }
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(LongDashes, OutlinesAreDashedAlongTheirSolidPixels) {
    // A long dashed rectangle and polygon outline (drawn in pieces round the
    // shape) set only pixels that the solid outline sets, about three in four
    // of them as the dashes are 3 on and 1 off, and a polygon's inside whole.
    XPoint box[4] = {{2, 2}, {4100, 2}, {4100, 60}, {2, 60}};
    const struct {
        const char *label;
        int pen;
        Draw draw;
    } cases[] = {
        {"rectangle, 1 pixel", 1, [&](Pixmap p) { XDrawRectangle(display, p, gc, 2, 2, 4100, 58); }},
        {"rectangle, 6 pixels", 6, [&](Pixmap p) { XDrawRectangle(display, p, gc, 8, 8, 4100, 40); }},
        {"filled polygon, 1 pixel", 1,
         [&](Pixmap p) { XFillPolygon(display, p, gc, box, 4, Convex, CoordModeOrigin); }},
    };
    XSetForeground(display, gc, kRed);
    for (const auto &c : cases) {
        const Pixmap dashed = MakePixmap(4200, 64);
        const Pixmap solid = MakePixmap(4200, 64);
        XSetLineAttributes(display, gc, unsigned(c.pen), LineOnOffDash, CapButt, JoinMiter);
        c.draw(dashed);
        XSetLineAttributes(display, gc, unsigned(c.pen), LineSolid, CapButt, JoinMiter);
        c.draw(solid);
        const std::vector<uint32_t> d = Pixels(dashed), s = Pixels(solid);
        int on = 0, outside = 0, total = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            total += s[i] == kRed;
            on += d[i] == kRed;
            outside += d[i] == kRed && s[i] != kRed;
        }
        EXPECT_EQ(outside, 0) << c.label;
        if (c.label[0] == 'f') {
            // The inside is filled; the outline's dashes leave gaps.
            EXPECT_EQ(PixelAt(dashed, 2000, 30), kRed) << c.label;
            EXPECT_LT(on, total) << c.label;
        } else {
            EXPECT_GT(on, total * 7 / 10) << c.label;
            EXPECT_LT(on, total * 8 / 10) << c.label;
        }
        XFreePixmap(display, dashed);
        XFreePixmap(display, solid);
    }
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(Bounded, ArraysOfWidePensDrawWhatTheirElementsDrawOneByOne) {
    // Overlapping wide strokes in one array request: where the raster
    // function leaves a painted pixel as it is, each element paints only
    // what the ones before it left; the pixels must be those of the same
    // elements drawn as single requests, with and without a clip.
    const XRectangle rectangles[] = {{100, 100, 300, 200}, {150, 120, 300, 250}, {100, 100, 300, 200},
                                     {-50, 300, 900, 40},  {380, 260, 0, 0}};
    const XArc arcs[] = {{200, 100, 300, 300, 0, 23040},  {250, 150, 300, 300, 0, 23040},
                         {200, 100, 300, 300, 0, 11520},  {0, 0, 760, 520, 5760, 11520}};
    const XSegment segments[] = {{0, 0, 760, 520}, {10, 500, 700, 20}, {0, 0, 760, 520}, {380, -900, 390, 1400}};
    const XRectangle clip[] = {{0, 0, 500, 300}, {520, 310, 200, 200}};
    const struct {
        const char *label;
        int function;
    } functions[] = {{"GXcopy", GXcopy}, {"GXset", GXset}, {"GXclear", GXclear}, {"GXxor", GXxor}};
    constexpr uint32_t kGround = 0x336699;
    const auto same = [&](const std::string &label, const Draw &array, const Draw &one_by_one) {
        const Pixmap a = MakePixmap(kWidth, kHeight, kGround);
        const Pixmap b = MakePixmap(kWidth, kHeight, kGround);
        array(a);
        one_by_one(b);
        EXPECT_EQ(FirstDifference(a, b), "none") << label;
        EXPECT_LT(CountPixels(a, kGround, 0, 0, kWidth, kHeight), kWidth * kHeight) << label << ": nothing drawn";
        XFreePixmap(display, a);
        XFreePixmap(display, b);
    };
    for (const auto &f : functions) {
        for (bool clipped : {false, true}) {
            const std::string label = std::string(f.label) + (clipped ? ", clipped" : "");
            XSetForeground(display, gc, kRed);
            XSetFunction(display, gc, f.function);
            XSetLineAttributes(display, gc, 120, LineSolid, CapButt, JoinMiter);
            if (clipped) XSetClipRectangles(display, gc, 0, 0, const_cast<XRectangle *>(clip), 2, Unsorted);
            else XSetClipMask(display, gc, None);
            same(label + ", rectangles",
                 [&](Pixmap p) { XDrawRectangles(display, p, gc, const_cast<XRectangle *>(rectangles), 5); },
                 [&](Pixmap p) {
                     for (const XRectangle &r : rectangles) XDrawRectangle(display, p, gc, r.x, r.y, r.width, r.height);
                 });
            same(label + ", segments",
                 [&](Pixmap p) { XDrawSegments(display, p, gc, const_cast<XSegment *>(segments), 4); },
                 [&](Pixmap p) {
                     // A wide line is the same stroke whichever request draws it.
                     for (const XSegment &l : segments) {
                         XPoint ends[2] = {{l.x1, l.y1}, {l.x2, l.y2}};
                         XDrawLines(display, p, gc, ends, 2, CoordModeOrigin);
                     }
                 });
            same(label + ", arcs", [&](Pixmap p) { XDrawArcs(display, p, gc, const_cast<XArc *>(arcs), 4); },
                 [&](Pixmap p) {
                     for (const XArc &a : arcs)
                         XDrawArc(display, p, gc, a.x, a.y, a.width, a.height, a.angle1, a.angle2);
                 });
        }
    }
    XSetClipMask(display, gc, None);
    XSetFunction(display, gc, GXcopy);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(Bounded, AMaskDrawnIntoByItsOwnArrayRequestClipsEachElementAsItIsThen) {
    // The target is its own clip mask, every pixel set: the first xor ellipse
    // clears its pixels, which leaves them outside the mask for the second.
    // An array request must draw what the same ellipses drawn one by one
    // draw, although the layer stops asking GDI for the mask's region after
    // the first element.
    const XArc ellipses[] = {{200, 100, 300, 300, 0, 23040}, {200, 100, 300, 300, 0, 23040},
                             {300, 150, 300, 300, 0, 23040}};
    const auto draw = [&](bool array) {
        const Pixmap p = MakePixmap(kWidth, kHeight, 0x0000FF);
        XSetClipMask(display, gc, p);
        XSetFunction(display, gc, GXxor);
        XSetForeground(display, gc, 0x0000FF);
        if (array) {
            XFillArcs(display, p, gc, const_cast<XArc *>(ellipses), 3);
        } else {
            for (const XArc &a : ellipses) XFillArc(display, p, gc, a.x, a.y, a.width, a.height, a.angle1, a.angle2);
        }
        XSetClipMask(display, gc, None);
        XSetFunction(display, gc, GXcopy);
        return p;
    };
    const Pixmap array = draw(true), singles = draw(false);
    EXPECT_EQ(FirstDifference(array, singles), "none");
    EXPECT_EQ(PixelAt(singles, 350, 250), 0u) << "cleared by the first, outside the mask for the second";
    EXPECT_EQ(PixelAt(singles, 580, 300), 0u) << "the third clears what only it covers";
    EXPECT_EQ(PixelAt(singles, 10, 10), 0x0000FFu) << "outside every ellipse";
    XFreePixmap(display, array);
    XFreePixmap(display, singles);
}
