// The save-set keeps other clients' windows alive when this client goes; the
// layer has no other clients' windows.
#include "core/display_state.h"

extern "C" {

int XAddToSaveSet(Display *, Window) { return 1; }

int XRemoveFromSaveSet(Display *, Window) { return 1; }

int XChangeSaveSet(Display *, Window, int) { return 1; }

}  // extern "C"
