// Grabbing the server holds off other clients' requests; the layer serves
// this process alone, so there is nothing to hold off.
#include "core/display_state.h"

extern "C" {

int XGrabServer(Display *) { return 1; }

int XUngrabServer(Display *) { return 1; }

}  // extern "C"
