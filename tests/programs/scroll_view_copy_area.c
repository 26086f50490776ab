/* A scrolling view in the style of a terminal or a text viewer: rows are
 * scrolled with an XCopyArea of the window onto itself, the row uncovered is
 * cleared with XClearArea and drawn anew, and the Expose and GraphicsExpose
 * events say what to redraw. Also draws its frame with XDrawRectangle, a
 * marker with XFillPolygon and a ruler with XDrawPoints. Space scrolls, q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

#define WIDTH 200
#define HEIGHT 120
#define ROW 10
#define PAPER 0xFFFFFFUL
#define FRAME 0x000000UL

static Display *display;
static Window window;
static GC gc;
static int top_row;

static unsigned long row_colour(int row)
{
    return 0x101010UL * (unsigned long)(row % 8) + 0x0000C0UL;
}

static void draw_row(int line)
{
    int row = top_row + line;
    XSetForeground(display, gc, row_colour(row));
    XFillRectangle(display, window, gc, 0, line * ROW + 2, 40 + 10 * (row % 5), ROW - 4);
}

static void redraw(void)
{
    int line;
    for (line = 0; line < HEIGHT / ROW; ++line)
        draw_row(line);
}

static void scroll_one(void)
{
    XCopyArea(display, window, window, gc, 0, ROW, WIDTH, HEIGHT - ROW, 0, 0);
    ++top_row;
    XClearArea(display, window, 0, HEIGHT - ROW, WIDTH, ROW, False);
    draw_row(HEIGHT / ROW - 1);
}

static void decorations(void)
{
    /* A star; with the even-odd rule its middle pentagon is left empty. */
    XPoint star[5] = {{150, 10}, {162, 45}, {132, 23}, {168, 23}, {138, 45}};
    XPoint ruler[4] = {{100, 100}, {2, 0}, {2, 0}, {2, 0}};
    XSetForeground(display, gc, FRAME);
    XDrawRectangle(display, window, gc, 100, 60, 20, 10);
    XFillPolygon(display, window, gc, star, 5, Complex, CoordModeOrigin);
    XSetFillRule(display, gc, WindingRule);
    XFillPolygon(display, window, gc, star, 5, Complex, CoordModeOrigin);
    XSetFillRule(display, gc, EvenOddRule);
    XDrawPoints(display, window, gc, ruler, 4, CoordModePrevious);
    XSetLineAttributes(display, gc, 0, LineSolid, CapNotLast, JoinMiter);
    XDrawLine(display, window, gc, 100, 110, 110, 110);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

static void self_test(void)
{
    XImage *image;
    XEvent event;
    int i, exposes = 0;

    redraw();
    scroll_one();
    scroll_one();
    XSync(display, False);
    /* Copies from inside the window leave nothing unavailable: one NoExpose each. */
    i = 0;
    while (XCheckTypedEvent(display, NoExpose, &event))
        ++i;
    check_long(i, 2, "NoExpose events for two scrolls");
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image) {
        check_true(0, "XGetImage after scrolling");
        return;
    }
    for (i = 0; i < HEIGHT / ROW; ++i) {
        char what[64];
        int row = top_row + i;
        snprintf(what, sizeof what, "line %d shows row %d", i, row);
        check_pixel(image, 39 + 10 * (row % 5), i * ROW + 2, row_colour(row), what);
        snprintf(what, sizeof what, "line %d ends where row %d does", i, row);
        check_pixel(image, 40 + 10 * (row % 5), i * ROW + 2, PAPER, what);
        snprintf(what, sizeof what, "line %d's gap", i);
        check_pixel(image, 10, i * ROW + 1, PAPER, what);
    }
    XDestroyImage(image);

    decorations();
    /* Clearing with exposures: width and height 0 reach the window's far edges. */
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    XClearArea(display, window, 180, 100, 0, 0, True);
    XSync(display, False);
    while (XCheckTypedEvent(display, Expose, &event)) {
        ++exposes;
        check_long(event.xexpose.x, 180, "XClearArea's Expose x");
        check_long(event.xexpose.y, 100, "XClearArea's Expose y");
        check_long(event.xexpose.width, 20, "XClearArea's Expose width");
        check_long(event.xexpose.height, 20, "XClearArea's Expose height");
    }
    check_long(exposes, 1, "Expose events from XClearArea with exposures");

    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image)
        return;
    /* The frame spans 100..120 x 60..70, both edges included. */
    check_pixel(image, 100, 60, FRAME, "frame's top-left");
    check_pixel(image, 120, 70, FRAME, "frame's bottom-right (x + width, y + height)");
    check_pixel(image, 121, 70, PAPER, "right of the frame");
    check_pixel(image, 110, 65, PAPER, "inside the frame");
    /* The star, even-odd then winding: the middle is filled by the second. */
    check_pixel(image, 150, 30, FRAME, "star's middle under the winding rule");
    check_pixel(image, 150, 15, FRAME, "star's top point");
    /* Points relative to the previous one: 100, 102, 104, 106. */
    check_pixel(image, 102, 100, FRAME, "second relative point");
    check_pixel(image, 106, 100, FRAME, "last relative point");
    check_pixel(image, 103, 100, PAPER, "between relative points");
    check_pixel(image, 109, 110, FRAME, "CapNotLast line's last drawn pixel");
    check_pixel(image, 110, 110, PAPER, "CapNotLast leaves out the last point");
    check_pixel(image, 199, 119, PAPER, "cleared corner");
    XDestroyImage(image);

    /* Even-odd alone leaves the middle empty. */
    XClearArea(display, window, 120, 0, 80, 60, False);
    {
        XPoint star[5] = {{150, 10}, {162, 45}, {132, 23}, {168, 23}, {138, 45}};
        XFillPolygon(display, window, gc, star, 5, Complex, CoordModeOrigin);
    }
    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (image) {
        check_pixel(image, 150, 30, PAPER, "star's middle under the even-odd rule");
        check_pixel(image, 150, 15, FRAME, "star's top point under the even-odd rule");
        XDestroyImage(image);
    }
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "scroll: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "scroll");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            redraw();
            decorations();
        } else if (event.type == GraphicsExpose && event.xgraphicsexpose.count == 0) {
            redraw();
        } else if (event.type == KeyPress) {
            KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_q)
                done = 1;
            else if (key == XK_space)
                scroll_one();
        }
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("scroll_view_copy_area");
}
