/*
 * Window-manager hints, text properties and visual information. On this
 * layer the window manager is Windows itself. Every hint is stored as the
 * property ICCCM names (WM_NORMAL_HINTS, WM_HINTS, WM_CLASS, WM_NAME, ...)
 * and read back from it; what Windows can use of them shapes the Win32
 * window (minimum and maximum size, title, initial state, owner).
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

typedef struct {
    int min_width, min_height;
    int max_width, max_height;
    int width_inc, height_inc;
} XIconSize;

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
#define IsPrivateKeypadKey(keysym) (((KeySym)(keysym) >= 0x11000000) && ((KeySym)(keysym) <= 0x1100FFFF))
#define IsModifierKey(keysym) \
    ((((KeySym)(keysym) >= XK_Shift_L) && ((KeySym)(keysym) <= XK_Hyper_R)) || \
     ((KeySym)(keysym) == XK_Mode_switch) || ((KeySym)(keysym) == XK_Num_Lock))

/* ---- allocators ----------------------------------------------------------- */

/* All members zero; release with XFree. NULL when memory runs out. */
XSizeHints *XAllocSizeHints(void);
XWMHints *XAllocWMHints(void);
XClassHint *XAllocClassHint(void);
XIconSize *XAllocIconSize(void);

/* ---- setting the hints ---------------------------------------------------- */

/* The setters act on windows that still have their Win32 window; they do
 * nothing for another id or NULL hints (the int ones then return 0, else 1). */

/* Stores WM_NORMAL_HINTS. PMinSize and PMaxSize bound the size the user can
 * drag the window to (WM_GETMINMAXINFO). x, y, width and height move and size
 * nothing, as window managers ignore those obsolete fields: the window keeps
 * the geometry it was made or configured with. The other flags are kept. */
void XSetWMNormalHints(Display *display, Window w, XSizeHints *hints);
/* XSetWMNormalHints; 1, or 0 as the setters above. */
int XSetNormalHints(Display *display, Window w, XSizeHints *hints);
/* XSetWMNormalHints for property WM_NORMAL_HINTS; another property is not stored. */
void XSetWMSizeHints(Display *display, Window w, XSizeHints *hints, Atom property);
/* WM_NORMAL_HINTS read back; *supplied_return the flags the property can
 * carry (PBaseSize and PWinGravity only in ICCCM's 18-item form). 0 without it. */
Status XGetWMNormalHints(Display *display, Window w, XSizeHints *hints_return, long *supplied_return);
Status XGetNormalHints(Display *display, Window w, XSizeHints *hints_return);
/* XGetWMNormalHints for property WM_NORMAL_HINTS; 0 for another property,
 * which is never stored. */
Status XGetWMSizeHints(Display *display, Window w, XSizeHints *hints_return, long *supplied_return,
                       Atom property);
/* The obsolete forms of XSetWMSizeHints and XGetWMSizeHints; the setter
 * answers 1, or 0 for an id without properties or NULL hints. */
int XSetSizeHints(Display *display, Window w, XSizeHints *hints, Atom property);
Status XGetSizeHints(Display *display, Window w, XSizeHints *hints_return, Atom property);
/* WM_CLIENT_MACHINE stored and read back as a text property. */
void XSetWMClientMachine(Display *display, Window w, XTextProperty *text_prop);
Status XGetWMClientMachine(Display *display, Window w, XTextProperty *text_prop_return);
/* WM_COMMAND split at its NUL bytes, released with XFreeStringList; 0 without it. */
Status XGetCommand(Display *display, Window w, char ***argv_return, int *argc_return);
/* WM_HINTS read back, released with XFree; NULL without it. */
XWMHints *XGetWMHints(Display *display, Window w);
/* WM_CLASS read back as two strings, each released with XFree; 0 without it. */
Status XGetClassHint(Display *display, Window w, XClassHint *class_hints_return);
/* Stores the property from the text property's value, encoding and format;
 * nothing for NULL, a NULL value with items, or an id without a Win32 window. */
void XSetTextProperty(Display *display, Window w, XTextProperty *text_prop, Atom property);
/* The property as a text property (value NUL-terminated, released with
 * XFree); 0 without it. */
