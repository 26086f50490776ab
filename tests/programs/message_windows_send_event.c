/* Two windows of one program talking through the server, as a control panel
 * and its viewer do: the panel sends the viewer ClientMessages (formats 8, 16
 * and 32) with XSendEvent, the viewer answers, and a shared property carries
 * the state, watched with PropertyChangeMask. The loop picks events out of
 * order the ways programs do (XIfEvent, XCheckIfEvent, XPeekEvent,
 * XPutBackEvent, XCheckMaskEvent, XWindowEvent). Closing the viewer with
 * WM_DELETE_WINDOW destroys it, and a message sent to it afterwards reaches
 * the error handler. q quits. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* Sets up a panel and a viewer window, then either runs the scripted checks or loops on events
   until q is pressed. Both paths pass the viewer's messages to the same handler, and the two
   windows talk only through the X event queue: a step is counted when its ClientMessage is taken
   off the queue, and the answer is queued in turn. The windows, atoms and counters below are
   shared by all of these functions, so main must fill in the windows and atoms before a message is
   sent. The checks leave the viewer destroyed, and main's cleanup allows for that. */
static Display *display;
static Window panel, viewer, viewer_child;
static Atom wm_protocols, wm_delete, msg_step, msg_reply, state_atom;
/* viewer_steps is a running total that carries over from one check to the next. The error fields
   are written by on_error and hold only the latest error, while errors_seen counts them. */
static int viewer_steps, viewer_closed, errors_seen, last_error_code, last_request_code;
static XID last_resource;

/* Xlib calls this when it reads an error from the connection, which can be long after the failing
   request was made. Callers therefore XSync before they look at the recorded fields. Returning
   lets the program go on, where Xlib's default handler would exit. */
static int on_error(Display *d, XErrorEvent *error)
{
    (void)d;
    ++errors_seen;
    last_error_code = error->error_code;
    last_request_code = error->request_code;
    last_resource = error->resourceid;
    return 0;
}

/* Copies the payload as raw bytes, so its layout must match the format: chars for 8, shorts for
   16, and longs for 32 even where a long is 64 bits wide. The byte count must fit the event's data
   union, whose largest member is five longs. */
static void send_message(Window to, Atom type, int format, const void *data, int bytes)
{
    XEvent event;
    /* Zeroing first means that a payload shorter than the union is followed by zeros, not stack
       contents. */
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = to;
    event.xclient.message_type = type;
    event.xclient.format = format;
    memcpy(event.xclient.data.b, data, (size_t)bytes);
    XSendEvent(display, to, False, NoEventMask, &event);
}

/* The viewer's side: a step message moves it on and it answers the panel. */
static void viewer_handle(XEvent *event)
{
    if (event->type == ClientMessage && event->xclient.message_type == msg_step) {
        /* Ten shorts fill the 20 bytes of a format 16 message. The total goes in the first and -1
           in the last, so the receiver can check both ends of the payload and the sign. */
        short reply[10] = {0};
        viewer_steps += (int)event->xclient.data.l[0];
        reply[0] = (short)viewer_steps;
        reply[9] = -1;
        send_message(panel, msg_reply, 16, reply, sizeof reply);
    } else if (event->type == ClientMessage && event->xclient.message_type == wm_protocols &&
               (Atom)event->xclient.data.l[0] == wm_delete) {
        /* This destroys viewer_child as well. The flag set next keeps main from passing on further
           events or destroying the viewer a second time. */
        XDestroyWindow(display, viewer);
        viewer_closed = 1;
    }
}

/* Event predicate for XIfEvent and XCheckIfEvent. It matches on the message type alone, not on the
   window, and takes the address of the wanted atom. Xlib runs it while searching the queue, so it
   must not call Xlib functions itself. */
static Bool is_message(Display *d, XEvent *event, XPointer type)
{
    (void)d;
    return event->type == ClientMessage && event->xclient.message_type == *(Atom *)type;
}

static void step(long by)
{
    /* Format 32 data is handed to Xlib as longs, so the array has five longs and the increment
       travels in the first. */
    long data[5] = {0};
    data[0] = by;
    send_message(viewer, msg_step, 32, data, sizeof data);
}

/* The checks depend on their order: the step totals accumulate, several queue counts assume that
   earlier events were consumed, and the last sections need the viewer to be destroyed already. */
