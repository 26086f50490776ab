/*
 * Pellmark's Xlib: the part of the Xlib API that the toolkit uses, implemented
 * in-process on Win32 USER and GDI. One display, one screen, one TrueColor
 * visual (0x00RRGGBB pixels), top-level windows with memory back buffers.
 *
 * This is the only header a client includes. Entry points keep the Xlib names,
 * signatures and constant values; they fail silently (0, NULL or None) and never
 * raise X errors. The display argument is ignored: there is one display.
 *
 * Widths: XID (Window, Pixmap, Drawable, Font, Colormap, Atom), VisualID, KeySym,
 * Time and the Xlib long are 32 bits wide. On Windows x86-64 `long` already is.
 */
#ifndef PELLMARK_XLIB_H
#define PELLMARK_XLIB_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__cplusplus) && __cplusplus >= 201103L
static_assert(sizeof(long) == 4, "the layer's Xlib long is 32 bits (a Windows LLP64 target)");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(long) == 4, "the layer's Xlib long is 32 bits (a Windows LLP64 target)");
#endif

/* ---- basic types ---------------------------------------------------------- */

typedef unsigned long XID;
typedef XID Window;
typedef XID Drawable;
typedef XID Pixmap;
typedef XID Font;
typedef XID Colormap;
typedef XID Cursor;
typedef XID GContext;
typedef unsigned long Atom;
typedef unsigned long VisualID;
typedef unsigned long KeySym;
typedef unsigned long Time;
typedef unsigned char KeyCode;
typedef int Bool;
typedef int Status;
typedef char *XPointer;

#define True 1
#define False 0
/* Xlib's None is a macro: include C++ libraries that use the word (GoogleTest
 * among them) before this header. */
#define None 0L
#define ParentRelative 1L
#define CopyFromParent 0L
#define PointerWindow 0L
#define InputFocus 1L
#define PointerRoot 1L
#define AnyPropertyType 0L
#define AnyKey 0L
#define AnyButton 0L
#define AllTemporary 0L
#define CurrentTime 0L
#define NoSymbol 0L
#define AllPlanes ((unsigned long)~0L)

/* The screen's only visual. It sits at the very start of the display record,
 * so a Display* is also a pointer to its Visual (XDefaultVisual returns it). */
typedef struct {
    VisualID visualid;          /* 0x21 */
    int c_class;                /* TrueColor */
    unsigned long red_mask;     /* 0xFF0000 */
    unsigned long green_mask;   /* 0x00FF00 */
    unsigned long blue_mask;    /* 0x0000FF */
    int bits_per_rgb;           /* 8 */
    int map_entries;            /* 256 */
} Visual;

/* Opaque to clients. */
typedef struct Display Display;
typedef struct GCRecord *GC;

/* ---- visual classes, window classes, map states --------------------------- */

#define StaticGray 0
#define GrayScale 1
#define StaticColor 2
#define PseudoColor 3
#define TrueColor 4
#define DirectColor 5

#define InputOutput 1
#define InputOnly 2

#define IsUnmapped 0
#define IsUnviewable 1
#define IsViewable 2

/* ---- event types ---------------------------------------------------------- */

#define KeyPress 2
#define KeyRelease 3
#define ButtonPress 4
#define ButtonRelease 5
#define MotionNotify 6
#define EnterNotify 7
#define LeaveNotify 8
#define FocusIn 9
#define FocusOut 10
#define KeymapNotify 11
#define Expose 12
#define GraphicsExpose 13
#define NoExpose 14
#define VisibilityNotify 15
#define CreateNotify 16
#define DestroyNotify 17
#define UnmapNotify 18
#define MapNotify 19
#define MapRequest 20
#define ReparentNotify 21
#define ConfigureNotify 22
#define ConfigureRequest 23
#define GravityNotify 24
#define ResizeRequest 25
#define CirculateNotify 26
#define CirculateRequest 27
#define PropertyNotify 28
#define SelectionClear 29
#define SelectionRequest 30
#define SelectionNotify 31
#define ColormapNotify 32
#define ClientMessage 33
#define MappingNotify 34
#define GenericEvent 35
#define LASTEvent 36

/* ---- event masks ---------------------------------------------------------- */

