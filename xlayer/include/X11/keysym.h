/*
 * The keysym groups the layer knows (function and modifier keys, keyboard
 * extension keys, Latin-1) and their XK_ names from keysymdef.h.
 */
#ifndef PELLMARK_KEYSYM_H
#define PELLMARK_KEYSYM_H

#define XK_MISCELLANY
#define XK_XKB_KEYS
#define XK_LATIN1

#include <X11/keysymdef.h>

#endif /* PELLMARK_KEYSYM_H */
