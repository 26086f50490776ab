/* A two-pane text editor in the style of small X editors: each pane is a
 * child window with its own buffer, typed into with XLookupString of the key
 * presses it gets (Shift, Return and BackSpace included), drawn with
 * XDrawImageString in the "fixed" font and an insertion cursor made with
 * GXinvert. The panes follow the top window's size from its ConfigureNotify
 * with XMoveResizeWindow. A click picks the pane that takes the keys. The
 * self-test types by sending key presses with XSendEvent. Escape quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* The starting size of the top window only; the live size is in top_width and top_height. The
   self-test works out its first pixel positions from these two, so with 300 the left pane is x 0
   to 149, the divider is x 150 and the right pane starts at x 151. */
#define WIDTH 300
#define HEIGHT 160
#define LINES 4
#define COLUMNS 40
#define PANE_BG 0xFFFFFFUL
/* Differs from PANE_BG so that a pixel check can tell the box painted by XDrawImageString from
   bare pane, even when the text is all spaces. */
#define TEXT_BG 0xFFFFE0UL
#define DIVIDER 0x404040UL

/* The insertion point has no field of its own: it is the end of the text on the current line. Each
   row stays NUL-terminated and holds at most COLUMNS characters, and lines after the current one
   are still empty because the line index only grows. */
typedef struct {
    Window window;
    char text[LINES][COLUMNS + 1];
    int line;
} Pane;

static Display *display;
static Window top;
static Pane panes[2];
/* The cursor has a GC of its own because it inverts pixels instead of painting a colour; drawing
   it twice in the same place restores what was there. */
static GC text_gc, cursor_gc;
static XFontStruct *font;
/* The last size that layout was run for. It changes only when handle sees a ConfigureNotify, so
   the self-test can wait on it. */
static int top_width = WIDTH, top_height = HEIGHT;
static int exposure_series[2]; /* Expose events with count 0, per pane */


static int line_height(void)
{
    return font->ascent + font->descent;
}

static int baseline(int line)
{
    return 2 + font->ascent + line * line_height();
}

/* Toggles the cursor, and works out its place from the current line and its text. A caller that
   changes either must call this before the change, to remove the old cursor, and again after it,
   to show the new one. An odd number of calls in between leaves a stale bar behind. */
static void draw_cursor(Pane *pane)
{
    const char *text = pane->text[pane->line];
    int x = 4 + XTextWidth(font, text, (int)strlen(text));
    XFillRectangle(display, pane->window, cursor_gc, x, baseline(pane->line) - font->ascent, 2,
                   (unsigned)line_height());
}

/* Expects a pane whose background has just been painted, as it is when an Expose arrives: the
   cursor is inverted onto it, so drawing over a cursor that is still visible would erase it
   instead. */
static void draw_pane(Pane *pane)
{
    int line;
    for (line = 0; line < LINES; ++line)
        if (pane->text[line][0])
            XDrawImageString(display, pane->window, text_gc, 4, baseline(line), pane->text[line],
                             (int)strlen(pane->text[line]));
    draw_cursor(pane);
}

/* Returns NULL for a window that is not a pane, the top window included; handle uses that to tell
   the two apart. */
static Pane *pane_of(Window window)
{
    return window == panes[0].window ? &panes[0] : window == panes[1].window ? &panes[1] : NULL;
}

