// X10's calls that Xlib keeps, through the public headers: XDraw and
// XDrawFilled against the runs of XDrawLines and the polygon of XFillPolygon
// their vertices stand for (worked out by hand from the flags), and
// association tables.
#include <gtest/gtest.h>

#include <X11/X10.h>
#include <X11/Xlib.h>

#include "../support/pixels.h"

#include <vector>

namespace {

// Checks the X10 compatibility calls by drawing the same shape twice: the X10 call paints the
// first pixmap, the X11 call with hand-resolved points paints the second, and the two must match
// pixel for pixel. Both pixmaps share one GC, so line width and colour cannot differ between them.
// The association table test draws nothing and uses the display just as part of the key.
constexpr int kSide = 32;

class X10 : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // A new pixmap's contents are undefined, so a test must call Clear before it compares
        // anything.
        for (Pixmap &p : pixmaps) p = XCreatePixmap(display, XRootWindow(display, 0), kSide, kSide, 24);
        gc = XCreateGC(display, pixmaps[0], 0, nullptr);
        XSetLineAttributes(display, gc, 2, LineSolid, CapButt, JoinMiter);
    }
    void TearDown() override {
        XFreeGC(display, gc);
        for (Pixmap p : pixmaps) XFreePixmap(display, p);
        XCloseDisplay(display);
    }
    // Fills both pixmaps white, then leaves the GC's foreground at 0x000080 for the drawing that
    // follows. Call it before each comparison, or shapes from the previous one remain in both
    // pixmaps.
    void Clear() {
        for (Pixmap p : pixmaps) {
            XSetForeground(display, gc, 0xFFFFFF);
            XFillRectangle(display, p, gc, 0, 0, kSide, kSide);
        }
        XSetForeground(display, gc, 0x000080);
    }
    std::vector<uint32_t> Pixels(Pixmap p) { return ReadPixels(display, p, 0, 0, kSide, kSide); }
    Display *display = nullptr;
    Pixmap pixmaps[2] = {};
    GC gc = nullptr;
};

TEST_F(X10, XDrawDrawsTheRunsItsFlagsMake) {
    Clear();
    // (2,2) -> (12,2) relative; a jump to (20,10); (20,15) relative.
    Vertex path[] = {{2, 2, 0}, {10, 0, VertexRelative}, {20, 10, VertexDontDraw}, {0, 5, VertexRelative}};
    ASSERT_EQ(XDraw(display, pixmaps[0], gc, path, 4), 1);
    XPoint first[] = {{2, 2}, {12, 2}}, second[] = {{20, 10}, {20, 15}};
    XDrawLines(display, pixmaps[1], gc, first, 2, CoordModeOrigin);
    XDrawLines(display, pixmaps[1], gc, second, 2, CoordModeOrigin);
    EXPECT_EQ(Pixels(pixmaps[0]), Pixels(pixmaps[1])) << "two runs, nothing between them";

    Clear();
    Vertex closed[] = {{4, 4, VertexStartClosed}, {24, 4, 0}, {14, 20, VertexEndClosed}};
    ASSERT_EQ(XDraw(display, pixmaps[0], gc, closed, 3), 1);
    XPoint triangle[] = {{4, 4}, {24, 4}, {14, 20}, {4, 4}};
    XDrawLines(display, pixmaps[1], gc, triangle, 4, CoordModeOrigin);
    EXPECT_EQ(Pixels(pixmaps[0]), Pixels(pixmaps[1])) << "closed back to its first vertex";

    Clear();
    // Each relative vertex adds to the one before it: (4,4) + (20,0) = (24,4), then + (-10,16) =
    // (14,20), the points of the polygon below.
    Vertex filled[] = {{4, 4, 0}, {20, 0, VertexRelative}, {-10, 16, VertexRelative}};
    ASSERT_EQ(XDrawFilled(display, pixmaps[0], gc, filled, 3), 1);
    XPoint polygon[] = {{4, 4}, {24, 4}, {14, 20}};
    XFillPolygon(display, pixmaps[1], gc, polygon, 3, Complex, CoordModeOrigin);
    EXPECT_EQ(Pixels(pixmaps[0]), Pixels(pixmaps[1])) << "the polygon of the resolved vertices";

    // An empty path and a null vertex list are both refused with 0, where the successful calls
    // above return 1.
    EXPECT_EQ(XDraw(display, pixmaps[0], gc, path, 0), 0);
    EXPECT_EQ(XDrawFilled(display, pixmaps[0], gc, nullptr, 3), 0);
}

TEST_F(X10, AssociationTablesKeepDataPerDisplayAndId) {
    XAssocTable *table = XCreateAssocTable(4);
    ASSERT_NE(table, nullptr);
    // The lookups below compare addresses, not text, so the table must hand back the very pointer
    // it was given.
    char one[] = "one", five[] = "five", two[] = "two", again[] = "again";
    // 1 and 5 share a bucket of four.
    EXPECT_EQ(XMakeAssoc(display, table, 1, one), 1);
    EXPECT_EQ(XMakeAssoc(display, table, 5, five), 1);
    EXPECT_EQ(XMakeAssoc(display, table, 2, two), 1);
    EXPECT_EQ(XLookUpAssoc(display, table, 1), one);
    EXPECT_EQ(XLookUpAssoc(display, table, 5), five);
    EXPECT_EQ(XLookUpAssoc(display, table, 2), two);
    EXPECT_EQ(XLookUpAssoc(display, table, 3), nullptr);
    // This pointer refers to no real Display. It serves as a different key and must never be
    // dereferenced.
    Display *other = reinterpret_cast<Display *>(&table);
    EXPECT_EQ(XLookUpAssoc(other, table, 1), nullptr) << "another display's id 1";
    EXPECT_EQ(XMakeAssoc(display, table, 1, again), 1);
    EXPECT_EQ(XLookUpAssoc(display, table, 1), again) << "replaced";
    // One delete after the replacement must leave nothing under id 1, so the older entry cannot
    // resurface.
    EXPECT_EQ(XDeleteAssoc(display, table, 1), 1);
    EXPECT_EQ(XLookUpAssoc(display, table, 1), nullptr);
    EXPECT_EQ(XLookUpAssoc(display, table, 5), five) << "its bucket neighbour stays";
    // Deleting an id that was never added still returns 1.
    EXPECT_EQ(XDeleteAssoc(display, table, 99), 1);
    EXPECT_EQ(XDestroyAssocTable(table), 1);
    EXPECT_EQ(XCreateAssocTable(0), nullptr);
}

}  // namespace
