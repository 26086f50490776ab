// Host access control. The layer accepts no connections from other hosts, so
// it answers as a server with access control disabled and no hosts listed.
#include "core/display_state.h"

extern "C" {

int XAddHost(Display *, XHostAddress *) { return 1; }

int XAddHosts(Display *, XHostAddress *, int) { return 1; }

XHostAddress *XListHosts(Display *, int *nhosts_return, Bool *state_return) {
    if (nhosts_return) *nhosts_return = 0;
    if (state_return) *state_return = False;
    return nullptr;
}

int XRemoveHost(Display *, XHostAddress *) { return 1; }

int XRemoveHosts(Display *, XHostAddress *, int) { return 1; }

int XSetAccessControl(Display *, int) { return 1; }

int XEnableAccessControl(Display *) { return 1; }

int XDisableAccessControl(Display *) { return 1; }

}  // extern "C"
