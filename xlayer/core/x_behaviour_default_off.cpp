// Linked into pellmark_x11: the layer's own behaviour unless
// PELLMARK_XLIB_COMPAT asks for the X server's.
#include "core/display_state.h"

extern const bool kXBehaviourByDefault = false;