/* One key press in a pane, as the editor takes it; returns the keysym. */
static KeySym type_key(Pane *pane, XKeyEvent *key)
{
    /* XLookupString does not terminate this with a NUL, so only the first n bytes may be read. */
    char text[8];
    KeySym keysym;
    int n = XLookupString(key, text, sizeof text, &keysym, NULL);
    char *line = pane->text[pane->line];
    size_t length = strlen(line);
    /* Must come before any edit, while the line and its length still give the place where the
       cursor was drawn. */
    draw_cursor(pane); /* off */
    /* On the last line this test fails, and the carriage return then also fails the printable test
       below, so Return does nothing there. */
    if (keysym == XK_Return && pane->line < LINES - 1) {
        ++pane->line;
    } else if (keysym == XK_BackSpace && length > 0) {
        /* From here the line is one shorter than length says, which is why the calls below use
           length - 1. */
        line[length - 1] = '\0';
        /* A width of 0 clears to the right edge of the pane, and False asks for no Expose events.
           The x is the end of the shortened text: for "ab" with 6-pixel characters it is 4 + 6 =
           10, the left edge of the b. */
        XClearArea(display, pane->window, 4 + XTextWidth(font, line, (int)length - 1),
                   baseline(pane->line) - font->ascent, 0, (unsigned)line_height(), False);
        XDrawImageString(display, pane->window, text_gc, 4, baseline(pane->line), line, (int)length - 1);
    } else if (n == 1 && text[0] >= ' ' && length < COLUMNS) {
        /* The length test keeps room for the terminator: at length 39 the character goes to index
           39 and the NUL to index 40, the last of the row. Control characters, such as the one
           Escape yields, fail the test against the space and are not stored. */
        line[length] = text[0];
        line[length + 1] = '\0';
        XDrawImageString(display, pane->window, text_gc, 4, baseline(pane->line), line, (int)length + 1);
    }
    draw_cursor(pane); /* on again */
    return keysym;
}

/* Splits the width around a divider one pixel wide, which is simply the top window's background
   showing through. At 300 the panes are 150 and 149 wide; at 400 they are 200 and 199, with the
   right one at x 201. */
static void layout(void)
{
    int left = top_width / 2;
    XMoveResizeWindow(display, panes[0].window, 0, 0, (unsigned)left, (unsigned)top_height);
    XMoveResizeWindow(display, panes[1].window, left + 1, 0, (unsigned)(top_width - left - 1), (unsigned)top_height);
}

/* Returns nonzero when the program should quit, which only Escape brings about. The main loop
   obeys the result; pump ignores it. */
static int handle(XEvent *event)
{
    Pane *pane;
    switch (event->type) {
    case ConfigureNotify:
        /* A ConfigureNotify also comes when the window merely moves, so an unchanged size is
           skipped and the panes are not laid out again. */
        if (event->xconfigure.window == top &&
            (event->xconfigure.width != top_width || event->xconfigure.height != top_height)) {
            top_width = event->xconfigure.width;
            top_height = event->xconfigure.height;
            layout();
        }
        break;
    case Expose:
        /* A count of 0 marks the last Expose of a series. Drawing once per series matters because
           a second draw_pane without a fresh background would invert the cursor away. */
        if (event->xexpose.count == 0 && (pane = pane_of(event->xexpose.window)) != NULL) {
            ++exposure_series[pane - panes];
            draw_pane(pane);
        }
        break;
    case ButtonPress:
        if (pane_of(event->xbutton.window))
            XSetInputFocus(display, event->xbutton.window, RevertToParent, CurrentTime);
        break;
    case KeyPress:
        /* A key press in a pane edits its text and may also quit; one that reaches the top window
           is only tested for Escape. */
        if ((pane = pane_of(event->xkey.window)) != NULL)
            return type_key(pane, &event->xkey) == XK_Escape;
        return XLookupKeysym(&event->xkey, 0) == XK_Escape;
    }
    return 0;
}

/* XSync waits until the server has handled the requests sent so far, so the events they caused are
   queued before the loop starts to empty the queue. */
static void pump(void)
{
    XEvent event;
    XSync(display, False);
    while (XPending(display)) {
        XNextEvent(display, &event);
        handle(&event);
    }
}

/* Sends a key press to a pane as a test driver does and returns what
 * XLookupString made of it. */
