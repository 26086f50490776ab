/* An image viewer in the style of the small ones from textbooks: the picture
 * is composed in memory with XCreateImage and XPutPixel from the visual's
 * colour masks, panned with XPutImage's source offset (also off the window's
 * edge), and a monochrome overlay is kept as an XYBitmap image, put in the
 * GC's colours and also stamped from a depth-1 pixmap with XCopyPlane. A
 * region is read back with XGetImage and XGetSubImage for a magnifier. The
 * arrow keys pan, q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "selftest.h"

#define WIDTH 200
#define HEIGHT 120
#define PICTURE_W 64
#define PICTURE_H 48
#define PAPER 0xFFFFFFUL

static Display *display;
static Window window;
static Visual *visual;
static int depth;
static GC gc;
static XImage *picture, *overlay;
static Pixmap overlay_bitmap;
/* The picture's pixel shown at the top-left of the view. The main loop keeps pan_x from 0 to 24;
   pan_y does not change. The self-test's expected pixels assume the starting values 4 and 2. */
static int pan_x = 4, pan_y = 2;

static int errors, error_code;

/* Counts errors and remembers the last code. While it is installed, a failed request does not end
   the program as Xlib's default handler would. */
static int on_error(Display *d, XErrorEvent *error)
{
    (void)d;
    ++errors;
    error_code = error->error_code;
    return 0;
}