static void self_test(void)
{
    XEvent event, peeked;
    /* Interned with only_if_exists False, so the atom is valid. Deleting it later tests a missing
       property, not a bad atom. */
    Atom none_such = XInternAtom(display, "PROGRAM_NOT_SET", False);
    char text[20] = "hello, viewer";
    unsigned char *data = NULL;
    Atom type;
    int format, n;
    unsigned long items, after;
    long state = 7;

    /* The round trip brings in the events that mapping caused, and the loop discards them, so the
       exact queue counts below start from zero. */
    XSync(display, False);
    while (XPending(display))
        XNextEvent(display, &event);

    /* A format-8 message keeps its 20 bytes; sent with no mask, it reaches
     * the window's creator, this program, whatever the window selected. */
    send_message(viewer, msg_reply, 8, text, sizeof text);
    /* QueuedAlready counts only what Xlib has already read from the connection, so the sync has to
       come before the count. */
    XSync(display, False);
    check_long(XEventsQueued(display, QueuedAlready), 1, "events queued after one message");
    XPeekEvent(display, &peeked);
    check_long(XEventsQueued(display, QueuedAlready), 1, "XPeekEvent leaves the event queued");
    XNextEvent(display, &event);
    check_long(event.type, ClientMessage, "the message's type");
    check_true(event.xclient.send_event, "the message's send_event");
    check_long(event.xclient.format, 8, "the message's format");
    check_long((long)event.xclient.window, (long)viewer, "the message's window");
    check_true(memcmp(event.xclient.data.b, text, sizeof text) == 0, "the message's 20 bytes");
    check_true(memcmp(&peeked, &event, sizeof event) == 0, "XPeekEvent gave the event XNextEvent took");

    /* Steps out to the viewer; its answers come back in format 16. The panel
     * waits for the answer with XIfEvent, keeping what else came first. */
    step(2);
    /* Both steps are sent before either is handled. The totals go 0 + 2 = 2, then 2 + 3 = 5, so
       the two replies carry 2 and 5 in that order. */
    step(3);
    XSync(display, False);
    while (XCheckIfEvent(display, &event, is_message, (XPointer)&msg_step))
        viewer_handle(&event);
    check_long(viewer_steps, 5, "the viewer's steps after 2 and 3");
    /* XIfEvent blocks until a match arrives and leaves the events it passes over in the queue, so
       a missing reply would hang here. */
    XIfEvent(display, &event, is_message, (XPointer)&msg_reply);
    check_long(event.xclient.format, 16, "the reply's format");
    check_long(event.xclient.data.s[0], 2, "the first reply's count");
    check_long(event.xclient.data.s[9], -1, "the reply's last short");
    XIfEvent(display, &event, is_message, (XPointer)&msg_reply);
    check_long(event.xclient.data.s[0], 5, "the second reply's count");
    check_true(!XCheckIfEvent(display, &event, is_message, (XPointer)&msg_reply), "no third reply");

    /* XCheckMaskEvent never takes a ClientMessage, which no mask selects;
     * XPutBackEvent puts an event back in front. */
    step(1);
    XSync(display, False);
    check_true(!XCheckMaskEvent(display, ~0L, &event), "XCheckMaskEvent with every mask bit skips a ClientMessage");
    check_true(XCheckTypedEvent(display, ClientMessage, &event), "XCheckTypedEvent takes the ClientMessage");
    XPutBackEvent(display, &event);
    XNextEvent(display, &peeked);
    check_long((long)peeked.xclient.data.l[0], 1, "the event put back comes first");
    viewer_handle(&peeked);
    /* Takes the reply to this step, whose total is now 6. Left in the queue, it would spoil the
       count of 0 expected below. */
    XIfEvent(display, &event, is_message, (XPointer)&msg_reply);

    /* A sent event with a mask reaches only a window that selected it; with
     * propagation, the first ancestor that did. The event's own fields stay
     * as sent. */
    memset(&event, 0, sizeof event);
    event.xkey.type = KeyPress;
    event.xkey.window = viewer_child;
    event.xkey.keycode = XKeysymToKeycode(display, XK_a);
    /* Nothing calls XSelectInput on viewer_child, so with propagation off the server finds no
       client to deliver this to and drops it. */
    XSendEvent(display, viewer_child, False, KeyPressMask, &event);
    XSync(display, False);
    check_long(XEventsQueued(display, QueuedAlready), 0, "a key sent without propagation to a child that selects none");
    XSendEvent(display, viewer_child, True, KeyPressMask, &event);
    XSync(display, False);
    if (XCheckTypedEvent(display, KeyPress, &event)) {
        check_long((long)event.xkey.window, (long)viewer_child, "the propagated key's window, as sent");
        check_true(event.xkey.send_event, "the propagated key's send_event");
    } else {
        check_true(0, "a key sent with propagation reaches the viewer, which selects keys");
    }

    /* The shared state: PropertyNotify for a change and for a deletion, none
     * for deleting what is not there. */
    XChangeProperty(display, viewer, state_atom, XA_INTEGER, 32, PropModeReplace, (unsigned char *)&state, 1);
    /* This deletion goes out before the sync, so a stray PropertyNotify from it would be queued
       behind the one for the change and be caught by the second check. */
    XDeleteProperty(display, viewer, none_such);
    XSync(display, False);
    check_true(XCheckWindowEvent(display, viewer, PropertyChangeMask, &event), "PropertyNotify for the change");
    check_long((long)event.xproperty.atom, (long)state_atom, "the change's atom");
    check_long(event.xproperty.state, PropertyNewValue, "the change's state");
    check_true(!XCheckWindowEvent(display, viewer, PropertyChangeMask, &event),
               "no PropertyNotify for deleting a property that is not there");
    /* The server deletes the property only when the read reaches its end. A length of 1 counts
       32-bit units, which covers the single item stored. */
    check_long(XGetWindowProperty(display, viewer, state_atom, 0, 1, True, AnyPropertyType, &type, &format, &items,
                                  &after, &data),
               Success, "XGetWindowProperty of the state, deleting it");
    /* Xlib returns format 32 items as longs, hence the cast. -1 stands for a failed read and
       cannot match the 7 that was stored. */
    check_long(items == 1 && data ? *(long *)data : -1, 7, "the state read back");
    if (data)
        XFree(data);
    XSync(display, False);
    check_true(XCheckWindowEvent(display, viewer, PropertyChangeMask, &event),
               "PropertyNotify for XGetWindowProperty's deletion");
    check_long(event.xproperty.state, PropertyDelete, "the deletion's state");

    /* The close box, as the window manager sends it. */
    {
        long data32[5] = {0};
        /* viewer_handle compares this first long with wm_delete to tell a close request from other
           WM_PROTOCOLS messages. */
        data32[0] = (long)wm_delete;
        send_message(viewer, wm_protocols, 32, data32, sizeof data32);
    }
    XIfEvent(display, &event, is_message, (XPointer)&wm_protocols);
    viewer_handle(&event);
    check_true(viewer_closed, "the viewer closed on WM_DELETE_WINDOW");
    XSync(display, False);
    /* Two are expected because the viewer selects StructureNotifyMask for its own destruction and
       SubstructureNotifyMask for its child's. */
    n = 0;
    while (XCheckTypedEvent(display, DestroyNotify, &event))
        if (event.xdestroywindow.window == viewer || event.xdestroywindow.window == viewer_child)
            ++n;
    check_long(n, 2, "DestroyNotify events for the viewer and its child");

    /* A message to the window that is gone is X's BadWindow. */
    XSetErrorHandler(on_error);
    step(1);
    /* XSendEvent gets no reply from the server, so its error shows up only once this round trip
       has been made. */
    XSync(display, False);
    check_long(errors_seen, 1, "errors for XSendEvent to a destroyed window");
    check_long(last_error_code, BadWindow, "the error's code");
    check_long(last_request_code, X_SendEvent, "the error's request code");
    check_long((long)last_resource, (long)viewer, "the error's resource");

    /* What else a program asks of a window that is gone, each trapped. */
    {
        /* Row k describes the call made by case k of the switch below, so the two must be kept in
           the same order. */
        static const struct {
            int code, request;
            const char *what;
        } trapped[] = {
            {BadWindow, X_GetWindowAttributes, "XGetWindowAttributes of the closed viewer"},
            {BadDrawable, X_GetGeometry, "XGetGeometry of the closed viewer"},
            {BadWindow, X_ChangeProperty, "XChangeProperty on the closed viewer"},
            {BadWindow, X_DestroyWindow, "XDestroyWindow of the closed viewer again"},
            {BadAtom, X_GetAtomName, "XGetAtomName of an atom never interned"},
            {BadWindow, X_GetProperty, "XGetWindowProperty of the closed viewer"},
            {BadWindow, X_DeleteProperty, "XDeleteProperty on the closed viewer"},
            {BadGC, X_FreeGC, "XFreeGC of a GC freed before"},
        };
        XWindowAttributes attributes;
        Window root;
        int x, y;
        unsigned w, h, bw, depth;
        char *name = NULL;
        unsigned k;
        GC freed_gc = XCreateGC(display, panel, 0, NULL);
        XFreeGC(display, freed_gc);
        for (k = 0; k < sizeof trapped / sizeof trapped[0]; ++k) {
            char what[120];
            /* Starts as success, so the status check for the calls that report one passes only if
               the call really set it to 0. */
            Status status = 1;
            /* Cleared on each pass so that the count and codes belong to this call alone. */
            errors_seen = 0;
            last_error_code = last_request_code = 0;
            switch (k) {
            case 0: status = XGetWindowAttributes(display, viewer, &attributes); break;
            case 1: status = XGetGeometry(display, viewer, &root, &x, &y, &w, &h, &bw, &depth); break;
            case 2: XChangeProperty(display, viewer, state_atom, XA_INTEGER, 32, PropModeReplace,
                                    (unsigned char *)&state, 1); break;
            case 3: XDestroyWindow(display, viewer); break;
            case 4: name = XGetAtomName(display, (Atom)0x7FFFFF); status = name != NULL; break;
            case 5:
                /* Success is 0 in Xlib, so the comparison turns the result round to match the
                   other calls, where 0 means failure. */
                status = XGetWindowProperty(display, viewer, state_atom, 0, 1, False, AnyPropertyType, &type,
                                            &format, &items, &after, &data) == Success;
                break;
            case 6: XDeleteProperty(display, viewer, state_atom); break;
            case 7: XFreeGC(display, freed_gc); break;
            }
            XSync(display, False);
            snprintf(what, sizeof what, "%s: errors", trapped[k].what);
            check_long(errors_seen, 1, what);
            snprintf(what, sizeof what, "%s: the error's code", trapped[k].what);
            check_long(last_error_code, trapped[k].code, what);
            snprintf(what, sizeof what, "%s: the error's request code", trapped[k].what);
            check_long(last_request_code, trapped[k].request, what);
            /* These four calls wait for a reply and can report failure directly. The others are
               one-way requests that show it only through the error handler. */
            if (k == 0 || k == 1 || k == 4 || k == 5) {
                snprintf(what, sizeof what, "%s: the call's status", trapped[k].what);
                check_long(status, 0, what);
            }
        }
        if (name)
            XFree(name);
    }
    /* Passing NULL restores Xlib's default handler, so an error during main's cleanup ends the
       program again. */
    XSetErrorHandler(NULL);
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "messages: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    msg_step = XInternAtom(display, "PROGRAM_STEP", False);
    msg_reply = XInternAtom(display, "PROGRAM_REPLY", False);
    state_atom = XInternAtom(display, "PROGRAM_STATE", False);
    panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 120, 80, 1, BlackPixel(display, screen),
                                WhitePixel(display, screen));
    viewer = XCreateSimpleWindow(display, RootWindow(display, screen), 150, 0, 120, 80, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    /* No events are selected on this child. The propagation check relies on that, because a key
       sent to it has to climb to the viewer. */
    viewer_child = XCreateSimpleWindow(display, viewer, 10, 10, 40, 20, 0, 0, 0xC0C0C0);
    XStoreName(display, panel, "panel");
    XStoreName(display, viewer, "viewer");
    /* Announces that the viewer understands WM_DELETE_WINDOW, so a window manager sends it a
       message when its close box is used. */
    XSetWMProtocols(display, viewer, &wm_delete, 1);
    XSelectInput(display, panel, ExposureMask | KeyPressMask);
    /* The checks need each of these masks: keys for propagation, property changes for the shared
       state, and both structure masks for the DestroyNotify count. */
    XSelectInput(display, viewer, ExposureMask | KeyPressMask | PropertyChangeMask | StructureNotifyMask |
                                      SubstructureNotifyMask);
    /* The child is mapped before its parent, so it appears together with the viewer. */
    XMapSubwindows(display, viewer);
    XMapWindow(display, panel);
    XMapWindow(display, viewer);
    if (selftest_on()) {
        wait_for_expose(display, panel);
        wait_for_expose(display, viewer);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* Index 0 asks for the unshifted keysym, so q quits with Shift held too, and from either
           window. */
        if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
        else if (event.type == KeyPress && event.xkey.window == panel)
            step(1);
        else if (!viewer_closed)
            viewer_handle(&event);
    }
    /* After a close request the viewer's ID is no longer valid, and destroying it again would
       raise BadWindow. */
    if (!viewer_closed)
        XDestroyWindow(display, viewer);
    XDestroyWindow(display, panel);
    XCloseDisplay(display);
    return selftest_result("message_windows_send_event");
}
