/* A launcher bar in the style of a small dock: a striped wallpaper tiled as
 * the bar's background pixmap, a row of buttons made of child windows that
 * show the wallpaper through a ParentRelative background, each found again
 * from its window with XSaveContext and XFindContext, lit while the pointer is
 * over it (EnterNotify/LeaveNotify repaint it with XSetWindowBackground,
 * XSetWindowBorder and XClearWindow) and "launched" by a button press. XQueryPointer tells which button is under the pointer. The
 * self-test moves the pointer with XWarpPointer and presses with XSendEvent.
 * q or the close box quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

#define BUTTONS 4
#define BAR_W 230
#define BAR_H 40
#define BUTTON_W 50
#define BUTTON_H 30
#define STRIPE_DARK 0x303030UL
#define STRIPE_LIGHT 0x606060UL
#define LIT 0xF0E060UL
#define PRESSED 0x2060C0UL
#define NORMAL 1UL /* a face expected to show the wallpaper, through ParentRelative */

typedef struct {
    Window window;
    const char *label;
    int lit, launched;
} Launcher;

static Display *display;
static Window bar;
static Pixmap wallpaper;
static GC gc;
static XContext launcher_context;
static Launcher launchers[BUTTONS] = {{0, "term", 0, 0}, {0, "edit", 0, 0}, {0, "mail", 0, 0}, {0, "web", 0, 0}};

static Launcher *launcher_of(Window window)
{
    XPointer data;
    if (XFindContext(display, window, launcher_context, &data) != 0)
        return NULL;
    return (Launcher *)data;
}

/* The wallpaper: 4 x 4, columns 0-1 dark, 2-3 light, row 3 light throughout. */
static unsigned long wallpaper_at(int x, int y)
{
    return (x % 4 >= 2 || y % 4 == 3) ? STRIPE_LIGHT : STRIPE_DARK;
}

static void make_wallpaper(void)
{
    GC tile_gc;
    wallpaper = XCreatePixmap(display, bar, 4, 4, (unsigned)DefaultDepth(display, DefaultScreen(display)));
    tile_gc = XCreateGC(display, wallpaper, 0, NULL);
    XSetForeground(display, tile_gc, STRIPE_DARK);
    XFillRectangle(display, wallpaper, tile_gc, 0, 0, 2, 3);
    XSetForeground(display, tile_gc, STRIPE_LIGHT);
    XFillRectangle(display, wallpaper, tile_gc, 2, 0, 2, 4);
    XFillRectangle(display, wallpaper, tile_gc, 0, 3, 4, 1);
    XFreeGC(display, tile_gc);
}

static void paint(Launcher *launcher)
{
    XSetWindowBorder(display, launcher->window, launcher->lit ? 0xFFFFFFUL : 0x000000UL);
    if (launcher->launched)
        XSetWindowBackground(display, launcher->window, PRESSED);
    else if (launcher->lit)
        XSetWindowBackground(display, launcher->window, LIT);
    else
        XSetWindowBackgroundPixmap(display, launcher->window, ParentRelative);
    XClearWindow(display, launcher->window);
    XSetForeground(display, gc, 0x000000);
    XDrawString(display, launcher->window, gc, 6, 20, launcher->label, (int)strlen(launcher->label));
}

static void make_bar(void)
{
    int screen = DefaultScreen(display), i;
    XSetWindowAttributes attributes;
    Cursor hand = XCreateFontCursor(display, XC_hand2);
    Atom wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);

    bar = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, BAR_W, BAR_H, 0,
                              BlackPixel(display, screen), STRIPE_DARK);
    make_wallpaper();
    XSetWindowBackgroundPixmap(display, bar, wallpaper);
    XStoreName(display, bar, "launcher");
    XSetWMProtocols(display, bar, &wm_delete, 1);
    XSelectInput(display, bar, ExposureMask | KeyPressMask | EnterWindowMask | LeaveWindowMask);
    launcher_context = XUniqueContext();
    attributes.background_pixmap = ParentRelative;
    attributes.border_pixel = 0x000000;
    attributes.event_mask = ExposureMask | EnterWindowMask | LeaveWindowMask | ButtonPressMask;
    for (i = 0; i < BUTTONS; ++i) {
        launchers[i].window = XCreateWindow(display, bar, 5 + i * (BUTTON_W + 5), 4, BUTTON_W, BUTTON_H, 1,
                                            CopyFromParent, InputOutput, CopyFromParent,
                                            CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
        XSaveContext(display, launchers[i].window, launcher_context, (XPointer)&launchers[i]);
        XDefineCursor(display, launchers[i].window, hand);
    }
    gc = XCreateGC(display, bar, 0, NULL);
    XMapSubwindows(display, bar);
    XMapWindow(display, bar);
}

