/* Resources and geometry the way X programs set themselves up: built-in
 * defaults in a string database, an app-defaults file merged over them,
 * command-line options put in as resource lines, the result given to the
 * display for XGetDefault; then the window's place and size from its
 * geometry resource through XParseGeometry and XWMGeometry, and its colours
 * from the colour resources through XAllocNamedColor and XParseColor, and
 * its names, command line and class told the window manager with
 * XSetWMProperties, as the textbook's basicwin does. The window shows a face
 * in the foreground on the background. q quits. */
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "selftest.h"

/* The program fills one resource database and takes its window from it, then either checks itself
   or waits for events. main opens the display first, because every helper uses the file-level
   display, window, gc or database unchecked. load_resources must run before the first resource()
   lookup; the strings found become the geometry and, through colour(), two pixel values. Under
   selftest_on() a fixed command line replaces the real one and self_test() runs instead of the
   event loop. */
static const char *fallback_resources =
    "! built-in defaults\n"
    "*background: #204060\n"
    "clock.foreground: red\n"
    "Clock.geometry: 90x50+5+5\n"
    "clock*hand: blue\n"
    "*Dial.hand: red\n"
    "clock.Dial.tick: green\n"
    "clock.dial*tick: cyan\n"
    "clock.?.face: grey\n"
    "clock*face: white\n"
    "clock.label:  two \\\n"
    "words\n";

static const char *app_defaults =
    "clock.foreground: yellow\n"
    "clock.title: first\\nsecond\n"
    "clock.pad:\\ x\n"
    "clock.octal: \\101\\102\n";

static Display *display;
static Window window;
static GC gc;
static XrmDatabase database;

/* Gives NULL when nothing matches or the value is not of type String. The type is looked at only
   after a match, since XrmGetResource has not set it otherwise. The pointer leads into the
   database's own memory: callers must neither free nor change it, and it is good only while the
   entry exists. */
static const char *resource(const char *name, const char *class_name)
{
    char *type;
    XrmValue value;
    if (!XrmGetResource(database, name, class_name, &type, &value) || strcmp(type, "String") != 0)
        return NULL;
    return value.addr;
}

/* A missing value counts as a failure and prints as "(none)". The count goes up and the run goes
   on, so one run can report several mismatches. */
static void check_string(const char *actual, const char *expected, const char *what)
{
    if (actual == NULL || strcmp(actual, expected) != 0) {
        printf("FAIL: %s: got \"%s\", expected \"%s\"\n", what, actual ? actual : "(none)", expected);
        ++selftest_failures;
    }
}

/* The order sets the precedence: for equal keys, the file replaces the built-ins and the command
   line replaces both. argc is this function's own copy, so the count XrmParseCommand lowers does
   not reach the caller, but the argv array it rewrites is the caller's. */
static void load_resources(int argc, char **argv)
{
    FILE *file = fopen("xrm_geometry_defaults.ad", "wb");
    XrmDatabase from_file;
    /* Each specifier is put after the name "clock", and XrmoptionSepArg takes the value from the
       next argument. So "-geometry 100x60+5+5" is stored as clock.geometry, beside the built-in
       Clock.geometry; the lookup prefers it because a name beats a class. */
    static XrmOptionDescRec options[] = {
        {"-fg", "*foreground", XrmoptionSepArg, NULL},
        {"-geometry", ".geometry", XrmoptionSepArg, NULL},
    };
    database = XrmGetStringDatabase(fallback_resources);
    if (file) {
        fputs(app_defaults, file);
        fclose(file);
    }
    from_file = XrmGetFileDatabase("xrm_geometry_defaults.ad");
    remove("xrm_geometry_defaults.ad");
    /* The merge destroys from_file, so it must not be used or freed afterwards. If the file could
       not be read, from_file is NULL and the built-ins stay as they were. */
    XrmMergeDatabases(from_file, &database);
    XrmParseCommand(&database, options, 2, "clock", &argc, argv);
}

/* Tries the name as a whole, then parses and allocates in two steps, and gives the fallback pixel
   when both fail or the name is NULL. The pixel comes from the structure the successful call
   filled in: screen_colour for the first way, exact for the second. */