static KeySym send_key(Window to, KeySym keysym, unsigned state, char *text, int *count)
{
    XEvent event;
    KeySym looked_up = NoSymbol;
    memset(&event, 0, sizeof event);
    event.xkey.type = KeyPress;
    event.xkey.window = to;
    event.xkey.root = DefaultRootWindow(display);
    /* A key code stands for a key, not a character: h and H share one, and the Shift bit in state
       is what makes XLookupString return the capital. */
    event.xkey.keycode = XKeysymToKeycode(display, keysym);
    event.xkey.state = state;
    event.xkey.same_screen = True;
    XSendEvent(display, to, False, KeyPressMask, &event);
    XSync(display, False);
    /* Takes the event off the queue to look it up, then puts it back so that pump runs it through
       handle and the pane really types it. A count of -1 tells the caller that no key press
       arrived. */
    if (XCheckTypedWindowEvent(display, to, KeyPress, &event)) {
        *count = XLookupString(&event.xkey, text, 8, &looked_up, NULL);
        XPutBackEvent(display, &event);
        pump();
    } else {
        *count = -1;
    }
    return looked_up;
}

/* Letters, digits and the space have keysyms equal to their character codes. A capital is sent as
   its small letter with Shift, so 'H' becomes XK_h plus ShiftMask; no other character gets Shift. */
static void type_text(Window to, const char *text)
{
    char out[8];
    int n;
    for (; *text; ++text) {
        char c = *text;
        int upper = c >= 'A' && c <= 'Z';
        KeySym keysym = c == ' ' ? XK_space : upper ? (KeySym)(c - 'A' + XK_a) : (KeySym)c;
        send_key(to, keysym, upper ? ShiftMask : 0, out, &n);
    }
}

static void check_box(XImage *image, int pane_x, int line, int cells, const char *what)
{
    /* A line of spaces: XDrawImageString's box is cells wide, from the
     * baseline's ascent above to its descent below, in the GC's background. */
    int w = XTextWidth(font, " ", 1), x0 = pane_x + 4, y0 = baseline(line) - font->ascent;
    /* The last row inside the box, as the descent rows start at the baseline itself; y1 + 1 is
       then the first row below. The line underneath must be empty for that check to hold. The
       right side is not tested here because the cursor may stand there. */
    int y1 = baseline(line) + font->descent - 1;
    char text[120];
    snprintf(text, sizeof text, "%s: the box's top-left", what);
    check_pixel(image, x0, y0, TEXT_BG, text);
    snprintf(text, sizeof text, "%s: the box's bottom-right", what);
    check_pixel(image, x0 + cells * w - 1, y1, TEXT_BG, text);
    snprintf(text, sizeof text, "%s: left of the box", what);
    check_pixel(image, x0 - 1, y0, PANE_BG, text);
    snprintf(text, sizeof text, "%s: below the box", what);
    check_pixel(image, x0, y1 + 1, PANE_BG, text);
}

/* The steps build on each other: the keys typed first leave the texts that the later pixel checks
   rely on, before and after the resize. Both panes must already have been drawn once, since typing
   only updates parts of them. */