#define NoEventMask 0L
#define KeyPressMask (1L << 0)
#define KeyReleaseMask (1L << 1)
#define ButtonPressMask (1L << 2)
#define ButtonReleaseMask (1L << 3)
#define EnterWindowMask (1L << 4)
#define LeaveWindowMask (1L << 5)
#define PointerMotionMask (1L << 6)
#define PointerMotionHintMask (1L << 7)
#define Button1MotionMask (1L << 8)
#define Button2MotionMask (1L << 9)
#define Button3MotionMask (1L << 10)
#define Button4MotionMask (1L << 11)
#define Button5MotionMask (1L << 12)
#define ButtonMotionMask (1L << 13)
#define KeymapStateMask (1L << 14)
#define ExposureMask (1L << 15)
#define VisibilityChangeMask (1L << 16)
#define StructureNotifyMask (1L << 17)
#define ResizeRedirectMask (1L << 18)
#define SubstructureNotifyMask (1L << 19)
#define SubstructureRedirectMask (1L << 20)
#define FocusChangeMask (1L << 21)
#define PropertyChangeMask (1L << 22)
#define ColormapChangeMask (1L << 23)
#define OwnerGrabButtonMask (1L << 24)

/* ---- modifier and button state -------------------------------------------- */

#define ShiftMask (1 << 0)
#define LockMask (1 << 1)
#define ControlMask (1 << 2)
#define Mod1Mask (1 << 3)
#define Mod2Mask (1 << 4)
#define Mod3Mask (1 << 5)
#define Mod4Mask (1 << 6)
#define Mod5Mask (1 << 7)
#define Button1Mask (1 << 8)
#define Button2Mask (1 << 9)
#define Button3Mask (1 << 10)
#define Button4Mask (1 << 11)
#define Button5Mask (1 << 12)
#define AnyModifier (1 << 15)

#define Button1 1
#define Button2 2
#define Button3 3
#define Button4 4
#define Button5 5

/* ---- graphics context ----------------------------------------------------- */

#define GXclear 0x0
#define GXand 0x1
#define GXandReverse 0x2
#define GXcopy 0x3
#define GXandInverted 0x4
#define GXnoop 0x5
#define GXxor 0x6
#define GXor 0x7
#define GXnor 0x8
#define GXequiv 0x9
#define GXinvert 0xa
#define GXorReverse 0xb
#define GXcopyInverted 0xc
#define GXorInverted 0xd
#define GXnand 0xe
#define GXset 0xf

#define LineSolid 0
#define LineOnOffDash 1
#define LineDoubleDash 2

#define CapNotLast 0
#define CapButt 1
#define CapRound 2
#define CapProjecting 3

#define JoinMiter 0
#define JoinRound 1
#define JoinBevel 2

#define FillSolid 0
#define FillTiled 1
#define FillStippled 2
#define FillOpaqueStippled 3

#define EvenOddRule 0
#define WindingRule 1

#define ClipByChildren 0
#define IncludeInferiors 1

#define ArcChord 0
#define ArcPieSlice 1

#define Unsorted 0
#define YSorted 1
#define YXSorted 2
#define YXBanded 3

#define CoordModeOrigin 0
#define CoordModePrevious 1

#define Complex 0
#define Nonconvex 1
#define Convex 2

#define GCFunction (1L << 0)
#define GCPlaneMask (1L << 1)
#define GCForeground (1L << 2)
#define GCBackground (1L << 3)
#define GCLineWidth (1L << 4)
#define GCLineStyle (1L << 5)
#define GCCapStyle (1L << 6)
#define GCJoinStyle (1L << 7)
#define GCFillStyle (1L << 8)
#define GCFillRule (1L << 9)
#define GCTile (1L << 10)
#define GCStipple (1L << 11)
#define GCTileStipXOrigin (1L << 12)
#define GCTileStipYOrigin (1L << 13)
#define GCFont (1L << 14)
#define GCSubwindowMode (1L << 15)
#define GCGraphicsExposures (1L << 16)
#define GCClipXOrigin (1L << 17)
#define GCClipYOrigin (1L << 18)
#define GCClipMask (1L << 19)
#define GCDashOffset (1L << 20)
#define GCDashList (1L << 21)
#define GCArcMode (1L << 22)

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

#define DoRed (1 << 0)
#define DoGreen (1 << 1)
#define DoBlue (1 << 2)

typedef struct {
    unsigned long pixel;
    unsigned short red, green, blue;
    char flags;
    char pad;
} XColor;

/* ---- window attributes ---------------------------------------------------- */