static unsigned long colour(const char *name, unsigned long fallback)
{
    XColor exact, screen_colour;
    Colormap map = DefaultColormap(display, DefaultScreen(display));
    if (name && XAllocNamedColor(display, map, name, &screen_colour, &exact))
        return screen_colour.pixel;
    if (name && XParseColor(display, map, name, &exact) && XAllocColor(display, map, &exact))
        return exact.pixel;
    return fallback;
}

/* What the window manager is told, the way the textbook's basicwin tells it. */
static void set_properties(int argc, char **argv, unsigned width, unsigned height)
{
    char *window_name = "Clock", *icon_name = "clk";
    XTextProperty window_text, icon_text;
    XSizeHints *size_hints = XAllocSizeHints();
    XWMHints *wm_hints = XAllocWMHints();
    XClassHint *class_hints = XAllocClassHint();
    if (!size_hints || !wm_hints || !class_hints || !XStringListToTextProperty(&window_name, 1, &window_text) ||
        !XStringListToTextProperty(&icon_name, 1, &icon_text)) {
        fprintf(stderr, "clock: out of memory\n");
        return;
    }
    /* Only the fields named in flags count for the window manager, so a new hint needs its flag
       here as well. */
    size_hints->flags = PPosition | PSize | PMinSize;
    size_hints->min_width = 60;
    size_hints->min_height = 40;
    size_hints->width = (int)width;
    size_hints->height = (int)height;
    wm_hints->initial_state = NormalState;
    wm_hints->input = True;
    wm_hints->flags = StateHint | InputHint;
    /* These point at string literals. The XFree of class_hints below releases the structure alone,
       and the strings must not be freed. */
    class_hints->res_name = "clock";
    class_hints->res_class = "Clock";
    XSetWMProperties(display, window, &window_text, &icon_text, argv, argc, size_hints, wm_hints, class_hints);
    XFree(window_text.value);
    XFree(icon_text.value);
    XFree(size_hints);
    XFree(wm_hints);
    XFree(class_hints);
}

/* Reads back from the server what set_properties stored. Xlib allocates the returned strings and
   lists, so they are released here, unlike the literals that were sent. */
static void check_properties(void)
{
    XTextProperty text;
    char **list = NULL, **command = NULL;
    int count = 0;
    XClassHint class_hints;
    XColor queried;
    check_true(XGetWMName(display, window, &text), "XGetWMName");
    if (XTextPropertyToStringList(&text, &list, &count) && count == 1)
        check_string(list[0], "Clock", "the window's name through XSetWMProperties");
    else
        check_true(0, "XTextPropertyToStringList of the window's name");
    XFreeStringList(list);
    if (text.value)
        XFree(text.value);
    check_true(XGetWMIconName(display, window, &text), "XGetWMIconName");
    /* The bytes can be compared as a C string because Xlib puts a zero byte after the property
       data it returns. */
    check_string(text.value ? (char *)text.value : NULL, "clk", "the icon's name");
    if (text.value)
        XFree(text.value);
    check_true(XGetCommand(display, window, &command, &count), "XGetCommand");
    check_long(count, 3, "WM_COMMAND's words");
    if (command && count == 3) {
        check_string(command[0], "clock", "WM_COMMAND's program");
        check_string(command[2], "100x60+5+5", "WM_COMMAND's last word");
    }
    XFreeStringList(command);
    check_true(XGetClassHint(display, window, &class_hints), "XGetClassHint");
    check_string(class_hints.res_class, "Clock", "WM_CLASS's class");
    XFree(class_hints.res_name);
    XFree(class_hints.res_class);
    /* The colour a TrueColor pixel stands for, in 16 bits a channel. */
    queried.pixel = 0xFFFF00UL;
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &queried);
    check_long(queried.red, 0xFFFF, "XQueryColor's red of yellow");
    check_long(queried.blue, 0, "XQueryColor's blue of yellow");
    /* XAllocColor answers with the colour it could give. */
    queried.red = 0x1234, queried.green = 0x8000, queried.blue = 0xFFFF;
    queried.flags = DoRed | DoGreen | DoBlue;
    check_true(XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &queried), "XAllocColor");
    /* Each channel keeps its high 8 bits: 0x1234 gives 0x12, 0x8000 gives 0x80 and 0xFFFF gives
       0xFF. The colour reported back is that byte times 257, so red returns as 0x1212. The mask
       drops bits above the 24 colour bits. */
    check_long((long)queried.pixel & 0xFFFFFF, 0x1280FF, "XAllocColor's pixel for 0x1234, 0x8000, 0xFFFF");
    check_long(queried.red, 0x1212, "XAllocColor's red, as the pixel shows it");
    check_long(queried.green, 0x8080, "XAllocColor's green, as the pixel shows it");
    queried.pixel = 0x204060UL;
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &queried);
    check_long(queried.green, 0x4040, "XQueryColor's green of 0x204060, 0x40 scaled by 257");
}

