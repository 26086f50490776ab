/*
 * The resource manager: databases of "name.class*resource: value" entries
 * and Xlib's lookup of a full name and class in them. There is no server, so
 * there are no server resources: XResourceManagerString answers NULL, and a
 * display's database holds only what the program puts there with
 * XrmSetDatabase. Databases are the program's own; each call on one database
 * must not run while another thread changes that database.
 */
#ifndef PELLMARK_XRESOURCE_H
#define PELLMARK_XRESOURCE_H

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _XrmHashBucketRec *XrmDatabase;

typedef struct {
    unsigned int size; /* bytes of addr, the terminating NUL included */
    XPointer addr;
} XrmValue, *XrmValuePtr;

/* Nothing to set up: does nothing. */
void XrmInitialize(void);

/* A new database holding the resource lines of data: "specifier: value",
 * '!' comments, '#' directives (ignored), a backslash at the end of a line
 * continuing it, and the escapes \n, \\, \ddd (octal) and a leading "\ " in
 * values. NULL when data is NULL or memory runs out. */
XrmDatabase XrmGetStringDatabase(const char *data);
/* The same for a file's contents; NULL when the file cannot be read. */
XrmDatabase XrmGetFileDatabase(const char *filename);
/* Frees the database and every value handed out of it; NULL is ignored. */
void XrmDestroyDatabase(XrmDatabase database);

/* The best-matching entry for the full name and class (components joined by
 * '.', of the same count), by Xlib's precedence: left to right, a matching
 * component beats one skipped by '*', a name beats a class beats '?', a tight
 * binding beats a loose one. True with *str_type_return ("String") and
 * value_return pointing into the database (valid until it changes); False
 * with both cleared when nothing matches or an argument is NULL. */
Bool XrmGetResource(XrmDatabase database, const char *str_name, const char *str_class,
                    char **str_type_return, XrmValue *value_return);

/* Stores value under specifier (of type "String"), making *database when it
 * is NULL; an entry of the same specifier is replaced. Nothing happens for a
 * NULL argument, a specifier without components, or no memory. */
void XrmPutStringResource(XrmDatabase *database, const char *specifier, const char *value);
/* As XrmPutStringResource with the value's type and its first size bytes
 * (up to a NUL). */
void XrmPutResource(XrmDatabase *database, const char *specifier, const char *type,
                    XrmValue *value);
/* One resource line, as XrmGetStringDatabase reads lines. */
void XrmPutLineResource(XrmDatabase *database, const char *line);
/* Moves source's entries into *target (source's replacing target's of the
 * same specifier) and frees source; *target becomes source when it is NULL. */
void XrmMergeDatabases(XrmDatabase source_db, XrmDatabase *target_db);

/* The display's database, which XGetDefault reads; nothing happens while no
 * display is open. The display owns it from then on and XCloseDisplay frees
 * it, as Xlib's does; one it replaces is the program's again, not freed. */
void XrmSetDatabase(Display *display, XrmDatabase database);
/* The database XrmSetDatabase gave; NULL when there is none. */
XrmDatabase XrmGetDatabase(Display *display);

#ifdef __cplusplus
}
#endif

#endif
