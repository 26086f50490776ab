/* A textbook first program: a window in named colours, the 9x15 font, a
 * line drawn with XDrawString and one with XDrawImageString, redrawn on every
 * Expose. q or the close box quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

#define WIDTH 300
#define HEIGHT 140

static Display *display;
static Window window;
static GC gc;
static XFontStruct *font;
/* Pixel values returned by named. They are looked up before the window exists because sky is its
   background. */
static unsigned long sky, brown, gray;

/* Returns the pixel for a colour name, or black if the name is unknown or cannot be allocated. A
   non-null exact_out receives the colour's exact value and also makes the call strict: needing the
   fallback then counts as a test failure. It is left unset when black is returned. */
static unsigned long named(const char *name, XColor *exact_out)
{
    XColor screen_def, exact;
    Colormap map = DefaultColormap(display, DefaultScreen(display));
    if (!XAllocNamedColor(display, map, name, &screen_def, &exact)) {
        /* The longer way round, as many programs write it. */
        if (!XParseColor(display, map, name, &exact) || !XAllocColor(display, map, &exact)) {
            fprintf(stderr, "hello: no colour %s\n", name);
            return BlackPixel(display, DefaultScreen(display));
        }
        if (exact_out)
            printf("FAIL: XAllocNamedColor(\"%s\") fails where XParseColor knows the name\n", name),
                ++selftest_failures;
        /* XAllocColor has stored the allocated pixel in exact, so the copy gives the return below
           a valid pixel on this path too. */
        screen_def = exact;
    }
    if (exact_out)
        *exact_out = exact;
    return screen_def.pixel;
}

/* Sets each colour just before its use, since the one GC is shared by all the drawing and keeps
   the last foreground from the previous call. */
static void redraw(void)
{
    const char *plain = "Hello, world";
    const char *boxed = " Image text ";
    XSetForeground(display, gc, brown);
    XFillRectangle(display, window, gc, 10, 10, 60, 20);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    /* The y is the baseline, not the top. Only the glyphs' own pixels are drawn, so the window's
       background stays between them. */
    XDrawString(display, window, gc, 20, 60, plain, (int)strlen(plain));
    XSetForeground(display, gc, brown);
    XSetBackground(display, gc, gray);
    /* Unlike XDrawString, this also fills the cells behind the glyphs with the GC's background,
       here gray. */
    XDrawImageString(display, window, gc, 20, 100, boxed, (int)strlen(boxed));
}

/* Reads back what redraw has painted, so redraw must run first. The colour and font checks need no
   picture and come before it. */
