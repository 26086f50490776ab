/* clipboard: pastes the CLIPBOARD text when it starts, shows it, then copies
 * "clipboard.c got: " followed by that text to the CLIPBOARD and serves it
 * to whoever asks (another program pasting, or the platform's clipboard).
 * The square turns green once the paste brought text, grey if it brought
 * none. Quits on q or when the close box is used. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char pasted[256];
static char copied[300];
static int have_paste = 0;

static void redraw(Display *display, Window window, GC gc)
{
    XSetForeground(display, gc, have_paste ? 0x00C000 : 0x808080);
    XFillRectangle(display, window, gc, 10, 10, 40, 40);
    XSetForeground(display, gc, 0x000000);
    XDrawString(display, window, gc, 60, 35, pasted, (int)strlen(pasted));
}

/* Answers a SelectionRequest for our CLIPBOARD text, as ICCCM describes. */
static void serve(Display *display, XSelectionRequestEvent *request, Atom targets, Atom utf8)
{
    XEvent reply;
    Atom property = request->property != None ? request->property : request->target;

    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;

    if (request->target == targets) {
        Atom supported[3];
        supported[0] = targets;
        supported[1] = utf8;
        supported[2] = XA_STRING;
        XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace,
                        (unsigned char *)supported, 3);
        reply.xselection.property = property;
    } else if (request->target == utf8 || request->target == XA_STRING) {
        XChangeProperty(display, request->requestor, property, request->target, 8, PropModeReplace,
                        (unsigned char *)copied, (int)strlen(copied));
        reply.xselection.property = property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
}

int main(void)
{
    Display *display;
    Window window;
    GC gc;
    XEvent event;
    Atom clipboard, utf8, targets, paste_property, wm_delete_window;
    int screen;
    int done = 0;

    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "clipboard: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    screen = DefaultScreen(display);
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    targets = XInternAtom(display, "TARGETS", False);
    paste_property = XInternAtom(display, "CLIPBOARD_PASTE", False);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);

    window = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 360, 60, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "clipboard");
    XSelectInput(display, window, ExposureMask | KeyPressMask | PropertyChangeMask);
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);

    /* Paste: ask the CLIPBOARD's owner for its text in our property. */
    XConvertSelection(display, clipboard, utf8, paste_property, window, CurrentTime);

    while (!done) {
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0)
                redraw(display, window, gc);
            break;
        case SelectionNotify:
            if (event.xselection.property != None) {
                Atom type;
                int format;
                unsigned long nitems, after;
                unsigned char *data = NULL;
                if (XGetWindowProperty(display, window, event.xselection.property, 0, 64, True,
                                       AnyPropertyType, &type, &format, &nitems, &after,
                                       &data) == Success && data != NULL) {
                    strncpy(pasted, (char *)data, sizeof pasted - 1);
                    have_paste = nitems > 0;
                    XFree(data);
                }
            }
            /* Copy: take the CLIPBOARD with what we got. */
            snprintf(copied, sizeof copied, "clipboard.c got: %s", pasted);
            XSetSelectionOwner(display, clipboard, window, CurrentTime);
            if (XGetSelectionOwner(display, clipboard) != window)
                fprintf(stderr, "clipboard: could not take the CLIPBOARD\n");
            XClearWindow(display, window);
            redraw(display, window, gc);
            break;
        case SelectionRequest:
            serve(display, &event.xselectionrequest, targets, utf8);
            break;
        case SelectionClear:
            copied[0] = '\0';
            break;
        case KeyPress: {
            char text[8];
            KeySym keysym;
            XLookupString(&event.xkey, text, sizeof text, &keysym, NULL);
            if (keysym == XK_q)
                done = 1;
            break;
        }
        case ClientMessage:
            if ((Atom)event.xclient.data.l[0] == wm_delete_window)
                done = 1;
            break;
        default:
            break;
        }
    }

    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
