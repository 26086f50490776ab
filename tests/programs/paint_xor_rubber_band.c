/* A small paint program: dragging with button 1 shows a dashed rubber-band
 * rectangle drawn with GXxor (drawn again to erase it), releasing fills the
 * rectangle with a stipple made with XCreateBitmapFromData. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>

#include "selftest.h"

/* Two GCs share one window: band_gc inverts between paper and ink for the outline, and fill_gc
   paints through an 8x8 stipple. main builds both in make_gcs, then either runs self_test or turns
   button events into band and fill calls. While a drag is on, exactly one band lies on the screen,
   between the fixed press corner and the last reported pointer position, so a step first redraws
   the old band to remove it. self_test skips the event loop and reads the window back with
   XGetImage after each drawing step. */
#define WIDTH 200
#define HEIGHT 150
#define PAPER 0xFFFFFFUL
#define INK 0x0000C0UL

/* An 8x8 stipple with one bit set per row, a diagonal: row r has bit r. */
static unsigned char diagonal_bits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

static Display *display;
static Window window;
static GC band_gc, fill_gc;
static Pixmap stipple;

/* Takes two opposite corners in either order and sorts them, so (20,20)-(100,60) and
   (100,60)-(20,20) both become x 20, y 20, w 80, h 40. The dashes thus start at the same corner
   both times, which the XOR erase depends on. XDrawRectangle covers w + 1 by h + 1 pixels, so both
   corners are part of the outline. */
static void band(int x0, int y0, int x1, int y1)
{
    int x = x0 < x1 ? x0 : x1, y = y0 < y1 ? y0 : y1;
    int w = x0 < x1 ? x1 - x0 : x0 - x1, h = y0 < y1 ? y1 - y0 : y0 - y1;
    XDrawRectangle(display, window, band_gc, x, y, (unsigned)w, (unsigned)h);
}

/* Unlike band, this needs the top-left corner and a size already worked out; a negative size would
   turn into a huge unsigned one. It covers exactly w by h pixels. */
static void fill(int x, int y, int w, int h)
{
    XFillRectangle(display, window, fill_gc, x, y, (unsigned)w, (unsigned)h);
}

/* Needs display and window to be set already, as the GCs and the stipple are created for that
   window's screen. */
static void make_gcs(void)
{
    XGCValues values;
    int screen = DefaultScreen(display);
    /* The rubber band: XOR with the difference of ink and paper turns paper
     * into ink and back. */
    values.function = GXxor;
    /* 0xFFFFFF ^ 0x0000C0 is 0xFFFF3F. XORed onto paper that gives 0x0000C0, the ink, and XORed
       onto ink it gives paper again. */
    values.foreground = INK ^ PAPER;
    values.line_style = LineOnOffDash;
    /* The mask names the three fields filled in above; the rest of values is uninitialised and is
       not read. Line width, dash list and fill style keep the X defaults. */
    band_gc = XCreateGC(display, window, GCFunction | GCForeground | GCLineStyle, &values);
    /* The result is a pixmap of depth 1, the only depth XSetStipple accepts. */
    stipple = XCreateBitmapFromData(display, window, (char *)diagonal_bits, 8, 8);
    fill_gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, fill_gc, INK);
    XSetBackground(display, fill_gc, WhitePixel(display, screen));
    XSetStipple(display, fill_gc, stipple);
    /* FillStippled paints only where a stipple bit is set and leaves other pixels untouched, so
       the background set above does not show in this mode. */
    XSetFillStyle(display, fill_gc, FillStippled);
}

/* Keeps the low 24 bits, so that any bits above the colour in a pixel value don't upset a
   comparison with PAPER. */
static unsigned long at(XImage *image, int x, int y)
{
    return XGetPixel(image, x, y) & 0xFFFFFF;
}

/* The steps build on each other: each expects the window as the previous one left it, and the GC
   changes made on the way are not undone. main therefore leaves without entering the event loop
   afterwards. */
