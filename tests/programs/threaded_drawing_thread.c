/* A program with a drawing thread: XInitThreads first, then one thread
 * animates bars into the window under XLockDisplay while the main thread
 * sits in XNextEvent. When the drawing thread is done it sends the main
 * thread a ClientMessage, as programs do to wake their event loop. q or the
 * close box stops the animation. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "selftest.h"

/* Shares one display connection between two threads. draw_thread takes the display lock around its
   Xlib calls and paints one vertical bar per frame, while main waits for events and, on q or the
   close box, merely sets stop. The thread's closing ClientMessage carries the number of frames
   drawn, and its arrival is what ends main's loop. main then joins the thread before self_test
   reads the pixels and before the window is destroyed, so no drawing can follow either. */
#define WIDTH 160
#define HEIGHT 100
#define BARS 8

static Display *display;
static Window window;
static Atom done_atom, wm_delete_window;
/* main sets frames_wanted before its event loop can start the thread. 0 means no limit, and then
   stop alone ends the drawing. */
static volatile int stop, frames_wanted;

static void *draw_thread(void *unused)
{
    GC gc;
    XEvent done;
    int frame;
    (void)unused;

    XLockDisplay(display);
    gc = XCreateGC(display, window, 0, NULL);
    XUnlockDisplay(display);
    for (frame = 0; !stop && (frames_wanted == 0 || frame < frames_wanted); ++frame) {
        int bar = frame % BARS;
        XLockDisplay(display);
        /* Red depends on bar % 4, so bars four apart share a colour: bars 1 and 5 both get
           0x40003F, bar 3 gets 0xC0003F. self_test repeats this formula, so change both together. */
        XSetForeground(display, gc, 0x400000UL * (unsigned long)(bar % 4) + 0x3F);
        XFillRectangle(display, window, gc, bar * (WIDTH / BARS), 0, WIDTH / BARS, HEIGHT);
        XFlush(display);
        XUnlockDisplay(display);
        /* The pause comes after the unlock, so the main thread can use the connection meanwhile. A
           run with a frame limit does not pause. */
        if (frames_wanted == 0)
            usleep(30000);
    }
    /* Tell the event loop; XSendEvent from this thread must wake XNextEvent. */
    memset(&done, 0, sizeof done);
    done.xclient.type = ClientMessage;
    done.xclient.window = window;
    done.xclient.message_type = done_atom;
    done.xclient.format = 32;
    /* The loop has already stepped frame past the last one drawn, so it equals the count: 16 in a
       self-test, two passes over the 8 bars. */
    done.xclient.data.l[0] = frame;
    XLockDisplay(display);
    /* With NoEventMask the event goes to the client that created the window, whatever that client
       has selected. */
    XSendEvent(display, window, False, NoEventMask, &done);
    XFlush(display);
    XFreeGC(display, gc);
    XUnlockDisplay(display);
    return NULL;
}

static void self_test(long frames)
{
    XImage *image;
    int bar;

    check_long(frames, 2 * BARS, "frames the drawing thread reports");
    XLockDisplay(display);
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    XUnlockDisplay(display);
    check_true(image != NULL, "XGetImage of the window");
    if (!image)
        return;
    for (bar = 0; bar < BARS; ++bar) {
        char what[64];
        snprintf(what, sizeof what, "bar %d", bar);
        /* Samples one pixel inside the bar's left edge at mid height: bars are 20 wide, so bar 3
           is read at (61, 50). */
        check_pixel(image, bar * (WIDTH / BARS) + 1, HEIGHT / 2, 0x400000UL * (unsigned long)(bar % 4) + 0x3F,
                    what);
    }
    XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    pthread_t thread;
    int screen, running = 1, started = 0;
    long frames = -1;

    if (!XInitThreads()) {
        fprintf(stderr, "threads: XInitThreads failed\n");
        return 1;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "threads: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0,
                                 BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "threads");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    done_atom = XInternAtom(display, "THREADS_DONE", False);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    XMapWindow(display, window);
    if (selftest_on())
        frames_wanted = 2 * BARS;

    while (running) {
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            /* The thread starts once the window is on the screen. */
            if (!started && pthread_create(&thread, NULL, draw_thread, NULL) == 0)
                started = 1;
            break;
        case KeyPress:
            if (XLookupKeysym(&event.xkey, 0) == XK_q)
                stop = 1;
            break;
        case ClientMessage:
            if (event.xclient.message_type == done_atom) {
                frames = event.xclient.data.l[0];
                running = 0;
            } else if ((Atom)event.xclient.data.l[0] == wm_delete_window) {
                /* Leaves running alone: the thread still has to finish its frame and send its
                   message, which then ends the loop. */
                stop = 1;
            }
            break;
        }
    }
    if (started)
        pthread_join(thread, NULL);
    if (selftest_on())
        self_test(frames);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("threaded_drawing_thread");
}
