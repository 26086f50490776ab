/*
 * Pellmark's Xlib: the Xlib API implemented in-process on Win32 USER and GDI.
 * One display, one screen, one TrueColor visual (0x00RRGGBB pixels), top-level
 * windows with memory back buffers.
 *
 * This header carries the calls; X.h (protocol types and constants), Xutil.h
 * (hints, text properties, visual information), Xresource.h (the resource
 * manager), keysym.h, Xatom.h, cursorfont.h, XKBlib.h and Xos.h are its
 * companions under their standard names. Entry points keep the Xlib names,
 * signatures and constant values; they fail with the failure value each line
 * gives (0, NULL or None), silently unless PELLMARK_XLIB_COMPAT is on, which
 * reports X errors first (XSetErrorHandler).
 * The display argument is ignored: there is one display.
 *
 * Drawing shows on the screen at XMapWindow, when Windows repaints a window and
 * at XFlush (or XSync); the event calls do not present, unless the X
 * server's behaviour is on: then they do, and an exposure clears the exposed
 * area to the window's background first, as an X server does before it sends
 * Expose. It is on in pellmark_xlib, the library for ported programs, and off
 * in pellmark_x11; PELLMARK_XLIB_COMPAT "1" or "on" turns it on in either,
 * "0" or "off" off.
 *
 * Widths: XID (Window, Pixmap, Drawable, Font, Colormap, Cursor, Atom),
 * VisualID, KeySym, Time and the Xlib long are 32 bits wide. On Windows x86-64
 * `long` already is; pointers are 64 bits.
 */
#ifndef PELLMARK_XLIB_H
#define PELLMARK_XLIB_H

#include <stddef.h>

#include <X11/X.h>
/* The layer's Xlib.h has always given the XK_ names; programs that include
 * keysym.h themselves get the same definitions. */
#include <X11/keysym.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The Xlib release this header follows (R6), and that the Xutf8 calls are here. */
#define XlibSpecificationRelease 6
#define X_HAVE_UTF8_STRING 1

/* ---- basic types ---------------------------------------------------------- */

typedef int Bool;
typedef int Status;
typedef char *XPointer;

#define True 1
#define False 0

#define QueuedAlready 0
#define QueuedAfterReading 1
#define QueuedAfterFlush 2

#define AllPlanes ((unsigned long)~0L)

/* Opaque to clients. */
typedef struct Display Display;
typedef struct GCRecord *GC;

typedef struct _XExtData {
    int number;
    struct _XExtData *next;
    int (*free_private)(struct _XExtData *extension);
    XPointer private_data;
} XExtData;

/* The screen's only visual. It sits at the very start of the display record,
 * so a Display* is also a pointer to its Visual (XDefaultVisual returns it).
 * Unlike Xlib's it has no ext_data member in front. */
typedef struct {
    VisualID visualid;          /* 0x21 */
#if defined(__cplusplus) || defined(c_plusplus)
    int c_class;                /* TrueColor */
#else
    int class;                  /* TrueColor */
#endif
    unsigned long red_mask;     /* 0xFF0000 */
    unsigned long green_mask;   /* 0x00FF00 */
    unsigned long blue_mask;    /* 0x0000FF */
    int bits_per_rgb;           /* 8 */
    int map_entries;            /* 256 */
} Visual;

typedef struct {
    int depth;
    int nvisuals;
    Visual *visuals;
} Depth;

/* The one screen, laid out as Xlib lays it out, so that programs reading its
 * members directly work; XScreenOfDisplay fills it with the answers of the
 * screen queries below. */
typedef struct {
    XExtData *ext_data;
    Display *display;
    Window root;                /* 1 */
    int width, height;          /* the Windows screen, in pixels */
    int mwidth, mheight;        /* in millimetres */
    int ndepths;
    Depth *depths;
    int root_depth;
    Visual *root_visual;        /* the display's Visual */
    GC default_gc;
    Colormap cmap;              /* 1 */
    unsigned long white_pixel;  /* 0xFFFFFF */
    unsigned long black_pixel;  /* 0 */
    int max_maps, min_maps;     /* 1 */
    int backing_store;
    Bool save_unders;
    long root_input_mask;
} Screen;

/* ---- graphics context values ------------------------------------------------ */

typedef struct {
    int function;
    unsigned long plane_mask;
    unsigned long foreground;
    unsigned long background;
    int line_width;
    int line_style;
    int cap_style;
    int join_style;
    int fill_style;
    int fill_rule;
    int arc_mode;
    Pixmap tile;
    Pixmap stipple;
    int ts_x_origin;
    int ts_y_origin;
    Font font;
    int subwindow_mode;
    Bool graphics_exposures;
    int clip_x_origin;
    int clip_y_origin;
    Pixmap clip_mask;
    int dash_offset;
    char dashes;
} XGCValues;

/* ---- geometry ------------------------------------------------------------- */

typedef struct {
    short x, y;
} XPoint;

typedef struct {
    short x1, y1, x2, y2;
} XSegment;

typedef struct {
    short x, y;
    unsigned short width, height;
} XRectangle;

typedef struct {
    short x, y;
    unsigned short width, height;
    short angle1, angle2;
} XArc;

/* ---- colours -------------------------------------------------------------- */

typedef struct {
    unsigned long pixel;
    unsigned short red, green, blue;
    char flags;
    char pad;
} XColor;

/* ---- window attributes ---------------------------------------------------- */

/* What XCreateWindow and XChangeWindowAttributes read, member by value-mask bit. */
typedef struct {
    Pixmap background_pixmap;       /* CWBackPixmap */
    unsigned long background_pixel; /* CWBackPixel */
    Pixmap border_pixmap;           /* CWBorderPixmap */
    unsigned long border_pixel;     /* CWBorderPixel */
    int bit_gravity;                /* CWBitGravity */
    int win_gravity;                /* CWWinGravity */
    int backing_store;              /* CWBackingStore */
    unsigned long backing_planes;   /* CWBackingPlanes */
    unsigned long backing_pixel;    /* CWBackingPixel */
    Bool save_under;                /* CWSaveUnder */
    long event_mask;                /* CWEventMask */
    long do_not_propagate_mask;     /* CWDontPropagate */
    Bool override_redirect;         /* CWOverrideRedirect */
    Colormap colormap;              /* CWColormap */
    Cursor cursor;                  /* CWCursor */
} XSetWindowAttributes;

/* As XGetWindowAttributes fills it. Unlike Xlib's it ends at override_redirect:
 * there is no screen member. */
typedef struct {
    int x, y;
    int width, height;
    int border_width;
    int depth;
    Visual *visual;
    Window root;
#if defined(__cplusplus) || defined(c_plusplus)
    int c_class;
#else
    int class;
#endif
    int bit_gravity;
    int win_gravity;
    int backing_store;
    unsigned long backing_planes;
    unsigned long backing_pixel;
    Bool save_under;
    Colormap colormap;
    Bool map_installed;
    int map_state;
    long all_event_masks;
    long your_event_mask;
    long do_not_propagate_mask;
    Bool override_redirect;
} XWindowAttributes;

/* ---- images --------------------------------------------------------------- */

typedef struct _XImage {
    int width, height;
    int xoffset;
    int format;
    char *data;
    int byte_order;
    int bitmap_unit;
    int bitmap_bit_order;
    int bitmap_pad;
    int depth;
    int bytes_per_line;
    int bits_per_pixel;
    unsigned long red_mask;
    unsigned long green_mask;
    unsigned long blue_mask;
    XPointer obdata;
    struct funcs {
        struct _XImage *(*create_image)(Display *, Visual *, unsigned int, int, int, char *,
                                        unsigned int, unsigned int, int, int);
        int (*destroy_image)(struct _XImage *);
        unsigned long (*get_pixel)(struct _XImage *, int, int);
        int (*put_pixel)(struct _XImage *, int, int, unsigned long);
        struct _XImage *(*sub_image)(struct _XImage *, int, int, unsigned int, unsigned int);
        int (*add_pixel)(struct _XImage *, long);
    } f;  /* set by XCreateImage, XInitImage, XSubImage and XGetImage; the image
           * calls go through them, as Xlib's macros do */
} XImage;

/* ---- fonts ---------------------------------------------------------------- */

/* Every member is 32 bits wide in this layer. */
typedef struct {
    int lbearing;
    int rbearing;
    int width;
    int ascent;
    int descent;
    unsigned int attributes;
} XCharStruct;

typedef struct {
    Atom name;
    unsigned long card32;
} XFontProp;

/* Unlike Xlib's it has no ext_data member in front. */
typedef struct {
    Font fid;
    unsigned direction;
    unsigned min_char_or_byte2;
    unsigned max_char_or_byte2;
    unsigned min_byte1;
    unsigned max_byte1;
    Bool all_chars_exist;
    unsigned default_char;
    int n_properties;
    XFontProp *properties;
    XCharStruct min_bounds;
    XCharStruct max_bounds;
    XCharStruct *per_char;
    int ascent;
    int descent;
} XFontStruct;

/* ---- events --------------------------------------------------------------- */

/* The Xlib event structures, members in Xlib order. Every event the layer
 * queues starts all zero; serial, send_event and display are stamped when it
 * is queued. Each queued event takes a serial of its own from the request
 * counter (the key lookups find an event by it): at least that of the request
 * that caused it, below that of the next request, where X gives the last
 * request's. The state of a key or button event is the state after it (a
 * press of Shift has ShiftMask, the release of button 1 no Button1Mask); with
 * the X behaviour, as X, the state just before it. */

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
} XAnyEvent;

/* keycode is the Win32 virtual-key code (XKeysymToKeycode gives the same). */
typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    unsigned int state;
    unsigned int keycode;
    Bool same_screen;
} XKeyEvent;
typedef XKeyEvent XKeyPressedEvent;
typedef XKeyEvent XKeyReleasedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    unsigned int state;
    unsigned int button;
    Bool same_screen;
} XButtonEvent;
typedef XButtonEvent XButtonPressedEvent;
typedef XButtonEvent XButtonReleasedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    unsigned int state;
    char is_hint;
    Bool same_screen;
} XMotionEvent;
typedef XMotionEvent XPointerMovedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    int mode;
    int detail;
    Bool same_screen;
    Bool focus;
    unsigned int state;
} XCrossingEvent;
typedef XCrossingEvent XEnterWindowEvent;
typedef XCrossingEvent XLeaveWindowEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int mode;
    int detail;
} XFocusChangeEvent;
typedef XFocusChangeEvent XFocusInEvent;
typedef XFocusChangeEvent XFocusOutEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    char key_vector[32];
} XKeymapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int x, y;
    int width, height;
    int count;
} XExposeEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Drawable drawable;
    int x, y;
    int width, height;
    int count;
    int major_code;
    int minor_code;
} XGraphicsExposeEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Drawable drawable;
    int major_code;
    int minor_code;
} XNoExposeEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int state;
} XVisibilityEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window parent;
    Window window;
    int x, y;
    int width, height;
    int border_width;
    Bool override_redirect;
} XCreateWindowEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
} XDestroyWindowEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    Bool from_configure;
} XUnmapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    Bool override_redirect;
} XMapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window parent;
    Window window;
} XMapRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    Window parent;
    int x, y;
    Bool override_redirect;
} XReparentEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    int x, y;
    int width, height;
    int border_width;
    Window above;
    Bool override_redirect;
} XConfigureEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    int x, y;
} XGravityEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int width, height;
} XResizeRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window parent;
    Window window;
    int x, y;
    int width, height;
    int border_width;
    Window above;
    int detail;
    unsigned long value_mask;
} XConfigureRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window event;
    Window window;
    int place;
} XCirculateEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window parent;
    Window window;
    int place;
} XCirculateRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Atom atom;
    Time time;
    int state;
} XPropertyEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Atom selection;
    Time time;
} XSelectionClearEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window owner;
    Window requestor;
    Atom selection;
    Atom target;
    Atom property;
    Time time;
} XSelectionRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window requestor;
    Atom selection;
    Atom target;
    Atom property;
    Time time;
} XSelectionEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Colormap colormap;
#if defined(__cplusplus) || defined(c_plusplus)
    Bool c_new;
#else
    Bool new;
#endif
    int state;
} XColormapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    Atom message_type;
    int format;
    union {
        char b[20];
        short s[10];
        long l[5];
    } data;
} XClientMessageEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int request;
    int first_keycode;
    int count;
} XMappingEvent;

typedef struct {
    int type;
    Display *display;
    XID resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
} XErrorEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    int extension;
    int evtype;
} XGenericEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    int extension;
    int evtype;
    unsigned int cookie;
    void *data;
} XGenericEventCookie;

typedef union _XEvent {
    int type;
    XAnyEvent xany;
    XKeyEvent xkey;
    XButtonEvent xbutton;
    XMotionEvent xmotion;
    XCrossingEvent xcrossing;
    XFocusChangeEvent xfocus;
    XExposeEvent xexpose;
    XGraphicsExposeEvent xgraphicsexpose;
    XNoExposeEvent xnoexpose;
    XVisibilityEvent xvisibility;
    XCreateWindowEvent xcreatewindow;
    XDestroyWindowEvent xdestroywindow;
    XUnmapEvent xunmap;
    XMapEvent xmap;
    XMapRequestEvent xmaprequest;
    XReparentEvent xreparent;
    XConfigureEvent xconfigure;
    XGravityEvent xgravity;
    XResizeRequestEvent xresizerequest;
    XConfigureRequestEvent xconfigurerequest;
    XCirculateEvent xcirculate;
    XCirculateRequestEvent xcirculaterequest;
    XPropertyEvent xproperty;
    XSelectionClearEvent xselectionclear;
    XSelectionRequestEvent xselectionrequest;
    XSelectionEvent xselection;
    XColormapEvent xcolormap;
    XClientMessageEvent xclient;
    XMappingEvent xmapping;
    XErrorEvent xerror;
    XKeymapEvent xkeymap;
    XGenericEvent xgeneric;
    XGenericEventCookie xcookie;
    long pad[24];
} XEvent;

/* Xlib's size: the pad decides it, so no event structure may outgrow it. */
PELLMARK_X_STATIC_ASSERT(sizeof(XEvent) == 24 * sizeof(long), XEvent_is_24_longs);

typedef struct {
    XPointer compose_ptr;
    int chars_matched;
} XComposeStatus;

/* Called only with the X behaviour (see XSetErrorHandler); the I/O handler never. */
typedef int (*XErrorHandler)(Display *display, XErrorEvent *error_event);
typedef int (*XIOErrorHandler)(Display *display);

/* ---- display and screen --------------------------------------------------- */

/* Returns the one display, creating it on first use; NULL only when memory runs out. */
Display *XOpenDisplay(const char *display_name);
/* Destroys every window (another thread's when that thread next calls an
 * event function or ends), pixmap, GC and font, the event queue and the
 * cached pens, brushes and clip regions (at most 1,024 GDI objects in all
 * while the display is open); returns 0. With the X behaviour each
 * XOpenDisplay counts as a connection and only the close of the last one
 * open does this: what an earlier-closed one made stays until then, as every
 * open shares the one display. */
int XCloseDisplay(Display *display);

/* The screen queries take no lock and ignore their arguments unless noted. */
int XDefaultScreen(Display *display);                      /* 0 */
Window XRootWindow(Display *display, int screen);          /* 1, also before XOpenDisplay */
unsigned long XBlackPixel(Display *display, int screen);   /* 0 */
unsigned long XWhitePixel(Display *display, int screen);   /* 0xFFFFFF */
int XDefaultDepth(Display *display, int screen);           /* 32; with the X behaviour 24 */
Visual *XDefaultVisual(Display *display, int screen);      /* the display pointer itself */
GC XDefaultGC(Display *display, int screen);               /* NULL unless display is the open one */
Colormap XDefaultColormap(Display *display, int screen);   /* 1 */
int XDisplayWidth(Display *display, int screen);           /* the Windows screen */
int XDisplayHeight(Display *display, int screen);

Window XDefaultRootWindow(Display *display);               /* 1 */
/* The one Screen record of the open display, its members the answers of the
 * queries here; NULL for a screen number other than 0 or a closed display. */
