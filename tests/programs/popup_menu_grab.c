/* A pop-up menu as small programs make one: button 3 in the window maps an
 * override-redirect window at the pointer (XTranslateCoordinates to the root),
 * grabs the pointer for it with XGrabPointer, lights the item under the
 * pointer on MotionNotify and on ButtonRelease takes the item, ungrabs and
 * unmaps the menu; the window below repaints what the menu covered from its
 * Expose events. The chosen item becomes the window's background. q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

#define WIDTH 200
#define HEIGHT 150
#define ITEMS 3
#define ITEM_H 20
#define MENU_W 80
#define MENU_H (ITEMS * ITEM_H)
#define MENU_BG 0xFFFFFFUL
#define MENU_LIT 0x000080UL
#define MAIN_BG 0xE0E0E0UL

static Display *display;
static Window window, menu;
static GC gc;
static int lit = -1, chosen = -1;
static const char *item_names[ITEMS] = {"Red", "Green", "Blue"};
static const unsigned long item_colours[ITEMS] = {0xC00000UL, 0x00A000UL, 0x0000C0UL};

static void draw_menu(void)
{
    int i;
    for (i = 0; i < ITEMS; ++i) {
        XSetForeground(display, gc, i == lit ? MENU_LIT : MENU_BG);
        XFillRectangle(display, menu, gc, 0, i * ITEM_H, MENU_W, ITEM_H);
        XSetForeground(display, gc, i == lit ? MENU_BG : 0x000000UL);
        XDrawString(display, menu, gc, 40, i * ITEM_H + 14, item_names[i], (int)strlen(item_names[i]));
    }
}

static void draw_main(void)
{
    XSetForeground(display, gc, 0x000000UL);
    XDrawRectangle(display, window, gc, 10, 10, WIDTH - 21, HEIGHT - 21);
}

static int pop_up(int x, int y)
{
    int root_x, root_y;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XMoveWindow(display, menu, root_x, root_y);
    XMapRaised(display, menu);
    lit = -1;
    return XGrabPointer(display, menu, True, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                        GrabModeAsync, None, None, CurrentTime);
}

static int item_at(int x, int y)
{
    if (x < 0 || x >= MENU_W || y < 0 || y >= MENU_H)
        return -1;
    return y / ITEM_H;
}

static int handle(XEvent *event)
{
    switch (event->type) {
    case Expose:
        if (event->xexpose.window == menu && event->xexpose.count == 0)
            draw_menu();
        else if (event->xexpose.window == window && event->xexpose.count == 0)
            draw_main();
        break;
    case ButtonPress:
        if (event->xbutton.window == window && event->xbutton.button == Button3)
            pop_up(event->xbutton.x, event->xbutton.y);
        break;
    case MotionNotify:
        if (event->xmotion.window == menu) {
            int x = event->xmotion.x, y = event->xmotion.y;
            if (event->xmotion.is_hint == NotifyHint) {
                /* A hint: where the pointer is now, which also asks for the next. */
                Window root, child;
                int root_x, root_y;
                unsigned mask;
                XQueryPointer(display, menu, &root, &child, &root_x, &root_y, &x, &y, &mask);
            }
            if (item_at(x, y) != lit) {
                lit = item_at(x, y);
                draw_menu();
            }
        }
        break;
    case ButtonRelease:
        if (event->xbutton.window == menu) {
            XUngrabPointer(display, CurrentTime);
            XUnmapWindow(display, menu);
            chosen = item_at(event->xbutton.x, event->xbutton.y);
            if (chosen >= 0) {
                XSetWindowBackground(display, window, item_colours[chosen]);
                XClearWindow(display, window);
                draw_main();
            }
        }
        break;
    case KeyPress:
        return XLookupKeysym(&event->xkey, 0) == XK_q;
    }
    return 0;
}

/* Handles what is queued; counts the events of one type for one window and
 * keeps the last of them. */
