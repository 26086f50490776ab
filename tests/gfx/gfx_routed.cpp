// Requests that GDI would draw slowly, drawn by the default behaviour through
// the drawing pipeline: a pen far wider than its pixmap, dashed outlines of
// hundreds of periods, polygons of many points and clips of many rectangles.
// Each picture is worked out by hand from the default behaviour's rules
// (pixel centres inside the shape, GDI's dash of 3 pen widths on and 1 off,
// fills that also stroke their outline, the plain end point of a line).
#include "gfx_fixture.h"

#include <functional>
#include <string>
#include <vector>

using gfx_test::Drawing;
using gfx_test::Hex;

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

class Routed : public Drawing {
protected:
    using Expected = std::function<uint32_t(int x, int y)>;
    // Every pixel of the pixmap against the expected picture: the first that
    // differs, and how many do.
    void ExpectPicture(const std::string &label, Pixmap p, int width, int height, const Expected &expected) {
        int wrong = 0;
        std::string first;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t want = expected(x, y), got = PixelAt(p, x, y);
                if (want == got) continue;
                if (wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): expected " + Hex(want) +
                            ", got " + Hex(got);
            }
        EXPECT_EQ(wrong, 0) << label << ": first at " << first;
    }
};

TEST_F(Routed, APenFarWiderThanGdiTakesSetsTheCentresInsideItsBand) {
    // A 70-pixel flat-capped line from (20, 50) to (150, 50): the centres
    // 35 either side of row 50 (rows 15 to 84, the top edge in, the bottom
    // out) over columns 20 to 149, and the end point (150, 50) on its own,
    // in the plain foreground also where the line xors.
    const struct {
        const char *label;
        int function;
        uint32_t band;
    } cases[] = {{"GXcopy", GXcopy, kRed}, {"GXxor", GXxor, kRed ^ kGreen}};
    for (const auto &c : cases) {
        const Pixmap p = MakePixmap(200, 100, kGreen);
        XSetForeground(display, gc, kRed);
        XSetFunction(display, gc, c.function);
        XSetLineAttributes(display, gc, 70, LineSolid, CapButt, JoinMiter);
        ASSERT_EQ(XDrawLine(display, p, gc, 20, 50, 150, 50), 1) << c.label;
        ExpectPicture(c.label, p, 200, 100, [&](int x, int y) {
            if (x == 150 && y == 50) return kRed;
            return x >= 20 && x < 150 && y >= 15 && y < 85 ? c.band : kGreen;
        });
        XFreePixmap(display, p);
    }
    XSetFunction(display, gc, GXcopy);
}

