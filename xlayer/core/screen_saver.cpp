// The screen saver is the platform's, set by the user: the layer's settings
// change nothing, and the query answers a saver that is off.
#include "core/display_state.h"

extern "C" {

int XSetScreenSaver(Display *, int, int, int, int) { return 1; }

int XGetScreenSaver(Display *, int *timeout_return, int *interval_return,
                    int *prefer_blanking_return, int *allow_exposures_return) {
    if (timeout_return) *timeout_return = 0;
    if (interval_return) *interval_return = 0;
    if (prefer_blanking_return) *prefer_blanking_return = DefaultBlanking;
    if (allow_exposures_return) *allow_exposures_return = DefaultExposures;
    return 1;
}

int XForceScreenSaver(Display *, int) { return 1; }

int XActivateScreenSaver(Display *) { return 1; }

int XResetScreenSaver(Display *) { return 1; }

}  // extern "C"