static void self_test(void)
{
    XImage *once, *twice, *filled;
    XGCValues values;
    int x, changed = 0, wrong = 0;

    /* GCDashList and GCClipMask cannot be asked for. */
    check_long(XGetGCValues(display, band_gc, GCFunction | GCLineStyle | GCDashList, &values), 0,
               "XGetGCValues asked for the dash list");
    check_true(XGetGCValues(display, band_gc, GCFunction | GCLineStyle | GCLineWidth | GCFillStyle, &values),
               "XGetGCValues of the band GC");
    check_long(values.function, GXxor, "band GC's function");
    check_long(values.line_style, LineOnOffDash, "band GC's line style");
    /* Neither the width nor the fill style is set in make_gcs, so these two checks are about the
       defaults of XCreateGC. */
    check_long(values.line_width, 0, "band GC's line width");
    check_long(values.fill_style, FillSolid, "band GC's fill style");

    /* One band: (20,20) to (100,60), thin, default dashes 4 on 4 off. */
    band(20, 20, 100, 60);
    XSync(display, False);
    once = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (once == NULL) {
        check_true(0, "XGetImage after the band");
        return;
    }
    /* Top edge from (20,20) rightwards: on 20..23, off 24..27, on 28..31. */
    check_pixel(once, 20, 20, INK, "band's top-left corner");
    check_pixel(once, 23, 20, INK, "band's first dash's last pixel");
    check_pixel(once, 24, 20, PAPER, "band's first gap");
    check_pixel(once, 27, 20, PAPER, "band's first gap's last pixel");
    check_pixel(once, 28, 20, INK, "band's second dash");
    check_pixel(once, 60, 40, PAPER, "inside the band");
    check_pixel(once, 19, 20, PAPER, "left of the band");
    check_pixel(once, 101, 60, PAPER, "right of the band's far corner");
    /* The top edge spans x 20 to 100, 81 pixels. With 4 on and 4 off, ten full periods give 40 ink
       pixels and x = 100 begins another dash, so about 41 are expected; the limits leave some
       slack. */
    for (x = 0; x < WIDTH; ++x)
        if (at(once, x, 20) != PAPER)
            ++changed;
    check_true(changed > 30 && changed < 60, "about half the band's top edge is ink");

    /* The same band again erases it exactly. */
    band(100, 60, 20, 20);
    XSync(display, False);
    twice = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (twice) {
        int y;
        for (y = 0; y < HEIGHT; ++y)
            for (x = 0; x < WIDTH; ++x)
                if (at(twice, x, y) != PAPER)
                    ++wrong;
        check_long(wrong, 0, "pixels left by drawing the band twice");
        XDestroyImage(twice);
    }

    /* A solid XOR rectangle: every outline pixel once, corners included. */
    XSetLineAttributes(display, band_gc, 0, LineSolid, CapButt, JoinMiter);
    band(120, 20, 150, 40);
    XSync(display, False);
    twice = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (twice) {
        check_pixel(twice, 120, 20, INK, "solid XOR band's top-left corner");
        check_pixel(twice, 150, 20, INK, "solid XOR band's top-right corner");
        check_pixel(twice, 150, 40, INK, "solid XOR band's bottom-right corner");
        check_pixel(twice, 120, 40, INK, "solid XOR band's bottom-left corner");
        check_pixel(twice, 135, 20, INK, "solid XOR band's top edge");
        check_pixel(twice, 135, 30, PAPER, "solid XOR band's inside");
        XDestroyImage(twice);
    }
    /* Takes the solid band away again, so that the image dumped at the end holds only the fills. */
    band(120, 20, 150, 40);

    /* The stipple fill over (40, 80, 16, 16): ink where the stipple's bit at
     * (x mod 8, y mod 8) is set, i.e. x mod 8 == y mod 8; paper elsewhere. */
    fill(40, 80, 16, 16);
    /* Opaque stipple: background where the bit is clear. */
    XSetFillStyle(display, fill_gc, FillOpaqueStippled);
    XSetBackground(display, fill_gc, 0xC0C0C0);
    fill(80, 80, 16, 16);
    /* The stipple's origin moved by one: the bit at ((x - 1) mod 8, y mod 8). */
    XSetFillStyle(display, fill_gc, FillStippled);
    /* The origin is where the stipple's (0,0) bit lands. At x = 121, (121 - 1) mod 8 is 0, and 80
       mod 8 is 0, so that pixel is ink; x = 120 takes bit column 7 instead. */
    XSetTSOrigin(display, fill_gc, 1, 0);
    fill(120, 80, 16, 16);
    XSync(display, False);
    filled = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (filled) {
        check_pixel(filled, 40, 80, INK, "stipple bit (0,0)");
        check_pixel(filled, 41, 80, PAPER, "stipple bit (1,0) is clear");
        check_pixel(filled, 47, 87, INK, "stipple bit (7,7)");
        check_pixel(filled, 47, 80, PAPER, "stipple bit (7,0) is clear (bits are LSB first)");
        check_pixel(filled, 55, 95, INK, "stipple repeats at (15,15)");
        check_pixel(filled, 56, 96, PAPER, "outside the stippled rectangle");
        check_pixel(filled, 80, 80, INK, "opaque stipple bit (0,0)");
        check_pixel(filled, 81, 80, 0xC0C0C0, "opaque stipple's clear bit in the background");
        check_pixel(filled, 121, 80, INK, "stipple from origin (1,0): (121,80) takes bit (0,0)");
        check_pixel(filled, 120, 80, PAPER, "stipple from origin (1,0): (120,80) takes bit (7,0)");
        check_pixel(filled, 127, 80, PAPER, "stipple from origin (1,0): (127,80) takes bit (6,0)");
        check_pixel(filled, 120, 87, INK, "stipple from origin (1,0): (120,87) takes bit (7,7)");
        dump_area(filled);
        XDestroyImage(filled);
    }
    XDestroyImage(once);
}