Screen *XScreenOfDisplay(Display *display, int screen_number);
Screen *XDefaultScreenOfDisplay(Display *display);         /* XScreenOfDisplay(display, 0) */
int XScreenCount(Display *display);                        /* 1 */
int XDisplayPlanes(Display *display, int screen_number);   /* as XDefaultDepth */
int XDisplayCells(Display *display, int screen_number);    /* 256, the visual's map_entries */
/* The Screen accessors answer 0 (NULL) for a NULL screen. */
int XWidthOfScreen(Screen *screen);                        /* as XDisplayWidth */
int XHeightOfScreen(Screen *screen);                       /* as XDisplayHeight */
Window XRootWindowOfScreen(Screen *screen);                /* 1 */
unsigned long XBlackPixelOfScreen(Screen *screen);         /* 0 */
unsigned long XWhitePixelOfScreen(Screen *screen);         /* 0xFFFFFF */
Visual *XDefaultVisualOfScreen(Screen *screen);            /* the display's Visual */
/* string when it is neither NULL nor empty, otherwise ":0", the layer's one display. */
char *XDisplayName(const char *string);
char *XDisplayString(Display *display);                    /* ":0"; never NULL */
char *XServerVendor(Display *display);                     /* a constant naming the layer; never NULL */
int XVendorRelease(Display *display);                      /* the layer's release number */
int XProtocolVersion(Display *display);                    /* 11 */
/* There is no connection and no socket to wait on: -1. */
int XConnectionNumber(Display *display);
/* Every call is synchronous already: accepted; returns NULL (there is no after function). */
int (*XSynchronize(Display *display, Bool onoff))(Display *display);
/* Kept and handed back by the next call (NULL at first). The layer's own
 * behaviour raises no X errors: the handler is never called. With the X
 * behaviour (PELLMARK_XLIB_COMPAT), a request on a bad id or value calls it
 * before returning its failure value, on the requesting thread and, where the
 * request took the layer's lock itself, after releasing it (a request made
 * under XLockDisplay or from a predicate calls it with the lock still held),
 * with an XErrorEvent: error_code BadWindow, BadDrawable, BadGC, BadPixmap,
 * BadFont, BadValue, BadMatch or BadAtom, request_code the X protocol's major
 * opcode (X_MapWindow 8, X_PolyLine 65, ...), resourceid the id or value
 * (a GC's pointer, cut to an XID), serial the failed request's (what
 * XNextRequest gave just before it). With no handler
 * installed the error is printed to stderr as Xlib's default handler prints
 * it, and the program goes on: unlike Xlib's, the layer's default does not
 * exit. Calls that make no request on an X server (XTextWidth, the screen
 * queries) report nothing. The handler's return value is ignored. */
XErrorHandler XSetErrorHandler(XErrorHandler handler);
XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler);
/* There is no connection to lose: the handler is accepted and never called. */
typedef void (*XIOErrorExitHandler)(Display *display, void *user_data);
void XSetIOErrorExitHandler(Display *display, XIOErrorExitHandler handler, void *user_data);
/* The text of the error code (Success to BadImplementation; another code gets a
 * generic text), cut to fit and NUL-terminated within length bytes; writes
 * nothing for a NULL buffer or a length below 1. Returns 0. */
int XGetErrorText(Display *display, int code, char *buffer_return, int length);
/* There is no error database: default_string, cut to fit and NUL-terminated
 * within length bytes, as Xlib gives it for a name the database lacks. */
int XGetErrorDatabaseText(Display *display, const char *name, const char *message,
                          const char *default_string, char *buffer_return, int length);

#define DefaultScreen(dpy) XDefaultScreen(dpy)
#define RootWindow(dpy, scr) XRootWindow((dpy), (scr))
#define DefaultRootWindow(dpy) XRootWindow((dpy), 0)
#define BlackPixel(dpy, scr) XBlackPixel((dpy), (scr))
#define WhitePixel(dpy, scr) XWhitePixel((dpy), (scr))
#define DefaultDepth(dpy, scr) XDefaultDepth((dpy), (scr))
#define DefaultVisual(dpy, scr) XDefaultVisual((dpy), (scr))
#define DefaultGC(dpy, scr) XDefaultGC((dpy), (scr))
#define DefaultColormap(dpy, scr) XDefaultColormap((dpy), (scr))
#define DisplayWidth(dpy, scr) XDisplayWidth((dpy), (scr))
#define DisplayHeight(dpy, scr) XDisplayHeight((dpy), (scr))
#define ScreenOfDisplay(dpy, scr) XScreenOfDisplay((dpy), (scr))
#define DefaultScreenOfDisplay(dpy) XDefaultScreenOfDisplay(dpy)
#define ScreenCount(dpy) XScreenCount(dpy)
#define DisplayPlanes(dpy, scr) XDisplayPlanes((dpy), (scr))
#define DisplayCells(dpy, scr) XDisplayCells((dpy), (scr))
#define WidthOfScreen(s) XWidthOfScreen(s)
#define HeightOfScreen(s) XHeightOfScreen(s)
#define RootWindowOfScreen(s) XRootWindowOfScreen(s)
#define BlackPixelOfScreen(s) XBlackPixelOfScreen(s)
#define WhitePixelOfScreen(s) XWhitePixelOfScreen(s)
#define DefaultVisualOfScreen(s) XDefaultVisualOfScreen(s)
#define DisplayOfScreen(s) ((s)->display)
#define DefaultDepthOfScreen(s) ((s)->root_depth)
#define PlanesOfScreen(s) ((s)->root_depth)
#define DefaultColormapOfScreen(s) ((s)->cmap)
#define DefaultGCOfScreen(s) ((s)->default_gc)
#define DisplayString(dpy) XDisplayString(dpy)
#define ServerVendor(dpy) XServerVendor(dpy)
#define VendorRelease(dpy) XVendorRelease(dpy)
#define ProtocolVersion(dpy) XProtocolVersion(dpy)
#define ConnectionNumber(dpy) XConnectionNumber(dpy)

/* 1: any thread may call the layer at any time. A window belongs to the
 * thread that created it, which must keep calling the event functions
 * (XPending, XNextEvent, ...) while it has windows: Windows gives a window's
 * input and paint messages only to that thread, and the layer translates them
 * into the one event queue, which any thread may read. Another thread may use
 * the window like its own: drawing, queries and events at once; XMapWindow,
 * XUnmapWindow, XMoveWindow, XResizeWindow, XRaiseWindow, XStoreName and
 * XDestroyWindow change the window's state at once (XGetWindowAttributes,
 * XGetGeometry and XFetchName answer with it) and never wait; the creating
 * thread carries them out on the screen at its next event call. When the
 * creating thread ends, Windows ends its windows: they are then destroyed, as
 * by XDestroyWindow. An event queued by any thread (XSendEvent, XPutBackEvent,
 * input) wakes every thread waiting in XNextEvent and the other waiting calls. */
Status XInitThreads(void);
/* The lock lives as long as the process, so there is nothing to free: 1. */
Status XFreeThreads(void);
/* Takes the layer's recursive lock until the matching XUnlockDisplay. */
void XLockDisplay(Display *display);
void XUnlockDisplay(Display *display);
/* No extension exists: returns False and zeroes the non-NULL outputs. */
Bool XQueryExtension(Display *display, const char *name, int *major_opcode_return,
                     int *first_event_return, int *first_error_return);
int XFree(void *data);                                     /* free(); returns 1, also for NULL */
/* size bytes that are never freed (malloc); NULL without memory. */
char *Xpermalloc(unsigned int size);

/* ---- windows -------------------------------------------------------------- */

/* A window whose parent is the root is a top-level Win32 window with a back
 * buffer (its frame is the platform's); a window with another parent is a
 * subwindow: no Win32 window, it draws into its top-level window's buffer,
 * clipped to its visible region, with its border and background drawn by the
 * layer, its events as an X server sends them. Below, "a valid id" is the id of any window, pixmap
 * or the root (1) that XCloseDisplay has not since invalidated, and "a window"
 * a valid id that XCreateSimpleWindow or XCreateWindow returned, also after
 * XDestroyWindow took its Win32 window. */

/* Under the root, a hidden top-level window titled "Pellmark" whose back
 * buffer starts in the background pixel (border not used); under a window,
 * an unmapped subwindow with that border and background (CreateNotify to a
 * parent that selected SubstructureNotifyMask). 0 when a side is 0 (or, for
 * a subwindow, above 32767), the parent is no live window, the buffer would
 * not fit GDI, Windows refuses the window or memory runs out. A NULL display
 * (or none open) opens the display. */
Window XCreateSimpleWindow(Display *display, Window parent, int x, int y, unsigned int width,
                           unsigned int height, unsigned int border_width, unsigned long border,
                           unsigned long background);
/* XCreateSimpleWindow with the attributes valuemask selects. Every window
 * starts with background None, as in X. A subwindow (class InputOutput or
 * InputOnly) honours every attribute but CWColormap, CWBackingStore,
 * CWBackingPlanes, CWBackingPixel and CWSaveUnder. A top-level window:
 * CWBackPixel, CWBackPixmap (tiled when the window is cleared, None leaves
 * its pixels; CWBackPixel wins when both are given), CWEventMask and CWCursor
 * honoured; CWOverrideRedirect makes a frameless popup whose client area is
 * at (x, y), kept above other windows (topmost), without a taskbar entry,
 * shown by XMapWindow without taking the activation; CWBorderPixel,
 * CWColormap (the one map) and the other bits accepted, as are class and
 * visual (there is one visual). depth: CopyFromParent takes the parent's
 * (XDefaultDepth under the root), 24 and 32 are the visual's and kept as
 * given; any other is BadMatch and None; an InputOnly window has depth 0.
 * Without CWBackPixel the buffer
 * starts black; NULL attributes select nothing. None where
 * XCreateSimpleWindow gives 0. */
Window XCreateWindow(Display *display, Window parent, int x, int y, unsigned int width,
                     unsigned int height, unsigned int border_width, int depth,
                     unsigned int window_class, Visual *visual, unsigned long valuemask,
                     XSetWindowAttributes *attributes);
/* 1 for any valid id, else 0. A window's subwindows go first, innermost first,
 * each with DestroyNotify; a subwindow's id then names a destroyed window.
 * For a top-level window, by default only the Win32 window goes: the id,
 * its size and its pixels stay (held in plain memory, no GDI object, until a
 * request touches them), and drawing into it still works. With
 * PELLMARK_XLIB_COMPAT on, the window is gone as on an X server: everything it
 * owned is freed and requests on its id fail. The id is never reused. Queues
 * DestroyNotify for a window that selected StructureNotifyMask. */
int XDestroyWindow(Display *display, Window w);
/* Shows the window and its back buffer; queues MapNotify for a window that
 * selected StructureNotifyMask (and, for a subwindow, to a parent that
 * selected SubstructureNotifyMask), then Expose for what became visible. 0 for an id without a Win32 window (invalid,
 * a pixmap, the root, destroyed). */
int XMapWindow(Display *display, Window w);
/* XMapWindow, then XRaiseWindow; XMapWindow's result. */
int XMapRaised(Display *display, Window w);
/* Maps w's unmapped children, top to bottom, then exposes what they show; 1
 * for a window, else 0. */
int XMapSubwindows(Display *display, Window w);
/* Hides the window; queues UnmapNotify for a window that selected
 * StructureNotifyMask. 0 for an id without a Win32 window. */
int XUnmapWindow(Display *display, Window w);
/* XDestroyWindow of each of w's children, bottom to top; 1 for a window, else 0. */
int XDestroySubwindows(Display *display, Window w);
/* Stores WM_NAME (type STRING, the bytes given, which here are UTF-8), which
 * sets the title unless _NET_WM_NAME is set; always 1, also for an invalid id. */
int XStoreName(Display *display, Window w, const char *window_name);
/* Stores WM_ICON_NAME (Windows shows no icon name); 1 for a window, else 0. */
int XSetIconName(Display *display, Window w, const char *icon_name);
/* A copy of WM_ICON_NAME, released with XFree; 0 and NULL without one. */
Status XGetIconName(Display *display, Window w, char **icon_name_return);
/* WM_NAME as the title reads it (see XSetWMName), in UTF-8, released with
 * XFree. 0 (and NULL in a non-NULL window_name_return) for a window without
 * WM_NAME or an id without a Win32 window. */
Status XFetchName(Display *display, Window w, char **window_name_return);
/* Always 1. The layer filters by mask Expose (ExposureMask), the structure
 * events (StructureNotifyMask), EnterNotify and LeaveNotify (EnterWindowMask,
 * LeaveWindowMask), FocusIn and FocusOut (FocusChangeMask) and PropertyNotify
 * (PropertyChangeMask); keyboard and pointer events arrive whatever the mask
 * says. With PELLMARK_XLIB_COMPAT on, a mapped window that has had no Expose
 * yet gets one (cleared to its background first) when ExposureMask is first
 * selected, as the map of an X server completes after the program selects. */
int XSelectInput(Display *display, Window w, long event_mask);
/* Stores WM_PROTOCOLS (type ATOM); the close box sends its first atom
 * (protocols[0], WM_DELETE_WINDOW as a rule), or WM_DELETE_WINDOW when none
 * was registered. Always 1; nothing for count 0 or NULL. */
Status XSetWMProtocols(Display *display, Window w, Atom *protocols, int count);
/* WM_PROTOCOLS, released with XFree; 0 and NULL, 0 without it. */
Status XGetWMProtocols(Display *display, Window w, Atom **protocols_return, int *count_return);
/* Stores WM_TRANSIENT_FOR (type WINDOW): the window becomes owned by
 * prop_window (kept above it, no taskbar entry of its own). 1, or 0 for an
 * id without a Win32 window. */
int XSetTransientForHint(Display *display, Window w, Window prop_window);
/* WM_TRANSIENT_FOR; 0 and None without it. */
Status XGetTransientForHint(Display *display, Window w, Window *prop_window_return);
/* Minimises the window (it stays mapped). 0 for an id without a Win32 window. */
Status XIconifyWindow(Display *display, Window w, int screen_number);
/* XUnmapWindow; 0 for an id without a Win32 window. */
Status XWithdrawWindow(Display *display, Window w, int screen_number);
/* Stores WM_COMMAND, the arguments joined by NUL bytes. 0 for an id without a
 * Win32 window or a NULL argv with argc above 0. */
int XSetCommand(Display *display, Window w, char **argv, int argc);

/* ---- properties ----------------------------------------------------------- */

/* Every window that has its Win32 window, and the root (1), carries
 * properties as an X server keeps them; a window's go with XDestroyWindow,
 * all of them with XCloseDisplay. PropertyNotify (window, atom, time, state
 * PropertyNewValue or PropertyDelete) goes to a window that selected
 * PropertyChangeMask. Some properties act on the Win32 window, as a window
 * manager acts on them: WM_NAME and _NET_WM_NAME (UTF-8, preferred) the
 * title; _NET_WM_STATE holding _NET_WM_STATE_FULLSCREEN the whole screen
 * without frame (and back when it goes); _MOTIF_WM_HINTS with decorations 0
 * (flags bit 1) no frame; WM_TRANSIENT_FOR the owner; WM_NORMAL_HINTS the
 * size bounds; WM_HINTS the initial state; WM_PROTOCOLS the close request.
 * _NET_WM_PID and the others are kept only. A ClientMessage sent to the root
 * with XSendEvent of type _NET_WM_STATE (data.l[0] 0 remove, 1 add, 2 toggle
 * the atoms in data.l[1] and data.l[2] of window's list) or WM_CHANGE_STATE
 * (data.l[0] IconicState minimises) or _NET_ACTIVE_WINDOW (restores and
 * activates the mapped window) is acted on as a window manager does. The
 * root, read first, says so as an EWMH window manager does: _NET_SUPPORTED
 * lists those hints, and _NET_SUPPORTING_WM_CHECK names the root itself, whose
 * _NET_WM_NAME is "Windows". */

