/* A chart legend drawn the way plotting programs draw one with core X: each
 * series has its own dash list (odd lists, offsets, double dashes, a wide
 * dashed line, a dashed frame), the bars are filled with a tile or a
 * stipple, and highlights are made with raster functions and a plane mask.
 * The GCs are set up with XChangeGC, XSetDashes and XCopyGC. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

#define WIDTH 240
#define HEIGHT 100
#define PAPER 0xFFFFFFUL
#define INK 0x000000UL
#define RED 0xFF0000UL
#define BASE 0x336699UL

static Display *display;
static Window window;
static GC gc, copied_gc;
static Pixmap tile, checker;

static void series(void)
{
    static char odd[] = {6, 2, 3};
    static char even[] = {4, 4};
    static char fives[] = {5, 5};
    static char wide[] = {8, 4};
    XGCValues values;

    XSetForeground(display, gc, INK);
    XSetLineAttributes(display, gc, 0, LineOnOffDash, CapButt, JoinMiter);
    XSetDashes(display, gc, 0, odd, 3);
    XDrawLine(display, window, gc, 10, 10, 60, 10);
    /* The same dashes again through a GC they were copied into. */
    XCopyGC(display, gc, GCDashList | GCDashOffset | GCLineStyle | GCForeground, copied_gc);
    XDrawLine(display, window, copied_gc, 10, 60, 60, 60);

    XSetDashes(display, gc, 3, even, 2);
    XDrawLine(display, window, gc, 10, 20, 60, 20);

    XSetLineAttributes(display, gc, 0, LineDoubleDash, CapButt, JoinMiter);
    XSetBackground(display, gc, RED);
    XSetDashes(display, gc, 0, fives, 2);
    XDrawLine(display, window, gc, 10, 30, 60, 30);

    XSetLineAttributes(display, gc, 4, LineOnOffDash, CapButt, JoinMiter);
    XSetDashes(display, gc, 0, wide, 2);
    XDrawLine(display, window, gc, 10, 45, 70, 45);

    /* XChangeGC's one dash length stands for an even pair. */
    values.dashes = 3;
    values.dash_offset = 1;
    values.line_width = 0;
    XChangeGC(display, gc, GCDashList | GCDashOffset | GCLineWidth, &values);
    XDrawLine(display, window, gc, 10, 70, 60, 70);

    /* A dashed frame: the dashes run on round its corners. */
    XSetDashes(display, gc, 0, even, 2);
    XDrawRectangle(display, window, gc, 100, 40, 10, 10);

    /* The axes: a projecting cap, a mitred and a bevelled corner. */
    XSetLineAttributes(display, gc, 4, LineSolid, CapProjecting, JoinMiter);
    XDrawLine(display, window, gc, 140, 50, 160, 50);
    {
        XPoint mitred[3] = {{140, 62}, {160, 62}, {160, 80}};
        XPoint bevelled[3] = {{165, 62}, {185, 62}, {185, 80}};
        XSetLineAttributes(display, gc, 6, LineSolid, CapButt, JoinMiter);
        XDrawLines(display, window, gc, mitred, 3, CoordModeOrigin);
        XSetLineAttributes(display, gc, 6, LineSolid, CapButt, JoinBevel);
        XDrawLines(display, window, gc, bevelled, 3, CoordModeOrigin);
    }
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

