/* Clipping the way drawing programs and toolkits do it: a damage region
 * built with XUnionRectWithRegion and set on the GC with XSetRegion, region
 * arithmetic, and a list of clip rectangles relative to a clip origin. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

/* One GC is given a series of clips, and a large fill under each shows which pixels get through.
   damage builds the region that both the drawing in redraw and the pure region checks in
   check_regions use. In a self-test main calls redraw first, then self_test, which draws nothing
   itself and compares single pixels with a table. Otherwise redraw runs again after each finished
   series of Expose events. */
#define WIDTH 200
#define HEIGHT 120
#define PAPER 0xFFFFFFUL
#define PAINT 0x008040UL

static Display *display;
static Window window;
static GC gc;

/* Joins x 10-49, y 10-29 with x 30-69, y 20-39 into a stepped shape whose bounding box has two
   empty corners. Each call returns a new region that the caller must destroy. */
static Region damage(void)
{
    Region region = XCreateRegion();
    XRectangle a = {10, 10, 40, 20}, b = {30, 20, 40, 20};
    XUnionRectWithRegion(&a, region, region);
    XUnionRectWithRegion(&b, region, region);
    return region;
}

/* The three large fills cover separate parts of the window: the left at y 0-59, the right at y
   0-59 and the right at y 60-119. The expected pixels in self_test depend on these numbers. */
static void redraw(void)
{
    Region region = damage();
    XRectangle strips[2] = {{0, 0, 10, 5}, {20, 10, 5, 10}};

    XSetForeground(display, gc, PAINT);
    XSetRegion(display, gc, region);
    XFillRectangle(display, window, gc, 0, 0, 100, 60);
    XDestroyRegion(region); /* the GC keeps its own copy */
    /* Two rectangles relative to the clip origin (110, 10). */
    XSetClipRectangles(display, gc, 110, 10, strips, 2, Unsorted);
    XFillRectangle(display, window, gc, 100, 0, 100, 60);
    /* The same list moved by XSetClipOrigin. */
    XSetClipOrigin(display, gc, 110, 70);
    XFillRectangle(display, window, gc, 100, 60, 100, 60);
    /* A clip stays on the GC until replaced. Without this the small fill at (0,110) would lie
       outside both strips and paint nothing. */
    XSetClipMask(display, gc, None);
    XFillRectangle(display, window, gc, 0, 110, 5, 5);
}

/* Works on regions in client memory and draws nothing. The result region is overwritten by each
   operation, so every check has to follow directly on the call it tests. */
