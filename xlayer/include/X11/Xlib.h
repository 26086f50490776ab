/*
 * Pellmark's Xlib: the Xlib API implemented in-process on Win32 USER and GDI.
 * One display, one screen, one TrueColor visual (0x00RRGGBB pixels), top-level
 * windows with memory back buffers.
 *
 * This header carries the calls; X.h (protocol types and constants), Xutil.h
 * (hints, text properties, visual information), keysym.h, Xatom.h,
 * cursorfont.h, XKBlib.h and Xos.h are its companions under their standard
 * names. Entry points keep the Xlib names, signatures and constant values; they
 * fail silently (0, NULL or None, as each line says) and never raise X errors.
 * The display argument is ignored: there is one display.
 *
 * Drawing shows on the screen at XMapWindow, when Windows repaints a window and
 * at XFlush (or XSync); the event calls do not present unless the environment
 * switch PELLMARK_XLIB_COMPAT is "1" or "on", which also makes an exposure
 * clear the exposed area to the window's background first, as an X server
 * does before it sends Expose.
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
    } f;  /* all NULL in this layer: the image calls are plain functions */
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
 * is queued. */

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

/* Never called: the layer raises no X errors. Kept so that programs can install them. */
typedef int (*XErrorHandler)(Display *display, XErrorEvent *error_event);
typedef int (*XIOErrorHandler)(Display *display);

/* ---- display and screen --------------------------------------------------- */

/* Returns the one display, creating it on first use; NULL only when memory runs out. */
Display *XOpenDisplay(const char *display_name);
/* Destroys every window, pixmap, GC and font and the event queue; returns 0. */
int XCloseDisplay(Display *display);

/* The screen queries take no lock and ignore their arguments unless noted. */
int XDefaultScreen(Display *display);                      /* 0 */
Window XRootWindow(Display *display, int screen);          /* 1, also before XOpenDisplay */
unsigned long XBlackPixel(Display *display, int screen);   /* 0 */
unsigned long XWhitePixel(Display *display, int screen);   /* 0xFFFFFF */
int XDefaultDepth(Display *display, int screen);           /* 32 */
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
int XDisplayPlanes(Display *display, int screen_number);   /* 32, as XDefaultDepth */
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
/* Kept and handed back by the next call (NULL at first); the layer raises no
 * X errors, so they are never called. */
XErrorHandler XSetErrorHandler(XErrorHandler handler);
XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler);
/* The text of the error code (Success to BadImplementation; another code gets a
 * generic text), cut to fit and NUL-terminated within length bytes; writes
 * nothing for a NULL buffer or a length below 1. Returns 0. */
int XGetErrorText(Display *display, int code, char *buffer_return, int length);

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

Status XInitThreads(void);                                 /* 1 */
/* Takes the layer's recursive lock until the matching XUnlockDisplay. */
void XLockDisplay(Display *display);
void XUnlockDisplay(Display *display);
/* No extension exists: returns False and zeroes the non-NULL outputs. */
Bool XQueryExtension(Display *display, const char *name, int *major_opcode_return,
                     int *first_event_return, int *first_error_return);
int XFree(void *data);                                     /* free(); returns 1, also for NULL */

/* ---- windows -------------------------------------------------------------- */

/* Every window is a top-level Win32 window; there are no child windows and the
 * layer draws no borders. Below, "a valid id" is the id of any window, pixmap
 * or the root (1) that XCloseDisplay has not since invalidated, and "a window"
 * a valid id that XCreateSimpleWindow or XCreateWindow returned, also after
 * XDestroyWindow took its Win32 window. */

/* A hidden top-level window titled "Pellmark" whose back buffer starts in the
 * background pixel; parent and border are not used. 0 when a side is 0, the
 * buffer would not fit GDI, Windows refuses the window or memory runs out. A
 * NULL display (or none open) opens the display. */
Window XCreateSimpleWindow(Display *display, Window parent, int x, int y, unsigned int width,
                           unsigned int height, unsigned int border_width, unsigned long border,
                           unsigned long background);
