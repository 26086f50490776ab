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

#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _XrmHashBucketRec *XrmDatabase;

/* ---- quarks ------------------------------------------------------------- */

/* A quark names a string for the life of the process (display or not), as
 * in Xlib: the same string always gives the same quark, and quarks are never
 * freed. NULLQUARK is no string. */
typedef int XrmQuark, *XrmQuarkList;
#define NULLQUARK ((XrmQuark)0)
typedef char *XrmString;
#define NULLSTRING ((XrmString)0)

/* The string's quark, made on first use; NULLQUARK for NULL or no memory. */
XrmQuark XrmStringToQuark(const char *string);
/* The same: the string is copied either way. */
XrmQuark XrmPermStringToQuark(const char *string);
/* The quark's string, owned by the table; NULL for NULLQUARK, a unique quark
 * or a number no call gave. */
XrmString XrmQuarkToString(XrmQuark quark);
/* A quark no string has; NULLQUARK without memory. */
XrmQuark XrmUniqueQuark(void);

#define XrmStringsEqual(a1, a2) (strcmp(a1, a2) == 0)

typedef enum { XrmBindTightly, XrmBindLoosely } XrmBinding, *XrmBindingList;

/* The components of a name ("a.b*c") as quarks, ended by NULLQUARK; the
 * array needs one more entry than there are components. */
void XrmStringToQuarkList(const char *string, XrmQuarkList quarks_return);
/* The same with the binding before each component ('*' in the run before it
 * makes it loose). */
void XrmStringToBindingQuarkList(const char *string, XrmBindingList bindings_return,
                                 XrmQuarkList quarks_return);

typedef XrmQuark XrmName;
typedef XrmQuarkList XrmNameList;
#define XrmNameToString(name) XrmQuarkToString(name)
#define XrmStringToName(string) XrmStringToQuark(string)
#define XrmStringToNameList(str, name) XrmStringToQuarkList(str, name)

typedef XrmQuark XrmClass;
typedef XrmQuarkList XrmClassList;
#define XrmClassToString(c_class) XrmQuarkToString(c_class)
#define XrmStringToClass(c_class) XrmStringToQuark(c_class)
#define XrmStringToClassList(str, c_class) XrmStringToQuarkList(str, c_class)

typedef XrmQuark XrmRepresentation;
#define XrmStringToRepresentation(string) XrmStringToQuark(string)
#define XrmRepresentationToString(type) XrmQuarkToString(type)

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

/* As XrmPutResource and XrmPutStringResource, the specifier given as
 * quarks (ended by NULLQUARK) and the binding before each. */
void XrmQPutResource(XrmDatabase *database, XrmBindingList bindings, XrmQuarkList quarks,
                     XrmRepresentation type, XrmValue *value);
void XrmQPutStringResource(XrmDatabase *database, XrmBindingList bindings, XrmQuarkList quarks,
                           const char *value);
/* As XrmGetResource, the full name and class given as quarks (ended by
 * NULLQUARK) and the type returned as one. */
Bool XrmQGetResource(XrmDatabase database, XrmNameList quark_name, XrmClassList quark_class,
                     XrmRepresentation *quark_type_return, XrmValue *value_return);

typedef struct _XrmHashBucketRec *XrmHashBucket;
typedef XrmHashBucket *XrmHashTable;
typedef XrmHashTable XrmSearchList[];
/* The search list keeps the database and the name and class given, in 2 *
 * levels + 2 entries (False when list_length is smaller, as Xlib's needs
 * its own count); XrmQGetSearchResource then answers as XrmQGetResource of
 * those names and classes followed by its name and class. The database must
 * outlive the list. */
Bool XrmQGetSearchList(XrmDatabase database, XrmNameList names, XrmClassList classes,
                       XrmSearchList list_return, int list_length);
Bool XrmQGetSearchResource(XrmSearchList list, XrmName name, XrmClass c_class,
                           XrmRepresentation *type_return, XrmValue *value_return);

/* Writes the database as resource lines ("specifier:\tvalue", escaped so
 * that XrmGetFileDatabase reads it back); nothing happens when the file cannot
 * be written. */
void XrmPutFileDatabase(XrmDatabase database, const char *stored_db);
/* Moves source's entries into *target (replacing target's of the same
 * specifier only when override is True) and frees source; *target becomes
 * source when it is NULL. */
void XrmCombineDatabase(XrmDatabase source_db, XrmDatabase *target_db, Bool override);
/* The file's database combined so; 0 when the file cannot be read, else 1. */
Status XrmCombineFileDatabase(const char *filename, XrmDatabase *target, Bool override);
/* LC_CTYPE when the database was made; the database owns it. NULL for NULL. */
const char *XrmLocaleOfDatabase(XrmDatabase database);

#define XrmEnumAllLevels 0
#define XrmEnumOneLevel 1
/* Calls proc with each entry (its bindings and quarks ended by NULLQUARK,
 * its type and value) whose leading components match the prefix of names
 * and classes as a lookup matches them, and that has any number of components
 * more (XrmEnumAllLevels) or exactly one (XrmEnumOneLevel), in the order they
 * were stored. Stops and returns True when proc returns True; False when
 * every entry was offered. proc must not change the database. */
Bool XrmEnumerateDatabase(XrmDatabase database, XrmNameList name_prefix, XrmClassList class_prefix,
                          int mode,
                          Bool (*proc)(XrmDatabase *database, XrmBindingList bindings,
                                       XrmQuarkList quarks, XrmRepresentation *type,
                                       XrmValue *value, XPointer closure),
                          XPointer closure);

typedef enum {
    XrmoptionNoArg,     /* the table's value */
    XrmoptionIsArg,     /* the argument itself */
    XrmoptionStickyArg, /* the rest of the argument after the option */
    XrmoptionSepArg,    /* the next argument */
    XrmoptionResArg,    /* the next argument is a resource line */
    XrmoptionSkipArg,   /* this argument and the next are left alone */
    XrmoptionSkipLine,  /* this argument and every one after it are left alone */
    XrmoptionSkipNArgs  /* this and the next (int)value arguments are left alone */
} XrmOptionKind;

typedef struct {
    char *option;
    char *specifier;
    XrmOptionKind argKind;
    XPointer value;
} XrmOptionDescRec, *XrmOptionDescList;

/* Xlib's command-line parse: each argument after argv[0] that is an option
 * of the table (exactly, or an abbreviation of exactly one; a sticky option
 * as a prefix) is taken out of argv and its value stored under name
 * followed by the option's specifier; the rest stay, in order, and
 * *argc_in_out counts them. A separate-argument option without its argument
 * stays. */
void XrmParseCommand(XrmDatabase *database, XrmOptionDescList table, int table_count, const char *name,
                     int *argc_in_out, char **argv_in_out);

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
