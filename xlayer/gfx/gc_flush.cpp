// XFlushGC: a GC's changes take effect when they are made, so there is
// nothing held back to send.
#include "core/display_state.h"

extern "C" void XFlushGC(Display *, GC) {}
