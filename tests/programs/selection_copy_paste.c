/* Copy and paste through the PRIMARY selection, written as editors write it:
 * one window owns the selection and answers SelectionRequest by writing the
 * requestor's property and sending SelectionNotify; another window asks with
 * XConvertSelection and reads the property back, deleting it. Both windows
 * are this program's, as in an editor with two views. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* Both ends of a selection transfer run over one connection, so the asking side has to serve its
   own requests while it waits. paste() asks for a conversion and takes events off the queue; a
   SelectionRequest among them goes to answer(), which stores the data on the requesting window and
   sends the SelectionNotify that lets paste() collect it. The self-test takes this round trip
   through text, the target list and a refused target, then moves and drops the ownership and
   converts once more with no owner. Outside the self-test, main's loop answers requests until q. */
static Display *display;
static Window owner, requestor;
/* main interns these before the self-test or the event loop runs, as answer() tells requests apart
   by comparing atoms. paste_atom names the property on the requestor's window where the answer is
   left. */
static Atom targets_atom, utf8_atom, paste_atom;
static const char *clipboard_text = "copied text";
/* Counted both in paste()'s loop and in the self-test's own drains, so the total is right
   whichever of them takes the event off the queue. */
static int clears;

/* The owner's side: answer one request. */
static void answer(XSelectionRequestEvent *request)
{
    XEvent reply;
    /* The union is larger than the selection event, so members not set below go out as zeros and
       not as stack contents. */
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    /* Selection, target and time are echoed from the request, which is how a requestor matches the
       answer to what it asked for. */
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    /* Assume success: the property asked for is named unless the last branch below replaces it
       with None. */
    reply.xselection.property = request->property;
    if (request->target == targets_atom) {
        /* Xlib takes format 32 data as an array of longs, even where a long has 64 bits. Atom is
           an unsigned long, so this array has the right layout; an array of 32-bit integers would
           not. */
        Atom offered[3];
        offered[0] = targets_atom;
        offered[1] = XA_STRING;
        offered[2] = utf8_atom;
        XChangeProperty(display, request->requestor, request->property, XA_ATOM, 32, PropModeReplace,
                        (unsigned char *)offered, 3);
    } else if (request->target == XA_STRING || request->target == utf8_atom) {
        /* The type is the target that was asked for, and the length leaves out the terminating
           zero: 11 bytes for "copied text". */
        XChangeProperty(display, request->requestor, request->property, request->target, 8, PropModeReplace,
                        (const unsigned char *)clipboard_text, (int)strlen(clipboard_text));
    } else {
        reply.xselection.property = None; /* refused */
    }
    /* Sent after the property is written, because the requestor reads it as soon as this event
       arrives. With an empty event mask the event goes to the client that created the window. */
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
}

/* The requestor's side: ask and wait for the answer, serving requests meanwhile. */
static Atom paste(Atom target, Atom *type, int *format, unsigned long *items, unsigned char **data)
{
    XEvent event;
    XConvertSelection(display, XA_PRIMARY, target, paste_atom, requestor, CurrentTime);
    /* Waiting for SelectionNotify alone would never end while this program is the owner, since
       nobody else would serve the request. Events of other kinds, such as Expose or
       PropertyNotify, are dropped here. */
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            answer(&event.xselectionrequest);
        else if (event.type == SelectionClear)
            ++clears;
        else if (event.type == SelectionNotify && event.xselection.requestor == requestor)
            break;
    }
    *data = NULL;
    *items = 0;
    /* On this path data is NULL and items 0, but type and format are left untouched, so a caller
       must not read them after a None result. */
    if (event.xselection.property == None)
        return None;
    {
        unsigned long after;
        /* The length counts 32-bit units, so one call takes up to 4096 bytes. The server deletes
           the property only when the read leaves nothing behind, as with the 11 bytes here. The
           caller frees data with XFree. */
        XGetWindowProperty(display, requestor, event.xselection.property, 0, 1024, True, AnyPropertyType, type,
                           format, items, &after, data);
    }
    return event.xselection.property;
}

