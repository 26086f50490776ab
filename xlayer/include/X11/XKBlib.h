/*
 * The keyboard extension's keysym lookup. The layer has one keyboard group
 * and the key events' keycodes are virtual-key codes.
 */
#ifndef PELLMARK_XKBLIB_H
#define PELLMARK_XKBLIB_H

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XkbUseCoreKbd 0x0100

/* XKeycodeToKeysym(display, keycode, level) for group 0; NoSymbol for another group. */
KeySym XkbKeycodeToKeysym(Display *display, KeyCode keycode, int group, int level);
/* XBell(display, percent); window and name are not used. True when it rang. */
Bool XkbBell(Display *display, Window window, int percent, Atom name);
/* The platform repeats a held key as more key presses without releases
 * between, so auto-repeat is always detectable: True, *supported_rtrn True. */
Bool XkbSetDetectableAutoRepeat(Display *display, Bool detectable, Bool *supported_rtrn);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XKBLIB_H */
