/*
 * Of Xlib's interface for extension libraries, the hooks into the wire
 * protocol: converting an extension's events and errors between the wire and
 * Xlib's structures. The layer has no wire and no extension, so no hook is
 * ever called; each keeps the procedure (for an event, error or extension
 * number 0 to 255) and returns the one it replaces, NULL at first. The rest
 * of Xlib's Xlibint.h (the display's insides, the request macros) does not
 * exist here: a program that needs it speaks to a server this layer is not.
 */
#ifndef PELLMARK_XLIBINT_H
#define PELLMARK_XLIBINT_H

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#ifdef __cplusplus
extern "C" {
#endif

Bool (*XESetWireToEvent(Display *display, int event_number,
                        Bool (*proc)(Display *display, XEvent *re, xEvent *event)))(Display *display,
                                                                                  XEvent *re,
                                                                                  xEvent *event);
Status (*XESetEventToWire(Display *display, int event_number,
                          Status (*proc)(Display *display, XEvent *re, xEvent *event)))(Display *display,
                                                                                      XEvent *re,
                                                                                      xEvent *event);
Bool (*XESetWireToError(Display *display, int error_number,
                        Bool (*proc)(Display *display, XErrorEvent *he, xError *we)))(Display *display,
                                                                                    XErrorEvent *he,
                                                                                    xError *we);
int (*XESetError(Display *display, int extension,
                 int (*proc)(Display *display, xError *err, XExtCodes *codes, int *ret_code)))(
    Display *display, xError *err, XExtCodes *codes, int *ret_code);

#ifdef __cplusplus
}
#endif

#endif /* PELLMARK_XLIBINT_H */
