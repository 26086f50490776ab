/*
 * An Xlib program as people write it, using the names of every public header:
 * it compiles as C99 and as C++ with warnings as errors, so the declarations'
 * types, const-ness and member names are the ones such programs expect. It is
 * compiled, never linked or run: the compile tests check the declarations,
 * the behaviour is tested elsewhere. The includer names the function with
 * CLIENT_PROGRAM and includes the headers first, in the order it tests.
 */
#ifndef PELLMARK_TESTS_HEADERS_CLIENT_PROGRAM_H
#define PELLMARK_TESTS_HEADERS_CLIENT_PROGRAM_H

/* Xlib names these members `class` and `new` in C, `c_class` and `c_new` in C++. */
#ifdef __cplusplus
#define CLIENT_CLASS c_class
/* Both plain names are reserved words in C++, so a direct member access could not compile in both
   languages; going through the macros lets one line serve C and C++. */
#define CLIENT_NEW c_new
#else
#define CLIENT_CLASS class
#define CLIENT_NEW new
#endif

/* Predicate for XPeekIfEvent, XIfEvent and XCheckIfEvent, which run it on queued events and hand
   it the pointer they were given. A null argument rejects every event, so a blocking call would
   then wait without end. Xlib holds the display while it runs, so it must not call Xlib functions
   itself. */
static Bool client_is_key_press(Display *display, XEvent *event, XPointer arg) {
    (void)display;
    return event->type == KeyPress && arg != NULL;
}

/* Copies the error's description into a local buffer, cut to 80 bytes if longer, and drops it.
   Returning at all is what matters: Xlib's default handler would end the process, while after this
   one the program carries on. Xlib ignores the value returned. */
static int client_on_error(Display *display, XErrorEvent *error) {
    char text[80];
    XGetErrorText(display, error->error_code, text, (int)sizeof text);
    return 0;
}

/* Called when the connection is lost. Returning does not resume the program, because Xlib exits
   the process once this handler comes back. */
static int client_on_io_error(Display *display) {
    (void)display;
    return 0;
}

/* One byte for each row of an 8 by 8 one-bit image. The length must agree with the size passed to
   the two bitmap calls below, which read (8 + 7) / 8 = 1 byte for each of 8 rows. */
static unsigned char client_bits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

/* The function has external linkage, so this separate prototype keeps builds that treat a
   missing-prototype warning as an error passing. */
int CLIENT_PROGRAM(int argc, char **argv);
/* Returns 0 after running to the end and 1 at the first check that disagrees with what it expects,
   so the order of the sections matters: later ones use the windows, atoms and GCs made by earlier
   ones. */
