/* A status line and a label maker in the way terminal-like programs write
 * text: XDrawText items that switch fonts and move the pen with a delta,
 * 16-bit strings with XDrawString16 and XDrawImageString16, metrics from
 * XTextExtents, XTextExtents16 and XQueryTextExtents, fonts found with
 * XListFonts, loaded by XLoadFont and queried by XQueryFont, and the font's
 * name read from its FONT property. Every position is worked out from the
 * metrics the fonts report. q quits. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* Draws a line of mixed fonts and two 16-bit strings, and in the self-test compares the pixels
   with positions computed from the font metrics. main loads both fonts and sets the GC's colours
   before anything is drawn. status_line() and labels() share that GC and both leave the big font
   in it, so each sets its own font first. The self-test begins with metrics and font lookups,
   which need no drawing, then draws, reads the window back and counts ink between the computed
   edges. */
#define WIDTH 260
#define HEIGHT 100
#define PAPER 0xFFFFFFUL
#define INK 0x000000UL
/* The GC's background, which differs from the window's own, so the box filled by an image string
   can be told from bare paper. */
#define BOX 0xC0E0FFUL


static Display *display;
static Window window;
static GC gc;
static XFontStruct *small, *big;

static void status_line(void)
{
    /* The delta moves the pen before its item is drawn, and a font of None keeps the current one.
       So "e" is drawn in the big font too: at 9 pixels a letter "cd" is 18 wide, and "e" starts 16
       pixels after "c". */
    XTextItem items[3];
    items[0].chars = "ab", items[0].nchars = 2, items[0].delta = 0, items[0].font = None;
    items[1].chars = "cd", items[1].nchars = 2, items[1].delta = 5, items[1].font = big->fid;
    items[2].chars = "e", items[2].nchars = 1, items[2].delta = -2, items[2].font = None;
    /* The previous call left the big font in the GC; without this, "ab" would be drawn in it from
       the second redraw on. */
    XSetFont(display, gc, small->fid);
    XDrawText(display, window, gc, 10, 30, items, 3);
}

static void labels(void)
{
    /* Each pair is the high byte, then the low byte. With a high byte of 0 these are the same
       characters as in the 8-bit string "Xyz", which the width checks rely on. */
    XChar2b wide[3] = {{0, 'X'}, {0, 'y'}, {0, 'z'}};
    XSetFont(display, gc, big->fid);
    /* The image string fills its box with the background before drawing the letters; the plain
       string after it paints only the letters' own pixels. */
    XDrawImageString16(display, window, gc, 10, 70, wide, 3);
    XDrawString16(display, window, gc, 150, 70, wide, 3);
}

/* Ink pixels in columns x0..x1-1 of rows y0..y1-1. */
static int ink_in(XImage *image, int x0, int x1, int y0, int y1)
{
    /* The upper bounds are left out, so neighbouring ranges such as 0..10 and 10..20 share no
       column. The caller keeps the area within the image. Only exact INK counts, so neither paper
       nor box adds to the result. */
    int x, y, n = 0;
    for (y = y0; y < y1; ++y)
        for (x = x0; x < x1; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == INK)
                ++n;
    return n;
}

