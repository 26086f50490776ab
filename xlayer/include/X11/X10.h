/*
 * What Xlib keeps of X10: vertex drawing and association tables. A curved
 * vertex is drawn as a straight line to it (X10's splines are not drawn).
 */
#ifndef PELLMARK_X10_H
#define PELLMARK_X10_H

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VertexRelative 0x0001    /* relative to the previous vertex */
#define VertexDontDraw 0x0002    /* moved to, not drawn to */
#define VertexCurved 0x0004      /* drawn straight here */
#define VertexStartClosed 0x0008 /* begins a closed path */
#define VertexEndClosed 0x0010   /* ends a closed path */

typedef struct _Vertex {
    short x, y;
    unsigned short flags;
} Vertex;

/* The path as XDrawLines draws each run of vertices joined without
 * VertexDontDraw; a run marked VertexStartClosed ... VertexEndClosed is closed
 * back to its first vertex. 0 for NULL or a count below 1, or without memory. */
Status XDraw(Display *display, Drawable d, GC gc, Vertex *vlist, int vcount);
/* The vertices' polygon (relative ones resolved) filled as XFillPolygon fills
 * a Complex one; 0 as XDraw. */
Status XDrawFilled(Display *display, Drawable d, GC gc, Vertex *vlist, int vcount);

/* An association table: data kept under a display and a resource id, in
 * size buckets of doubly-linked lists. */
typedef struct _XAssoc {
    struct _XAssoc *next;
    struct _XAssoc *prev;
    Display *display;
    XID x_id;
    char *data;
} XAssoc;

typedef struct {
    XAssoc *buckets;
    int size;
} XAssocTable;

/* A table of size buckets, released with XDestroyAssocTable; NULL for a size
 * below 1 or without memory. */
XAssocTable *XCreateAssocTable(int size);
/* The data kept under the id, or NULL. */
char *XLookUpAssoc(Display *display, XAssocTable *table, XID x_id);
/* Keeps data under the id, replacing what was there; 0 without memory, else 1. */
int XMakeAssoc(Display *display, XAssocTable *table, XID x_id, char *data);
/* Forgets the id's entry (the data stays the caller's); 1. */
int XDeleteAssoc(Display *display, XAssocTable *table, XID x_id);
/* Frees the table and its entries (not their data); 1. */
int XDestroyAssocTable(XAssocTable *table);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_X10_H */