int CLIENT_PROGRAM(int argc, char **argv) {
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        /* XDisplayName(NULL) resolves the name the way XOpenDisplay(NULL) does, from the
           environment, and needs no open connection, so the message names the display that was
           tried. */
        fprintf(stderr, "cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    /* Handlers belong to the process rather than to one display, hence no display argument. They
       are installed before any window is created, so errors from the later requests reach them. */
    XSetErrorHandler(client_on_error);
    XSetIOErrorHandler(client_on_io_error);
    /* False keeps requests buffered, so an error can arrive well after the call that caused it; a
       check placed right behind a call does not see it unless that call waits for a reply. */
    XSynchronize(display, False);

    /* The screen, its visual and the display's answers. */
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    Screen *screen_record = DefaultScreenOfDisplay(display);
    /* Both macros must yield the same pointer into the display's screen table, and the display
       must have exactly one screen. */
    if (ScreenOfDisplay(display, screen) != screen_record || ScreenCount(display) != 1) return 1;
    /* A quarter of the screen each way: 1920 by 1080 gives 480 by 270, and the maximum size hints
       below, at twice that, come to 960 by 540. */
    int width = WidthOfScreen(screen_record) / 4;
    int height = HeightOfScreen(screen_record) / 4;
    if (DisplayPlanes(display, screen) < 24 || DisplayCells(display, screen) < 2) return 1;
    /* The root window is reached by three routes, the screen record, the macro and the function,
       and all must name the same window. */
    if (RootWindowOfScreen(screen_record) != DefaultRootWindow(display)) return 1;
    if (XDefaultRootWindow(display) != root) return 1;
    if (DefaultDepthOfScreen(screen_record) != DefaultDepth(display, screen)) return 1;
    if (DisplayOfScreen(screen_record) != display || PlanesOfScreen(screen_record) < 1) return 1;
    if (DefaultColormapOfScreen(screen_record) != DefaultColormap(display, screen)) return 1;
    if (DefaultGCOfScreen(screen_record) != DefaultGC(display, screen)) return 1;
    if (DefaultVisualOfScreen(screen_record)->CLIENT_CLASS != TrueColor) return 1;
    printf("%s %d, protocol %d, on %s, connection %d\n", ServerVendor(display),
           VendorRelease(display), ProtocolVersion(display), DisplayString(display),
           ConnectionNumber(display));

    XVisualInfo visual_info;
    /* Fills the caller's structure and returns zero if no visual fits. The mask test then pins red
       to bits 16 to 23 of a pixel. */
    if (!XMatchVisualInfo(display, screen, 24, TrueColor, &visual_info)) return 1;
    if (visual_info.CLIENT_CLASS != TrueColor || visual_info.visual->red_mask != 0xFF0000) return 1;
    XVisualInfo visual_template;
    /* VisualIDMask makes XGetVisualInfo look at this one member, so the rest of the template can
       stay unset. */
    visual_template.visualid = visual_info.visualid;
    int visual_count = 0;
    XVisualInfo *visuals = XGetVisualInfo(display, VisualIDMask, &visual_template, &visual_count);
    if (visuals != NULL) XFree(visuals);

    /* A window with attributes, hints and a close protocol. */
    XSetWindowAttributes attributes;
    attributes.background_pixel = WhitePixel(display, screen);
    attributes.border_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask;
    /* A window with an explicit visual needs a colormap made for that same visual, and a TrueColor
       colormap has to be created with AllocNone. It stays in use until it is freed in the tidy-up. */
    attributes.colormap = XCreateColormap(display, root, visual_info.visual, AllocNone);
    attributes.override_redirect = False;
    /* Xlib reads just the members whose bits are set here. Members left unassigned above must stay
       out of the mask, and a newly assigned one has no effect until its bit is added. */
    unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask | CWColormap | CWOverrideRedirect;
    Window window = XCreateWindow(display, root, 10, 10, (unsigned int)width, (unsigned int)height, 1,
                                  visual_info.depth, InputOutput, visual_info.visual, mask,
                                  &attributes);
    Window simple = XCreateSimpleWindow(display, root, 0, 0, 100, 100, 1,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    /* The same structure serves again, but only its background pixel is read, as the mask says. */
    XChangeWindowAttributes(display, simple, CWBackPixel, &attributes);
    XSetWindowBorder(display, simple, BlackPixel(display, screen));

    /* The XAlloc functions return zeroed structures, or null when memory runs out, so hint members
       not assigned below are zero. */
    XSizeHints *size_hints = XAllocSizeHints();
    XWMHints *wm_hints = XAllocWMHints();
    XClassHint *class_hint = XAllocClassHint();
    if (size_hints == NULL || wm_hints == NULL || class_hint == NULL) return 1;
    size_hints->flags = PPosition | PSize | PMinSize | PMaxSize | USPosition | USSize;
    size_hints->min_width = 50;
    size_hints->min_height = 40;
    size_hints->max_width = 2 * width;
    size_hints->max_height = 2 * height;
    size_hints->flags |= PResizeInc | PAspect | PBaseSize | PWinGravity;
    /* Equal minimum and maximum ratios of 4 to 3 ask the window manager to hold that shape while
       resizing. */
    size_hints->min_aspect.x = size_hints->max_aspect.x = 4;
    size_hints->min_aspect.y = size_hints->max_aspect.y = 3;
    size_hints->win_gravity = NorthWestGravity;
    wm_hints->flags = InputHint | StateHint;
    wm_hints->input = True;
    /* argc counts the program name too, so five or more arguments start the window as an icon. */
    wm_hints->initial_state = argc > 5 ? IconicState : NormalState;
    /* These are writable arrays because the hint members are plain char pointers, to which C++
       does not convert a string literal. */
    char res_name[] = "headers";
    char res_class[] = "Headers";
    class_hint->res_name = res_name;
    class_hint->res_class = res_class;

    char title[] = "Headers";
    char *titles[1];
    titles[0] = title;
    XTextProperty window_name;
    /* Returns zero when memory runs out. On success the value is a fresh allocation, used for the
       name and the icon name and released after its last use below. */
    if (!XStringListToTextProperty(titles, 1, &window_name)) return 1;
    if (window_name.encoding != XA_STRING || window_name.format != 8) return 1;
    /* The hints are written as properties on the server, so the structures can be freed once the
       setters have run. The argument vector is stored as the window's command. */
    XSetWMProperties(display, window, &window_name, &window_name, argv, argc, size_hints, wm_hints,
                     class_hint);
    XSetWMName(display, window, &window_name);
    XSetWMIconName(display, window, &window_name);
    char **names = NULL;
    int name_count = 0;
    /* XFreeStringList releases both the strings and the array, so no separate XFree is needed. */
    if (XTextPropertyToStringList(&window_name, &names, &name_count)) XFreeStringList(names);
    XFree(window_name.value);
    XSetWMNormalHints(display, window, size_hints);
    XSetNormalHints(display, simple, size_hints);
    XSetWMHints(display, window, wm_hints);
    XSetClassHint(display, window, class_hint);
    XSetStandardProperties(display, simple, "Simple", "Simple", None, argv, argc, size_hints);
    XStoreName(display, simple, "Simple");
    XSetIconName(display, simple, "Simple");
    char *fetched = NULL;
    if (XFetchName(display, simple, &fetched) && fetched != NULL) XFree(fetched);
    XFree(size_hints);
    XFree(wm_hints);
    XFree(class_hint);

    /* False creates the atom if it does not exist yet, so the result is usable even when no window
       manager has interned it. */
    Atom wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    /* Listing the atom asks the window manager to send a client message on close instead of
       cutting the connection; the switch near the end compares against the same atom. */
    XSetWMProtocols(display, window, &wm_delete, 1);
    char *atom_name = XGetAtomName(display, XA_WM_NAME);
    if (atom_name != NULL) XFree(atom_name);

    /* Properties, the window-manager conventions and selections. */
    Atom net_state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    /* Format 32 data is passed as an array of long even where long has 64 bits, so an int here
       would make Xlib read past it. */
    long pid = 42;
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, (unsigned char *)&pid, 1);
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long item_count = 0, bytes_after = 0;
    unsigned char *property_data = NULL;
    /* Lengths count 32-bit units, so this reads at most 64 * 4 = 256 bytes. A missing property
       still returns Success, with no data, which is why the pointer is tested as well. */
    if (XGetWindowProperty(display, window, XA_WM_NAME, 0L, 64L, False, AnyPropertyType, &actual_type,
                           &actual_format, &item_count, &bytes_after, &property_data) == Success &&
        property_data != NULL)
        XFree(property_data);
    int property_count = 0;
    Atom *properties = XListProperties(display, window, &property_count);
    if (properties != NULL) {
        /* Shifts values by one place along the list: with properties A, B and C, A's value moves
           to B, B's to C and C's to A. */
        XRotateWindowProperties(display, window, properties, property_count, 1);
        XFree(properties);
    }
    XDeleteProperty(display, window, net_state);
    XEvent state_message;
    /* Clears the whole union first, so the data words not set below go out as zero. */
    memset(&state_message, 0, sizeof state_message);
    state_message.xclient.type = ClientMessage;
    state_message.xclient.window = window;
    state_message.xclient.message_type = net_state;
    state_message.xclient.format = 32;
    state_message.xclient.data.l[0] = 1;
    state_message.xclient.data.l[1] = (long)fullscreen;
    /* Sent to the root with the substructure masks so that the window manager, which selects those
       events there, receives the request; the window it concerns travels inside the message. */
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &state_message);
    XSetTransientForHint(display, simple, window);
    Window transient_for = None;
    XGetTransientForHint(display, simple, &transient_for);
    Atom *protocols = NULL;
    int protocol_count = 0;
    if (XGetWMProtocols(display, window, &protocols, &protocol_count)) XFree(protocols);
    XIconSize *icon_sizes = NULL;
    int icon_size_count = 0;
    if (XGetIconSizes(display, root, &icon_sizes, &icon_size_count)) XFree(icon_sizes);
    XTextProperty read_name;
    if (XGetWMName(display, window, &read_name)) XFree(read_name.value);
    long supplied = 0;
    XSizeHints read_hints;
    XGetWMNormalHints(display, window, &read_hints, &supplied);
    XWMHints *read_wm_hints = XGetWMHints(display, window);
    if (read_wm_hints != NULL) XFree(read_wm_hints);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    /* XSetSelectionOwner reports no result, so ownership is confirmed by asking the server. The
       conversion then has this window as both owner and requestor. */
    if (XGetSelectionOwner(display, clipboard) == window)
        XConvertSelection(display, clipboard, XInternAtom(display, "UTF8_STRING", False),
                          XInternAtom(display, "PASTE", False), window, CurrentTime);
    KeySym lower_case = NoSymbol, upper_case = NoSymbol;
    XConvertCase(XK_a, &lower_case, &upper_case);
    /* The grab fails when, for example, another client holds the keyboard, so it is released only
       after success. */
    if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    XEvent typed;
    /* The check removes the event it finds, so both lengths count what is left behind it. The
       event returns to the head of the queue only if others remain. */
    if (XCheckTypedWindowEvent(display, window, SelectionNotify, &typed) && QLength(display) > 0 &&
        XQLength(display) > 0)
        XPutBackEvent(display, &typed);
    XIconifyWindow(display, simple, 0);
    XWithdrawWindow(display, simple, 0);

    Cursor cursor = XCreateFontCursor(display, XC_crosshair);
    XDefineCursor(display, window, cursor);
    /* XSelectInput replaces this client's whole mask for the window, so the original bits are
       repeated. Without StructureNotifyMask the wait below would not see this window's MapNotify. */
    XSelectInput(display, window, attributes.event_mask | KeyReleaseMask | PointerMotionMask);
    XMapRaised(display, window);
    XMapWindow(display, simple);
    XMapSubwindows(display, window);

    /* Wait for the window to be mapped before drawing. */
    XEvent event;
    /* Drops each event up to and including the first MapNotify, since drawing to an unmapped
       window is lost. */
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    /* XWindowEvent and XMaskEvent block until a match arrives and leave other events queued, while
       the XCheck calls after them return at once. */
    XWindowEvent(display, window, StructureNotifyMask, &event);
    XMaskEvent(display, ExposureMask, &event);
    if (XCheckWindowEvent(display, window, KeyPressMask, &event)) XPutBackEvent(display, &event);
    if (XCheckTypedEvent(display, ConfigureNotify, &event)) width = event.xconfigure.width;
    if (XCheckMaskEvent(display, ButtonPressMask, &event)) height = event.xbutton.y;
    /* Only the address is used, as the non-null argument the predicate requires; the character
       itself is not read. */
    char marker = 'k';
    /* Peeking waits for a key press and leaves it in the queue, so the XIfEvent that follows finds
       that event and removes it without waiting again. */
    XPeekIfEvent(display, &event, client_is_key_press, &marker);
    XIfEvent(display, &event, client_is_key_press, &marker);
    if (XCheckIfEvent(display, &event, client_is_key_press, &marker)) XPutBackEvent(display, &event);
    /* XPeekEvent blocks on an empty queue, hence the guard. The four counts can include the same
       events repeatedly, so only whether the sum is above zero has meaning. */
    if (XEventsQueued(display, QueuedAlready) + XEventsQueued(display, QueuedAfterReading) +
            XEventsQueued(display, QueuedAfterFlush) + XPending(display) > 0)
        XPeekEvent(display, &event);

    /* Pointer, keyboard and focus. */
    Window child = None, focus = None;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0, revert_to = RevertToParent;
    unsigned int buttons = 0;
    XQueryPointer(display, window, &root, &child, &root_x, &root_y, &window_x, &window_y, &buttons);
    XTranslateCoordinates(display, window, root, window_x, window_y, &root_x, &root_y, &child);
    /* With None as the source the move is unconditional and the four source numbers are ignored;
       the target is relative to the window's origin. */
    XWarpPointer(display, None, window, 0, 0, 0, 0, width / 2, height / 2);
    if (XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                     GrabModeAsync, None, cursor, CurrentTime) == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    if (XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) !=
        AlreadyGrabbed)
        XUngrabKeyboard(display, CurrentTime);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XGetInputFocus(display, &focus, &revert_to);
    XBell(display, 50);

    /* What Xresource.h brings: the start-up lookup of a resource. */
    XrmInitialize();
    XrmDatabase resources = XrmGetStringDatabase("headers*background: black\n");
    char *resource_type = NULL;
    XrmValue resource_value;
    /* The loose binding written with * matches the full dotted name. The value points into the
       database, so it is not freed and is valid only until the database is destroyed. */
    if (XrmGetResource(resources, "headers.background", "Headers.Background", &resource_type,
                       &resource_value) && resource_value.size == 0)
        return 1;
    XrmDestroyDatabase(resources);
    /* This string belongs to the display and must not be freed. */
    if (XResourceManagerString(display) != NULL) (void)XGetDefault(display, "headers", "background");

    /* What Xos.h brings: string functions and the clock of an animation loop. */
    struct timeval now;
    gettimeofday(&now, NULL);
    if (strcasecmp(res_name, "HEADERS") != 0 || strchr(res_class, 'H') == NULL) return 1;
    usleep(1000);
    time_t started = time(NULL);
    (void)started;

    int min_keycode = 0, max_keycode = 0, per_keycode = 0;
    XDisplayKeycodes(display, &min_keycode, &max_keycode);
    /* The keycode range is inclusive, hence the added one: 8 to 255 gives 248 keycodes. The array
       holds that many groups of per_keycode keysyms. */
    KeySym *keymap = XGetKeyboardMapping(display, (KeyCode)min_keycode,
                                         max_keycode - min_keycode + 1, &per_keycode);
    if (keymap != NULL) XFree(keymap);
    KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    /* Index 0 is the unshifted symbol; the Xkb call after it asks for group 0, level 1, the
       shifted one. */
    KeySym unshifted = XKeycodeToKeysym(display, escape, 0);
    KeySym level = XkbKeycodeToKeysym(display, escape, 0, 1);
    if (IsModifierKey(unshifted) || IsFunctionKey(level) || IsKeypadKey(XK_KP_Enter) == 0) return 1;
    if (!IsCursorKey(XK_Left) || !IsMiscFunctionKey(XK_Insert) || !IsPFKey(XK_KP_F1)) return 1;
    /* Keysym names are looked up without the XK_ prefix. */
    if (XStringToKeysym("Escape") != XK_Escape || XKeysymToString(XK_F24) == NULL) return 1;

    /* Colours, GCs and drawing. */
    Colormap colormap = DefaultColormap(display, screen);
    XColor exact, colour;
    /* One hex digit per channel sets the top four bits of a 16-bit value, so #3a7 gives red
       0x3000, green 0xA000 and blue 0x7000. */
    if (!XParseColor(display, colormap, "#3a7", &exact)) return 1;
    if (!XLookupColor(display, colormap, "light cyan", &exact, &colour)) return 1;
    if (!XAllocColor(display, colormap, &colour)) return 1;
    XAllocNamedColor(display, colormap, "orange", &colour, &exact);
    XQueryColor(display, colormap, &colour);
    XStoreColor(display, colormap, &colour);
    XStoreColors(display, colormap, &colour, 1);
    unsigned long pixels[1];
    pixels[0] = colour.pixel;
    /* A plane mask of 0 frees just the listed pixel, with no combinations. */
    XFreeColors(display, colormap, pixels, 1, 0);
    XInstallColormap(display, attributes.colormap);

    XGCValues values;
    values.foreground = colour.pixel;
    values.background = WhitePixel(display, screen);
    values.line_width = 2;
    values.function = GXcopy;
    GC gc = XCreateGC(display, window, GCForeground | GCBackground | GCLineWidth | GCFunction, &values);
    /* With an empty mask no values are read, so NULL is accepted and the GC starts with the
       defaults. */
    GC copy = XCreateGC(display, window, 0, NULL);
    XCopyGC(display, gc, GCForeground | GCLineWidth, copy);
    /* Overwrites only the requested members; the background set earlier survives, and the
       XSetState call below relies on it. */
    XGetGCValues(display, copy, GCForeground | GCFunction | GCLineWidth, &values);
    XSetState(display, gc, values.foreground, values.background, GXxor, AllPlanes);
    XSetArcMode(display, gc, ArcChord);
    XSetPlaneMask(display, gc, AllPlanes);
    XSetGraphicsExposures(display, gc, False);
    XSetFillStyle(display, gc, FillSolid);
    XSetFillRule(display, gc, WindingRule);
    /* A stipple must have depth 1, while a tile must match the depth of what it is drawn on, so
       the same bits are made into two pixmaps, the second coloured. */
    Pixmap stipple = XCreateBitmapFromData(display, window, (char *)client_bits, 8, 8);
    Pixmap tile = XCreatePixmapFromBitmapData(display, window, (char *)client_bits, 8, 8,
                                              colour.pixel, values.background,
                                              (unsigned int)DefaultDepth(display, screen));
    XSetTile(display, gc, tile);
    XSetStipple(display, gc, stipple);
    XSetTSOrigin(display, gc, 0, 0);
    /* Four pixels drawn, then two skipped. The pattern has effect only with a dashed line style,
       which is set below. */
    char dashes[] = {4, 2};
    XSetDashes(display, gc, 0, dashes, 2);
    XSetSubwindowMode(display, gc, IncludeInferiors);
    XSetLineAttributes(display, gc, 1, LineOnOffDash, CapRound, JoinRound);
    /* A new background does not repaint the window, so the clear that follows makes it show. */
    XSetWindowBackgroundPixmap(display, simple, tile);
    XClearWindow(display, simple);

    XPoint points[3];
    points[0].x = 1; points[0].y = 1;
    points[1].x = 20; points[1].y = 1;
    points[2].x = 10; points[2].y = 15;
    /* Convex is a promise about the shape that lets the server use a faster fill; a triangle keeps
       it. */
    XFillPolygon(display, window, gc, points, 3, Convex, CoordModeOrigin);
    /* Each point after the first is an offset from the one before, so the same array now gives
       (1,1), (21,2) and (31,17). */
    XDrawLines(display, window, gc, points, 3, CoordModePrevious);
    /* Arc angles are in 64ths of a degree, so a full circle is 360 * 64 = 23040. */
    XFillArc(display, window, gc, 30, 30, 20, 20, 0, 360 * 64);
    Pixmap back = XCreatePixmap(display, window, (unsigned int)width, (unsigned int)height,
                                (unsigned int)DefaultDepth(display, screen));
    /* XCopyPlane turns the one-bit stipple into foreground and background pixels; XCopyArea needs
       equal depths, which back has with the window. */
    XCopyPlane(display, stipple, back, gc, 0, 0, 8, 8, 0, 0, 1);
    XCopyArea(display, back, window, gc, 0, 0, (unsigned int)width, (unsigned int)height, 0, 0);

    /* One frame of an animation through the back pixmap, and the image calls. */
    XWindowAttributes window_attributes;
    if (!XGetWindowAttributes(display, window, &window_attributes)) return 1;
    if (window_attributes.CLIENT_CLASS != InputOutput || window_attributes.map_state != IsViewable)
        return 1;
    /* XSetState left the GC combining by exclusive or, so the colours and the copy function are
       set again before the frame is painted. */
    XSetForeground(display, gc, BlackPixel(display, screen));
    XSetBackground(display, gc, WhitePixel(display, screen));
    XSetFunction(display, gc, GXcopy);
    XFillRectangle(display, back, gc, 0, 0, (unsigned int)width, (unsigned int)height);
    XDrawRectangle(display, back, gc, 1, 1, 10, 10);
    XDrawLine(display, back, gc, 0, 0, width, height);
    XDrawPoint(display, back, gc, 2, 2);
    XPoint dots[2];
    dots[0].x = 3; dots[0].y = 3;
    dots[1].x = 4; dots[1].y = 4;
    XDrawPoints(display, back, gc, dots, 2, CoordModeOrigin);
    XSegment segments[1];
    segments[0].x1 = 0; segments[0].y1 = 5; segments[0].x2 = 9; segments[0].y2 = 5;
    XDrawSegments(display, back, gc, segments, 1);
    XRectangle boxes[1];
    boxes[0].x = 5; boxes[0].y = 5; boxes[0].width = 4; boxes[0].height = 4;
    /* An outline covers one pixel more than its size: width 4 from x = 5 draws columns 5 to 9,
       while the fill after it covers 5 to 8. */
    XDrawRectangles(display, back, gc, boxes, 1);
    XFillRectangles(display, back, gc, boxes, 1);
    XSetClipRectangles(display, gc, 0, 0, boxes, 1, Unsorted);
    /* Removes the clip just set, which would otherwise confine the later drawing to the small box. */
    XSetClipMask(display, gc, None);
    XSetClipOrigin(display, gc, 0, 0);
    XArc arcs[1];
    arcs[0].x = 10; arcs[0].y = 10; arcs[0].width = 8; arcs[0].height = 8;
    arcs[0].angle1 = 0; arcs[0].angle2 = 90 * 64;
    XDrawArc(display, back, gc, 10, 10, 8, 8, 0, 180 * 64);
    XDrawArcs(display, back, gc, arcs, 1);
    XFillArcs(display, back, gc, arcs, 1);
    XImage *image = XGetImage(display, back, 0, 0, 4, 4, AllPlanes, ZPixmap);
    if (image != NULL) {
        unsigned long pixel = XGetPixel(image, 0, 0);
        /* Flips the 24 colour bits, so black becomes white, and leaves higher bits alone. */
        XPutPixel(image, 1, 1, pixel ^ 0xFFFFFFUL);
        XPutImage(display, window, gc, image, 0, 0, 0, 0, 4, 4);
        XDestroyImage(image);
    }
    /* Four by four pixels at 4 bytes each. The buffer comes from malloc because XDestroyImage
       frees it with the image, so it must not be freed again. */
    char *image_data = (char *)malloc(16 * 4);
    XImage *made = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0,
                                image_data, 4, 4, 32, 0);
    if (made != NULL) XDestroyImage(made);
    /* True asks for Expose events on the cleared area. */
    XClearArea(display, window, 0, 0, 10, 10, True);
    XSetWindowBackground(display, window, WhitePixel(display, screen));
    XMoveWindow(display, window, 20, 20);
    XResizeWindow(display, window, (unsigned int)width + 10, (unsigned int)height + 10);
    XMoveResizeWindow(display, window, 0, 0, (unsigned int)width, (unsigned int)height);
    XRaiseWindow(display, window);
    unsigned int window_width = 0, window_height = 0, border = 0, depth = 0;
    int x = 0, y = 0;
    XGetGeometry(display, window, &root, &x, &y, &window_width, &window_height, &border, &depth);

    /* Text. */
    XFontStruct *font = XLoadQueryFont(display, "fixed");
    Font font_id = XLoadFont(display, "-*-helvetica-medium-r-*-*-12-*-*-*-*-*-*-*");
    if (font != NULL) {
        int direction = FontLeftToRight, ascent = 0, descent = 0;
        XCharStruct overall;
        const char *hello = "Hello";
        XTextExtents(font, hello, (int)strlen(hello), &direction, &ascent, &descent, &overall);
        XQueryTextExtents(display, XGContextFromGC(gc), hello, 5, &direction, &ascent, &descent,
                          &overall);
        XSetFont(display, gc, font->fid);
        /* The y position is the baseline, so adding the ascent puts the top of the line near y =
           5; the next call sits one ascent lower. */
        XDrawString(display, window, gc, 5, ascent + 5, hello, 5);
        XDrawImageString(display, window, gc, 5, 2 * ascent + 5, hello,
                         XTextWidth(font, hello, 5) > 0 ? 5 : 0);
        XFreeFont(display, font);
    }
    XFontStruct *info = XQueryFont(display, font_id);
    /* Frees the description alone; the font stays loaded under its ID until XUnloadFont. */
    if (info != NULL) XFreeFontInfo(NULL, info, 1);
    XUnloadFont(display, font_id);
    int font_count = 0;
    char **font_names = XListFonts(display, "*fixed*", 10, &font_count);
    if (font_names != NULL) XFreeFontNames(font_names);

    /* A key, a client message and the structure events. */
    XNextEvent(display, &event);
    switch (event.type) {
        case KeyPress: {
            char text[8];
            KeySym keysym = NoSymbol;
            XComposeStatus compose;
            /* The text is not null-terminated; the return value, ignored here, is its length. */
            XLookupString(&event.xkey, text, (int)sizeof text, &keysym, &compose);
            if (XLookupKeysym(&event.xkey, 0) != keysym) break;
            if (keysym == XK_q || keysym == XK_adiaeresis || event.xkey.keycode == escape) break;
            break;
        }
        case ClientMessage:
            if ((Atom)event.xclient.data.l[0] == wm_delete) break;
            break;
        case MappingNotify:
            /* Brings Xlib's cached key mapping up to date, without which later keysym lookups
               would use the old one. */
            XRefreshKeyboardMapping(&event.xmapping);
            break;
        case ColormapNotify:
            if (event.xcolormap.CLIENT_NEW && event.xcolormap.state == ColormapInstalled) break;
            break;
        case KeymapNotify:
            if (event.xkeymap.key_vector[0]) break;
            break;
        case SelectionRequest:
            if (event.xselectionrequest.target == XA_STRING) break;
            break;
        case DestroyNotify:
        case UnmapNotify:
        case GraphicsExpose:
        case NoExpose:
            if (event.xdestroywindow.window == window || event.xunmap.from_configure ||
                event.xgraphicsexpose.count > 0 || event.xnoexpose.major_code > 0)
                break;
            break;
        default:
            if (event.xerror.error_code == BadWindow || event.xany.send_event) break;
            break;
    }
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    /* True looks the atom up without creating it; it exists because XSetWMProtocols interned it
       earlier. */
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", True);
    message.xclient.format = 32;
    message.xclient.data.l[0] = (long)wm_delete;
    /* An empty event mask delivers the message to the client that created the window, which is
       this program. */
    XSendEvent(display, window, False, NoEventMask, &message);

    /* Tidy up. */
    XUndefineCursor(display, window);
    XFreeCursor(display, cursor);
    XFreePixmap(display, back);
    /* The GC may still refer to these pixmaps, which is allowed: the server keeps their storage
       until nothing uses it. */
    XFreePixmap(display, tile);
    XFreePixmap(display, stipple);
    XFreeGC(display, copy);
    XFreeGC(display, gc);
    XFreeColormap(display, attributes.colormap);
    XUnmapWindow(display, simple);
    XDestroySubwindows(display, window);
    /* This window is a child of the root, not of the main window, so it needs its own call. */
    XDestroyWindow(display, simple);
    XDestroyWindow(display, window);
    /* Waits until the server has handled all requests, so late errors reach the handler while the
       connection is open. False keeps queued events. */
    XSync(display, False);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

#endif /* PELLMARK_TESTS_HEADERS_CLIENT_PROGRAM_H */
