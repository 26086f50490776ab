/* Overlapping cards as a card game or a desktop of panels keeps them: child
 * windows raised, lowered, restacked and circulated, the order read back with
 * XQueryTree, the parent told of each change through SubstructureNotifyMask
 * (ConfigureNotify's above, CirculateNotify's place) and each card repainting
 * what it gets back from its Expose events. A click raises a card; q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* Builds a table window with three overlapping child cards and, in a self-test, changes their
   stacking step by step. After a step, self_test compares the order from XQueryTree, the notify
   events sent to the table, the Expose areas of the cards and a few pixels with what the geometry
   predicts. The steps depend on each other: each starts from the order the previous one left, and
   events not read by one check stay queued for the next. Outside a self-test, main just raises
   clicked cards until q is pressed. */
#define WIDTH 200
#define HEIGHT 130
#define CARDS 3
#define PAPER 0xFFFFFFUL

static Display *display;
static Window table, cards[CARDS];
static const unsigned long card_colours[CARDS] = {0xC00000UL, 0x00A000UL, 0x0000C0UL};
static const char *card_names = "ABC";

/* Written by on_error while Xlib processes replies and events; self_test clears errors before the
   request it expects to fail. */
static int errors, error_code;

/* Xlib's default handler ends the program on a protocol error. This one records the error and
   returns, so the test can go on and inspect it. */
static int on_error(Display *d, XErrorEvent *error)
{
    (void)d;
    ++errors;
    error_code = error->error_code;
    return 0;
}

static char name_of(Window w)
{
    int i;
    for (i = 0; i < CARDS; ++i)
        if (cards[i] == w)
            return card_names[i];
    /* None gets its own letter because ConfigureNotify reports it as above when the window is at
       the bottom. A window that is not a card shows as '?'. */
    return w == None ? '-' : '?';
}

/* The stacking order, bottom to top, as letters. */
static void order(char *out)
{
    Window root, parent, *children = NULL;
    unsigned n = 0, i;
    out[0] = '\0';
    /* A failed query leaves the empty string, which check_order then reports as a mismatch. */
    if (!XQueryTree(display, table, &root, &parent, &children, &n))
        return;
    /* The cap of 8 letters plus the terminator fits the 16-byte buffer check_order passes in.
       Raise both together if more children are added. */
    for (i = 0; i < n && i < 8; ++i)
        out[i] = name_of(children[i]);
    out[i] = '\0';
    /* Xlib allocates the child list and the caller frees it; a table without children may give
       NULL. */
    if (children)
        XFree(children);
}

static void check_order(const char *expected, const char *what)
{
    char actual[16];
    order(actual);
    if (strcmp(actual, expected) != 0) {
        printf("FAIL: %s: stacking %s, expected %s\n", what, actual, expected);
        ++selftest_failures;
    }
}

/* The next structure event for the table (ConfigureNotify or CirculateNotify),
 * the rest handled or dropped. */
static int next_structure(int type, XEvent *out)
{
    /* The round trip makes the server process the earlier requests, so their events are in the
       queue before the check, which does not block. */
    XSync(display, False);
    /* Events on the table's children are matched by the window they were reported to, the table,
       while xconfigure.window names the child that changed. A match is removed from the queue;
       events of other types stay there. */
    while (XCheckTypedWindowEvent(display, table, type, out))
        if (type != ConfigureNotify || out->xconfigure.window != table)
            return 1;
    return 0;
}