static int pump(int type, Window of, XEvent *last)
{
    XEvent event;
    int n = 0;
    XSync(display, False);
    while (XPending(display)) {
        XNextEvent(display, &event);
        if (event.type == type && event.xany.window == of) {
            ++n;
            if (last)
                *last = event;
        }
        handle(&event);
    }
    return n;
}

static void send_button(Window to, int type, int x, int y)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xbutton.type = type;
    event.xbutton.window = to;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button3;
    event.xbutton.state = type == ButtonRelease ? Button3Mask : 0;
    event.xbutton.same_screen = True;
    XSendEvent(display, to, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
}

static void self_test(void)
{
    XWindowAttributes attributes;
    XEvent event;
    XImage *image;
    int main_x, main_y, n, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    Window child;

    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &main_x, &main_y, &child);
    /* The press that pops the menu up, through the program's own handler. */
    send_button(window, ButtonPress, 30, 40);
    XSync(display, False);
    check_true(XCheckTypedWindowEvent(display, window, ButtonPress, &event), "the sent press is queued");
    check_long(pop_up(event.xbutton.x, event.xbutton.y), GrabSuccess, "XGrabPointer for the mapped menu");
    check_long(pump(MapNotify, menu, NULL), 1, "MapNotify of the menu");
    check_true(XGetWindowAttributes(display, menu, &attributes), "XGetWindowAttributes of the menu");
    check_long(attributes.override_redirect, True, "the menu's override_redirect");
    check_long(attributes.map_state, IsViewable, "the menu's map_state");
    check_long(attributes.x, main_x + 30, "the menu's x on the root");
    check_long(attributes.y, main_y + 40, "the menu's y on the root");
    check_long(attributes.width, MENU_W, "the menu's width");

    /* Over the middle item: the motion goes to the grabbing menu. */
    XWarpPointer(display, None, menu, 0, 0, 0, 0, 20, ITEM_H + 5);
    check_true(pump(MotionNotify, menu, &event) >= 1, "MotionNotify to the menu over its middle item");
    check_long(event.xmotion.x, 20, "the motion's x in the menu");
    check_long(event.xmotion.y, ITEM_H + 5, "the motion's y in the menu");
    check_long(lit, 1, "the item lit after the motion");
    image = XGetImage(display, menu, 0, 0, MENU_W, MENU_H, AllPlanes, ZPixmap);
    check_pixel(image, 5, ITEM_H + 2, MENU_LIT, "the lit item's face");
    check_pixel(image, 5, 2, MENU_BG, "the first item, not lit");
    check_pixel(image, 5, 2 * ITEM_H + 2, MENU_BG, "the last item, not lit");
    if (image)
        XDestroyImage(image);

    /* Off the menu, over the main window, which selected no motion: the
     * grab reports it to the menu, relative to the menu. */
    XWarpPointer(display, None, window, 0, 0, 0, 0, 5, 5);
    check_true(pump(MotionNotify, menu, &event) >= 1, "MotionNotify to the menu from outside it");
    check_long(event.xmotion.x, 5 - 30, "the outside motion's x relative to the menu");
    check_long(event.xmotion.y, 5 - 40, "the outside motion's y relative to the menu");
    check_long(event.xmotion.x_root, main_x + 5, "the outside motion's x_root");
    check_long(lit, -1, "no item lit off the menu");

    /* Release over the last item: chosen, ungrabbed, unmapped. */
    XWarpPointer(display, None, menu, 0, 0, 0, 0, 20, 2 * ITEM_H + 5);
    pump(MotionNotify, menu, NULL);
    send_button(menu, ButtonRelease, 20, 2 * ITEM_H + 5);
    check_long(pump(UnmapNotify, menu, NULL), 1, "UnmapNotify of the menu");
    check_long(chosen, 2, "the item chosen by the release");
    check_true(XGetWindowAttributes(display, menu, &attributes), "XGetWindowAttributes after the choice");
    check_long(attributes.map_state, IsUnmapped, "the menu's map_state after the choice");

    /* The main window was cleared to its new background; nothing the menu
     * drew is left in it. Any Expose for the uncovered part lies inside the
     * menu's old place. */
    XSelectInput(display, window, ExposureMask | ButtonPressMask | KeyPressMask);
    XSync(display, False);
    n = 0;
    while (XCheckTypedWindowEvent(display, window, Expose, &event)) {
        ++n;
        if (event.xexpose.x < x0) x0 = event.xexpose.x;
        if (event.xexpose.y < y0) y0 = event.xexpose.y;
        if (event.xexpose.x + event.xexpose.width > x1) x1 = event.xexpose.x + event.xexpose.width;
        if (event.xexpose.y + event.xexpose.height > y1) y1 = event.xexpose.y + event.xexpose.height;
    }
    if (n > 0)
        check_true(x0 >= 30 && y0 >= 40 && x1 <= 30 + MENU_W && y1 <= 40 + MENU_H,
                   "the uncovering Expose events lie within the menu's old place");
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_pixel(image, 30 + 5, 40 + 2 * ITEM_H + 2, item_colours[2], "where the lit item was, the new background");
    check_pixel(image, 30 + 5, 40 + 2, item_colours[2], "where the first item was, the new background");
    check_pixel(image, 150, 100, item_colours[2], "the window's new background");
    check_pixel(image, 10, 10, 0x000000UL, "the frame, drawn again");
    dump_area(image);
    if (image)
        XDestroyImage(image);

    /* Again, with motion hints, as menus that track the pointer lazily
     * select them: the motion comes as a hint, the handler asks
     * XQueryPointer where the pointer is. */
    XSelectInput(display, menu, ExposureMask | StructureNotifyMask | PointerMotionMask | PointerMotionHintMask |
                                    ButtonReleaseMask);
    XMapRaised(display, menu);
    pump(MapNotify, menu, NULL);
    lit = -1;
    check_long(XGrabPointer(display, menu, True, ButtonReleaseMask | PointerMotionMask | PointerMotionHintMask,
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
               GrabSuccess, "XGrabPointer with motion hints");
    XWarpPointer(display, None, menu, 0, 0, 0, 0, 20, 5);
    check_true(pump(MotionNotify, menu, &event) >= 1, "MotionNotify under a hint grab");
    check_long(event.xmotion.is_hint, NotifyHint, "the motion's is_hint under PointerMotionHintMask");
    check_long(lit, 0, "the item lit from XQueryPointer after the hint");
    XWarpPointer(display, None, menu, 0, 0, 0, 0, 20, ITEM_H + 5);
    check_true(pump(MotionNotify, menu, &event) >= 1, "another hint after XQueryPointer asked for it");
    check_long(lit, 1, "the item lit after the second hint");
    XUngrabPointer(display, CurrentTime);
    XUnmapWindow(display, menu);
    pump(UnmapNotify, menu, NULL);
}

int main(void)
{
    XEvent event;
    XSetWindowAttributes attributes;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "popup_menu: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    if (selftest_on()) /* out of the way first, so nothing is mapped under the pointer */
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0,
                     DisplayWidth(display, DefaultScreen(display)) - 10, DisplayHeight(display, DefaultScreen(display)) - 10);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 60, 60, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), MAIN_BG);
    XStoreName(display, window, "popup_menu");
    XSelectInput(display, window, ExposureMask | ButtonPressMask | KeyPressMask);
    attributes.override_redirect = True;
    attributes.background_pixel = MENU_BG;
    attributes.border_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask | StructureNotifyMask | PointerMotionMask | ButtonReleaseMask;
    menu = XCreateWindow(display, RootWindow(display, screen), 0, 0, MENU_W, MENU_H, 1, CopyFromParent,
                         InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask,
                         &attributes);
    gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        done = handle(&event);
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, menu);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("popup_menu_grab");
}