Status XGetTextProperty(Display *display, Window w, XTextProperty *text_prop_return, Atom property);
Status XGetWMName(Display *display, Window w, XTextProperty *text_prop_return);
Status XGetWMIconName(Display *display, Window w, XTextProperty *text_prop_return);
/* The sizes in WM_ICON_SIZE of w (the root as a rule), released with XFree;
 * when no one set it, the platform's: one entry from the small icon size to
 * the large one (SM_CXSMICON .. SM_CXICON), the difference as increment. 0
 * when there is neither or for an id without properties. */
Status XGetIconSizes(Display *display, Window w, XIconSize **size_list_return, int *count_return);
/* Stores WM_ICON_SIZE; 1, or 0 for an id without properties or bad arguments. */
int XSetIconSizes(Display *display, Window w, XIconSize *size_list, int count);
/* Stores WM_HINTS. StateHint with IconicState makes the next XMapWindow show
 * the window minimised (MapNotify still comes), NormalState as usual;
 * InputHint and the icon and group hints are kept. */
int XSetWMHints(Display *display, Window w, XWMHints *wm_hints);
/* Stores WM_CLASS; the Win32 window class stays the layer's own. */
int XSetClassHint(Display *display, Window w, XClassHint *class_hints);
/* Stores WM_NAME; the title reads a format-8 value up to its first NUL:
 * XA_STRING as Latin-1 unless it is valid UTF-8 (XStoreName's names here),
 * other encodings as UTF-8. Nothing for NULL. */
void XSetWMName(Display *display, Window w, XTextProperty *text_prop);
/* Stores WM_ICON_NAME (Windows shows no icon name). */
void XSetWMIconName(Display *display, Window w, XTextProperty *text_prop);
/* XSetWMName, XSetWMIconName, XSetCommand, XSetWMNormalHints, XSetWMHints and
 * XSetClassHint for each argument that is not NULL. */
void XSetWMProperties(Display *display, Window w, XTextProperty *window_name,
                      XTextProperty *icon_name, char **argv, int argc, XSizeHints *normal_hints,
                      XWMHints *wm_hints, XClassHint *class_hints);
/* XStoreName, XSetIconName, XSetCommand and XSetNormalHints for each argument
 * that is not NULL; the icon pixmap is not kept. 1, or 0 for an id without a
 * Win32 window. */
/* XSetWMProperties with the names given as UTF-8 (Xutf8) or in the locale's
 * encoding, which is UTF-8 here (Xmb): stored as UTF8_STRING, or STRING when
 * every character is Latin-1, as XStdICCTextStyle chooses. */
void Xutf8SetWMProperties(Display *display, Window w, const char *window_name, const char *icon_name,
                          char **argv, int argc, XSizeHints *normal_hints, XWMHints *wm_hints,
                          XClassHint *class_hints);
void XmbSetWMProperties(Display *display, Window w, const char *window_name, const char *icon_name,
                        char **argv, int argc, XSizeHints *normal_hints, XWMHints *wm_hints,
                        XClassHint *class_hints);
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

/* ---- images ---------------------------------------------------------------- */

/* Functions, not Xlib's macros: each goes through the image's f, as the macros
 * do, and answers NULL or 0 for a NULL image instead of reading it. */

/* Through image->f. A new image of width x height with the image's depth,
 * format, pad, unit, orders and bits per pixel, xoffset 0 and the fewest bytes
 * per line, holding the pixels from (x, y); 0 where the area lies outside the
 * image. NULL for NULL, an image without data or whose layout is not valid,
 * a size whose bytes do not fit an int, or no memory. */
XImage *XSubImage(XImage *ximage, int x, int y, unsigned int width, unsigned int height);
/* Through image->f. Adds value to every pixel (modulo its bits); 0, as Xlib's. */
int XAddPixel(XImage *ximage, long value);

/* ---- visuals -------------------------------------------------------------- */

