// The platform font the layer gets for an X font name, seen from outside the
// layer: the same name mapping and the same CreateFontW request, then the face
// name and metrics GDI reports for it.
#pragma once

#include "tools/golden/font_list.h"

// The record of xlfd on this system; an empty face when no font was made.
FontRecord probe_font(const char *xlfd);
