/* hello: a window with a red rectangle and a line of text, drawn whenever it
 * is exposed. Quits on any key (Escape, q, ...) or when the close box is used.
 * Like many small Xlib programs it never calls XFlush: XNextEvent flushes. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    Display *display;
    Window window;
    GC gc;
    XEvent event;
    Atom wm_delete_window;
    XFontStruct *font;
    const char *message = "Hello, X";
    int screen;
    int done = 0;

    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "hello: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    screen = DefaultScreen(display);

    window = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 240, 120, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "hello");
    XSelectInput(display, window, ExposureMask | KeyPressMask | StructureNotifyMask);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete_window, 1);

    gc = XCreateGC(display, window, 0, NULL);
    font = XLoadQueryFont(display, "fixed");
    if (font != NULL)
        XSetFont(display, gc, font->fid);
    XMapWindow(display, window);

    while (!done) {
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            if (event.xexpose.count > 0)
                break;
            XSetForeground(display, gc, 0xFF0000);
            XFillRectangle(display, window, gc, 20, 20, 100, 40);
            XSetForeground(display, gc, BlackPixel(display, screen));
            XDrawString(display, window, gc, 20, 90, message, (int)strlen(message));
            break;
        case KeyPress:
            done = 1;
            break;
        case ClientMessage:
            if ((Atom)event.xclient.data.l[0] == wm_delete_window)
                done = 1;
            break;
        default:
            break;
        }
    }

    if (font != NULL)
        XFreeFont(display, font);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