static void bars(void)
{
    XSetFillStyle(display, gc, FillTiled);
    XSetTile(display, gc, tile);
    XSetTSOrigin(display, gc, 2, 0);
    XFillRectangle(display, window, gc, 100, 10, 16, 8);
    XSetTSOrigin(display, gc, 0, 0);

    /* Wide lines filled through a checker stipple, then opaquely. */
    XSetStipple(display, gc, checker);
    XSetFillStyle(display, gc, FillStippled);
    XSetLineAttributes(display, gc, 6, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, window, gc, 200, 10, 200, 60);
    XSetFillStyle(display, gc, FillOpaqueStippled);
    XSetBackground(display, gc, 0x00FF00UL);
    XSetLineAttributes(display, gc, 4, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, window, gc, 225, 10, 225, 60);
    XSetFillStyle(display, gc, FillSolid);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

static void highlights(void)
{
    static const struct {
        int function;
        unsigned long foreground, plane_mask;
        int x, y;
    } marks[] = {
        {GXand, 0x0F0F0FUL, AllPlanes, 130, 10},
        {GXor, 0x800000UL, AllPlanes, 140, 10},
        {GXequiv, 0x00FF00UL, AllPlanes, 150, 10},
        {GXandInverted, 0x000099UL, AllPlanes, 160, 10},
        {GXcopy, 0xFFFFFFUL, 0x00FF00UL, 130, 25},
        {GXxor, 0xFFFFFFUL, 0xFF0000UL, 150, 25},
    };
    unsigned i;
    XSetForeground(display, gc, BASE);
    XFillRectangle(display, window, gc, 130, 10, 40, 10);
    XFillRectangle(display, window, gc, 130, 25, 40, 10);
    for (i = 0; i < sizeof marks / sizeof marks[0]; ++i) {
        XSetState(display, gc, marks[i].foreground, PAPER, marks[i].function, marks[i].plane_mask);
        XFillRectangle(display, window, gc, marks[i].x, marks[i].y, 10, 10);
    }
    XSetState(display, gc, INK, PAPER, GXcopy, AllPlanes);
}

static void make_patterns(void)
{
    static char checker_bits[] = {0x01, 0x02};
    GC tile_gc;
    checker = XCreateBitmapFromData(display, window, checker_bits, 2, 2);
    /* A 4 x 4 tile: columns 0-1 blue, 2-3 green, its (0, 0) red. */
    tile = XCreatePixmap(display, window, 4, 4, (unsigned)DefaultDepth(display, DefaultScreen(display)));
    tile_gc = XCreateGC(display, tile, 0, NULL);
    XSetForeground(display, tile_gc, 0x0000FFUL);
    XFillRectangle(display, tile, tile_gc, 0, 0, 2, 4);
    XSetForeground(display, tile_gc, 0x00FF00UL);
    XFillRectangle(display, tile, tile_gc, 2, 0, 2, 4);
    XSetForeground(display, tile_gc, RED);
    XDrawPoint(display, tile, tile_gc, 0, 0);
    XFreeGC(display, tile_gc);
}

static void redraw(void)
{
    series();
    bars();
    highlights();
}

typedef struct {
    int x, y;
    unsigned long colour;
    const char *what;
} Expected;

static void self_test(void)
{
    static const Expected cases[] = {
        /* {6, 2, 3} is read as {6, 2, 3, 6, 2, 3}: on 10-15, off 16-17, on
         * 18-20, off 21-26, on 27-28, off 29-31, and again from 32. */
        {15, 10, INK, "odd dash list: first dash's end"},
        {16, 10, PAPER, "odd dash list: first gap"},
        {18, 10, INK, "odd dash list: second dash"},
        {20, 10, INK, "odd dash list: second dash's end"},
        {21, 10, PAPER, "odd dash list: the 6 read as a gap"},
        {26, 10, PAPER, "odd dash list: the 6 read as a gap's end"},
        {27, 10, INK, "odd dash list: the 2 read as a dash"},
        {29, 10, PAPER, "odd dash list: the 3 read as a gap"},
        {32, 10, INK, "odd dash list: the pattern again after 22"},
        {15, 60, INK, "copied dashes: first dash's end"},
        {16, 60, PAPER, "copied dashes: first gap"},
        {21, 60, PAPER, "copied dashes: the 6 read as a gap"},
        /* {4, 4} from offset 3: x 10 is the first dash's last pixel. */
        {10, 20, INK, "dash offset 3: the dash's last pixel"},
        {11, 20, PAPER, "dash offset 3: the gap"},
        {14, 20, PAPER, "dash offset 3: the gap's end"},
        {15, 20, INK, "dash offset 3: the next dash"},
        {18, 20, INK, "dash offset 3: the next dash's end"},
        {19, 20, PAPER, "dash offset 3: the next gap"},
        /* Double dashes: the odd dashes in the background. */
        {10, 30, INK, "double dash: first dash"},
        {14, 30, INK, "double dash: first dash's end"},
        {15, 30, RED, "double dash: second dash in the background"},
        {19, 30, RED, "double dash: second dash's end"},
        {20, 30, INK, "double dash: third dash"},
        /* Width 4 along y = 45: rows 43-46; dashes along x: on [10, 18),
         * off [18, 22), on [22, 30). */
        {17, 44, INK, "wide dash: first dash's last column"},
        {18, 44, PAPER, "wide dash: first gap"},
        {21, 46, PAPER, "wide dash: first gap's last column"},
        {22, 43, INK, "wide dash: second dash's top row"},
        {10, 46, INK, "wide dash: bottom row"},
        {10, 47, PAPER, "wide dash: below the line"},
        {10, 42, PAPER, "wide dash: above the line"},
        /* XChangeGC's dashes 3 with offset 1: on 10-11, off 12-14, on 15-17. */
        {11, 70, INK, "one dash length: first dash"},
        {12, 70, PAPER, "one dash length: first gap"},
        {14, 70, PAPER, "one dash length: first gap's end"},
        {15, 70, INK, "one dash length: second dash"},
        /* The frame (100, 40)-(110, 50) in {4, 4}: the top edge is steps
         * 0-9, the right edge goes on from step 10 at its corner. */
        {103, 40, INK, "dashed frame: top edge's first dash"},
        {104, 40, PAPER, "dashed frame: top edge's gap"},
        {108, 40, INK, "dashed frame: top edge's second dash"},
        {110, 40, INK, "dashed frame: the corner, step 10"},
        {110, 41, INK, "dashed frame: right edge, step 11"},
        {110, 42, PAPER, "dashed frame: right edge's gap"},
        {110, 45, PAPER, "dashed frame: right edge's gap's end"},
        {110, 46, INK, "dashed frame: right edge's next dash"},
        /* Width 4 with projecting caps from (140, 50) to (160, 50): the
         * rectangle [138, 162) x [48, 52). */
        {138, 48, INK, "projecting cap: its top-left"},
        {161, 51, INK, "projecting cap: its bottom-right"},
        {137, 50, PAPER, "projecting cap: left of it"},
        {162, 50, PAPER, "projecting cap: right of it"},
        {150, 52, PAPER, "projecting cap: below the line"},
        /* Width 6, corner at (160, 62): the miter fills [160, 163) x [59, 62);
         * the bevel at (185, 62) cuts it along (185, 59)-(188, 62). */
        {162, 59, INK, "mitred corner: its outer pixel"},
        {163, 59, PAPER, "mitred corner: right of it"},
        {187, 59, PAPER, "bevelled corner: its outer pixel is cut off"},
        {186, 61, INK, "bevelled corner: inside the bevel"},
        {150, 64, INK, "mitred polyline: its first segment"},
        {150, 65, PAPER, "mitred polyline: below its first segment"},
        /* The tile from origin (2, 0): (x, y) takes tile ((x - 2) mod 4, y mod 4). */
        {100, 10, 0x00FF00UL, "tile (2, 2) at (100, 10)"},
        {102, 12, RED, "tile (0, 0) at (102, 12)"},
        {103, 12, 0x0000FFUL, "tile (1, 0) at (103, 12)"},
        {102, 13, 0x0000FFUL, "tile (0, 1) at (102, 13)"},
        {115, 17, 0x0000FFUL, "tile (1, 1) at (115, 17)"},
        {116, 17, PAPER, "right of the tiled bar"},
        /* Width 6 about x = 200 covers 197-202; the checker sets (x + y) even. */
        {198, 20, INK, "stippled wide line: a set bit"},
        {199, 20, PAPER, "stippled wide line: a clear bit"},
        {197, 21, INK, "stippled wide line: its left column"},
        {202, 20, INK, "stippled wide line: its right column"},
        {196, 20, PAPER, "stippled wide line: left of it"},
        {203, 21, PAPER, "stippled wide line: right of it"},
        /* Width 4 about x = 225 covers 223-226, clear bits in the background. */
        {224, 20, INK, "opaque stippled line: a set bit"},
        {223, 20, 0x00FF00UL, "opaque stippled line: a clear bit"},
        {226, 21, 0x00FF00UL, "opaque stippled line: its right column"},
        {227, 20, PAPER, "opaque stippled line: right of it"},
        /* The raster functions on 0x336699. */
        {135, 15, 0x030609UL, "GXand with 0x0F0F0F"},
        {145, 15, 0xB36699UL, "GXor with 0x800000"},
        {155, 15, 0xCC6666UL, "GXequiv with 0x00FF00"},
        {165, 15, 0x336600UL, "GXandInverted with 0x000099"},
        {135, 30, 0x33FF99UL, "GXcopy of white through plane mask 0x00FF00"},
        {155, 30, 0xCC6699UL, "GXxor of white through plane mask 0xFF0000"},
        {145, 30, BASE, "between the plane-masked marks"},
    };
    XImage *image;
    unsigned i;

    redraw();
    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image) {
        check_true(0, "XGetImage of the chart");
        return;
    }
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_pixel(image, cases[i].x, cases[i].y, cases[i].colour, cases[i].what);
    dump_area(image);
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "dash_tile_chart: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "chart");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    copied_gc = XCreateGC(display, window, 0, NULL);
    make_patterns();
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            redraw();
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
    }
    XFreePixmap(display, tile);
    XFreePixmap(display, checker);
    XFreeGC(display, copied_gc);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("dash_tile_chart");
}