/* XCreateSimpleWindow with the attributes valuemask selects: CWBackPixel,
 * CWBackPixmap (tiled when the window is cleared; CWBackPixel wins when both
 * are given), CWEventMask and CWCursor honoured; CWBorderPixel,
 * CWOverrideRedirect, CWColormap (the one map) and the other bits accepted, as
 * are depth, class and visual (there is one visual). Without CWBackPixel the
 * buffer starts black; NULL attributes select nothing. None when parent is not
 * the root (1), as the layer makes no child windows, and where
 * XCreateSimpleWindow gives 0. */
Window XCreateWindow(Display *display, Window parent, int x, int y, unsigned int width,
                     unsigned int height, unsigned int border_width, int depth,
                     unsigned int window_class, Visual *visual, unsigned long valuemask,
                     XSetWindowAttributes *attributes);
/* 1 for any valid id, else 0. Only the Win32 window goes: the id and its back
 * buffer stay, and drawing into it still works. Queues DestroyNotify for a
 * window that selected StructureNotifyMask. */
int XDestroyWindow(Display *display, Window w);
/* Shows the window and its back buffer; queues MapNotify for a window that
 * selected StructureNotifyMask. 0 for an id without a Win32 window (invalid,
 * a pixmap, the root, destroyed). */
int XMapWindow(Display *display, Window w);
/* XMapWindow, then XRaiseWindow; XMapWindow's result. */
int XMapRaised(Display *display, Window w);
/* Top-level windows have no subwindows: nothing to do; 1 for a window, else 0. */
int XMapSubwindows(Display *display, Window w);
/* Hides the window; queues UnmapNotify for a window that selected
 * StructureNotifyMask. 0 for an id without a Win32 window. */
int XUnmapWindow(Display *display, Window w);
/* Top-level windows have no subwindows: nothing to do; 1 for a window, else 0. */
int XDestroySubwindows(Display *display, Window w);
/* The window title, UTF-8; always 1, also for an invalid id. */
int XStoreName(Display *display, Window w, const char *window_name);
/* Windows shows only the title: accepted, nothing changes; 1 for a window, else 0. */
int XSetIconName(Display *display, Window w, const char *icon_name);
/* A copy of the window title in UTF-8, released with XFree. 0 (and NULL in a
 * non-NULL window_name_return) for an id without a Win32 window. */
Status XFetchName(Display *display, Window w, char **window_name_return);
/* Always 1. The layer filters by mask only Expose (ExposureMask) and the
 * structure events (StructureNotifyMask); keyboard and pointer events arrive
 * whatever the mask says. */
int XSelectInput(Display *display, Window w, long event_mask);
/* Keeps protocols[0] only (the close request is the one protocol the layer
 * sends); always 1. The close box queues the request whatever was registered. */
Status XSetWMProtocols(Display *display, Window w, Atom *protocols, int count);
/* The value mask of XCreateWindow on an existing window. 0 for an id that is
 * not a window, or NULL attributes with a non-zero mask; else 1. */
int XChangeWindowAttributes(Display *display, Window w, unsigned long valuemask,
                            XSetWindowAttributes *attributes);
/* Applies at the next clear; always 1, also for an invalid id. */
int XSetWindowBackground(Display *display, Window w, unsigned long background_pixel);
/* The pixmap is tiled from the window's corner by the next clears; None and
 * ParentRelative go back to the background pixel. 0 for an id that is not a
 * window, or another id that is not a pixmap; else 1. */
int XSetWindowBackgroundPixmap(Display *display, Window w, Pixmap background_pixmap);
/* The layer draws no borders: accepted; 1 for a window, else 0. */
int XSetWindowBorder(Display *display, Window w, unsigned long border_pixel);
/* 0 for an invalid id or NULL pointer (nothing written); else the whole
 * structure is filled and 1. */
