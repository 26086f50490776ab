/* What a program tells the window manager, done the way programs set it up:
 * name and class, size hints with only some fields set, WM_DELETE_WINDOW,
 * and an EWMH title in UTF-8. Reads each back, as a program that restores
 * its state or a test of it does. The close box or q quits. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* Sets window manager properties on a window and reads them back through Xlib's matching getters
   and through raw XGetWindowProperty calls. set_up runs before the window is mapped and fills the
   shared atoms, which self_test and main's loop then rely on. self_test goes on to a property of
   its own to check partial reads, type mismatches, deletion and the events these changes cause. In
   a normal run main only waits for q or the close message. */
static Display *display;
static Window window;
static Atom wm_delete_window, wm_protocols, net_wm_name, utf8_string;

static void set_up(void)
{
    /* The XAlloc functions return zeroed structures, so fields not set below are 0. The setters
       send the contents to the server, which is why the structures can be freed at the end of this
       function. */
    XSizeHints *size = XAllocSizeHints();
    XClassHint *class_hint = XAllocClassHint();
    XWMHints *wm = XAllocWMHints();
    /* The title is 12 characters but 15 bytes in UTF-8, as the accented letter takes two bytes and
       the dash three. self_test holds the same literal, so change both together. */
    const char *title = "Caf\xc3\xa9 \xe2\x80\x94 props";

    XStoreName(display, window, "props");
    /* These point at string literals; XFree of the structure later does not touch them. */
    class_hint->res_name = "props";
    class_hint->res_class = "Props";
    XSetClassHint(display, window, class_hint);
    /* Minimum and increments only: no USPosition, USSize, PPosition, PSize. */
    size->flags = PMinSize | PResizeInc;
    /* The flags say which fields count, so a value stored without its flag would be ignored by
       readers. */
    size->min_width = 100;
    size->min_height = 80;
    size->width_inc = 10;
    size->height_inc = 20;
    XSetWMNormalHints(display, window, size);
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XSetWMHints(display, window, wm);
    wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wm_delete_window, 1);
    net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    utf8_string = XInternAtom(display, "UTF8_STRING", False);
    /* Format 8 counts bytes, so the length is strlen of the title, without the terminating zero. */
    XChangeProperty(display, window, net_wm_name, utf8_string, 8, PropModeReplace,
                    (const unsigned char *)title, (int)strlen(title));
    XFree(size);
    XFree(class_hint);
    XFree(wm);
}

