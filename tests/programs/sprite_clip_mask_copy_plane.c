/* Sprites as small games draw them: a shape bitmap from XBM data used as
 * the GC's clip mask at the sprite's position, its colour image made with
 * XCreatePixmapFromBitmapData, an icon stamped with XCopyPlane, and a text
 * cursor flashed with GXinvert. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

#define WIDTH 160
#define HEIGHT 100
#define SKY 0x4080C0UL
#define BODY 0xE0C000UL
#define EYE 0x000000UL

/* 8x8, LSB first: a diamond, one row per byte. */
static unsigned char shape_bits[] = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
/* The sprite's colours: set bits are the body, clear bits the eye colour. */
static unsigned char face_bits[] = {0xFF, 0xFF, 0xDB, 0xFF, 0xFF, 0xE7, 0xFF, 0xFF};

static Display *display;
static Window window;
static GC gc;
static Pixmap shape, face;

static void draw_sprite(int x, int y)
{
    XSetClipMask(display, gc, shape);
    XSetClipOrigin(display, gc, x, y);
    XCopyArea(display, face, window, gc, 0, 0, 8, 8, x, y);
    XSetClipMask(display, gc, None);
}

static void redraw(void)
{
    XSetForeground(display, gc, SKY);
    XFillRectangle(display, window, gc, 0, 0, WIDTH, HEIGHT);
    draw_sprite(20, 20);
    draw_sprite(41, 30);
    /* The icon: plane 0 of the shape, set bits in the foreground, clear in the background. */
    XSetForeground(display, gc, 0xFFFFFF);
    XSetBackground(display, gc, 0x800000);
    XCopyPlane(display, shape, window, gc, 0, 0, 8, 8, 80, 20, 1);
    /* The cursor: inverted twice is gone, once stays. */
    XSetFunction(display, gc, GXinvert);
    XFillRectangle(display, window, gc, 100, 20, 2, 12);
    XFillRectangle(display, window, gc, 110, 20, 2, 12);
    XFillRectangle(display, window, gc, 110, 20, 2, 12);
    XSetFunction(display, gc, GXcopy);
}

static void self_test(void)
{
    struct {
        int x, y;
        unsigned long colour;
        const char *what;
    } cases[] = {
        {20, 20, SKY, "shape's clear corner keeps the sky"},
        {23, 20, BODY, "shape's top row, face bit set"},
        {22, 22, EYE, "face bit (2,2) clear: the eye"},
        {25, 22, EYE, "face bit (5,2) clear: the other eye"},
        {23, 22, BODY, "face bit (3,2) set"},
        {20, 23, BODY, "shape's widest row"},
        {27, 24, BODY, "shape's widest row's last pixel"},
        {28, 24, SKY, "right of the sprite"},
        {20, 27, SKY, "shape's bottom-left corner is clear"},
        {44, 30, BODY, "second sprite at an odd position: its top row"},
        {43, 32, EYE, "second sprite's eye"},
        {41, 30, SKY, "second sprite's clear corner"},
        {83, 20, 0xFFFFFF, "icon's set bit"},
        {80, 20, 0x800000, "icon's clear bit in the background"},
        {87, 27, 0x800000, "icon's last clear bit"},
        {88, 20, SKY, "right of the icon"},
        {100, 20, SKY ^ 0xFFFFFF, "inverted cursor"},
        {101, 31, SKY ^ 0xFFFFFF, "inverted cursor's last pixel"},
        {102, 20, SKY, "right of the cursor"},
        {110, 25, SKY, "cursor inverted twice is gone"},
    };
    XImage *image;
    unsigned i;

    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_true(image != NULL, "XGetImage of the window");
    if (!image)
        return;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_pixel(image, cases[i].x, cases[i].y, cases[i].colour, cases[i].what);
    dump_area(image);
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    int screen, depth, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "sprites: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    depth = DefaultDepth(display, screen);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0,
                                 BlackPixel(display, screen), SKY);
    XStoreName(display, window, "sprites");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XSetGraphicsExposures(display, gc, False);
    shape = XCreateBitmapFromData(display, window, (char *)shape_bits, 8, 8);
    face = XCreatePixmapFromBitmapData(display, window, (char *)face_bits, 8, 8, BODY, EYE, (unsigned)depth);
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
    XFreePixmap(display, shape);
    XFreePixmap(display, face);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return selftest_result("sprite_clip_mask_copy_plane");
}