static void self_test(void)
{
    Atom type, got;
    int format, i, found = 0;
    unsigned long items, after;
    unsigned char *data;
    XEvent event;

    XSetSelectionOwner(display, XA_PRIMARY, owner, CurrentTime);
    check_long(XGetSelectionOwner(display, XA_PRIMARY), owner, "XGetSelectionOwner after XSetSelectionOwner");

    got = paste(XA_STRING, &type, &format, &items, &data);
    check_long(got, paste_atom, "SelectionNotify names the property");
    check_long(type, XA_STRING, "pasted type");
    check_long(format, 8, "pasted format");
    /* The length is compared before memcmp, so the comparison stays within both buffers. */
    check_true(data && items == strlen(clipboard_text) && memcmp(data, clipboard_text, items) == 0,
               "pasted text is the copied text");
    if (data)
        XFree(data);
    /* Reading with delete True removed it. */
    XGetWindowProperty(display, requestor, paste_atom, 0, 10, False, AnyPropertyType, &type, &format, &items,
                       &after, &data);
    /* Reading a property that does not exist still succeeds, and reports the type None. */
    check_long(type, None, "the property is gone after a read with delete");
    if (data)
        XFree(data);

    got = paste(targets_atom, &type, &format, &items, &data);
    check_long(type, XA_ATOM, "TARGETS' type");
    check_long(format, 32, "TARGETS' format");
    /* Format 32 items come back as longs as well, which is what makes the cast to Atom valid. */
    for (i = 0; data && i < (int)items; ++i)
        if (((Atom *)data)[i] == utf8_atom)
            found = 1;
    check_true(found, "TARGETS offers UTF8_STRING");
    if (data)
        XFree(data);

    /* This target matches neither branch that writes data in answer(), so the refusal travels the
       whole way back through paste(). */
    got = paste(XInternAtom(display, "IMAGE/PNG", False), &type, &format, &items, &data);
    check_long(got, None, "a refused target gives property None");

    /* The other window takes the selection: the owning client is the same,
     * so X sends no SelectionClear. */
    XSetSelectionOwner(display, XA_PRIMARY, requestor, CurrentTime);
    check_long(XGetSelectionOwner(display, XA_PRIMARY), requestor, "the selection's new owner window");
    /* XCheckTypedEvent does not wait for the server. The sync brings in whatever events the
       ownership change caused, so a count of zero means that none was sent. */
    XSync(display, False);
    while (XCheckTypedEvent(display, SelectionClear, &event))
        ++clears;
    check_long(clears, 0, "SelectionClear events when one client's windows swap ownership");

    /* Giving it up: the owner hears SelectionClear. */
    XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
    XSync(display, False);
    while (XCheckTypedEvent(display, SelectionClear, &event)) {
        ++clears;
        check_long(event.xselectionclear.window, requestor, "SelectionClear goes to the owner window");
        check_long(event.xselectionclear.selection, XA_PRIMARY, "SelectionClear's selection");
    }
    /* The count runs on from the check above: still 0 after the swap, 1 after giving the selection
       up. */
    check_long(clears, 1, "SelectionClear events when the selection is set to None");

    /* No owner: the server itself answers with property None. */
    check_long(XGetSelectionOwner(display, XA_PRIMARY), None, "no owner after XSetSelectionOwner(None)");
    /* No SelectionRequest arrives this time, so paste()'s loop ends on the server's own
       SelectionNotify without calling answer(). */
    got = paste(XA_STRING, &type, &format, &items, &data);
    check_long(got, None, "converting an unowned selection gives property None");
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "selection: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    owner = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 120, 60, 1,
                                BlackPixel(display, screen), WhitePixel(display, screen));
    requestor = XCreateSimpleWindow(display, RootWindow(display, screen), 130, 0, 120, 60, 1,
                                    BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, owner, "copy");
    XStoreName(display, requestor, "paste");
    XSelectInput(display, owner, ExposureMask | KeyPressMask);
    /* The selection events need no mask; they are delivered whatever a window selects.
       PropertyChangeMask brings a PropertyNotify for each write and delete on this window, which
       paste() skips. */
    XSelectInput(display, requestor, ExposureMask | KeyPressMask | PropertyChangeMask);
    targets_atom = XInternAtom(display, "TARGETS", False);
    utf8_atom = XInternAtom(display, "UTF8_STRING", False);
    paste_atom = XInternAtom(display, "PASTE_HERE", False);
    XMapWindow(display, owner);
    XMapWindow(display, requestor);
    if (selftest_on()) {
        wait_for_expose(display, owner);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            answer(&event.xselectionrequest);
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
    }
    XDestroyWindow(display, owner);
    XDestroyWindow(display, requestor);
    XCloseDisplay(display);
    return selftest_result("selection_copy_paste");
}