static void check_regions(void)
{
    Region r = damage(), other = XCreateRegion(), result = XCreateRegion(), poly;
    XRectangle box, c = {0, 0, 20, 20};
    XPoint triangle[3] = {{0, 0}, {20, 0}, {0, 20}};

    check_true(XPointInRegion(r, 10, 10), "(10,10) is in the damage");
    check_true(!XPointInRegion(r, 50, 10), "(50,10) is past the first rectangle");
    check_true(XPointInRegion(r, 69, 39), "(69,39) is the second rectangle's last pixel");
    check_true(!XPointInRegion(r, 70, 39), "(70,39) is outside");
    /* This point is inside the bounding box, x 10-69 and y 10-39, but not in the region, so it
       tells the true shape from its box. */
    check_true(!XPointInRegion(r, 15, 35), "(15,35) is below the first rectangle");
    XClipBox(r, &box);
    check_long(box.x, 10, "clip box x");
    check_long(box.y, 10, "clip box y");
    check_long(box.width, 60, "clip box width");
    check_long(box.height, 30, "clip box height");
    check_long(XRectInRegion(r, 12, 12, 5, 5), RectangleIn, "a rectangle inside");
    /* Covers x 45-54, y 5-14, of which only x 45-49, y 10-14 is in the damage. */
    check_long(XRectInRegion(r, 45, 5, 10, 10), RectanglePart, "a rectangle across the edge");
    check_long(XRectInRegion(r, 100, 100, 5, 5), RectangleOut, "a rectangle outside");

    XUnionRectWithRegion(&c, other, other);
    XIntersectRegion(r, other, result);
    XClipBox(result, &box);
    check_true(box.x == 10 && box.y == 10 && box.width == 10 && box.height == 10, "intersection is 10,10 10x10");
    XSubtractRegion(r, other, result);
    check_true(!XPointInRegion(result, 15, 15) && XPointInRegion(result, 25, 15), "subtraction");
    /* (5,5) is only in the square, (15,15) is in both and drops out, and (30,30) is only in the
       damage. */
    XXorRegion(r, other, result);
    check_true(XPointInRegion(result, 5, 5) && !XPointInRegion(result, 15, 15) && XPointInRegion(result, 30, 30),
               "xor");
    /* Moves the square itself, to x 100-119, y 100-119. The operations above rely on its old place
       and must come first. */
    XOffsetRegion(other, 100, 100);
    check_true(XPointInRegion(other, 100, 100) && !XPointInRegion(other, 0, 0), "offset region");
    XSubtractRegion(other, other, result);
    check_true(XEmptyRegion(result), "a region less itself is empty");
    check_true(!XEqualRegion(r, other), "two different regions differ");
    /* A polygon region takes the pixels whose centres are inside. */
    poly = XPolygonRegion(triangle, 3, EvenOddRule);
    check_true(XPointInRegion(poly, 0, 0) && XPointInRegion(poly, 9, 9), "triangle holds (0,0) and (9,9)");
    check_true(!XPointInRegion(poly, 11, 11) && !XPointInRegion(poly, 19, 19), "triangle lacks (11,11)");
    XDestroyRegion(poly);
    XDestroyRegion(r);
    XDestroyRegion(other);
    XDestroyRegion(result);
}

/* Expects redraw to have painted the window already. The table pairs pixels just inside a clip
   with pixels just outside it, such as (119,14) and (120,10), so a clip that is off by one shows
   up. */
static void self_test(void)
{
    XImage *image;
    struct {
        int x, y;
        unsigned long colour;
        const char *what;
    } cases[] = {
        {10, 10, PAINT, "region's first rectangle"},
        {49, 29, PAINT, "first rectangle's last pixel"},
        {50, 10, PAPER, "right of the first rectangle"},
        {69, 39, PAINT, "second rectangle's last pixel"},
        {20, 35, PAPER, "below the first, left of the second"},
        {0, 0, PAPER, "outside the region"},
        {110, 10, PAINT, "first clip rectangle at the origin"},
        {119, 14, PAINT, "first clip rectangle's last pixel"},
        {120, 10, PAPER, "right of the first clip rectangle"},
        {130, 20, PAINT, "second clip rectangle"},
        {134, 29, PAINT, "second clip rectangle's last pixel"},
        {135, 29, PAPER, "right of the second clip rectangle"},
        {100, 0, PAPER, "fill area outside the clip rectangles"},
        {110, 70, PAINT, "moved clip origin's first rectangle"},
        {130, 80, PAINT, "moved clip origin's second rectangle"},
        {125, 75, PAPER, "between the moved rectangles"},
        {4, 114, PAINT, "no clip after XSetClipMask(None)"},
    };
    unsigned i;

    check_regions();
    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_true(image != NULL, "XGetImage of the window");
    if (!image)
        return;
    /* The count comes from the table's size, so a new row is checked without any other change. */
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
        fprintf(stderr, "regions: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "regions");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);
    if (selftest_on()) {
        /* Drawing into a window that is not yet viewable is lost, so redraw has to come after this
           wait. */
        wait_for_expose(display, window);
        redraw();
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* A count of 0 marks the last Expose of a series, so several uncovered parts lead to one
           redraw of everything. */
        if (event.type == Expose && event.xexpose.count == 0)
            redraw();
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("regions_clip_rectangles");
}