int main(void)
{
    XEvent event;
    int screen, done = 0, dragging = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "paint: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "paint");
    /* Button1MotionMask reports motion only while button 1 is held, so moving the pointer without
       a drag brings no events. */
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask);
    make_gcs();
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        switch (event.type) {
        case ButtonPress:
            if (event.xbutton.button == Button1) {
                x0 = x1 = event.xbutton.x;
                y0 = y1 = event.xbutton.y;
                /* Draws the first band although both corners coincide, because the first
                   MotionNotify or the release will XOR it once more to remove it. */
                band(x0, y0, x1, y1);
                dragging = 1;
            }
            break;
        case MotionNotify:
            if (dragging) {
                /* Must run before x1 and y1 change: only the old corners hit the same pixels and
                   restore them. Updating first would leave the old outline behind. */
                band(x0, y0, x1, y1);
                x1 = event.xmotion.x;
                y1 = event.xmotion.y;
                band(x0, y0, x1, y1);
            }
            break;
        case ButtonRelease:
            if (dragging) {
                /* The band goes before the fill, since an XOR over freshly stippled pixels would
                   not restore the paper. The corner used is that of the last motion event, not the
                   release's own position. */
                band(x0, y0, x1, y1);
                /* A drag from (50,40) to (20,70) becomes fill(20, 40, 30, 30), which covers x 20
                   to 49 and y 40 to 69, so the column and row of the band's far edges stay
                   unpainted. */
                fill(x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, abs(x1 - x0), abs(y1 - y0));
                dragging = 0;
            }
            break;
        case KeyPress:
            /* Index 0 looks up the unshifted keysym, so q counts with Shift held too. */
            if (XLookupKeysym(&event.xkey, 0) == XK_q)
                done = 1;
            break;
        }
    }
    XFreePixmap(display, stipple);
    XFreeGC(display, band_gc);
    XFreeGC(display, fill_gc);
    XCloseDisplay(display);
    return selftest_result("paint_xor_rubber_band");
}