/* The one visual reads: screen 0, depth 24 (XDefaultDepth's with the X
 * behaviour), TrueColor, masks 0xFF0000, 0xFF00 and 0xFF, 256 entries, 8 bits
 * per channel; a depth of 32 (the layer's own XDefaultDepth) is taken to mean
 * it too. */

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

/* ---- geometry strings ------------------------------------------------------ */

#define NoValue 0x0000
#define XValue 0x0001
#define YValue 0x0002
#define WidthValue 0x0004
#define HeightValue 0x0008
#define AllValues 0x000F
#define XNegative 0x0010
#define YNegative 0x0020

/* "=<width>x<height>{+-}<xoffset>{+-}<yoffset>", every part optional, as Xlib
 * reads it: the mask of the parts found (XValue, YValue, WidthValue,
 * HeightValue, XNegative, YNegative), only those outputs written; NoValue for
 * NULL, "" or a malformed string. */
int XParseGeometry(const char *parsestring, int *x_return, int *y_return,
                   unsigned int *width_return, unsigned int *height_return);
/* The window-manager geometry of a program: user_geom over the defaults of
 * hints, sizes counted in width_inc/height_inc from base (or min) size, negative
 * offsets from the screen's right or bottom edge with the border; *gravity_return
 * as the offsets' signs give it. Returns the mask of user_geom's parts. */
int XWMGeometry(Display *display, int screen, const char *user_geom, const char *def_geom,
                unsigned int border_width, XSizeHints *hints, int *x_return, int *y_return,
                int *width_return, int *height_return, int *gravity_return);

/* ---- the context manager (per-window client data) ------------------------ */

typedef int XContext;
#define XCSUCCESS 0
#define XCNOMEM 1
#define XCNOENT 2

/* Functions here, not Xrm quarks as in Xlib's macros: a context number unused
 * so far, and the same number for the same string every time (0 for NULL). */
XContext XUniqueContext(void);
XContext XStringToContext(const char *string);
/* One table of the display, emptied by XCloseDisplay; each (rid, context)
 * holds one pointer. XSaveContext replaces an earlier entry (XCNOMEM without
 * memory); XFindContext gives it or XCNOENT; XDeleteContext removes it or
 * gives XCNOENT. The display argument is ignored. */
int XSaveContext(Display *display, XID rid, XContext context, const char *data);
int XFindContext(Display *display, XID rid, XContext context, XPointer *data_return);
int XDeleteContext(Display *display, XID rid, XContext context);

/* ---- standard colormaps ----------------------------------------------------- */

typedef struct {
    Colormap colormap;
    unsigned long red_max;
    unsigned long red_mult;
    unsigned long green_max;
    unsigned long green_mult;
    unsigned long blue_max;
    unsigned long blue_mult;
    unsigned long base_pixel;
    VisualID visualid;
    XID killid;
} XStandardColormap;

#define ReleaseByFreeingColormap ((XID)1L)

/* A zeroed record to release with XFree; NULL without memory. */
XStandardColormap *XAllocStandardColormap(void);
/* No colormap manager publishes standard colormaps here: the gets find none
 * (0, NULL with 0 entries) and the sets are accepted and kept nowhere. */
Status XGetRGBColormaps(Display *display, Window w, XStandardColormap **std_colormap_return,
                        int *count_return, Atom property);
void XSetRGBColormaps(Display *display, Window w, XStandardColormap *std_colormap, int count,
                      Atom property);
Status XGetStandardColormap(Display *display, Window w, XStandardColormap *colormap_return,
                            Atom property);
void XSetStandardColormap(Display *display, Window w, XStandardColormap *colormap,
                          Atom property);

/* The zoom hints of older programs: accepted (1); XGetZoomHints finds none (0). */
int XSetZoomHints(Display *display, Window w, XSizeHints *zhints);
Status XGetZoomHints(Display *display, Window w, XSizeHints *zhints_return);
/* The window's colormap windows: every window uses the one colormap, so the
 * list is accepted (1) and none is kept (0, NULL with 0 entries). */
Status XSetWMColormapWindows(Display *display, Window w, Window *colormap_windows, int count);
Status XGetWMColormapWindows(Display *display, Window w, Window **colormap_windows_return,
                             int *count_return);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XUTIL_H */