static void check_colours(const char *when, unsigned long ab, unsigned long bc, unsigned long a_only)
{
    /* An image of the parent includes its visible children, so it shows the cards as stacked. The
       request also follows earlier ones in order, so no XSync is needed first. */
    XImage *image = XGetImage(display, table, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    char what[120];
    snprintf(what, sizeof what, "%s: where A and B overlap", when);
    /* The cards lie at A (10,10)-(90,70), B (50,30)-(130,90) and C (90,50)-(170,110). So (60,40)
       is in A and B alone, (100,70) in B and C alone, and (5,125) in none. A and C only touch at x
       = 90. */
    check_pixel(image, 60, 40, ab, what);
    snprintf(what, sizeof what, "%s: where B and C overlap", when);
    check_pixel(image, 100, 70, bc, what);
    snprintf(what, sizeof what, "%s: A alone", when);
    check_pixel(image, 20, 20, a_only, what);
    check_pixel(image, 5, 125, PAPER, "the table");
    if (image)
        XDestroyImage(image);
}

/* Expose events of one card, added up: their count and bounding box. */
static int exposed(Window card, int *x0, int *y0, int *x1, int *y1)
{
    XEvent event;
    int n = 0;
    *x0 = *y0 = 1 << 20;
    *x1 = *y1 = -1;
    XSync(display, False);
    while (XCheckTypedWindowEvent(display, card, Expose, &event)) {
        ++n;
        /* The server may split one exposed area into several rectangles, so the sum is compared
           and not single events: (40,20)-(80,40) and (40,40)-(80,60) give (40,20)-(80,60). The
           extreme starting values let the first rectangle set all four edges. */
        if (event.xexpose.x < *x0) *x0 = event.xexpose.x;
        if (event.xexpose.y < *y0) *y0 = event.xexpose.y;
        if (event.xexpose.x + event.xexpose.width > *x1) *x1 = event.xexpose.x + event.xexpose.width;
        if (event.xexpose.y + event.xexpose.height > *y1) *y1 = event.xexpose.y + event.xexpose.height;
    }
    return n;
}

static void check_exposed(Window card, int x0, int y0, int x1, int y1, const char *what)
{
    int ax0, ay0, ax1, ay1;
    char text[160];
    int n = exposed(card, &ax0, &ay0, &ax1, &ay1);
    snprintf(text, sizeof text, "%s: Expose events of card %c", what, name_of(card));
    check_true(n >= 1, text);
    /* Without an event the box still holds its starting values, so it is compared only when
       something arrived. */
    if (n >= 1 && (ax0 != x0 || ay0 != y0 || ax1 != x1 || ay1 != y1)) {
        printf("FAIL: %s: card %c exposed (%d,%d)-(%d,%d), expected (%d,%d)-(%d,%d)\n", what, name_of(card), ax0,
               ay0, ax1, ay1, x0, y0, x1, y1);
        ++selftest_failures;
    }
}

static void self_test(void)
{
    Window a = cards[0], b = cards[1], c = cards[2], list[3];
    XEvent event;
    XWindowChanges changes;
    int x0, y0, x1, y1, i;

    /* Drop the first exposures. */
    for (i = 0; i < CARDS; ++i)
        exposed(cards[i], &x0, &y0, &x1, &y1);
    check_order("ABC", "as created");
    check_colours("as created", card_colours[1], card_colours[2], card_colours[0]);

    XRaiseWindow(display, a);
    check_order("BCA", "A raised");
    check_true(next_structure(ConfigureNotify, &event), "ConfigureNotify for raising A");
    check_long((long)event.xconfigure.window, (long)a, "raising A: ConfigureNotify's window");
    check_long(name_of(event.xconfigure.above), 'C', "raising A: ConfigureNotify's above (the sibling below)");
    check_long(event.xconfigure.x, 10, "raising A: ConfigureNotify's x");
    check_long(event.xconfigure.width, 80, "raising A: ConfigureNotify's width");
    /* What B covered of A: (50, 30)-(90, 70) on the table, (40, 20)-(80, 60) in A. */
    check_exposed(a, 40, 20, 80, 60, "raising A");
    check_long(exposed(b, &x0, &y0, &x1, &y1), 0, "raising A: Expose events of B, which lost nothing");
    check_colours("A raised", card_colours[0], card_colours[2], card_colours[0]);

    XLowerWindow(display, c);
    check_order("CBA", "C lowered");
    check_true(next_structure(ConfigureNotify, &event), "ConfigureNotify for lowering C");
    check_long(name_of(event.xconfigure.above), '-', "lowering C: ConfigureNotify's above is None");
    /* What C covered of B: (90, 50)-(130, 90) on the table, (40, 20)-(80, 60) in B. */
    check_exposed(b, 40, 20, 80, 60, "lowering C");
    check_colours("C lowered", card_colours[0], card_colours[1], card_colours[0]);

    /* C keeps its place at the bottom, A goes under it and B under A. */
    list[0] = c, list[1] = a, list[2] = b;
    /* The list runs from top to bottom, the reverse of the letters order() gives: C, A, B reads
       back as BAC. */
    XRestackWindows(display, list, 3);
    check_order("BAC", "restacked C, A, B from the top");
    check_colours("restacked", card_colours[0], card_colours[2], card_colours[0]);
    /* Drains the restack's events, so that the ConfigureNotify read after C is put below A is the
       one for that request. */
    while (next_structure(ConfigureNotify, &event))
        ;

    /* Up: the lowest child that something covers goes to the top. */
    XCirculateSubwindowsUp(display, table);
    check_order("ACB", "circulated up");
    check_true(next_structure(CirculateNotify, &event), "CirculateNotify for circulating up");
    check_long(name_of(event.xcirculate.window), 'B', "circulating up: CirculateNotify's window");
    check_long(event.xcirculate.place, PlaceOnTop, "circulating up: CirculateNotify's place");
    check_colours("circulated up", card_colours[1], card_colours[1], card_colours[0]);

    /* Down: the highest child that covers something goes to the bottom. */
    XCirculateSubwindowsDown(display, table);
    check_order("BAC", "circulated down");
    check_true(next_structure(CirculateNotify, &event), "CirculateNotify for circulating down");
    check_long(name_of(event.xcirculate.window), 'B', "circulating down: CirculateNotify's window");
    check_long(event.xcirculate.place, PlaceOnBottom, "circulating down: CirculateNotify's place");

    /* Below a named sibling. */
    changes.sibling = a;
    changes.stack_mode = Below;
    /* From BAC, C moves to just under A, giving BCA. The event's above names the sibling directly
       beneath C, which is now B. */
    XConfigureWindow(display, c, CWSibling | CWStackMode, &changes);
    check_order("BCA", "C put below A");
    check_true(next_structure(ConfigureNotify, &event), "ConfigureNotify for putting C below A");
    check_long(name_of(event.xconfigure.above), 'B', "putting C below A: ConfigureNotify's above");

    XUnmapWindow(display, a);
    check_order("BCA", "A unmapped, still a child");
    check_colours("A unmapped", card_colours[1], card_colours[2], PAPER);
    XDestroyWindow(display, b);
    check_order("CA", "B destroyed");
    check_colours("B destroyed", PAPER, card_colours[2], PAPER);

    /* A pane of glass over the table takes clicks and draws nothing. */
    {
        XSetWindowAttributes attributes;
        XWindowAttributes got;
        Window glass;
        attributes.event_mask = ButtonPressMask;
        /* An InputOnly window must have depth 0 and border width 0, or creating it fails with
           BadMatch. */
        glass = XCreateWindow(display, table, 0, 0, WIDTH, HEIGHT, 0, 0, InputOnly, CopyFromParent, CWEventMask,
                              &attributes);
        XMapRaised(display, glass);
        XSync(display, False);
        check_colours("under the glass", PAPER, card_colours[2], PAPER);
        check_true(XGetWindowAttributes(display, glass, &got), "XGetWindowAttributes of the glass");
        check_long(got.class, InputOnly, "the glass's class");
        check_long(got.map_state, IsViewable, "the glass's map_state");
        XSetErrorHandler(on_error);
        errors = 0;
        XClearArea(display, glass, 0, 0, 10, 10, False);
        /* Errors arrive asynchronously; without this round trip the counter could be read before
           the handler has run. */
        XSync(display, False);
        check_long(errors, 1, "XClearArea of an InputOnly window: errors");
        check_long(error_code, BadMatch, "XClearArea of an InputOnly window is BadMatch");
        /* NULL brings back Xlib's default handler, so a later unexpected error ends the program
           again. */
        XSetErrorHandler(NULL);
        XDestroyWindow(display, glass);
    }

    /* The table unmapped: its mapped cards are unviewable, not unmapped. */
    {
        XWindowAttributes got;
        XUnmapWindow(display, table);
        XSync(display, False);
        XGetWindowAttributes(display, c, &got);
        check_long(got.map_state, IsUnviewable, "a mapped card of the unmapped table");
        XGetWindowAttributes(display, a, &got);
        check_long(got.map_state, IsUnmapped, "the unmapped card of the unmapped table");
        /* C was never unmapped itself, so mapping its parent is enough to make it viewable again. */
        XMapWindow(display, table);
        XSync(display, False);
        XGetWindowAttributes(display, c, &got);
        check_long(got.map_state, IsViewable, "the card once the table is mapped again");
    }
}

int main(void)
{
    XEvent event;
    XSetWindowAttributes attributes;
    int screen, i, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cards: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    table = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0,
                                BlackPixel(display, screen), PAPER);
    XStoreName(display, table, "cards");
    XSelectInput(display, table, ExposureMask | KeyPressMask | SubstructureNotifyMask);
    attributes.event_mask = ExposureMask | ButtonPressMask;
    for (i = 0; i < CARDS; ++i) {
        attributes.background_pixel = card_colours[i];
        /* Each card is 80 by 60 and starts 40 right of and 20 below the last one. The coordinates
           in self_test are worked out from these numbers. The background pixel lets the server
           repaint exposed parts, so no drawing code is needed. */
        cards[i] = XCreateWindow(display, table, 10 + 40 * i, 10 + 20 * i, 80, 60, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    }
    XMapSubwindows(display, table);
    XMapWindow(display, table);
    if (selftest_on()) {
        wait_for_expose(display, table);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* Cards select ButtonPress and the table does not, so the event's window is a card. Key
           presses are not selected by the cards and propagate up to the table. */
        if (event.type == ButtonPress)
            XRaiseWindow(display, event.xbutton.window);
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
    }
    XDestroyWindow(display, table);
    XCloseDisplay(display);
    return selftest_result("window_stack_cards");
}