static void self_test(void)
{
    XColor exact;
    XImage *image;
    int width, y0, y1, x, y, ink = 0, stray = 0, mixed = 0;
    const char *boxed = " Image text ";
    const char *plain = "Hello, world";
    XCharStruct overall;
    int direction, ascent, descent;

    named("LightSkyBlue", &exact);
    /* The expected pixels take the usual 24-bit layout for granted, with red in the top byte. */
    check_long(sky, 0x87CEFA, "LightSkyBlue pixel");
    /* An XColor channel has 16 bits, and an 8-bit value is widened by repeating its byte, so 0x87
       becomes 0x8787. */
    check_long(exact.red, 0x8787, "LightSkyBlue exact red");
    check_long(exact.green, 0xCECE, "LightSkyBlue exact green");
    check_long(exact.blue, 0xFAFA, "LightSkyBlue exact blue");
    check_long(brown, 0xA52A2A, "brown pixel");
    check_long(gray, 0xBEBEBE, "gray pixel");

    /* 9x15 is a fixed font: every glyph 9 wide, 15 high in all. */
    check_true(font != NULL, "XLoadQueryFont(\"9x15\") loads");
    if (font == NULL)
        return;
    /* Five characters of 9 pixels. These measurements also expose a fallback to "fixed", which the
       null test above would let through. */
    check_long(XTextWidth(font, "Hello", 5), 45, "XTextWidth of Hello in 9x15");
    check_long(font->ascent + font->descent, 15, "9x15 ascent + descent");
    check_long(font->max_bounds.width, 9, "9x15 max_bounds.width");
    check_long(font->min_bounds.width, 9, "9x15 min_bounds.width");
    XTextExtents(font, plain, (int)strlen(plain), &direction, &ascent, &descent, &overall);
    check_long(overall.width, 9 * (long)strlen(plain), "XTextExtents width");

    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_true(image != NULL, "XGetImage of the window");
    if (image == NULL)
        return;
    check_pixel(image, 5, 5, sky, "window background");
    /* A fill of 60 x 20 at (10, 10) covers x 10 to 69 and y 10 to 29, so (70, 29) and (69, 30) are
       the first pixels outside. */
    check_pixel(image, 10, 10, brown, "filled rectangle's first pixel");
    check_pixel(image, 69, 29, brown, "filled rectangle's last pixel");
    check_pixel(image, 70, 29, sky, "right of the filled rectangle");
    check_pixel(image, 69, 30, sky, "below the filled rectangle");

    /* XDrawImageString fills [x, x + width) x [y - ascent, y + descent) with
     * the background; the first and last characters are spaces. */
    width = XTextWidth(font, boxed, (int)strlen(boxed));
    /* y0 is the first row of the box and y1 the first row below it. The string has 12 characters,
       so in 9x15 the box is 108 wide and covers x 20 to 127. */
    y0 = 100 - font->ascent;
    y1 = 100 + font->descent;
    check_pixel(image, 20, y0, gray, "image text box's top-left");
    check_pixel(image, 20 + width - 1, y1 - 1, gray, "image text box's bottom-right");
    check_pixel(image, 19, y0, sky, "left of the image text box");
    check_pixel(image, 20 + width, y1 - 1, sky, "right of the image text box");
    check_pixel(image, 20, y0 - 1, sky, "above the image text box");
    check_pixel(image, 20, y1, sky, "below the image text box");
    for (y = y0; y < y1; ++y)
        for (x = 20; x < 20 + width; ++x) {
            unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
            /* Each pixel of the box must be exactly one of the two colours; a smoothed glyph edge
               would give a blend and be counted as mixed. */
            if (p == brown)
                ++ink;
            else if (p != gray)
                ++mixed;
        }
    check_true(ink > 20, "image text draws its glyphs in the foreground");
    if (mixed)
        printf("FAIL: image text has %d pixels neither foreground nor background (a core font's glyphs are bitmaps)\n",
               mixed), ++selftest_failures;

    /* XDrawString draws only the glyphs' ink, inside the string's ink extents. */
    ink = mixed = 0;
    for (y = 0; y < HEIGHT; ++y)
        for (x = 0; x < WIDTH; ++x) {
            unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
            /* The bearings are measured from the drawing origin at (20, 60), and the right bearing
               and descent are exclusive ends. They bound the ink, while the width also counts the
               blank space around the glyphs. */
            int inside = x >= 20 + overall.lbearing && x < 20 + overall.rbearing &&
                         y >= 60 - overall.ascent && y < 60 + overall.descent;
            /* Only black pixels in rows 40 to 80 are counted; the band lies around the baseline at
               60 and keeps the scan away from the rectangle and the image text. */
            if (p != 0 || y < 40 || y > 80)
                continue;
            if (inside)
                ++ink;
            else
                ++stray;
        }
    check_true(ink > 20, "XDrawString draws its glyphs in black");
    check_long(stray, 0, "black pixels outside the string's ink extents");
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    Atom wm_delete_window;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "hello: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    sky = named("LightSkyBlue", NULL);
    brown = named("brown", NULL);
    gray = named("gray", NULL);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 2,
                                 BlackPixel(display, screen), sky);
    XStoreName(display, window, "hello");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    /* Asks the window manager to send a ClientMessage when the close box is used, rather than
       closing the client's connection, so the loop can end normally. */
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    gc = XCreateGC(display, window, 0, NULL);
    font = XLoadQueryFont(display, "9x15");
    if (!font)
        font = XLoadQueryFont(display, "fixed");
    /* If neither font loads, the GC keeps the server's default font and the program still draws. */
    if (font)
        XSetFont(display, gc, font->fid);
    XMapWindow(display, window);

    if (selftest_on()) {
        wait_for_expose(display, window);
        /* The wait has already taken the Expose event, so the picture must be drawn by hand before
           it is checked. */
        redraw();
        self_test();
        done = 1;
    }
    /* Redraws once per series, on the Expose whose count is 0. Index 0 gives the key's unshifted
       symbol, so q quits with Shift held as well. */
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            redraw();
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
        else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == wm_delete_window)
            done = 1;
    }
    if (font)
        XFreeFont(display, font);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("hello_named_colors_9x15");
}