Status XGetWindowAttributes(Display *display, Window w, XWindowAttributes *window_attributes_return);
/* Any drawable. Each non-NULL output is written (root 1, x and y 0, the back
 * buffer's size, border 0, the depth); 0 and nothing written for an invalid id. */
Status XGetGeometry(Display *display, Drawable d, Window *root_return, int *x_return, int *y_return,
                    unsigned int *width_return, unsigned int *height_return,
                    unsigned int *border_width_return, unsigned int *depth_return);
/* Fills the back buffer with the background; no Expose, nothing presented.
 * 0 when the id has no back buffer. */
int XClearWindow(Display *display, Window w);
/* Fills the rectangle, clipped to the back buffer, with the background; a side
 * of 0 or of 2^31 and more (a negative int) clears nothing (not "to the
 * edge"). The position saturates to -32768..32767 and the sides to 65535, as
 * the protocol carries them. With exposures, queues an Expose of that
 * rectangle, unclipped. 0 when the id has no back buffer. */
int XClearArea(Display *display, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures);
/* Client size. 0 for an id without a Win32 window or a size a back buffer
 * cannot have (a side of 0, too many bytes). */
int XResizeWindow(Display *display, Window w, unsigned int width, unsigned int height);
/* Moves the outer frame to screen position (x, y); always 1. */
int XMoveWindow(Display *display, Window w, int x, int y);
/* XMoveWindow, then XResizeWindow; the result of XResizeWindow. */
int XMoveResizeWindow(Display *display, Window w, int x, int y, unsigned int width,
                      unsigned int height);
/* Brings the window to the top and to the foreground; always 1. */
int XRaiseWindow(Display *display, Window w);

/* The pointer calls take the root (1) or a window that still has its Win32
 * window; a window's origin is its client area's top-left corner. */

/* Through screen coordinates. *child_return is the layer's window under the
 * point when dest_w is the root, else None. False when src_w or dest_w is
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
/* Captures the mouse for grab_window until XUngrabPointer; event_mask,
 * confine_to and cursor are accepted. GrabSuccess, or GrabNotViewable unless
 * grab_window is a mapped window. */
int XGrabPointer(Display *display, Window grab_window, Bool owner_events, unsigned int event_mask,
                 int pointer_mode, int keyboard_mode, Window confine_to, Cursor cursor, Time time);
int XUngrabPointer(Display *display, Time time);           /* releases the capture; 1 */
/* Gives grab_window the keyboard focus until XUngrabKeyboard. GrabSuccess, or
 * GrabNotViewable unless grab_window is a mapped window. */
int XGrabKeyboard(Display *display, Window grab_window, Bool owner_events, int pointer_mode,
                  int keyboard_mode, Time time);
int XUngrabKeyboard(Display *display, Time time);          /* 1 */
/* Gives the window the Win32 keyboard focus; None and PointerRoot are accepted
 * and change nothing; revert_to is kept for XGetInputFocus. 0 for another id
 * that is not a mapped window, else 1. */
int XSetInputFocus(Display *display, Window focus, int revert_to, Time time);
/* The layer's window with the Win32 keyboard focus, None when none has it; the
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

/* The name's atom, made on first use (the first is 100). None when the name is
 * unknown and only_if_exists is true, for a NULL name that would have to be
 * made, or when memory runs out. */
Atom XInternAtom(Display *display, const char *atom_name, Bool only_if_exists);
/* A copy to release with XFree; the predefined atoms of Xatom.h (1 to 68) are
 * named too. NULL when the atom names nothing. */
char *XGetAtomName(Display *display, Atom atom);

/* ---- keyboard ------------------------------------------------------------- */

/* Copies at most bytes_buffer bytes of the key's text (no NUL) and returns the
 * count: 0 for a release, a NULL buffer, bytes_buffer below 1 or a NULL event.
 * The keysym is stored whenever keysym_return is not NULL (NoSymbol for a NULL
 * event); status_in_out is ignored. */