/* Replaces, prepends or appends nelements items of format 8, 16 or 32 bits
 * (format 32 passed as longs, format 16 as shorts). 1; 0, with nothing
 * changed, for an id without properties, a format other than 8, 16 or 32, a
 * negative count, a NULL data with a count, another mode, a prepend or append
 * whose type or format differs from the value's (X's BadMatch), a value
 * beyond 256 MB or no memory; with the X behaviour an id without properties
 * is X's BadWindow, property None BadAtom, a bad format or mode BadValue. */
int XChangeProperty(Display *display, Window w, Atom property, Atom type, int format, int mode,
                    const unsigned char *data, int nelements);
/* Xlib's reading, from long_offset for long_length 32-bit units: Success (0)
 * and the items (longs for format 32, shorts for 16), with a NUL byte after
 * them, released with XFree; bytes_after what is left, and the property
 * deleted when delete is true and nothing is left. A missing property gives
 * type None, format 0, no data; a type other than req_type (and not
 * AnyPropertyType) gives the actual type and format and bytes_after the whole
 * length, no data. Fails with BadWindow for an id without properties,
 * BadAtom for None, BadValue for an offset past the end or a NULL output,
 * BadAlloc when memory runs out (*prop_return NULL); with the X behaviour the
 * first two also go to the error handler. */
int XGetWindowProperty(Display *display, Window w, Atom property, long long_offset,
                       long long_length, Bool delete_property, Atom req_type,
                       Atom *actual_type_return, int *actual_format_return,
                       unsigned long *nitems_return, unsigned long *bytes_after_return,
                       unsigned char **prop_return);
/* 1, also when there was no such property (PropertyNotify only when there
 * was); 0 for an id without properties (with the X behaviour X's BadWindow). */
int XDeleteProperty(Display *display, Window w, Atom property);
/* The window's property atoms, released with XFree; NULL and 0 when it has none. */
Atom *XListProperties(Display *display, Window w, int *num_prop_return);
/* The value of properties[i] becomes that of properties[(i + npositions) mod
 * num_prop], with PropertyNotify for each in the order given. 0 and nothing
 * changed when one is not a property of the window or a name repeats (X's
 * BadMatch) or for an id without properties; 1 otherwise. */
int XRotateWindowProperties(Display *display, Window w, Atom *properties, int num_prop,
                            int npositions);

/* ---- selections ----------------------------------------------------------- */

/* Selections pass between the program's windows as ICCCM has them: the
 * owner gets SelectionRequest, writes the requestor's property and sends
 * SelectionNotify with XSendEvent. The program is one client, so moving a
 * selection between its windows sends no SelectionClear; giving it up (None)
 * sends one to the owner. PRIMARY and the others stay in the program.
 * CLIPBOARD is also the platform clipboard, as text: when a window takes it,
 * the platform clipboard offers text (CF_UNICODETEXT) and the layer at once
 * queues the owner a SelectionRequest for UTF8_STRING (then STRING if
 * refused) whose requestor is the root (1); when the owner answers (property
 * written, SelectionNotify sent to the root), the text goes on the platform
 * clipboard (LF line ends become CR LF). Another application taking the
 * clipboard sends SelectionClear to the owner. While no window of the
 * program owns CLIPBOARD, XConvertSelection of it is answered from the
 * platform clipboard's text: UTF8_STRING, TEXT (as UTF8_STRING), STRING
 * (Latin-1, '?' for what it cannot hold) and TARGETS, CR LF read as LF. */

/* Takes the selection for owner (a window with its Win32 window) or gives it
 * up (None). 1; 0 for None as selection or another owner id. */
int XSetSelectionOwner(Display *display, Atom selection, Window owner, Time time);
/* The owning window; for CLIPBOARD owned by another application (the platform
 * clipboard holds text), the root (1), standing for it; None when none. */
Window XGetSelectionOwner(Display *display, Atom selection);
/* Queues the owner a SelectionRequest, or answers at once: from the platform
 * clipboard for CLIPBOARD (above), or SelectionNotify with property None
 * when there is no owner or no such text. 1; 0 for a requestor without a
 * Win32 window or None as selection or target. */
int XConvertSelection(Display *display, Atom selection, Atom target, Atom property,
                      Window requestor, Time time);
/* The value mask of XCreateWindow on an existing window. 0 for an id that is
 * not a window, or NULL attributes with a non-zero mask; else 1. */
int XChangeWindowAttributes(Display *display, Window w, unsigned long valuemask,
                            XSetWindowAttributes *attributes);
/* Applies at the next clear, replacing a background pixmap as in X; always 1,
 * also for an invalid id. */
int XSetWindowBackground(Display *display, Window w, unsigned long background_pixel);
/* The pixmap is tiled from the window's corner by the next clears; with None
 * clears leave the window's pixels (exposures still come), ParentRelative
 * takes a subwindow's parent's and is the pixel for a top-level window
 * (XSetWindowBackground sets a pixel again). The pixmap may be freed at
 * once, as in X: the window keeps its pixels as they were then. 0 for an id
 * that is not a window, or another id that is not a pixmap; else 1. */
int XSetWindowBackgroundPixmap(Display *display, Window w, Pixmap background_pixmap);
/* A subwindow's border in the pixel from now on, drawn at once; a top-level
 * window's frame is the platform's: accepted. 1 for a window, else 0. */
int XSetWindowBorder(Display *display, Window w, unsigned long border_pixel);
/* 0 for an invalid id or NULL pointer (nothing written); else the whole
 * structure is filled and 1: a subwindow's place relative to its parent, its
 * border, class, gravities and masks; map_state IsUnviewable under an
 * unmapped ancestor. */
Status XGetWindowAttributes(Display *display, Window w, XWindowAttributes *window_attributes_return);
/* Any drawable. Each non-NULL output is written (root 1, x and y 0, the back
 * buffer's size, border 0, the depth; for a subwindow its place relative to
 * its parent and its border); 0 and
 * nothing written for an invalid id. */
Status XGetGeometry(Display *display, Drawable d, Window *root_return, int *x_return, int *y_return,
                    unsigned int *width_return, unsigned int *height_return,
                    unsigned int *border_width_return, unsigned int *depth_return);
/* Fills the back buffer with the background (nothing for a background of
 * None); no Expose, nothing presented.
 * In a window tree only the window's visible inside (its children keep
 * theirs). 0 when the id has no back buffer, and 0 (X's BadMatch) for an
 * InputOnly window. */
int XClearWindow(Display *display, Window w);
/* Fills the rectangle, clipped to the back buffer, with the background
 * (nothing for a background of None, the Expose comes all the same); a side
 * of 0 or of 2^31 and more (a negative int) clears nothing (not "to the
 * edge"). The position saturates to -32768..32767 and the sides to 65535, as
 * the protocol carries them. With exposures, queues an Expose of that
 * rectangle, unclipped, whatever the window selected. With the X behaviour
 * (PELLMARK_XLIB_COMPAT), as Xlib: a side of 0 reaches the window's edge, and
 * with exposures an Expose of the cleared part comes only to a window that
 * selected ExposureMask and only when that part is not empty (the back buffer
 * retains an unmapped window's pixels, so it gets one too). 0 when the id has
 * no back buffer, and 0 (X's BadMatch) for an InputOnly window. */
int XClearArea(Display *display, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures);
/* Client size (a subwindow's as XConfigureWindow). 0 for an id without a
 * Win32 window or a size a back buffer cannot have (a side of 0, too many bytes). */
int XResizeWindow(Display *display, Window w, unsigned int width, unsigned int height);
/* Moves the outer frame to screen position (x, y), a subwindow relative to
 * its parent (as XConfigureWindow); always 1. */
int XMoveWindow(Display *display, Window w, int x, int y);
/* XMoveWindow, then XResizeWindow; the result of XResizeWindow. */
int XMoveResizeWindow(Display *display, Window w, int x, int y, unsigned int width,
                      unsigned int height);
/* Brings the window to the top and to the foreground (a subwindow to the top
 * of its siblings); always 1. */
int XRaiseWindow(Display *display, Window w);

/* The pointer calls take the root (1) or a window that still has its Win32
 * window; a window's origin is its client area's top-left corner. */

/* Through screen coordinates and the window tree. *child_return is the
 * layer's window under the point when dest_w is the root, else dest_w's child
 * that holds it, or None. False when src_w or dest_w is
 * neither; NULL outputs are skipped. */
Bool XTranslateCoordinates(Display *display, Window src_w, Window dest_w, int src_x, int src_y,
                           int *dest_x_return, int *dest_y_return, Window *child_return);
/* The pointer: root_x/y on the screen, win_x/y relative to w's client area,
 * *mask_return the modifier and button state key events carry; root 1, child
 * as in XTranslateCoordinates. False and nothing written for another id. */
Bool XQueryPointer(Display *display, Window w, Window *root_return, Window *child_return,
                   int *root_x_return, int *root_y_return, int *win_x_return, int *win_y_return,
                   unsigned int *mask_return);
/* Moves the pointer: by (dest_x, dest_y) when dest_w is None, else to that
 * point of dest_w; only while it is inside src_w's rectangle when src_w is not
 * None (a width or height of 0 reaches to the window's edge). 0 when src_w or
 * dest_w is neither None nor one of the ids above, else 1. */
int XWarpPointer(Display *display, Window src_w, Window dest_w, int src_x, int src_y,
                 unsigned int src_width, unsigned int src_height, int dest_x, int dest_y);
/* Captures the mouse for grab_window until XUngrabPointer (button releases do
 * not end it) and sends every button and motion event to it, x and y
 * relative to it; for the root (1), through the program's front window, with
 * root coordinates; EnterNotify and LeaveNotify of mode NotifyGrab from the
 * pointer's window to it (NotifyUngrab back when it ends), and while it holds
 * ordinary crossings reach only it unless owner_events. event_mask,
 * confine_to and cursor are accepted. GrabSuccess, or GrabNotViewable unless
 * grab_window is a mapped window, or the root while the program has a mapped
 * window. */
int XGrabPointer(Display *display, Window grab_window, Bool owner_events, unsigned int event_mask,
                 int pointer_mode, int keyboard_mode, Window confine_to, Cursor cursor, Time time);
int XUngrabPointer(Display *display, Time time);           /* releases the capture; 1 */
/* Gives grab_window (for the root, the program's front window) the keyboard
 * focus and sends every key event the program gets to grab_window until
 * XUngrabKeyboard, x and y relative to it. The root can be grabbed before any
 * window is mapped; while it is grabbed, a window XMapWindow shows takes the
 * focus (also an override-redirect one). Keys typed while another application
 * is active are not taken from it. The focus stays: FocusOut and FocusIn of
 * mode NotifyGrab go from it to grab_window (NotifyUngrab back when the grab
 * ends, which gives the platform's focus back to the window that had it);
 * focus changes meanwhile are NotifyWhileGrabbed. GrabSuccess, or
 * GrabNotViewable unless grab_window is a mapped window or the root. */
int XGrabKeyboard(Display *display, Window grab_window, Bool owner_events, int pointer_mode,
                  int keyboard_mode, Time time);
int XUngrabKeyboard(Display *display, Time time);          /* ends the grab; 1 */
/* Gives the window the Win32 keyboard focus (a subwindow's: its top-level
 * window's, with FocusIn and FocusOut in the tree). A subwindow focus that
 * becomes unviewable reverts by revert_to: Parent to the nearest viewable
 * ancestor (revert_to becomes RevertToNone); PointerRoot or None with X's
 * focus events, while the platform's focus stays on its top-level window,
 * whose keys then go to the window under the pointer, or are dropped. None
 * and PointerRoot as the focus argument are accepted and change nothing;
 * revert_to is kept for XGetInputFocus. 0 for another id that is not a
 * mapped window, else 1. */
int XSetInputFocus(Display *display, Window focus, int revert_to, Time time);
/* The layer's window with the Win32 keyboard focus (the subwindow, None or
 * PointerRoot its tree's focus is), None when none has it; the
 * revert_to last given to XSetInputFocus (RevertToNone at first). Returns 1;
 * NULL outputs are skipped. */
int XGetInputFocus(Display *display, Window *focus_return, int *revert_to_return);
/* Over the window, the Win32 system cursor XCreateFontCursor chose; None is
 * the arrow. 0 for an id that is not a window, or a cursor XCreateFontCursor
 * did not make (or that was freed); else 1. */
int XDefineCursor(Display *display, Window w, Cursor cursor);
int XUndefineCursor(Display *display, Window w);           /* the arrow; 0 for an id not a window */
/* A cursor for an XC_ shape of cursorfont.h, shown as the nearest Win32 system
 * cursor (arrow, cross, hand, I-beam, wait, the sizing arrows, ...). None for
 * an odd shape or one past XC_xterm. */
Cursor XCreateFontCursor(Display *display, unsigned int shape);
/* 0 for an unknown cursor, else 1; windows showing it go back to the arrow. */
int XFreeCursor(Display *display, Cursor cursor);
/* A Win32 beep (MessageBeep). 0 for a percent outside -100..100, else 1. */
int XBell(Display *display, int percent);

/* ---- atoms ---------------------------------------------------------------- */

/* The name's atom: a predefined name of Xatom.h gives its number (1 to 68),
 * any other is made on first use (the first is 100). None when the name is
 * unknown and only_if_exists is true, for a NULL name that would have to be
 * made, or when memory runs out. */
Atom XInternAtom(Display *display, const char *atom_name, Bool only_if_exists);
/* A copy to release with XFree; the predefined atoms of Xatom.h (1 to 68) are
 * named too. NULL when the atom names nothing. */
char *XGetAtomName(Display *display, Atom atom);

/* ---- resources -------------------------------------------------------------- */

/* NULL: there is no server, so no RESOURCE_MANAGER property. */
char *XResourceManagerString(Display *display);
/* NULL: no screen has a SCREEN_RESOURCES property. */
char *XScreenResourceString(Screen *screen);
/* The value of program.option (class Program.Name, program without its
 * directory) in the display's database (XrmSetDatabase in X11/Xresource.h);
 * with no server resources and no database set, NULL. The string belongs to
 * the database: do not free it. */
char *XGetDefault(Display *display, const char *program, const char *option);

/* ---- keyboard ------------------------------------------------------------- */

/* Copies at most bytes_buffer bytes of the key's text (no NUL) and returns the
 * count: 0 for a release, a NULL buffer, bytes_buffer below 1 or a NULL event.
 * The keysym is stored whenever keysym_return is not NULL (NoSymbol for a NULL
 * event); status_in_out is ignored. A key event the layer did not translate
 * (built or sent by the program) gets the keysym its keycode gives with its
 * state's Shift and Lock, and the text Xlib maps that keysym to (Latin-1,
 * Control, the TTY and keypad keys). */
int XLookupString(XKeyEvent *event_struct, char *buffer_return, int bytes_buffer,
                  KeySym *keysym_return, XComposeStatus *status_in_out);
/* The event's keysym, as XLookupString gives it; index is ignored. With the X
 * behaviour (PELLMARK_XLIB_COMPAT), as Xlib: the keysym at index of the
 * event's keycode (0 plain, 1 shifted) whatever its state, so index 0 of Q
 * is XK_q with Shift or Caps Lock on. NoSymbol for NULL or an event without one. */
KeySym XLookupKeysym(XKeyEvent *key_event, int index);
/* Points into a per-thread buffer that the thread's next call overwrites.
 * Names the printable ASCII keysyms (as the character), the named TTY and
 * cursor keys and F1 to F35; NULL for every other keysym. */
char *XKeysymToString(KeySym keysym);
/* One byte gives its value; otherwise the exact, case-sensitive names of
 * XKeysymToString's named keys and "space". NoSymbol for NULL, "" or another name. */
KeySym XStringToKeysym(const char *string);
/* With PELLMARK_XLIB_COMPAT on, both use Xlib's names instead: every Latin-1
 * keysym by name ("space", "exclam", "eacute", ...), the function, cursor,
 * keypad and modifier keys (Shift_L, KP_Enter, F1 to F35, Prior with the
 * alias Page_Up, ...), "U" and four to six hex digits for a Unicode keysym;
 * XStringToKeysym also takes "0x" and up to eight hex digits. */