typedef struct {
    int x, y;
    int width, height;
    int border_width;
    int depth;
    Visual *visual;
    Window root;
    int c_class;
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

#define XYBitmap 0
#define XYPixmap 1
#define ZPixmap 2

#define LSBFirst 0
#define MSBFirst 1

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

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
} XAnyEvent;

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

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Window window;
    int mode;
    int detail;
} XFocusChangeEvent;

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
    Window window;
    Atom message_type;
    int format;
    union {
        char b[20];
        short s[10];
        long l[5];
    } data;
} XClientMessageEvent;

typedef union _XEvent {
    int type;
    XAnyEvent xany;
    XKeyEvent xkey;
    XButtonEvent xbutton;
    XMotionEvent xmotion;
    XCrossingEvent xcrossing;
    XFocusChangeEvent xfocus;
    XExposeEvent xexpose;
    XDestroyWindowEvent xdestroywindow;
    XUnmapEvent xunmap;
    XMapEvent xmap;
    XConfigureEvent xconfigure;
    XClientMessageEvent xclient;
    long pad[24];
} XEvent;

typedef struct {
    XPointer compose_ptr;
    int chars_matched;
} XComposeStatus;

/* ---- keysyms the layer produces ------------------------------------------- */

#define XK_BackSpace 0xff08
#define XK_Tab 0xff09
#define XK_Return 0xff0d
#define XK_Escape 0xff1b
#define XK_Delete 0xffff
#define XK_Home 0xff50
#define XK_Left 0xff51
#define XK_Up 0xff52
#define XK_Right 0xff53
#define XK_Down 0xff54
#define XK_Prior 0xff55
#define XK_Page_Up 0xff55
#define XK_Next 0xff56
#define XK_Page_Down 0xff56
#define XK_End 0xff57
#define XK_Insert 0xff63
#define XK_ISO_Left_Tab 0xfe20
#define XK_KP_Enter 0xff8d
#define XK_KP_Multiply 0xffaa
#define XK_KP_Add 0xffab
#define XK_KP_Subtract 0xffad
#define XK_KP_Decimal 0xffae
#define XK_KP_Divide 0xffaf
#define XK_KP_0 0xffb0
#define XK_KP_1 0xffb1
#define XK_KP_2 0xffb2
#define XK_KP_3 0xffb3
#define XK_KP_4 0xffb4
#define XK_KP_5 0xffb5
#define XK_KP_6 0xffb6
#define XK_KP_7 0xffb7
#define XK_KP_8 0xffb8
#define XK_KP_9 0xffb9
#define XK_F1 0xffbe
#define XK_F2 0xffbf
#define XK_F3 0xffc0
#define XK_F4 0xffc1
#define XK_F5 0xffc2
#define XK_F6 0xffc3
#define XK_F7 0xffc4
#define XK_F8 0xffc5
#define XK_F9 0xffc6
#define XK_F10 0xffc7
#define XK_F11 0xffc8
#define XK_F12 0xffc9
#define XK_F24 0xffd5
#define XK_F35 0xffe0
#define XK_Shift_L 0xffe1
#define XK_Control_L 0xffe3
#define XK_Caps_Lock 0xffe5
#define XK_Alt_L 0xffe9
#define XK_space 0x0020
#define XK_0 0x0030
#define XK_9 0x0039
#define XK_A 0x0041
#define XK_Q 0x0051
#define XK_Z 0x005a
#define XK_a 0x0061
#define XK_q 0x0071
#define XK_z 0x007a

/* ---- display and screen --------------------------------------------------- */

/* Returns the one display, creating it on first use; NULL only when memory runs out. */
Display *XOpenDisplay(const char *display_name);
/* Destroys every window, pixmap, GC and font and the event queue; returns 0. */
int XCloseDisplay(Display *display);

int XDefaultScreen(Display *display);                      /* 0 */
Window XRootWindow(Display *display, int screen);          /* 1 */
unsigned long XBlackPixel(Display *display, int screen);   /* 0 */
unsigned long XWhitePixel(Display *display, int screen);   /* 0xFFFFFF */
int XDefaultDepth(Display *display, int screen);           /* 32 */
Visual *XDefaultVisual(Display *display, int screen);      /* the display pointer itself */
GC XDefaultGC(Display *display, int screen);               /* NULL for a NULL display */
Colormap XDefaultColormap(Display *display, int screen);   /* 1 */
int XDisplayWidth(Display *display, int screen);           /* the Windows screen */
int XDisplayHeight(Display *display, int screen);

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