static void self_test(void)
{
    XCharStruct overall, queried, overall16;
    int direction, ascent, descent, count = 0, i;
    char **names;
    XChar2b wide_ab[2] = {{0, 'a'}, {0, 'b'}};
    XGCValues values;
    unsigned long property;
    XImage *image;
    Font loaded;
    XFontStruct *info;
    int w_ab, w_cd, w_e, x_cd, x_e, end, top, bottom, w_xyz;

    /* Metrics. */
    XTextExtents(small, "ab", 2, &direction, &ascent, &descent, &overall);
    /* The extents are worked out in the client from the loaded font structure, while
       XQueryTextExtents below asks the server, so the two ways are checked against each other. */
    check_long(overall.width, XTextWidth(small, "ab", 2), "XTextExtents' width is XTextWidth's");
    check_long(ascent, small->ascent, "XTextExtents' font ascent");
    check_long(descent, small->descent, "XTextExtents' font descent");
    XTextExtents16(small, wide_ab, 2, &direction, &ascent, &descent, &overall16);
    check_long(overall16.width, overall.width, "XTextExtents16's width of the same letters");
    check_long(XTextWidth16(small, wide_ab, 2), overall.width, "XTextWidth16 of the same letters");
    check_true(XQueryTextExtents(display, small->fid, "ab", 2, &direction, &ascent, &descent, &queried),
               "XQueryTextExtents of the font's id");
    check_long(queried.width, overall.width, "XQueryTextExtents' width");
    check_long(XTextWidth(small, "", 0), 0, "XTextWidth of nothing");
    /* per_char is NULL when all characters share the same metrics, and it is indexed from the
       font's first character: if that is 32, 'a' (97) is entry 65. */
    if (small->per_char && 'a' >= (int)small->min_char_or_byte2 && 'a' <= (int)small->max_char_or_byte2)
        check_long(small->per_char['a' - small->min_char_or_byte2].width, XTextWidth(small, "a", 1),
                   "per_char's width of a");

    /* Fonts by name. */
    names = XListFonts(display, "*", 1000, &count);
    check_true(names != NULL && count > 0, "XListFonts of * lists fonts");
    /* Stops at the name or at the end of the list, so i < count afterwards means it was found.
       With a NULL list the loop does not run, and the check below tests names first. */
    for (i = 0; names && i < count && strcmp(names[i], "fixed") != 0; ++i)
        ;
    check_true(names && i < count, "XListFonts of * lists fixed");
    if (names)
        XFreeFontNames(names);
    loaded = XLoadFont(display, "9x15");
    info = XQueryFont(display, loaded);
    check_true(info != NULL, "XQueryFont of the loaded 9x15");
    if (info) {
        /* Equal largest and smallest advances mean that every character is 9 pixels wide. */
        check_long(info->max_bounds.width, 9, "9x15's advance");
        check_long(info->min_bounds.width, 9, "9x15's narrowest advance");
        check_long((long)info->fid, (long)loaded, "XQueryFont's fid");
        /* A NULL name list frees the structure only. The font itself stays loaded until
           XUnloadFont below. */
        XFreeFontInfo(NULL, info, 1);
    }
    XUnloadFont(display, loaded);
    /* Stays 0 if the font lacks the property, and then the name lookup is skipped. The value is an
       atom, not a string. */
    property = 0;
    check_true(XGetFontProperty(small, XA_FONT, &property), "the FONT property of fixed");
    if (property) {
        char *name = XGetAtomName(display, (Atom)property);
        check_true(name != NULL && name[0] != '\0', "the FONT property names an atom");
        if (name)
            XFree(name);
    }
    {
        XFontStruct *proportional = XLoadQueryFont(display, "-*-helvetica-medium-r-normal--14-*-*-*-p-*-iso8859-1");
        check_true(proportional != NULL, "a proportional font loads");
        /* Differing widths rule out shared metrics, so a NULL per_char is a failure here, while
           for a fixed-width font it is normal. */
        if (proportional && XTextWidth(proportional, "i", 1) != XTextWidth(proportional, "W", 1)) {
            if (!proportional->per_char)
                check_true(0, "a proportional font has per_char");
            else
                check_long(proportional->per_char['i' - proportional->min_char_or_byte2].width,
                           XTextWidth(proportional, "i", 1), "a proportional font's per_char width of i");
        }
        if (proportional)
            XFreeFont(display, proportional);
    }

    status_line();
    /* An item's font is stored in the GC. */
    check_true(XGetGCValues(display, gc, GCFont, &values), "XGetGCValues of the font");
    /* The second item set this font, and the third, with None, left it in place. */
    check_long((long)values.font, (long)big->fid, "the GC's font after XDrawText's items");
    labels();
    XSync(display, False);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image) {
        check_true(0, "XGetImage of the text");
        return;
    }
    /* The items: "ab" at 10 in fixed, then 5 pixels on "cd" in 9x15 (stored
     * in the GC), then 2 pixels back "e" in 9x15. */
    w_ab = XTextWidth(small, "ab", 2);
    /* The pen is followed just as the server moves it. If small were 6 pixels a letter, w_ab would
       be 12, x_cd 27, x_e 27 + 18 - 2 = 43 and end 52. */
    w_cd = XTextWidth(big, "cd", 2);
    w_e = XTextWidth(big, "e", 1);
    x_cd = 10 + w_ab + 5;
    x_e = x_cd + w_cd - 2;
    end = x_e + w_e;
    /* The big font's ascent and descent around the baseline at 30 give the rows searched for all
       three items. */
    top = 30 - big->ascent;
    bottom = 30 + big->descent;
    check_true(ink_in(image, 10, 10 + w_ab, top, bottom) > 0, "ink of the first item");
    check_long(ink_in(image, 10 + w_ab, x_cd, top, bottom), 0, "ink in the delta of 5 before the second item");
    check_true(ink_in(image, x_cd, x_cd + w_cd, top, bottom) > 0, "ink of the second item");
    check_true(ink_in(image, x_e, end, top, bottom) > 0, "ink of the third item");
    /* Column end itself is not looked at: with end at 52, the count starts at 53. */
    check_long(ink_in(image, end + 1, WIDTH, top, bottom), 0, "ink right of the items");
    check_long(ink_in(image, 0, 10, top, bottom), 0, "ink left of the items");

    /* The 16-bit image string's box: its width, the font's ascent and descent. */
    w_xyz = XTextWidth(big, "Xyz", 3);
    {
        XChar2b wide[3] = {{0, 'X'}, {0, 'y'}, {0, 'z'}};
        check_long(XTextWidth16(big, wide, 3), w_xyz, "XTextWidth16 of Xyz");
    }
    /* The box covers columns 10 to 10 + w_xyz - 1 and rows 70 - ascent to 70 + descent - 1. At 9
       pixels a letter it is 27 wide, so column 36 is the last in BOX and 37 is paper again. */
    check_pixel(image, 10, 70 - big->ascent, BOX, "the image string's box: top-left");
    check_pixel(image, 10 + w_xyz - 1, 70 + big->descent - 1, BOX, "the image string's box: bottom-right");
    check_pixel(image, 10 + w_xyz, 70, PAPER, "right of the image string's box");
    check_pixel(image, 10, 70 + big->descent, PAPER, "below the image string's box");
    check_pixel(image, 9, 70, PAPER, "left of the image string's box");
    check_true(ink_in(image, 150, 150 + w_xyz, 70 - big->ascent, 70 + big->descent) > 0, "ink of XDrawString16");
    check_long(ink_in(image, 150 + w_xyz + 1, WIDTH, 70 - big->ascent, 70 + big->descent), 0,
               "ink right of XDrawString16's text");
    dump_area(image);
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "text: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    small = XLoadQueryFont(display, "fixed");
    big = XLoadQueryFont(display, "9x15");
    /* Both are required before going on, as the drawing and the checks read these structures
       without testing them. */
    if (!small || !big) {
        fprintf(stderr, "text: fonts fixed and 9x15 are needed\n");
        return 1;
    }
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), PAPER);
    XStoreName(display, window, "text");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, INK);
    XSetBackground(display, gc, BOX);
    XMapWindow(display, window);
    if (selftest_on()) {
        /* Anything drawn before the window is visible would be lost, and the read-back would not
           show it. */
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* A count of 0 marks the last Expose of a series, so both lines are redrawn once and not
           for each exposed rectangle. */
        if (event.type == Expose && event.xexpose.count == 0) {
            status_line();
            labels();
        } else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q) {
            done = 1;
        }
    }
    /* Frees the structure and unloads the font in one call, unlike the separate steps for the 9x15
       loaded by id in the self-test. */
    XFreeFont(display, small);
    XFreeFont(display, big);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("text_items_fonts");
}
