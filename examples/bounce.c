/* bounce: a ball moving across a window, drawn into a pixmap and copied onto
 * the window each frame (double buffering). The loop reads events with
 * XPending so that it never blocks; Escape or q quits, as does the close box. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <unistd.h>

#define WIDTH 200
#define HEIGHT 100
#define BALL 20
#define GROUND 80

int main(void)
{
    Display *display;
    Window window;
    Pixmap buffer;
    GC gc;
    XEvent event;
    Atom wm_delete_window;
    int x = 0, dx = 3;
    int running = 1;
    int screen;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "bounce: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, WIDTH, HEIGHT, 0,
                                 BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "bounce");
    XSelectInput(display, window, KeyPressMask | ExposureMask);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    buffer = XCreatePixmap(display, window, WIDTH, HEIGHT, DefaultDepth(display, screen));
    gc = XCreateGC(display, buffer, 0, NULL);
    XMapWindow(display, window);

    while (running) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == KeyPress) {
                KeySym key = XLookupKeysym(&event.xkey, 0);
                if (key == XK_Escape || key == XK_q)
                    running = 0;
            } else if (event.type == ClientMessage &&
                       (Atom)event.xclient.data.l[0] == wm_delete_window) {
                running = 0;
            }
        }

        /* The next frame, off screen. */
        XSetForeground(display, gc, 0x000080);
        XFillRectangle(display, buffer, gc, 0, 0, WIDTH, HEIGHT);
        XSetForeground(display, gc, 0x00A000);
        XFillRectangle(display, buffer, gc, 0, GROUND, WIDTH, HEIGHT - GROUND);
        XSetForeground(display, gc, 0xFFFF00);
        XFillArc(display, buffer, gc, x, GROUND - BALL, BALL, BALL, 0, 360 * 64);

        /* Then all at once onto the window. */
        XCopyArea(display, buffer, window, gc, 0, 0, WIDTH, HEIGHT, 0, 0);

        x += dx;
        if (x <= 0 || x >= WIDTH - BALL)
            dx = -dx;
        usleep(16000); /* about 60 frames a second */
    }

    XFreePixmap(display, buffer);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
