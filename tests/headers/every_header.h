/* Every public header, for the programs that reach every declaration. */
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
#include <X11/cursorfont.h>
#include <X11/XKBlib.h>
#include <X11/Xos.h>
