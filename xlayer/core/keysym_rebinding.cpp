// XRebindKeysym: the text a keysym gives comes from the platform's keyboard
// layout, which a program cannot rebind, so the request is accepted and the
// text stays the layout's.
#include "core/display_state.h"

extern "C" int XRebindKeysym(Display *, KeySym, KeySym *, int, const unsigned char *, int) {
    return 0;
}
