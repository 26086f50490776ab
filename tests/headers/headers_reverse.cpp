// Every public header in the reverse order, each before the headers it builds
// on, starting with keysymdef.h for one keysym group only, and after the C++
// standard library, as a C++ program includes them. Compiled as C++ with
// warnings as errors.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define XK_LATIN1
#include <X11/keysymdef.h>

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

#if !defined(XK_Escape) || XK_Escape != 0xff1b || !defined(XK_ISO_Left_Tab)
#error "keysym.h after keysymdef.h gives the function and keyboard-extension keysyms"
#endif

#include "layout_checks.h"

#define CLIENT_PROGRAM pellmark_headers_reverse_cpp
#include "client_program.h"