static void self_test(void)
{
    char *name = NULL;
    XSizeHints size;
    long supplied = 0;
    XWMHints *wm;
    Atom type, *protocols = NULL;
    int format, count = 0;
    unsigned long items, after;
    /* Set back to NULL after each XFree, so a later check of data cannot free the same block
       twice. */
    unsigned char *data = NULL;
    long values[3] = {1, 2, 3};
    XEvent event;
    const char *title = "Caf\xc3\xa9 \xe2\x80\x94 props";

    /* STRING, WM_NAME and CARDINAL are predefined atoms with fixed values, so interning their
       names must give the XA_ constants. */
    check_long(XInternAtom(display, "STRING", False), XA_STRING, "XInternAtom(STRING)");
    check_long(XInternAtom(display, "WM_NAME", True), XA_WM_NAME, "XInternAtom(WM_NAME)");
    check_long(XInternAtom(display, "CARDINAL", False), XA_CARDINAL, "XInternAtom(CARDINAL)");
    /* With only_if_exists set, the server creates nothing and None comes back for a name nobody
       has interned. */
    check_long(XInternAtom(display, "PELLMARK_NEVER_INTERNED_ATOM", True), None,
               "XInternAtom of an unknown name with only_if_exists");
    name = XGetAtomName(display, XA_WM_CLASS);
    check_true(name && strcmp(name, "WM_CLASS") == 0, "XGetAtomName(XA_WM_CLASS)");
    if (name)
        XFree(name);
    name = XGetAtomName(display, net_wm_name);
    check_true(name && strcmp(name, "_NET_WM_NAME") == 0, "XGetAtomName of an interned atom");
    if (name)
        XFree(name);
    check_true(wm_delete_window != wm_protocols && wm_delete_window != None, "two distinct atoms");

    name = NULL;
    check_true(XFetchName(display, window, &name) && name && strcmp(name, "props") == 0, "XFetchName");
    if (name)
        XFree(name);
    /* XStoreName writes WM_NAME as STRING, format 8. */
    check_long(XGetWindowProperty(display, window, XA_WM_NAME, 0, 100, False, AnyPropertyType, &type, &format,
                                  &items, &after, &data),
               Success, "XGetWindowProperty(WM_NAME)");
    check_long(type, XA_STRING, "WM_NAME's type");
    check_long(format, 8, "WM_NAME's format");
    /* The five letters of "props"; the stored property has no terminating zero. */
    check_long(items, 5, "WM_NAME's length");
    if (data)
        XFree(data), data = NULL;

    /* Zeroed first so that the flag checks below do not read leftover stack contents. */
    memset(&size, 0, sizeof size);
    check_true(XGetWMNormalHints(display, window, &size, &supplied), "XGetWMNormalHints");
    check_long(size.flags & (USPosition | USSize | PPosition | PSize), 0, "size hints set no position or size");
    check_long(size.flags & (PMinSize | PResizeInc), PMinSize | PResizeInc, "size hints keep their flags");
    check_long(size.min_width, 100, "min_width");
    check_long(size.height_inc, 20, "height_inc");
    wm = XGetWMHints(display, window);
    check_true(wm && (wm->flags & InputHint) && wm->input == True, "XGetWMHints input");
    if (wm)
        XFree(wm);

    check_true(XGetWMProtocols(display, window, &protocols, &count), "XGetWMProtocols");
    check_long(count, 1, "protocol count");
    if (count == 1 && protocols)
        check_long(protocols[0], wm_delete_window, "the protocol is WM_DELETE_WINDOW");
    if (protocols)
        XFree(protocols);

    /* The length argument counts 32-bit units even for format 8, so 100 allows up to 400 bytes,
       far more than the title needs. */
    check_long(XGetWindowProperty(display, window, net_wm_name, 0, 100, False, utf8_string, &type, &format,
                                  &items, &after, &data),
               Success, "XGetWindowProperty(_NET_WM_NAME)");
    check_long(type, utf8_string, "_NET_WM_NAME's type");
    check_long(format, 8, "_NET_WM_NAME's format");
    check_long(items, (long)strlen(title), "_NET_WM_NAME's length in bytes");
    /* Xlib puts one zero byte after the returned data and leaves it out of items: items is 15
       here, and data[15] is 0. */
    check_true(data && memcmp(data, title, strlen(title)) == 0 && data[strlen(title)] == 0,
               "_NET_WM_NAME's bytes, with Xlib's extra terminating zero");
    if (data)
        XFree(data), data = NULL;

    /* A format-32 property is an array of long, read in 32-bit units. */
    XSelectInput(display, window, ExposureMask | KeyPressMask | PropertyChangeMask);
    {
        /* PropertyChangeMask was not selected until just above, so the property changes made in
           set_up are not reported to this client. */
        Atom mine = XInternAtom(display, "PROPS_NUMBERS", False);
        XChangeProperty(display, window, mine, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)values, 3);
        /* The append leaves four numbers, 1, 2, 3, 1, which is 16 bytes on the server. */
        XChangeProperty(display, window, mine, XA_CARDINAL, 32, PropModeAppend, (unsigned char *)values, 1);
        /* Offset 1 and length 2 skip the first number and read 2 and 3. Of the 16 bytes, 4 are
           skipped and 8 read, so 4 remain after. */
        check_long(XGetWindowProperty(display, window, mine, 1, 2, False, XA_CARDINAL, &type, &format, &items,
                                      &after, &data),
                   Success, "XGetWindowProperty(PROPS_NUMBERS, offset 1, length 2)");
        check_long(format, 32, "numbers' format");
        check_long(items, 2, "numbers read");
        check_long(after, 4, "bytes after the part read");
        if (data && items == 2) {
            /* Xlib hands format-32 items back as long, also where long is 64 bits wide, so the
               cast must not be to a 32-bit type. */
            check_long(((long *)data)[0], 2, "second number");
            check_long(((long *)data)[1], 3, "third number");
        }
        if (data)
            XFree(data), data = NULL;
        /* Asking for another type gives the actual type and no data. */
        XGetWindowProperty(display, window, mine, 0, 10, False, XA_STRING, &type, &format, &items, &after, &data);
        check_long(type, XA_CARDINAL, "type mismatch gives the actual type");
        check_long(items, 0, "type mismatch gives no items");
        check_long(after, 16, "type mismatch gives the property's length in bytes_after");
        if (data)
            XFree(data), data = NULL;
        XDeleteProperty(display, window, mine);
        /* The call itself still succeeds for a property that does not exist; type None and format
           0 are how it tells. */
        XGetWindowProperty(display, window, mine, 0, 10, False, AnyPropertyType, &type, &format, &items, &after,
                           &data);
        check_long(type, None, "deleted property's type");
        check_long(format, 0, "deleted property's format");
        if (data)
            XFree(data), data = NULL;
        /* Brings in the events of the requests above, as the check below does not wait for them. */
        XSync(display, False);
        count = 0;
        while (XCheckTypedEvent(display, PropertyNotify, &event)) {
            /* Other clients, such as the window manager, may change properties on this window too,
               so their events are skipped. */
            if (event.xproperty.atom != mine)
                continue;
            ++count;
            check_long(event.xproperty.window, window, "PropertyNotify window");
            /* count is already raised for this event: 1 is the replace and 2 the append, both new
               values, and 3 is the delete. The reads passed False for delete, so they cause no
               events. */
            check_long(event.xproperty.state, count < 3 ? PropertyNewValue : PropertyDelete,
                       "PropertyNotify state in order");
        }
        check_long(count, 3, "PropertyNotify for two changes and a delete");
    }
    {
        /* The structure is on the stack, but XGetClassHint allocates the two strings, which are
           freed one by one. */
        XClassHint hint;
        memset(&hint, 0, sizeof hint);
        check_true(XGetClassHint(display, window, &hint), "XGetClassHint");
        check_true(hint.res_name && strcmp(hint.res_name, "props") == 0, "res_name");
        check_true(hint.res_class && strcmp(hint.res_class, "Props") == 0, "res_class");
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
    }
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "props: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 200, 100, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    /* Done before mapping, because a window manager reads these properties when the window is
       first mapped. */
    set_up();
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* Index 0 is the unshifted keysym, so q works with Shift held as well. */
        if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
        else if (event.type == ClientMessage && event.xclient.message_type == wm_protocols &&
                 (Atom)event.xclient.data.l[0] == wm_delete_window)
            done = 1;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("wm_properties_protocols");
}