/* Paints only the face; the server fills the rest with the window's background when it is exposed. */
static void redraw(void)
{
    XFillRectangle(display, window, gc, 10, 10, 20, 20);
}

static void self_test(unsigned long foreground, unsigned long background)
{
    /* Matching is decided level by level from the left. For clock.dial.hand, "clock*hand" names
       the first level while "*Dial.hand" skips it, so blue wins although Dial fits more closely
       later. For clock.dial.tick both entries name clock, and at the second level dial beats Dial,
       giving cyan. */
    static const struct {
        const char *name, *class_name, *expected, *what;
    } lookups[] = {
        {"clock.background", "Clock.Background", "#204060", "*background"},
        {"clock.dial.hand", "Clock.Dial.Hand", "blue", "a matched first level beats one skipped by *"},
        {"clock.dial.tick", "Clock.Dial.Tick", "cyan", "a name beats a class"},
        {"clock.dial.face", "Clock.Dial.Face", "grey", "? beats a level skipped by *"},
        {"clock.label", "Clock.Label", "two words", "a line continued with a backslash"},
        {"clock.foreground", "Clock.Foreground", "yellow", "the app-defaults file merged over the built-ins"},
        {"clock.title", "Clock.Title", "first\nsecond", "\\n in a value"},
        {"clock.pad", "Clock.Pad", " x", "a leading \"\\ \" keeps the space"},
        {"clock.octal", "Clock.Octal", "AB", "octal escapes"},
        {"clock.geometry", "Clock.Geometry", "100x60+5+5", "the command line's geometry beats the class line"},
    };
    char *type;
    XrmValue value;
    unsigned i;
    int x, y, gravity, mask;
    unsigned w, h;
    XSizeHints hints;
    XImage *image;
    Window root;
    unsigned bw, depth;

    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i)
        check_string(resource(lookups[i].name, lookups[i].class_name), lookups[i].expected, lookups[i].what);
    check_true(XrmGetResource(database, "clock.label", "Clock.Label", &type, &value), "XrmGetResource of the label");
    check_long((long)value.size, (long)strlen("two words") + 1, "the value's size counts its NUL");
    check_true(!XrmGetResource(database, "other.label", "Other.Label", &type, &value), "no entry for another program");
    check_string(XGetDefault(display, "clock", "foreground"), "yellow", "XGetDefault of clock.foreground");
    check_string(XGetDefault(display, "clock", "background"), "#204060", "XGetDefault through *background");

    /* Geometry strings. */
    mask = XParseGeometry("=50x40-5-0", &x, &y, &w, &h);
    /* Only YNegative tells "-0" from "+0", as y is 0 for both. */
    check_long(mask, WidthValue | HeightValue | XValue | YValue | XNegative | YNegative, "XParseGeometry's mask");
    check_long(x, -5, "XParseGeometry's x of -5");
    check_long(y, 0, "XParseGeometry's y of -0");
    check_long((long)w, 50, "XParseGeometry's width");
    check_long(XParseGeometry("+7", &x, &y, &w, &h), XValue, "XParseGeometry of an x alone");
    check_long(x, 7, "XParseGeometry's x alone");
    memset(&hints, 0, sizeof hints);
    hints.flags = PMinSize | PResizeInc | PBaseSize;
    hints.min_width = hints.min_height = 10;
    hints.width_inc = 10, hints.height_inc = 5;
    hints.base_width = 4, hints.base_height = 2;
    /* The size is counted in increments: 3x4 becomes 34 by 22 pixels. The negative offsets run
       from the right and bottom edges and include the border on both sides, so a 1024 by 768
       screen gives x = 1024 - 34 - 4 - 10 = 976 and y = 768 - 22 - 4 - 20 = 722. */
    mask = XWMGeometry(display, DefaultScreen(display), "3x4-10-20", "100x50+0+0", 2, &hints, &x, &y, (int *)&w,
                       (int *)&h, &gravity);
    check_long((long)w, 4 + 3 * 10, "XWMGeometry's width: base + 3 increments");
    check_long((long)h, 2 + 4 * 5, "XWMGeometry's height: base + 4 increments");
    check_long(x, DisplayWidth(display, DefaultScreen(display)) - 34 - 2 * 2 - 10, "XWMGeometry's x from the right");
    check_long(y, DisplayHeight(display, DefaultScreen(display)) - 22 - 2 * 2 - 20,
               "XWMGeometry's y from the bottom");
    check_long(gravity, SouthEastGravity, "XWMGeometry's gravity");
    check_long(mask & (XNegative | YNegative), XNegative | YNegative, "XWMGeometry's mask has both negatives");

    /* The window made from the resources. */
    check_true(XGetGeometry(display, window, &root, &x, &y, &w, &h, &bw, &depth), "XGetGeometry of the window");
    check_long((long)w, 100, "the window's width from its geometry resource");
    check_long((long)h, 60, "the window's height from its geometry resource");
    check_long((long)foreground & 0xFFFFFF, 0xFFFF00, "the foreground yellow");
    check_long((long)background & 0xFFFFFF, 0x204060, "the background #204060");
    /* The event loop does not run in this mode, so the face is drawn directly. */
    redraw();
    XSync(display, False);
    /* The window must be viewable and the rectangle inside it, or the server answers BadMatch. The
       100 by 60 here has to follow the geometry in test_argv. */
    image = XGetImage(display, window, 0, 0, 100, 60, AllPlanes, ZPixmap);
    check_pixel(image, 15, 15, 0xFFFF00, "the face in the foreground");
    check_pixel(image, 60, 40, 0x204060, "the background");
    check_pixel(image, 99, 59, 0x204060, "the window's last pixel");
    if (image)
        XDestroyImage(image);
    check_properties();
}