Status XInitThreads(void);                                 /* 1 */
/* Takes the layer's recursive lock until the matching XUnlockDisplay. */
void XLockDisplay(Display *display);
void XUnlockDisplay(Display *display);
/* No extension exists: returns False and zeroes the non-NULL outputs. */
Bool XQueryExtension(Display *display, const char *name, int *major_opcode_return,
                     int *first_event_return, int *first_error_return);
int XFree(void *data);                                     /* free(); returns 1 */

/* ---- windows -------------------------------------------------------------- */

/* A hidden top-level window titled "Pellmark"; returns 0 on failure. */
Window XCreateSimpleWindow(Display *display, Window parent, int x, int y, unsigned int width,
                           unsigned int height, unsigned int border_width, unsigned long border,
                           unsigned long background);
int XDestroyWindow(Display *display, Window w);
int XMapWindow(Display *display, Window w);
int XUnmapWindow(Display *display, Window w);
int XStoreName(Display *display, Window w, const char *window_name); /* UTF-8 */
int XSelectInput(Display *display, Window w, long event_mask);
Status XSetWMProtocols(Display *display, Window w, Atom *protocols, int count);
Status XGetWindowAttributes(Display *display, Window w, XWindowAttributes *window_attributes_return);
Status XGetGeometry(Display *display, Drawable d, Window *root_return, int *x_return, int *y_return,
                    unsigned int *width_return, unsigned int *height_return,
                    unsigned int *border_width_return, unsigned int *depth_return);
int XClearWindow(Display *display, Window w);
int XClearArea(Display *display, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures);
int XResizeWindow(Display *display, Window w, unsigned int width, unsigned int height);
int XMoveWindow(Display *display, Window w, int x, int y);
int XMoveResizeWindow(Display *display, Window w, int x, int y, unsigned int width,
                      unsigned int height);
int XRaiseWindow(Display *display, Window w);
int XSetWindowBackground(Display *display, Window w, unsigned long background_pixel);

/* ---- atoms ---------------------------------------------------------------- */

Atom XInternAtom(Display *display, const char *atom_name, Bool only_if_exists);
/* A copy to release with XFree; NULL when the atom names nothing. */
char *XGetAtomName(Display *display, Atom atom);

/* ---- keyboard ------------------------------------------------------------- */

/* Copies at most bytes_buffer bytes of the key's text (no NUL) and returns the count. */
int XLookupString(XKeyEvent *event_struct, char *buffer_return, int bytes_buffer,
                  KeySym *keysym_return, XComposeStatus *status_in_out);
KeySym XLookupKeysym(XKeyEvent *key_event, int index);
/* Points into a per-thread buffer that the thread's next call overwrites. */
char *XKeysymToString(KeySym keysym);
KeySym XStringToKeysym(const char *string);

/* ---- events --------------------------------------------------------------- */

int XPending(Display *display);
int XNextEvent(Display *display, XEvent *event_return);
int XPeekEvent(Display *display, XEvent *event_return);
Bool XCheckTypedEvent(Display *display, int event_type, XEvent *event_return);
Bool XCheckMaskEvent(Display *display, long event_mask, XEvent *event_return);
int XSync(Display *display, Bool discard);
/* Copies every mapped window's back buffer to the screen; returns 0. */
int XFlush(Display *display);

/* ---- pixmaps -------------------------------------------------------------- */

/* All pixels start at 0; returns None on failure. */
Pixmap XCreatePixmap(Display *display, Drawable d, unsigned int width, unsigned int height,
                     unsigned int depth);
/* Depth 1; rows padded to whole bytes, least significant bit first; pixels 0 or 1. */
Pixmap XCreateBitmapFromData(Display *display, Drawable d, const char *data, unsigned int width,
                             unsigned int height);
int XFreePixmap(Display *display, Pixmap pixmap);

/* ---- graphics contexts and colours ---------------------------------------- */

GC XCreateGC(Display *display, Drawable d, unsigned long valuemask, XGCValues *values);
int XChangeGC(Display *display, GC gc, unsigned long valuemask, XGCValues *values);
int XFreeGC(Display *display, GC gc);
int XSetForeground(Display *display, GC gc, unsigned long foreground);
int XSetBackground(Display *display, GC gc, unsigned long background);
int XSetFont(Display *display, GC gc, Font font);
int XSetLineAttributes(Display *display, GC gc, unsigned int line_width, int line_style,
                       int cap_style, int join_style);
int XSetFunction(Display *display, GC gc, int function);
int XSetClipMask(Display *display, GC gc, Pixmap pixmap);
int XSetClipOrigin(Display *display, GC gc, int clip_x_origin, int clip_y_origin);
int XSetClipRectangles(Display *display, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle *rectangles, int n, int ordering);