/* The keysym's lower- and upper-case forms (the keysym itself for both when
 * it has no case): Latin-1 to Latin-4, Greek and Cyrillic keysyms, and the
 * Unicode keysyms (0x1000000 + code point) of the Latin-1, Latin Extended-A,
 * Greek, Cyrillic and Armenian letters. NULL outputs are skipped. */
void XConvertCase(KeySym keysym, KeySym *lower_return, KeySym *upper_return);
/* The keycode key events carry (the Win32 virtual-key code) of the key that
 * gives keysym, with or without Shift: XK_a and XK_A both give the A key. 0
 * when no key gives it. */
KeyCode XKeysymToKeycode(Display *display, KeySym keysym);
/* index 0: the key's keysym without Shift or Caps Lock; 1: with Shift. NoSymbol
 * for a keycode no key has, or another index. */
KeySym XKeycodeToKeysym(Display *display, KeyCode keycode, int index);
/* keycode_count rows of *keysyms_per_keycode_return (2) keysyms from
 * first_keycode, as XKeycodeToKeysym gives them; release with XFree. NULL for a
 * range outside XDisplayKeycodes, a count below 1, or no memory. */
KeySym *XGetKeyboardMapping(Display *display, KeyCode first_keycode, int keycode_count,
                            int *keysyms_per_keycode_return);
/* Virtual-key codes run from 8 (VK_BACK) to 255: stores 8 and 255 in the
 * non-NULL outputs; returns 1. */
int XDisplayKeycodes(Display *display, int *min_keycodes_return, int *max_keycodes_return);
/* The keyboard mapping never changes: accepted; returns 0. */
int XRefreshKeyboardMapping(XMappingEvent *event_map);

/* ---- events --------------------------------------------------------------- */

/* Every call pumps the thread's Win32 messages before it reads the queue
 * (XEventsQueued with QueuedAlready excepted). None of them presents the back
 * buffers (only XSync does), unless PELLMARK_XLIB_COMPAT is on: then XPending,
 * XEventsQueued with QueuedAfterFlush and every call that may wait (on entry,
 * so before it waits) present every mapped window drawn into since it was
 * last presented, as Xlib flushes its output there; the XCheck calls do so
 * when nothing queued matches, as Xlib's do. QueuedAlready and
 * QueuedAfterReading do not present, as Xlib's do not flush.
 *
 * An event answers to a mask as in Xlib's one table, the same for every call
 * that picks by mask (KeyPressMask for KeyPress, ..., ExposureMask for
 * Expose, GraphicsExpose and NoExpose, StructureNotifyMask and
 * SubstructureNotifyMask for MapNotify, UnmapNotify, DestroyNotify,
 * ConfigureNotify, GravityNotify, ReparentNotify and CirculateNotify,
 * PropertyChangeMask for PropertyNotify, every motion mask for MotionNotify);
 * ClientMessage, MappingNotify and the selection events answer to none. The calls that may wait never return while the
 * display is closed. A predicate runs with the layer's lock held, as Xlib calls
 * it with the display locked; the lock is recursive, so the predicate may call
 * the layer, its event calls included (it then sees the queue as it is). */

/* The number of queued events; 0 with the display closed. */
int XPending(Display *display);
/* QueuedAlready: the queue's length without pumping; QueuedAfterReading:
 * after pumping; QueuedAfterFlush: as XPending. Another mode counts as
 * QueuedAlready. 0 with the display closed. */
int XEventsQueued(Display *display, int mode);
/* The queue's length as it is, without pumping (XEventsQueued with
 * QueuedAlready); 0 with the display closed. */
int XQLength(Display *display);
#define QLength(dpy) XQLength(dpy)
/* Removes the first event, waiting for one if necessary; returns 0 (at once,
 * with nothing removed, for a NULL event_return). */
int XNextEvent(Display *display, XEvent *event_return);
/* As XNextEvent, but the event stays queued (its serial unchanged); returns 0. */
int XPeekEvent(Display *display, XEvent *event_return);
/* Removes the first event for w that answers to event_mask, waiting for one if
 * necessary; returns 0 (at once for a NULL event_return). */
int XWindowEvent(Display *display, Window w, long event_mask, XEvent *event_return);
/* Removes the first event that answers to event_mask, waiting for one if
 * necessary; returns 0 (at once for a NULL event_return). */
int XMaskEvent(Display *display, long event_mask, XEvent *event_return);
/* Removes the first event of that type; never waits. False (event_return
 * untouched) when there is none or event_return is NULL. */
Bool XCheckTypedEvent(Display *display, int event_type, XEvent *event_return);
/* The same for the first event of that type for w. */
Bool XCheckTypedWindowEvent(Display *display, Window w, int event_type, XEvent *event_return);
/* Removes the first event whose type answers to event_mask. Never waits. False
 * (event_return untouched) when there is none or event_return is NULL. */
Bool XCheckMaskEvent(Display *display, long event_mask, XEvent *event_return);
/* Removes the first event for w that answers to event_mask; never waits. False
 * (event_return untouched) when there is none or event_return is NULL. */
Bool XCheckWindowEvent(Display *display, Window w, long event_mask, XEvent *event_return);
/* Removes the first event predicate accepts, waiting for one if necessary;
 * returns 0 (at once for a NULL predicate or event_return). */
int XIfEvent(Display *display, XEvent *event_return,
             Bool (*predicate)(Display *display, XEvent *event, XPointer arg), XPointer arg);
/* As XIfEvent, but never waits: False when no queued event is accepted, or for
 * a NULL predicate or event_return. */
Bool XCheckIfEvent(Display *display, XEvent *event_return,
                   Bool (*predicate)(Display *display, XEvent *event, XPointer arg), XPointer arg);
/* As XIfEvent, but the event stays queued; returns 0. */
int XPeekIfEvent(Display *display, XEvent *event_return,
                 Bool (*predicate)(Display *display, XEvent *event, XPointer arg), XPointer arg);
/* Puts a copy of the event at the front of the queue, serial unchanged; nothing
 * for NULL or with the display closed. Returns 0. */
int XPutBackEvent(Display *display, XEvent *event);
/* Queues a copy with send_event True for one of the layer's windows (w may be
 * PointerWindow or InputFocus; InputFocus is 1, the root's number, so a
 * program sending to the root reaches the focus window, or no one without
 * one, except for what the layer takes as window manager and clipboard: the
 * ClientMessages the properties section names and the SelectionNotify that
 * answers its CLIPBOARD request); with a non-zero event_mask only when w selected one of its bits, or
 * with propagate when its nearest ancestor that did is not kept from it by a
 * do_not_propagate mask on the way. The event's members are not changed,
 * window included. 0 (X's BadWindow) for an invalid or destroyed window, 0 for
 * a NULL event, else 1 (also when the mask kept the event back). */
Status XSendEvent(Display *display, Window w, Bool propagate, long event_mask, XEvent *event_send);
/* Pumps, empties the queue when discard is true, then XFlush; returns 0. */
int XSync(Display *display, Bool discard);
/* Copies every mapped window's back buffer to the screen, visible at once
 * (also when the program sleeps next); returns 0. */
int XFlush(Display *display);

/* ---- pixmaps -------------------------------------------------------------- */

/* All pixels start at 0; depth is recorded only (every drawable stores 32-bit
 * words). None for a side of 0, a size GDI cannot hold, no memory, or while
 * no display is open (the root takes id 1 when one opens). */
Pixmap XCreatePixmap(Display *display, Drawable d, unsigned int width, unsigned int height,
                     unsigned int depth);
/* Depth 1; rows padded to whole bytes, least significant bit first; pixels 0 or
 * 1. None for NULL data with a non-zero size and where XCreatePixmap fails. */
Pixmap XCreateBitmapFromData(Display *display, Drawable d, const char *data, unsigned int width,
                             unsigned int height);
/* The bits as XCreateBitmapFromData reads them, set bits in foreground and the
 * others in background, in a pixmap of the given depth. None where
 * XCreateBitmapFromData gives None. */
Pixmap XCreatePixmapFromBitmapData(Display *display, Drawable d, char *data, unsigned int width,
                                   unsigned int height, unsigned long foreground,
                                   unsigned long background, unsigned int depth);
/* Releases the back buffer; the id is not reused. 0 for an invalid id, a
 * window or the root, else 1 (also for a pixmap freed before). */
int XFreePixmap(Display *display, Pixmap pixmap);
/* X bitmap files ("#define name_width", "_height", optional "_x_hot" and
 * "_y_hot", then a char, unsigned char or X10 short "name_bits[]" array), read
 * in binary mode; filename is UTF-8. Return the Bitmap* status values of
 * Xutil.h: BitmapOpenFailed when the file cannot be read, BitmapFileInvalid
 * for a malformed one (a side past 65535 included), BitmapNoMemory. A missing
 * hot-spot coordinate reads -1. NULL outputs are skipped. */
int XReadBitmapFile(Display *display, Drawable d, const char *filename, unsigned int *width_return,
                    unsigned int *height_return, Pixmap *bitmap_return, int *x_hot_return,
                    int *y_hot_return);
/* The bits as XCreateBitmapFromData reads them, in a block released with XFree. */
int XReadBitmapFileData(const char *filename, unsigned int *width_return, unsigned int *height_return,
                        unsigned char **data_return, int *x_hot_return, int *y_hot_return);
/* Bit 0 of each pixel of the drawable's top-left width x height, as
 * "static unsigned char <name>_bits[]" named after the file (its folders and
 * extension dropped); the hot spot only when neither coordinate is -1.
 * BitmapNoMemory also for an id without pixels or an area past its size. */
int XWriteBitmapFile(Display *display, const char *filename, Pixmap bitmap, unsigned int width,
                     unsigned int height, int x_hot, int y_hot);

/* ---- graphics contexts ---------------------------------------------------- */

/* Drawing follows the GC's function, foreground, background, line width, line
 * style, cap and join style, font, clip mask or rectangles with their origin,
 * and arc mode. It ignores the plane mask, fill style and rule, tile, stipple
 * and their origin, subwindow mode, graphics exposures and dashes: XCreateGC,
 * XChangeGC and the setters keep those values for XGetGCValues and XCopyGC,
 * and they change nothing drawn. A new GC has Xlib's defaults (foreground 0,
 * function GXcopy, LineSolid, CapButt, JoinMiter, ...), except a background of
 * 0xFFFFFF and a line width of 1 (GDI has no zero-width "thin" line); with the
 * X behaviour (PELLMARK_XLIB_COMPAT) those two are Xlib's too: background 1,
 * line width 0 (the thin line). The display's default GC has foreground
 * XBlackPixel and background XWhitePixel in both, as Xlib's. With the X
 * behaviour every drawing request follows the protocol's pixel rules instead:
 * all 16 functions and the plane mask on every request, the fill style with
 * its tile, stipple and origin (a tile or stipple keeps its pixels after its
 * pixmap is freed), the fill rule, the whole dash list and offset, and fills
 * without an outline. */

/* The drawable is not checked; NULL only when memory runs out. */
GC XCreateGC(Display *display, Drawable d, unsigned long valuemask, XGCValues *values);
/* 0 for a NULL or freed GC or NULL values, else 1. */
int XChangeGC(Display *display, GC gc, unsigned long valuemask, XGCValues *values);
/* Copies the members valuemask selects from src to dest. 0 when either GC is
 * NULL or freed, else 1. */
int XCopyGC(Display *display, GC src, unsigned long valuemask, GC dest);
/* The members valuemask selects, as the GC holds them. 0 for a NULL or freed
 * GC, NULL values, or GCClipMask or GCDashList in valuemask, which Xlib
 * refuses too. */
Status XGetGCValues(Display *display, GC gc, unsigned long valuemask, XGCValues *values_return);
/* 1; 0 for NULL or a GC that is not live. Freeing the default GC leaves the
 * display without one, so that NULL GCs then draw nothing. */
int XFreeGC(Display *display, GC gc);
/* A non-zero number unique to the live GC, which XQueryFont and
 * XQueryTextExtents take for the GC's font; 0 for NULL or a freed GC. */
GContext XGContextFromGC(GC gc);

/* The setters the toolkit uses return 1 always; a NULL or freed GC is left alone. */
int XSetForeground(Display *display, GC gc, unsigned long foreground);
int XSetBackground(Display *display, GC gc, unsigned long background);
int XSetFont(Display *display, GC gc, Font font);
int XSetLineAttributes(Display *display, GC gc, unsigned int line_width, int line_style,
                       int cap_style, int join_style);
/* Points, lines, outlines, arcs and polygons honour GXclear, GXcopy, GXnoop,
 * GXxor, GXinvert and GXset and draw the other functions as GXcopy;
 * XFillRectangle, XCopyArea and XPutImage always copy. With the X behaviour
 * every request honours all 16. */
int XSetFunction(Display *display, GC gc, int function);
/* Switches clip rectangles off; None clips nothing. */
int XSetClipMask(Display *display, GC gc, Pixmap pixmap);
int XSetClipOrigin(Display *display, GC gc, int clip_x_origin, int clip_y_origin);
/* Replaces the clip mask. A NULL array or a negative n means no rectangles,
 * which clips everything away; ordering is not used. */
int XSetClipRectangles(Display *display, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle *rectangles, int n, int ordering);

/* The setters beside the toolkit's subset return 0 for a NULL or freed GC, else 1. */
/* Foreground, background and function honoured; the plane mask accepted. */
int XSetState(Display *display, GC gc, unsigned long foreground, unsigned long background,
              int function, unsigned long plane_mask);
/* Honoured: XFillArc fills a chord (ArcChord) or a pie slice (ArcPieSlice). */
int XSetArcMode(Display *display, GC gc, int arc_mode);
int XSetPlaneMask(Display *display, GC gc, unsigned long plane_mask);  /* accepted */
/* Accepted: the layer sends no GraphicsExpose or NoExpose, except with the
 * X behaviour, where XCopyArea and XCopyPlane queue them while it is True. */
int XSetGraphicsExposures(Display *display, GC gc, Bool graphics_exposures);
/* Accepted: drawing stays solid. */
int XSetFillStyle(Display *display, GC gc, int fill_style);
/* Accepted: polygons fill by the even-odd rule. */
int XSetFillRule(Display *display, GC gc, int fill_rule);
int XSetTile(Display *display, GC gc, Pixmap tile);                    /* accepted */
int XSetStipple(Display *display, GC gc, Pixmap stipple);              /* accepted */
int XSetTSOrigin(Display *display, GC gc, int ts_x_origin, int ts_y_origin); /* accepted */
/* The whole list is kept (an odd one taken twice); dashed lines keep the
 * layer's own pattern except with the X behaviour. 0, GC unchanged, also for
 * a NULL list, n below 1 or an element of 0. */
int XSetDashes(Display *display, GC gc, int dash_offset, const char *dash_list, int n);
/* Accepted: there are no subwindows. */
int XSetSubwindowMode(Display *display, GC gc, int subwindow_mode);

/* ---- colours and colormaps ------------------------------------------------ */

/* The one TrueColor map, 1 (XDefaultColormap), for AllocNone; None for
 * AllocAll, which a TrueColor visual refuses. */
Colormap XCreateColormap(Display *display, Window w, Visual *visual, int alloc);
/* The map is the screen's: nothing to free or install. 1 for colormap 1, else 0. */
int XFreeColormap(Display *display, Colormap colormap);
int XInstallColormap(Display *display, Colormap colormap);
/* Nothing to free on TrueColor: accepted; 1. */
int XFreeColors(Display *display, Colormap colormap, unsigned long *pixels, int npixels,
                unsigned long planes);
/* The TrueColor visual is read-only: refused, nothing changes; 0. */
int XStoreColor(Display *display, Colormap colormap, XColor *color);
int XStoreColors(Display *display, Colormap colormap, XColor *color, int ncolors);

/* pixel = the top 8 bits of each channel as 0x00RRGGBB; with the X behaviour
 * the channels become the colour the pixel shows (each 8 bits times 257), as
 * a server answers. 0 only for NULL. */
