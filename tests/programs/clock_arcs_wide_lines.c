/* A clock face in the style of xclock and xeyes: a filled disc, a thin
 * outline arc, wide hands with round caps, a round-joined polyline and a
 * dashed rule beneath. Redrawn on Expose; q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

#define WIDTH 220
#define HEIGHT 140
#define FACE 0xF0E0A0UL
#define HAND 0x202080UL
#define PAPER 0xFFFFFFUL

static Display *display;
static Window window;
static GC gc;

static void redraw(void)
{
    static char dash_list[] = {6, 3};
    XPoint corner[3] = {{100, 20}, {140, 20}, {140, 60}};
    XPoint bevel[3] = {{160, 20}, {200, 20}, {200, 60}};

    /* The face: a disc of diameter 40 at (10, 10) and its thin rim. */
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
    XSetForeground(display, gc, FACE);
    XFillArc(display, window, gc, 10, 10, 40, 40, 0, 360 * 64);
    XSetForeground(display, gc, HAND);
    XDrawArc(display, window, gc, 60, 10, 30, 30, 0, 360 * 64);
    /* A quarter pie: from 3 o'clock counter-clockwise to 12. */
    XSetArcMode(display, gc, ArcPieSlice);
    XFillArc(display, window, gc, 10, 60, 40, 40, 0, 90 * 64);

    /* A hand: width 5, round caps. */
    XSetLineAttributes(display, gc, 5, LineSolid, CapRound, JoinRound);
    XDrawLine(display, window, gc, 60, 70, 90, 70);
    /* Two hands that meet: width 9, round join, and the same with a bevel. */
    XSetLineAttributes(display, gc, 9, LineSolid, CapButt, JoinRound);
    XDrawLines(display, window, gc, corner, 3, CoordModeOrigin);
    XSetLineAttributes(display, gc, 9, LineSolid, CapButt, JoinBevel);
    XDrawLines(display, window, gc, bevel, 3, CoordModeOrigin);
    /* A projecting-cap line, width 3. */
    XSetLineAttributes(display, gc, 3, LineSolid, CapProjecting, JoinMiter);
    XDrawLine(display, window, gc, 110, 90, 130, 90);

    /* The rule: thin, on-off dashes 6 on 3 off. */
    XSetLineAttributes(display, gc, 0, LineOnOffDash, CapButt, JoinMiter);
    XSetDashes(display, gc, 0, dash_list, 2);
    XDrawLine(display, window, gc, 10, 120, 100, 120);
    /* The same, double-dashed in the background colour, offset by 2. */
    XSetLineAttributes(display, gc, 0, LineDoubleDash, CapButt, JoinMiter);
    XSetBackground(display, gc, FACE);
    XSetDashes(display, gc, 2, dash_list, 2);
    XDrawLine(display, window, gc, 10, 130, 100, 130);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

struct expect {
    int x, y;
    unsigned long colour;
    const char *what;
};