Status XAllocColor(Display *display, Colormap colormap, XColor *screen_in_out);
int XQueryColor(Display *display, Colormap colormap, XColor *def_in_out);
/* Knows black, white, red, green, blue, yellow, cyan, magenta, gray, grey, orange, purple. */
Status XAllocNamedColor(Display *display, Colormap colormap, const char *color_name,
                        XColor *screen_def_return, XColor *exact_def_return);
/* "#RGB" to "#RRRRGGGGBBBB", "rgb:r/g/b" (1-4 hex digits each), "rgbi:r/g/b" (0.0-1.0) or
 * a CSS colour name in any case ("light cyan" also); sets red, green, blue and flags, never
 * pixel. 0, with nothing written, for a malformed or unknown string or a NULL argument. */
Status XParseColor(Display *display, Colormap colormap, const char *color_string, XColor *exact_def_return);
/* As XParseColor for exact_def_return (pixel left alone); screen_def_return gets the pixel
 * XAllocColor gives and that pixel's 8-bit channels times 257. 0 when either is NULL. */
Status XLookupColor(Display *display, Colormap colormap, const char *color_name,
                    XColor *exact_def_return, XColor *screen_def_return);

/* ---- drawing -------------------------------------------------------------- */

int XDrawPoint(Display *display, Drawable d, GC gc, int x, int y);
int XDrawPoints(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int mode);
int XDrawLine(Display *display, Drawable d, GC gc, int x1, int y1, int x2, int y2);
int XDrawLines(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int mode);
int XDrawSegments(Display *display, Drawable d, GC gc, XSegment *segments, int nsegments);
int XDrawRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
int XDrawRectangles(Display *display, Drawable d, GC gc, XRectangle *rectangles, int nrectangles);
int XFillRectangle(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
int XFillRectangles(Display *display, Drawable d, GC gc, XRectangle *rectangles, int nrectangles);
int XDrawArc(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
int XDrawArcs(Display *display, Drawable d, GC gc, XArc *arcs, int narcs);
int XFillArc(Display *display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
int XFillArcs(Display *display, Drawable d, GC gc, XArc *arcs, int narcs);
int XFillPolygon(Display *display, Drawable d, GC gc, XPoint *points, int npoints, int shape,
                 int mode);
int XCopyArea(Display *display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y);

/* ---- images --------------------------------------------------------------- */

/* The image takes ownership of data (released with free by XDestroyImage). */
XImage *XCreateImage(Display *display, Visual *visual, unsigned int depth, int format, int offset,
                     char *data, unsigned int width, unsigned int height, int bitmap_pad,
                     int bytes_per_line);
int XDestroyImage(XImage *ximage);
unsigned long XGetPixel(XImage *ximage, int x, int y);
int XPutPixel(XImage *ximage, int x, int y, unsigned long pixel);
int XPutImage(Display *display, Drawable d, GC gc, XImage *image, int src_x, int src_y,
              int dest_x, int dest_y, unsigned int width, unsigned int height);
/* 32-bit pixels; positions outside the drawable read as 0; NULL on failure. */
XImage *XGetImage(Display *display, Drawable d, int x, int y, unsigned int width,
                  unsigned int height, unsigned long plane_mask, int format);

/* ---- fonts and text ------------------------------------------------------- */

/* Always "Consolas" (fixed, courier, mono) or "Tahoma"; NULL only when GDI fails. */
XFontStruct *XLoadQueryFont(Display *display, const char *name);
int XFreeFont(Display *display, XFontStruct *font_struct);
int XTextWidth(XFontStruct *font_struct, const char *string, int count);
/* UTF-8 text; (x, y) is the left end of the baseline. */
int XDrawString(Display *display, Drawable d, GC gc, int x, int y, const char *string, int length);
int XDrawImageString(Display *display, Drawable d, GC gc, int x, int y, const char *string,
                     int length);

/* ---- child processes (in the manner of POSIX waitpid and kill) ------------ */

/* process_handle is a Win32 process HANDLE; the table owns it until it is reaped. */
void RegisterChildProcess(int pid, void *process_handle);
/* -1 unknown pid or unreadable state; 0 still running; pid once ended (status = code & 0xFF). */
int WaitChildProcess(int pid, int *status);
/* Terminates with exit code 1: 0 on success, -1 otherwise. */
int KillChildProcess(int pid);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XLIB_H */
