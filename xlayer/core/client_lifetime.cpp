// The lifetime of clients and their resources: the one client is this
// process, and its resources end with it whatever the close-down mode.
#include "core/display_state.h"

extern "C" {

int XKillClient(Display *, XID) { return 1; }

int XSetCloseDownMode(Display *, int) { return 1; }

}  // extern "C"