/* Handles one event as the bar's loop does; returns 1 for quit. */
static int handle(XEvent *event)
{
    Launcher *launcher;
    switch (event->type) {
    case Expose:
        if (event->xexpose.count == 0 && (launcher = launcher_of(event->xexpose.window)) != NULL)
            paint(launcher);
        break;
    case EnterNotify:
    case LeaveNotify:
        if ((launcher = launcher_of(event->xcrossing.window)) != NULL) {
            launcher->lit = event->type == EnterNotify;
            paint(launcher);
        }
        break;
    case ButtonPress:
        if ((launcher = launcher_of(event->xbutton.window)) != NULL && event->xbutton.button == Button1) {
            launcher->launched = 1;
            paint(launcher);
        }
        break;
    case KeyPress:
        return XLookupKeysym(&event->xkey, 0) == XK_q;
    case ClientMessage:
        return 1;
    }
    return 0;
}

/* What the pointer's move queued, in order, handled as the loop does. */
typedef struct {
    int type;
    Window window;
    int detail;
    Window subwindow;
    int x, y, mode;
} Crossing;

static int pump(Crossing *seen, int room)
{
    XEvent event;
    int n = 0;
    XSync(display, False);
    while (XPending(display)) {
        XNextEvent(display, &event);
        if ((event.type == EnterNotify || event.type == LeaveNotify) && n < room) {
            seen[n].type = event.type;
            seen[n].window = event.xcrossing.window;
            seen[n].detail = event.xcrossing.detail;
            seen[n].subwindow = event.xcrossing.subwindow;
            seen[n].x = event.xcrossing.x;
            seen[n].y = event.xcrossing.y;
            seen[n].mode = event.xcrossing.mode;
            ++n;
        }
        handle(&event);
    }
    return n;
}

static void expect_crossings(const char *move, const Crossing *seen, int n, const Crossing *want, int wanted)
{
    int i;
    char what[160];
    snprintf(what, sizeof what, "%s: crossing events", move);
    check_long(n, wanted, what);
    for (i = 0; i < n && i < wanted; ++i) {
        snprintf(what, sizeof what, "%s: event %d's type", move, i);
        check_long(seen[i].type, want[i].type, what);
        snprintf(what, sizeof what, "%s: event %d's window", move, i);
        check_long((long)seen[i].window, (long)want[i].window, what);
        snprintf(what, sizeof what, "%s: event %d's detail", move, i);
        check_long(seen[i].detail, want[i].detail, what);
        snprintf(what, sizeof what, "%s: event %d's subwindow", move, i);
        check_long((long)seen[i].subwindow, (long)want[i].subwindow, what);
        snprintf(what, sizeof what, "%s: event %d's mode", move, i);
        check_long(seen[i].mode, NotifyNormal, what);
        if (want[i].x >= 0) {
            snprintf(what, sizeof what, "%s: event %d's x", move, i);
            check_long(seen[i].x, want[i].x, what);
            snprintf(what, sizeof what, "%s: event %d's y", move, i);
            check_long(seen[i].y, want[i].y, what);
        }
    }
}

static void check_colours(const char *when, unsigned long b0, unsigned long b1, unsigned long b2, unsigned long b3)
{
    XImage *image = XGetImage(display, bar, 0, 0, BAR_W, BAR_H, AllPlanes, ZPixmap);
    unsigned long want[BUTTONS];
    char what[120];
    int i;
    want[0] = b0, want[1] = b1, want[2] = b2, want[3] = b3;
    for (i = 0; i < BUTTONS; ++i) {
        int left = 5 + i * (BUTTON_W + 5);
        /* Inside the 1-pixel border, away from the label; the wallpaper lines
         * up with the bar's origin, in two neighbouring columns. */
        int x = left + 1 + BUTTON_W - 3, y = 4 + 1 + BUTTON_H - 3;
        snprintf(what, sizeof what, "%s: button %d's face", when, i);
        check_pixel(image, x, y, want[i] == NORMAL ? wallpaper_at(x, y) : want[i], what);
        check_pixel(image, x - 1, y - 1, want[i] == NORMAL ? wallpaper_at(x - 1, y - 1) : want[i], what);
        snprintf(what, sizeof what, "%s: button %d's border, white while lit", when, i);
        check_pixel(image, left, 4, launchers[i].lit ? 0xFFFFFFUL : 0x000000UL, what);
        check_pixel(image, left + BUTTON_W + 1, 4 + BUTTON_H + 1, launchers[i].lit ? 0xFFFFFFUL : 0x000000UL, what);
    }
    check_pixel(image, 2, 2, wallpaper_at(2, 2), "the bar's wallpaper between its buttons");
    check_pixel(image, 1, 3, wallpaper_at(1, 3), "the bar's wallpaper's light row");
    if (image)
        XDestroyImage(image);
}

