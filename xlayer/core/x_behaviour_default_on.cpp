// Linked into pellmark_xlib: ported programs get the X server's behaviour
// unless PELLMARK_XLIB_COMPAT turns it off.
#include "core/display_state.h"

extern const bool kXBehaviourByDefault = true;