static void self_test(void)
{
    char out[8];
    int n, x, y, ink = 0, wait;
    KeySym keysym;
    XImage *image;
    XEvent event;
    Window root;
    int gx, gy;
    unsigned gw, gh, border, depth;
    int cw = XTextWidth(font, "M", 1);

    check_long(XTextWidth(font, "Hi there", 8), 8 * cw, "XTextWidth of 8 characters of a fixed font");
    check_true(font->min_bounds.width == font->max_bounds.width, "the fixed font's widths are all one");

    /* Key presses as XLookupString reads them. */
    keysym = send_key(panes[0].window, XK_h, ShiftMask, out, &n);
    check_long(n, 1, "XLookupString's count for Shift+h");
    check_long((long)keysym, XK_H, "XLookupString's keysym for Shift+h");
    check_long(out[0], 'H', "XLookupString's text for Shift+h");
    type_text(panes[0].window, "i   x");
    keysym = send_key(panes[0].window, XK_Return, 0, out, &n);
    check_long((long)keysym, XK_Return, "XLookupString's keysym for Return");
    /* The -1 stands in when the count is not 1, so out is not read unless it was filled. */
    check_long(n == 1 ? out[0] : -1, '\r', "XLookupString's text for Return");
    type_text(panes[0].window, "   ");
    type_text(panes[1].window, "ab");
    keysym = send_key(panes[1].window, XK_BackSpace, 0, out, &n);
    check_long(n == 1 ? out[0] : -1, '\b', "XLookupString's text for BackSpace");
    check_true(strcmp(panes[0].text[0], "Hi   x") == 0, "the left pane's first line reads \"Hi   x\"");
    check_true(strcmp(panes[0].text[1], "   ") == 0, "the left pane's second line is three spaces");
    check_true(strcmp(panes[1].text[0], "a") == 0, "the right pane's line after BackSpace reads \"a\"");

    /* An image of the top window includes its visible child windows, so positions in the right
       pane need its offset of WIDTH / 2 + 1 added. */
    image = XGetImage(display, top, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    check_box(image, 0, 1, 3, "three spaces in the left pane");
    /* The cursor, inverted white, after the three spaces. */
    check_pixel(image, 4 + 3 * cw, baseline(1), 0x000000UL, "the cursor after three spaces");
    /* The cursor is 2 pixels wide, so the offset of 2 is the first column past it. */
    check_pixel(image, 4 + 3 * cw + 2, baseline(1), PANE_BG, "right of the cursor");
    /* The cursor on the first line was taken off again. */
    check_pixel(image, 4 + 6 * cw, baseline(0), PANE_BG, "where the first line's cursor was");
    /* BackSpace cleared the b: its cell is the pane's background again. */
    check_pixel(image, WIDTH / 2 + 1 + 4 + cw + 3, baseline(0) - 1, PANE_BG, "the erased b's cell in the right pane");
    /* Looks for black pixels in the first character cell. The mask drops any bits above the 24
       colour bits, which need not be zero. */
    for (y = baseline(0) - font->ascent; y < baseline(0) + font->descent; ++y)
        for (x = 4; x < 4 + cw; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0)
                ++ink;
    check_true(ink > 3, "the H's cell has ink");
    check_pixel(image, WIDTH / 2, 50, DIVIDER, "the divider between the panes");
    if (image)
        XDestroyImage(image);

    /* A click gives a pane the keys; what is sent to InputFocus reaches it. */
    {
        XEvent click;
        Window focus = None, child;
        int revert = 0, tx = 0, ty = 0;
        memset(&click, 0, sizeof click);
        click.xbutton.type = ButtonPress;
        click.xbutton.window = panes[1].window;
        click.xbutton.button = Button1;
        click.xbutton.same_screen = True;
        XSendEvent(display, panes[1].window, False, ButtonPressMask, &click);
        pump();
        XGetInputFocus(display, &focus, &revert);
        check_long((long)focus, (long)panes[1].window, "XGetInputFocus after the click on the right pane");
        check_long(revert, RevertToParent, "XGetInputFocus's revert_to");
        /* Only the pane selects button presses, so only it can take this one. */
        XSendEvent(display, InputFocus, False, ButtonPressMask, &click);
        XSync(display, False);
        check_true(XCheckTypedWindowEvent(display, panes[1].window, ButtonPress, &click),
                   "a press sent to InputFocus reaches the focused pane");
        check_true(XTranslateCoordinates(display, panes[1].window, panes[0].window, 2, 3, &tx, &ty, &child),
                   "XTranslateCoordinates from pane to pane");
        /* The left pane sits at the top window's origin, so the answer is the right pane's own
           offset plus the point: 151 + 2 = 153. */
        check_long(tx, WIDTH / 2 + 1 + 2, "the right pane's (2, 3) in the left pane: x");
        check_long(ty, 3, "the right pane's (2, 3) in the left pane: y");
    }

    /* The window grows; the panes follow its ConfigureNotify. */
    exposure_series[1] = 0;
    XResizeWindow(display, top, 400, 200);
    /* Takes only the top window's ConfigureNotify and gives up after 100 rounds. The panes' Expose
       events stay queued for the pump below, which also waits for the move requests that layout
       sends. */
    for (wait = 0; wait < 100 && top_width != 400; ++wait) {
        XSync(display, False);
        if (XCheckTypedWindowEvent(display, top, ConfigureNotify, &event))
            handle(&event);
    }
    check_long(top_width, 400, "ConfigureNotify's width after XResizeWindow");
    check_long(top_height, 200, "ConfigureNotify's height after XResizeWindow");
    pump();
    check_true(XGetGeometry(display, panes[1].window, &root, &gx, &gy, &gw, &gh, &border, &depth),
               "XGetGeometry of the right pane");
    check_long(gx, 201, "the right pane's x after the resize");
    check_long((long)gw, 199, "the right pane's width after the resize");
    check_long((long)gh, 200, "the right pane's height after the resize");
    image = XGetImage(display, top, 0, 0, 400, 200, AllPlanes, ZPixmap);
    check_box(image, 0, 1, 3, "three spaces in the left pane after the resize");
    check_pixel(image, 200, 180, DIVIDER, "the divider's new place");
    check_pixel(image, 150, 180, PANE_BG, "the left pane where the divider was");
    /* One XMoveResizeWindow both moves and widens the pane, and it should cost a single redraw.
       The counter was cleared before the resize, so earlier exposures do not count. */
    check_long(exposure_series[1], 1, "Expose series of the right pane for its XMoveResizeWindow");
    check_pixel(image, 201 + 4 + cw, baseline(0), 0x000000UL, "the right pane's cursor at its new place");
    dump_area(image);
    if (image)
        XDestroyImage(image);
}

int main(void)
{
    XEvent event;
    XSetWindowAttributes attributes;
    XGCValues values;
    int screen, i, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "editor: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    font = XLoadQueryFont(display, "fixed");
    if (!font) {
        fprintf(stderr, "editor: no font \"fixed\"\n");
        return 1;
    }
    top = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0,
                              BlackPixel(display, screen), DIVIDER);
    XStoreName(display, top, "editor");
    XSelectInput(display, top, StructureNotifyMask | KeyPressMask);
    attributes.background_pixel = PANE_BG;
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask;
    for (i = 0; i < 2; ++i) {
        memset(panes[i].text, 0, sizeof panes[i].text);
        /* A window may not have zero width or height, so 1 x 1 serves until layout gives the real
           size, which happens before the panes are mapped. */
        panes[i].window = XCreateWindow(display, top, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWBackPixel | CWEventMask, &attributes);
    }
    layout();
    values.font = font->fid;
    values.foreground = BlackPixel(display, screen);
    values.background = TEXT_BG;
    text_gc = XCreateGC(display, top, GCFont | GCForeground | GCBackground, &values);
    /* The structure still holds the text GC's values, but XCreateGC reads only the fields named in
       its mask. The plane mask limits the inversion to the 24 colour bits. */
    values.function = GXinvert;
    values.plane_mask = 0xFFFFFF;
    cursor_gc = XCreateGC(display, top, GCFunction | GCPlaneMask, &values);
    /* The panes become visible only once the top window is mapped too, so they appear together
       with it. */
    XMapSubwindows(display, top);
    XMapWindow(display, top);
    if (selftest_on()) {
        wait_for_expose(display, panes[1].window);
        draw_pane(&panes[1]); /* the Expose the wait took */
        pump();
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        done = handle(&event);
    }
    /* The GCs and the font must go while the connection is open. Destroying the top window
       destroys both panes with it. */
    XFreeGC(display, text_gc);
    XFreeGC(display, cursor_gc);
    XFreeFont(display, font);
    XDestroyWindow(display, top);
    XCloseDisplay(display);
    return selftest_result("editor_panes_text");
}
