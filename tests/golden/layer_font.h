// The metrics the layer reports for an X font name, through its public API.
// A translation unit of its own: the Xlib header and <windows.h> define
// clashing names, so no file includes both.
#pragma once

#include "tools/golden/font_list.h"

// The ascent, descent and widest character of the font XLoadQueryFont gives
// for xlfd (face left empty: Xlib has no way to tell it); false when the
// display does not open or the font does not load.
bool layer_font_metrics(const char *xlfd, FontRecord *record);