/* A mask's lowest set bit, for placing a channel in a pixel. */
static int shift_of(unsigned long mask)
{
    /* For 0xFF0000 this ends at 16. A zero mask gives 0, because the loop tests the mask itself
       first and so cannot run forever. */
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

/* The shift binds tighter than the &, so each channel is moved into place and then cut to its
   mask. With a green mask of 0x00FF00, a green of 5 becomes 0x000500. */
static unsigned long rgb(unsigned r, unsigned g, unsigned b)
{
    return ((unsigned long)r << shift_of(visual->red_mask) & visual->red_mask) |
           ((unsigned long)g << shift_of(visual->green_mask) & visual->green_mask) |
           ((unsigned long)b << shift_of(visual->blue_mask) & visual->blue_mask);
}

/* The picture: red rises to the right, green downwards, blue where both
 * coordinates are odd. */
static unsigned long picture_pixel(int x, int y)
{
    /* The factors keep both ramps within a byte: 63 * 4 = 252 and 47 * 5 = 235. As nearly every
       position has its own colour, a picture drawn one pixel off shows up in the checks. */
    return rgb((unsigned)x * 4, (unsigned)y * 5, (x & y & 1) ? 0xFF : 0);
}

/* Builds the picture with extra_bytes of padding after each row. The caller owns the result and
   frees it with XDestroyImage, which frees the pixel data too. NULL means that a step failed and
   nothing is left allocated. */
static XImage *make_picture(int extra_bytes)
{
    int bytes_per_line = PICTURE_W * 4 + extra_bytes, x, y;
    char *data = malloc((size_t)bytes_per_line * PICTURE_H);
    XImage *image;
    if (!data)
        return NULL;
    image = XCreateImage(display, visual, (unsigned)depth, ZPixmap, 0, data, PICTURE_W, PICTURE_H, 32,
                         bytes_per_line);
    /* The image takes over the data only if it was created, so on failure the buffer has to be
       freed here. */
    if (!image) {
        free(data);
        return NULL;
    }
    for (y = 0; y < PICTURE_H; ++y)
        for (x = 0; x < PICTURE_W; ++x)
            XPutPixel(image, x, y, picture_pixel(x, y));
    return image;
}

/* A 16 x 8 overlay: an arrow of set bits, LSB first in 8-bit units. */
static const unsigned char overlay_bits[] = {0x01, 0x00, 0x03, 0x00, 0x07, 0x00, 0xFF, 0x7F,
                                             0xFF, 0x7F, 0x07, 0x00, 0x03, 0x00, 0x01, 0x80};

static int overlay_bit(int x, int y)
{
    /* Each row is two bytes, with the leftmost pixel in the lowest bit. For (9, 3) this reads byte
       3 * 2 + 1 = 7, which is 0x7F, and its bit 1, which is set. */
    return (overlay_bits[y * 2 + x / 8] >> (x % 8)) & 1;
}

static void make_overlay(void)
{
    /* The image needs a heap copy because XDestroyImage frees its data, which it could not do with
       the constant array. */
    char *data = malloc(sizeof overlay_bits);
    GC bitmap_gc;
    memcpy(data, overlay_bits, sizeof overlay_bits);
    overlay = XCreateImage(display, visual, 1, XYBitmap, 0, data, 16, 8, 8, 2);
    /* With units of one byte, the order of bytes within a larger unit has no effect on how the
       rows are read. */
    overlay->bitmap_unit = 8;
    overlay_bitmap = XCreatePixmap(display, window, 16, 8, 1);
    /* A GC works only with drawables of the depth it was made for, so the window's GC cannot be
       used on this depth-1 pixmap. */
    bitmap_gc = XCreateGC(display, overlay_bitmap, 0, NULL);
    /* An XYBitmap is put with set bits in the foreground and clear bits in the background. Using 1
       and 0 stores the overlay unchanged; a new GC's defaults are the other way round and would
       invert it. */
    XSetForeground(display, bitmap_gc, 1);
    XSetBackground(display, bitmap_gc, 0);
    XPutImage(display, overlay_bitmap, bitmap_gc, overlay, 0, 0, 0, 0, 16, 8);
    XFreeGC(display, bitmap_gc);
}

/* Draws the overlay twice, at y 10 from the client's image and at y 30 from the server's pixmap.
   Both take their colours from the GC, so the two must look alike, and the self-test compares them
   pixel by pixel. */
static void redraw(void)
{
    XPutImage(display, window, gc, picture, pan_x, pan_y, 10, 10, 40, 30);
    XSetForeground(display, gc, 0xFF0000UL);
    XSetBackground(display, gc, 0x0000FFUL);
    XPutImage(display, window, gc, overlay, 0, 0, 60, 10, 16, 8);
    XCopyPlane(display, overlay_bitmap, window, gc, 0, 0, 16, 8, 60, 30, 1);
}

/* Checks that window pixel (wx, wy) shows picture pixel (px, py), by computing the expected colour
   again instead of reading it from the image. */
static void check_picture_at(XImage *image, int wx, int wy, int px, int py, const char *what)
{
    char text[160];
    snprintf(text, sizeof text, "%s: picture (%d, %d)", what, px, py);
    check_pixel(image, wx, wy, picture_pixel(px, py), text);
}

static void self_test(void)
{
    XPixmapFormatValues *formats;
    XImage *shot, *padded, *part, *magnifier, *plane;
    int count, i, format_bits = -1, x, y, wrong;
    char what[120];

    /* XCreateImage takes its bits per pixel from the server's formats. */
    formats = XListPixmapFormats(display, &count);
    /* Finds the format for the screen's depth. A 32-bit screen also accepts the entry for depth
       24, and if several entries match, the last one counts. */
    for (i = 0; formats && i < count; ++i)
        if (formats[i].depth == depth || (depth == 32 && formats[i].depth == 24))
            format_bits = formats[i].bits_per_pixel;
    if (formats)
        XFree(formats);
    check_long(picture->bits_per_pixel, format_bits, "the picture's bits per pixel, as XListPixmapFormats says");
    check_long(picture->bytes_per_line, PICTURE_W * 4, "the picture's bytes per line");
    check_long(XGetPixel(picture, 5, 3), picture_pixel(5, 3), "XGetPixel of what XPutPixel stored");

    redraw();
    /* Panned: source (4, 2) at (10, 10). Past the edge: source x 64 does not exist. */
    XPutImage(display, window, gc, picture, 0, 0, -3, 60, 20, 10);
    /* The source starts at column 59 and asks for 20, but only 59 to 63 exist, so just window
       columns 100 to 104 are painted. */
    XPutImage(display, window, gc, picture, PICTURE_W - 5, 0, 100, 60, 20, 10);
    /* Rows with 8 bytes of padding each, written big-endian. */
    padded = make_picture(8);
    if (padded) {
        /* Changing the field does not convert what is already stored, so all the pixels must be
           written again in the new order. */
        padded->byte_order = MSBFirst;
        for (y = 0; y < PICTURE_H; ++y)
            for (x = 0; x < PICTURE_W; ++x)
                XPutPixel(padded, x, y, picture_pixel(x, y));
        /* Rows are 256 + 8 = 264 bytes long, so this is byte 264 + 12 + 1 = 277: row 1, pixel 3,
           second byte. */
        check_long((unsigned char)padded->data[padded->bytes_per_line + 4 * 3 + 1],
                   (picture_pixel(3, 1) >> 16) & 0xFF, "a big-endian pixel's second byte is its red");
        XPutImage(display, window, gc, padded, 20, 20, 140, 10, 10, 10);
    }
    /* The same image through a sub-image and back. */
    part = XSubImage(picture, 30, 40, 8, 8);
    if (part) {
        check_long(XGetPixel(part, 1, 2), picture_pixel(31, 42), "XSubImage's (1, 2)");
        /* Adds 1 to each pixel of the sub-image, which has its own data, so the picture keeps its
           colours. Blue is 0 at (31, 42), so nothing carries into green. */
        XAddPixel(part, 1);
        check_long(XGetPixel(part, 1, 2), picture_pixel(31, 42) + 1, "XAddPixel's +1");
        XDestroyImage(part);
    }
    XSync(display, False);

    shot = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!shot) {
        check_true(0, "XGetImage of the viewer");
        return;
    }
    check_picture_at(shot, 10, 10, 4, 2, "the panned picture's corner");
    /* The view is 40 x 30, so its last pixel is 39 right and 29 down from source (4, 2): picture
       (43, 31). */
    check_picture_at(shot, 49, 39, 43, 31, "the panned picture's far corner");
    check_pixel(shot, 50, 39, PAPER, "right of the panned picture");
    /* Three columns fall off the window's left edge. The 20 columns put there therefore end at x
       16, which shows column 19, and x 17 is still paper. */
    check_picture_at(shot, 0, 60, 3, 0, "a picture put at x -3: its column 3 at x 0");
    check_picture_at(shot, 16, 69, 19, 9, "a picture put at x -3: its column 19 at x 16");
    check_pixel(shot, 17, 60, PAPER, "a picture put at x -3 ends at x 16");
    check_picture_at(shot, 104, 60, PICTURE_W - 1, 0, "the picture's last column");
    check_pixel(shot, 105, 60, PAPER, "nothing put past the picture's last column");
    check_picture_at(shot, 140, 10, 20, 20, "the padded big-endian picture's corner");
    check_picture_at(shot, 149, 19, 29, 29, "the padded big-endian picture's far corner");
    for (wrong = 0, y = 0; y < 8; ++y)
        for (x = 0; x < 16; ++x) {
            unsigned long want = overlay_bit(x, y) ? 0xFF0000UL : 0x0000FFUL;
            if ((XGetPixel(shot, 60 + x, 10 + y) & 0xFFFFFF) != want || (XGetPixel(shot, 60 + x, 30 + y) & 0xFFFFFF) != want) {
                /* Only the first wrong pixel is reported in detail; the rest are just counted, so
                   a badly drawn overlay does not flood the output. */
                if (wrong++ == 0) {
                    snprintf(what, sizeof what, "overlay bit (%d, %d) put and copied in the GC's colours", x, y);
                    check_pixel(shot, 60 + x, 10 + y, want, what);
                    check_pixel(shot, 60 + x, 30 + y, want, what);
                }
            }
        }
    check_long(wrong, 0, "overlay pixels not in the GC's colours");

    /* The magnifier: a 4 x 4 area read into a bigger image at (2, 1). */
    magnifier = XGetImage(display, window, 0, 0, 8, 8, AllPlanes, ZPixmap);
    if (magnifier) {
        check_true(XGetSubImage(display, window, 20, 20, 4, 4, AllPlanes, ZPixmap, magnifier, 2, 1) == magnifier,
                   "XGetSubImage returns its destination");
        /* Window (20, 20) is 10 right and 10 down from the view's corner, and with the pan of (4,
           2) it shows picture (14, 12). */
        check_long(XGetPixel(magnifier, 2, 1) & 0xFFFFFF, picture_pixel(14, 12) & 0xFFFFFF,
                   "XGetSubImage's first pixel at (2, 1)");
        check_long(XGetPixel(magnifier, 5, 4) & 0xFFFFFF, picture_pixel(17, 15) & 0xFFFFFF,
                   "XGetSubImage's last pixel at (5, 4)");
        check_long(XGetPixel(magnifier, 6, 4) & 0xFFFFFF, PAPER, "XGetSubImage leaves the rest");
        XDestroyImage(magnifier);
    }

    /* A depth-1 pixmap copied with XCopyArea instead of XCopyPlane: X's
     * BadMatch, and nothing drawn. */
    XSetErrorHandler(on_error);
    XCopyArea(display, overlay_bitmap, window, gc, 0, 0, 16, 8, 100, 100);
    /* Errors arrive asynchronously. The sync makes this one reach on_error before the next line
       restores the default handler, which would end the program. */
    XSync(display, False);
    XSetErrorHandler(NULL);
    magnifier = XGetImage(display, window, 100, 100, 16, 8, AllPlanes, ZPixmap);
    if (magnifier) {
        for (wrong = 0, y = 0; y < 8; ++y)
            for (x = 0; x < 16; ++x)
                if ((XGetPixel(magnifier, x, y) & 0xFFFFFF) != PAPER)
                    ++wrong;
        check_long(errors, 1, "XCopyArea from a depth-1 pixmap into the window: errors");
        check_long(error_code, BadMatch, "XCopyArea between depths is BadMatch");
        check_long(wrong, 0, "pixels the refused XCopyArea changed");
        XDestroyImage(magnifier);
    }

    /* The depth-1 pixmap read back as one plane. */
    plane = XGetImage(display, overlay_bitmap, 0, 0, 16, 8, 1, XYPixmap);
    if (plane) {
        check_long(plane->depth, 1, "a depth-1 pixmap's image depth");
        /* Reads the bits back from the server, so this covers the whole way from the array through
           the image to the pixmap. */
        for (wrong = 0, y = 0; y < 8; ++y)
            for (x = 0; x < 16; ++x)
                if ((int)XGetPixel(plane, x, y) != overlay_bit(x, y))
                    ++wrong;
        check_long(wrong, 0, "bits of the depth-1 pixmap read back unlike the overlay's");
        XDestroyImage(plane);
    }
    dump_area(shot);
    XDestroyImage(shot);
    if (padded)
        XDestroyImage(padded);
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "image_viewer: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    visual = DefaultVisual(display, screen);
    depth = DefaultDepth(display, screen);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "image_viewer");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    picture = make_picture(0);
    if (!picture) {
        fprintf(stderr, "image_viewer: no memory for the picture\n");
        return 1;
    }
    /* Needs the window to exist already, because the pixmap is created for the window's screen. */
    make_overlay();
    XMapWindow(display, window);
    if (selftest_on()) {
        /* The wait takes the first Expose, but no redraw is needed here because self_test calls it
           itself. */
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            redraw();
        } else if (event.type == KeyPress) {
            KeySym key = XLookupKeysym(&event.xkey, 0);
            /* Left and Right move the view by one pixel and stop at 0 and 24. The upper limit
               comes from the 40 columns shown: 24 + 40 = 64, the picture's full width. */
            if (key == XK_q)
                done = 1;
            else if (key == XK_Left && pan_x > 0)
                --pan_x, redraw();
            else if (key == XK_Right && pan_x < PICTURE_W - 40)
                ++pan_x, redraw();
        }
    }
    /* Destroying the two images also frees the buffers allocated for them. The pixmap, GC and
       window belong to the server and are released while the connection is open. */
    XDestroyImage(picture);
    XDestroyImage(overlay);
    XFreePixmap(display, overlay_bitmap);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("image_viewer_put_image");
}
