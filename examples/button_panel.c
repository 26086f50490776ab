/* button_panel: a panel of three push buttons made of child windows, with a
 * status line (another child) that names the last button pressed. Each
 * button draws its own label when exposed and lights up while the pointer is
 * over it. "Quit" (or the q key, or the close box) ends the program. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <string.h>

/* Runs one event loop in which the window an event names decides what is redrawn. Drawing happens
   only in answer to events, so the current status text is kept in message and can be repainted at
   each exposure. A button's index ties its window to its label. Both drawing functions share one
   GC, so each sets its own foreground first. */
#define BUTTONS 3

/* The order matters: the press handler treats the last entry as the one that quits. */
static const char *labels[BUTTONS] = {"Open", "Save", "Quit"};

/* Clearing fills with the window's current background, which is how a changed highlight becomes
   visible. It generates no Expose event, so drawing from the Expose handler does not loop. */
static void draw_button(Display *display, Window button, GC gc, const char *label)
{
    XClearWindow(display, button);
    XSetForeground(display, gc, 0x000000);
    XDrawString(display, button, gc, 10, 25, label, (int)strlen(label));
}

/* XDrawString paints only the glyphs, so without the clear a short label would appear over the
   longer "Press a button". */
static void draw_status(Display *display, Window status, GC gc, const char *text)
{
    XClearWindow(display, status);
    XSetForeground(display, gc, 0xFFFFFF);
    XDrawString(display, status, gc, 8, 20, text, (int)strlen(text));
}

int main(void)
{
    Display *display;
    Window panel, status, buttons[BUTTONS];
    GC gc;
    XEvent event;
    XSetWindowAttributes attributes;
    Atom wm_delete_window;
    const char *message = "Press a button";
    int screen, i, done = 0;

    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "button_panel: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    screen = DefaultScreen(display);

    panel = XCreateSimpleWindow(display, RootWindow(display, screen), 20, 20, 300, 120, 1,
                                BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, panel, "button_panel");
    /* The buttons do not select key presses, so a key typed over one propagates up to the panel. */
    XSelectInput(display, panel, KeyPressMask | StructureNotifyMask);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, panel, &wm_delete_window, 1);

    status = XCreateSimpleWindow(display, panel, 0, 0, 300, 30, 0, 0, 0x000080);
    XSelectInput(display, status, ExposureMask);

    attributes.background_pixel = 0xC0C0C0;
    attributes.border_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask | ButtonPressMask | EnterWindowMask | LeaveWindowMask;
    /* Left edges fall at 15, 110 and 205. With its borders a button is 84 wide, so the last ends
       at 289, inside the 300 of the panel. */
    for (i = 0; i < BUTTONS; ++i)
        buttons[i] = XCreateWindow(display, panel, 15 + i * 95, 40, 80, 40, 2, CopyFromParent,
                                   InputOutput, CopyFromParent,
                                   CWBackPixel | CWBorderPixel | CWEventMask, &attributes);

    /* Made for the panel but valid for the children too, as they share its depth and screen. */
    gc = XCreateGC(display, panel, 0, NULL);
    /* Mapped before the panel, the children appear together with it. */
    XMapSubwindows(display, panel);
    XMapWindow(display, panel);

    while (!done) {
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            /* More exposures of the same window follow; since drawing repaints it whole, the last
               one is enough. */
            if (event.xexpose.count > 0)
                break;
            if (event.xexpose.window == status)
                draw_status(display, status, gc, message);
            for (i = 0; i < BUTTONS; ++i)
                if (event.xexpose.window == buttons[i])
                    draw_button(display, buttons[i], gc, labels[i]);
            break;
        case EnterNotify:
        case LeaveNotify:
            for (i = 0; i < BUTTONS; ++i) {
                if (event.xcrossing.window != buttons[i])
                    continue;
                /* This alone leaves the screen unchanged; the clear in draw_button shows the new
                   colour. */
                XSetWindowBackground(display, buttons[i],
                                     event.type == EnterNotify ? 0xE0E0FF : 0xC0C0C0);
                draw_button(display, buttons[i], gc, labels[i]);
            }
            break;
        case ButtonPress:
            for (i = 0; i < BUTTONS; ++i) {
                if (event.xbutton.window != buttons[i])
                    continue;
                if (i == BUTTONS - 1)
                    done = 1;
                message = labels[i];
                draw_status(display, status, gc, message);
            }
            break;
        case KeyPress:
            /* Index 0 is the unshifted symbol, so Shift+Q quits as well. */
            if (XLookupKeysym(&event.xkey, 0) == XK_q)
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

    XFreeGC(display, gc);
    /* Destroys the status line and the buttons along with the panel. */
    XDestroyWindow(display, panel);
    XCloseDisplay(display);
    return 0;
}
