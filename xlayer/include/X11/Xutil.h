/*
 * Window-manager hints, text properties and visual information. On this
 * layer the window manager is Windows itself: the hints it can use shape the
 * Win32 window (position, size, minimum and maximum size, title, initial
 * state); the others are accepted and kept.
 */
#ifndef PELLMARK_XUTIL_H
#define PELLMARK_XUTIL_H

#include <stddef.h>

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- size hints ----------------------------------------------------------- */

#define USPosition (1L << 0)   /* the user chose x, y */
#define USSize (1L << 1)       /* the user chose width, height */
#define PPosition (1L << 2)    /* the program chose x, y */
#define PSize (1L << 3)        /* the program chose width, height */
#define PMinSize (1L << 4)
#define PMaxSize (1L << 5)
#define PResizeInc (1L << 6)
#define PAspect (1L << 7)
#define PBaseSize (1L << 8)
#define PWinGravity (1L << 9)
#define PAllHints (PPosition | PSize | PMinSize | PMaxSize | PResizeInc | PAspect)

/* Sizes are client-area sizes, positions those of the outer frame, as in
 * XCreateSimpleWindow. */
typedef struct {
    long flags;
    int x, y;
    int width, height;
    int min_width, min_height;
    int max_width, max_height;
    int width_inc, height_inc;
    struct {
        int x;
        int y;
    } min_aspect, max_aspect;
    int base_width, base_height;
    int win_gravity;
} XSizeHints;

/* ---- window-manager hints ------------------------------------------------- */

#define InputHint (1L << 0)
#define StateHint (1L << 1)
#define IconPixmapHint (1L << 2)
#define IconWindowHint (1L << 3)
#define IconPositionHint (1L << 4)
#define IconMaskHint (1L << 5)
#define WindowGroupHint (1L << 6)
#define AllHints \
    (InputHint | StateHint | IconPixmapHint | IconWindowHint | IconPositionHint | IconMaskHint | \
     WindowGroupHint)
#define XUrgencyHint (1L << 8)

/* initial_state values. */
#define WithdrawnState 0
#define NormalState 1
#define IconicState 3

/* Obsolete states, kept for old programs. */
#define DontCareState 0
#define ZoomState 2
#define InactiveState 4

typedef struct {
    long flags;
    Bool input;
    int initial_state;
    Pixmap icon_pixmap;
    Window icon_window;
    int icon_x, icon_y;
    Pixmap icon_mask;
    XID window_group;
} XWMHints;

typedef struct {
    char *res_name;
    char *res_class;
} XClassHint;

/* ---- text properties ------------------------------------------------------ */

/* value holds nitems bytes (format 8) and one more NUL; encoding is an atom
 * such as XA_STRING. */
typedef struct {
    unsigned char *value;
    Atom encoding;
    int format;
    unsigned long nitems;
} XTextProperty;

/* ---- regions -------------------------------------------------------------- */

/* A set of pixels, kept as bands of rows with sorted x-intervals; the
 * caller's from XCreateRegion or XPolygonRegion until XDestroyRegion.
 * Coordinates are 32-bit inside (offsets saturate at 2^30). The calls that
 * change a region return 1, or 0 with the destination unchanged for a NULL
 * region or when memory runs out. */
typedef struct _XRegion *Region;

/* XRectInRegion's answers. */
#define RectangleOut 0
#define RectangleIn 1
#define RectanglePart 2

Region XCreateRegion(void);                                /* empty; NULL without memory */
int XDestroyRegion(Region r);                              /* NULL is accepted; 1 */
/* The pixels whose centres lie inside the polygon (closed back to its first
 * point) by EvenOddRule or WindingRule (any other value reads as
 * EvenOddRule), a centre on an edge belonging to the side right of it, as
 * XFillPolygon fills; empty for fewer than three points. NULL without memory. */
Region XPolygonRegion(XPoint *points, int n, int fill_rule);
/* dest = src with the rectangle added; 0 and dest unchanged for an empty rectangle. */
int XUnionRectWithRegion(XRectangle *rectangle, Region src_region, Region dest_region_return);
int XUnionRegion(Region sra, Region srb, Region dr_return);
int XIntersectRegion(Region sra, Region srb, Region dr_return);
int XSubtractRegion(Region sra, Region srb, Region dr_return);  /* sra minus srb */
int XXorRegion(Region sra, Region srb, Region dr_return);
int XOffsetRegion(Region r, int dx, int dy);
/* Every side moves in by dx columns and dy rows (a pixel stays when all
 * pixels within dx and dy of it are in); negative amounts move them out. The
 * columns go first, as in Xlib. */