Status XAllocColor(Display *display, Colormap colormap, XColor *screen_in_out);
/* Channels from the pixel, each 8-bit value times 257; 0 only for NULL. */
int XQueryColor(Display *display, Colormap colormap, XColor *def_in_out);
/* Knows black, white, red, green, blue, yellow, cyan, magenta, gray, grey,
 * orange, purple, exactly so spelt (case-sensitive), and fills the non-NULL
 * outputs (their flags kept). 0 for any other name, and they then hold black.
 * With the X behaviour (PELLMARK_XLIB_COMPAT) it accepts what XParseColor
 * accepts there; both outputs hold the allocated pixel's channels. */
Status XAllocNamedColor(Display *display, Colormap colormap, const char *color_name,
                        XColor *screen_def_return, XColor *exact_def_return);
/* "#RGB", "#RRGGBB", "#RRRGGGBBB", "#RRRRGGGGBBBB", "rgb:r/g/b" (1 to 4 hex digits
 * per channel), "rgbi:r/g/b" (0.0 to 1.0), or a colour name in any case (the
 * 12 names above with their values, the CSS named colours, words may be
 * separated by spaces); flags DoRed|DoGreen|DoBlue, pixel left alone. With
 * the X behaviour the names are X11's (rgb.txt's, "gray" 0xBEBEBE, "green"
 * 0x00FF00, "maroon" 0xB03060, "purple" 0xA020F0, gray0 to gray100 and the
 * numbered variants such as "LightSkyBlue3"), case and spaces ignored. 0 for
 * a NULL or malformed string, an unknown name or a NULL result. */
Status XParseColor(Display *display, Colormap colormap, const char *color_string, XColor *exact_def_return);
/* XParseColor into exact_def_return, and the nearest TrueColor colour with its
 * pixel (as XAllocColor makes it) into screen_def_return. 0 where XParseColor
 * fails or for a NULL output. */
Status XLookupColor(Display *display, Colormap colormap, const char *color_name,
                    XColor *exact_def_return, XColor *screen_def_return);

/* ---- drawing -------------------------------------------------------------- */

/* A request draws into the target's back buffer and returns 1; 0 for an
 * invalid target, one without a back buffer, or a freed GC. A NULL GC draws
 * with the default GC. The requests over arrays run each element as a request
 * of its own and return 1 once they have the array, whatever happened to
 * each element; without an array they return what each line says.
 *
 * Numbers are first brought into the ranges the X protocol carries, by
 * saturating, not wrapping: x, y, points (after CoordModePrevious sums), text
 * positions and the positions of XCopyArea, XPutImage's destination and
 * XClearArea to -32768..32767, widths and heights to 0..65535, arc angles to
 * -32768..32767 (1/64 degree), the GC's line width to 1..65535.
 * Then the work is bounded by the target: a shape that cannot touch it, its
 * pen included, draws nothing; lines and outlines far larger than it are
 * clipped to it grown by the pen's width; a pen wider than can change any of
 * its pixels is capped; arcs far larger than the target, and pens wider than
 * 64 pixels, are drawn as the polygons they cover. Visible pixels stay as GDI
 * draws the in-range shape, except that a clipped dashed line starts its dash
 * pattern where the clip begins and a huge arc's curve is followed in
 * quarter-pixel steps. */

int XDrawPoint(Display *display, Drawable d, GC gc, int x, int y);
/* 1 without an array too. */
int XDrawPoints(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int mode);
int XDrawLine(Display *display, Drawable d, GC gc, int x1, int y1, int x2, int y2);
/* One request. 0 for a NULL array or fewer than 2 points. */
int XDrawLines(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int mode);
/* 0 without an array. */
int XDrawSegments(Display *display, Drawable d, GC gc, XSegment *segments, int nsegments);
int XDrawRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
/* 1 without an array too. */
int XDrawRectangles(Display *display, Drawable d, GC gc, XRectangle *rectangles, int nrectangles);
int XFillRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
/* 1 without an array too. */
int XFillRectangles(Display *display, Drawable d, GC gc, XRectangle *rectangles, int nrectangles);
int XDrawArc(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
/* 0 without an array. */
int XDrawArcs(Display *display, Drawable d, GC gc, XArc *arcs, int narcs);
int XFillArc(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
/* 0 without an array. */
int XFillArcs(Display *display, Drawable d, GC gc, XArc *arcs, int narcs);
/* One request, filled by the even-odd rule; shape is not used. A polygon of
 * more than 64 points (after clipping to the target) is filled from the
 * layer's own scan conversion, which sets the pixels GDI's fill sets. 0 for a
 * NULL array or fewer than 3 points. */
int XFillPolygon(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int shape,
                 int mode);
/* A plain copy through the GC's clip (the raster function is not applied),
 * of the part of the area that lands on the destination. With the X
 * behaviour: through the function and plane mask, and then a GraphicsExpose
 * for each piece whose source lay outside the source (counting down to 0),
 * or one NoExpose, when the GC's graphics_exposures is True; drawables of
 * different depths (1 and 24, with 24 and 32 one depth here) are BadMatch and
 * nothing is copied. 0 also for an invalid source or one without a back
 * buffer. */
int XCopyArea(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y);
/* Pixels of src whose `plane` bit is set are drawn in the GC's foreground, the
 * others in its background (a depth-1 source with plane 1 is the usual case).
 * 0 also for an invalid source or a plane that is not exactly one bit. */
int XCopyPlane(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
               unsigned int width, unsigned int height, int dest_x, int dest_y,
               unsigned long plane);

/* ---- images --------------------------------------------------------------- */

/* Images are laid out by Xlib's rules: rows of bytes_per_line bytes; ZPixmap
 * pixels of bits_per_pixel bits in byte_order; XYBitmap and XYPixmap planes of
 * height rows, the most significant plane first, in bitmap_unit units of
 * byte_order bytes and bitmap_bit_order bits, starting xoffset bits in. A row
 * that is not a whole number of units long (bitmap_pad below bitmap_unit) ends
 * in a shorter unit, its bytes kept in the same order: no pixel lies past the
 * row, where Xlib would read past it. */

/* The image takes ownership of data (released with free by XDestroyImage).
 * byte_order and bitmap_bit_order LSBFirst, bitmap_unit 32; bits_per_pixel 1
 * for the XY formats and depth 1, else 4, 8, 16 or 32 by depth; a
 * bytes_per_line of 0 means the row's bits rounded up to bitmap_pad (which is
 * 32 when 0 is given). NULL for a depth outside 1 to 32, an XYBitmap of depth
 * other than 1, another format, a pad other than 0, 8, 16 or 32, a negative
 * offset, a bytes_per_line below the row's, a size whose bytes do not fit an
 * int, or no memory. */
XImage *XCreateImage(Display *display, Visual *visual, unsigned int depth, int format, int offset,
                     char *data, unsigned int width, unsigned int height, int bitmap_pad,
                     int bytes_per_line);
/* Checks a record a program filled in (as XCreateImage would refuse it, but a
 * bitmap_pad of 0 is refused too), sets bytes_per_line when it is 0 and sets
 * the image functions; 0 and the record unchanged when it is refused. */
Status XInitImage(XImage *image);
/* Through image->f (the layer's own when NULL). Frees the data and the
 * record; 0 for NULL, else 1. */
int XDestroyImage(XImage *ximage);
/* Through image->f. The pixel within the image's depth, and, unless the X
 * behaviour is on, within 24 bits; 0 outside the image, for NULL, an image
 * without data or a record whose layout is not valid. */
unsigned long XGetPixel(XImage *ximage, int x, int y);
/* Through image->f. Stores the bits the layout holds (all 32 in a 32-bit
 * pixel); a 1-bit pixel is set by any non-zero value (by bit 0 with the X
 * behaviour). 1; 0 outside the image, for NULL, an image without data or a
 * record whose layout is not valid. */
int XPutPixel(XImage *ximage, int x, int y, unsigned long pixel);
/* Copies the image's values through the GC's clip; a NULL GC stands for the
 * default GC. Values: the pixels as XGetPixel reads them (0 where the source
 * lies outside the image; with the X behaviour the area is first cut to the
 * image, as Xlib cuts it, so nothing is put there); an XYBitmap's bits as 0 and 1, or with the X
 * behaviour in the GC's foreground and background. Depths 24 and 32 both mean
 * the one visual's. Only the part of the area that lands on the target is
 * visited, also on the clipped path (its temporary buffer is that part's
 * size). 0 for an invalid target, one without a back buffer, a NULL image or
 * data, a record whose layout is not valid, a freed GC, or a temporary buffer
 * that cannot be made; 0 also (X's BadMatch) for an XYPixmap or ZPixmap of a
 * depth the drawable does not have, which with the X behaviour off means one
 * other than 1, 24 or 32 (those go into any drawable, word for word). */
int XPutImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
              int dest_x, int dest_y, unsigned int width, unsigned int height);
/* ZPixmap: depth 32 (with the X behaviour the drawable's), the planes outside
 * plane_mask 0. XYPixmap: one plane per plane_mask bit within that depth, the
 * most significant first, rows padded to 32 bits, bit and byte order
 * LSBFirst. Positions outside the drawable read as 0; with the X behaviour a
 * rectangle not wholly inside it is BadMatch and NULL (a top-level window is
 * its own screen area, so only its inside counts; a subwindow's part outside
 * its top-level window is off the screen; a window's border is never read,
 * and an unmapped window reads its kept contents). NULL for an invalid
 * drawable, one without a back buffer, another format, a plane_mask with no
 * plane of the depth (XYPixmap), a size whose bytes do not fit an int, or no
 * memory. */
XImage *XGetImage(Display *display, Drawable d, int x, int y, unsigned int width,
                  unsigned int height, unsigned long plane_mask, int format);

/* ---- fonts and text ------------------------------------------------------- */

/* Always "Consolas" (fixed, courier, mono) or "Tahoma" at the name's pixel
 * size, at most 1024 (larger sizes load at 1024: the platform renders every
 * glyph whole, and huge ones take it seconds); NULL only when GDI fails or
 * memory runs out. The core aliases name a cell W x H: "fixed" (6x13), 5x7,
 * 5x8, 6x9, 6x10, 6x12, 6x13, 7x13, 7x14, 8x13, 8x16, 9x15, 9x18, 10x20 and
 * 12x24, each also with "bold" after it, and XLFD names of the fixed family
 * giving a pixel size H and an average width 10 W
 * ("-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1"); they load the
 * fixed-width face scaled to advance exactly W with ascent + descent H, or
 * one pixel less where the face's rounding falls short (6x12 is 6 x 11 under
 * Wine). A fixed-family name without an average width is not an alias.
 * The record has per_char NULL and bounds with bearings 0. With the X
 * behaviour (PELLMARK_XLIB_COMPAT) only a name the layer has a font for
 * loads, else NULL (no error): "fixed", "variable", "cursor", the aliases,
 * an XLFD name or pattern whose family is a wildcard, a core X family
 * (fixed, courier, helvetica, times, lucida, lucidabright, lucidatypewriter,
 * new century schoolbook, charter, utopia, clean, terminal) or a face the
 * platform has, a face the platform has, or a pattern XListFonts lists
 * something for; and the record is Xlib's: per_char holds characters 32 to
 * 255, each with its glyph's bearings, advance, ascent and descent (all 0 for
 * a character the face lacks), min_bounds and max_bounds are the extremes
 * over the glyphs, all_chars_exist says whether none is missing, and
 * default_char is 0, outside the range (the platform draws its own box for a
 * missing character, which XTextWidth and XTextExtents measure); the
 * properties are FONT (an XLFD name of the platform face at 75 dpi),
 * FAMILY_NAME, FULL_NAME, POINT_SIZE, RESOLUTION, WEIGHT (the platform's:
 * 400 normal, 700 bold), X_HEIGHT and CAP_HEIGHT (the ascents of x and X),
 * QUAD_WIDTH (the advance of M), NORM_SPACE, UNDERLINE_POSITION and
 * UNDERLINE_THICKNESS. per_char and the properties live in the record's
 * block: XFreeFont frees them with it. */
XFontStruct *XLoadQueryFont(Display *display, const char *name);
/* Frees the font when font_struct is the record XLoadQueryFont returned; 0 for
 * NULL, else 1. */
int XFreeFont(Display *display, XFontStruct *font_struct);
/* The font XLoadQueryFont would load, by its id; None where XLoadQueryFont
 * gives NULL, with the X behaviour after reporting BadName (X_OpenFont) for a
 * name no font has. */
Font XLoadFont(Display *display, const char *name);
/* A copy of a loaded font's XFontStruct (font_ID may be a GContext, meaning
 * its GC's font) with a per_char of its own when the font has one, in one
 * block released with XFreeFontInfo. NULL for an unknown id. */
XFontStruct *XQueryFont(Display *display, XID font_ID);
/* Frees a font loaded by XLoadFont or XLoadQueryFont; 0 for an unknown id, else 1. */
int XUnloadFont(Display *display, Font font);
/* Frees what XQueryFont returned (names and free_info may each be NULL); 1. */
int XFreeFontInfo(char **names, XFontStruct *free_info, int actual_count);
/* The names of the fonts the layer can match that fit pattern (* and ?
 * wildcards, any case), at most maxnames, released with XFreeFontNames; NULL
 * and 0 in *actual_count_return when none fits or maxnames is below 1. */
char **XListFonts(Display *display, const char *pattern, int maxnames, int *actual_count_return);
int XFreeFontNames(char **list);                           /* NULL is accepted; 1 */
/* UTF-8 text measured with the font, stopping at a NUL byte. 0 for a NULL font
 * or string or a count below 1; a font the table no longer has measures count
 * times max_bounds.width. */
int XTextWidth(XFontStruct *font_struct, const char *string, int count);
/* Overall width and rbearing as XTextWidth, lbearing 0, ascent and descent the
 * font's (also in the font outputs); direction FontLeftToRight. With the X
 * behaviour overall is Xlib's over the characters (as XDrawString reads the
 * UTF-8): lbearing the least x + lbearing, rbearing the greatest x +
 * rbearing, ascent and descent the greatest, width the sum of the advances,
 * each character's metrics its per_char entry or, outside the range or
 * missing there, the glyph the platform draws. Returns 1; 0
 * and nothing written for a NULL font. NULL outputs are skipped. */
int XTextExtents(XFontStruct *font_struct, const char *string, int nchars, int *direction_return,
                 int *font_ascent_return, int *font_descent_return, XCharStruct *overall_return);
/* XTextExtents for a font id (or a GContext, meaning its GC's font); 0 for an
 * unknown id. */
int XQueryTextExtents(Display *display, XID font_ID, const char *string, int nchars,
                      int *direction_return, int *font_ascent_return, int *font_descent_return,
                      XCharStruct *overall_return);
/* UTF-8 text, stopping at a NUL byte; (x, y) is the left end of the baseline.
 * 0 also for a NULL string or a negative length. */
int XDrawString(Display *display, Drawable d, GC gc, int x, int y, const char *string, int length);
/* Draws as XDrawString: the background rectangle is not filled. With the X
 * behaviour the box (font ascent + descent tall, the text's width) is filled
 * in the background first, both copied and solid whatever the GC's function
 * and fill style, and glyphs are on/off pixels (no blending). */
int XDrawImageString(Display *display, Drawable d, GC gc, int x, int y, const char *string,
                     int length);

/* ---- font sets and multibyte text --------------------------------------------- */

/* The multibyte encoding is UTF-8 in every locale, so the Xmb and Xutf8 calls
 * agree; wchar_t text is UTF-16. One platform face draws every script it
 * has glyphs for: a font set is one font, the first name of the list that
 * XLoadQueryFont loads, and no charset is reported missing. */
typedef struct _XOM *XOM;
typedef struct _XOC *XOC, *XFontSet;

typedef struct {
    XRectangle max_ink_extent;
    XRectangle max_logical_extent;
} XFontSetExtents;

typedef struct {
    char *chars;
    int nchars;
    int delta;
    XFontSet font_set;  /* None: the previous item's */
} XmbTextItem;

typedef struct {
    wchar_t *chars;
    int nchars;
    int delta;
    XFontSet font_set;
} XwcTextItem;

/* True: every locale's text is UTF-8 here. */
Bool XSupportsLocale(void);
/* Accepted; the layer has one input method. Returns "" (not to be freed). */
char *XSetLocaleModifiers(const char *modifier_list);
/* The first comma-separated name that loads; no missing charsets (NULL and 0)
 * and def_string "" (not to be freed). NULL when no name loads. */
XFontSet XCreateFontSet(Display *display, const char *base_font_name_list, char ***missing_charset_list_return,
                        int *missing_charset_count_return, char **def_string_return);
void XFreeFontSet(Display *display, XFontSet font_set);
/* One font and its name, in lists the set owns; returns 1 (0 for NULL). */
int XFontsOfFontSet(XFontSet font_set, XFontStruct ***font_struct_list_return, char ***font_name_list_return);
char *XBaseFontNameListOfFontSet(XFontSet font_set);       /* the list as given; the set owns it */
char *XLocaleOfFontSet(XFontSet font_set);                 /* LC_CTYPE at creation; the set owns it */
/* Logical: x 0, y -ascent, the widest advance, ascent + descent. The ink
 * extent is the same box (the layer keeps no per-glyph ink). */
XFontSetExtents *XExtentsOfFontSet(XFontSet font_set);
/* The advance of the text, measured as XTextWidth measures (stopping at a NUL). */
int XmbTextEscapement(XFontSet font_set, const char *text, int bytes_text);
int Xutf8TextEscapement(XFontSet font_set, const char *text, int bytes_text);
int XwcTextEscapement(XFontSet font_set, const wchar_t *text, int num_wchars);
/* The escapement; both boxes are the logical one: x 0, y -ascent, the
 * escapement wide, ascent + descent high. NULL outputs are skipped. */
int XmbTextExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *overall_ink_return,
                   XRectangle *overall_logical_return);