int XLookupString(XKeyEvent *event_struct, char *buffer_return, int bytes_buffer,
                  KeySym *keysym_return, XComposeStatus *status_in_out);
/* The event's keysym; index is ignored. NoSymbol for NULL or an event without one. */
KeySym XLookupKeysym(XKeyEvent *key_event, int index);
/* Points into a per-thread buffer that the thread's next call overwrites.
 * Names the printable ASCII keysyms (as the character), the named TTY and
 * cursor keys and F1 to F35; NULL for every other keysym. */
char *XKeysymToString(KeySym keysym);
/* One byte gives its value; otherwise the exact, case-sensitive names of
 * XKeysymToString's named keys and "space". NoSymbol for NULL, "" or another name. */
KeySym XStringToKeysym(const char *string);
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
 * An event answers to a mask as in Xlib (KeyPressMask for KeyPress, ...,
 * ExposureMask for Expose, StructureNotifyMask for ConfigureNotify, MapNotify,
 * UnmapNotify and DestroyNotify); ClientMessage answers to none.
 * XCheckMaskEvent alone keeps its narrower table, where of the structure events
 * only ConfigureNotify answers. The calls that may wait never return while the
 * display is closed. A predicate runs with the layer's lock held, as Xlib calls
 * it with the display locked; the lock is recursive, so the predicate may call
 * the layer, its event calls included (it then sees the queue as it is). */

/* The number of queued events; 0 with the display closed. */
int XPending(Display *display);
/* QueuedAlready: the queue's length without pumping; QueuedAfterReading:
 * after pumping; QueuedAfterFlush: as XPending. Another mode counts as
 * QueuedAlready. 0 with the display closed. */
int XEventsQueued(Display *display, int mode);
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
/* Removes the first event whose type answers to event_mask in its own table:
 * KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify, Expose and
 * ConfigureNotify answer, no other type does. Never waits. False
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
 * one); with a non-zero event_mask only when w selected one of its bits. The
 * event's members are not changed, window included. propagate is not used:
 * there are no parents to reach. 0 for an invalid or destroyed window or a
 * NULL event, else 1 (also when the mask kept the event back). */
Status XSendEvent(Display *display, Window w, Bool propagate, long event_mask, XEvent *event_send);
/* Pumps, empties the queue when discard is true, then XFlush; returns 0. */
int XSync(Display *display, Bool discard);
/* Copies every mapped window's back buffer to the screen, visible at once
 * (also when the program sleeps next); returns 0. */
int XFlush(Display *display);

/* ---- pixmaps -------------------------------------------------------------- */

/* All pixels start at 0; depth is recorded only (every drawable stores 32-bit
 * words). None for a side of 0, a size GDI cannot hold, or no memory. */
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
 * and they change nothing drawn. A new GC has Xlib's defaults, except a line
 * width of 1 (GDI has no zero-width "thin" line).
 * With the X behaviour on (PELLMARK_XLIB_COMPAT) every drawing request follows
 * the protocol's pixel rules instead: all 16 functions and the plane mask on
 * every request, the fill style with its tile, stipple and origin (a tile or
 * stipple keeps its pixels after its pixmap is freed), the fill rule, the
 * whole dash list and offset, and fills without an outline. */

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

/* pixel = the top 8 bits of each channel as 0x00RRGGBB; 0 only for NULL. */
Status XAllocColor(Display *display, Colormap colormap, XColor *screen_in_out);
/* Channels from the pixel, each 8-bit value times 257; 0 only for NULL. */
int XQueryColor(Display *display, Colormap colormap, XColor *def_in_out);
/* Knows black, white, red, green, blue, yellow, cyan, magenta, gray, grey,
 * orange, purple, exactly so spelt (case-sensitive), and fills the non-NULL
 * outputs (their flags kept). 0 for any other name, and they then hold black. */
Status XAllocNamedColor(Display *display, Colormap colormap, const char *color_name,
                        XColor *screen_def_return, XColor *exact_def_return);