int XShrinkRegion(Region r, int dx, int dy);
Bool XEmptyRegion(Region r);                               /* True also for NULL */
Bool XEqualRegion(Region r1, Region r2);                   /* the same pixels */
Bool XPointInRegion(Region r, int x, int y);
/* RectangleIn, RectangleOut or RectanglePart; RectangleOut for an empty
 * rectangle or NULL. */
int XRectInRegion(Region r, int x, int y, unsigned int width, unsigned int height);
/* The smallest rectangle holding the region (all zero when empty), cut to
 * the 16-bit range of XRectangle. 0 for NULL arguments, else 1. */
int XClipBox(Region r, XRectangle *rect_return);
/* The GC's clip becomes the region's boxes at clip origin (0, 0), as
 * XSetClipRectangles sets them (YXBanded); an empty region clips everything
 * away. 0 for a NULL or freed GC or a NULL region. */
int XSetRegion(Display *display, GC gc, Region r);

/* ---- bitmap files --------------------------------------------------------- */

/* What XReadBitmapFile, XReadBitmapFileData and XWriteBitmapFile return. */
#define BitmapSuccess 0
#define BitmapOpenFailed 1
#define BitmapFileInvalid 2
#define BitmapNoMemory 3

/* ---- text lists in encodings ---------------------------------------------- */

typedef enum {
    XStringStyle,       /* STRING (Latin-1) */
    XCompoundTextStyle, /* COMPOUND_TEXT, written and read here as its Latin-1 part */
    XTextStyle,         /* the locale's text: UTF8_STRING, the layer's encoding */
    XStdICCTextStyle,   /* STRING when every character is Latin-1, else UTF8_STRING */
    XUTF8StringStyle    /* UTF8_STRING */
} XICCEncodingStyle;

/* What the conversions return besides Success (0) and a count of characters
 * that the encoding could not hold (each written as '?'). */
#define XNoMemory -1
#define XLocaleNotSupported -2
#define XConverterNotFound -3

/* UTF-8 strings joined by NUL bytes into value (released with XFree; a NUL
 * after the last), format 8, nitems the bytes before that NUL. XNoMemory
 * also for a NULL list or string or a NULL result. */
int Xutf8TextListToTextProperty(Display *display, char **list, int count, XICCEncodingStyle style,
                                XTextProperty *text_prop_return);
int XmbTextListToTextProperty(Display *display, char **list, int count, XICCEncodingStyle style,
                              XTextProperty *text_prop_return);  /* the same: multibyte is UTF-8 */
/* A format-8 STRING, COMPOUND_TEXT (as Latin-1) or UTF8_STRING property
 * split at its NUL bytes into UTF-8 strings, released with XFreeStringList.
 * XConverterNotFound for another encoding or format; XNoMemory for NULL
 * outputs. */
int Xutf8TextPropertyToTextList(Display *display, const XTextProperty *text_prop, char ***list_return,
                                int *count_return);
int XmbTextPropertyToTextList(Display *display, const XTextProperty *text_prop, char ***list_return,
                              int *count_return);
/* The same with UTF-16 strings; the list is released with XwcFreeStringList. */
int XwcTextListToTextProperty(Display *display, wchar_t **list, int count, XICCEncodingStyle style,
                              XTextProperty *text_prop_return);
int XwcTextPropertyToTextList(Display *display, const XTextProperty *text_prop, wchar_t ***list_return,
                              int *count_return);
void XwcFreeStringList(wchar_t **list);                    /* NULL is accepted */

/* ---- visual information --------------------------------------------------- */

#define VisualNoMask 0x0
#define VisualIDMask 0x1
#define VisualScreenMask 0x2
#define VisualDepthMask 0x4
#define VisualClassMask 0x8
#define VisualRedMaskMask 0x10
#define VisualGreenMaskMask 0x20
#define VisualBlueMaskMask 0x40
#define VisualColormapSizeMask 0x80
#define VisualBitsPerRGBMask 0x100
#define VisualAllMask 0x1FF

typedef struct {
    Visual *visual;
    VisualID visualid;
    int screen;
    int depth;
#if defined(__cplusplus) || defined(c_plusplus)
    int c_class;
#else
    int class;
#endif
    unsigned long red_mask;
    unsigned long green_mask;
    unsigned long blue_mask;
    int colormap_size;
    int bits_per_rgb;
} XVisualInfo;

/* ---- keysym classes ------------------------------------------------------- */