int Xutf8TextExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *overall_ink_return,
                     XRectangle *overall_logical_return);
int XwcTextExtents(XFontSet font_set, const wchar_t *text, int num_wchars, XRectangle *overall_ink_return,
                   XRectangle *overall_logical_return);
/* Drawn as XDrawString (XDrawImageString) draws, in the set's font; the GC
 * keeps its own font. */
void XmbDrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const char *text,
                   int bytes_text);
void Xutf8DrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const char *text,
                     int bytes_text);
void XwcDrawString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y, const wchar_t *text,
                   int num_wchars);
void XmbDrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                        const char *text, int bytes_text);
void Xutf8DrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                          const char *text, int bytes_text);
void XwcDrawImageString(Display *display, Drawable d, XFontSet font_set, GC gc, int x, int y,
                        const wchar_t *text, int num_wchars);
/* Each item after the previous one's advance plus its delta; an item without
 * a font set uses the last one given, and items before any are skipped. */
void XmbDrawText(Display *display, Drawable d, GC gc, int x, int y, XmbTextItem *text_items, int nitems);
void Xutf8DrawText(Display *display, Drawable d, GC gc, int x, int y, XmbTextItem *text_items, int nitems);
void XwcDrawText(Display *display, Drawable d, GC gc, int x, int y, XwcTextItem *text_items, int nitems);
/* Each character's ink and logical box (the same box, as in XmbTextExtents)
 * from the pen at 0: x where the text measured up to it ends, as wide as the
 * text measured up to its end grows, so the widths sum to the escapement.
 * A character is a code point (a pair of surrogates in the wchar_t form).
 * Returns 0 with *num_chars_return the count needed when array_size is too
 * small, else nonzero; the overall boxes are XmbTextExtents'. */
Status XmbTextPerCharExtents(XFontSet font_set, const char *text, int bytes_text, XRectangle *ink_array_return,
                             XRectangle *logical_array_return, int array_size, int *num_chars_return,
                             XRectangle *overall_ink_return, XRectangle *overall_logical_return);
Status Xutf8TextPerCharExtents(XFontSet font_set, const char *text, int bytes_text,
                               XRectangle *ink_array_return, XRectangle *logical_array_return, int array_size,
                               int *num_chars_return, XRectangle *overall_ink_return,
                               XRectangle *overall_logical_return);
Status XwcTextPerCharExtents(XFontSet font_set, const wchar_t *text, int num_wchars, XRectangle *ink_array_return,
                             XRectangle *logical_array_return, int array_size, int *num_chars_return,
                             XRectangle *overall_ink_return, XRectangle *overall_logical_return);

/* ---- output methods --------------------------------------------------------- */

/* An output context is a font set: XCreateOC makes what XCreateFontSet makes
 * (which opens an output method of its own, closed with the set). The one
 * charset is ISO10646-1 and the one orientation left to right, top to bottom;
 * the platform's text drawing orders right-to-left runs and shapes joining
 * scripts itself, so drawing may depend on direction and context. */
#define XNRequiredCharSet "requiredCharSet"
#define XNQueryOrientation "queryOrientation"
#define XNBaseFontName "baseFontName"
#define XNOMAutomatic "omAutomatic"
#define XNMissingCharSet "missingCharSet"
#define XNDefaultString "defaultString"
#define XNOrientation "orientation"
#define XNDirectionalDependentDrawing "directionalDependentDrawing"
#define XNContextualDrawing "contextualDrawing"
#define XNFontInfo "fontInfo"

typedef struct {
    int charset_count;
    char **charset_list;
} XOMCharSetList;

typedef enum {
    XOMOrientation_LTR_TTB,
    XOMOrientation_RTL_TTB,
    XOMOrientation_TTB_LTR,
    XOMOrientation_TTB_RTL,
    XOMOrientation_Context
} XOrientation;

typedef struct {
    int num_orientation;
    XOrientation *orientation;
} XOMOrientation;

typedef struct {
    int num_font;
    XFontStruct **font_struct_list;
    char **font_name_list;
} XOMFontInfo;

struct _XrmHashBucketRec; /* Xresource.h's database, named for XOpenOM's and XOpenIM's first argument */

/* One output method per call, for the locale of LC_CTYPE; rdb, res_name and
 * res_class are not used. NULL without memory. XCloseOM destroys the output
 * contexts made on it too. */
XOM XOpenOM(Display *display, struct _XrmHashBucketRec *rdb, const char *res_name, const char *res_class);
Status XCloseOM(XOM om);                                   /* 0 for NULL, else 1 */
/* Every value is read-only: the first name given, or NULL for none. */
char *XSetOMValues(XOM om, ...);
/* XNRequiredCharSet (an XOMCharSetList the method owns: "ISO10646-1"),
 * XNQueryOrientation (an XOMOrientation *, one block released with XFree: LTR_TTB),
 * XNDirectionalDependentDrawing and XNContextualDrawing (True); NULL, or the
 * first name not known. */
char *XGetOMValues(XOM om, ...);
Display *XDisplayOfOM(XOM om);
char *XLocaleOfOM(XOM om);                                 /* LC_CTYPE at XOpenOM; the OM owns it */
/* XNBaseFontName (required) as XCreateFontSet's list, XNOrientation
 * (XOMOrientation_LTR_TTB only), XNResourceName and XNResourceClass (kept
 * for XGetOCValues). NULL for another name or value, when no base name
 * loads, or without memory. */
XOC XCreateOC(XOM om, ...);
/* Destroys the context; a font set's own output method closes with it. */
void XDestroyOC(XOC oc);
XOM XOMOfOC(XOC oc);
/* XNOrientation (XOMOrientation_LTR_TTB only), XNResourceName and
 * XNResourceClass; NULL, or the first name that cannot be set. */
char *XSetOCValues(XOC oc, ...);
/* XNBaseFontName, XNMissingCharSet (none), XNDefaultString (""), XNFontInfo
 * (the set's one font), XNOrientation, XNOMAutomatic (True for a set from
 * XCreateFontSet), XNResourceName and XNResourceClass (NULL unless set); what
 * is returned belongs to the context. NULL, or the first name not known. */
char *XGetOCValues(XOC oc, ...);
/* True (False for NULL): the platform orders right-to-left text and shapes
 * joining scripts as it draws, so per-character boxes, measured in the
 * text's order, need not be where those characters' glyphs land. */
Bool XDirectionalDependentDrawing(XFontSet font_set);
Bool XContextDependentDrawing(XFontSet font_set);
Bool XContextualDrawing(XFontSet font_set);

/* ---- input methods ---------------------------------------------------------- */

/* The platform's keyboard layout is the input method: a key press's text is
 * what its character messages gave (the layout's dead keys compose there),
 * so the only styles are XIMPreeditNothing | XIMStatusNothing and
 * XIMPreeditNone | XIMStatusNone. Text committed without a key press (an
 * IME's, or SendInput's Unicode input) comes, while an input context has the
 * focus, as a KeyPress with keycode 0, as an X input method commits it. */
typedef struct _XIM *XIM;
typedef struct _XIC *XIC;
typedef unsigned long XIMStyle;
typedef void *XVaNestedList;

typedef struct {
    unsigned short count_styles;
    XIMStyle *supported_styles;
} XIMStyles;

#define XIMPreeditArea 0x0001L
#define XIMPreeditCallbacks 0x0002L
#define XIMPreeditPosition 0x0004L
#define XIMPreeditNothing 0x0008L
#define XIMPreeditNone 0x0010L
#define XIMStatusArea 0x0100L
#define XIMStatusCallbacks 0x0200L
#define XIMStatusNothing 0x0400L
#define XIMStatusNone 0x0800L

#define XNVaNestedList "XNVaNestedList"
#define XNQueryInputStyle "queryInputStyle"
#define XNClientWindow "clientWindow"
#define XNInputStyle "inputStyle"
#define XNFocusWindow "focusWindow"
#define XNResourceName "resourceName"
#define XNResourceClass "resourceClass"
#define XNGeometryCallback "geometryCallback"
#define XNDestroyCallback "destroyCallback"
#define XNFilterEvents "filterEvents"
#define XNPreeditAttributes "preeditAttributes"
#define XNStatusAttributes "statusAttributes"
#define XNFontSet "fontSet"
#define XNSpotLocation "spotLocation"
#define XNPreeditStartCallback "preeditStartCallback"
#define XNPreeditDoneCallback "preeditDoneCallback"
#define XNPreeditDrawCallback "preeditDrawCallback"
#define XNPreeditCaretCallback "preeditCaretCallback"
#define XNPreeditStateNotifyCallback "preeditStateNotifyCallback"
#define XNStatusStartCallback "statusStartCallback"
#define XNStatusDoneCallback "statusDoneCallback"
#define XNStatusDrawCallback "statusDrawCallback"
#define XNArea "area"
#define XNAreaNeeded "areaNeeded"
#define XNColormap "colorMap"
#define XNStdColormap "stdColorMap"
#define XNForeground "foreground"
#define XNBackground "background"
#define XNBackgroundPixmap "backgroundPixmap"
#define XNLineSpace "lineSpace"
#define XNCursor "cursor"
#define XNQueryIMValuesList "queryIMValuesList"
#define XNQueryICValuesList "queryICValuesList"
#define XNVisiblePosition "visiblePosition"
#define XNR6PreeditCallback "r6PreeditCallback"
#define XNStringConversionCallback "stringConversionCallback"
#define XNStringConversion "stringConversion"
#define XNResetState "resetState"
#define XNHotKey "hotKey"
#define XNHotKeyState "hotKeyState"
#define XNPreeditState "preeditState"
#define XNSeparatorofNestedList "separatorofNestedList"

/* The types of the preedit, status and conversion callbacks. The layer's
 * input method has neither preedit nor status of its own, so it never calls
 * them: a style that needs them is refused by XCreateIC. */
typedef void (*XIMProc)(XIM im, XPointer client_data, XPointer call_data);
typedef Bool (*XICProc)(XIC ic, XPointer client_data, XPointer call_data);

typedef struct {
    XPointer client_data;
    XIMProc callback;
} XIMCallback;

typedef struct {
    XPointer client_data;
    XICProc callback;
} XICCallback;

typedef unsigned long XIMFeedback;
#define XIMReverse 1L
#define XIMUnderline (1L << 1)
#define XIMHighlight (1L << 2)
#define XIMPrimary (1L << 5)
#define XIMSecondary (1L << 6)
#define XIMTertiary (1L << 7)
#define XIMVisibleToForward (1L << 8)
#define XIMVisibleToBackword (1L << 9)
#define XIMVisibleToCenter (1L << 10)

typedef struct _XIMText {
    unsigned short length;
    XIMFeedback *feedback;
    Bool encoding_is_wchar;
    union {
        char *multi_byte;
        wchar_t *wide_char;
    } string;
} XIMText;

typedef unsigned long XIMPreeditState;
#define XIMPreeditUnKnown 0L
#define XIMPreeditEnable 1L
#define XIMPreeditDisable (1L << 1)

typedef struct _XIMPreeditStateNotifyCallbackStruct {
    XIMPreeditState state;
} XIMPreeditStateNotifyCallbackStruct;

typedef unsigned long XIMResetState;
#define XIMInitialState 1L
#define XIMPreserveState (1L << 1)

typedef unsigned long XIMStringConversionFeedback;
#define XIMStringConversionLeftEdge 0x00000001
#define XIMStringConversionRightEdge 0x00000002
#define XIMStringConversionTopEdge 0x00000004
#define XIMStringConversionBottomEdge 0x00000008
#define XIMStringConversionConcealed 0x00000010
#define XIMStringConversionWrapped 0x00000020

typedef struct _XIMStringConversionText {
    unsigned short length;
    XIMStringConversionFeedback *feedback;
    Bool encoding_is_wchar;
    union {
        char *mbs;
        wchar_t *wcs;
    } string;
} XIMStringConversionText;

typedef unsigned short XIMStringConversionPosition;
typedef unsigned short XIMStringConversionType;
#define XIMStringConversionBuffer 0x0001
#define XIMStringConversionLine 0x0002
#define XIMStringConversionWord 0x0003
#define XIMStringConversionChar 0x0004

typedef unsigned short XIMStringConversionOperation;
#define XIMStringConversionSubstitution 0x0001
#define XIMStringConversionRetrieval 0x0002

typedef enum {
    XIMForwardChar, XIMBackwardChar, XIMForwardWord, XIMBackwardWord, XIMCaretUp, XIMCaretDown,
    XIMNextLine, XIMPreviousLine, XIMLineStart, XIMLineEnd, XIMAbsolutePosition, XIMDontChange
} XIMCaretDirection;

typedef struct _XIMStringConversionCallbackStruct {
    XIMStringConversionPosition position;
    XIMCaretDirection direction;
    XIMStringConversionOperation operation;
    unsigned short factor;
    XIMStringConversionText *text;
} XIMStringConversionCallbackStruct;

typedef struct _XIMPreeditDrawCallbackStruct {
    int caret;
    int chg_first;
    int chg_length;
    XIMText *text;
} XIMPreeditDrawCallbackStruct;

typedef enum { XIMIsInvisible, XIMIsPrimary, XIMIsSecondary } XIMCaretStyle;

typedef struct _XIMPreeditCaretCallbackStruct {
    int position;
    XIMCaretDirection direction;
    XIMCaretStyle style;
} XIMPreeditCaretCallbackStruct;

typedef enum { XIMTextType, XIMBitmapType } XIMStatusDataType;

typedef struct _XIMStatusDrawCallbackStruct {
    XIMStatusDataType type;
    union {
        XIMText *text;
        Pixmap bitmap;
    } data;
} XIMStatusDrawCallbackStruct;

typedef struct _XIMHotKeyTrigger {
    KeySym keysym;
    int modifier;
    int modifier_mask;
} XIMHotKeyTrigger;

typedef struct _XIMHotKeyTriggers {
    int num_hot_key;
    XIMHotKeyTrigger *key;
} XIMHotKeyTriggers;

typedef unsigned long XIMHotKeyState;
#define XIMHotKeyStateON 0x0001L
#define XIMHotKeyStateOFF 0x0002L

typedef struct {
    unsigned short count_values;
    char **supported_values;
} XIMValuesList;

/* The lookups' status values. */
#define XBufferOverflow -1
#define XLookupNone 1
#define XLookupChars 2
#define XLookupKeySym 3
#define XLookupBoth 4


