// Every public header in the order a program usually includes them, then the
// layout of the structures that existed before and an Xlib program that uses
// a name from each header. Compiled as C++ with warnings as errors.
#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xresource.h>
#include <X11/Xproto.h>
#include <X11/Xmd.h>
#include <X11/Xlibint.h>
#include <X11/Xcms.h>
#include <X11/X10.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/keysymdef.h>
#include <X11/cursorfont.h>
#include <X11/XKBlib.h>
#include <X11/Xos.h>

#include <cstdio>
#include <cstdlib>

#include "layout_checks.h"

#define CLIENT_PROGRAM pellmark_headers_forward_cpp
#include "client_program.h"