#define IsKeypadKey(keysym) (((KeySym)(keysym) >= XK_KP_Space) && ((KeySym)(keysym) <= XK_KP_Equal))
#define IsCursorKey(keysym) (((KeySym)(keysym) >= XK_Home) && ((KeySym)(keysym) < XK_Select))
#define IsPFKey(keysym) (((KeySym)(keysym) >= XK_KP_F1) && ((KeySym)(keysym) <= XK_KP_F4))
#define IsFunctionKey(keysym) (((KeySym)(keysym) >= XK_F1) && ((KeySym)(keysym) <= XK_F35))
#define IsMiscFunctionKey(keysym) (((KeySym)(keysym) >= XK_Select) && ((KeySym)(keysym) <= XK_Break))
#define IsModifierKey(keysym) \
    ((((KeySym)(keysym) >= XK_Shift_L) && ((KeySym)(keysym) <= XK_Hyper_R)) || \
     ((KeySym)(keysym) == XK_Mode_switch) || ((KeySym)(keysym) == XK_Num_Lock))

/* ---- allocators ----------------------------------------------------------- */

/* All members zero; release with XFree. NULL when memory runs out. */
XSizeHints *XAllocSizeHints(void);
XWMHints *XAllocWMHints(void);
XClassHint *XAllocClassHint(void);

/* ---- setting the hints ---------------------------------------------------- */

/* The setters act on windows that still have their Win32 window; they do
 * nothing for another id or NULL hints (the int ones then return 0, else 1). */

/* USPosition or PPosition moves the window to (x, y); USSize or PSize sizes its
 * client area to width x height; PMinSize and PMaxSize bound the size the user
 * can drag it to (WM_GETMINMAXINFO). The other flags are accepted. */
void XSetWMNormalHints(Display *display, Window w, XSizeHints *hints);
/* XSetWMNormalHints; 1, or 0 as the setters above. */
int XSetNormalHints(Display *display, Window w, XSizeHints *hints);
/* StateHint with IconicState makes the next XMapWindow show the window
 * minimised (MapNotify still comes), NormalState as usual; InputHint and the
 * icon and group hints are accepted. */
int XSetWMHints(Display *display, Window w, XWMHints *wm_hints);
/* Accepted; the Win32 window class stays the layer's own. */
int XSetClassHint(Display *display, Window w, XClassHint *class_hints);
/* The title from a format-8 property, as XStoreName sets it (XA_STRING read
 * as Latin-1, other encodings as UTF-8). Nothing for another format or NULL. */
void XSetWMName(Display *display, Window w, XTextProperty *text_prop);
/* As XSetIconName: accepted, nothing changes. */
void XSetWMIconName(Display *display, Window w, XTextProperty *text_prop);
/* XSetWMName, XSetWMIconName, XSetWMNormalHints, XSetWMHints and XSetClassHint
 * for each argument that is not NULL; argv and argc are not kept. */
void XSetWMProperties(Display *display, Window w, XTextProperty *window_name,
                      XTextProperty *icon_name, char **argv, int argc, XSizeHints *normal_hints,
                      XWMHints *wm_hints, XClassHint *class_hints);
/* XStoreName, XSetIconName and XSetNormalHints for each argument that is not
 * NULL; the icon pixmap and argv are not kept. 1, or 0 for an id without a
 * Win32 window. */
int XSetStandardProperties(Display *display, Window w, const char *window_name,
                           const char *icon_name, Pixmap icon_pixmap, char **argv, int argc,
                           XSizeHints *hints);

/* ---- text lists ----------------------------------------------------------- */

/* The count strings joined by NUL bytes into one XFree'd block (a NUL after the
 * last), encoding XA_STRING, format 8, nitems the bytes before that last NUL.
 * 0 for a NULL list with count above 0, a NULL string in it, a negative count,
 * a NULL result or no memory; the result is then not written. */
Status XStringListToTextProperty(char **list, int count, XTextProperty *text_prop_return);
/* The property's value split at its NUL bytes into a list released with
 * XFreeStringList. 0 for a format other than 8, an encoding other than
 * XA_STRING, NULL arguments or no memory. */
Status XTextPropertyToStringList(XTextProperty *text_prop, char ***list_return, int *count_return);

/* ---- visuals -------------------------------------------------------------- */

/* The one visual reads: screen 0, depth 24, TrueColor, masks 0xFF0000, 0xFF00
 * and 0xFF, 256 entries, 8 bits per channel; a depth of 32 (XDefaultDepth's)
 * is taken to mean it too. */

/* 1 and the one visual for screen 0, class TrueColor and depth 24 or 32; 0
 * otherwise, for NULL, or with the display closed. */
Status XMatchVisualInfo(Display *display, int screen, int depth, int visual_class,
                        XVisualInfo *vinfo_return);
/* An XFree'd array holding the one visual when it agrees with every member of
 * the template that vinfo_mask selects; NULL with 0 in *nitems_return when it
 * does not, with the display closed, or for NULL arguments other than a
 * template with VisualNoMask. */
XVisualInfo *XGetVisualInfo(Display *display, long vinfo_mask, XVisualInfo *vinfo_template,
                            int *nitems_return);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XUTIL_H */