static void self_test(void)
{
    /* Worked out with X's rules: a pixel is drawn when its centre (at integer
     * coordinates) is inside the shape, or on its edge with the inside to
     * its right or below. */
    static const struct expect cases[] = {
        /* Disc: centre (30, 30), radius 20. */
        {30, 30, FACE, "disc centre"},
        {10, 30, FACE, "disc's leftmost pixel"},
        {9, 30, PAPER, "left of the disc"},
        {49, 30, FACE, "disc's rightmost pixel"},
        {50, 30, PAPER, "right of the disc"},
        {30, 10, FACE, "disc's top pixel"},
        {30, 9, PAPER, "above the disc"},
        {30, 50, PAPER, "below the disc"},
        {12, 12, PAPER, "outside the disc, inside its box"},
        /* Thin rim: its inside stays paper. */
        {75, 25, PAPER, "inside the thin arc"},
        /* Quarter pie: centre (30, 80), from angle 0 to 90 degrees. */
        {40, 75, HAND, "inside the quarter pie"},
        {20, 75, PAPER, "the pie's missing upper-left quarter"},
        {40, 85, PAPER, "the pie's missing lower-right quarter"},
        /* Width 5, round caps on (60,70)-(90,70): rows 68..72, caps reach 58 and 92. */
        {75, 68, HAND, "wide line's top row"},
        {75, 72, HAND, "wide line's bottom row"},
        {75, 67, PAPER, "above the wide line"},
        {75, 73, PAPER, "below the wide line"},
        {58, 70, HAND, "round cap's leftmost pixel"},
        {57, 70, PAPER, "left of the round cap"},
        {92, 70, HAND, "round cap's rightmost pixel"},
        {93, 70, PAPER, "right of the round cap"},
        {92, 72, PAPER, "outside the cap's corner"},
        {91, 72, HAND, "inside the cap's curve"},
        /* Width 9, round join at (140, 20): a disc of radius 4.5 outside the corner. */
        {143, 17, HAND, "round join's curve"},
        {144, 16, PAPER, "outside the round join (a miter would fill it)"},
        {144, 20, HAND, "round join's right edge"},
        {100, 16, HAND, "polyline's start row 16"},
        {99, 20, PAPER, "butt cap ends at the first point"},
        /* Width 9, bevel join at (200, 20): cut along x - y = 184.5. */
        {203, 17, PAPER, "outside the bevel"},
        {202, 19, HAND, "inside the bevel"},
        /* Width 3 projecting caps on (110,90)-(130,90): columns 109..131, rows 89..91. */
        {109, 90, HAND, "projecting cap's first column"},
        {108, 90, PAPER, "left of the projecting cap"},
        {131, 91, HAND, "projecting cap's last pixel"},
        {132, 90, PAPER, "right of the projecting cap"},
        {120, 92, PAPER, "below the width-3 line"},
        /* Dashes 6 on 3 off from x = 10: on 10..15, off 16..18, on 19..24, ... */
        {10, 120, HAND, "first dash's first pixel"},
        {15, 120, HAND, "first dash's last pixel"},
        {16, 120, PAPER, "first gap"},
        {18, 120, PAPER, "first gap's last pixel"},
        {19, 120, HAND, "second dash"},
        {25, 120, PAPER, "second gap"},
        /* Double dash from offset 2: on 10..13, off (in the background) 14..16, on 17..22. */
        {10, 130, HAND, "offset double dash's first pixel"},
        {13, 130, HAND, "offset double dash's last on pixel"},
        {14, 130, FACE, "double dash gap in the background"},
        {16, 130, FACE, "double dash gap's last pixel"},
        {17, 130, HAND, "double dash's second dash"},
    };
    XImage *image;
    unsigned i;
    int x, top = -1, bottom = -1, left = -1;

    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_true(image != NULL, "XGetImage of the window");
    if (image == NULL)
        return;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_pixel(image, cases[i].x, cases[i].y, cases[i].colour, cases[i].what);
    /* The thin arc in (60, 10, 30, 30) spans rows 10..40 and columns 60..90
     * (a thin outline covers its box's far edges, as XDrawRectangle does). */
    for (x = 0; x < 50; ++x) {
        unsigned long p = XGetPixel(image, 75, x) & 0xFFFFFF;
        if (p == HAND) {
            if (top < 0)
                top = x;
            bottom = x;
        }
    }
    for (x = 55; x < 100; ++x)
        if ((XGetPixel(image, x, 25) & 0xFFFFFF) == HAND) {
            left = x;
            break;
        }
    check_long(top, 10, "thin arc's top row at column 75");
    check_long(bottom, 40, "thin arc's bottom row at column 75");
    check_long(left, 60, "thin arc's left column at row 25");
    dump_area(image);
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "clock: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "clock");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        redraw();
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
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("clock_arcs_wide_lines");
}
