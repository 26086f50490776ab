/* colors: maps a window, waits for MapNotify before drawing, fills three
 * swatches with colours parsed by name and in #rgb form, and frames a label
 * measured with XTextExtents. Quits on a key or the close box. Exits with 2
 * when a colour cannot be parsed. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <string.h>

static const char *const swatch_names[3] = {"tomato", "#0f0", "Light Sky Blue"};
static const char label[] = "Colours";

/* Repaints the whole window from scratch, so it can serve both the first drawing and every later
   exposure. */
static void draw(Display *display, Window window, GC gc, XFontStruct *font,
                 const unsigned long *pixels)
{
    int i, direction, ascent, descent;
    XCharStruct overall;

    XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
    XFillRectangle(display, window, gc, 0, 0, 300, 140);
    for (i = 0; i < 3; ++i) {
        XSetForeground(display, gc, pixels[i]);
        /* The swatches start at x = 10, 100 and 190, each 80 wide, which leaves gaps of 10. */
        XFillRectangle(display, window, gc, 10 + i * 90, 10, 80, 60);
    }

    /* A frame one pixel outside the label's ink box. */
    XTextExtents(font, label, (int)strlen(label), &direction, &ascent, &descent, &overall);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XDrawString(display, window, gc, 20, 100, label, (int)strlen(label));
    /* XDrawRectangle covers one pixel more than the width and height given. With a text width of
       50 the text spans columns 20 to 69 and the frame's sides fall on 18 and 71, one blank column
       away. The ascent and descent are the font's own, so the frame's height does not depend on
       the letters in the label. */
    XDrawRectangle(display, window, gc, 20 - 2, 100 - ascent - 2, overall.width + 3,
                   ascent + descent + 3);
}

int main(void)
{
    Display *display;
    Window window;
    GC gc;
    XEvent event;
    XFontStruct *font;
    Colormap colormap;
    unsigned long pixels[3];
    Atom wm_delete_window;
    int i, running = 1;

    display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    colormap = DefaultColormap(display, DefaultScreen(display));
    for (i = 0; i < 3; ++i) {
        XColor color;
        /* XParseColor fills in only the red, green and blue values; XAllocColor then supplies the
           pixel, so the order matters. This runs before the window exists, so a bad name ends the
           program with nothing shown. */
        if (!XParseColor(display, colormap, swatch_names[i], &color) ||
            !XAllocColor(display, colormap, &color)) {
            fprintf(stderr, "colors: cannot parse %s\n", swatch_names[i]);
            return 2;
        }
        pixels[i] = color.pixel;
    }

    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 140, 0, 0,
                                 WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "colors");
    /* StructureNotifyMask is what delivers MapNotify; without it the wait after XMapWindow would
       never end. */
    XSelectInput(display, window, StructureNotifyMask | ExposureMask | KeyPressMask);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    font = XLoadQueryFont(display, "-*-helvetica-medium-r-normal--14-*-*-*-*-*-*-*");
    if (!font)
        return 1;
    gc = XCreateGC(display, window, 0, NULL);
    XSetFont(display, gc, font->fid);

    XMapWindow(display, window);
    /* Other events that arrive before MapNotify are discarded, including any Expose; the
       unconditional draw that follows makes up for that. */
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);

    draw(display, window, gc, font, pixels);
    XFlush(display);

    while (running) {
        XNextEvent(display, &event);
        /* The count tells how many more Expose events follow in the group: for 2, 1, 0 the window
           is redrawn once, at the last. */
        if (event.type == Expose && event.xexpose.count == 0)
            draw(display, window, gc, font, pixels);
        else if (event.type == KeyPress)
            running = 0;
        else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == wm_delete_window)
            running = 0;
    }

    /* The font and GC are freed while the connection is still open; closing the display then
       destroys the window. */
    XFreeFont(display, font);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
