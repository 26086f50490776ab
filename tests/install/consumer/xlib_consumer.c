/*
 * An Xlib program as a project outside Pellmark writes it, in C: it sees only
 * the installed <X11/Xlib.h> and the flags its build got from the package.
 * It draws into a pixmap, copies that into a window and reads the window's
 * pixels back. Exit status 0 when every pixel is as drawn.
 */
#include <X11/Xlib.h>

#include <stdio.h>

/* The layer's own Win32 settings are not the client's business. */
#if defined(UNICODE) || defined(_UNICODE) || defined(WIN32_LEAN_AND_MEAN) || defined(NOMINMAX)
#error "the package passes the layer's Win32 definitions on to its clients"
#endif

enum { window_width = 64, window_height = 48 };
#define WINDOW_BACKGROUND 0xFFFFFFUL
#define PIXMAP_FILL 0x2040C0UL
#define PIXMAP_SQUARE 0xFF8000UL

struct PixelCase {
    const char *name;
    int x, y;
    unsigned long expected;
};

int main(void) {
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "XOpenDisplay(NULL) returned NULL\n");
        return 1;
    }
    const int screen = XDefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0, window_width,
                            window_height, 0, XBlackPixel(display, screen), WINDOW_BACKGROUND);
    const Pixmap pixmap = XCreatePixmap(display, window, 16, 16, (unsigned)XDefaultDepth(display, screen));
    GC gc = XCreateGC(display, pixmap, 0, NULL);
    if (!window || !pixmap || !gc) {
        fprintf(stderr, "creating: window %lu, pixmap %lu, gc %p (none may be 0)\n",
                (unsigned long)window, (unsigned long)pixmap, (void *)gc);
        return 1;
    }

    /* A 16 x 16 pixmap in PIXMAP_FILL with an 8 x 8 square at (4, 4), copied
     * to (10, 10) of the cleared window. */
    XSetForeground(display, gc, PIXMAP_FILL);
    XFillRectangle(display, pixmap, gc, 0, 0, 16, 16);
    XSetForeground(display, gc, PIXMAP_SQUARE);
    XFillRectangle(display, pixmap, gc, 4, 4, 8, 8);
    XClearWindow(display, window);
    XCopyArea(display, pixmap, window, gc, 0, 0, 16, 16, 10, 10);

    XImage *image = XGetImage(display, window, 0, 0, window_width, window_height, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "XGetImage of the %dx%d window returned NULL\n", window_width, window_height);
        return 1;
    }
    static const struct PixelCase cases[] = {
        {"window corner", 0, 0, WINDOW_BACKGROUND},
        {"left of the copy", 9, 12, WINDOW_BACKGROUND},
        {"copy's first pixel", 10, 10, PIXMAP_FILL},
        {"square's first pixel", 14, 14, PIXMAP_SQUARE},
        {"square's last pixel", 21, 21, PIXMAP_SQUARE},
        {"past the square", 22, 22, PIXMAP_FILL},
        {"copy's last pixel", 25, 25, PIXMAP_FILL},
        {"past the copy", 26, 26, WINDOW_BACKGROUND},
        {"window's last pixel", window_width - 1, window_height - 1, WINDOW_BACKGROUND},
    };
    int failures = 0;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const unsigned long actual = XGetPixel(image, cases[i].x, cases[i].y) & 0xFFFFFFUL;
        if (actual != cases[i].expected) {
            fprintf(stderr, "%s (%d, %d): expected 0x%06lx, read 0x%06lx\n", cases[i].name,
                    cases[i].x, cases[i].y, cases[i].expected, actual);
            ++failures;
        }
    }

    XDestroyImage(image);
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    if (failures) return 1;
    printf("xlib_consumer: every pixel as drawn\n");
    return 0;
}