int main(int argc, char **argv)
{
    static char *test_argv[] = {"clock", "-geometry", "100x60+5+5", NULL};
    char **argv_used;
    XEvent event;
    int screen, done = 0, x = 0, y = 0;
    unsigned width = 200, height = 200;
    unsigned long foreground, background;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "clock: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    if (selftest_on()) /* started as "clock -geometry 100x60+5+5" */
        argv_used = test_argv;
    else
        argv_used = argv;
    load_resources(selftest_on() ? 3 : argc, argv_used);
    /* XGetDefault searches the database attached to the display, so without this call it would not
       see these resources. */
    XrmSetDatabase(display, database);
    /* Only the parts present in the string are written: "120x80" would leave x and y at 0, and
       "+7" would keep the 200 by 200 size. */
    XParseGeometry(resource("clock.geometry", "Clock.Geometry"), &x, &y, &width, &height);
    foreground = colour(resource("clock.foreground", "Clock.Foreground"), BlackPixel(display, screen));
    background = colour(resource("clock.background", "Clock.Background"), WhitePixel(display, screen));
    window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 1,
                                 BlackPixel(display, screen), background);
    /* Set before the window is mapped, so that the window manager finds the properties when it
       first handles the window. */
    set_properties(selftest_on() ? 3 : argc, argv_used, width, height);
    /* Events are selected before mapping; otherwise the first Expose could be missed and the face
       not drawn. */
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, foreground);
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test(foreground, background);
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        /* A count above 0 means more Expose events of the same series follow, so one redraw at the
           last of them is enough. For keys, index 0 takes the unshifted symbol, so q quits with
           Shift held too. */
        if (event.type == Expose && event.xexpose.count == 0)
            redraw();
        else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_q)
            done = 1;
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("xrm_geometry_defaults");
}
