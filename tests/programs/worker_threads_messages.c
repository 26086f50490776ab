/* A program whose worker threads report to its window, as download or build
 * monitors do: XInitThreads first, then each worker interns its atoms, sends
 * the window numbered progress ClientMessages and appends its results to a
 * log property, each call under XLockDisplay. The main thread only sits in
 * XNextEvent, woken by the workers' events, and counts what arrives: every
 * message once, each worker's in its order, and one PropertyNotify per append.
 * q or the close box quits. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "selftest.h"

#define WORKERS 3
#define STEPS 40

static Display *display;
static Window window;
static Atom progress_atom, log_atom;
static Atom atoms_seen[WORKERS];

static void *worker(void *argument)
{
    long id = (long)(intptr_t)argument;
    int i;
    Atom progress, log;
    XLockDisplay(display);
    progress = XInternAtom(display, "PROGRAM_PROGRESS", False);
    log = XInternAtom(display, "PROGRAM_LOG", False);
    atoms_seen[id] = progress;
    XUnlockDisplay(display);
    for (i = 0; i < STEPS; ++i) {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = progress;
        event.xclient.format = 32;
        event.xclient.data.l[0] = id;
        event.xclient.data.l[1] = i;
        XLockDisplay(display);
        XSendEvent(display, window, False, NoEventMask, &event);
        if (i % 10 == 9) {
            unsigned char entry[2];
            entry[0] = (unsigned char)('a' + id);
            entry[1] = (unsigned char)i;
            XChangeProperty(display, window, log, XA_STRING, 8, PropModeAppend, entry, 2);
        }
        XFlush(display);
        XUnlockDisplay(display);
    }
    return NULL;
}

/* A worker with a connection of its own, as Xlib's threading advice has
 * it: it opens a display, sends one message through it and closes it. */
static void *own_connection_worker(void *argument)
{
    Display *own = XOpenDisplay(NULL);
    XEvent event;
    (void)argument;
    if (!own)
        return NULL;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(own, "PROGRAM_PROGRESS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = WORKERS;
    XSendEvent(own, window, False, NoEventMask, &event);
    XCloseDisplay(own);
    return NULL;
}

static void self_test(void)
{
    pthread_t threads[WORKERS];
    int next[WORKERS] = {0}, received = 0, out_of_order = 0, appends = 0, i;
    XEvent event;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = NULL;

    for (i = 0; i < WORKERS; ++i)
        pthread_create(&threads[i], NULL, worker, (void *)(intptr_t)i);
    /* Only the workers make events now: the loop waits in XNextEvent. */
    while (received < WORKERS * STEPS || appends < WORKERS * (STEPS / 10)) {
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == progress_atom) {
            long id = event.xclient.data.l[0], step = event.xclient.data.l[1];
            if (id < 0 || id >= WORKERS) {
                check_true(0, "a progress message from a worker that does not exist");
                continue;
            }
            if (step != next[id])
                ++out_of_order;
            next[id] = (int)step + 1;
            ++received;
        } else if (event.type == PropertyNotify && event.xproperty.atom == log_atom &&
                   event.xproperty.state == PropertyNewValue) {
            ++appends;
        }
    }
    for (i = 0; i < WORKERS; ++i)
        pthread_join(threads[i], NULL);
    check_long(received, WORKERS * STEPS, "progress messages received");
    check_long(out_of_order, 0, "progress messages out of their worker's order");
    check_long(appends, WORKERS * (STEPS / 10), "PropertyNotify events for the log's appends");
    for (i = 0; i < WORKERS; ++i)
        check_long((long)atoms_seen[i], (long)progress_atom, "a worker's interned atom");
    XSync(display, False);
    check_long(XPending(display), 0, "events left after the workers ended");
    check_long(XGetWindowProperty(display, window, log_atom, 0, 100, False, XA_STRING, &type, &format, &items,
                                  &after, &data),
               Success, "XGetWindowProperty of the log");
    check_long((long)items, 2L * WORKERS * (STEPS / 10), "bytes in the log");
    if (data) {
        /* Each worker's entries in their order: 9, 19, 29, 39. */
        int last[WORKERS] = {-1, -1, -1}, wrong = 0;
        unsigned long k;
        for (k = 0; k + 1 < items; k += 2) {
            int id = data[k] - 'a';
            if (id < 0 || id >= WORKERS || data[k + 1] != last[id] + 10)
                ++wrong;
            else
                last[id] = data[k + 1];
        }
        check_long(wrong, 0, "log entries out of their worker's order");
        XFree(data);
    }

    /* A worker's own connection closed leaves this one's windows. */
    {
        pthread_t thread;
        XWindowAttributes attributes;
        pthread_create(&thread, NULL, own_connection_worker, NULL);
        pthread_join(thread, NULL);
        check_long(XGetWindowAttributes(display, window, &attributes), 1,
                   "the main connection's window after another connection closed");
    }
}

int main(void)
{
    XEvent event;
    Atom wm_delete;
    int screen, done = 0;

    if (!XInitThreads()) {
        fprintf(stderr, "workers: no thread support\n");
        return 1;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "workers: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    progress_atom = XInternAtom(display, "PROGRAM_PROGRESS", False);
    log_atom = XInternAtom(display, "PROGRAM_LOG", False);
    wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 160, 60, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "workers");
    XSetWMProtocols(display, window, &wm_delete, 1);
    XSelectInput(display, window, ExposureMask | KeyPressMask | PropertyChangeMask);
    XMapWindow(display, window);
    wait_for_expose(display, window);
    XSync(display, False);
    while (XPending(display))
        XNextEvent(display, &event);
    if (selftest_on()) {
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
        else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == wm_delete)
            done = 1;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("worker_threads_messages");
}