static void self_test(void)
{
    Crossing seen[8];
    Window root, child;
    int root_x, root_y, win_x, win_y, n, i;
    unsigned int mask;
    XEvent press;
    Window b0 = launchers[0].window, b1 = launchers[1].window, b2 = launchers[2].window;

    for (i = 0; i < BUTTONS; ++i)
        check_true(launcher_of(launchers[i].window) == &launchers[i], "XFindContext gives each button's record");
    check_true(launcher_of(bar) == NULL, "XFindContext of the bar, which has no record");

    check_long(XWarpPointer(display, None, bar, 0, 0, 0, 0, 2, 2), 1, "XWarpPointer onto the bar");
    pump(seen, 8);
    check_colours("pointer on the bar", NORMAL, NORMAL, NORMAL, NORMAL);

    /* Into button 0 (its origin, inside its border, is the bar's (6, 5)). */
    XWarpPointer(display, None, bar, 0, 0, 0, 0, 6 + 10, 5 + 7);
    n = pump(seen, 8);
    {
        Crossing want[2] = {{LeaveNotify, 0, NotifyInferior, 0, 16, 12, 0},
                            {EnterNotify, 0, NotifyAncestor, None, 10, 7, 0}};
        /* A LeaveNotify names the child that held the pointer's first place:
         * none here, it was on the bar itself. */
        want[0].window = bar, want[1].window = b0;
        expect_crossings("bar to button 0", seen, n, want, 2);
    }
    check_true(XQueryPointer(display, bar, &root, &child, &root_x, &root_y, &win_x, &win_y, &mask),
               "XQueryPointer on the bar");
    check_long((long)child, (long)b0, "XQueryPointer's child over button 0");
    check_long(win_x, 16, "XQueryPointer's x in the bar");
    check_long(win_y, 12, "XQueryPointer's y in the bar");
    check_colours("pointer on button 0", LIT, NORMAL, NORMAL, NORMAL);

    /* Sideways to button 1: siblings, so Nonlinear both ways and nothing for the bar. */
    XWarpPointer(display, None, bar, 0, 0, 0, 0, 61 + 20, 5 + 10);
    n = pump(seen, 8);
    {
        Crossing want[2] = {{LeaveNotify, 0, NotifyNonlinear, None, -1, -1, 0},
                            {EnterNotify, 0, NotifyNonlinear, None, 20, 10, 0}};
        want[0].window = b0, want[1].window = b1;
        expect_crossings("button 0 to button 1", seen, n, want, 2);
    }
    check_colours("pointer on button 1", NORMAL, LIT, NORMAL, NORMAL);

    /* Straight to a point of button 2 named in its own coordinates. */
    check_long(XWarpPointer(display, None, b2, 0, 0, 0, 0, 3, 4), 1, "XWarpPointer onto button 2 itself");
    n = pump(seen, 8);
    {
        Crossing want[2] = {{LeaveNotify, 0, NotifyNonlinear, None, -1, -1, 0},
                            {EnterNotify, 0, NotifyNonlinear, None, 3, 4, 0}};
        want[0].window = b1, want[1].window = b2;
        expect_crossings("button 1 to button 2 (warped in its coordinates)", seen, n, want, 2);
    }
    check_true(XQueryPointer(display, b2, &root, &child, &root_x, &root_y, &win_x, &win_y, &mask),
               "XQueryPointer on button 2");
    check_long(win_x, 3, "XQueryPointer's x in button 2");
    check_long(win_y, 4, "XQueryPointer's y in button 2");
    check_long((long)child, None, "XQueryPointer's child of button 2, which has none");

    /* A press: the program's own XSendEvent, as a test driver sends it. */
    memset(&press, 0, sizeof press);
    press.xbutton.type = ButtonPress;
    press.xbutton.window = b2;
    press.xbutton.root = RootWindow(display, DefaultScreen(display));
    press.xbutton.x = 3;
    press.xbutton.y = 4;
    press.xbutton.button = Button1;
    press.xbutton.same_screen = True;
    check_true(XSendEvent(display, b2, False, ButtonPressMask, &press), "XSendEvent of a press");
    XSync(display, False);
    check_true(XCheckTypedWindowEvent(display, b2, ButtonPress, &press), "the sent press is queued for button 2");
    check_true(press.xbutton.send_event, "the sent press has send_event set");
    handle(&press);
    check_true(launchers[2].launched, "button 2 launched");
    check_colours("button 2 pressed", NORMAL, NORMAL, PRESSED, NORMAL);

    /* Back onto the bar's own background: button 2 is left towards its parent. */
    XWarpPointer(display, None, bar, 0, 0, 0, 0, 2, 2);
    n = pump(seen, 8);
    {
        Crossing want[2] = {{LeaveNotify, 0, NotifyAncestor, None, -1, -1, 0},
                            {EnterNotify, 0, NotifyInferior, None, 2, 2, 0}};
        /* An EnterNotify names the child holding the pointer's final place: none. */
        want[0].window = b2, want[1].window = bar;
        expect_crossings("button 2 to the bar", seen, n, want, 2);
    }
}

int main(void)
{
    XEvent event;
    int done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "launcher: cannot open display\n");
        return 1;
    }
    if (selftest_on()) /* out of the way first, so nothing is mapped under the pointer */
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0,
                     DisplayWidth(display, DefaultScreen(display)) - 10, DisplayHeight(display, DefaultScreen(display)) - 10);
    make_bar();
    if (selftest_on()) {
        wait_for_expose(display, bar);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        done = handle(&event);
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, bar);
    XFreePixmap(display, wallpaper);
    XCloseDisplay(display);
    return selftest_result("launcher_bar_crossing");
}