/* One input method per call; rdb, res_name and res_class are not used. NULL
 * without memory. XCloseIM destroys its input contexts too. */
XIM XOpenIM(Display *display, struct _XrmHashBucketRec *rdb, char *res_name, char *res_class);
Status XCloseIM(XIM im);                                   /* 0 for NULL, else 1 */
Display *XDisplayOfIM(XIM im);
/* An input method's instantiation callback: (display, client_data, NULL). */
typedef void (*XIDProc)(Display *display, XPointer client_data, XPointer call_data);
/* The input method is always there: the callback is called at once, before
 * the call returns, and never again; the registration stays until
 * XUnregisterIMInstantiateCallback or XCloseDisplay. True; False without
 * memory or callback. rdb, res_name and res_class are not used. */
Bool XRegisterIMInstantiateCallback(Display *display, struct _XrmHashBucketRec *rdb, char *res_name,
                                    char *res_class, XIDProc callback, XPointer client_data);
/* True when the callback with that client_data was registered (once is removed). */
Bool XUnregisterIMInstantiateCallback(Display *display, struct _XrmHashBucketRec *rdb, char *res_name,
                                      char *res_class, XIDProc callback, XPointer client_data);
char *XLocaleOfIM(XIM im);                                 /* LC_CTYPE at XOpenIM; the IM owns it */
/* XNQueryInputStyle gives an XIMStyles released with XFree. Returns NULL, or
 * the first name it does not know. */
char *XGetIMValues(XIM im, ...);
char *XSetIMValues(XIM im, ...);                           /* accepted; NULL */
/* Knows XNInputStyle (required, one of the two styles), XNClientWindow,
 * XNFocusWindow (the client window when not given), and accepts
 * XNPreeditAttributes, XNStatusAttributes, XNResourceName, XNResourceClass,
 * XNFontSet, XNSpotLocation and the callbacks. NULL for another style or
 * name, or without memory. */
XIC XCreateIC(XIM im, ...);
void XDestroyIC(XIC ic);
XIM XIMOfIC(XIC ic);
/* The names XCreateIC knows; NULL, or the first name not known (nothing changes then). */
char *XSetICValues(XIC ic, ...);
/* XNFilterEvents (KeyPressMask), XNInputStyle, XNClientWindow, XNFocusWindow;
 * NULL, or the first name not known. */
char *XGetICValues(XIC ic, ...);
void XSetICFocus(XIC ic);
void XUnsetICFocus(XIC ic);
char *XmbResetIC(XIC ic);                                  /* nothing to reset: NULL */
char *Xutf8ResetIC(XIC ic);
wchar_t *XwcResetIC(XIC ic);
/* Name and value pairs up to a NULL name, for XNPreeditAttributes and
 * XNStatusAttributes; released with XFree. */
XVaNestedList XVaCreateNestedList(int unused, ...);
/* True only for the KeyPress of a dead key that began composing (while an
 * input context has the focus); False for every other event. */
Bool XFilterEvent(XEvent *event, Window w);
/* The key press's text in UTF-8 (the Xmb form too: multibyte is UTF-8), with
 * status XLookupChars, XLookupKeySym, XLookupBoth or XLookupNone; when the
 * buffer is too small, XBufferOverflow and the bytes needed are returned and
 * nothing is copied. The keysym is stored only with XLookupKeySym and
 * XLookupBoth. A KeyRelease or NULL gives 0 and XLookupNone. */
int Xutf8LookupString(XIC ic, XKeyPressedEvent *event, char *buffer_return, int bytes_buffer,
                      KeySym *keysym_return, Status *status_return);
int XmbLookupString(XIC ic, XKeyPressedEvent *event, char *buffer_return, int bytes_buffer,
                    KeySym *keysym_return, Status *status_return);
/* The same in UTF-16 units. */
int XwcLookupString(XIC ic, XKeyPressedEvent *event, wchar_t *buffer_return, int wchars_buffer,
                    KeySym *keysym_return, Status *status_return);

/* ---- text lists ----------------------------------------------------------- */

/* Frees a list made by XTextPropertyToStringList; NULL is accepted. */
void XFreeStringList(char **list);

/* ---- child processes (in the manner of POSIX waitpid and kill) ------------ */

/* process_handle is a Win32 process HANDLE; the table owns it until it is reaped. */
void RegisterChildProcess(int pid, void *process_handle);
/* -1 unknown pid or unreadable state; 0 still running; pid once ended (status = code & 0xFF). */
int WaitChildProcess(int pid, int *status);
/* Terminates with exit code 1: 0 on success, -1 otherwise. Only the process
   whose id is pid: Windows would open pid & ~3 for it, and that is refused. */
int KillChildProcess(int pid);

/* ---- the rest of the API -------------------------------------------------- */

/* What the calls below trade in, as Xlib defines them. */
typedef struct {
    unsigned char byte1;
    unsigned char byte2;
} XChar2b;

typedef struct {
    char *chars;
    int nchars;
    int delta;
    Font font;
} XTextItem;

typedef struct {
    XChar2b *chars;
    int nchars;
    int delta;
    Font font;
} XTextItem16;

typedef struct {
    int family;
    int length;
    char *address;
} XHostAddress;

/* A host named by a server-interpreted type and value (family FamilyServerInterpreted). */
typedef struct {
    int typelength;
    int valuelength;
    char *type;
    char *value;
} XServerInterpretedAddress;

typedef struct {
    int key_click_percent;
    int bell_percent;
    int bell_pitch;
    int bell_duration;
    int led;
    int led_mode;
    int key;
    int auto_repeat_mode;
} XKeyboardControl;

typedef struct {
    int key_click_percent;
    int bell_percent;
    unsigned int bell_pitch, bell_duration;
    unsigned long led_mask;
    int global_auto_repeat;
    char auto_repeats[32];
} XKeyboardState;

typedef struct {
    int max_keypermod;
    KeyCode *modifiermap;
} XModifierKeymap;

typedef struct {
    Time time;
    short x, y;
} XTimeCoord;

typedef struct {
    int depth;
    int bits_per_pixel;
    int scanline_pad;
} XPixmapFormatValues;

typedef struct {
    int extension;
    int major_opcode;
    int first_event;
    int first_error;
} XExtCodes;

typedef struct {
    XExtData *ext_data;
    int depth;
    int bits_per_pixel;
    int scanline_pad;
} ScreenFormat;

/* What an extension's private data hangs on. */
typedef union {
    Display *display;
    GC gc;
    Visual *visual;
    Screen *screen;
    ScreenFormat *pixmap_format;
    XFontStruct *font;
} XEDataObject;

/* One screen, with what its record holds. */
#define CellsOfScreen(s) XCellsOfScreen(s)
#define MaxCmapsOfScreen(s) XMaxCmapsOfScreen(s)
#define MinCmapsOfScreen(s) XMinCmapsOfScreen(s)
#define DoesBackingStore(s) XDoesBackingStore(s)
#define DoesSaveUnders(s) XDoesSaveUnders(s)
#define EventMaskOfScreen(s) XEventMaskOfScreen(s)
#define WidthMMOfScreen(s) XWidthMMOfScreen(s)
#define HeightMMOfScreen(s) XHeightMMOfScreen(s)
#define DisplayWidthMM(dpy, scr) XDisplayWidthMM((dpy), (scr))
#define DisplayHeightMM(dpy, scr) XDisplayHeightMM((dpy), (scr))
#define DisplayMotionBufferSize(dpy) XDisplayMotionBufferSize(dpy)
#define ProtocolRevision(dpy) XProtocolRevision(dpy)
#define NextRequest(dpy) XNextRequest(dpy)
#define LastKnownRequestProcessed(dpy) XLastKnownRequestProcessed(dpy)
#define ImageByteOrder(dpy) XImageByteOrder(dpy)
#define BitmapBitOrder(dpy) XBitmapBitOrder(dpy)
#define BitmapPad(dpy) XBitmapPad(dpy)
#define BitmapUnit(dpy) XBitmapUnit(dpy)

Display *XDisplayOfScreen(Screen *screen);                 /* the screen's display; NULL for NULL */
Colormap XDefaultColormapOfScreen(Screen *screen);         /* the one colormap; None for NULL */
int XDefaultDepthOfScreen(Screen *screen);                 /* as XDefaultDepth; 0 for NULL */
GC XDefaultGCOfScreen(Screen *screen);                     /* as XDefaultGC; NULL for NULL */
int XPlanesOfScreen(Screen *screen);                       /* as XDisplayPlanes; 0 for NULL */
int XCellsOfScreen(Screen *screen);                        /* as XDisplayCells; 0 for NULL */
int XMaxCmapsOfScreen(Screen *screen);                     /* 1: the one colormap */
int XMinCmapsOfScreen(Screen *screen);                     /* 1 */
int XDoesBackingStore(Screen *screen);                     /* NotUseful: back buffers are the layer's own */
Bool XDoesSaveUnders(Screen *screen);                      /* False */
long XEventMaskOfScreen(Screen *screen);                   /* the root's event mask: 0 */
int XScreenNumberOfScreen(Screen *screen);                 /* 0; -1 for NULL */
int XWidthMMOfScreen(Screen *screen);                      /* the platform's screen size in mm */
int XHeightMMOfScreen(Screen *screen);
int XDisplayWidthMM(Display *display, int screen_number);  /* as XWidthMMOfScreen; 0 for another screen */
int XDisplayHeightMM(Display *display, int screen_number);
VisualID XVisualIDFromVisual(Visual *visual);              /* the visual's id; 0 for NULL */
/* XDefaultDepth, then 24 when that is 32 (the same pixels): an XFree'd array;
 * 0 in *count_return for another screen. */
int *XListDepths(Display *display, int screen_number, int *count_return);
/* The formats images use: depth 1 (1 bit, pad 32), 24 (32 bits, pad 32) and,
 * when it is XDefaultDepth, 32 (32 bits, pad 32); XFree'd. */
XPixmapFormatValues *XListPixmapFormats(Display *display, int *count_return);
unsigned long XAllPlanes(void);                            /* AllPlanes */
int XImageByteOrder(Display *display);                     /* LSBFirst */
int XBitmapBitOrder(Display *display);                     /* LSBFirst */
int XBitmapUnit(Display *display);                         /* 32 */
int XBitmapPad(Display *display);                          /* 32 */
int XProtocolRevision(Display *display);                   /* 0 */
/* Every request takes the next serial as it begins and is processed before
 * it returns: the serial the next request will take, and the last one handed
 * out (a queued event takes one of its own too; see the event structures). */
unsigned long XNextRequest(Display *display);
unsigned long XLastKnownRequestProcessed(Display *display);
/* No request size applies: the protocol's largest (65535 and 4194303 words). */
long XMaxRequestSize(Display *display);
long XExtendedMaxRequestSize(Display *display);
/* No motion history is kept: 0, and XGetMotionEvents gives NULL with 0 events. */
unsigned long XDisplayMotionBufferSize(Display *display);
XTimeCoord *XGetMotionEvents(Display *display, Window w, Time start, Time stop,
                             int *nevents_return);
int XNoOp(Display *display);                               /* 1 */
/* Every call is synchronous already: the function is kept and handed back by
 * the next call (NULL at first), never called. */
int (*XSetAfterFunction(Display *display, int (*procedure)(Display *display)))(Display *display);
/* No connection, so no internal connections or watches: 0 (failure) and NULL. */
typedef void (*XConnectionWatchProc)(Display *display, XPointer client_data, int fd,
                                     Bool opening, XPointer *watch_data);
Status XAddConnectionWatch(Display *display, XConnectionWatchProc procedure, XPointer client_data);
void XRemoveConnectionWatch(Display *display, XConnectionWatchProc procedure,
                            XPointer client_data);
void XProcessInternalConnection(Display *display, int fd);
Status XInternalConnectionNumbers(Display *display, int **fd_return, int *count_return);
/* Accepted: there is no authorization to give. */
void XSetAuthorization(char *name, int namelen, char *data, int datalen);
/* What a text conversion puts in place of a character it cannot represent: "". */
char *XDefaultString(void);
/* No generic events are ever queued: False, nothing to free. */
Bool XGetEventData(Display *display, XGenericEventCookie *cookie);
void XFreeEventData(Display *display, XGenericEventCookie *cookie);

/* Atoms in bulk, each as XInternAtom / XGetAtomName: nonzero when every one
 * was found or made (None in its place otherwise). */
Status XInternAtoms(Display *display, char **names, int count, Bool only_if_exists,
                    Atom *atoms_return);
Status XGetAtomNames(Display *display, Atom *atoms, int count, char **names_return);

/* Colour cells: the one colormap is a read-only TrueColor map, as on an X
 * server with a static visual: XAllocColorCells and XAllocColorPlanes fail (0),
 * XStoreNamedColor does nothing (BadAccess there), XFreeColors frees nothing. */
Status XAllocColorCells(Display *display, Colormap colormap, Bool contig,
                        unsigned long *plane_masks_return, unsigned int nplanes,
                        unsigned long *pixels_return, unsigned int npixels);
Status XAllocColorPlanes(Display *display, Colormap colormap, Bool contig,
                         unsigned long *pixels_return, int ncolors, int nreds, int ngreens,
                         int nblues, unsigned long *rmask_return, unsigned long *gmask_return,
                         unsigned long *bmask_return);
int XStoreNamedColor(Display *display, Colormap colormap, const char *color, unsigned long pixel,
                     int flags);
/* As XQueryColor for each of ncolors; 0 for a NULL array or a negative count. */
int XQueryColors(Display *display, Colormap colormap, XColor *defs_in_out, int ncolors);
/* The one colormap is always installed: uninstalling it changes nothing (1),
 * and the list holds it alone (XFree'd). XCopyColormapAndFree gives the same
 * colormap. */
int XUninstallColormap(Display *display, Colormap colormap);
Colormap *XListInstalledColormaps(Display *display, Window w, int *num_return);
Colormap XCopyColormapAndFree(Display *display, Colormap colormap);
/* Accepted for a window (every window uses the one colormap); 0 for another id. */
int XSetWindowColormap(Display *display, Window w, Colormap colormap);

/* Cursors beside the font cursors: shapes from pixmaps or glyphs are shown as
 * the arrow (the cursor is XCreateFontCursor's XC_left_ptr); colours are
 * accepted and not shown. The best sizes are the requested ones (any size is
 * accepted); XQueryBestSize answers for every class alike. 0 for a NULL output. */
Cursor XCreatePixmapCursor(Display *display, Pixmap source, Pixmap mask, XColor *foreground_color,
                           XColor *background_color, unsigned int x, unsigned int y);
Cursor XCreateGlyphCursor(Display *display, Font source_font, Font mask_font,
                          unsigned int source_char, unsigned int mask_char,
                          XColor *foreground_color, XColor *background_color);
int XRecolorCursor(Display *display, Cursor cursor, XColor *foreground_color,
                   XColor *background_color);
Status XQueryBestSize(Display *display, int class_, Drawable which_screen, unsigned int width,
                      unsigned int height, unsigned int *width_return, unsigned int *height_return);
Status XQueryBestCursor(Display *display, Drawable d, unsigned int width, unsigned int height,
                        unsigned int *width_return, unsigned int *height_return);
Status XQueryBestTile(Display *display, Drawable which_screen, unsigned int width,
                      unsigned int height, unsigned int *width_return, unsigned int *height_return);
Status XQueryBestStipple(Display *display, Drawable which_screen, unsigned int width,
                         unsigned int height, unsigned int *width_return,
                         unsigned int *height_return);

/* A subwindow's border tile, or its border width (as XConfigureWindow);
 * accepted for a top-level window. 1 for a window, 0 for another id. */
int XSetWindowBorderPixmap(Display *display, Window w, Pixmap border_pixmap);
int XSetWindowBorderWidth(Display *display, Window w, unsigned int width);
/* Circulation raises the lowest mapped child that a sibling covers to the
 * top (RaiseLowest, Up) or lowers the highest that covers one to the bottom
 * (LowerHighest, Down), with CirculateNotify; XUnmapSubwindows unmaps them bottom to top and
 * exposes what they covered. 1 for a window, 0 for another id. */
