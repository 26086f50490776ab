// The case forms of keysyms, on their own: portable code (no Win32), built
// for the host and its tests as well as into the layer.
#pragma once

#include <cstdint>

// The lower- and upper-case forms of a keysym; both are the keysym itself
// when it has no case.
void ConvertKeysymCase(uint32_t keysym, uint32_t *lower_return, uint32_t *upper_return);
