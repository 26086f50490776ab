// The font path. Fonts come from the platform's font list, not from font
// directories, so the path is empty and setting it changes nothing.
#include "core/display_state.h"

extern "C" {

int XSetFontPath(Display *, char **, int) { return 1; }

char **XGetFontPath(Display *, int *npaths_return) {
    if (npaths_return) *npaths_return = 0;
    return nullptr;
}

int XFreeFontPath(char **) { return 1; }

}  // extern "C"
