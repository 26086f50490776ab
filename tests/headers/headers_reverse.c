/*
 * Every public header in the reverse order, each before the headers it builds
 * on, starting with keysymdef.h for one keysym group only. Compiled as C99
 * with warnings as errors.
 */
#define XK_LATIN1
#include <X11/keysymdef.h>

/* keysymdef.h gives exactly the groups that were asked for... */
#if !defined(XK_adiaeresis) || XK_adiaeresis != 0x00e4
#error "keysymdef.h with XK_LATIN1 gives the Latin-1 keysyms"
#endif
#ifdef XK_Escape
#error "keysymdef.h gives the function keys only with XK_MISCELLANY"
#endif

#include <X11/X10.h>
#include <X11/Xcms.h>
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
#include <X11/Xmd.h>
#include <X11/Xos.h>
#include <X11/XKBlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/Xlib.h>
#include <X11/X.h>

/* ...and keysym.h, included later, still adds the other groups. */
#if !defined(XK_Escape) || XK_Escape != 0xff1b || !defined(XK_ISO_Left_Tab)
#error "keysym.h after keysymdef.h gives the function and keyboard-extension keysyms"
#endif

#include <stdio.h>
#include <stdlib.h>

#include "layout_checks.h"

#define CLIENT_PROGRAM pellmark_headers_reverse_c
#include "client_program.h"