int XCirculateSubwindows(Display *display, Window w, int direction);
int XCirculateSubwindowsUp(Display *display, Window w);
int XCirculateSubwindowsDown(Display *display, Window w);
int XUnmapSubwindows(Display *display, Window w);
/* Flushes nothing: a GC's changes apply at once. */
void XFlushGC(Display *display, GC gc);

/* Cut buffers 0 to 7, the root's CUT_BUFFER0..7 properties (STRING, format
 * 8), as on an X server, but ending with the display: XStoreBuffer replaces
 * the property; XFetchBuffer gives an XFree'd copy and the count (NULL, 0 when
 * empty, not STRING 8, or for a buffer outside 0..7); XRotateBuffers rotates
 * the eight by rotate, a buffer never stored moving as an absent one (no
 * BadMatch). XStoreBytes and XFetchBytes use buffer 0. 0 for a bad buffer, the
 * display closed, or no memory. */
int XStoreBuffer(Display *display, const char *bytes, int nbytes, int buffer);
int XStoreBytes(Display *display, const char *bytes, int nbytes);
char *XFetchBuffer(Display *display, int *nbytes_return, int buffer);
char *XFetchBytes(Display *display, int *nbytes_return);
int XRotateBuffers(Display *display, int rotate);

/* Host access control: the layer accepts no connections, so it answers as a
 * server with access control disabled and an empty host list: the changes
 * are accepted (1) and change nothing; XListHosts gives NULL, 0 hosts and
 * *state_return False. */
int XAddHost(Display *display, XHostAddress *host);
int XAddHosts(Display *display, XHostAddress *hosts, int num_hosts);
XHostAddress *XListHosts(Display *display, int *nhosts_return, Bool *state_return);
int XRemoveHost(Display *display, XHostAddress *host);
int XRemoveHosts(Display *display, XHostAddress *hosts, int num_hosts);
int XSetAccessControl(Display *display, int mode);
int XEnableAccessControl(Display *display);
int XDisableAccessControl(Display *display);

/* Keyboard and pointer control: the platform's settings are the user's, not
 * the program's. The changes are accepted (1) and change nothing; the queries
 * give fixed answers: click 0, bell 50 % at 400 Hz for 100 ms, no LEDs, auto
 * repeat on for every key; pointer acceleration 2/1 above 4 pixels. */
int XChangeKeyboardControl(Display *display, unsigned long value_mask, XKeyboardControl *values);
int XGetKeyboardControl(Display *display, XKeyboardState *values_return);
int XAutoRepeatOn(Display *display);
int XAutoRepeatOff(Display *display);
int XChangePointerControl(Display *display, Bool do_accel, Bool do_threshold, int accel_numerator,
                          int accel_denominator, int threshold);
int XGetPointerControl(Display *display, int *accel_numerator_return,
                       int *accel_denominator_return, int *threshold_return);
/* The buttons are not remapped: XSetPointerMapping gives MappingSuccess for the
 * identity map of up to 5 buttons and MappingFailed for any other;
 * XGetPointerMapping writes 1..5 (at most nmap) and returns 5. */
int XSetPointerMapping(Display *display, const unsigned char *map, int nmap);
int XGetPointerMapping(Display *display, unsigned char *map_return, int nmap);
/* The key mapping is the platform's: XChangeKeyboardMapping is accepted and
 * changes nothing (0). XSetModifierMapping gives MappingFailed. */
int XChangeKeyboardMapping(Display *display, int first_keycode, int keysyms_per_keycode,
                           KeySym *keysyms, int num_codes);
int XSetModifierMapping(Display *display, XModifierKeymap *modmap);
/* The eight modifiers' keys, one per modifier: Shift VK_SHIFT, Lock
 * VK_CAPITAL, Control VK_CONTROL, Mod1 VK_MENU (Alt), Mod2 VK_NUMLOCK,
 * Mod4 VK_LWIN, Mod3 and Mod5 none. Free with XFreeModifiermap; NULL without memory. */
XModifierKeymap *XGetModifierMapping(Display *display);
/* Xlib's list operations on a modifier map: NULL without memory (or for a
 * size outside 0..255, the protocol's keycodes-per-modifier); Insert and Delete
 * give the map, grown by a column when needed (the old one is then freed), or
 * NULL for a modifier outside 0..7 or a full row of 255 (the map is kept). */
XModifierKeymap *XNewModifiermap(int max_keys_per_mod);
int XFreeModifiermap(XModifierKeymap *modmap);
XModifierKeymap *XInsertModifiermapEntry(XModifierKeymap *modmap, KeyCode keycode_entry,
                                         int modifier);
XModifierKeymap *XDeleteModifiermapEntry(XModifierKeymap *modmap, KeyCode keycode_entry,
                                         int modifier);
/* Bit k of the 32 bytes is set while the key of virtual-key code k is down
 * (GetAsyncKeyState). Returns 1. */
int XQueryKeymap(Display *display, char keys_return[32]);

/* Passive grabs and event freezing: there is no grab from another client to
 * take a key or button from, and events are never frozen. The passive grabs
 * are accepted (1) and do not redirect events; XAllowEvents and
 * XChangeActivePointerGrab are accepted (1). */
int XGrabButton(Display *display, unsigned int button, unsigned int modifiers, Window grab_window,
                Bool owner_events, unsigned int event_mask, int pointer_mode, int keyboard_mode,
                Window confine_to, Cursor cursor);
int XUngrabButton(Display *display, unsigned int button, unsigned int modifiers,
                  Window grab_window);
int XGrabKey(Display *display, int keycode, unsigned int modifiers, Window grab_window,
             Bool owner_events, int pointer_mode, int keyboard_mode);
int XUngrabKey(Display *display, int keycode, unsigned int modifiers, Window grab_window);
int XAllowEvents(Display *display, int event_mode, Time time);
int XChangeActivePointerGrab(Display *display, unsigned int event_mask, Cursor cursor, Time time);
/* There are no other clients to hold off: accepted (1). */
int XGrabServer(Display *display);
int XUngrabServer(Display *display);

/* The save-set keeps windows of other clients alive; there are none: accepted (1). */
int XAddToSaveSet(Display *display, Window w);
int XRemoveFromSaveSet(Display *display, Window w);
int XChangeSaveSet(Display *display, Window w, int change_mode);
/* There is one client, this process, and its resources end with it: accepted (1). */
int XKillClient(Display *display, XID resource);
int XSetCloseDownMode(Display *display, int close_mode);

/* The font path: fonts come from the platform, so the path is empty. Setting
 * it is accepted (1); XGetFontPath gives NULL with 0 entries. */
int XSetFontPath(Display *display, char **directories, int ndirs);
char **XGetFontPath(Display *display, int *npaths_return);
int XFreeFontPath(char **list);                            /* NULL is accepted */

/* The screen saver is the platform's: the settings are accepted (1) and
 * change nothing; XGetScreenSaver answers timeout 0 (off), interval 0,
 * DefaultBlanking and DefaultExposures. */
int XSetScreenSaver(Display *display, int timeout, int interval, int prefer_blanking,
                    int allow_exposures);
int XGetScreenSaver(Display *display, int *timeout_return, int *interval_return,
                    int *prefer_blanking_return, int *allow_exposures_return);
int XForceScreenSaver(Display *display, int mode);
int XActivateScreenSaver(Display *display);
int XResetScreenSaver(Display *display);

/* No extension exists (XQueryExtension): the list is empty (NULL, 0), and the
 * calls that would set up an extension's hooks give NULL; the hooks are never
 * called. */
char **XListExtensions(Display *display, int *nextensions_return);
int XFreeExtensionList(char **list);                       /* NULL is accepted */
XExtCodes *XInitExtension(Display *display, const char *name);
XExtCodes *XAddExtension(Display *display);
XExtData **XEHeadOfExtensionList(XEDataObject object);
int XAddToExtensionList(XExtData **structure, XExtData *ext_data);
XExtData *XFindOnExtensionList(XExtData **structure, int number);


/* Window changes, as XConfigureWindow takes them. */
typedef struct {
    int x, y;
    int width, height;
    int border_width;
    Window sibling;
    int stack_mode;
} XWindowChanges;

/* A top-level window's stacking is the platform's z-order of top-level
 * windows, a subwindow's its place among its siblings: XLowerWindow puts w at
 * the bottom, XRestackWindows puts each window below the one before it (the
 * first keeps its place). 0 for an id that is not a window (XRestackWindows: for
 * NULL or no windows), else 1. */
int XLowerWindow(Display *display, Window w);
int XRestackWindows(Display *display, Window *windows, int nwindows);
/* A subwindow follows every member with X's stack modes, ConfigureNotify to
 * it and its parent, window gravity for its children and Expose for what
 * became visible: pixels still visible go with their windows (a resized
 * one's by its bit gravity; ForgetGravity, the default, exposes it whole).
 * A top-level window: CWX, CWY, CWWidth and CWHeight as XMoveWindow
 * and XResizeWindow; CWStackMode Above and Below, relative to CWSibling when
 * given; TopIf, BottomIf, Opposite and CWBorderWidth are accepted and change nothing. 0 for an id that is not
 * a window, else 1. XReconfigureWMWindow: the same for screen 0, else 0. */
int XConfigureWindow(Display *display, Window w, unsigned int value_mask, XWindowChanges *values);
Status XReconfigureWMWindow(Display *display, Window w, int screen_number, unsigned int mask,
                            XWindowChanges *changes);
/* The root (1) is every top-level window's parent and has no parent itself;
 * the root's children are the live top-level windows in the order they were
 * made, a window's its subwindows bottom to top (an XFree'd array, NULL when
 * there are none). 0 for NULL outputs or
 * an id that is neither the root nor a window. */
Status XQueryTree(Display *display, Window w, Window *root_return, Window *parent_return,
                  Window **children_return, unsigned int *nchildren_return);
/* A subwindow moves under another window, of its own or another top-level
 * window's tree, at (x, y): unmapped and mapped again (UnmapNotify,
 * ReparentNotify to it and both parents, MapNotify), then drawn into its new
 * top-level window's buffer. A subwindow reparented to the root becomes a
 * top-level window, its subwindows with it: a platform window of the calling
 * thread with its frame at (x, y), exposed whole, its window-manager
 * properties acting from then on (0 when that window cannot be made). A top-level window "reparented" to the root moves to (x, y) as
 * XMoveWindow; into another window it becomes a subwindow there, its
 * subwindows with it: its platform window and buffer go (its pixels with
 * them: it is exposed whole), its selections too, its properties stay.
 * Refused (0, BadMatch) into its own tree, or while its platform window owns
 * another of the program's windows (XSetTransientForHint), which would go
 * with it. */
int XReparentWindow(Display *display, Window w, Window parent, int x, int y);

/* The geometry of a window sized in characters: as XWMGeometry with base size
 * (xadder, yadder) and increments (fwidth, fheight). */
int XGeometry(Display *display, int screen, const char *position, const char *default_position,
              unsigned int bwidth, unsigned int fwidth, unsigned int fheight, int xadder,
              int yadder, int *x_return, int *y_return, int *width_return, int *height_return);

/* 16-bit text: each XChar2b is the Unicode character byte1 * 256 + byte2
 * (surrogates read as U+FFFD), drawn and measured as XDrawString,
 * XDrawImageString, XTextWidth, XTextExtents and XQueryTextExtents do the same
 * text; 0 for NULL or a negative count. */
int XDrawString16(Display *display, Drawable d, GC gc, int x, int y, const XChar2b *string,
                  int length);
int XDrawImageString16(Display *display, Drawable d, GC gc, int x, int y, const XChar2b *string,
                       int length);
int XTextWidth16(XFontStruct *font_struct, const XChar2b *string, int count);
int XTextExtents16(XFontStruct *font_struct, const XChar2b *string, int nchars,
                   int *direction_return, int *font_ascent_return, int *font_descent_return,
                   XCharStruct *overall_return);
int XQueryTextExtents16(Display *display, XID font_ID, const XChar2b *string, int nchars,
                        int *direction_return, int *font_ascent_return, int *font_descent_return,
                        XCharStruct *overall_return);
/* The value of the font's property atom: True and *value_return, or False
 * when the font has no such property (or for NULL). The layer's own fonts
 * have none; with the X behaviour XLoadQueryFont says which they have. */
Bool XGetFontProperty(XFontStruct *font_struct, Atom atom, unsigned long *value_return);
/* The text a keysym gives is the platform keyboard layout's: accepted, not rebound. */
int XRebindKeysym(Display *display, KeySym keysym, KeySym *list, int mod_count,
                  const unsigned char *string, int bytes_string);

/* Runs of text, each moved by its delta and drawn in its font when it names
 * one (which becomes the GC's font, as with the protocol's PolyText), then
 * advanced by its width. 0 for NULL or a negative count, else 1. */
int XDrawText(Display *display, Drawable d, GC gc, int x, int y, XTextItem *items, int nitems);
int XDrawText16(Display *display, Drawable d, GC gc, int x, int y, XTextItem16 *items, int nitems);
/* XListFonts' names, each with the XFontStruct XLoadQueryFont gives for it
 * (its bounds and properties, but no per-character metrics, as Xlib's);
 * release with XFreeFontInfo. NULL
 * with 0 for no match or NULL outputs. */
char **XListFontsWithInfo(Display *display, const char *pattern, int maxnames, int *count_return,
                          XFontStruct **info_return);
/* XGetImage's area written into dest_image at (dest_x, dest_y), clipped to it;
 * dest_image, or NULL when XGetImage fails or dest_image is NULL. */
XImage *XGetSubImage(Display *display, Drawable d, int x, int y, unsigned int width,
                     unsigned int height, unsigned long plane_mask, int format,
                     XImage *dest_image, int dest_x, int dest_y);

/* An extension library's hooks: no extension exists, so no hook is ever
 * called. Each call keeps the procedure for its extension number (0 to 255;
 * another keeps nothing) and returns the one it replaces, NULL at first.
 * Xlibint.h has the hooks into the wire protocol. */
int (*XESetCloseDisplay(Display *display, int extension,
                        int (*proc)(Display *display, XExtCodes *codes)))(Display *display,
                                                                          XExtCodes *codes);
int (*XESetCreateGC(Display *display, int extension,
                    int (*proc)(Display *display, GC gc, XExtCodes *codes)))(Display *display, GC gc,
                                                                            XExtCodes *codes);
int (*XESetCopyGC(Display *display, int extension,
                  int (*proc)(Display *display, GC gc, XExtCodes *codes)))(Display *display, GC gc,
                                                                          XExtCodes *codes);
int (*XESetFlushGC(Display *display, int extension,
                   int (*proc)(Display *display, GC gc, XExtCodes *codes)))(Display *display, GC gc,
                                                                           XExtCodes *codes);
int (*XESetFreeGC(Display *display, int extension,
                  int (*proc)(Display *display, GC gc, XExtCodes *codes)))(Display *display, GC gc,
                                                                          XExtCodes *codes);
int (*XESetCreateFont(Display *display, int extension,
                      int (*proc)(Display *display, XFontStruct *font, XExtCodes *codes)))(
    Display *display, XFontStruct *font, XExtCodes *codes);
int (*XESetFreeFont(Display *display, int extension,
                    int (*proc)(Display *display, XFontStruct *font, XExtCodes *codes)))(
    Display *display, XFontStruct *font, XExtCodes *codes);
char *(*XESetErrorString(Display *display, int extension,
                         char *(*proc)(Display *display, int code, XExtCodes *codes, char *buffer,
                                       int nbytes)))(Display *display, int code, XExtCodes *codes,
                                                     char *buffer, int nbytes);
void (*XESetPrintErrorValues(Display *display, int extension,
                             void (*proc)(Display *display, XErrorEvent *error, void *fp)))(
    Display *display, XErrorEvent *error, void *fp);
void (*XESetBeforeFlush(Display *display, int extension,
                        void (*proc)(Display *display, XExtCodes *codes, const char *data,
                                     long len)))(Display *display, XExtCodes *codes,
                                                 const char *data, long len);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XLIB_H */