TEST_F(Routed, AnArrayOfWideSegmentsPaintsEachEndPointInItsTurn) {
    // Two 70-pixel GXxor segments, (20, 50)-(180, 50) and (60, 50)-(100, 50):
    // each xors its band (rows 15 to 84), then its end point is set in the
    // plain foreground. The second band xors columns 60 to 99 back, and its
    // end point (100, 50), inside the first band, is red after it.
    const Pixmap p = MakePixmap(200, 100, kGreen);
    XSetForeground(display, gc, kRed);
    XSetFunction(display, gc, GXxor);
    XSetLineAttributes(display, gc, 70, LineSolid, CapButt, JoinMiter);
    XSegment segments[] = {{20, 50, 180, 50}, {60, 50, 100, 50}};
    ASSERT_EQ(XDrawSegments(display, p, gc, segments, 2), 1);
    ExpectPicture("two xor segments", p, 200, 100, [&](int x, int y) {
        if ((x == 100 || x == 180) && y == 50) return kRed;
        if (y < 15 || y >= 85 || x < 20 || x >= 180) return kGreen;
        return x >= 60 && x < 100 ? kGreen : (kRed ^ kGreen);
    });
    XFreePixmap(display, p);
    XSetFunction(display, gc, GXcopy);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(Routed, LongDashedLinesKeepGdisDashFromTheirFirstPoint) {
    // 4,000 pixels of a 1-pixel dashed pen (1,000 periods): 3 on, 1 off along
    // the row from the first point, which the plain end point ends; a
    // 2-pixel pen's dashes are 6 on and 2 off, measured along the line, over
    // rows 9 and 10 (the centres within 1 of row 10, the top edge in).
    const struct {
        const char *label;
        unsigned pen;
        int period, on, y0, y1;
    } cases[] = {{"1-pixel pen", 1, 4, 3, 10, 11}, {"0-pixel pen", 0, 4, 3, 10, 11}, {"2-pixel pen", 2, 8, 6, 9, 11}};
    for (const auto &c : cases) {
        const Pixmap p = MakePixmap(4020, 20);
        XSetForeground(display, gc, kRed);
        XSetLineAttributes(display, gc, c.pen, LineOnOffDash, CapButt, JoinMiter);
        ASSERT_EQ(XDrawLine(display, p, gc, 5, 10, 4005, 10), 1) << c.label;
        ExpectPicture(c.label, p, 4020, 20, [&](int x, int y) {
            if (x == 4005 && y == 10) return kRed;
            const int k = x - 5;
            return y >= c.y0 && y < c.y1 && k >= 0 && k < 4000 && k % c.period < c.on ? kRed : 0u;
        });
        XFreePixmap(display, p);
    }
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(Routed, ALongDashedRectangleRunsItsDashOnRoundTheCorners) {
    // A 1-pixel dashed outline of 600 x 400 (500 periods) from its corner
    // (10, 10) clockwise: the pixel k steps round it is on when k % 4 < 3.
    const Pixmap p = MakePixmap(640, 440);
    XSetForeground(display, gc, kRed);
    XSetLineAttributes(display, gc, 1, LineOnOffDash, CapButt, JoinMiter);
    ASSERT_EQ(XDrawRectangle(display, p, gc, 10, 10, 600, 400), 1);
    ExpectPicture("dashed rectangle", p, 640, 440, [&](int x, int y) {
        int k = -1;
        if (y == 10 && x >= 10 && x < 610) k = x - 10;
        else if (x == 610 && y >= 10 && y < 410) k = 600 + (y - 10);
        else if (y == 410 && x > 10 && x <= 610) k = 1000 + (610 - x);
        else if (x == 10 && y > 10 && y <= 410) k = 1600 + (410 - y);
        return k >= 0 && k % 4 < 3 ? kRed : 0u;
    });
    XFreePixmap(display, p);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

TEST_F(Routed, APolygonOfManyPointsIsFilledAndOutlinedAsGdisPolygonIs) {
    // The rectangle (10, 10)-(50, 40) given by 100 points round its sides:
    // the inside by the centre rule (columns 10 to 49, rows 10 to 39) and
    // the 1-pixel outline (columns 10 and 50, rows 10 and 40): 41 x 31
    // pixels. With GXxor the fill and the outline each xor, so their common
    // pixels (the left column and the top row) xor twice; the same four
    // corners as a polygon of 4 points, which GDI draws, give the same.
    std::vector<XPoint> points;
    for (int i = 0; i < 40; ++i) points.push_back(XPoint{short(10 + i), 10});
    for (int i = 0; i < 10; ++i) points.push_back(XPoint{50, short(10 + 3 * i)});
    for (int i = 0; i < 40; ++i) points.push_back(XPoint{short(50 - i), 40});
    for (int i = 0; i < 10; ++i) points.push_back(XPoint{10, short(40 - 3 * i)});
    ASSERT_EQ(points.size(), 100u);
    XPoint corners[4] = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
    const auto inside = [](int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 40; };
    const auto ring = [](int x, int y) {
        return ((x == 10 || x == 50) && y >= 10 && y <= 40) || ((y == 10 || y == 40) && x >= 10 && x <= 50);
    };
    for (int function : {GXcopy, GXxor}) {
        for (bool many : {true, false}) {
            const std::string label = std::string(function == GXxor ? "GXxor" : "GXcopy") +
                                      (many ? ", 100 points" : ", 4 points");
            const Pixmap p = MakePixmap(60, 50, kGreen);
            XSetForeground(display, gc, kRed);
            XSetFunction(display, gc, function);
            ASSERT_EQ(XFillPolygon(display, p, gc, many ? points.data() : corners, many ? 100 : 4, Complex,
                                   CoordModeOrigin),
                      1)
                << label;
            ExpectPicture(label, p, 60, 50, [&](int x, int y) {
                if (function == GXcopy) return inside(x, y) || ring(x, y) ? kRed : kGreen;
                return inside(x, y) != ring(x, y) ? (kRed ^ kGreen) : kGreen;
            });
            XFreePixmap(display, p);
        }
    }
    XSetFunction(display, gc, GXcopy);
}

TEST_F(Routed, AnArcOfNoExtentFarLargerThanTheTargetIsTheWholeEllipse) {
    // GDI takes an arc whose two radial points coincide for the whole
    // ellipse; so does the pipeline for arcs far larger than the target: a
    // 4,000 x 4,000 circle through a 100 x 100 pixmap, outlined and filled.
    for (bool filled : {false, true}) {
        const char *label = filled ? "XFillArc" : "XDrawArc";
        const Pixmap none = MakePixmap(100, 100), whole = MakePixmap(100, 100);
        XSetForeground(display, gc, kRed);
        const auto draw = [&](Pixmap p, int angle2) {
            if (filled) XFillArc(display, p, gc, -3950, -1950, 4000, 4000, 0, angle2);
            else XDrawArc(display, p, gc, -3950, -1950, 4000, 4000, 0, angle2);
        };
        draw(none, 0);
        draw(whole, 360 * 64);
        EXPECT_GT(CountPixels(whole, kRed, 0, 0, 100, 100), 30) << label << ": the circle crosses the pixmap";
        ExpectPicture(label, none, 100, 100, [&](int x, int y) { return PixelAt(whole, x, y); });
        XFreePixmap(display, none);
        XFreePixmap(display, whole);
    }
}

TEST_F(Routed, AClipOfManyRectanglesLetsExactlyItsPixelsThrough) {
    // A checkerboard of 1 x 1 clip rectangles over a 120 x 40 pixmap (2,400
    // of them): a fill, a line and an arc change exactly the open pixels
    // (x + y even), a fill as GDI's FillRect does (plain foreground, whatever
    // the function), a line twice with GXxor not at all.
    std::vector<XRectangle> checker;
    for (int y = 0; y < 40; ++y)
        for (int x = (y % 2); x < 120; x += 2) checker.push_back(XRectangle{short(x), short(y), 1, 1});
    const auto open = [](int x, int y) { return (x + y) % 2 == 0; };
    XSetForeground(display, gc, kRed);
    XSetClipRectangles(display, gc, 0, 0, checker.data(), int(checker.size()), Unsorted);

    const Pixmap fill = MakePixmap(120, 40, kGreen);
    XSetFunction(display, gc, GXxor);
    XFillRectangle(display, fill, gc, 0, 0, 120, 40);
    ExpectPicture("fill", fill, 120, 40, [&](int x, int y) { return open(x, y) ? kRed : kGreen; });

    const Pixmap line = MakePixmap(120, 40, kGreen);
    XSetFunction(display, gc, GXcopy);
    XDrawLine(display, line, gc, 0, 20, 119, 20);
    ExpectPicture("line", line, 120, 40, [&](int x, int y) { return y == 20 && open(x, y) ? kRed : kGreen; });

    const Pixmap twice = MakePixmap(120, 40, kGreen);
    XSetFunction(display, gc, GXxor);
    XSetLineAttributes(display, gc, 5, LineSolid, CapRound, JoinRound);
    for (int i = 0; i < 2; ++i) XDrawLine(display, twice, gc, 3, 3, 110, 35);
    ExpectPicture("xor line twice", twice, 120, 40, [&](int, int) { return kGreen; });

    // The arc as GDI draws it unclipped, where the clip is open.
    const Pixmap clipped = MakePixmap(120, 40, kGreen), plain = MakePixmap(120, 40, kGreen);
    XSetFunction(display, gc, GXcopy);
    XDrawArc(display, clipped, gc, 5, 5, 100, 30, 0, 300 * 64);
    XSetClipMask(display, gc, None);
    XDrawArc(display, plain, gc, 5, 5, 100, 30, 0, 300 * 64);
    EXPECT_GT(CountPixels(plain, kRed, 0, 0, 120, 40), 100) << "the arc is drawn";
    ExpectPicture("arc", clipped, 120, 40, [&](int x, int y) { return open(x, y) ? PixelAt(plain, x, y) : kGreen; });
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
    XSetFunction(display, gc, GXcopy);
}

}  // namespace