/* "#RGB", "#RRGGBB", "#RRRGGGBBB", "#RRRRGGGGBBBB", "rgb:r/g/b" (1 to 4 hex digits
 * per channel), "rgbi:r/g/b" (0.0 to 1.0), or a colour name in any case (the
 * 12 names above with their values, the CSS named colours, words may be
 * separated by spaces); flags DoRed|DoGreen|DoBlue, pixel left alone. 0 for a
 * NULL or malformed string, an unknown name or a NULL result. */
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
 * or one NoExpose, when the GC's graphics_exposures is True. 0 also for an
 * invalid source or one without a back buffer. */
int XCopyArea(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y);
/* Pixels of src whose `plane` bit is set are drawn in the GC's foreground, the
 * others in its background (a depth-1 source with plane 1 is the usual case).
 * 0 also for an invalid source or a plane that is not exactly one bit. */
int XCopyPlane(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
               unsigned int width, unsigned int height, int dest_x, int dest_y,
               unsigned long plane);

/* ---- images --------------------------------------------------------------- */

/* The image takes ownership of data (released with free by XDestroyImage).
 * Depth 1 or less gives 1 bit per pixel, any other depth 32; bytes_per_line 0
 * means rows without padding. NULL for a negative bytes_per_line, a size whose
 * bytes do not fit an int, or no memory. */
XImage *XCreateImage(Display *display, Visual *visual, unsigned int depth, int format, int offset,
                     char *data, unsigned int width, unsigned int height, int bitmap_pad,
                     int bytes_per_line);
/* Frees the data and the record; 0 for NULL, else 1. */
int XDestroyImage(XImage *ximage);
/* 0 outside the image, for NULL or an image without data. */
unsigned long XGetPixel(XImage *ximage, int x, int y);
/* 1; 0 outside the image, for NULL or an image without data. */
int XPutPixel(XImage *ximage, int x, int y, unsigned long pixel);
/* Copies the image's values (words, or 0 and 1 for a 1-bit image) through the
 * GC's clip; a NULL GC stands for the default GC. Only the part of the area
 * that lands on the target is visited, also on the clipped path (its
 * temporary buffer is that part's size). 0 for an invalid target, one
 * without a back buffer, a NULL image or data, a freed GC, or a temporary
 * buffer that cannot be made. */
int XPutImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
              int dest_x, int dest_y, unsigned int width, unsigned int height);
/* 32-bit pixels; positions outside the drawable read as 0; NULL for an invalid
 * drawable, one without a back buffer, a size whose bytes do not fit an int,
 * or no memory. plane_mask is not used. */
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
 * Wine). A fixed-family name without an average width is not an alias. */
XFontStruct *XLoadQueryFont(Display *display, const char *name);
/* Frees the font when font_struct is the record XLoadQueryFont returned; 0 for
 * NULL, else 1. */
int XFreeFont(Display *display, XFontStruct *font_struct);
/* The font XLoadQueryFont would load, by its id; None where XLoadQueryFont
 * gives NULL. */
Font XLoadFont(Display *display, const char *name);
/* A copy of a loaded font's XFontStruct (font_ID may be a GContext, meaning
 * its GC's font), released with XFreeFontInfo. NULL for an unknown id. */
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
 * font's (also in the font outputs); direction FontLeftToRight. Returns 1; 0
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

/* The lookups' status values. */
#define XBufferOverflow -1
#define XLookupNone 1
#define XLookupChars 2
#define XLookupKeySym 3
#define XLookupBoth 4

struct _XrmHashBucketRec; /* Xresource.h's database, named for XOpenIM's first argument */

/* One input method per call; rdb, res_name and res_class are not used. NULL
 * without memory. XCloseIM destroys its input contexts too. */
XIM XOpenIM(Display *display, struct _XrmHashBucketRec *rdb, char *res_name, char *res_class);
Status XCloseIM(XIM im);                                   /* 0 for NULL, else 1 */
Display *XDisplayOfIM(XIM im);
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

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XLIB_H */
